/*
 * Seats players in a vehicle, follows its health and death, and keeps the clients of a room in
 * step about both. An operation called in a room sends a room message whose receiver has the same
 * name with a leading underscore; outside a room it calls that receiver directly with an empty
 * MessageInfo. Requests for a seat or a change of seat go to the master client, which checks them
 * against driversId and broadcasts the outcome. The arrays driversId and driversGO run in
 * parallel, one entry per seat, and must be sized by Init before they are used. Derived vehicles
 * plug into the frame, send and set-up hooks called from here.
 */
#include "game/vehicles/TransportScript.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioComponents.h"
#include "engine/base/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/account/GameParamsScript.h"
#include "game/core/GameUtils.h"
#include "game/core/Localize.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/NetworkObjectScript.h"
#include "game/player/PlayerScript.h"
#include "game/player/VexaInput.h"
#include "game/vehicles/SimpleCarScript.h"

namespace vexa {

namespace {
// World height below which onUpdate declares the vehicle dead with no killer and no points.
constexpr float kFallLimit = -200;
constexpr float kSendDelay = 0.5f, kSendRate = 0.25f;
constexpr float kClearDelay = 5, kClearRate = 5;
constexpr float kDestroyDelay = 2;
const Color kNoticeColour{1, 0, 0, 1};

// Without a battle controller the result is -1, which seatOf treats as holding no seat, so callers
// need no check of their own.
std::int32_t localPlayerId() { return Vexa::BCS ? Vexa::BCS->playerId() : -1; }
}  // namespace

// ---- Seat rules ------------------------------------------------------------------------------

namespace seats {
// Scans from seat 0 upward, so the driver's seat is filled first: {0, 7, 0} gives 0, {7, 0, 0}
// gives 1 and {7, 9} gives -1. An empty table also gives -1.
int firstFree(const std::vector<std::int32_t>& ids) {
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == 0) return static_cast<int>(i);
    return -1;
}

// The early return matters because 0 marks a free seat: a search for 0 would otherwise report the
// first empty seat as held.
int seatOf(const std::vector<std::int32_t>& ids, std::int32_t playerId) {
    if (playerId <= 0) return -1;
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == playerId) return static_cast<int>(i);
    return -1;
}

// The sign test must come before the cast, since a negative seat turned into size_t becomes a huge
// number.
bool valid(const std::vector<std::int32_t>& ids, int seat) {
    return seat >= 0 && static_cast<std::size_t>(seat) < ids.size();
}

// With the default rate of 3, a hit of 20 becomes 6.67 and is cut to 6, and a hit of 2 becomes 0.
// A rate of 0 means no reduction and also avoids the division by zero.
std::int16_t occupantDamage(std::int16_t damage, float defenceRate) {
    if (defenceRate == 0) return damage;
    return static_cast<std::int16_t>(std::trunc(static_cast<float>(damage) / defenceRate));
}
}  // namespace seats

// Walks the tagged objects on every call and keeps no cache, so an avatar that has gone is not
// returned from an earlier lookup. Callers must accept null, because a player known by id may have
// no avatar on this client.
PlayerScript* findAvatar(Runtime& runtime, std::int32_t onlineId) {
    for (Object* o : runtime.findAllWithTag("Player")) {
        if (auto ps = o->getComponent<PlayerScript>(); ps && ps->onlineId == onlineId) return ps.tryGet();
    }
    return nullptr;
}

// A vehicle stops counting as soon as isDead is set or its destruction is requested, even though
// its object may still exist during the delay before DestroyTransport.
bool vehicleServes(const Runtime& runtime, std::int32_t pointId) {
    for (Object* o : runtime.findAllWithTag("Transport")) {
        auto t = o->getComponent<TransportScript>();
        if (t && !t->isDead && !o->destroyRequested() && t->transportId == pointId) return true;
    }
    return false;
}

// ---- Description -----------------------------------------------------------------------------

