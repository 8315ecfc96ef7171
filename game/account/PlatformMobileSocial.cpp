// The phone platform's social side: the viral event, the social missions and their quest, the
// network's friends, outside links, and the page operations that do nothing on the phone.

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/device/DeviceServices.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "game/account/DataUtils.h"
#include "game/account/GameParamsScript.h"
#include "game/account/MobileAdapters.h"
#include "game/account/PlatformMobile.h"
#include "game/core/Localize.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"

namespace vexa {

namespace {

constexpr int kMissionDone = 901;
// One code serves both writing and reading: requests with a "value" field send the state, and
// isViralEventDone sends "vid" alone to ask for it.
constexpr int kViralEvent = 906;

std::int32_t answerValue(const std::string& answer) {
    return parseInt32(Json::parse(answer).at("value").asText());
}

}  // namespace

// ---- Viral events -------------------------------------------------------------------------------

std::shared_ptr<ViralEvent> PlatformMobile::getViralEvent(int i) {
    // A negative index becomes a huge size_t, so at() rejects it just as it does one past the end.
    // The shared pointer lets the answer callbacks below keep the event alive after the call that
    // sent the request has returned.
    return _viralEvent.at(static_cast<std::size_t>(i));
}

bool PlatformMobile::isViralTaskDone(int i, int task) {
    // The state is a mask of 32 task bits, and a shift outside 0 to 31 would be undefined, so such
    // a task counts as not done. With state 5, tasks 0 and 2 are done.
    if (task < 0 || task > 31) return false;
    return (static_cast<std::uint32_t>(getViralEvent(i)->state) >> task) & 1u;
}

void PlatformMobile::gotoViralTask(int i, int task) {
    if (task < 0 || task > 31) return;
    auto event = getViralEvent(i);
    // Task 2 opens no page; it just has its bit set and sent.
    if (task != 2) openURL(playStoreUrlAndroid);
    // The bit is added to those already there: state 1 with task 2 gives 1 | 4 = 5. The unsigned
    // casts keep task 31, the sign bit, well defined.
    event->state = static_cast<std::int32_t>(static_cast<std::uint32_t>(event->state) | (1u << task));
    if (Vexa::SS)
        Vexa::SS->Request(kViralEvent, {{"vid", std::to_string(i)}, {"value", std::to_string(event->state)}},
                          {});
}

// The reward counts as taken locally at once, then the server's answer replaces that state.
// Without a server the local state stands and onTakeBonus is not called.
void PlatformMobile::EventDone(int i, PlatformVoidCallback onTakeBonus) {
    auto event = getViralEvent(i);
    event->state = ViralEvent::rewardTaken;
    if (!Vexa::SS) return;
    Vexa::SS->Request(kViralEvent,
                      {{"vid", std::to_string(i)}, {"value", std::to_string(ViralEvent::rewardTaken)}},
                      [event, onTakeBonus](const std::string& answer) {
                          event->state = answerValue(answer);
                          if (onTakeBonus && event->state > ViralEvent::doneAbove) onTakeBonus();
                      });
}

// Without a callback this reads the local state alone. With one, a finished event calls back
// before returning true; otherwise the result is false and the callback comes later with the
// server's state, which may still be unfinished.
bool PlatformMobile::isViralEventDone(int i, IntCallback cb) {
    auto event = getViralEvent(i);
    if (!cb) return event->state > ViralEvent::doneAbove;
    if (event->state > ViralEvent::doneAbove) {
        cb(event->state);
        return true;
    }
    if (Vexa::SS)
        Vexa::SS->Request(kViralEvent, {{"vid", std::to_string(i)}}, [event, cb](const std::string& answer) {
            event->state = answerValue(answer);
            cb(event->state);
        });
    return false;
}

// ---- Social missions and the quest --------------------------------------------------------------

void PlatformMobile::missionsFromServer(const Json& data) {
    // The mask is parsed as 64 bits because a set bit 31 makes it larger than an int32 can hold.
    const std::uint32_t m = static_cast<std::uint32_t>(parseInt64(data.at("m").asText()));
    const std::int32_t c = parseInt32(data.at("c").asText());
    // Bits from the server add missions and do not remove them, so one marked by OnMissionDone
    // survives an older mask. A mask of 5 marks missions 0 and 2.
    for (int i = 0; i < 32; ++i)
        if ((m >> i) & 1u) _missions[static_cast<std::size_t>(i)] = true;
    _q = c == 1;
    _socialQuest.money = data.at("money").asText();
    _socialQuest.gold = data.at("gold").asText();
    _socialQuest.bonus = DataUtils::StringToKwp(data.at("bonus").asText());
}

bool PlatformMobile::isMissionDone(int i) {
    return i >= 0 && i < 32 && _missions[static_cast<std::size_t>(i)];
}

std::vector<SnMissionDesc> PlatformMobile::getMissions() {
    return _po ? _po->getMissions() : std::vector<SnMissionDesc>{};
}

void PlatformMobile::gotoMission(int par1) {
    if (_po) _po->gotoMission(par1);
}

void PlatformMobile::OnMissionDone(const std::string& data) {
    // The text carries a number from 1 to 32, while storage and the server count from 0: "7" sets
    // entry 6, sends mission 6 and passes 7 on in the message. Text that is no number is ignored.
    const auto n = tryParseInt32(data);
    if (!n || *n < 1 || *n > 32) return;
    _missions[static_cast<std::size_t>(*n - 1)] = true;
    if (Vexa::SS) {
        const std::int32_t player = Vexa::GPS ? Vexa::GPS->playerId : 0;
        Vexa::SS->Request(kMissionDone, {{"id", std::to_string(player)}, {"mission", std::to_string(*n - 1)}},
                          {});
    }
    Vexa::SendMonoMessage("OnViralMissionDone", {Arg(*n)});
}

bool PlatformMobile::isQuestDone() {
    if (!_po) return true;
    if (_po->getMissions().empty()) {
        // An empty mission list counts as a finished quest, and storing that keeps the answer true
        // on later calls until missionsFromServer writes the flag again.
        _q = true;
        return true;
    }
    return _q;
}

// ---- Friends ------------------------------------------------------------------------------------

void PlatformMobile::FillFriendsRating(Ref<Object> go, std::string method) {
    if (_po) return _po->FillFriendsRating(std::move(go), std::move(method));
    // The receiver still gets its message, with an empty list. The list is a local passed by
    // reference, so a receiver must copy whatever it wants to keep.
    FriendList none;
    if (go) go->sendMessage(method, Arg::byReference(none));
}

void PlatformMobile::getFriendsToInvite(FriendCallback cb) {
    // Without _po the callback is dropped uncalled, so a caller must not wait for it.
    if (_po) _po->getFriendsToInvite(std::move(cb));
}

void PlatformMobile::Invite(const std::string& uid) {
    if (_po) _po->Invite(uid);
}

void PlatformMobile::gotoUserByUID(const std::string& uid) {
    if (_sn == snType::vk && _po) _po->gotoUserByUID(uid);
}

void PlatformMobile::InviteFrends() {
    if (HostPage* page = runtime().service<HostPage>()) page->call("InviteFrends", {});
}

void PlatformMobile::OnUserInfo(const std::string& data) { (void)Json::parse(data); }

void PlatformMobile::APICallback(const std::string& data) { (void)Json::parse(data); }

// ---- Links --------------------------------------------------------------------------------------

void PlatformMobile::openURL(const std::string& url) {
    // These two names are keys, not addresses. The return stands outside the _po check so that a
    // key is not handed to the device as an address.
    if (url == "ui_public_url" || url == "ui_sn_url") {
        if (_po) _po->OpenURL(url == "ui_public_url" ? _po->public_url : _po->sn_url);
        return;
    }
    if (Device* device = runtime().service<Device>()) device->openAddress(url);
}

void PlatformMobile::ShowRateApp() {
    if (Device* device = runtime().service<Device>()) device->openAddress(playStoreUrlAndroid);
}

std::string PlatformMobile::GetLocale(const std::string& p) {
    if (p == "ui_sn_url" && _sn == snType::vk) return "Игры ВКонтакте";
    // A key without a translation is shown as it is.
    return Localize::T(p).value_or(p);
}

}  // namespace vexa
