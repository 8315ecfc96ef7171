/*
 * Carries match events between the clients of a room and applies them to the local level, the
 * match controller and the game mode. Many public methods only send a room message, and the
 * underscored handler of the same name does the work; outside a room that handler is usually
 * called directly with kDirect. For respawns and a joiner's parameters the master client decides
 * and answers, so those handlers leave early on other clients. Kicks, bans and clan war results go
 * on to the game server through Vexa::SS, whose answers come back in callbacks.
 */
#include "game/match/NetworkObjectScript.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/actors/ActionAreaScript.h"
#include "game/actors/ItemPropsScript.h"
#include "game/actors/RespawnPoints.h"
#include "game/core/AuxFunc.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/GameTypeControllerBase.h"
#include "game/match/WorldHolderScript.h"
#include "game/modes/CaptureTheFlag.h"
#include "game/modes/ClanAndCrystal.h"
#include "game/modes/Domination.h"
#include "game/monsters/MonsterSpawns.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/WeaponWorld.h"

namespace vexa {

namespace {

/// Far enough ahead that a point counts as occupied for the whole match.
constexpr float kOccupiedMark = 999999;
constexpr float kRoundResultSeconds = 10;

RoomNet* roomNet() { return Vexa::attached() ? Vexa::runtime().service<RoomNet>() : nullptr; }
const MessageInfo kDirect{};

bool validIndex(std::int32_t id, std::size_t size) { return id >= 0 && static_cast<std::size_t>(id) < size; }

/// A number of seconds from a peer that a clock can take: finite and within a month.
bool plausibleSeconds(float seconds) { return std::isfinite(seconds) && std::fabs(seconds) < 86400 * 30; }

/// Scores add without overflowing, whatever a peer sends.
std::int32_t addScore(std::int32_t score, std::int32_t delta) {
    // The sum is formed in 64 bits, where two 32-bit numbers cannot overflow, and then held to the
    // 32-bit range: 2147483647 plus 5 stays 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(score) + delta;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

/// Bans a user locally under both of his ids, so that the room's filter (game ids) and the
/// console's lists (platform ids) agree.
void banBoth(const std::string& uid) {
    // The given id is banned first, so it counts even without a RoomNet or when the player has
    // already left; the loop then adds both ids of each matching player in the room.
    Vexa::BanOther(uid);
    RoomNet* net = roomNet();
    if (!net) return;
    for (std::int32_t actor : NetworkObjectScript::actorsNamed(uid))
        if (const RoomPlayer* p = net->client().player(actor)) {
            Vexa::BanOther(p->name);
            Vexa::BanOther(p->userId);
        }
}

}  // namespace

// Compares the text with both ids of every player in the room. It returns actor numbers rather
// than pointers, so callers look the player up again and must cope with one who is gone. The
// result is empty without a RoomNet and can hold several actors.
std::vector<std::int32_t> NetworkObjectScript::actorsNamed(const std::string& uid) {
    std::vector<std::int32_t> out;
    if (RoomNet* net = roomNet())
        for (const RoomPlayer& p : net->client().players())
            if (p.name == uid || p.userId == uid) out.push_back(p.actor);
    return out;
}

// Binds each message name to its handler. The names must match the strings given to
// sendRoomMessage, and a handler's parameters must keep the order and types of the Value list that
// is sent, so a change to one side needs the same change on the other.
void NetworkObjectScript::describe(Type<NetworkObjectScript>& type) {
    // The master client's messages are checked against who sent them: the master sends through
    // other clients' hubs, so the hub's owner says nothing. A direct call has no sender and passes.
    type.roomMessage("_ChangeItemState", &NetworkObjectScript::_ChangeItemState)
        .roomMessage("_ChangeTeamScore", &NetworkObjectScript::_ChangeTeamScore)
        .roomMessage("_sendAllBoxes", &NetworkObjectScript::_sendAllBoxes, From::master)
        .roomMessage("_SpawnGhost", &NetworkObjectScript::_SpawnGhost)
        // Only the master client runs the waves that order monsters.
        .roomMessage("_SpawnMonster", &NetworkObjectScript::_SpawnMonster, From::master)
        .roomMessage("_ChangeDominatingPointState", &NetworkObjectScript::_ChangeDominatingPointState)
        .roomMessage("_ChangeFlagState", &NetworkObjectScript::_ChangeFlagState)
        .roomMessage("_FlagCaptured", &NetworkObjectScript::_FlagCaptured)
        .roomMessage("_RequestToRespawnMonster", &NetworkObjectScript::_RequestToRespawnMonster)
        .roomMessage("_RequestToRespawnMonster2", &NetworkObjectScript::_RequestToRespawnMonster2)
        .roomMessage("_MonsterAlifeYet", &NetworkObjectScript::_MonsterAlifeYet, From::master)
        .roomMessage("_OrderToCreateMonster", &NetworkObjectScript::_OrderToCreateMonster, From::master)
        .roomMessage("_MonsterDead", &NetworkObjectScript::_MonsterDead)
        .roomMessage("_RequestToRespawnTransport", &NetworkObjectScript::_RequestToRespawnTransport)
        .roomMessage("_TransportAlifeYet", &NetworkObjectScript::_TransportAlifeYet, From::master)
        .roomMessage("_TransportDead", &NetworkObjectScript::_TransportDead)
        .roomMessage("_SendMeGameParams", &NetworkObjectScript::_SendMeGameParams)
        .roomMessage("_SendGameParams_Teams", &NetworkObjectScript::_SendGameParams_Teams, From::master)
        .roomMessage("_SendGameParams", &NetworkObjectScript::_SendGameParams, From::master)
        .roomMessage("_SendMissionParams", &NetworkObjectScript::_SendMissionParams, From::master)
        .roomMessage("_SynhronizePlayers", &NetworkObjectScript::_SynhronizePlayers)
        .roomMessage("_RoundRestart", &NetworkObjectScript::_RoundRestart, From::master)
        .roomMessage("_ResetItems", &NetworkObjectScript::_ResetItems)
        .roomMessage("_SendNetMessage", &NetworkObjectScript::_SendNetMessage)
        .roomMessage("_KickPlayer", &NetworkObjectScript::_KickPlayer)
        .roomMessage("_BanPlayer", &NetworkObjectScript::_BanPlayer)
        .roomMessage("_SendClanWarEnd", &NetworkObjectScript::_SendClanWarEnd, From::master);
}

bool NetworkObjectScript::inRoom() const {
    RoomNet* net = roomNet();
    return net && net->client().inRoom();
}

bool NetworkObjectScript::isMasterClient() const {
    RoomNet* net = roomNet();
    return net && net->client().isMaster();
}

// ---- Lifecycle ---------------------------------------------------------------------------------

void NetworkObjectScript::onStart() {
    weaponsBoxs.clear();
    // Every client must list the boxes alike, whatever order its scene holds them in: by map-item id.
    for (const Ref<TestRespawnWeapons>& box : runtime().findAll<TestRespawnWeapons>()) {
        box->Init();
        weaponsBoxs.push_back(box);
    }
    // A box's position in this list is its index in the byte array of box states, so a different
    // order would put states on the wrong boxes. A box without IPS sorts as id 0, and the stable
    // sort keeps boxes of equal id in the order they were found.
    std::stable_sort(weaponsBoxs.begin(), weaponsBoxs.end(), [](const auto& a, const auto& b) {
        return (a->IPS ? a->IPS->id : 0) < (b->IPS ? b->IPS->id : 0);
    });
    // A newcomer in the zombie mode learns the boxes as they are from the master client.
    if (Vexa::BCS && Vexa::BCS->gameType == GameType::zombiemod && isMasterClient() && !isMine() && inRoom())
        sendRoomMessage("_sendAllBoxes", Target::Owner, {Value(boxStates())});
}

// Packs one byte per box in list order. A missing box still takes a place, as 0, so the boxes
// after it keep their index. A state has to fit in a byte to arrive unchanged.
std::vector<std::uint8_t> NetworkObjectScript::boxStates() const {
    std::vector<std::uint8_t> states;
    states.reserve(weaponsBoxs.size());
    for (const Ref<TestRespawnWeapons>& box : weaponsBoxs)
        states.push_back(box ? static_cast<std::uint8_t>(static_cast<std::int32_t>(box->state))
                             : std::uint8_t{0});
    return states;
}

void NetworkObjectScript::onUpdate() {
    // Plays a restart that arrived before the mode existed. std::exchange empties the stored flag
    // before the handler runs, so it is played once. This stands before the isMine() test because
    // the flag is stored on the hub that received the message, which can be another player's.
    if (_pendingRoundRestart && Vexa::BCS && Vexa::BCS->gameTypeController)
        _RoundRestart(*std::exchange(_pendingRoundRestart, std::nullopt), kDirect);
    if (!isMine()) return;
    RoomNet* net = roomNet();
    const bool ready = net && (net->client().isConnected() || net->client().offlineMode());
    if (ready && waintingForMap == 2) {
        waintingForMap = 0;
        worldChangesLoaded = true;
    }
}

void NetworkObjectScript::onObserve(ObservedStream& stream, const MessageInfo& info) {
    RoomNet* net = roomNet();
    if (!net || !net->client().isConnected() || !Vexa::BCS || !Vexa::BCS->gameTypeController) return;
    // Only the master client's hub carries the mode's state.
    auto view = this->view();
    // The hub's owner must be the current master's actor number; with no master the comparison is
    // made with -1. The test runs on each call, so after a change of master the state moves to the
    // new master's hub.
    if (!view || view->owner() != (net->client().master() ? net->client().master()->actor : -1)) return;
    Vexa::BCS->gameTypeController->OnSerializeState(stream, info);
}

// ---- Map items and scores --------------------------------------------------------------------

void NetworkObjectScript::ChangeItemState(std::int32_t id, std::int32_t newState) {
    if (inRoom())
        sendRoomMessage("_ChangeItemState", Target::All, {Value(id), Value(newState)});
    else
        _ChangeItemState(id, newState, kDirect);
}

void NetworkObjectScript::_ChangeItemState(std::int32_t id, std::int32_t newState, const MessageInfo&) {
    if (!Vexa::WHS) return;
    if (Object* item = Vexa::WHS->FindItem(id)) item->sendMessage("ChangeItemState", Arg(newState));
}

void NetworkObjectScript::ChangeTeamScore(std::int32_t deltaScore, std::int32_t numTeam) {
    if (inRoom())
        sendRoomMessage("_ChangeTeamScore", Target::All, {Value(deltaScore), Value(numTeam)});
    else
        _ChangeTeamScore(deltaScore, numTeam, kDirect);
}

// A team number outside the table is dropped, since the index comes from the message. The value is
// a difference, so a client that missed earlier messages needs the totals, which
// _SendGameParams_Teams brings.
void NetworkObjectScript::_ChangeTeamScore(std::int32_t deltaScore, std::int32_t numTeam,
                                           const MessageInfo&) {
    if (!Vexa::BCS) return;
    auto& scores = Vexa::BCS->teamScore;
    if (!validIndex(numTeam, scores.size())) return;
    auto& score = scores[static_cast<std::size_t>(numTeam)];
    score = addScore(score, deltaScore);
}

void NetworkObjectScript::SendAllBoxes() {
    // In a room only the master client gets past this line, matching the From::master on the
    // handler; without a room the states are replayed to the local boxes.
    if (!isMasterClient() && inRoom()) return;
    const std::vector<std::uint8_t> states = boxStates();
    if (inRoom())
        sendRoomMessage("_sendAllBoxes", Target::All, {Value(states)});
    else
        _sendAllBoxes(states, kDirect);
}

void NetworkObjectScript::_sendAllBoxes(const std::vector<std::uint8_t>& states, const MessageInfo&) {
    // The two lists can differ in length: with 5 states and 3 boxes the last 2 states are ignored,
    // and with fewer states the remaining boxes keep theirs.
    const std::size_t n = std::min(states.size(), weaponsBoxs.size());
    for (std::size_t i = 0; i < n; ++i)
        if (weaponsBoxs[i])
            weaponsBoxs[i]->object().sendMessage("ChangeItemState", Arg(std::int32_t{states[i]}));
}

void NetworkObjectScript::ChangeFlagState(std::int32_t team, FlagState flagState, std::int32_t playerId) {
    const auto state = static_cast<std::int32_t>(flagState);
    if (inRoom())
        sendRoomMessage("_ChangeFlagState", Target::All, {Value(team), Value(state), Value(playerId)});
    else
        _ChangeFlagState(team, state, playerId, kDirect);
}

void NetworkObjectScript::_ChangeFlagState(std::int32_t team, std::int32_t flagState, std::int32_t playerId,
                                           const MessageInfo&) {
    for (Object* o : runtime().findAllWithTag("Flag"))
        if (Ref<FlagScript> flag = o->getComponent<FlagScript>())
            flag->ChangeFlagState(team, flagState, playerId);
}

void NetworkObjectScript::FlagCaptured(std::int32_t playerId, std::int32_t team, std::int32_t loseTeam) {
    if (inRoom())
        sendRoomMessage("_FlagCaptured", Target::All, {Value(playerId), Value(team), Value(loseTeam)});
    else
        _FlagCaptured(playerId, team, loseTeam, kDirect);
}

void NetworkObjectScript::_FlagCaptured(std::int32_t playerId, std::int32_t team, std::int32_t loseTeam,
                                        const MessageInfo&) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) return;
    if (auto* ctf = dynamic_cast<CaptureTheFlagController*>(bcs->gameTypeController.tryGet()))
        ctf->FlagCaptured(playerId, team, loseTeam);
}

