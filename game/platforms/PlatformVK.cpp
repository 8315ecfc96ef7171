#include "game/platforms/PlatformVK.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Text.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "game/account/Catalogues.h"
#include "game/core/Localize.h"
#include "game/hud/EndRound.h"
#include "game/platforms/PlatformWeb.h"

namespace vexa {

namespace {

/// The piece `offset` places after the first piece equal to `key`; empty when there is none.
std::string pieceAfter(const std::vector<std::string>& pieces, std::string_view key, std::size_t offset) {
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i] == key) return i + offset < pieces.size() ? pieces[i + offset] : std::string();
    return {};
}

/// Waits for a started request.
struct Answered {
    WebRequest* request;
    bool operator()() const { return request->done(); }
};

}  // namespace

PlatformVK::PlatformVK(PlatformWeb& owner, VkSettings settings)
    : SocialNetBase(Ref<IPlatform>(&owner)), _web(owner), settings_(std::move(settings)) {
    api_id = settings_.appId;
    access_token = settings_.accessToken;
    viralConfig = SNViral::load("SN/vk");
}

void PlatformVK::Init(Ref<Object> go, std::string func) {
    goToMessage = std::move(go);
    messageFunc = std::move(func);
}

void PlatformVK::GetWebData(const std::string& ans) {
    for (const auto& [key, value] : PlatformWeb::launchPairs(ans)) {
        if (key == "api_url") api_url = value;
        if (key == "api_id") api_id = tryParseInt32(value).value_or(api_id);
        if (key == "viewer_id") playerUID = value;
        if (key == "access_token") access_token = value;
        if (key == "auth_key") _web.setSecret(value);
    }
    initialized = true;
    hostCall("GetUserInfo", {playerUID});
}

void PlatformVK::OnUserInfo(const Json& data) {
    if (const Json* s = data.find("sex")) {
        if (s->isNumber()) sex = static_cast<int>(s->asNumber());
        if (s->isString()) sex = tryParseInt32(s->asString()).value_or(sex);
    }
    if (const Json* bdate = data.find("bdate"); bdate && bdate->isString()) {
        const auto parts = text::split(bdate->asString(), '.');
        if (parts.size() >= 3)
            if (auto year = tryParseInt32(parts[2])) age = _web.runtime().clock().nowUtc().year - *year;
    }
    _web.InitDone();
}

std::string PlatformVK::orderBoxScript(std::string_view item, long long votes) {
    std::string first = item.empty() ? fmt::format("var params = {{type: \"votes\",votes: {}}};", votes)
                                     : fmt::format("var params = {{type: \"item\",item: \"{}\"}};", item);
    return first + "\nVK.callMethod(\"showOrderBox\", params);";
}

void PlatformVK::ShowPayment(float socialNetMoney, float /*goldQuantity*/, Ref<Object> go, std::string func) {
    goToMessage = std::move(go);
    messageFunc = std::move(func);
    _web.leaveFullScreen();
    hostEvaluate(orderBoxScript({}, static_cast<long long>(std::trunc(socialNetMoney))));
}

void PlatformVK::BuyPack(const PackInfo& pack) {
    _web.leaveFullScreen();
    hostEvaluate(orderBoxScript("item" + std::to_string(pack.id), 0));
}

void PlatformVK::BuyVIP(int index) {
    _web.leaveFullScreen();
    hostEvaluate(orderBoxScript("vip" + std::to_string(index), 0));
}

void PlatformVK::OnOrderSuccess() {
    if (goToMessage) goToMessage->sendMessage(messageFunc);
}

void PlatformVK::openRangTable() { hostCall("OpenUrl", {viralConfig.rankTable}); }

std::vector<SnMissionDesc> PlatformVK::getMissions() {
    if (_missionNames.empty())
        _missionNames = {{1, Localize::text("social_tell_friends"), {}},
                         {2, Localize::text("social_menu"), {}},
                         {3, Localize::text("social_invite_num_friends"), {}},
                         {4, Localize::text("social_group"), {}}};
    return _missionNames;
}

