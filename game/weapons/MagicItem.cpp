/*
 * Carries out the effects of usable items: pick-ups give ammunition, health or gems to an avatar,
 * and other items create objects in the room through its network service. A created object learns
 * its user from a message sent right after creation, either "SetOwner" or "SetDamageParam".
 * Several components act once in `onStart` on the ids and points such messages stored, so these
 * must arrive before the start. The reusable kit instead takes requests through its owner, which
 * announces each use to the room so that the clients count alike.
 */
#include "game/weapons/MagicItem.h"

#include "game/weapons/Grenades.h"

#include <algorithm>

#include "engine/audio/AudioComponents.h"
#include "engine/base/Math.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraView.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/actors/ItemPropsScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/CachedObject.h"
#include "game/core/GameUtils.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/NetworkObjectScript.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/Grenades.h"

namespace vexa {

namespace {

constexpr float kPlaceAhead = 0.5f;  ///< placed items and the floor test stand this far ahead
constexpr float kFloorProbe = 4;     ///< how far below the spot a floor item looks for ground
constexpr std::uint32_t kProbeMask = 65535;
constexpr int kCodeSymbols = 2;    ///< symbols per amount in the restore code
constexpr float kBulletsLife = 1;  ///< seconds the restore effect stays
const char* const kPlacedTag = "ThisPlayerItem";

// Gives the service only while the client is in a room, so a null result covers both no service
// and no room. Callers then do nothing or take their local path.
RoomNet* roomNetOf(Runtime& runtime) {
    RoomNet* net = runtime.service<RoomNet>();
    return net && net->client().inRoom() ? net : nullptr;
}

/// The local avatar of this client, or none.
PlayerScript* localAvatar() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    return bcs ? bcs->ps.tryGet() : nullptr;
}

// Content may list fewer sounds than the code asks for; an index past the end gives an empty
// reference instead of reading outside the list.
Ref<AudioClip> clipAt(const std::vector<Ref<AudioClip>>& clips, std::size_t i) {
    return i < clips.size() ? clips[i] : Ref<AudioClip>();
}

}  // namespace

// ---- MagicItem ---------------------------------------------------------------------------------

void MagicItem::describe(Type<MagicItem>& type) {
    type.field("resourceName", &MagicItem::resourceName)
        .field("boxID", &MagicItem::boxID)
        .message("Use", &MagicItem::Use)
        .message("SetParameters", &MagicItem::SetParameters)
        .message("SetParametersPos", &MagicItem::SetParametersPos)
        .message("SetParametersPoint", &MagicItem::SetParametersPoint);
}

bool MagicItem::canUse(Ref<PlayerScript> player) {
    Ref<ItemPropsScript> props = object().getComponent<ItemPropsScript>();
    if (!player || !props || props->placeType != ItemPlaceType::onFloor) return true;
    Physics* physics = Physics::of(player->runtime());
    if (!physics) return true;
    const Transform& t = player->transform();
    const glm::vec3 spot = t.position() + kPlaceAhead * t.forward();
    auto hit = physics->raycast(spot, glm::vec3(0, -1, 0), kFloorProbe, kProbeMask);
    // Finding no ground within the probe's length does not forbid the item; only a hit on the
    // wrong kind of object does.
    if (!hit || !hit->collider) return true;
    // Only the level itself takes a floor item: not a placed item, not a combatant.
    const int layer = hit->collider->object().root().layer();
    return layer == 0 || layer == GameLayer::Cubes;
}

Object* MagicItem::Use(Ref<PlayerScript> player) {
    if (!player) return nullptr;
    const Transform& t = player->transform();
    // The sound belongs where the player stands, not where the item's template happens to lie.
    if (AssetBundle4* sounds = Vexa::ASS4.tryGet())
        Vexa::PlayClipAtPoint(clipAt(sounds->mountSounds, 0), t.position(), 1, 1);
    RoomNet* net = roomNetOf(player->runtime());
    if (!net || resourceName.empty()) return nullptr;
    // The object is created without rotation; one that should face like its user turns itself when
    // "SetOwner" arrives, as the reusable health kit does.
    Object* placed =
        net->instantiate(resourceName, t.position() + kPlaceAhead * t.forward(), glm::quat(1, 0, 0, 0));
    if (!placed) return nullptr;
    placed->setTag(kPlacedTag);
    placed->sendMessage("SetOwner", Arg(player));
    return placed;
}

void MagicItem::freeChest() {
    // Id 0 means that no loot point holds this pick-up, so there is no state to change.
    if (boxID == 0) return;
    if (BattleControllerScript* bcs = Vexa::BCS.tryGet(); bcs && bcs->NO) bcs->NO->ChangeItemState(boxID, 0);
}