// A targetActor of 0 means everyone; another value sends the point's state to that player alone.
// Outside a room the target plays no part.
void NetworkObjectScript::ChangeDominatingPointState(std::int32_t pointId, std::int32_t newTeam,
                                                     std::int32_t targetActor) {
    if (inRoom()) {
        if (targetActor != 0)
            sendRoomMessage("_ChangeDominatingPointState", Target::Player, {Value(pointId), Value(newTeam)},
                            targetActor);
        else
            sendRoomMessage("_ChangeDominatingPointState", Target::All, {Value(pointId), Value(newTeam)});
    } else {
        _ChangeDominatingPointState(pointId, newTeam, kDirect);
    }
}

void NetworkObjectScript::_ChangeDominatingPointState(std::int32_t pointId, std::int32_t newTeam,
                                                      const MessageInfo&) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    auto* controller = bcs ? dynamic_cast<DominatingController*>(bcs->gameTypeController.tryGet()) : nullptr;
    for (Object* o : runtime().findAllWithTag("DominatingPoint")) {
        Ref<DominatingPointScript> point = o->getComponent<DominatingPointScript>();
        if (!point || point->pointId() != pointId) continue;
        point->ChangeTeam(newTeam);
        // A team outside the tables changed nothing, and the star row keeps its colour.
        if (controller && point->teamCaptured() == newTeam)
            controller->ChangeDominatingPointState(point, newTeam);
    }
}

