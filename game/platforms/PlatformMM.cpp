/*
 * Connects the game to a social network whose API requests are signed with MD5. The launch data
 * supplies the user id, application id and session key, and initialisation is complete as soon as
 * they are read. The payment box, invitations and wall posts go through the hosting page. Friends
 * and screenshots use signed requests built in two steps: `withCommon` collects the shared
 * parameters, and `signedAddress` turns the finished set into an address.
 */
#include "game/platforms/PlatformMM.h"

#include <cmath>

#include "common/Digest.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/device/DeviceServices.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "game/core/Localize.h"
#include "game/hud/EndRound.h"
#include "game/platforms/PlatformWeb.h"

namespace vexa {

namespace {

/// Every wall post of this network carries this picture of the page.
constexpr const char* wallPicture = "img/50x50.jpg";

}  // namespace

PlatformMM::PlatformMM(PlatformWeb& owner, MailRuSettings settings)
    : SocialNetBase(Ref<IPlatform>(&owner)), _web(owner), settings_(std::move(settings)) {
    // The texts are looked up once, when the adapter is built. The ids match the cases in
    // `gotoMission`.
    _mmMissions = {{1, Localize::text("social_install_game"), {}},
                   {2, Localize::text("social_tell_about_game"), {}},
                   {3, Localize::text("social_invite_num_friends"), {}},
                   {4, Localize::text("social_group"), {}}};
}

void PlatformMM::Init(Ref<Object> /*go*/, std::string /*func*/) {
    // The launch settings arrive from the page next.
}

void PlatformMM::GetWebData(const std::string& ans) {
    for (const auto& [key, value] : PlatformWeb::launchPairs(ans)) {
        if (key == "session_key") session_key = value;
        if (key == "app_id") api_id = value;
        if (key == "vid") playerUID = value;
    }
    initialized = true;
    moneyName = "мэйликов";
    hasMoneyIcon = false;
    // The session key goes with the login, so that the game server can check who signs in.
    _web.setSessionKey(session_key);
    // No profile is requested here, so initialisation ends at once. The session key and money
    // settings must be in place before this call.
    _web.InitDone();
}

void PlatformMM::ShowPayment(float socialNetMoney, float /*goldQuantity*/, Ref<Object> /*go*/,
                             std::string /*func*/) {
    // Full screen is left before the page is asked to show its box.
    if (Window* window = _web.runtime().service<Window>(); window && window->isFullscreen())
        window->setFullscreen(false);
    // The box takes the price as a number: a whole amount of the network's money.
    if (HostPage* page = _web.runtime().service<HostPage>()) {
        // The fraction is dropped, not rounded: 9.99 is sent as 9.
        const HostPage::Argument amount = std::trunc(static_cast<double>(socialNetMoney));
        page->call("showPaymentBox", std::span<const HostPage::Argument>(&amount, 1));
    }
    log::info("ShowPaymentBox");
}

void PlatformMM::gotoUserByUID(const std::string& uid) {
    if (!uid.empty()) hostCall("GotoUserByUID", {uid});
}

void PlatformMM::openRangTable() { hostCall("OpenUrl", {settings_.communityPage}); }

void PlatformMM::gotoMission(int id) {
    // 3 invites friends and 2 posts on the wall; the remaining ids open the community page.
    if (id == 3)
        hostCall("InviteFrends", {});
    else if (id == 2)
        wallPost("Вступай!");
    else
        hostCall("OpenUrl", {settings_.communityPage});
}

void PlatformMM::wallPost(const std::string& text) { hostCall("VexaPostOnWall", {text, wallPicture}); }

void PlatformMM::PostLevelUpOnWall(int levelNum) {
    wallPost("У меня новое звание - " + EndRoundNewDialog::RankName(levelNum) + "!");
}

void PlatformMM::PostWeaponOnWall(int weaponNum) {
    wallPost("Я купил новое оружие - " + Localize::at("weaponNames", weaponNum) + "!");
}

void PlatformMM::PostMissionOnWall(int /*missionNum*/) { wallPost("Миссия пройдена!"); }
void PlatformMM::PostBonusOnWall() { wallPost("Я получил награду!"); }

// Returns a fresh map on each call, so a caller can add its own parameters without affecting other
// requests.
std::map<std::string, std::string> PlatformMM::withCommon(std::string method) const {
    return {
        {"app_id", api_id}, {"session_key", session_key}, {"format", "JSON"}, {"method", std::move(method)}};
}

// The signed text is the user id, then every key=value without separators, then the private key.
// For user 7 with a=1 and b=2 the query starts "a=1&b=2&" and the signed text is "7a=1b=2" plus
// the key. Parameters have to be in the map before this call, since one appended to the address
// later would not be covered by the signature.
std::string PlatformMM::signedAddress(std::map<std::string, std::string> params) const {
    std::string query = settings_.apiServer + "?";
    std::string signedText = playerUID;
    for (const auto& [key, value] : params) {  // a map walks its keys in ascending order
        query.append(key).append("=").append(text::urlEscape(value)).append("&");
        // The signature takes the raw value, while the query above takes the escaped one. Signing
        // the escaped form would change the digest for any value that escaping alters.
        signedText.append(key).append("=").append(value);
    }
    signedText += settings_.privateKey;
    return query + "sig=" + md5Hex(signedText);
}

// Works in two requests: the first yields the ids of friends who use the game, the second their
// profiles. The callbacks run later, so they capture copies of `go` and `method`.
void PlatformMM::FillFriendsRating(Ref<Object> go, std::string method) {
    WebClient* web = _web.runtime().service<WebClient>();
    if (!web) return;
    log::info("Request friends...");
    auto request = WebRequest::get(signedAddress(withCommon("friends.getAppUsers")));
    Ref<PlatformWeb> owner(&_web);
    request->onDone([this, owner, web, go, method](WebRequest& r) {
        // A second set of launch settings replaces the adapter; its answers then go nowhere.
        if (!owner || owner->adapter() != this || !r.ok()) return;
        std::vector<std::string> ids;
        try {
            const Json list = Json::parse(r.text());
            // Ids may be text or numbers; a number is written out as text, so that both can be
            // joined below.
            for (const Json& id : list.items()) ids.push_back(id.isString() ? id.asString() : id.dump());
        } catch (const std::exception&) {
            return;  // not the list of ids asked for: the target gets no answer
        }
        if (ids.size() > 2) owner->OnMissionDone("3");
        // With no ids there is nothing to ask profiles for, so the target gets an empty list
        // straight away.
        if (ids.empty()) {
            FriendList none;
            if (go) go->sendMessage(method, Arg::byReference(none));
            return;
        }
        std::string joined;
        // The comma goes in front of each id but the first: 5, 8 and 9 become "5,8,9".
        for (const std::string& id : ids) joined += (joined.empty() ? "" : ",") + id;
        auto params = withCommon("users.getInfo");
        params["uids"] = joined;
        auto profiles = WebRequest::get(signedAddress(params));
        // This callback doesn't capture `this`, so it needs only the owner to be alive, even if
        // the adapter has been replaced meanwhile.
        profiles->onDone([owner, go, method, ids](WebRequest& answer) {
            if (!owner || !answer.ok()) return;
            FriendList friends;
            try {
                const Json list = Json::parse(answer.text());
                // Profiles are matched to ids by position, so the answer has to keep the order
                // asked for. The double bound stops at the shorter list.
                for (std::size_t i = 0; i < list.items().size() && i < ids.size(); ++i) {
                    const Json& p = list.items()[i];
                    auto record = std::make_shared<FriendRecord>();
                    record->uid = ids[i];
                    if (const Json* nick = p.find("nick")) record->name = nick->asString();
                    if (const Json* pic = p.find("pic_40")) record->avatarUrl = pic->asString();
                    record->tx = owner->newPicture();
                    friends.push_back(record);
                }
            } catch (const std::exception&) {
                return;
            }
            // The target isn't messaged here: the records, `go` and `method` are handed on to the
            // owner's texture routine.
            owner->startRoutine(owner->_loadTextures(std::move(friends), go, method));
        });
        web->start(profiles);
    });
    web->start(request);
}

void PlatformMM::TakeScreenshot(Ref<Object> go, std::string method) {
    _web.startRoutine(_VKTakeScreenshot_1(std::move(go), std::move(method)));
}

Routine PlatformMM::_VKTakeScreenshot_1(Ref<Object> go, std::string target) {
    WebClient* web = _web.runtime().service<WebClient>();
    if (!web) co_return;
    // Waiting for the end of the frame lets the capture show a fully drawn picture. An empty
    // capture ends the routine without a message.
    co_await endOfFrame();
    std::vector<std::uint8_t> png = _web.screenPng();
    if (png.empty()) co_return;
    auto params = withCommon("photos.upload");
    params["aid"] = "1";
    WebRequest::Field file{"img_file", std::string(png.begin(), png.end())};
    file.fileName = "screenShot.png";
    file.contentType = "image/png";
    // Only the parameters are signed. The picture travels in the multipart body and has no part in
    // the signature.
    auto request = WebRequest::postMultipart(signedAddress(std::move(params)), {file});
    web->start(request);
    // The lambda holds a plain pointer; `request` stays in the routine's frame and keeps it valid
    // during the wait.
    auto answered = [r = request.get()] { return r->done(); };
    co_await until(answered);
    log::info("{}", request->text());
    _web.leaveFullScreen();
    // The target may have been destroyed during the upload. The message carries no result, only
    // the fact that the request has finished.
    if (go) go->sendMessage(target);
}

}  // namespace vexa
