/*
 * Connects the game to Facebook through the hosting page and the Graph API. Launch data arrives
 * first and supplies the user id and token; the page is then asked for the profile, and handling
 * that profile completes the initialisation. Payments, invitations and stories are calls to the
 * page, whereas friends and screenshots are web requests run as routines on the owning
 * `PlatformWeb`. Those requests need the token, so they belong after the launch data.
 */
#include "game/platforms/PlatformFB.h"

#include <fmt/core.h>

#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Text.h"
#include "engine/device/DeviceServices.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "game/account/GameParamsScript.h"
#include "game/core/Localize.h"
#include "game/core/Vexa.h"
#include "game/platforms/PlatformWeb.h"

namespace vexa {

namespace {

// The condition a routine waits on. It holds a plain pointer, so the routine must keep its own
// `request` alive until the wait is over, as both routines below do.
struct Answered {
    WebRequest* request;
    bool operator()() const { return request->done(); }
};

/// A whole number written as text or as a number; nullopt otherwise.
std::optional<int> wholeNumber(const Json& value) {
    // A number loses its fraction: 21.9 becomes 21.
    if (value.isNumber()) return static_cast<int>(value.asNumber());
    if (value.isString()) return tryParseInt32(value.asString());
    return std::nullopt;
}

}  // namespace

PlatformFB::PlatformFB(PlatformWeb& owner, FbSettings settings)
    : SocialNetBase(Ref<IPlatform>(&owner)), _web(owner), settings_(std::move(settings)) {
    if (Vexa::GPS) Vexa::GPS->SetLocale("en_US");
}

void PlatformFB::Init(Ref<Object> /*go*/, std::string /*func*/) {
    // The launch settings arrive from the page next.
}

// Pairs with other keys are ignored. `InitDone` is not called here, because the money, sex and age
// are still to come with the profile.
void PlatformFB::GetWebData(const std::string& ans) {
    for (const auto& [key, value] : PlatformWeb::launchPairs(ans)) {
        if (key == "uid") playerUID = value;
        if (key == "access_token") access_token = value;
    }
    initialized = true;
    // The token goes with the login as the platform's secret, so that the game server can check who
    // signs in.
    _web.setSecret(access_token);
    hostCall("GetUserInfo", {playerUID});
}

void PlatformFB::OnUserInfo(const Json& data) {
    if (const Json* c = data.find("currency"); c && c->isObject()) {
        if (const Json* code = c->find("user_currency"); code && code->isString())
            currency = code->asString();
        // The rate may come as a number or as text. Anything else, or text that doesn't parse,
        // leaves the earlier rate untouched.
        if (const Json* rate = c->find("usd_exchange_inverse")) {
            std::optional<double> v = rate->isNumber()   ? std::optional<double>(rate->asNumber())
                                      : rate->isString() ? tryParseDouble(rate->asString())
                                                         : std::nullopt;
            if (v) {
                usd_exchange_inverse = static_cast<float>(*v);
                everHadRate_ = true;
            }
        }
    }
    // The flag outlasts a single call: once a rate has been read, a later profile without one
    // keeps using it and doesn't fall back to dollars.
    if (everHadRate_) {
        moneyName = currency;
        moneyValue = usd_exchange_inverse;
    } else {
        // Without any rate every price would read 0: show dollars one to one instead.
        moneyName = "USD";
        moneyValue = 1;
    }
    hasMoneyIcon = false;
    if (const Json* locale = data.find("locale"); locale && locale->isString())
        _web.setLocale(locale->asString());
    // Any other value, or none, leaves `sex` as it was.
    if (const Json* gender = data.find("gender"); gender && gender->isString()) {
        if (gender->asString() == "male") sex = 2;
        if (gender->asString() == "female") sex = 1;
    }
    if (const Json* birthday = data.find("birthday"); birthday && birthday->isString()) {
        const auto parts = text::split(birthday->asString(), '/');
        // The year is the third part, so "04/12/1990" read during 2020 gives 30; month and day
        // play no part. A date without a year leaves `age` unchanged.
        if (parts.size() >= 3)
            if (auto year = tryParseInt32(parts[2])) age = _web.runtime().clock().nowUtc().year - *year;
    } else if (const Json* range = data.find("age_range"); range && range->isObject()) {
        // Only the lower bound of the range is used, and only when there is no birthday text. A
        // bound that isn't a whole number counts as 0.
        if (const Json* min = range->find("min")) age = wholeNumber(*min).value_or(0);
    }
    // Comes last, so that the money, locale, sex and age are already in place when initialisation
    // is reported done.
    _web.InitDone();
}

void PlatformFB::ShowPayment(float /*socialNetMoney*/, float goldQuantity, Ref<Object> /*go*/,
                             std::string /*func*/) {
    HostPage* page = _web.runtime().service<HostPage>();
    if (!page) return;  // only a browser page has a payment box
    _web.leaveFullScreen();
    // The box is given the amount of gold, not the price. The span below points at this local, so
    // it has to live through the call.
    const HostPage::Argument amount = static_cast<double>(goldQuantity);
    page->call("showPaymentBox", std::span<const HostPage::Argument>(&amount, 1));
}

void PlatformFB::openRangTable() { hostCall("OpenUrl", {settings_.communityPage}); }

std::vector<SnMissionDesc> PlatformFB::getMissions() {
    // Filled on first use and then kept, so the texts stay in the language of that moment. The ids
    // are the ones `gotoMission` acts on.
    if (_missionNames.empty())
        _missionNames = {{1, Localize::text("social_install_game"), {}},
                         {2, Localize::text("social_tell_about_game"), {}},
                         {3, Localize::text("social_invite_num_friends"), {}},
                         {4, Localize::text("social_folow_fanpage"), {}}};
    return _missionNames;
}

// Mission 3 opens the invitation and 2 the wall post; every other id, such as 1 or 4, leads to the
// community page.
void PlatformFB::gotoMission(int id) {
    if (id == 3)
        hostCall("InviteFrends", {});
    else if (id == 2)
        hostCall("VexaPostOnWall", {"Вступай!", "img/50x50.jpg"});
    else
        hostCall("OpenUrl", {settings_.communityPage});
}

void PlatformFB::story(const std::string& action, const std::string& type, const std::string& object) {
    hostCall("VexaPostStory", {action, type, object});
}

void PlatformFB::PostLevelUpOnWall(int levelNum) { story("gain", "level", fmt::format("level{}", levelNum)); }
void PlatformFB::PostWeaponOnWall(int weaponNum) {
    // Weapon numbers 0 and 1 publish nothing; 2 gives the object "weapon2".
    if (weaponNum >= 2) story("buy", "weapon", fmt::format("weapon{}", weaponNum));
}
void PlatformFB::PostMissionOnWall(int missionNum) {
    story("complete", "mission", fmt::format("mission{}", missionNum));
}
void PlatformFB::PostBonusOnWall() { story("complete", "quest", "quest"); }
void PlatformFB::PostMapSlot(int playerNumMaps) { story("buy", "map", fmt::format("map{}", playerNumMaps)); }

std::string PlatformFB::address(const std::string& method,
                                const std::map<std::string, std::string>& paramData) const {
    std::string query = settings_.apiServer + method + "/?";
    // Each pair ends in "&", so the token can follow directly. With no pairs the address simply
    // ends in "/?access_token=" and the token.
    for (const auto& [key, value] : paramData) query += key + "=" + text::urlEscape(value) + "&";
    return query + "access_token=" + text::urlEscape(access_token);
}

void PlatformFB::FillFriendsRating(Ref<Object> go, std::string method) {
    _web.startRoutine(_FillFriendsRating(std::move(go), std::move(method)));
}

// The parameters are taken by value because the routine outlives its caller: its frame has to hold
// them while it waits for the answer.
Routine PlatformFB::_FillFriendsRating(Ref<Object> go, std::string target) {
    WebClient* web = _web.runtime().service<WebClient>();
    if (!web) co_return;
    log::info("Request friends...");
    auto request = WebRequest::get(address("me/friends", {{"fields", "installed,name"}}));
    web->start(request);
    Answered answered{request.get()};
    co_await until(answered);
    // A failed request ends here without a message to the target, as does an answer that can't be
    // parsed. An answer without a "data" array still delivers an empty list.
    if (!request->ok()) co_return;
    log::info("Got friends! {}", request->text());
    FriendList friends;
    try {
        const Json answer = Json::parse(request->text());
        const Json* data = answer.find("data");
        if (data && data->isArray())
            for (const Json& entry : data->items()) {
                // The presence of the key marks a friend who has the game; its value isn't looked
                // at.
                if (!entry.find("installed")) continue;
                auto record = std::make_shared<FriendRecord>();
                if (const Json* id = entry.find("id"))
                    record->uid = id->isString() ? id->asString() : id->dump();
                if (const Json* name = entry.find("name"); name && name->isString())
                    record->name = name->asString();
                friends.push_back(record);
            }
    } catch (const std::exception&) {
        co_return;
    }
    // Three friends in the game complete the invitation mission, the one with id 3.
    if (friends.size() >= 3) _web.OnMissionDone("3");
    // The target may be gone after the wait, hence the check. The list belongs to this routine, so
    // a receiver that wants to keep it must copy it.
    if (go) go->sendMessage(target, Arg::byReference(friends));
}

void PlatformFB::TakeScreenshot(Ref<Object> go, std::string method) {
    _web.startRoutine(_VKTakeScreenshot_1(std::move(go), std::move(method)));
}

Routine PlatformFB::_VKTakeScreenshot_1(Ref<Object> go, std::string target) {
    WebClient* web = _web.runtime().service<WebClient>();
    if (!web) co_return;
    const std::string upload =
        settings_.apiServer + "me/photos?access_token=" + text::urlEscape(access_token);
    // The picture is read only once the frame is finished, so that it shows a completely drawn
    // image.
    co_await endOfFrame();
    std::vector<std::uint8_t> png = _web.screenPng();
    if (png.empty()) co_return;
    WebRequest::Field file{"source", std::string(png.begin(), png.end())};
    file.fileName = "screenShot.png";
    file.contentType = "image/png";
    // The token travels in the address, while the picture and its caption form the multipart body.
    auto request = WebRequest::postMultipart(upload, {file, {"message", "screenshot"}});
    web->start(request);
    Answered answered{request.get()};
    co_await until(answered);
    log::info("Got photo upload! {}", request->text());
    // Sent once the request is done. The message has no argument, so the target learns nothing
    // about the outcome.
    if (go) go->sendMessage(target);
}

}  // namespace vexa