// ---- Monsters and ghosts ----------------------------------------------------------------------

namespace {
// Draws one player to carry out a spawn. An empty list is ruled out first, since there would be no
// index to draw. The pointer leads into the client's player list, so it is to be used at once and
// not kept.
const RoomPlayer* randomPlayer() {
    RoomNet* net = roomNet();
    if (!net || net->client().players().empty() || !Vexa::BCS) return nullptr;
    const auto& players = net->client().players();
    return &players[Vexa::BCS->random().below(static_cast<std::uint32_t>(players.size()))];
}
}  // namespace

// One random player gets the order, so a single client creates the ghost instead of each making
// its own. With no player to draw, nothing is sent.
void NetworkObjectScript::SpawnGhost() {
    if (!inRoom()) return _SpawnGhost(kDirect);
    if (const RoomPlayer* p = randomPlayer()) sendRoomMessage("_SpawnGhost", Target::Player, {}, p->actor);
}

void NetworkObjectScript::_SpawnGhost(const MessageInfo&) {
    if (RoomNet* net = roomNet()) net->instantiate("GhostNew", glm::vec3(0), glm::quat(1, 0, 0, 0));
}

void NetworkObjectScript::SpawnMonster(const std::string& templateName, glm::vec3 position) {
    // In a room the drawn client accepts the order only from the master client, so the call has to
    // be made there. Outside a room this client creates the monster itself.
    if (!inRoom()) return _SpawnMonster(templateName, position, kDirect);
    if (const RoomPlayer* p = randomPlayer())
        sendRoomMessage("_SpawnMonster", Target::Player, {Value(templateName), Value(position)}, p->actor);
}