void TransportScript::describe(Type<TransportScript>& type) {
    // The strings are the names used by sendRoomMessage, invoke, invokeRepeating and sendMessage,
    // so renaming a message means changing both places. From::master marks receivers whose
    // messages are sent only as the master client's answer.
    type.field("transportId", &TransportScript::transportId, true)
        .field("driversId", &TransportScript::driversId, true)
        .field("isDead", &TransportScript::isDead, true)
        .field("transportType", &TransportScript::transportType, true)
        .field("transportOwner", &TransportScript::transportOwner, true)
        .field("transportHealth", &TransportScript::transportHealth, true)
        .field("maxDrivers", &TransportScript::maxDrivers)
        .field("driverTransform", &TransportScript::driverTransform, true)
        .field("driverExitVector", &TransportScript::driverExitVector, true)
        .field("driverCanUseOwnWeapon", &TransportScript::driverCanUseOwnWeapon, true)
        .field("driverIsHidden", &TransportScript::driverIsHidden, true)
        .field("driverCameraTransform", &TransportScript::driverCameraTransform, true)
        .field("defenceRate", &TransportScript::defenceRate)
        .field("initMaxHealth", &TransportScript::initMaxHealth)
        .field("ragDoll", &TransportScript::ragDoll, true)
        .field("pointsForKillMe", &TransportScript::pointsForKillMe)
        .message("TryToDrive", &TransportScript::TryToDriveMsg)
        .message("ApplyDamage", &TransportScript::ApplyDamage)
        .message("ApplyFlash", &TransportScript::ApplyFlash)
        .message("SetRespawnNum", &TransportScript::SetRespawnNum)
        .message("SetHealthMultiplier", &TransportScript::SetHealthMultiplier)
        .message("SetDamageMultiplier", &TransportScript::SetDamageMultiplier)
        .message("TransportNetSend", &TransportScript::TransportNetSend)
        .message("ClearEmptyDrivers", &TransportScript::ClearEmptyDrivers)
        .message("DestroyTransport", &TransportScript::DestroyTransport)
        .roomMessage("_TryToDrive", &TransportScript::_TryToDrive)
        .roomMessage("_GetInTransport", &TransportScript::_GetInTransport)
        .roomMessage("_SendNoPlaceToDrive", &TransportScript::_SendNoPlaceToDrive, From::master)
        .roomMessage("_TryChangePlace", &TransportScript::_TryChangePlace)
        .roomMessage("_ChangePlace", &TransportScript::_ChangePlace, From::master)
        .roomMessage("_ExitDrive", &TransportScript::_ExitDrive)
        .roomMessage("_SendMeParams", &TransportScript::_SendMeParams)
        .roomMessage("_HereAreMyParams", &TransportScript::_HereAreMyParams, From::master)
        .roomMessage("_ApplyDamage", &TransportScript::_ApplyDamage)
        .roomMessage("_Die", &TransportScript::_Die);
}

// ---- Set-up ----------------------------------------------------------------------------------

void TransportScript::makeSeats() {
    // Runs once. Many entry points call Init first, because a message or a health query can arrive
    // before onStart.
    if (initialized) return;
    // Clamping at 0 keeps a negative maxDrivers from turning into an enormous size.
    const std::size_t n = static_cast<std::size_t>(std::max(0, maxDrivers));
    driversGO.assign(n, Ref<Object>());
    driversId.assign(n, 0);
    // Seat lists shorter than the seat count read as seats without anchor, offset or flags.
    driverTransform.resize(std::max(driverTransform.size(), n));
    // The lists only grow and are never cut. With maxDrivers 3 and one exit vector given, seats 1
    // and 2 get a zero vector. This lets later code index any of them with a seat number that is
    // valid for driversId.
    driverExitVector.resize(std::max(driverExitVector.size(), n), glm::vec3(0));
    driverCanUseOwnWeapon.resize(std::max(driverCanUseOwnWeapon.size(), n), 0);
    driverIsHidden.resize(std::max(driverIsHidden.size(), n), 0);
    driverCameraTransform.resize(std::max(driverCameraTransform.size(), n));
    // Set before TransportInit so that an override calling Init, health or maxHealth does not
    // start the set-up again.
    initialized = true;
    TransportInit();
}

