#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SocialNetBase.h"

namespace vexa {

class PlatformWeb;
class WebRequest;

/// Settings of the Odnoklassniki deployment, set on the platform's scene object.
struct OkSettings {
    std::string profilePage = "https://ok.ru/profile/";
    std::string communityPage = "https://ok.ru/group/vexa";
    std::string secretKey;  ///< the application's secret, until the launch settings give the session's
};

/// The Odnoklassniki adapter: reads the launch parameters and ends the start-up at once, opens the
/// payment box through the page, signs its REST calls with the network's MD5 scheme (friends who
/// play, their profiles, the screenshot upload) and posts fixed texts and pictures on the wall.
class PlatformOK : public SocialNetBase {
public:
    PlatformOK(PlatformWeb& owner, OkSettings settings);

    std::string api_server;
    int api_id = 0;
    bool initialized = false;
    std::string session_key;
    std::string application_key;
    std::string auth_sig;
    std::string session_secret_key;

    void Init(Ref<Object> go, std::string func) override;
    void ShowPayment(float socialNetMoney, float goldQuantity, Ref<Object> go, std::string func) override;
    void GetWebData(const std::string& ans) override;
    std::string GetUserUrl(const std::string& uid) override { return settings_.profilePage + uid; }
    void FillFriendsRating(Ref<Object> go, std::string method) override;
    void TakeScreenshot(Ref<Object> go, std::string method) override;
    void openRangTable() override;
    void gotoMission(int id) override;
    void PostLevelUpOnWall(int levelNum) override;
    void PostWeaponOnWall(int weaponNum) override;
    void PostMissionOnWall(int missionNum) override;
    void PostBonusOnWall() override;
    void BuyVIP(int /*index*/) override {}  // no payment box for packs or tariffs here

    /// The address of one signed call: `api_server` + "fb.do?", the pairs sorted by key, each value
    /// escaped, then "sig" = MD5 of the raw pairs and `session_secret_key`.
    std::string signedAddress(std::map<std::string, std::string> paramData) const;
    /// The friends' ids of an XML answer of "friends.getAppUsers", in document order.
    static std::vector<std::string> friendIds(std::string_view xml);

private:
    std::shared_ptr<WebRequest> wwwreq(std::string method, std::string format,
                                       std::map<std::string, std::string> params = {}) const;
    Routine _FillFriendsRating(Ref<Object> go, std::string method);
    Routine _VKTakeScreenshot_1(Ref<Object> go, std::string method);

    PlatformWeb& _web;
    OkSettings settings_;
};

}  // namespace vexa