void NetworkObjectScript::_SpawnMonster(const std::string& name, glm::vec3 position, const MessageInfo&) {
    RoomNet* net = roomNet();
    Object* monster = net ? net->instantiate(name, position, glm::quat(1, 0, 0, 0)) : nullptr;
    if (!monster) {
        log::error("Cant spawn: {}", name);
        return;
    }
    monster->sendMessage("SetAngry", Arg(true));
}

void NetworkObjectScript::SummonMonster(glm::vec3 pos, const std::string& monsterName) {
    if (RoomNet* net = roomNet()) net->instantiate(monsterName, pos, glm::quat(1, 0, 0, 0));
}

void NetworkObjectScript::RequestToRespawnMonster(std::int32_t id) {
    if (inRoom())
        sendRoomMessage("_RequestToRespawnMonster", Target::All, {Value(id)});
    else
        _RequestToRespawnMonster(id, kDirect);
}

void NetworkObjectScript::RequestToRespawnMonster2(std::int32_t id, std::int32_t randomRandgeMonster) {
    if (inRoom())
        sendRoomMessage("_RequestToRespawnMonster2", Target::All, {Value(id), Value(randomRandgeMonster)});
    else
        _RequestToRespawnMonster2(id, randomRandgeMonster, kDirect);
}

void NetworkObjectScript::_RequestToRespawnMonster2(std::int32_t id, std::int32_t, const MessageInfo& info) {
    _RequestToRespawnMonster(id, info);
}

