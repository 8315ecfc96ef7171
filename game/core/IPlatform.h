#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Json;
class Object;
class PackInfo;
class Texture;
struct FastInventar;

/// The sign-in network; 0 means that none has been chosen yet.
enum class snType : std::int32_t { steam = 1, vk = 2, ok = 3, fb = 4, mm = 5, gpg = 6, mobile = 7, ios = 8 };

/// The platform kind; its member name is what the game server is told.
enum class platformType : std::int32_t { editor = 0, steam = 1, mobile = 6, web = 7 };
std::string_view platformTypeName(platformType type);

/// The platform's locale; the member name is the locale text of the profile and of the locale
/// files.
enum class LocaleEnum : std::int32_t {
    BAD = 0,
    en_US = 1,
    ru_RU = 2,
    de_DE = 3,
    es_ES = 4,
    Italian = 5,
    fr_FR = 6,
    Polish = 7,
    pt_PT = 8
};
std::string_view localeName(LocaleEnum locale);

/// One friend of the player, or the signed-in player.
struct FriendRecord {
    std::int32_t id = 0;  ///< the game server's player id; 0 when not known
    std::string uid;      ///< the platform user id
    std::string name;
    std::string avatarUrl;
    Ref<Texture> tx;
    std::int32_t type = 0;  ///< 0 request received, 1 friend, 2 rejected, 3 request sent
};
/// Friend records are shared: the lists that hold them see each other's changes.
using FriendList = std::vector<std::shared_ptr<FriendRecord>>;

/// One viral event: bit n of `state` is task n done; above 65535 the event counts as done.
struct ViralEvent {
    static constexpr std::int32_t rewardTaken = 131071;
    static constexpr std::int32_t doneAbove = 65535;
    std::int32_t gold = 20;
    std::int32_t state = 0;
};

/// The reward for doing every social mission, as the login answer gives it.
struct SocialQuest {
    std::string money;
    std::string gold;
    std::vector<std::pair<std::int32_t, std::int32_t>> bonus;  ///< item id and count
};

/// One social mission of the network.
struct SnMissionDesc {
    std::int32_t id = 0;  ///< from 1
    std::string name;
    std::string url;
};

using FriendCallback = std::function<void(const FriendList& value)>;
using IntCallback = std::function<void(std::int32_t value)>;
using PlatformVoidCallback = std::function<void()>;

/// A social network's wall-post attachments and links, read from a JSON resource ("SN/base",
/// "SN/vk"). A new one holds defaults for the three links only.
struct SNViral {
    std::vector<std::string> rank, weapon, item, spec, skin, hat;
    std::string mission_passed;
    std::string group_url = "https://vk.com/vexagame";
    std::string inviteImage = "photo-100000001_400000001";
    std::string rankTable = "https://vk.com/vexagame?z=photo-100000001_400000002";

    /// Reads the resource's JSON text over the defaults; keys that are missing keep them.
    static SNViral fromJson(std::string_view text);
    /// The built-in resource at `path` (without extension), or the defaults when it is absent.
    static SNViral load(std::string_view path);
};

/// The phone store's own settings ("SN/cfg"): the game's id in the Android store. Kept with the
/// other network settings for the store's tooling; the game itself does not read it.
struct SNCfg {
    std::string androidGameId;

    static SNCfg fromJson(std::string_view text);
    static SNCfg load(std::string_view path);
};

