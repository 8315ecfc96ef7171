#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/SocialNetBase.h"

namespace vexa {

class Component;
class Json;
class Texture;
class PlatformMobile;

/// The phone's adapter for Google Play Games and guests: no friends, no social missions and no
/// wall of its own.
class MobileBase : public SocialNetBase {
public:
    explicit MobileBase(Ref<IPlatform> owner);

    SNViral viralConfig;

    std::vector<SnMissionDesc> getMissions() override { return {}; }
    void FillFriendsRating(Ref<Object> go, std::string method) override;
    std::string GetUserUrl(const std::string& /*uid*/) override { return {}; }
    void openRangTable() override;
    void Init(Ref<Object> /*go*/, std::string /*func*/) override {}
    void ShowPayment(float, float, Ref<Object>, std::string) override {}
    void GetWebData(const std::string& /*ans*/) override {}
    void TakeScreenshot(Ref<Object> /*go*/, std::string /*method*/) override {}
    void Logout() override {}
};

/// The phone's adapter for VK, through the VK application's sign-in service: the player's name
/// and picture, the friends who play and those who can be invited, the invitation, the four VK
/// social missions with the share dialog, and wall-post texts.
class MobileVK : public SocialNetBase {
public:
    explicit MobileVK(Ref<PlatformMobile> owner);

    std::string api_url;
    int api_id = 0;
    bool initialized = false;
    Ref<Object> goToMessage;
    std::string messageFunc;
    std::string access_token;
    static constexpr int FRIENDSMAX = 100;
    SNViral viralConfig;

    /// Asks the network for the signed-in player's name and picture.
    void UserInitCallback();
    void UserInfoCallback(const std::string& answer);
    void FillFriendsRating(Ref<Object> go, std::string method) override;
    void AppFriendsCallback(const std::string& answer, Ref<Object> go, std::string method);
    void getFriendsToInvite(FriendCallback cb) override;
    void NoAppFriendsCallback(const std::string& answer, const FriendCallback& cb);
    void Invite(const std::string& uid) override;
    void RequestCallback(bool ok, const std::string& error);
    std::vector<SnMissionDesc> getMissions() override;
    void gotoMission(int id) override;
    void ShareCallback(bool shared);
    void Logout() override;
    void OpenURL(const std::string& address) override { SocialNetBase::OpenURL(address); }
    std::string GetUserUrl(const std::string& uid) override { return "https://vk.com/id" + uid; }
    void openRangTable() override;
    void Init(Ref<Object> go, std::string func) override;
    void ShowPayment(float socialNetMoney, float goldQuantity, Ref<Object> go, std::string func) override;
    void BuyPack(const PackInfo& info) override;
    void OnOrderSuccess();
    void TakeScreenshot(Ref<Object> /*go*/, std::string /*method*/) override {}
    void GetWebData(const std::string& /*ans*/) override {}

    void PostMissionOnWall(int missionNum) override;
    void PostLevelUpOnWall(int levelNum) override;
    void PostItemOnWall(int itemNum) override;
    void PostSpecOnWall(int itemNum) override;
    void PostWeaponOnWall(int weaponNum) override;
    void PostClothesOnWall(int itemNum) override;
    void PostSkinOnWall(int itemNum) override;

    /// The entry at `index` clamped to the list, or none for an empty list.
    static const std::string* clamped(const std::vector<std::string>& list, int index);

private:
    /// Posts the text with the attachment; nothing without one.
    void postOnWall(const std::string& text, const std::string* attachment);
    Ref<PlatformMobile> platform_;
    bool missionsBuilt_ = false;
};

}  // namespace vexa