void MagicItem::readChestId() {
    Ref<NetView> v = object().getComponent<NetView>();
    // Without a whole number in entry 0, `boxID` keeps the value it had from content.
    if (!v || v->data().empty() || !v->data()[0].isInteger()) return;
    // The clamp keeps a 64-bit value from wrapping into some other chest's id: 3000000000 becomes
    // 2147483647.
    boxID = static_cast<std::int32_t>(std::clamp<std::int64_t>(v->data()[0].toInt64(), INT32_MIN, INT32_MAX));
}

void MagicItem::playPickupSound(std::size_t index) {
    if (AssetBundle4* sounds = Vexa::ASS4.tryGet())
        Vexa::PlayClipAtPoint(clipAt(sounds->pickupSounds, index), transform().position(), 1, 1);
}

// ---- Pick-ups ----------------------------------------------------------------------------------

void MagicAmmo::describe(Type<MagicAmmo>& type) {
    type.field("amount", &MagicAmmo::amount).field("bulletGroup", &MagicAmmo::bulletGroup);
}

// The chest id has to be known before `Use`, since `freeChest` does nothing while `boxID` is 0.
void MagicAmmo::onStart() {
    view = object().getComponent<NetView>();
    readChestId();
}

// The chest is freed and the sound played even without a player; only the ammunition needs one.
// The result is null because a pick-up places nothing.
Object* MagicAmmo::Use(Ref<PlayerScript> player) {
    freeChest();
    playPickupSound(1);
    if (player) player->GetNewBullets(static_cast<int>(bulletGroup), amount);
    return nullptr;
}

void MagicAmmoKit::describe(Type<MagicAmmoKit>& type) {
    type.field("bulletGroup", &MagicAmmoKit::bulletGroup);
}

Object* MagicAmmoKit::Use(Ref<PlayerScript> player) {
    playPickupSound(1);
    // Each group is asked for with amount 0, as the kit holds no amounts of its own. A group
    // listed twice is asked for twice.
    if (player)
        for (BulletGroup g : bulletGroup) player->GetNewBullets(static_cast<int>(g), 0);
    return nullptr;
}

void MagicHealth::describe(Type<MagicHealth>& type) { type.field("amount", &MagicHealth::amount); }

void MagicHealth::onStart() {
    view = object().getComponent<NetView>();
    readChestId();
}

Object* MagicHealth::Use(Ref<PlayerScript> player) {
    // The `GetNewBullets` kind for health, the same number as the default `type` of the reusable
    // kit.
    constexpr int kHealth = 10;
    freeChest();
    playPickupSound(0);
    if (player) player->GetNewBullets(kHealth, amount);
    return nullptr;
}

void MagicGem::describe(Type<MagicGem>& type) { (void)type; }

Object* MagicGem::Use(Ref<PlayerScript> player) {
    freeChest();
    if (!player) return nullptr;
    player->gem += 1;
    if (BattleControllerScript* bcs = Vexa::BCS.tryGet(); bcs && bcs->NO)
        bcs->NO->ChangeTeamScore(1, player->team);
    // This comes after the gem and the score have changed, and goes through this client's own
    // avatar, which may be absent.
    if (PlayerScript* local = localAvatar()) local->SynhronizePlayerTab();
    return nullptr;
}

// ---- Grenade item --------------------------------------------------------------------------------

void MagicGrenade::describe(Type<MagicGrenade>& type) {
    type.field("damage", &MagicGrenade::damage).message("SetParameters", &MagicGrenade::SetParameters);
}

Object* MagicGrenade::Use(Ref<PlayerScript> player) {
    if (!player) return nullptr;
    RoomNet* net = roomNetOf(player->runtime());
    if (!net || resourceName.empty()) return nullptr;
    // The direction comes from the camera but the grenade starts at the hand, so its path runs
    // beside the line of sight rather than along it.
    const glm::vec3 dir = player->getCamRay(0).direction;
    const Transform& hand = player->weaponObjHand ? player->weaponObjHand->transform() : player->transform();
    Object* grenade = net->instantiate(resourceName, hand.position(), hand.rotation());
    if (!grenade) return nullptr;
    const Ref<Rigidbody> body = grenade->getComponent<Rigidbody>();
    const float mass = body ? body->mass() : 1.0f;
    // `Throw` takes an impulse, which is mass times speed. Multiplying by the mass makes the
    // launch speed the same for light and heavy grenades: at mass 0.5 the impulse is 10, and 10 /
    // 0.5 gives 20 units per second. Without a body the mass counts as 1.
    if (Ref<NetGrenadeScript> thrown = grenade->getComponent<NetGrenadeScript>())
        thrown->Throw(dir * kThrowSpeed * mass);
    DamageMessage dm;
    dm.id_killer = player->onlineId;
    dm.team = player->team;
    // Converting a float outside the 16-bit range is undefined, so it is clamped first: 260 passes
    // unchanged, 40000 becomes 32767.
    dm.damage = static_cast<std::int16_t>(std::clamp(damage, -32768.0f, 32767.0f));
    dm.weaponType = static_cast<std::int16_t>(WeaponType::Grenade);
    // The message refers to the local `dm`, which ends with this method, so a receiver that needs
    // it later must copy it.
    grenade->sendMessage("SetDamageParam", Arg::byReference(dm));
    return grenade;
}

