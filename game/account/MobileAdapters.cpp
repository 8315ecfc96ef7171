/*
 * Connects the phone edition to VK: friend lists, invitations, sharing, payments and wall posts,
 * with a near-empty adapter for players without VK. Requests go out through the SignIn service,
 * and their callbacks hold the platform and ask it for its VK adapter anew, because the adapter
 * may have been replaced in the meantime. Parsed answers become friend records for a message
 * receiver, a callback or the platform. Payments run as scripts in the host, and OnOrderSuccess
 * messages the receiver stored last.
 */
#include "game/account/MobileAdapters.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/device/DeviceServices.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "game/account/Catalogues.h"
#include "game/account/PlatformMobile.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/UIRootLink.h"
#include "game/core/Vexa.h"

namespace vexa {

namespace {

constexpr const char* kGameSite = "https://vexa.game/";
constexpr const char* kVkGames = "https://vk.com/games";

// Null before the runtime is attached or when it offers no SignIn service, so callers test the
// result and do nothing without one.
SignIn* signInService() { return Vexa::attached() ? Vexa::runtime().service<SignIn>() : nullptr; }

std::string fullName(const Json& person) {
    return person.at("first_name").asText() + " " + person.at("last_name").asText();
}

/// The result of a network call, or none after logging the call's error.
const Json* response(const ServiceAnswer& answer, Json& holder) {
    if (!answer.ok) {
        log::error("{}", answer.error);
        return nullptr;
    }
    // The returned pointer looks into holder, so the caller's holder must outlive its use. Parsing
    // into a local here would leave it dangling.
    holder = Json::parse(answer.text);
    return &holder.at("response");
}

void sendFriends(const Ref<Object>& go, const std::string& method, FriendList list) {
    if (go) go->sendMessage(method, Arg::byReference(list));
}

}  // namespace

// ---- MobileBase ---------------------------------------------------------------------------------

MobileBase::MobileBase(Ref<IPlatform> owner)
    : SocialNetBase(std::move(owner)), viralConfig(SNViral::load("SN/base")) {
    sn_url = kGameSite;
    public_url = viralConfig.group_url;
}

void MobileBase::FillFriendsRating(Ref<Object> go, std::string method) { sendFriends(go, method, {}); }

void MobileBase::openRangTable() { hostCall("OpenUrl", {viralConfig.rankTable}); }

// ---- MobileVK -----------------------------------------------------------------------------------

MobileVK::MobileVK(Ref<PlatformMobile> owner)
    : SocialNetBase(Ref<IPlatform>(owner)), viralConfig(SNViral::load("SN/vk")), platform_(std::move(owner)) {
    sn_url = kVkGames;
    public_url = viralConfig.group_url;
    log::info("VK settings: group {}, {} rank pictures", viralConfig.group_url, viralConfig.rank.size());
    // A player who is already signed in is looked up at once; otherwise PlatformMobile::Init calls
    // UserInitCallback after the sign-in. The answer finds this adapter through vkAdapter(), so it
    // has to arrive after the platform has stored the new object.
    if (SignIn* signIn = signInService(); signIn && signIn->current(SignInService::VkApp)) UserInitCallback();
}

void MobileVK::UserInitCallback() {
    SignIn* signIn = signInService();
    if (!signIn) return;
    // Capturing this would leave a dangling pointer if the player changed roads before the answer
    // came. With a fresh lookup a late answer goes to the current VK adapter or is dropped.
    signIn->call("users.get?fields=photo_50,city,verified", [platform = platform_](const ServiceAnswer& a) {
        if (!platform || !platform->vkAdapter()) return;
        if (!a.ok) return log::error("{}", a.error);
        platform->vkAdapter()->UserInfoCallback(a.text);
    });
}

void MobileVK::UserInfoCallback(const std::string& answer) {
    if (!platform_) return;
    const Json data = Json::parse(answer);
    const Json& person = data.at("response").at(0);
    auto record = std::make_shared<FriendRecord>();
    record->name = fullName(person);
    record->avatarUrl = person.at("photo_50").asText();
    record->tx = platform_->newPicture();
    platform_->startRoutine(platform_->_loadTexture(record->avatarUrl, record->tx));
    // The record is published without waiting for the download; the loading routine was given the
    // same tx, so the picture can arrive later.
    platform_->setPlayerInfo(std::move(record));
}

void MobileVK::FillFriendsRating(Ref<Object> go, std::string method) {
    SignIn* signIn = signInService();
    if (!signIn) return;
    signIn->call("apps.getFriendsList?type=request&extended=1&fields=photo_50&count=500",
                 [platform = platform_, go, method](const ServiceAnswer& a) {
                     if (!platform || !platform->vkAdapter()) return;
                     if (!a.ok) return log::error("{}", a.error);
                     platform->vkAdapter()->AppFriendsCallback(a.text, go, method);
                 });
}

void MobileVK::AppFriendsCallback(const std::string& answer, Ref<Object> go, std::string method) {
    Json holder;
    // The calling lambda has already dealt with a failed call, so the answer is wrapped as a
    // successful one and response() merely parses it. With no items, go gets no message.
    const Json* r = response({true, answer, {}}, holder);
    const Json* items = r ? r->find("items") : nullptr;
    if (!items || items->size() == 0 || !platform_) return;
    FriendList list;
    for (const Json& item : items->items()) {
        auto record = std::make_shared<FriendRecord>();
        record->uid = item.at("id").asText();
        record->name = fullName(item);
        record->avatarUrl = item.at("photo_50").asText();
        record->tx = platform_->newPicture();
        list.push_back(std::move(record));
    }
    platform_->startRoutine(platform_->_loadTextures(std::move(list), std::move(go), std::move(method)));
}

void MobileVK::getFriendsToInvite(FriendCallback cb) {
    SignIn* signIn = signInService();
    if (!signIn) return;
    signIn->call("apps.getFriendsList?type=invite&extended=1&count=20",
                 [platform = platform_, cb](const ServiceAnswer& a) {
                     if (!platform || !platform->vkAdapter()) return;
                     if (!a.ok) return log::error("{}", a.error);
                     platform->vkAdapter()->NoAppFriendsCallback(a.text, cb);
                 });
}

// Unlike AppFriendsCallback this loads no pictures and calls cb directly. An empty list ends
// without calling cb, so the requester must not depend on an answer.
void MobileVK::NoAppFriendsCallback(const std::string& answer, const FriendCallback& cb) {
    Json holder;
    const Json* r = response({true, answer, {}}, holder);
    const Json* items = r ? r->find("items") : nullptr;
    if (!items || items->size() == 0) return;
    FriendList list;
    for (const Json& item : items->items()) {
        auto record = std::make_shared<FriendRecord>();
        record->uid = std::to_string(item.at("id").asInt());
        record->name = fullName(item);
        list.push_back(std::move(record));
    }
    if (cb) cb(list);
}

void MobileVK::Invite(const std::string& uid) {
    SignIn* signIn = signInService();
    if (!signIn) return;
    // The id goes into the method's query, so only a numeric one is sent.
    if (uid.empty() || uid.find_first_not_of("0123456789") != std::string::npos) {
        log::error("not a VK user id: {}", uid);
        return;
    }
    const std::string method = fmt::format("apps.sendRequest?user_id={}&text={}&type=invite", uid, "Тумбо!?");
    signIn->call(method, [platform = platform_](const ServiceAnswer& a) {
        if (platform && platform->vkAdapter()) platform->vkAdapter()->RequestCallback(a.ok, a.error);
    });
}

void MobileVK::RequestCallback(bool ok, const std::string& error) {
    if (!ok) return log::error("{}", error);
    if (Vexa::SN) Vexa::SN->OnMissionDone("3");
}

std::vector<SnMissionDesc> MobileVK::getMissions() {
    // The titles are localized on the first call and then reused, so a later change of language
    // does not reach them. The ids match gotoMission, where 4 falls to the default case.
    if (!missionsBuilt_) {
        missionsBuilt_ = true;
        _missionNames = {{1, Localize::text("social_tell_friends"), {}},
                         {2, Localize::text("social_rate"), {}},
                         {3, Localize::text("social_invite_num_friends"), {}},
                         {4, Localize::text("social_group"), {}}};
    }
    return _missionNames;
}

// Missions are reported at different moments: 2 and 4 as soon as their page is requested, 1 when
// the share dialog answers, whatever the answer, and 3 from RequestCallback after an invitation
// succeeds. An id other than 1, 2 or 3 opens the group page and reports 4.
void MobileVK::gotoMission(int id) {
    switch (id) {
        case 3:
            if (Vexa::attached())
                if (UIRootLink* ui = Vexa::runtime().service<UIRootLink>()) ui->openDialog("dialog_invite");
            break;
        case 2:
            if (platform_) platform_->ShowRateApp();
            if (Vexa::SN) Vexa::SN->OnMissionDone("2");
            break;
        case 1:
            if (SignIn* signIn = signInService()) {
                signIn->share({"Я играю в Тумбо", {viralConfig.inviteImage}, ""},
                              [platform = platform_](bool shared) {
                                  if (platform && platform->vkAdapter())
                                      platform->vkAdapter()->ShareCallback(shared);
                              });
            }
            break;
        default:
            OpenURL(viralConfig.group_url);
            if (Vexa::SN) Vexa::SN->OnMissionDone("4");
            break;
    }
}

void MobileVK::ShareCallback(bool /*shared*/) {
    if (Vexa::SN) Vexa::SN->OnMissionDone("1");
}

void MobileVK::Logout() {
    if (SignIn* signIn = signInService()) signIn->signOut(SignInService::VkApp);
}

void MobileVK::openRangTable() { hostCall("OpenUrl", {viralConfig.rankTable}); }

// Shares its receiver with ShowPayment: whichever ran last decides who hears OnOrderSuccess.
void MobileVK::Init(Ref<Object> go, std::string func) {
    goToMessage = std::move(go);
    messageFunc = std::move(func);
}

void MobileVK::ShowPayment(float socialNetMoney, float /*goldQuantity*/, Ref<Object> go, std::string func) {
    goToMessage = std::move(go);
    messageFunc = std::move(func);
    if (Vexa::OH) Vexa::OH->setFullScreen(false);
    // The cast drops the fraction, so 4.9 asks for 4 votes. Doubled braces are how fmt prints a
    // single one.
    hostEvaluate(fmt::format("VK.callMethod('showOrderBox', {{type: 'votes', votes: {}}});",
                             static_cast<long long>(socialNetMoney)));
}

// Sets no receiver of its own, so a success is reported to the one from the last Init or
// ShowPayment. A pack with id 3 is ordered as item3.
void MobileVK::BuyPack(const PackInfo& info) {
    if (Vexa::OH) Vexa::OH->setFullScreen(false);
    hostEvaluate(fmt::format("VK.callMethod('showOrderBox', {{type: 'item', item: 'item{}'}});", info.id));
}

void MobileVK::OnOrderSuccess() {
    if (goToMessage) goToMessage->sendMessage(messageFunc);
}

const std::string* MobileVK::clamped(const std::vector<std::string>& list, int index) {
    // This test has to come first, since std::clamp is undefined when the upper bound, -1 for an
    // empty list, lies below the lower. With four entries, index 9 yields the fourth and -2 the
    // first. The pointer refers into the list itself.
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

void MobileVK::postOnWall(const std::string& text, const std::string* attachment) {
    if (attachment) hostCall("VexaPostOnWall", {text, *attachment});
}

void MobileVK::PostMissionOnWall(int /*missionNum*/) {
    postOnWall("Миссия пройдена", &viralConfig.mission_passed);
}

void MobileVK::PostLevelUpOnWall(int levelNum) {
    if (viralConfig.rank.empty()) return;
    // One clamped index picks both the rank name and the picture, so they stay in step: with 10
    // pictures, level 12 uses entry 9 for both.
    const int a = std::clamp(levelNum, 0, static_cast<int>(viralConfig.rank.size()) - 1);
    postOnWall(fmt::format("У меня новое звание - {}!", Localize::at("RankName", a)),
               &viralConfig.rank[static_cast<std::size_t>(a)]);
}

// A number past the end posts the last picture, and an empty list posts nothing, because clamped
// then returns null and postOnWall skips it.
void MobileVK::PostItemOnWall(int itemNum) { postOnWall("", clamped(viralConfig.item, itemNum)); }
void MobileVK::PostSpecOnWall(int itemNum) { postOnWall("", clamped(viralConfig.spec, itemNum)); }
void MobileVK::PostWeaponOnWall(int weaponNum) { postOnWall("", clamped(viralConfig.weapon, weaponNum)); }
// Clothes and skins without a picture of their own are not posted.
void MobileVK::PostClothesOnWall(int itemNum) {
    if (const std::string* hat = clamped(viralConfig.hat, itemNum); hat && !hat->empty()) postOnWall("", hat);
}
void MobileVK::PostSkinOnWall(int itemNum) {
    if (const std::string* skin = clamped(viralConfig.skin, itemNum); skin && !skin->empty())
        postOnWall("", skin);
}

}  // namespace vexa
