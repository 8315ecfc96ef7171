#include "game/platforms/PlatformOK.h"

#include <cmath>
#include <regex>

#include <fmt/core.h>

#include "common/Digest.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Text.h"
#include "engine/base/Xml.h"
#include "engine/device/DeviceServices.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "game/core/Localize.h"
#include "game/hud/EndRound.h"
#include "game/platforms/PlatformWeb.h"

namespace vexa {

namespace {

constexpr const char* joinPicture = "img/50x50.jpg";

struct Answered {
    WebRequest* request;
    bool operator()() const { return request->done(); }
};

}  // namespace

PlatformOK::PlatformOK(PlatformWeb& owner, OkSettings settings)
    : SocialNetBase(Ref<IPlatform>(&owner)), _web(owner), settings_(std::move(settings)) {
    _missionNames = {{1, Localize::text("social_install_game"), {}},
                     {2, Localize::text("social_tell_about_game"), {}},
                     {3, Localize::text("social_invite_num_friends"), {}},
                     {4, Localize::text("social_group"), {}}};
    session_secret_key = settings_.secretKey;
}

void PlatformOK::Init(Ref<Object> /*go*/, std::string /*func*/) {
    // The platform keeps the target; the launch settings arrive from the page next.
}

void PlatformOK::GetWebData(const std::string& ans) {
    for (const auto& [key, value] : PlatformWeb::launchPairs(ans)) {
        if (key == "api_server") api_server = value;
        if (key == "session_key") session_key = value;
        if (key == "application_key") application_key = value;
        if (key == "auth_sig") auth_sig = value;
        if (key == "session_secret_key") session_secret_key = value;
        if (key == "api_id") api_id = tryParseInt32(value).value_or(api_id);
        if (key == "logged_user_id") playerUID = value;
    }
    initialized = true;
    _web.setSecret(auth_sig);
    _web.setSessionKey(session_key);
    _web.InitDone();
}

void PlatformOK::ShowPayment(float socialNetMoney, float /*goldQuantity*/, Ref<Object> /*go*/,
                             std::string /*func*/) {
    HostPage* page = _web.runtime().service<HostPage>();
    if (!page) return;  // only a browser page has a payment box
    _web.leaveFullScreen();
    const HostPage::Argument amount = std::trunc(static_cast<double>(socialNetMoney));
    page->call("showPaymentBox", std::span<const HostPage::Argument>(&amount, 1));
}

void PlatformOK::openRangTable() { hostCall("OpenUrl", {settings_.communityPage}); }

void PlatformOK::gotoMission(int id) {
    if (id == 2)
        hostCall("VexaPostOnWall", {"Вступай!", joinPicture});
    else if (id == 3)
        hostCall("InviteFrends", {});
    else
        hostCall("OpenUrl", {settings_.communityPage});
}

void PlatformOK::PostMissionOnWall(int /*missionNum*/) {
    hostCall("VexaPostOnWall", {"Миссия пройдена!", joinPicture});
}
void PlatformOK::PostBonusOnWall() { hostCall("VexaPostOnWall", {"Я получил награду!", joinPicture}); }

void PlatformOK::PostLevelUpOnWall(int levelNum) {
    hostCall("VexaPostOnWall",
             {fmt::format("У меня новое звание - {}!", EndRoundNewDialog::RankName(levelNum)),
              fmt::format("ok/l/{}.png", levelNum)});
}

void PlatformOK::PostWeaponOnWall(int weaponNum) {
    hostCall("VexaPostOnWall",
             {fmt::format("Я купил новое оружие - {}!", Localize::at("weaponNames", weaponNum)),
              fmt::format("ok/w/{}.png", weaponNum)});
}

std::string PlatformOK::signedAddress(std::map<std::string, std::string> paramData) const {
    std::string address = api_server + "fb.do?";
    std::string signedText;
    for (const auto& [key, value] : paramData) {  // a map walks its keys in ascending order
        signedText.append(key).append("=").append(value);
        address.append(key).append("=").append(text::urlEscape(value)).append("&");
    }
    signedText += session_secret_key;
    return address + "sig=" + md5Hex(signedText);
}

std::shared_ptr<WebRequest> PlatformOK::wwwreq(std::string method, std::string format,
                                               std::map<std::string, std::string> params) const {
    params["application_key"] = application_key;
    params["session_key"] = session_key;
    params["format"] = std::move(format);
    params["method"] = std::move(method);
    return WebRequest::get(signedAddress(std::move(params)));
}

std::vector<std::string> PlatformOK::friendIds(std::string_view xml) {
    // Numeric element names are not XML; the network's answer gets a prefix on them first.
    static const std::regex numericElement("(<)([0-9]+)");
    const std::string fixed = std::regex_replace(std::string(xml), numericElement, "$1El$2");
    std::vector<std::string> ids;
    const XmlDocument document = XmlDocument::parse(fixed);
    for (const XmlElement& uid : document.descendants("uid")) ids.push_back(uid.text());
    return ids;
}

void PlatformOK::FillFriendsRating(Ref<Object> go, std::string method) {
    _web.startRoutine(_FillFriendsRating(std::move(go), std::move(method)));
}

Routine PlatformOK::_FillFriendsRating(Ref<Object> go, std::string target) {
    WebClient* web = _web.runtime().service<WebClient>();
    if (!web) co_return;
    auto request = wwwreq("friends.getAppUsers", "XML");
    web->start(request);
    Answered answered{request.get()};
    co_await until(answered);
    std::vector<std::string> ids;
    try {
        ids = friendIds(request->text());
    } catch (const std::exception&) {
        co_return;  // not the XML asked for: nothing is delivered
    }
    if (ids.empty()) {
        auto self = std::make_shared<FriendRecord>();
        self->uid = playerUID;
        FriendList own{self};
        if (go) go->sendMessage(target, Arg::byReference(own));
        co_return;
    }
    if (ids.size() > 2) _web.OnMissionDone("3");
    std::string joined;
    for (const std::string& id : ids) joined += (joined.empty() ? "" : ",") + id;
    auto profiles = wwwreq("users.getInfo", "JSON", {{"uids", joined}, {"fields", "uid,name,pic_2"}});
    web->start(profiles);
    Answered got{profiles.get()};
    co_await until(got);
    FriendList friends;
    try {
        const Json list = Json::parse(profiles->text());
        for (const Json& p : list.items()) {
            auto record = std::make_shared<FriendRecord>();
            if (const Json* uid = p.find("uid"))
                record->uid = uid->isString() ? uid->asString() : uid->dump();
            if (const Json* name = p.find("name"); name && name->isString()) record->name = name->asString();
            if (const Json* pic = p.find("pic_2"); pic && pic->isString())
                record->avatarUrl = pic->asString();
            record->tx = _web.newPicture();
            friends.push_back(record);
        }
    } catch (const std::exception&) {
        co_return;
    }
    RoutineHandle pictures = _web.startRoutine(_web._loadTextures(std::move(friends), go, target));
    co_await finished(pictures);
}

void PlatformOK::TakeScreenshot(Ref<Object> go, std::string method) {
    _web.startRoutine(_VKTakeScreenshot_1(std::move(go), std::move(method)));
}

Routine PlatformOK::_VKTakeScreenshot_1(Ref<Object> go, std::string target) {
    WebClient* web = _web.runtime().service<WebClient>();
    if (!web) co_return;
    auto request = wwwreq("photosV2.getUploadUrl", "JSON");
    web->start(request);
    Answered answered{request.get()};
    co_await until(answered);
    std::string address, photoId;
    try {
        const Json answer = Json::parse(request->text());
        if (const Json* url = answer.find("upload_url"); url && url->isString()) address = url->asString();
        if (const Json* ids = answer.find("photo_ids"); ids && ids->isArray() && !ids->items().empty())
            photoId = ids->items()[0].isString() ? ids->items()[0].asString() : ids->items()[0].dump();
    } catch (const std::exception&) {
        co_return;
    }
    co_await endOfFrame();
    if (address.empty()) co_return;
    std::vector<std::uint8_t> png = _web.screenPng();
    if (png.empty()) co_return;
    WebRequest::Field file{"photo", std::string(png.begin(), png.end())};
    file.fileName = "screenShot.png";
    file.contentType = "image/png";
    auto upload = WebRequest::postMultipart(address, {file});
    web->start(upload);
    Answered uploaded{upload.get()};
    co_await until(uploaded);
    co_await endOfFrame();
    std::string token;
    try {
        const Json answer = Json::parse(upload->text());
        if (const Json* photos = answer.find("photos"); photos && photos->isObject())
            for (const auto& [key, entry] : photos->members())
                if (const Json* t = entry.find("token"); t && t->isString()) token = t->asString();
    } catch (const std::exception&) {
        co_return;
    }
    auto commit = wwwreq("photosV2.commit", "JSON", {{"photo_id", photoId}, {"token", token}});
    web->start(commit);
    Answered committed{commit.get()};
    co_await until(committed);
    std::string assigned;
    try {
        const Json answer = Json::parse(commit->text());
        const Json* photos = answer.find("photos");
        if (!photos || !photos->isArray() || photos->items().empty()) co_return;
        const Json* id = photos->items()[0].find("assigned_photo_id");
        if (!id) co_return;
        assigned = id->isString() ? id->asString() : id->dump();
    } catch (const std::exception&) {
        co_return;
    }
    hostCall("PostOnWallLevelUp", {playerUID, assigned});
    _web.leaveFullScreen();
    if (go) go->sendMessage(target);
}

}  // namespace vexa