/// The one seam between the game and the platform it runs on: who the player is, the real-money
/// store and its price texts, the social network's friends, posts, viral events and missions,
/// outside links, logout and the locale. One object implements it at a time, in `Vexa::SN`.
/// Operations a platform does not offer do nothing or answer a neutral value.
class IPlatform : public Component {
public:
    virtual bool isMobile() const { return false; }
    virtual platformType platform() const { return platformType::editor; }
    virtual std::string platformName() const { return std::string(platformTypeName(platform())); }
    virtual std::string playerUID() const { return {}; }
    virtual Ref<Texture> moneyIconTx() const { return {}; }
    virtual std::string MoneyValueStr(int /*index*/) { return {}; }
    virtual std::string MoneyNameItem(const FastInventar& /*value*/) { return {}; }
    virtual std::shared_ptr<FriendRecord> playerInfo() const { return {}; }
    virtual bool hasMoneyIcon() const { return false; }
    virtual std::string moneyName() const { return {}; }
    virtual float moneyValue() const { return 1; }
    virtual std::string refSite() const { return {}; }
    virtual int sex() const { return 0; }
    virtual int age() const { return 0; }
    virtual std::string locale() const { return std::string(localeName(LocaleEnum::en_US)); }
    virtual std::string sessionKey() const { return {}; }
    /// The signed-in user's credential, not the signing secret; never logged.
    virtual std::string secret() const { return {}; }
    virtual bool isVIPPlatform() const { return false; }
    virtual void Init(Ref<Object> /*go*/, std::string /*func*/) {}
    virtual void gotoViralTask(int /*i*/, int /*task*/) {}
    virtual bool isViralTaskDone(int /*i*/, int /*task*/) { return false; }
    virtual std::string MoneyNameFor(const std::string& /*v*/, int /*i*/) { return {}; }
    virtual void EventDone(int /*i*/, PlatformVoidCallback /*onTakeBonus*/) {}
    virtual std::shared_ptr<ViralEvent> getViralEvent(int /*i*/) { return {}; }
    virtual bool isViralEventDone(int /*i*/, IntCallback /*cb*/) { return false; }
    virtual bool isQuestDone() { return false; }
    virtual void QuestDone() {}
    virtual bool isMissionDone(int /*i*/) { return false; }
    virtual std::vector<SnMissionDesc> getMissions() { return {}; }
    virtual void OnMissionDone(const std::string& /*data*/) {}
    virtual SocialQuest socialQuest() const { return {}; }
    virtual void BuyVIP(int /*index*/, Ref<Object> /*go*/, std::string /*v*/) {}
    virtual void missionsFromServer(const Json& /*data*/) {}
    virtual void gotoMission(int /*par1*/) {}
    virtual void InviteFrends() {}
    virtual void ShowPayment(int /*id*/, Ref<Object> /*go*/, std::string /*func*/) {}
    virtual void OnUserInfo(const std::string& /*data*/) {}
    virtual void OnOrderSuccess() {}
    virtual void OnOrderSuccess2(const std::string& /*payment_id*/) { OnOrderSuccess(); }
    virtual void gotoUserByUID(const std::string& /*uid*/) {}
    /// Answers by sending `method` to `go` with one argument, a `FriendList` (possibly empty).
    virtual void FillFriendsRating(Ref<Object> /*go*/, std::string /*method*/) {}
    virtual void TakeScreenshot() {}
    virtual void TakeScreenshot(Ref<Object> /*go*/, std::string /*method*/) {}
    virtual void APICallback(const std::string& /*data*/) {}
    virtual void PostLevelUpOnWall(int /*levelNum*/) {}
    virtual void PostWeaponOnWall(int /*weaponNum*/) {}
    virtual void PostItemOnWall(int /*itemNum*/) {}
    virtual void PostMissionOnWall(int /*missionNum*/) {}
    virtual void PostBonusOnWall() {}
    virtual void PostMapSlot(int /*playerNumMaps*/) {}
    virtual void openRangTable() {}
    virtual bool checkGroupLink(const std::string& /*home*/) { return false; }
    virtual void openURL(const std::string& /*url*/) {}
    virtual void BuyPack(const PackInfo& /*info*/) {}
    /// The store's price text of a pack; none when the store does not sell it.
    virtual std::optional<std::string> MoneyNameForPack(const PackInfo& /*info*/) { return std::nullopt; }
    virtual bool canPostOnWall() const { return false; }
    virtual void PostWeaponSkinOnWall(int /*skinId*/) {}
    virtual void PostSpecOnWall(int /*itemId*/) {}
    virtual void PostSkinOnWall(int /*p*/) {}
    virtual void PostClothesOnWall(int /*p*/) {}
    virtual bool isWindowed() const { return false; }
    virtual void InitPayments() {}
    virtual void Logout() {}
    snType sn() const { return _sn; }
    virtual void setSn(snType value) { _sn = value; }
    virtual bool canInviteFriends() const { return false; }
    virtual bool isPriceReady() const { return false; }
    virtual std::string GetLocale(const std::string& p);
    virtual void ShowRateApp() {}

    // ---- Friends' pictures ------------------------------------------------------------------------
    /// A 1 by 1 picture that a download fills later; the platform keeps it.
    Ref<Texture> newPicture();
    /// Downloads one picture into `texture`; a failed download or bytes that are no picture keep it.
    Routine _loadTexture(std::string url, Ref<Texture> texture);
    /// Each record's picture in turn, then `method` to `go` with the list.
    Routine _loadTextures(FriendList fr, Ref<Object> go, std::string method);
    /// Decodes picture bytes into the texture; false (and a log line) when they do not decode.
    static bool tryLoadTexture(Texture& texture, const std::vector<std::uint8_t>& bytes,
                               const std::string& url);

    IPlatform();
    ~IPlatform() override;

protected:
    snType _sn{};

private:
    std::vector<std::unique_ptr<Texture>> pictures_;
};

}  // namespace vexa