// ---- Freeze area -------------------------------------------------------------------------------

void MagicFreezeScript::describe(Type<MagicFreezeScript>& type) {
    type.field("explosionRadius", &MagicFreezeScript::explosionRadius)
        .field("freezeTime", &MagicFreezeScript::freezeTime)
        .message("SetDamageParam", &MagicFreezeScript::SetDamageParam);
}

// Must run before `onStart`, which reads both values once; a later call changes nothing about who
// is frozen or spared.
void MagicFreezeScript::SetDamageParam(const DamageMessage& _dm) {
    _killer = _dm.id_killer;
    _team = _dm.team;
}

void MagicFreezeScript::onStart() {
    Physics* physics = Physics::of(runtime());
    if (!physics) return;
    FreezeStruct fs{_team, freezeTime};
    // The search happens once, so whoever enters the area afterwards is not frozen. The message
    // goes out per collider found, and all receivers are handed the same `fs`.
    for (const Ref<Collider>& c : physics->overlapSphere(transform().position(), explosionRadius)) {
        if (!c) continue;
        Object& o = c->object();
        if (Ref<PlayerScript> ps = o.getComponent<PlayerScript>(); ps && ps->onlineId == _killer) continue;
        o.sendMessage("Freeze", Arg::byReference(fs));
    }
}

// ---- Ammunition restore ------------------------------------------------------------------------

void MagicBullets::describe(Type<MagicBullets>& type) {
    type.field("bulletsToRestore", &MagicBullets::bulletsToRestore)
        .message("SetParameters", &MagicBullets::SetParameters)
        .message("SetOwner", &MagicBullets::SetOwner);
}

void MagicBullets::SetOwner(Ref<PlayerScript> ps) {
    if (ps) SetParameters(ps->onlineId);
}

std::string MagicBullets::restoreCode(const std::array<std::int32_t, 4>& amounts) {
    const ServerScript* ss = Vexa::SS.tryGet();
    // Without the server script there is no encoder, and the code is empty rather than partly
    // filled.
    if (!ss) return {};
    std::string code;
    for (std::int32_t amount : amounts) code += ss->GetServerCode(amount, kCodeSymbols);
    return code;
}

// Every client that has this object runs this, but only the one whose player id matches `playerId`
// restores ammunition and moves the effect to its avatar. The id must therefore be set before the
// start. The sound and the timed removal do not depend on the match.
void MagicBullets::onStart() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (bcs && bcs->playerId() == playerId)
        if (PlayerScript* local = localAvatar()) {
            local->RestoreBullets(restoreCode(bulletsToRestore));
            transform().setPosition(local->transform().position());
        }
    if (Ref<AudioSource> audio = object().getComponent<AudioSource>()) {
        // Stopping first makes the clip start from its beginning even if it is already playing.
        audio->Stop();
        audio->Play();
    }
    CachedObject::Destroy(object(), kBulletsLife);
}

// ---- Networked creation at a point -------------------------------------------------------------

void MagicNetworkInst::describe(Type<MagicNetworkInst>& type) {
    type.field("resourceName", &MagicNetworkInst::resourceName)
        .message("SetParameters", &MagicNetworkInst::SetParameters)
        .message("SetParametersPos", &MagicNetworkInst::SetParametersPos)
        .message("SetParametersPoint", &MagicNetworkInst::SetParametersPoint)
        .message("SetDamageParam", &MagicNetworkInst::SetDamageParam);
}

// Derives the placement from the muzzle's pose and stores it for `onStart`, so it has to arrive
// before the start. With nothing solid in reach, the full 40 metres count as the distance.
void MagicNetworkInst::SetDamageParam(const DamageMessage& dm) {
    SetParameters(dm.id_killer);
    const glm::vec3 from = transform().position();
    const glm::vec3 ahead = transform().forward();
    float reach = kPlaceReach;
    if (Physics* physics = Physics::of(runtime()))
        if (auto hit = physics->raycast(from, ahead, kPlaceReach, GameLayerMask::solid))
            reach = hit->distance;
    // A surface 12 metres ahead puts the object at 11.7 and its facing point at 12. At 0.2 metres
    // the difference would be negative, so the object stays at the muzzle instead of landing
    // behind it.
    SetParametersPos(from + ahead * std::max(0.0f, reach - kPlaceOffset));
    SetParametersPoint(from + ahead * reach);
}

