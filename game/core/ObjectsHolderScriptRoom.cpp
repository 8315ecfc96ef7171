// The session holder's room callbacks, the map change between rounds and the game server's
// answers at the end of a match, a mission or a task.

#include <algorithm>
#include <random>
#include <stdexcept>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Numbers.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Runtime.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/MatchTypes.h"

namespace vexa {

namespace {

constexpr float kOwnObjectsGone = 2;  ///< seconds between removing this client's objects and the reload
constexpr float kAvatarPoll = 2;      ///< seconds between checks that the avatar has gone

// Null when no RoomNet service is registered; the callers below check for it before they touch the
// room.
RoomClient* roomClient(Runtime& runtime) {
    RoomNet* net = runtime.service<RoomNet>();
    return net ? &net->client() : nullptr;
}

/// A field of an answer as a 32-bit integer; anything else stops the handler.
std::int32_t field(const std::vector<std::string>& fields, std::size_t index) {
    if (index >= fields.size()) throw std::runtime_error("answer has too few fields");
    return parseInt32(fields[index]);
}

std::int32_t integerText(const Json& value) { return parseInt32(value.asText()); }

// Throws where the room callbacks merely skip a missing profile, so an end-of-match handler stops
// here instead of writing through an empty reference.
GameParamsScript& profile() {
    if (!Vexa::GPS) throw std::runtime_error("no profile");
    return Vexa::GPS.get();
}

}  // namespace

// ---- Room callbacks ---------------------------------------------------------------------------

void ObjectsHolderScript::OnJoinedRoom() {
    log::info("OnJoinedRoom");
    RoomClient* client = roomClient(runtime());
    const Value* m = nullptr;
    if (client)
        for (const auto& [key, value] : client->roomProperties())
            if (key == "m") m = &value;
    // Only a missing "m" or an integer equal to noMap leads to the lobby scene. A value of another
    // type counts as a map already set and goes to the level start.
    if (m && !(m->isInteger() && m->toInt64() == noMap)) {
        StartGameLevel();
        return;
    }
    log::info("Lobby");
    runtime().loadScene("Lobby");
}

void ObjectsHolderScript::OnCreatedRoom() { log::info("OnCreatedRoom"); }

void ObjectsHolderScript::OnJoinRoomFailed(const Arg::List& /*error*/) {
    if (Vexa::GPS) Vexa::GPS->printMessage(Localize::text("connect_failed"), Color::red());
}

void ObjectsHolderScript::OnCreateRoomFailed(const Arg::List& /*error*/) {
    if (Vexa::GPS) Vexa::GPS->printMessage(Localize::text("create_room_failed"), Color::red());
}

void ObjectsHolderScript::OnLeftRoom() {
    RoomClient* client = roomClient(runtime());
    if (!client) return;
    // The value under "t" is emptied while its key stays in the table, and the publish below then
    // sends the table in that state.
    for (auto& [key, value] : client->localProperties())
        if (key == "t") value = Value();
    client->publishLocalProperties();
}

void ObjectsHolderScript::OnConnected() {
    // The room client keeps no cap of its own on queued messages, so there is nothing to raise.
    log::info("Connected to the room service");
}

void ObjectsHolderScript::OnDisconnected() { log::info("Disconnected from the room service"); }

void ObjectsHolderScript::OnConnectionFailed(const std::string& cause) {
    log::info("Disconnected from the room service: {}", cause);
}

void ObjectsHolderScript::OnRoomPropertiesChanged(const Arg::List& changed) {
    // The list is flat: key, value, key, value. The i + 1 bound drops a last key that has no
    // value, so five elements are read as two pairs.
    for (std::size_t i = 0; i + 1 < changed.size(); i += 2) {
        if (!changed[i].isText() || changed[i].toText() != "m") continue;
        if (!changed[i + 1].isNumber() || !Vexa::BCS || !tempMap) continue;
        const std::int64_t id = changed[i + 1].toInt();
        // An id that tempMap already holds is no change. This also stops the master from starting
        // a second restart when its own property change comes back to it.
        if (id == tempMap->Id) continue;
        tempMap->Id = id;
        startRoutine(_AutoNextMap());
    }
}

// ---- Map change ---------------------------------------------------------------------------------

void ObjectsHolderScript::AutoNextMap() {
    // Only the room's master picks the map; the other clients follow through
    // OnRoomPropertiesChanged when "m" changes.
    RoomClient* client = roomClient(runtime());
    if (!client || !client->isMaster() || !tempMap) return;
    log::info("AutoNextMap");
    static Random random(static_cast<std::uint64_t>(std::random_device{}()));
    std::int64_t next = tempMap->Id;
    // The running controller's type decides whether the map may change at all, and survival keeps
    // its map. The flag test below uses tempMap's type instead.
    const GameType played = Vexa::BCS ? Vexa::BCS->gameType : tempMap->GameType;
    if (played != GameType::survival) {
        const unsigned bit = 1u << (static_cast<unsigned>(tempMap->GameType) % 32u);
        // Walks the table in order and takes the first row that fits the game type and the room's
        // size and also wins its draw. Rows near the front are therefore favoured, and when no row
        // is taken, next is still the current map.
        for (const BuiltInMap& row : builtInMaps) {
            if (!(static_cast<unsigned>(row.gameTypesFlags) & bit) || row.Id == tempMap->Id) continue;
            if (row.playersMax > client->roomMaxPlayers()) continue;
            if (random.value() > 0.5f) continue;
            next = row.Id;
            break;
        }
    }
    // Must come before setRoomProperties, because OnRoomPropertiesChanged compares the incoming id
    // with this one.
    tempMap->Id = next;
    int maxPlayers = client->roomMaxPlayers();
    // When the table has no row for the id, the room keeps its present player limit.
    if (const BuiltInMap* row = findMapInfo(next)) maxPlayers = row->playersMax;
    client->setRoomProperties({{"m", Value(next)}});
    // The limit travels as one byte. Without the clamp a value of 300 would wrap to 44 in the
    // cast; with it the room gets 255.
    client->setRoomFlags(client->roomOpen(), true, static_cast<std::uint8_t>(std::clamp(maxPlayers, 0, 255)));
    // The master clears the old round's messages and objects for every player in the room, itself
    // included. Each client that runs _AutoNextMap later repeats this for its own actor.
    for (const RoomPlayer& player : client->players()) {
        client->removePlayerBufferedMessages(player.actor);
        client->destroyPlayerObjects(player.actor);
    }
    startRoutine(_AutoNextMap());
}

// Runs on the master and on the clients that saw "m" change. Its waits are in a fixed order: the
// pause between rounds, the stats report, the removal of this client's objects, then the avatar's
// end. The globals are read again after each wait, since the controller may be gone by then.
Routine ObjectsHolderScript::_AutoNextMap() {
    co_await seconds(Vexa::GPS ? Vexa::GPS->SecondsToStartNewRound : 0);
    // A round still in progress after the pause is closed as a loss, so that the wait for the
    // report below has an ended game to wait on.
    if (Vexa::BCS && Vexa::BCS->gameProcess() != GameProcess::end) {
        Vexa::BCS->EndGame(EndGameType::lose);
        co_await nextFrame();
    }
    // The controller is looked up on each check, so the wait ends when the report is marked as
    // sent and also when the controller itself disappears.
    auto reportAnswered = [] { return !Vexa::BCS || Vexa::BCS->StatsSent; };
    co_await until(reportAnswered);
    if (RoomClient* client = roomClient(runtime())) {
        client->removePlayerBufferedMessages(client->localActor());
        client->destroyPlayerObjects(client->localActor());
    }
    co_await seconds(kOwnObjectsGone);
    // The state is set to end once more before the loop that holds the level start back for as
    // long as the controller still has its ps, looking every two seconds.
    if (Vexa::BCS) Vexa::BCS->setGameProcess(GameProcess::end);
    while (Vexa::BCS && Vexa::BCS->ps) co_await seconds(kAvatarPoll);
    RoutineHandle start = startRoutine(_StartGameLevel());
    // Keeps this routine alive until the level start has finished, so whoever waits on it waits
    // for the whole change.
    co_await finished(start);
}

// ---- End-of-match answers -----------------------------------------------------------------------

void ObjectsHolderScript::SendLevelDoneDone(const std::string& str) {
    // Fields are split at '^'. Field 0 is the status, with 0 for success, and field 1 is not read:
    // "0^x^1200^35^500^7" sets experience 1200, frags 35, money 500 and level 7. Any other status
    // is logged and leaves the profile as it was.
    const auto fields = text::split(str, '^');
    if (field(fields, 0) != 0) {
        log::info("{}", str);
        return;
    }
    GameParamsScript& p = profile();
    p.playerExp = field(fields, 2);
    p.playerFrags = field(fields, 3);
    p.playerMoney = field(fields, 4);
    p.playerLevel = field(fields, 5);
}

// The new balance is the second element of "avail". The same mission number and score go to both
// MissionBox and TaskBox, so a mission that also counts as a task is updated in both.
void ObjectsHolderScript::MissionEnd(const std::string& str) {
    const Json answer = Json::parse(str);
    profile().playerMoney = integerText(answer.at("avail").at(1));
    const std::int32_t mission = integerText(answer.at("mission"));
    const std::int32_t score = integerText(answer.at("score"));
    MissionBox::updateMission(mission, score);
    TaskBox::updateTask(mission, score);
}

void ObjectsHolderScript::TaskEnd(const std::string& str) {
    const Json answer = Json::parse(str);
    profile().playerMoney = integerText(answer.at("avail").at(1));
    TaskBox::updateTask(integerText(answer.at("task")), integerText(answer.at("score")));
    // Sent last, after the money and the task's score are stored, so that a receiver reads the new
    // values.
    Vexa::SendMonoMessage("UpgradeTasks");
}

void ObjectsHolderScript::GetPlayerMoneyDone(const std::string& str) {
    const auto fields = text::split(str, '^');
    // An answer without exactly six fields is dropped silently rather than thrown on. In
    // "0^a^b^750^c^d" the balance is field 3, 750.
    if (fields.size() != 6) return;
    profile().playerMoney = field(fields, 3);
}

}  // namespace vexa