void TransportScript::Init() { makeSeats(); }

int TransportScript::health() {
    Init();
    return _health;
}

int TransportScript::maxHealth() {
    Init();
    return _maxHealth;
}

// A runtime without the RoomNet service counts as not being in a room, which makes owned true and
// routes operations to direct calls.
bool TransportScript::inRoom() const {
    RoomNet* net = runtime().service<RoomNet>();
    return net && net->client().inRoom();
}

bool TransportScript::owned() const { return !inRoom() || isMine(); }

int TransportScript::localSeat() const { return seats::seatOf(driversId, localPlayerId()); }

// An occupied seat 0 takes simulation away even from the owner. If player 7 sits there, only his
// client gets true; once the seat is free, the owner gets true again.
bool TransportScript::simulates() const {
    const bool seatZeroTaken = !driversId.empty() && driversId[0] != 0;
    if (seatZeroTaken) return localSeat() == 0;
    return owned();
}

void TransportScript::onStart() {
    Init();
    // The driver body is optional, so every later use of pd tests it first, and the same holds for
    // the audio source.
    pd = object().getComponentInChildren<PhysicDriver>(true);
    audio_ = object().getComponent<AudioSource>();
    _maxHealth = initMaxHealth;
    _health = _maxHealth;
    // A client that does not own the vehicle may have joined after seats were taken, so it asks
    // for the current state. Init has already sized the table that the answer fills.
    if (!owned()) SendMeParams();
    // Both timers find their method by the name registered in describe. The sender runs at a
    // quarter-second interval, the seat clean-up at five seconds.
    invokeRepeating("TransportNetSend", kSendDelay, kSendRate);
    invokeRepeating("ClearEmptyDrivers", kClearDelay, kClearRate);
}

// ---- Frames ----------------------------------------------------------------------------------

void TransportScript::onUpdate() {
    Init();
    // Read once, so that the drive hook, the update hook and the seat keys of this frame agree on
    // the seat even if a hook changes the table. TransportUpdate also runs for clients without a
    // seat and then receives -1.
    const int seat = localSeat();
    if (seat >= 0) TransportDrive(seat);
    TransportUpdate(seat);
    if (seat >= 0) {
        constexpr KeyCode keys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};
        // Key 1 asks for seat 0 and key 4 for seat 3, whatever the seat count; _TryChangePlace
        // turns down numbers beyond the table. The break allows one request per frame.
        for (int k = 0; k < 4; ++k) {
            if (VexaInput::GetKeyDown(keys[k])) {
                TryChangePlace(seat, k);
                break;
            }
        }
    }
    // Each client checks the height for itself, so several may announce the same fall; the isDead
    // test in _Die lets only the first one take effect.
    if (!isDead && transform().position().y < kFallLimit) Die(-1, 0);
}

void TransportScript::onLateUpdate() { TransportLateUpdate(localSeat()); }

void TransportScript::onGui() {
    const int seat = localSeat();
    if (seat >= 0) TransportGUI(seat);
}

// Moves the local player's camera to the anchor of his seat. A seat of -1 stops at the first test,
// and a seat without an anchor leaves the camera alone. Indexing by seat is within bounds because
// makeSeats made the anchor list at least as long as driversId.
void TransportScript::TransportLateUpdate(int numPlace) {
    if (!seats::valid(driversId, numPlace)) return;
    Object* anchor = driverCameraTransform[static_cast<std::size_t>(numPlace)].tryGet();
    PlayerScript* local = Vexa::BCS ? Vexa::BCS->ps.tryGet() : nullptr;
    if (!anchor || !local || !local->cameraComp) return;
    local->cameraComp->transform().setPosition(anchor->transform().position());
    local->cameraComp->transform().setRotation(anchor->transform().rotation());
}

