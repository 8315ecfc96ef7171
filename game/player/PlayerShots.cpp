// The avatar's shots over the network: one room message per shot, replayed on every client.
#include <algorithm>

#include "engine/animation/AnimationComponents.h"
#include "engine/base/Numbers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/AssetHolders.h"
#include "game/core/Vexa.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/WeaponParamsObj.h"
#include "game/weapons/WeaponScript.h"

namespace vexa {

namespace {
constexpr float kMaxAddedSpread = 8;  ///< degrees
constexpr float kFullShotMove = 1;    ///< metres of origin or aim change that need a full message
}  // namespace

void PlayerScript::describeShots(Type<PlayerScript>& type) {
    // Only the avatar's owner shoots with it; a forged shot would deal damage in its name.
    type.roomMessage("_CreateShot", &PlayerScript::_CreateShot, From::owner)
        .roomMessage("_CreateShotMin", &PlayerScript::_CreateShotMin, From::owner);
}

// The end point is worked out once, on the shooting client, and sent along, so the others replay
// the same shot instead of tracing the ray themselves. Outside a room the handler is called
// directly with an empty MessageInfo.
void PlayerScript::CreateShot(glm::vec3 rayOrigin, glm::vec3 rayDirection, int numWeapon) {
    const WeaponParamsObj* w = combat::weapon(currentWeapon);
    const glm::vec3 shotPoint = calcShotPoint(rayOrigin, rayDirection, w ? w->Distance : 0);
    if (!combat::room(runtime())) {
        _CreateShot(rayOrigin, shotPoint, numWeapon, MessageInfo{});
        return;
    }
    const float fullShotDelay = playerConfig ? playerConfig->fullShotDelay : 1;
    // Both distances are measured from the last full shot, because short shots leave the stored
    // pair alone. Small moves therefore add up: after a full shot at 0 m, a shot from 0.6 m goes
    // short and one from 1.2 m goes full. The time limit sends the pair again even for a player
    // who stands still.
    const bool full = glm::distance(lastShotOrigin, rayOrigin) > kFullShotMove ||
                      glm::distance(lastShotPoint, shotPoint) > kFullShotMove ||
                      runtime().time() > lastFullShotTime + fullShotDelay;
    if (full)
        sendRoomMessage("_CreateShot", Target::All, {Value(rayOrigin), Value(shotPoint), Value(numWeapon)});
    else
        sendRoomMessage("_CreateShotMin", Target::All);
}

void PlayerScript::_CreateShot(glm::vec3 shotFrom, glm::vec3 shotPoint, std::int32_t numWeapon,
                               const MessageInfo& info) {
    (void)numWeapon;  // every client shoots with its own view of the weapon in hand
    // CreateShot compares with these three values and _CreateShotMin replays the stored pair, so
    // they have to be set on the receiving clients as well as on the sender.
    lastFullShotTime = runtime().time();
    lastShotPoint = shotPoint;
    lastShotOrigin = shotFrom;
    __CreateShotFull(shotFrom, shotPoint, currentWeapon, info);
}

void PlayerScript::_CreateShotMin(const MessageInfo& info) {
    __CreateShotFull(lastShotOrigin, lastShotPoint, currentWeapon, info);
}

void PlayerScript::__CreateShotFull(glm::vec3 shotFrom, glm::vec3 shotPoint, int numWeapon,
                                    const MessageInfo& info) {
    (void)shotFrom;
    (void)info;
    if (!weaponGOScript) return;
    if (anim) anim->SetTrigger("Shoot");
    const WeaponParamsObj* w = combat::weapon(numWeapon);
    if (!w) return;
    const float now = runtime().time();
    if (type != 0) {
        // A copy shows shots no faster than its own data of the weapon allows.
        if (now < nextShotTime) return;
        // With a DeltaShot of 0.25, a shot shown at 10.0 s drops one that arrives at 10.1 s and
        // lets one through at 10.25 s.
        nextShotTime = now + w->DeltaShot;
        lastShotTime = now;
    }
    DamageMessage dm;
    // In an online match just the shooter's own avatar puts the weapon's damage into the message;
    // a copy replays the shot without it.
    if (type == 0 || combat::offline(runtime()))
        dm.damage = static_cast<std::int16_t>(truncToInt(w->damageNow()));
    dm.id_killer = onlineId;
    dm.team = team;
    dm.weaponType = static_cast<std::int16_t>(numWeapon);

    WeaponScript& model = weaponGOScript.get();
    const bool sniperUnaimed = w->zoom == Zoom::sniper && !_aimMode;
    const float noAim = playerConfig ? playerConfig->sniperNoAimAccuracy : 20;
    // The shot flies with the spread gathered so far; the growth below counts from the next shot
    // on.
    model.accuarcy = accuracyOffset + (sniperUnaimed ? noAim : w->Accuracy);
    if (accuracyOffset < kMaxAddedSpread) {
        // Aiming halves the growth. The clamp stops the sum at the limit: 7.5 degrees plus a
        // growth of 1 gives 8, not 8.5.
        const float growth = _aimMode ? w->AccuracyOffset * 0.5f : w->AccuracyOffset;
        accuracyOffset = std::clamp(accuracyOffset + growth, 0.0f, kMaxAddedSpread);
    }

    // A copy, or an avatar seen in third person, fires a bullet made from the holder's template,
    // so the weapon id has to lie inside that table. The first-person view attacks through the
    // model itself.
    if (type != 0 || view3face) {
        const AssetsScript6* holder = Vexa::ASS6.tryGet();
        if (!holder || numWeapon < 0 ||
            static_cast<std::size_t>(numWeapon) >= holder->weaponsBulletPrefab.size())
            return;
        const Ref<Template>& bullet = holder->weaponsBulletPrefab[static_cast<std::size_t>(numWeapon)];
        if (bullet) model.WeaponShot(bullet.get(), shotPoint, dm);
    } else {
        model.PrimaryAttack(numWeapon, shotPoint, dm);
    }
}

}  // namespace vexa