// Decides on a request for the monster point with this index. The message reaches everybody, but
// in a room only the master client goes on, so one decision is made per request. The answer is
// _MonsterAlifeYet when the point is not due and _OrderToCreateMonster when it is. Both tables are
// checked, as the point and its last death lie in separate lists under the same index.
void NetworkObjectScript::_RequestToRespawnMonster(std::int32_t id, const MessageInfo&) {
    if (inRoom() && !isMasterClient()) return;
    WorldHolderScript* level = Vexa::WHS.tryGet();
    if (!level || !validIndex(id, level->monsterRespawnS.size()) ||
        !validIndex(id, level->monsterLastDieTime.size()))
        return;
    MonsterRespawnScript* point = level->monsterRespawnS[static_cast<std::size_t>(id)].tryGet();
    if (!point) return;
    const float now = runtime().time();
    // Gives both answers one way out. Outside a room it reads the arguments back by position and
    // calls the handler directly. Any name other than _MonsterAlifeYet is taken as the creation
    // order, so a further message would need a branch of its own.
    auto send = [this](const std::string& name, Value::List args) {
        if (inRoom())
            sendRoomMessage(name, Target::All, std::move(args));
        else if (name == "_MonsterAlifeYet")
            _MonsterAlifeYet(args[0].get<std::int32_t>(), kDirect);
        else
            _OrderToCreateMonster(args[0].get<std::int32_t>(), args[1].get<std::int32_t>(), kDirect);
    };
    // With a delay of 30 s and a death at 100, a request at 129 is turned down and one at 130
    // passes. An occupied point holds a time far ahead: marked at 200 it holds 1000199, so at 230
    // the difference is -999969, below the delay.
    if (now - level->monsterLastDieTime[static_cast<std::size_t>(id)] <
        static_cast<float>(point->respawnDelay())) {
        send("_MonsterAlifeYet", {Value(id)});
        return;
    }
    std::vector<Object*> avatars = runtime().findAllWithTag("Player");
    std::vector<Ref<PlayerScript>> players;
    for (Object* o : avatars)
        if (auto p = o->getComponent<PlayerScript>()) players.push_back(p);
    // Without an avatar there is nobody to name as creator, so nothing is sent and the point's
    // time stays as it is for a later request.
    if (players.empty() || !Vexa::BCS) return;
    const auto& chosen = players[Vexa::BCS->random().below(static_cast<std::uint32_t>(players.size()))];
    send("_OrderToCreateMonster", {Value(id), Value(static_cast<std::int32_t>(chosen->onlineId))});
}

void NetworkObjectScript::_MonsterAlifeYet(std::int32_t id, const MessageInfo&) {
    WorldHolderScript* level = Vexa::WHS.tryGet();
    if (!level || !validIndex(id, level->monsterLastDieTime.size())) return;
    // Written on every client that gets the message, not just the master, so that a client which
    // becomes master later also finds the point occupied.
    level->monsterLastDieTime[static_cast<std::size_t>(id)] = runtime().time() + kOccupiedMark;
}

// Marks the point before asking who creates the monster, so a further request finds it occupied on
// the other clients too. Then only the client whose playerId() equals the number in the message
// builds it; the sender filled that number from the chosen avatar's onlineId.
void NetworkObjectScript::_OrderToCreateMonster(std::int32_t id, std::int32_t playerId, const MessageInfo&) {
    WorldHolderScript* level = Vexa::WHS.tryGet();
    if (!level || !validIndex(id, level->monsterLastDieTime.size())) return;
    level->monsterLastDieTime[static_cast<std::size_t>(id)] = runtime().time() + kOccupiedMark;
    if (!Vexa::BCS || Vexa::BCS->playerId() != playerId) return;
    if (!validIndex(id, level->monsterRespawnS.size()) ||
        !level->monsterRespawnS[static_cast<std::size_t>(id)])
        return;
    createMonsterAtPoint(*level->monsterRespawnS[static_cast<std::size_t>(id)], id);
}

void NetworkObjectScript::MonsterDead(std::int32_t id) {
    if (inRoom())
        sendRoomMessage("_MonsterDead", Target::All, {Value(id)});
    else
        _MonsterDead(id, kDirect);
}

void NetworkObjectScript::_MonsterDead(std::int32_t id, const MessageInfo&) {
    WorldHolderScript* level = Vexa::WHS.tryGet();
    if (!level || !validIndex(id, level->monsterLastDieTime.size())) return;
    // The time of death replaces the occupied mark, and the respawn delay counts from here. It is
    // read from the local clock on arrival, so the value can differ between clients, but each
    // compares it only with its own clock.
    level->monsterLastDieTime[static_cast<std::size_t>(id)] = runtime().time();
    log::info("_MonsterDead id={}", id);
}

// ---- Vehicles -----------------------------------------------------------------------------------

void NetworkObjectScript::RequestToRespawnTransport(std::int32_t id) {
    if (inRoom())
        sendRoomMessage("_RequestToRespawnTransport", Target::All, {Value(id)});
    else
        _RequestToRespawnTransport(id, kDirect);
}

// Makes the same decision as for monsters, again on the master client alone in a room, but the
// last death time is kept in the point itself. A point that is due is handed straight to
// _OrderToCreateTransport: no player is drawn and no order is sent from here.
void NetworkObjectScript::_RequestToRespawnTransport(std::int32_t id, const MessageInfo&) {
    if (inRoom() && !isMasterClient()) return;
    WorldHolderScript* level = Vexa::WHS.tryGet();
    if (!level || !validIndex(id, level->transportRespawnS.size())) return;
    TransportRespawnScript* point = level->transportRespawnS[static_cast<std::size_t>(id)].tryGet();
    if (!point) return;
    if (runtime().time() - point->transportLastDieTime < static_cast<float>(point->respawnDelay())) {
        if (inRoom())
            sendRoomMessage("_TransportAlifeYet", Target::All, {Value(id)});
        else
            _TransportAlifeYet(id, kDirect);
        return;
    }
    _OrderToCreateTransport(id);
}