// Hidden is the answer for an unknown place and also the default, since makeSeats fills unlisted
// flags with 0.
bool TransportScript::isHideWeapon(int place) {
    Init();
    if (place < 0 || static_cast<std::size_t>(place) >= driverCanUseOwnWeapon.size()) return true;
    return !driverCanUseOwnWeapon[static_cast<std::size_t>(place)];
}

Ref<Pawn> TransportScript::getOwner() { return Ref<Pawn>(hasPlayer()); }

// Takes the lowest seat that holds an avatar, not strictly the driver: with seat 0 empty and a
// passenger in seat 1, getOwner names the passenger.
PlayerScript* TransportScript::hasPlayer() const {
    for (const Ref<Object>& go : driversGO) {
        if (Object* o = go.tryGet())
            if (auto ps = o->getComponent<PlayerScript>()) return ps.tryGet();
    }
    return nullptr;
}

Ref<Object> TransportScript::GetDriveTransform(int driverNum) const {
    if (driverNum < 0 || static_cast<std::size_t>(driverNum) >= driverTransform.size()) return {};
    return driverTransform[static_cast<std::size_t>(driverNum)];
}

// ---- Sender checks ---------------------------------------------------------------------------

bool TransportScript::sentByOwnerOf(std::int32_t playerId, const MessageInfo& info) const {
    if (info.isDirect()) return true;
    PlayerScript* avatar = findAvatar(runtime(), playerId);
    if (!avatar || !avatar->view()) return false;
    return avatar->view()->owner() == info.sender;
}

// Unlike sentByOwnerOf, this accepts the sender when seat 0 is empty or its avatar has no view
// here, since there is then no owner to compare with.
bool TransportScript::sentBySeatZero(const MessageInfo& info) const {
    if (info.isDirect() || driversGO.empty()) return true;
    Object* seated = driversGO[0].tryGet();
    if (!seated) return true;
    auto ps = seated->getComponent<PlayerScript>();
    if (!ps || !ps->view()) return true;
    return ps->view()->owner() == info.sender;
}

// ---- Seat messages ---------------------------------------------------------------------------

void TransportScript::TryToDrive(std::int32_t playerId) {
    if (inRoom())
        sendRoomMessage("_TryToDrive", Target::Master, {Value(playerId)});
    else
        _TryToDrive(playerId, MessageInfo{});
}

// Only the owner decides, one request at a time against its own table, so two players asking for
// the same seat do not both receive it. With driversId {7, 0}, player 9 gets seat 1, and the next
// player is told that there is no place.
void TransportScript::_TryToDrive(std::int32_t playerId, const MessageInfo& info) {
    Init();
    if (inRoom() && !isMine()) return;
    if (!sentByOwnerOf(playerId, info)) return;
    // A second request of a seated player would hand him a second seat.
    if (seats::seatOf(driversId, playerId) >= 0) return;
    const int seat = seats::firstFree(driversId);
    if (seat >= 0)
        GetInTransport(playerId, seat);
    else
        SendNoPlaceToDrive(playerId);
    if (pd) pd->setDriver(driversGO.empty() ? Ref<Object>() : driversGO[0]);
}

void TransportScript::GetInTransport(std::int32_t playerId, std::int32_t placeToDrive) {
    if (inRoom())
        sendRoomMessage("_GetInTransport", Target::All, {Value(playerId), Value(placeToDrive)});
    else
        _GetInTransport(playerId, placeToDrive, MessageInfo{});
}

void TransportScript::engineSound() {
    if (!audio_ || driversId.empty()) return;
    // Only seat 0 starts the engine sound. The isPlaying test keeps a passenger's entry from
    // restarting a sound that is already running.
    if (driversId[0] != 0 && !audio_->isPlaying()) audio_->Play();
}