void PlatformVK::gotoMission(int id) {
    if (id == 1)
        hostCall("PostInvite", {viralConfig.inviteImage});
    else if (id == 2)
        hostCall("InstallMenu", {});
    else if (id == 3)
        hostCall("InviteFrends", {});
    else
        hostCall("OpenUrl", {viralConfig.group_url});
}

void PlatformVK::wallPost(const std::string& text, const std::vector<std::string>& list, int index,
                          bool skipEmpty) {
    if (list.empty()) return;
    const auto r = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1));
    if (skipEmpty && list[r].empty()) return;
    hostCall("VexaPostOnWall", {text, list[r]});
}

void PlatformVK::PostMissionOnWall(int /*missionNum*/) {
    hostCall("VexaPostOnWall", {"Миссия пройдена", viralConfig.mission_passed});
}

void PlatformVK::PostLevelUpOnWall(int levelNum) {
    if (viralConfig.rank.empty()) return;
    const int r = std::clamp(levelNum, 0, static_cast<int>(viralConfig.rank.size()) - 1);
    wallPost(fmt::format("У меня новое звание - {}!", EndRoundNewDialog::RankName(r)), viralConfig.rank, r,
             false);
}

void PlatformVK::PostWeaponOnWall(int weaponNum) { wallPost({}, viralConfig.weapon, weaponNum, false); }
void PlatformVK::PostItemOnWall(int itemNum) { wallPost({}, viralConfig.item, itemNum, false); }
void PlatformVK::PostSpecOnWall(int itemNum) { wallPost({}, viralConfig.spec, itemNum, false); }
void PlatformVK::PostClothesOnWall(int itemNum) { wallPost({}, viralConfig.hat, itemNum, true); }
void PlatformVK::PostSkinOnWall(int itemNum) { wallPost({}, viralConfig.skin, itemNum, true); }

void PlatformVK::FillFriendsRating(Ref<Object> go, std::string method) {
    _web.startRoutine(_FillFriendsRating(std::move(go), std::move(method)));
}

Routine PlatformVK::_FillFriendsRating(Ref<Object> go, std::string target) {
    WebClient* web = _web.runtime().service<WebClient>();
    if (!web) co_return;
    auto request = WebRequest::get(method("friends.getAppUsers") + "?access_token=" + access_token);
    web->start(request);
    Answered answered{request.get()};
    co_await until(answered);
    std::vector<std::string> ids;
    try {
        const Json answer = Json::parse(request->text());
        if (answer.find("error")) co_return;
        const Json* response = answer.find("response");
        if (!response || !response->isArray()) co_return;
        for (const Json& id : response->items()) ids.push_back(id.isString() ? id.asString() : id.dump());
    } catch (const std::exception&) {
        co_return;
    }
    if (ids.size() > 2) _web.OnMissionDone("3");
    FriendList friends;
    for (std::size_t first = 0; first < ids.size(); first += FRIENDSMAX) {
        const std::size_t count = std::min<std::size_t>(FRIENDSMAX, ids.size() - first);
        std::string batch;
        for (std::size_t i = first; i < first + count; ++i) batch += (batch.empty() ? "" : ",") + ids[i];
        auto profiles = WebRequest::get(method("getProfiles") + "?uids=" + batch +
                                        "&fields=first_name,last_name,photo&https=1");
        web->start(profiles);
        Answered got{profiles.get()};
        co_await until(got);
        try {
            const Json answer = Json::parse(profiles->text());
            if (answer.find("error")) co_return;
            const Json* response = answer.find("response");
            if (!response || !response->isArray()) continue;
            std::size_t k = first;
            for (const Json& p : response->items()) {
                if (k >= first + count) break;
                auto record = std::make_shared<FriendRecord>();
                record->uid = ids[k++];
                const Json* firstName = p.find("first_name");
                const Json* lastName = p.find("last_name");
                record->name = (firstName && firstName->isString() ? firstName->asString() : "") + " " +
                               (lastName && lastName->isString() ? lastName->asString() : "");
                if (const Json* photo = p.find("photo"); photo && photo->isString())
                    record->avatarUrl = photo->asString();
                record->tx = _web.newPicture();
                friends.push_back(record);
            }
        } catch (const std::exception&) {
            continue;  // a batch that does not read adds nobody
        }
    }
    RoutineHandle pictures = _web.startRoutine(_web._loadTextures(std::move(friends), go, target));
    co_await finished(pictures);
}

