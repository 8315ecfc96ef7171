// The lobby's connection: the player's room identity, the connection routine and the service's
// callbacks.

#include <cstdint>
#include <random>

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/rooms/RoomClient.h"
#include "engine/rooms/RoomNet.h"
#include "engine/rooms/RoomRegions.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/GameParamsScript.h"
#include "game/core/IPlatform.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/match/OnlineManager.h"

namespace vexa {

namespace {

/// A friends answer older than this is asked for again while the client sits in the lobby.
constexpr double kFriendsAnswerAgeMs = 5000;

// One slot, created on first use, is shared by instance(), onCreate and onDestroy. It is handed
// out by reference so that they can fill or clear it in place.
Ref<OnlineManager>& cachedInstance() {
    static Ref<OnlineManager> manager;
    return manager;
}

// The switch has no default case, so a value outside the listed states falls through to the
// question mark.
const char* stateName(RoomClientState state) {
    switch (state) {
        case RoomClientState::Disconnected:
            return "Disconnected";
        case RoomClientState::Connecting:
            return "Connecting";
        case RoomClientState::Authenticating:
            return "Authenticating";
        case RoomClientState::InLobby:
            return "InLobby";
        case RoomClientState::Joining:
            return "Joining";
        case RoomClientState::InRoom:
            return "InRoom";
    }
    return "?";
}

}  // namespace

void OnlineManager::describe(Type<OnlineManager>& type) {
    type.field("popup", &OnlineManager::popup, true)
        .field("friendPrefab", &OnlineManager::friendPrefab, true)
        .field("newGamePlayersMax", &OnlineManager::newGamePlayersMax)
        .message("OnConnected", &OnlineManager::OnConnected)
        .message("OnAuthenticationFailed", &OnlineManager::OnAuthenticationFailed)
        .message("OnRoomList", &OnlineManager::OnRoomList)
        .message("OnRoomListChanged", &OnlineManager::OnRoomListChanged)
        .message("OnFriends", &OnlineManager::OnFriends)
        .message("OnJoinRoomFailed", &OnlineManager::OnJoinRoomFailed)
        .message("OnCreateRoomFailed", &OnlineManager::OnCreateRoomFailed)
        .message("Connect", &OnlineManager::Connect)
        .message("FindFriends", &OnlineManager::FindFriends)
        .message("EndAllActivity", &OnlineManager::EndAllActivity);
}

Ref<OnlineManager> OnlineManager::instance() {
    Ref<OnlineManager>& manager = cachedInstance();
    // The scene is searched only while the slot is empty, and a hit is kept for later calls. A
    // search that finds nothing leaves the slot empty, so the next call searches again.
    if (!manager && Vexa::attached()) manager = Vexa::runtime().findFirst<OnlineManager>();
    return manager;
}

// The region remembered as best wins over a freshly chosen one. Without a runtime, a region
// service or a region to choose, the answer is nullopt, so callers must test it.
std::optional<std::string> OnlineManager::PreferredRegion() {
    if (!Vexa::attached()) return std::nullopt;
    const RoomRegions* regions = Vexa::runtime().service<RoomRegions>();
    if (!regions) return std::nullopt;
    if (auto best = regions->best()) return best;
    // Nothing remembered yet: the region a connection goes to.
    const RoomRegion* chosen = regions->choose();
    return chosen ? std::optional<std::string>(chosen->name) : std::nullopt;
}

RoomClient* OnlineManager::client() const { return runtime().service<RoomClient>(); }

void OnlineManager::onCreate() {
    // Each draw gives 32 bits: the first fills the upper half of the seed and the second the
    // lower. The cast has to come before the shift, because shifting a 32-bit value by 32 places
    // is undefined.
    random.setSeed((static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}());
    // The first manager created keeps the slot; a second one does not displace it.
    if (!cachedInstance()) cachedInstance() = Ref<OnlineManager>(this);
}

void OnlineManager::onStart() {
    // The lobby hears the service together with the session holder, and nobody else until other
    // screens add themselves.
    if (RoomNet* net = runtime().service<RoomNet>()) {
        std::vector<Ref<Object>> targets{Ref<Object>(&object())};
        if (Vexa::OH) targets.emplace_back(&Vexa::OH->object());
        net->setCallbackTargets(std::move(targets));
    }
}

void OnlineManager::onDestroy() {
    // Only the manager that holds the slot empties it, so destroying a second one leaves the first
    // reachable.
    if (cachedInstance() == this) cachedInstance() = {};
}

void OnlineManager::showPopup(bool shown) {
    if (popup) popup->setActive(shown);
}

std::string OnlineManager::appVersion() const {
    const RoomServiceSettings* settings = runtime().service<RoomServiceSettings>();
    return settings ? settings->version : RoomServiceSettings{}.version;
}

void OnlineManager::Connect() {
    // Set before the routine starts, because _Connect reads it at its end to decide whether the
    // popup is its own to close.
    _process = Process::connect;
    startRoutine(_Connect());
}

// Polls once a second and has no time limit of its own. A wait that cannot succeed is ended from
// outside, by EndAllActivity or by a failure callback that stops the routines. Callers that need a
// connection start this routine and wait for it to finish.
Routine OnlineManager::_Connect() {
    RoomClient* rc = client();
    if (!rc) {
        log::error("OnlineManager: no room service");
        co_return;
    }
    rc->setOfflineMode(false);
    if (!rc->isConnected()) {
        ConnectUsingSettings();
        showPopup(true);
    }
    while (!rc->isConnected()) {
        log::info("room service: {}", stateName(rc->state()));
        co_await seconds(1);
    }
    co_await seconds(1);
    // An empty optional means that no list has arrived, which differs from a list with no rooms.
    // Putting an empty list here lets the loops in _PlayMatch and _QuickPlay that wait on _rooms
    // go on. A list already stored by CreateRoomList is left as it is.
    if (!_rooms) {
        _rooms.emplace();
        wholeNumRooms = 0;
        rooms.clear();
    }
    // Only a plain Connect closes the popup here. Under play or quickPlay another routine is still
    // at work behind it.
    if (_process == Process::connect) {
        showPopup(false);
        _process = Process::none;
    }
}

void OnlineManager::ConnectUsingSettings() {
    RoomClient* rc = client();
    if (!rc) return;
    try {
        rc->setOfflineMode(false);
        const std::string version = appVersion();
        const bool mobile = Vexa::SN && Vexa::SN->platform() == platformType::mobile;
        const std::string uid = Vexa::SN ? Vexa::SN->playerUID() : std::string();

        std::string nickname = Vexa::GPS ? Vexa::GPS->playerName() : std::string();
        if (Vexa::GPS && Vexa::GPS->clan) {
            // The tag becomes part of the nickname: short name "abc" and player "Kim" give
            // "[ABC]Kim".
            nickname = fmt::format("[{0}]{1}", text::toUpper(Vexa::GPS->clan->shortName), nickname);
        }
        auto& props = rc->localProperties();
        auto put = [&props](const std::string& key, Value value) {
            rooms::mergeProperties(props, {{key, std::move(value)}});
        };
        put("nickname", Value(nickname));
        // The casts fix the stored type of each number, 32 bits for the platform and 16 for the
        // level, so a reader has to ask for the same type.
        put("sn", Value(static_cast<std::int32_t>(Vexa::SN ? Vexa::SN->platform() : platformType::editor)));
        put("l", Value(static_cast<std::int16_t>(Vexa::GPS ? Vexa::GPS->playerLevel : 0)));
        // Computed over the nickname with its clan tag, followed by the plain version. It must
        // therefore come after the tag is added, and the mobile suffix plays no part in it.
        put("sig", Value(BuildOnlineSig(nickname + version)));
        if (Vexa::GPS && Vexa::GPS->clan) put("clan", Value(static_cast<std::int32_t>(Vexa::GPS->clan->id)));

        RoomCredentials credentials;
        // On mobile a version "1.2" goes out as "1.2m", while the v field below keeps "1.2".
        credentials.version = mobile ? version + "m" : version;
        credentials.id = Vexa::GPS ? Vexa::GPS->playerId : 0;
        credentials.uid = uid;
        credentials.token = Vexa::SS ? Vexa::SS->secret_token : std::string();
        credentials.v = version;

        const RoomRegions* regions = runtime().service<RoomRegions>();
        const RoomRegion* region = regions ? regions->choose() : nullptr;
        // Caught below, so a missing region ends like any other failed start: a log line, all
        // routines stopped and the popup hidden.
        if (!region) throw std::runtime_error("no room region is enabled");
        rc->connect(region->url, std::move(credentials));
    } catch (const std::exception& e) {
        log::error("room service connection did not start: {}", e.what());
        EndAllActivity();
    }
}

// _process keeps its value here. Hiding the popup is what stops onUpdate from calling this again
// on the next frame.
void OnlineManager::EndAllActivity() {
    stopAllRoutines();
    showPopup(false);
}

// Ids are sent as decimal text, the same form in which buildRoomTable compares them with the
// answer. Null records are skipped, and an empty list sends no request.
void OnlineManager::FindFriends() {
    RoomClient* rc = client();
    if (!rc || !Vexa::OH) return;
    std::vector<std::string> ids;
    for (const auto& friendRecord : Vexa::OH->friends)
        if (friendRecord) ids.push_back(std::to_string(friendRecord->id));
    if (!ids.empty()) rc->findFriends(ids);
}

void OnlineManager::onUpdate() {
    RoomClient* rc = client();
    if (!rc) return;
    // A visible popup with a process under way means that somebody is waiting, and a disconnected
    // client would leave that wait without an end. With the popup hidden, a disconnect changes
    // nothing here.
    if (popup && popup->activeSelf() && _process != Process::none &&
        rc->state() == RoomClientState::Disconnected)
        EndAllActivity();
    if (rc->inLobby()) {
        // No age means no answer yet, so the first request goes out at once. The comparison is
        // strict: an answer 5000 ms old still stands, one of 5001 ms is asked for again.
        std::optional<double> age = rc->friendsAgeMs();
        if (!age || *age > kFriendsAnswerAgeMs) FindFriends();
    }
}

void OnlineManager::OnConnected() {
    if (RoomClient* rc = client()) log::info("Connected as : {0} ", rc->userId());
}

void OnlineManager::OnAuthenticationFailed(const std::string& message) {
    log::error("room service refused the sign-in: {}", message);
}

void OnlineManager::OnRoomList() { CreateRoomList(); }
void OnlineManager::OnRoomListChanged() { CreateRoomList(); }
// A friends answer rebuilds the whole table too, because the marks for rooms with friends are
// stored in its rows.
void OnlineManager::OnFriends() { CreateRoomList(); }

void OnlineManager::OnJoinRoomFailed(const Arg::List& error) {
    log::info("joining a room failed: {}", error.size() > 1 ? error[1].toText() : std::string());
    // The routine that asked for the join may still be looping until the client is in a room. It
    // has to stop before _QuickPlay starts afresh, or two of them would run side by side. The new
    // run reuses the game type kept in _gameType.
    stopAllRoutines();
    if (_process == Process::quickPlay)
        startRoutine(_QuickPlay());
    else
        showPopup(false);
}

// Unlike a failed join, a failed creation is not tried again, even during quick play.
void OnlineManager::OnCreateRoomFailed(const Arg::List& error) {
    log::info("creating a room failed: {}", error.size() > 1 ? error[1].toText() : std::string());
    stopAllRoutines();
    showPopup(false);
}

}  // namespace vexa