void TransportScript::_GetInTransport(std::int32_t playerId, std::int32_t placeToDrive,
                                      const MessageInfo& info) {
    Init();
    (void)info;  // any client may re-seat after the late-join answer
    if (!seats::valid(driversId, placeToDrive)) return;
    // Both arrays are written together, and only when the avatar exists on this client. An id
    // without an object would be wiped by the next ClearEmptyDrivers.
    if (PlayerScript* avatar = findAvatar(runtime(), playerId)) {
        const auto s = static_cast<std::size_t>(placeToDrive);
        driversGO[s] = Ref<Object>(&avatar->object());
        driversId[s] = playerId;
        avatar->DriveTransport(transportId, placeToDrive);
    }
    engineSound();
}

void TransportScript::SendNoPlaceToDrive(std::int32_t playerId) {
    if (inRoom())
        sendRoomMessage("_SendNoPlaceToDrive", Target::All, {Value(playerId)});
    else
        _SendNoPlaceToDrive(playerId, MessageInfo{});
}

// The message reaches everyone in the room, and the id comparison leaves the notice to the player
// who was refused.
void TransportScript::_SendNoPlaceToDrive(std::int32_t playerId, const MessageInfo&) {
    if (playerId != localPlayerId()) return;
    if (Vexa::GPS) Vexa::GPS->printMessage(Localize::text("no_place_to_drive"), kNoticeColour);
}

void TransportScript::TryChangePlace(std::int32_t oldPlace, std::int32_t newPlace) {
    if (inRoom())
        sendRoomMessage("_TryChangePlace", Target::Master, {Value(oldPlace), Value(newPlace)});
    else
        _TryChangePlace(oldPlace, newPlace, MessageInfo{});
}

void TransportScript::_TryChangePlace(std::int32_t oldPlace, std::int32_t newPlace, const MessageInfo& info) {
    Init();
    if (inRoom() && !isMine()) return;
    if (!seats::valid(driversId, oldPlace)) return;
    // The player is read from the table rather than taken from the message, and the sender must
    // own that player's avatar. So a client can only move the player it speaks for.
    const std::int32_t playerId = driversId[static_cast<std::size_t>(oldPlace)];
    if (playerId == 0 || !sentByOwnerOf(playerId, info)) return;
    // With {7, 0}, a move from 0 to 1 is granted, while a move to 2 is out of range and gets the
    // notice. Asking for one's own seat is also refused because it is occupied, which keeps the
    // two places distinct for _ChangePlace.
    if (newPlace >= 0 && newPlace < static_cast<std::int32_t>(driversId.size()) &&
        driversId[static_cast<std::size_t>(newPlace)] == 0)
        ChangePlace(oldPlace, newPlace, playerId);
    else
        SendNoPlaceToDrive(playerId);
}

void TransportScript::ChangePlace(std::int32_t oldPlace, std::int32_t newPlace, std::int32_t playerId) {
    if (inRoom())
        sendRoomMessage("_ChangePlace", Target::All, {Value(oldPlace), Value(newPlace), Value(playerId)});
    else
        _ChangePlace(oldPlace, newPlace, playerId, MessageInfo{});
}

void TransportScript::_ChangePlace(std::int32_t oldPlace, std::int32_t newPlace, std::int32_t playerId,
                                   const MessageInfo&) {
    Init();
    if (!seats::valid(driversId, oldPlace) || !seats::valid(driversId, newPlace)) return;
    if (PlayerScript* avatar = findAvatar(runtime(), playerId)) {
        // The new seat is filled before the old one is cleared, which works only while the places
        // differ; with equal numbers the player would end up in no seat.
        driversGO[static_cast<std::size_t>(newPlace)] = Ref<Object>(&avatar->object());
        driversId[static_cast<std::size_t>(newPlace)] = playerId;
        driversGO[static_cast<std::size_t>(oldPlace)].reset();
        driversId[static_cast<std::size_t>(oldPlace)] = 0;
        avatar->DriveTransport(transportId, newPlace);
    }
    engineSound();
    // The move may have filled or emptied seat 0, so the driver body is told again. Index 0 exists
    // because both places passed the validity test.
    if (pd) pd->setDriver(driversGO[0]);
}

