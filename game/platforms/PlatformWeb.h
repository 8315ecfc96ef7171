#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/IPlatform.h"

namespace vexa {

class Json;
class Object;
class SocialNetBase;
class Texture;
template <class T>
class Type;

/// The browser edition's platform: the only partner of the host page. It asks the page for the
/// launch settings, makes the adapter of the network the page names, configures the game-server
/// client, hands over to the login, and does what every network shares: payment confirmations,
/// social missions, viral events and the money display.
class PlatformWeb : public IPlatform {
public:
    static void describe(Type<PlatformWeb>& type);

    PlatformWeb();
    ~PlatformWeb() override;

    static constexpr int missionCount = 32;

    bool initialized = false;
    Ref<Object> goToMessage;
    std::string messageFunc;
    std::vector<Ref<Texture>> moneyIcon;  ///< by network number
    std::string debugID, debugKey, debugSig;
    // Settings of the Mail.ru deployment, set on the scene object; the network signs its calls in
    // the client, so its key is the deployment's and empty in the shipped content.
    std::string mmApiServer = "https://www.appsmail.ru/platform/api";
    std::string mmCommunityPage = "https://my.mail.ru/community/vexa";
    std::string mmPrivateKey;
    // Settings of the other three networks' deployments.
    std::string vkApiServer = "https://api.vk.com";
    std::string vkProfilePage = "https://vk.com/id";
    int vkAppId = 0;
    std::string vkAccessToken;
    std::string okProfilePage = "https://ok.ru/profile/";
    std::string okCommunityPage = "https://ok.ru/group/vexa";
    std::string okSecretKey;  ///< signs the REST calls until the launch settings give a session key
    std::string fbApiServer = "https://graph.facebook.com/";
    std::string fbCommunityPage = "https://www.facebook.com/vexagame";
    std::string fbProfilePage = "https://www.facebook.com/";
    /// The promoted game's store page, which the viral tasks open.
    std::string promotedStorePage = "https://vexa.game/store";

    // ---- What the host page calls --------------------------------------------------------------
    void LaunchVars(const std::string& ans);
    void OnUserInfo(const std::string& data) override;
    void OnOrderSuccess() override;
    void OnOrderSuccess2(const std::string& payment_id) override;
    void APICallback(const std::string& data) override;
    void OnMissionDone(const std::string& data) override;

    /// Ends the start-up; the adapter calls it once the player is known.
    void InitDone();
    /// The adapter of the current network; none before the launch settings.
    SocialNetBase* adapter() const { return po.get(); }
    void setSecret(std::string secret) { _secret = std::move(secret); }
    void setSessionKey(std::string key) { _sessionKey = std::move(key); }
    void setLocale(std::string locale) { _locale = std::move(locale); }
    void leaveFullScreen();

    /// The launch parameters as the adapters read them: the text split at "&", each piece at "=",
    /// the first part the key and the second the value; a piece without "=" is skipped.
    static std::vector<std::pair<std::string, std::string>> launchPairs(std::string_view ans);
    /// The screen as PNG bytes, to be read at the end of a frame; empty when there is no screen.
    std::vector<std::uint8_t> screenPng() const;

    // ---- The platform ---------------------------------------------------------------------------
    bool isMobile() const override { return false; }
    bool isWindowed() const override { return false; }
    bool isVIPPlatform() const override { return false; }
    platformType platform() const override { return platformType::web; }
    std::string platformName() const override { return std::string(platformTypeName(platformType::web)); }
    bool canPostOnWall() const override { return true; }
    bool canInviteFriends() const override { return true; }
    bool isPriceReady() const override { return true; }
    std::string playerUID() const override { return _playerUID; }
    std::string locale() const override { return _locale; }
    SocialQuest socialQuest() const override { return _socialQuest; }
    std::shared_ptr<FriendRecord> playerInfo() const override { return _playerInfo; }
    std::string sessionKey() const override { return _sessionKey; }
    std::string secret() const override { return _secret; }
    std::string refSite() const override { return _refSite; }
    int sex() const override;
    int age() const override;
    bool hasMoneyIcon() const override;
    std::string moneyName() const override;
    float moneyValue() const override;
    Ref<Texture> moneyIconTx() const override;
    std::string MoneyValueStr(int index) override;
    std::string MoneyNameItem(const FastInventar& /*value*/) override { return {}; }
    std::optional<std::string> MoneyNameForPack(const PackInfo& pack) override;
    std::string MoneyNameFor(const std::string& kind, int index) override;

    void Init(Ref<Object> go, std::string func) override;
    void ShowPayment(int k, Ref<Object> go, std::string func) override;
    void BuyPack(const PackInfo& pack) override;
    void BuyVIP(int index, Ref<Object> go, std::string v) override;
    void InitPayments() override {}

    std::vector<SnMissionDesc> getMissions() override;
    bool isMissionDone(int i) override;
    void gotoMission(int id) override;
    void missionsFromServer(const Json& data) override;
    bool isQuestDone() override { return _q; }
    void QuestDone() override { _q = true; }

    void gotoViralTask(int i, int task) override;
    bool isViralTaskDone(int i, int task) override;
    void EventDone(int i, PlatformVoidCallback onTakeBonus) override;
    std::shared_ptr<ViralEvent> getViralEvent(int i) override;
    bool isViralEventDone(int i, IntCallback cb) override;

    void FillFriendsRating(Ref<Object> go, std::string method) override;
    void gotoUserByUID(const std::string& uid) override;
    void openURL(const std::string& url) override;
    void InviteFrends() override;
    void openRangTable() override;
    bool checkGroupLink(const std::string& /*home*/) override { return true; }
    void TakeScreenshot() override { TakeScreenshot({}, {}); }
    void TakeScreenshot(Ref<Object> go, std::string method) override;
    void PostLevelUpOnWall(int levelNum) override;
    void PostWeaponOnWall(int weaponNum) override;
    void PostMapSlot(int playerNumMaps) override;
    void PostItemOnWall(int itemNum) override;
    void PostMissionOnWall(int missionNum) override;
    void PostBonusOnWall() override;

    /// The launch settings' members joined as the adapters read them: "key=value&" for each, in
    /// the order they stand, values as they are. Nullopt when the text is not a JSON object.
    static std::optional<std::string> joinLaunchSettings(const Json& settings);
    /// The network a launch setting names, by name or number; nullopt when it names none.
    static std::optional<snType> networkNamed(const Json& value);

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    Routine startUp();
    void initPlatform();
    void onPageCall(std::string_view object, std::string_view method, std::optional<std::string> argument);
    void pageCall(std::string_view function, std::vector<std::variant<std::string, double>> arguments = {});

    std::string _locale = "ru_RU";
    std::string _playerUID;
    std::unique_ptr<SocialNetBase> po;
    std::string _refSite;
    std::string _secret;
    std::string _sessionKey;
    std::vector<std::shared_ptr<ViralEvent>> _viralEvent{std::make_shared<ViralEvent>()};
    std::array<bool, missionCount> _missions{};
    bool _q = false;
    SocialQuest _socialQuest;
    std::string _onPaymentDone;
    Ref<Object> _pgo;
    std::shared_ptr<FriendRecord> _playerInfo;
};

}  // namespace vexa