void NetworkObjectScript::_OrderToCreateTransport(std::int32_t index) {
    WorldHolderScript* level = Vexa::WHS.tryGet();
    if (!level || !validIndex(index, level->transportRespawnS.size())) return;
    if (auto& point = level->transportRespawnS[static_cast<std::size_t>(index)])
        point->OrderToCreateTransport();
}

void NetworkObjectScript::_TransportAlifeYet(std::int32_t id, const MessageInfo&) {
    WorldHolderScript* level = Vexa::WHS.tryGet();
    if (!level || !validIndex(id, level->transportRespawnS.size())) return;
    if (auto& point = level->transportRespawnS[static_cast<std::size_t>(id)])
        point->transportLastDieTime = runtime().time() + kOccupiedMark;
}

void NetworkObjectScript::TransportDead(std::int32_t id) {
    if (inRoom())
        sendRoomMessage("_TransportDead", Target::All, {Value(id)});
    else
        _TransportDead(id, kDirect);
}

void NetworkObjectScript::_TransportDead(std::int32_t id, const MessageInfo&) {
    WorldHolderScript* level = Vexa::WHS.tryGet();
    if (!level) return;
    // Here the number is compared with each point's own id instead of being used as an index, so
    // no range test is needed and an unknown id changes nothing.
    for (auto& point : level->transportRespawnS)
        if (point && point->id == id) point->transportLastDieTime = runtime().time();
}

// ---- Game parameters ------------------------------------------------------------------------

void NetworkObjectScript::SendMeGameParams() {
    // The master client holds the values itself, and outside a room there is nobody to ask. The
    // answer comes back through _SendGameParams or _SendGameParams_Teams.
    if (!inRoom() || isMasterClient()) return;
    sendRoomMessage("_SendMeGameParams", Target::Master);
}

// Answers the asker alone, through info.sender. Remaining seconds are sent rather than the end
// time, because realtimeSinceStartup counts from each client's own start: an end at 700 with the
// clock at 400 sends 300, and a receiver whose clock stands at 50 sets its end to 350.
void NetworkObjectScript::_SendMeGameParams(const MessageInfo& info) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || !isMasterClient()) return;
    const std::int32_t timeLeft =
        bcs->gameEndTime - static_cast<std::int32_t>(runtime().realtimeSinceStartup());
    // With less than a second left, or outside the phase game, no answer is sent at all, so the
    // asker keeps the end time he has.
    if (timeLeft < 1 || bcs->gameProcess() != GameProcess::game) {
        log::error("bad time");
        return;
    }
    // Capture the flag counts as a shooter mode but keeps team scores, which a late joiner needs.
    if (bcs->gameMode == GameMode::teams || bcs->gameType == GameType::captureTheFlag) {
        const auto& s = bcs->teamScore;
        sendRoomMessage(
            "_SendGameParams_Teams", Target::Player,
            {Value(s[0]), Value(s[1]), Value(s[2]), Value(s[3]), Value(static_cast<float>(timeLeft))},
            info.sender);
    } else {
        sendRoomMessage("_SendGameParams", Target::Player, {Value(static_cast<float>(timeLeft))},
                        info.sender);
    }
}

void NetworkObjectScript::_SendGameParams_Teams(std::int32_t t1Score, std::int32_t t2Score,
                                                std::int32_t t3Score, std::int32_t t4Score, float timeLeft,
                                                const MessageInfo& info) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    // The time is checked before the scores are written, so a message with an unusable time
    // changes nothing. The scores are totals and replace the local ones; the end time is left to
    // _SendGameParams.
    if (!bcs || !plausibleSeconds(timeLeft)) return;
    bcs->teamScore = {t1Score, t2Score, t3Score, t4Score};
    _SendGameParams(timeLeft, info);
}

void NetworkObjectScript::_SendGameParams(float timeLeft, const MessageInfo&) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || !plausibleSeconds(timeLeft)) return;
    bcs->gameEndTime = static_cast<std::int32_t>(runtime().realtimeSinceStartup() + timeLeft);
}

void NetworkObjectScript::SendMissionParams(float gameGoneTime) {
    if (inRoom())
        sendRoomMessage("_SendMissionParams", Target::All, {Value(gameGoneTime)});
    else
        _SendMissionParams(gameGoneTime, kDirect);
}

void NetworkObjectScript::_SendMissionParams(float gameGoneTime, const MessageInfo&) {
    if (Vexa::BCS && plausibleSeconds(gameGoneTime)) Vexa::BCS->MissionSetParams(gameGoneTime);
}

// Mission state travels in the room's properties instead of a message, so a late joiner can read
// it too. This is the reading side and ChangeMissionState the writing side, which is kept to the
// master client; outside a room neither does anything.
void NetworkObjectScript::GetMissionState() {
    RoomNet* net = roomNet();
    if (!net || !net->client().inRoom() || !Vexa::BCS || !Vexa::BCS->gameTypeController) return;
    Vexa::BCS->gameTypeController->UpdateState(net->client().roomProperties());
}