void TransportScript::ExitDrive(std::int32_t playerId) {
    if (inRoom())
        sendRoomMessage("_ExitDrive", Target::All, {Value(playerId)});
    else
        _ExitDrive(playerId, MessageInfo{});
}

void TransportScript::_ExitDrive(std::int32_t playerId, const MessageInfo&) {
    Init();
    const int seat = seats::seatOf(driversId, playerId);
    if (seat >= 0) {
        const auto s = static_cast<std::size_t>(seat);
        // The seat is freed before the avatar is notified, so anything reacting to ExitTransport
        // already finds it empty. It is also freed when the avatar can no longer be found.
        driversId[s] = 0;
        driversGO[s].reset();
        if (PlayerScript* avatar = findAvatar(runtime(), playerId))
            avatar->object().sendMessage("ExitTransport", Arg(driverExitVector[s]));
        if (seat == 0 && audio_) audio_->Stop();
    }
    if (pd) pd->setDriver(Ref<Object>());
}

// Calls the receiver directly instead of broadcasting, because _Die already runs on every client
// and each one empties its own table.
void TransportScript::ExitAll() {
    for (std::size_t i = 0; i < driversId.size(); ++i)
        if (driversId[i] >= 1) _ExitDrive(driversId[i], MessageInfo{});
}

// ---- Late join -------------------------------------------------------------------------------

void TransportScript::SendMeParams() {
    if (inRoom())
        sendRoomMessage("_SendMeParams", Target::All);
    else
        _SendMeParams(MessageInfo{});
}

void TransportScript::_SendMeParams(const MessageInfo&) {
    // The request goes to the whole room, but only the owner answers, so the newcomer receives a
    // single state.
    if (!inRoom() || !isMine()) return;
    Init();
    HereAreMyParams(transportId, transportOwner, transportHealth, driversId);
}

void TransportScript::HereAreMyParams(std::int32_t id, std::int32_t owner, float health,
                                      const std::vector<std::int32_t>& ids) {
    Value::List list;
    for (std::int32_t v : ids) list.emplace_back(v);
    if (inRoom())
        sendRoomMessage("_HereAreMyParams", Target::All,
                        {Value(id), Value(owner), Value(health), Value(list)});
    else
        _HereAreMyParams(id, owner, health, Value(list), MessageInfo{});
}

void TransportScript::_HereAreMyParams(std::int32_t id, std::int32_t owner, float health, const Value& ids,
                                       const MessageInfo&) {
    // The answer is broadcast too; the owner drops it here because its own values are the source.
    if (owned()) return;
    Init();
    transportId = id;
    transportOwner = owner;
    transportHealth = health;
    // Read only the entries that exist, whichever form the list came in.
    std::vector<std::int32_t> received;
    if (ids.is<Value::List>()) {
        // An entry that is not a 32-bit integer is kept as 0 instead of being skipped, so the
        // entries after it stay matched to their seats.
        for (const Value& v : ids.get<Value::List>())
            received.push_back(v.is<std::int32_t>() ? v.get<std::int32_t>() : 0);
    } else if (ids.is<Value::IntArray>()) {
        received = ids.get<Value::IntArray>();
    }
    // Compares only seats that exist on both sides. A local {0, 0} with a received {7, 0, 4} seats
    // player 7 in seat 0 and ignores the third entry. A received 0 never empties a local seat.
    for (std::size_t i = 0; i < driversId.size() && i < received.size(); ++i) {
        if (driversId[i] != received[i] && received[i] != 0)
            _GetInTransport(received[i], static_cast<std::int32_t>(i), MessageInfo{});
    }
}

// ---- Damage and death ------------------------------------------------------------------------

