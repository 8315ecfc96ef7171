#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/IPlatform.h"

namespace vexa {

class MobileVK;
class Object;
class SocialNetBase;
class Texture;
struct Purchase;
struct StoreProduct;
enum class PurchaseAnswer : std::uint8_t;
enum class PurchaseFailure : std::uint8_t;
enum class StoreFailure : std::uint8_t;
template <class T>
class Type;

/// The phone edition's platform: picks a sign-in road from the remembered choice (VK, Google
/// Play Games or the device guest), names the game server and the content bases to the server
/// client, picks the graphics quality on first start and, once signed in, tells the parameter
/// loader to fetch the profile. It also runs the in-app store, the viral events and social
/// missions, and forwards the network's friends and links to the adapter of its road.
class PlatformMobile : public IPlatform {
public:
    static void describe(Type<PlatformMobile>& type);
    PlatformMobile();
    ~PlatformMobile() override;

    static constexpr std::string_view COINSNAME = ".gold.coins";

    // Configuration of the scene object; the host's settings replace empty ones.
    Ref<Texture> moneyIcon;
    std::string phpServer;
    std::vector<std::string> assetPath;
    std::string mainPhpScript;
    std::string playStoreUrlAndroid = "market://details?id=game.vexa";
    const std::string& playStoreUrl() const { return playStoreUrlAndroid; }
    bool initialized = false;

    // ---- Identity (sign-in) ----------------------------------------------------------------------
    bool isMobile() const override { return true; }
    platformType platform() const override { return platformType::mobile; }
    std::string playerUID() const override { return _playerUID; }
    std::string secret() const override { return _secret; }
    std::string locale() const override { return std::string(localeName(_locale)); }
    std::string sessionKey() const override { return _debugKey; }
    int sex() const override { return _sex; }
    int age() const override { return _age; }
    std::shared_ptr<FriendRecord> playerInfo() const override { return _playerInfo; }
    void setPlayerInfo(std::shared_ptr<FriendRecord> info) { _playerInfo = std::move(info); }
    bool isWindowed() const override { return true; }
    bool canInviteFriends() const override { return _sn == snType::vk; }

    void InitAsVK(Ref<Object> go, std::string func);
    void InitAsPlatformSpecific(Ref<Object> go, std::string func);
    void InitAsGoogle(Ref<Object> go, std::string func);
    void InitAsGuest(Ref<Object> go, std::string func);
    void InitAsApple(Ref<Object> go, std::string func);
    void Init(Ref<Object> go, std::string func) override;
    /// Forgets the sign-in choice and starts the session over from "Entry"; the content holders
    /// stay.
    void Logout() override;

    /// The quality preset of a device model in the "fps" table, or -1 when the model is not
    /// listed or no preset digit follows it.
    static int qualityFor(std::string_view table, std::string_view model, int presets);

    /// The adapter of the current road; none before a road made one.
    SocialNetBase* adapter() const { return _po.get(); }
    MobileVK* vkAdapter() const;

    // ---- In-app store ----------------------------------------------------------------------------
    Ref<Texture> moneyIconTx() const override { return moneyIcon; }
    bool hasMoneyIcon() const override { return false; }
    std::string moneyName() const override { return {}; }
    float moneyValue() const override { return 1; }
    std::string MoneyValueStr(int index) override;
    std::string MoneyNameItem(const FastInventar& value) override;
    std::string MoneyNameFor(const std::string& v, int i) override;
    std::optional<std::string> MoneyNameForPack(const PackInfo& info) override;
    void BuyVIP(int index, Ref<Object> go, std::string v) override;
    void ShowPayment(int id, Ref<Object> go, std::string func) override;
    void BuyPack(const PackInfo& info) override;
    void OnOrderSuccess() override;
    void InitPayments() override;
    bool isPriceReady() const override { return _isPriceReady; }
    /// The product of exchange row k: its coins, then the coin suffix, with ".offer" while the
    /// bank offer holds the row.
    static std::string exchangeProduct(int k);

    // Store listener.
    void OnInitializeFailed(StoreFailure error);
    PurchaseAnswer ProcessPurchase(const Purchase& e);
    void OnPurchaseFailed(const std::string& item, PurchaseFailure r);
    void OnInitialized();
    void OnDeferred(const std::string& item);

    // ---- Viral events, social missions, friends and links ------------------------------------------
    std::shared_ptr<ViralEvent> getViralEvent(int i) override;
    bool isViralTaskDone(int i, int task) override;
    void gotoViralTask(int i, int task) override;
    void EventDone(int i, PlatformVoidCallback onTakeBonus) override;
    bool isViralEventDone(int i, IntCallback cb) override;
    void missionsFromServer(const Json& data) override;
    bool isMissionDone(int i) override;
    std::vector<SnMissionDesc> getMissions() override;
    void gotoMission(int par1) override;
    void OnMissionDone(const std::string& data) override;
    bool isQuestDone() override;
    void QuestDone() override { _q = true; }
    SocialQuest socialQuest() const override { return _socialQuest; }
    void FillFriendsRating(Ref<Object> go, std::string method) override;
    void getFriendsToInvite(FriendCallback cb);
    void Invite(const std::string& uid);
    void gotoUserByUID(const std::string& uid) override;
    void InviteFrends() override;
    void OnUserInfo(const std::string& data) override;
    void APICallback(const std::string& data) override;
    void GetWebData(const std::string& /*ans*/) {}
    bool checkGroupLink(const std::string& /*home*/) override { return true; }
    void openURL(const std::string& url) override;
    void ShowRateApp() override;
    std::string GetLocale(const std::string& p) override;

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    Routine startRoutine_();
    Routine logoutRoutine();
    void initPlatform();
    void DetectQuality();
    void LoginAsNative();
    void startWorkingWithVk();
    void OnAuth(bool success);
    void initDone();
    void signInFailed();
    void startPurchase(const std::string& productId);
    const StoreProduct* product(const std::string& id) const;

    LocaleEnum _locale = LocaleEnum::ru_RU;
    std::string _secret;
    std::string _playerUID;
    Ref<Object> goToMessage;
    std::string messageFunc;
    int _sex = 0, _age = 0;
    std::unique_ptr<SocialNetBase> _po;
    std::vector<std::shared_ptr<ViralEvent>> _viralEvent;
    std::string _debugKey;
    std::array<bool, 32> _missions{};
    bool _q = false;
    SocialQuest _socialQuest;
    std::string _onPaymentDone;
    Ref<Object> _pgo;
    std::shared_ptr<FriendRecord> _playerInfo;
    bool _isPriceReady = false;
    bool storeReady_ = false;
    bool vkSubscribed_ = false;
};

}  // namespace vexa