void NetworkObjectScript::ChangeMissionState(const Properties& st) {
    RoomNet* net = roomNet();
    if (!net || !net->client().inRoom() || !net->client().isMaster()) return;
    net->client().setRoomProperties(st);
}

// ---- Players, round restarts and net messages ----------------------------------------------------

void NetworkObjectScript::SynhronizePlayers() {
    if (inRoom())
        sendRoomMessage("_SynhronizePlayers", Target::All);
    else
        _SynhronizePlayers(kDirect);
}

void NetworkObjectScript::_SynhronizePlayers(const MessageInfo&) {
    if (!Vexa::BCS || !Vexa::BCS->ps) return;
    Vexa::BCS->ps->SynhronizePlayer();
    Vexa::BCS->ps->SynhronizePlayerTab();
}

void NetworkObjectScript::RoundRestart(std::int32_t endFlag) {
    RoomNet* net = roomNet();
    if (!net || !net->client().inRoom()) return _RoundRestart(endFlag, kDirect);
    // Removes this view's buffered messages before the new one is buffered; done afterwards, it
    // would remove that one too. A later joiner thus gets the last restart and not one for each
    // round played.
    if (auto v = view()) net->client().removeBufferedMessages(v->id());
    sendRoomMessage("_RoundRestart", Target::AllBuffered, {Value(endFlag)});
}

// Shows the round's result, then lets the mode restart. The flag picks the message: 1 for red, 2
// for blue, 4 for none, and any other value for the text about no survivors. A missing HUD skips
// the message but not the restart.
void NetworkObjectScript::_RoundRestart(std::int32_t endFlag, const MessageInfo&) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) return;
    // A joiner gets the latest restart replayed while his level is still loading: it is played
    // once the mode has begun, so that he too asks for the round's score after it.
    if (!bcs->gameTypeController) {
        _pendingRoundRestart = endFlag;
        return;
    }
    // Only a mode of rounds restarts one; any other shows no round result either.
    auto round = bcs->gameTypeController.template as<RoundGameType>();
    if (!round) return;
    if (endFlag != 4 && bcs->hud && bcs->hud->sm) {
        std::string text;
        glm::vec4 colour(1, 1, 1, 1);
        if (endFlag == 2) {
            text = Localize::text("BCS_blue_win");
            colour = {0, 0, 1, 1};
        } else if (endFlag == 1) {
            text = Localize::text("BCS_red_win");
            colour = {1, 0, 0, 1};
        } else {
            text = Localize::text("BCS_endGame_noSuvivours");
        }
        bcs->hud->sm->ShowMessage(text, colour, kRoundResultSeconds);
    }
    round->EndRoundAndRestart();
}

void NetworkObjectScript::ResetItems() {
    if (inRoom()) sendRoomMessage("_ResetItems", Target::All);
}

void NetworkObjectScript::_ResetItems(const MessageInfo&) {
    if (!Vexa::WHS) return;
    for (auto& item : Vexa::WHS->gameItems)
        if (item) item->object().sendMessage("ChangeItemState", Arg(0));
}

void NetworkObjectScript::SendNetMessage(const std::string& p) {
    if (inRoom())
        sendRoomMessage("_SendNetMessage", Target::All, {Value(p)});
    else
        _SendNetMessage(p, kDirect);
}

void NetworkObjectScript::_SendNetMessage(const std::string& p, const MessageInfo&) {
    // A peer's text must not name any method of the controller's object: only the bomb's.
    if (p != kBombPlanted) return;
    if (Vexa::BCS && Vexa::BCS->gameTypeController) Vexa::BCS->gameTypeController->call(p);
}

// ---- Moderation -------------------------------------------------------------------------------

void NetworkObjectScript::KickPlayer(const std::string& uid) {
    // Sends each matching player a message of his own, holding an MD5 over his user id and the
    // server script's token. His client passes it on to the game server in _KickPlayer, so the
    // kick itself is not carried out here.
    RoomNet* net = roomNet();
    if (!inRoom() || !net || !Vexa::SS) return;
    for (std::int32_t actor : actorsNamed(uid)) {
        const RoomPlayer* p = net->client().player(actor);
        if (!p) continue;
        // The proof is made for the player's service user id, the id that the game server checks,
        // also when the platform user id named him.
        const std::string test = AuxFunc::GetMD5(p->userId + Vexa::SS->secret_token);
        sendRoomMessage("_KickPlayer", Target::Player, {Value(test)}, actor);
    }
}

void NetworkObjectScript::_KickPlayer(const std::string& test, const MessageInfo& info) {
    RoomNet* net = roomNet();
    const RoomPlayer* sender = net ? net->client().player(info.sender) : nullptr;
    if (!sender || !Vexa::SS) return;
    ServerScript::Fields fields;
    fields["uid"] = sender->userId;
    fields["test"] = test;
    Vexa::SS->Request(1315, std::move(fields), [](const std::string&) {});
}