void TransportScript::ApplyDamage(DamageMessage& dm) {
    if (isDead) return;
    if (inRoom())
        sendRoomMessage("_ApplyDamage", Target::All,
                        {Value(dm.damage), Value(dm.id_killer), Value(dm.team), Value(dm.weaponType)});
    else
        _ApplyDamage(dm.damage, dm.id_killer, dm.team, dm.weaponType, MessageInfo{});
    dm.damage = seats::occupantDamage(dm.damage, defenceRate);
    for (std::int32_t id : driversId) {
        if (id == 0) continue;
        if (PlayerScript* avatar = findAvatar(runtime(), id))
            avatar->object().sendMessage("ApplyDamage", Arg::byReference(dm));
    }
}

void TransportScript::_ApplyDamage(std::int16_t damage, std::int32_t id_killer, std::int32_t team,
                                   std::int16_t weaponType, const MessageInfo&) {
    (void)team;
    (void)weaponType;
    Init();
    // Every client receives the hit, but only the owner subtracts it, so one client alone decides
    // when the vehicle dies.
    if (!owned() || isDead) return;
    _health -= damage;
    // Health of 0 or less is death: with 20 left, a hit of 19 leaves the vehicle alive and a hit
    // of 20 kills it.
    if (_health < 1) Die(id_killer, pointsForKillMe);
}

void TransportScript::ApplyFlash(glm::vec3 pos) {
    for (std::int32_t id : driversId) {
        if (id == 0) continue;
        if (PlayerScript* avatar = findAvatar(runtime(), id))
            avatar->object().sendMessage("ApplyFlash", Arg(pos));
    }
}

// Reports the death to the match's network object only for a vehicle that has been given a spawn
// point id; the default of -1 is skipped.
void TransportScript::Die(std::int32_t id_killer, std::int32_t myPoints) {
    if (isDead) return;
    if (transportId >= 0 && Vexa::BCS && Vexa::BCS->NO) Vexa::BCS->NO->TransportDead(transportId);
    if (inRoom())
        sendRoomMessage("_Die", Target::All, {Value(id_killer), Value(myPoints)});
    else
        _Die(id_killer, myPoints, MessageInfo{});
}

void TransportScript::_Die(std::int32_t id_killer, std::int32_t myPoints, const MessageInfo&) {
    Init();
    // Tested again here because several Die messages can be under way before the first arrives;
    // without it the wreck and the reward would appear twice.
    if (isDead) return;
    isDead = true;
    if (ragDoll) {
        Object& wreck = runtime().instantiate(*ragDoll, transform().position(), transform().rotation());
        _ragDoll = Ref<Object>(&wreck);
        // Poses the wreck like the vehicle part by part, so that it takes over the pose at the
        // moment of death.
        CopyTransformsRecurse(transform(), wreck.transform());
    }
    // A fall uses killer -1, which equals localPlayerId when there is no battle controller; the
    // second test then skips the reward, which needs that controller.
    if (id_killer == localPlayerId() && Vexa::BCS) {
        if (Vexa::BCS->pointsText) {
            Object& label = runtime().instantiate(
                *Vexa::BCS->pointsText, transform().position() + glm::vec3(0, 2, 0), glm::quat(1, 0, 0, 0));
            label.sendMessage("SetText", Arg("+" + std::to_string(myPoints)));
        }
        Vexa::BCS->bonusCounters.setTransportKilled(Vexa::BCS->bonusCounters.transportKilled() + 1);
    }
    // Occupants are told to leave before the children are switched off, since an avatar still
    // below the vehicle would be switched off with them.
    ExitAll();
    // Only the owner schedules the removal, and DestroyTransport then removes the object through
    // the network for the room.
    if (owned()) invoke("DestroyTransport", kDestroyDelay);
    for (std::size_t i = 0; i < object().childCount(); ++i) object().child(i).setActive(false);
}

void TransportScript::DestroyTransport() {
    RoomNet* net = runtime().service<RoomNet>();
    if (net && inRoom())
        net->destroy(object());
    else
        object().destroy();
}

