#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SocialNetBase.h"

namespace vexa {

class PlatformWeb;

/// Settings of the VK deployment, set on the platform's scene object.
struct VkSettings {
    std::string apiServer = "https://api.vk.com";
    std::string profilePage = "https://vk.com/id";
    int appId = 0;
    std::string accessToken;  ///< used until the launch settings bring the player's own
};

/// The VK adapter: reads the launch parameters, asks the page for the profile, opens VK's order
/// box through a script the page evaluates, loads the friends who play with the player's access
/// token, uploads a screenshot to the wall and posts attachments from the "SN/vk" settings.
class PlatformVK : public SocialNetBase {
public:
    static constexpr int FRIENDSMAX = 100;

    PlatformVK(PlatformWeb& owner, VkSettings settings);

    std::string api_url;
    int api_id = 0;
    bool initialized = false;
    Ref<Object> goToMessage;
    std::string messageFunc;
    std::string access_token;
    SNViral viralConfig;

    void Init(Ref<Object> go, std::string func) override;
    void ShowPayment(float socialNetMoney, float goldQuantity, Ref<Object> go, std::string func) override;
    void GetWebData(const std::string& ans) override;
    std::string GetUserUrl(const std::string& uid) override { return settings_.profilePage + uid; }
    void FillFriendsRating(Ref<Object> go, std::string method) override;
    void TakeScreenshot(Ref<Object> go, std::string method) override;
    void OnUserInfo(const Json& data) override;
    void openRangTable() override;
    std::vector<SnMissionDesc> getMissions() override;
    void gotoMission(int id) override;
    void PostLevelUpOnWall(int levelNum) override;
    void PostWeaponOnWall(int weaponNum) override;
    void PostMissionOnWall(int missionNum) override;
    void PostItemOnWall(int itemNum) override;
    void PostSpecOnWall(int itemNum) override;
    void PostClothesOnWall(int itemNum) override;
    void PostSkinOnWall(int itemNum) override;
    void BuyPack(const PackInfo& pack) override;
    void BuyVIP(int index) override;
    /// The payment confirmation: the method given with the last order box reaches its object.
    void OnOrderSuccess();

    /// The script that opens VK's order box: for the votes when `item` is empty, else for that item.
    static std::string orderBoxScript(std::string_view item, long long votes);
    /// The upload address in the answer of "photos.getWallUploadServer"; empty when it has none.
    static std::string uploadAddress(std::string_view answer);
    struct UploadedPhoto {
        std::string photo, server, hash;
    };
    /// The photo, server and hash values of the upload answer.
    static UploadedPhoto uploadedPhoto(std::string_view answer);
    /// The photo id in the answer of "photos.saveWallPhoto"; empty when it has none.
    static std::string savedPhotoId(std::string_view answer);
    /// The address that saves an uploaded photo on the player's wall. The three values come back
    /// from the upload server and are escaped, so that none of them can add fields of its own.
    std::string saveWallPhotoAddress(const UploadedPhoto& up) const;

private:
    Routine _FillFriendsRating(Ref<Object> go, std::string method);
    Routine _VKTakeScreenshot_1();
    std::string method(std::string_view path) const {
        return settings_.apiServer + "/method/" + std::string(path);
    }
    void wallPost(const std::string& text, const std::vector<std::string>& list, int index, bool skipEmpty);

    PlatformWeb& _web;
    VkSettings settings_;
};

}  // namespace vexa