std::string PlatformVK::uploadAddress(std::string_view answer) {
    std::string address = pieceAfter(text::split(answer, '"'), "upload_url", 2);
    std::string plain;
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (address[i] == '\\' && i + 1 < address.size() && address[i + 1] == '/') continue;
        plain += address[i];
    }
    return plain;
}

PlatformVK::UploadedPhoto PlatformVK::uploadedPhoto(std::string_view answer) {
    UploadedPhoto up;
    const auto photo = answer.find("photo");
    const auto hash = answer.find("hash");
    if (photo != std::string_view::npos && hash != std::string_view::npos && photo + 8 <= hash - 3 &&
        hash >= 3) {
        for (char c : answer.substr(photo + 8, hash - 3 - (photo + 8)))
            if (c != '\\') up.photo += c;
    }
    const auto pieces = text::splitAny(answer, "\":,");
    up.server = pieceAfter(pieces, "server", 2);
    up.hash = pieceAfter(pieces, "hash", 3);
    return up;
}

std::string PlatformVK::savedPhotoId(std::string_view answer) {
    return pieceAfter(text::splitAny(answer, "\":,"), "id", 3);
}

std::string PlatformVK::saveWallPhotoAddress(const UploadedPhoto& up) const {
    return method("photos.saveWallPhoto") + "?uid=" + playerUID + "&gid=" + playerUID +
           "&photo=" + text::urlEscape(up.photo) + "&server=" + text::urlEscape(up.server) +
           "&hash=" + text::urlEscape(up.hash) + "&access_token=" + access_token;
}

void PlatformVK::TakeScreenshot(Ref<Object> /*go*/, std::string /*method*/) {
    _web.startRoutine(_VKTakeScreenshot_1());
}

Routine PlatformVK::_VKTakeScreenshot_1() {
    WebClient* web = _web.runtime().service<WebClient>();
    if (!web) co_return;
    auto server =
        WebRequest::get(method("photos.getWallUploadServer") + "?uid=" + playerUID + "&gid=" + playerUID +
                        "&save_big=1&access_token=" + access_token + "&https=1");
    web->start(server);
    Answered answered{server.get()};
    co_await until(answered);
    const std::string address = uploadAddress(server->text());
    if (address.empty()) co_return;
    co_await endOfFrame();
    co_await nextFrame();
    co_await endOfFrame();
    std::vector<std::uint8_t> png = _web.screenPng();
    if (png.empty()) co_return;
    WebRequest::Field file{"photo", std::string(png.begin(), png.end())};
    file.fileName = "screenShot.png";
    file.contentType = "image/png";
    auto upload = WebRequest::postMultipart(address, {file});
    web->start(upload);
    Answered uploaded{upload.get()};
    co_await until(uploaded);
    const UploadedPhoto up = uploadedPhoto(upload->text());
    if (up.photo.empty()) co_return;
    auto save = WebRequest::get(saveWallPhotoAddress(up));
    web->start(save);
    Answered saved{save.get()};
    co_await until(saved);
    const std::string id = savedPhotoId(save->text());
    if (id.empty()) co_return;
    hostCall("PostOnWallLevelUp", {playerUID, id});
    _web.leaveFullScreen();
}

}  // namespace vexa
