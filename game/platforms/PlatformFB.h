#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/SocialNetBase.h"

namespace vexa {

class PlatformWeb;
class WebRequest;

/// Settings of the Facebook deployment, set on the platform's scene object.
struct FbSettings {
    std::string apiServer = "https://graph.facebook.com/";  ///< ends in "/"
    std::string communityPage = "https://www.facebook.com/vexagame";
    std::string profilePage = "https://www.facebook.com/";
};

/// The Facebook adapter: reads the launch parameters, takes currency, rate, locale, gender and age
/// from the page's profile, opens the payment box with the gold to buy, calls the Graph API with
/// the player's access token, loads the friends who play, uploads screenshots and publishes stories.
class PlatformFB : public SocialNetBase {
public:
    PlatformFB(PlatformWeb& owner, FbSettings settings);

    std::string access_token;
    std::string deflocale = "BAD";
    bool initialized = false;
    std::string currency;
    float usd_exchange_inverse = 0;

    void Init(Ref<Object> go, std::string func) override;
    void ShowPayment(float socialNetMoney, float goldQuantity, Ref<Object> go, std::string func) override;
    void GetWebData(const std::string& ans) override;
    std::string GetUserUrl(const std::string& uid) override {
        return settings_.profilePage + "profile.php?id=" + uid;
    }
    void FillFriendsRating(Ref<Object> go, std::string method) override;
    void TakeScreenshot(Ref<Object> go, std::string method) override;
    void OnUserInfo(const Json& data) override;
    void openRangTable() override;
    std::vector<SnMissionDesc> getMissions() override;
    void gotoMission(int id) override;
    void PostLevelUpOnWall(int levelNum) override;
    void PostWeaponOnWall(int weaponNum) override;
    void PostMissionOnWall(int missionNum) override;
    void PostBonusOnWall() override;
    void PostMapSlot(int playerNumMaps) override;
    void BuyVIP(int /*index*/) override {}  // no payment box for packs or tariffs here

    /// A Graph API address: method, then the pairs sorted by key and escaped, then the token.
    std::string address(const std::string& method, const std::map<std::string, std::string>& paramData) const;

private:
    Routine _FillFriendsRating(Ref<Object> go, std::string method);
    Routine _VKTakeScreenshot_1(Ref<Object> go, std::string method);
    void story(const std::string& action, const std::string& type, const std::string& object);

    PlatformWeb& _web;
    FbSettings settings_;
    bool everHadRate_ = false;
};

}  // namespace vexa