// Asks the game server first. Unless it answers "0", the player is banned here under both ids, and
// then the others are told by _BanPlayer.
void NetworkObjectScript::BanPlayer(const std::string& named) {
    RoomNet* net = roomNet();
    if (!inRoom() || !net || !Vexa::SS) return;
    // The game server knows a player by his platform user id: one of the room named by his game
    // id is banned under his platform id, here and on the other clients.
    std::string uid = named;
    // The first match settles the id. If nobody in the room matches, the text goes to the server
    // as given.
    for (std::int32_t actor : actorsNamed(named))
        if (const RoomPlayer* p = net->client().player(actor)) {
            uid = p->name;
            break;
        }
    ServerScript::Fields fields;
    fields["uid"] = uid;
    // The answer can arrive after the hub is gone, so the callback holds a Ref and tests it before
    // sending. The local ban does not need the hub and is done either way.
    Ref<NetworkObjectScript> self(this);
    Vexa::SS->Request(1314, std::move(fields), [self, uid](const std::string& answer) {
        if (answer == "0") return;
        banBoth(uid);
        if (self && self->inRoom()) self->sendRoomMessage("_BanPlayer", Target::Others, {Value(uid)});
    });
}

// The message alone bans nobody: each receiver puts the id to the game server itself and bans
// locally unless the answer is "0". Nothing is sent on from here, so the ban does not go round the
// room again.
void NetworkObjectScript::_BanPlayer(const std::string& uid, const MessageInfo&) {
    if (!Vexa::SS) return;
    ServerScript::Fields fields;
    fields["uid"] = uid;
    fields["p"] = std::string("1");
    Vexa::SS->Request(1314, std::move(fields), [uid](const std::string& answer) {
        if (answer != "0") banBoth(uid);
    });
}

namespace {
/// The clan war's result fields: both clan ids and the first two team scores.
bool clanWarFields(ServerScript::Fields& fields) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    auto* war = bcs ? dynamic_cast<GTClanWar*>(bcs->gameTypeController.tryGet()) : nullptr;
    // Outside a clan war the fields stay untouched and both callers stop before they send a
    // request. The scores are this client's own, so each client reports what it counted.
    if (!war) return false;
    fields["c0"] = std::to_string(war->clanids()[0]);
    fields["c1"] = std::to_string(war->clanids()[1]);
    fields["s0"] = std::to_string(bcs->teamScore[0]);
    fields["s1"] = std::to_string(bcs->teamScore[1]);
    return true;
}
}  // namespace

// Starts a report in two steps. This client sends its result, takes the clanid from the answer and
// passes it to the others, who send the same request with that id added. Their handler accepts it
// from the master client alone, so in a room the master has to be the one to call this.
void NetworkObjectScript::SendClanWarEnd() {
    ServerScript::Fields fields;
    if (!Vexa::SS || !clanWarFields(fields)) return;
    Ref<NetworkObjectScript> self(this);
    Vexa::SS->Request(837, std::move(fields), [self](const std::string& answer) {
        Json json;
        try {
            json = Json::parse(answer);
        } catch (const std::exception&) {
            return;
        }
        const Json* id = json.isObject() ? json.find("clanid") : nullptr;
        // Tested only now, as the hub may have gone or the room been left while the request was
        // under way.
        if (!id || !id->isNumber() || !self || !self->inRoom()) return;
        self->sendRoomMessage("_SendClanWarEnd", Target::Others,
                              {Value(static_cast<std::int32_t>(id->asInt()))});
    });
}

// Sends this client's own clan ids and scores together with the clanid it was given. The answer is
// not used, so the exchange ends here.
void NetworkObjectScript::_SendClanWarEnd(std::int32_t id, const MessageInfo&) {
    ServerScript::Fields fields;
    if (!Vexa::SS || !clanWarFields(fields)) return;
    fields["clanid"] = std::to_string(id);
    Vexa::SS->Request(837, std::move(fields), [](const std::string&) {});
}

// ---- Local commands -----------------------------------------------------------------------------

void NetworkObjectScript::SetAAParameters(int x1, int y1, int z1, int x2, int y2, int z2, int p,
                                          int materialType, int p_2, int p_3, int soundType, int prop1,
                                          int prop2, int prop3, int id, int) {
    // Works on this client alone; nothing is sent to the room. A missing world holder, an unknown
    // id and an object without an ActionAreaScript all lead to the same empty Ref and an early
    // return.
    Object* found = Vexa::WHS ? Vexa::WHS->FindAA(id) : nullptr;
    auto area = found ? found->getComponent<ActionAreaScript>() : Ref<ActionAreaScript>();
    if (!area) return;
    area->UpdateParameters(x1, y1, z1, x2, y2, z2, p, materialType, p_2, p_3, soundType, prop1, prop2, prop3,
                           id);
}

}  // namespace vexa
