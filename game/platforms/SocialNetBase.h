#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/IPlatform.h"

namespace vexa {

class Json;
class Object;
class PackInfo;

/// What differs between social networks, behind the platform object that owns it: the money's
/// name and value, the player's network identity, the network's social missions, and defaults for
/// the operations an adapter does not offer. A plain object: its routines run on the owner.
class SocialNetBase {
public:
    explicit SocialNetBase(IPlatform& owner);
    virtual ~SocialNetBase() = default;
    SocialNetBase(const SocialNetBase&) = delete;
    SocialNetBase& operator=(const SocialNetBase&) = delete;

    bool hasMoneyIcon = true;
    std::string moneyName = "RUB";
    float moneyValue = 1;  ///< turns an exchange row's price into the network's money
    std::string playerUID;
    int sex = 0;
    int age = 0;

    virtual void Init(Ref<Object> go, std::string func) = 0;
    virtual void ShowPayment(float socialNetMoney, float goldQuantity, Ref<Object> go, std::string func) = 0;
    /// The launch settings as "key=value&" pairs; ends, at once or later, with the owner's InitDone.
    virtual void GetWebData(const std::string& ans) = 0;
    virtual void gotoUserByUID(const std::string& uid);
    virtual std::string moneyNameForPack(const PackInfo& pack);
    virtual std::string moneyNameFor(int index);
    virtual std::string GetUserUrl(const std::string& uid) = 0;
    virtual void FillFriendsRating(Ref<Object> go, std::string method) = 0;
    virtual void TakeScreenshot(Ref<Object> go, std::string method) = 0;
    virtual void APICallback(const Json& /*json*/) {}
    virtual void OnUserInfo(const Json& /*json*/) {}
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
    virtual void BuyPack(const PackInfo& /*pack*/) {}
    virtual void BuyVIP(int index);

    bool checkGroupLink(const std::string& /*home*/) const { return true; }

protected:
    /// Calls a function of the host page; outside the browser there is none and nothing happens.
    void pageCall(std::string_view function, std::vector<std::variant<std::string, double>> arguments = {});

    IPlatform& _owner;
    std::vector<SnMissionDesc> _missionNames;
    std::string public_url;
    std::string sn_url;
};

/// A price in the network's money as the money display writes it: at most one decimal, none when
/// the value is whole (halves go to the even neighbour when deciding that).
std::string moneyText(float value);

}  // namespace vexa