void MagicNetworkInst::onStart() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    PlayerScript* local = localAvatar();
    RoomNet* net = roomNetOf(runtime());
    // Only the named avatar's client creates the object; if others did so too, the room would get
    // one from each of them.
    if (bcs && local && net && bcs->playerId() == playerId && !resourceName.empty()) {
        const glm::vec3 towards = shotPoint - pos;
        // Equal points give no direction, and normalizing a zero vector would divide by zero, so
        // the object then keeps the neutral rotation.
        const glm::quat facing = glm::dot(towards, towards) > 0 ? math::lookRotation(glm::normalize(towards))
                                                                : glm::quat(1, 0, 0, 0);
        if (Object* made = net->instantiate(resourceName, pos, facing))
            made->sendMessage("SetOwner", Arg(Ref<PlayerScript>(local)));
    }
    // Runs whether or not anything was created, because this component's object only carries the
    // request.
    object().destroy();
}

// ---- Reusable health kit -------------------------------------------------------------------------

void ReusableMagicHelth::describe(Type<ReusableMagicHelth>& type) {
    type.field("CountUse", &ReusableMagicHelth::CountUse)
        .field("type", &ReusableMagicHelth::type)
        .field("amount", &ReusableMagicHelth::amount)
        .field("helthKits", &ReusableMagicHelth::helthKits)
        .message("SetOwner", &ReusableMagicHelth::SetOwner)
        .message("Activate", &ReusableMagicHelth::Activate)
        .roomMessage("_activate", &ReusableMagicHelth::_activate)
        .roomMessage("_use", &ReusableMagicHelth::_use, From::owner);
}

void ReusableMagicHelth::onStart() { view = object().getComponent<NetView>(); }

void ReusableMagicHelth::SetOwner(Ref<PlayerScript> ps) {
    _owner = ps;
    if (ps) transform().setRotation(ps->transform().rotation());
}

// In a room the request goes to the kit's owner as `_activate`, which calls `Use`, which sends
// `_use` to all. Outside a room the same steps are plain local calls.
void ReusableMagicHelth::Activate(Ref<PlayerScript> ps) {
    if (!ps) return;
    if (roomNetOf(runtime()))
        sendRoomMessage("_activate", Target::Owner, {Value(ps->onlineId)});
    else
        Use(ps->onlineId);
}

void ReusableMagicHelth::_activate(std::int32_t senderID, const MessageInfo& info) {
    // A player may only ask for a use on behalf of its own avatar.
    if (!info.isDirect()) {
        // The id must lead to an object whose view belongs to the sender. An id that finds no
        // object or no view is refused as well, and a direct call skips this lookup.
        RoomNet* net = roomNetOf(runtime());
        Object* user = net ? net->objectOf(senderID) : nullptr;
        Ref<NetView> userView = user ? user->getComponent<NetView>() : Ref<NetView>();
        if (!userView || userView->owner() != info.sender) return;
    }
    Use(senderID);
}

void ReusableMagicHelth::Use(std::int32_t senderID) {
    if (roomNetOf(runtime()))
        sendRoomMessage("_use", Target::All, {Value(senderID)});
    else
        _use(senderID, MessageInfo{});
}

void ReusableMagicHelth::_use(std::int32_t _senderID, const MessageInfo& info) {
    (void)info;
    // Two players may ask for the last use at nearly the same time. The later one is dropped here,
    // so the count does not fall below 0.
    if (CountUse <= 0) return;
    // Only the user's own client gives the health, while the count below goes down wherever the
    // message arrives.
    if (PlayerScript* local = localAvatar(); local && local->onlineId == _senderID) {
        if (AssetBundle4* sounds = Vexa::ASS4.tryGet())
            Vexa::PlayClipAtPoint(clipAt(sounds->pickupSounds, 0), transform().position(), 1, 1);
        local->GetNewBullets(type, amount);
    }
    CountUse -= 1;
    if (CountUse > 0) {
        // The reduced count is the index of the kit to hide: the first of 4 uses leaves 3 and
        // hides `helthKits[3]`. Kit 0 is not hidden this way, since the last use removes the whole
        // object. A shorter list or an empty entry is skipped.
        if (static_cast<std::size_t>(CountUse) < helthKits.size() &&
            helthKits[static_cast<std::size_t>(CountUse)])
            helthKits[static_cast<std::size_t>(CountUse)]->setActive(false);
        return;
    }
    // In a room only the client that owns the kit removes it, through the network; the others wait
    // for that removal. Outside a room the object is destroyed locally.
    if (!isMine() && roomNetOf(runtime())) return;
    if (RoomNet* net = roomNetOf(runtime()))
        net->destroy(object());
    else
        object().destroy();
}

}  // namespace vexa