void TransportScript::CopyTransformsRecurse(Transform& src, Transform& dst) {
    // The parent is placed before the recursion because moving it afterwards would carry its
    // already placed children along.
    dst.setPosition(src.position());
    dst.setRotation(src.rotation());
    if (auto body = dst.object().getComponent<Rigidbody>()) body->sleep();
    Object& d = dst.object();
    Object& s = src.object();
    for (std::size_t i = 0; i < d.childCount(); ++i) {
        Object& dc = d.child(i);
        for (std::size_t j = 0; j < s.childCount(); ++j) {
            // Children are paired by name under the same parent, and the first match wins. A wreck
            // part with no counterpart keeps its own pose, and so does everything below it.
            if (s.child(j).name() == dc.name()) {
                CopyTransformsRecurse(s.child(j).transform(), dc.transform());
                break;
            }
        }
    }
}

// ---- Spawn point, state and vanished occupants ----------------------------------------------

void TransportScript::SetRespawnNum(std::int32_t id) {
    for (Object* o : runtime().findAllWithTag("Transport")) {
        auto other = o->getComponent<TransportScript>();
        // If another vehicle already carries this id, the one receiving the message removes itself
        // and never takes the id, so one spawn point does not keep two. Vehicles already marked
        // for destruction do not count.
        if (other && other.tryGet() != this && other->transportId == id && !o->destroyRequested()) {
            DestroyTransport();
            return;
        }
    }
    transportId = id;
}

void TransportScript::TransportNetSend() {
    const std::int32_t me = localPlayerId();
    const bool mine = owned();
    for (std::size_t i = 0; i < driversId.size(); ++i) {
        // Each seat has one speaker: its occupant, or the owner while it is empty. With {7, 0},
        // player 7's client sends for seat 0 and the owner for seat 1.
        if ((me >= 0 && driversId[i] == me) || (mine && driversId[i] == 0)) NetSender(static_cast<int>(i));
    }
}

// Frees seats whose avatar object no longer exists, such as after a player vanished without an
// ExitDrive; otherwise firstFree would keep treating them as taken.
void TransportScript::ClearEmptyDrivers() {
    for (std::size_t i = 0; i < driversId.size(); ++i)
        if (!driversGO[i]) driversId[i] = 0;
}

void TransportScript::onDestroy() {
    if (!initialized) return;
    for (std::size_t i = 0; i < driversId.size(); ++i) {
        const std::int32_t id = driversId[i];
        if (id == 0) continue;
        PlayerScript* avatar = findAvatar(runtime(), id);
        bool inside = false;
        // Climbs the whole parent chain, because a seated avatar may hang from a seat anchor
        // several levels below the vehicle's root. A player without an avatar here counts as
        // outside and goes through _ExitDrive, which still frees the seat.
        for (Object* p = avatar ? avatar->object().parent() : nullptr; p; p = p->parent())
            inside = inside || p == &object();
        // An avatar still seated goes down with the vehicle's tree; moving it out of a tree that
        // is being taken apart is not safe, so only the seat table is cleared for it.
        if (inside) {
            driversId[i] = 0;
            driversGO[i].reset();
        } else {
            _ExitDrive(id, MessageInfo{});
        }
    }
}

// ---- Driver body -----------------------------------------------------------------------------

void PhysicDriver::describe(Type<PhysicDriver>& type) { (void)type; }

// Looks upward through the parents, since this component sits on a child of the vehicle.
void PhysicDriver::onStart() { SCS = object().getComponentInParent<SimpleCarScript>(); }

void PhysicDriver::setDriver(Ref<Object> d) {
    driver = d;
    // The layer is copied once at the time of the call, so a later change of the driver's layer
    // needs another setDriver. An empty reference selects the spectators' layer and is never
    // dereferenced.
    object().setLayer(d ? d->layer() : GameLayer::Spectator);
}

}  // namespace vexa
