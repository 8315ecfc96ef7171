#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/IPlatform.h"

namespace vexa {

class Object;
class PackInfo;

/// Thrown by the operations an adapter may leave out.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Base of the per-network adapters a platform keeps what differs between social networks in:
/// the money display, the player's network data, the social missions and a default for most
/// network operations. Defaults that ask the host page to run one of its functions have no effect
/// outside the browser.
class SocialNetBase {
public:
    explicit SocialNetBase(Ref<IPlatform> owner);
    virtual ~SocialNetBase() = default;
    SocialNetBase(const SocialNetBase&) = delete;
    SocialNetBase& operator=(const SocialNetBase&) = delete;

    bool hasMoneyIcon = true;
    std::string moneyName = "RUB";
    float moneyValue = 1;  ///< turns an exchange row's price into the network's money
    std::string playerUID;
    int sex = 0;
    int age = 0;
    std::string public_url;
    std::string sn_url;

    virtual void Init(Ref<Object> go, std::string func) = 0;
    virtual void ShowPayment(float socialNetMoney, float goldQuantity, Ref<Object> go, std::string func) = 0;
    virtual void GetWebData(const std::string& ans) = 0;
    virtual void gotoUserByUID(const std::string& uid);
    virtual std::string moneyNameForPack(const PackInfo& info);
    virtual std::string moneyNameFor(int index);
    virtual std::string GetUserUrl(const std::string& uid) = 0;
    virtual void FillFriendsRating(Ref<Object> go, std::string method) = 0;
    virtual void TakeScreenshot(Ref<Object> go, std::string method) = 0;
    virtual void APICallback(const Json& /*json*/) {}
    virtual void OnUserInfo(const Json& /*data*/) {}
    virtual void openRangTable() = 0;
    virtual std::vector<SnMissionDesc> getMissions() { return _missionNames; }
    virtual void gotoMission(int id);
    virtual void PostLevelUpOnWall(int /*levelNum*/) {}
    virtual void PostWeaponOnWall(int /*weaponNum*/) {}
    virtual void PostMissionOnWall(int /*missionNum*/) {}
    virtual void PostBonusOnWall() {}
    virtual void PostMapSlot(int /*playerNumMaps*/) {}
    virtual void PostItemOnWall(int /*itemNum*/) {}
    virtual void PostSpecOnWall(int /*itemNum*/) {}
    virtual void PostClothesOnWall(int /*itemNum*/) {}
    virtual void PostSkinOnWall(int /*itemNum*/) {}
    virtual void BuyPack(const PackInfo& /*info*/) {}
    virtual void Logout() { throw NotImplementedError("Logout"); }
    virtual void getFriendsToInvite(FriendCallback /*cb*/) {
        throw NotImplementedError("getFriendsToInvite");
    }
    virtual void Invite(const std::string& /*uid*/) { throw NotImplementedError("Invite"); }
    virtual void BuyVIP(int /*index*/) { throw NotImplementedError("BuyVIP"); }
    /// Opens the address in the system's browser.
    virtual void OpenURL(const std::string& public_url);

    void PostViralOnWall(int /*i*/) { throw NotImplementedError("PostViralOnWall"); }
    bool checkGroupLink(const std::string& /*home*/) const { return true; }

    /// A price in the network's money: at most one decimal, none when it is whole.
    static std::string priceText(float value);

protected:
    /// Asks the host page to run its function of that name; nothing happens without a page.
    static void hostCall(std::string_view function, std::vector<std::string> arguments);
    static void hostEvaluate(std::string_view script);

    Ref<IPlatform> _owner;
    std::vector<SnMissionDesc> _missionNames;
};

}  // namespace vexa
