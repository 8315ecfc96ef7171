#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/core/SocialNetBase.h"

namespace vexa {

class PlatformWeb;

/// Settings of the Mail.ru deployment, set on the platform's scene object.
struct MailRuSettings {
    std::string apiServer = "https://www.appsmail.ru/platform/api";
    std::string communityPage = "https://my.mail.ru/community/vexa";
    std::string privateKey;  ///< signs the REST calls; 32 lower-case hex digits
};

/// The Mail.ru adapter: reads the launch parameters and ends the start-up at once, prices in the
/// network's money word, opens the payment box through the page, signs REST calls, loads the
/// friends who play, and posts fixed texts on the wall.
class PlatformMM : public SocialNetBase {
public:
    PlatformMM(PlatformWeb& owner, MailRuSettings settings);

    std::string api_id;
    std::string session_key;
    bool initialized = false;

    void Init(Ref<Object> go, std::string func) override;
    void ShowPayment(float socialNetMoney, float goldQuantity, Ref<Object> go, std::string func) override;
    void GetWebData(const std::string& ans) override;
    void gotoUserByUID(const std::string& uid) override;
    std::string GetUserUrl(const std::string& /*uid*/) override { return {}; }
    void FillFriendsRating(Ref<Object> go, std::string method) override;
    void TakeScreenshot(Ref<Object> go, std::string method) override;
    void openRangTable() override;
    std::vector<SnMissionDesc> getMissions() override { return _mmMissions; }
    void gotoMission(int id) override;
    void PostLevelUpOnWall(int levelNum) override;
    void PostWeaponOnWall(int weaponNum) override;
    void PostMissionOnWall(int missionNum) override;
    void PostBonusOnWall() override;
    void BuyVIP(int /*index*/) override {}  // no VIP tariffs on this network

    /// The address of one signed REST call: the pairs sorted by key, each value escaped, then
    /// "sig" = MD5 of the player id, the raw pairs and the private key.
    std::string signedAddress(std::map<std::string, std::string> params) const;

private:
    std::map<std::string, std::string> withCommon(std::string method) const;
    void wallPost(const std::string& text);
    Routine _VKTakeScreenshot_1(Ref<Object> go, std::string method);

    PlatformWeb& _web;
    MailRuSettings settings_;
    std::vector<SnMissionDesc> _mmMissions;
};

}  // namespace vexa
