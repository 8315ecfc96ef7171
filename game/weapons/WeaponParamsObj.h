#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Asset.h"
#include "game/account/Descriptors.h"
#include "game/core/ObjectRef.h"
#include "game/weapons/WeaponEnums.h"

namespace vexa {

template <class T>
class Type;

/// One weapon's data as content describes it: its tables of values by upgrade level, the level
/// of each in force, and its place in the shop. Every per-level table holds at least one entry;
/// the `current...Index` fields pick the entry in force, and only they change while the game runs.
class WeaponParamsObj : public Asset {
public:
    WeaponParamsObj() : Asset(std::string()) {}
    using Asset::Asset;
    static void describe(vexa::Type<WeaponParamsObj>& type);

    std::int32_t id = 0;  ///< equal to its index in the weapon table
    std::string desc;
    TexureRef icon;                 ///< menu picture, by full package path
    TexureRef hudicon;              ///< its name is the kill-feed sprite
    GORef go;                       ///< the held model, by full package path
    GORef bulletGo;                 ///< carried; shots take their bullet from the projectile holder
    std::int32_t weaponType = 0;    ///< animation class of the held weapon
    std::int32_t UsingBullets = 0;  ///< ammunition per shot; 0 or less uses none
    BulletGroup bulletGroup = BulletGroup::ammo;
    Zoom zoom = Zoom::no;
    std::vector<std::int32_t> clipSize;
    std::int32_t currentClipSizeIndex = 0;
    std::int32_t puckupAmount = 50;  ///< ammunition that one pickup gives
    std::int32_t maxAmount = 100;    ///< cap of the reserve for pickups
    std::vector<std::int32_t> initialAmountArray;
    std::int32_t initialAmountIndex = 0;
    std::int32_t initialAmount = 50;  ///< reserve at the start of a life
    bool gibs = false;                ///< bursts the bodies it kills
    std::vector<float> reloadTime;    ///< seconds; a first entry of 0 refills at once when empty
    std::int32_t currentReloadTimeIndex = 0;
    std::int32_t BulletsType = 0;       ///< which ammunition name the HUD shows
    std::vector<float> DeltaShotArray;  ///< seconds between shots
    std::int32_t currentDeltaShotIndex = 0;
    float DeltaShot = 0;
    std::vector<float> Damage;
    std::int32_t currentDamageIndex = 0;
    std::vector<float> AccuracyArray;  ///< base spread, degrees
    std::int32_t currentAccuracyIndex = 0;
    float Distance = 0;       ///< reach, metres
    std::int32_t Type = 0;    ///< 0 marks a close-range weapon for the near-fight bonus
    float fatalDistance = 0;  ///< metres of full damage; beyond it damage falls off
    float Accuracy = 0;       ///< base spread in force, degrees
    bool showAccuracy = false;
    float AccuracyOffset = 0.5f;  ///< degrees added by each shot
    float AccuracyRestore = 1;    ///< rate at which the added spread returns to 0
    WeaponGroup weaponGroup = WeaponGroup::melee;
    std::int32_t page = 0;
    bool hidden = false;
    std::int32_t needLevel = 0;
    std::int32_t order = 0;
    bool heavy = false;    ///< stops the avatar from sprinting
    bool autoFire = true;  ///< the player's automatic fire applies to this weapon
    std::int32_t price = 0;
    WeaponFlags weaponFlags = WeaponFlags::none;
    CaseType caseType = CaseType::none;

    /// The values in force at the current levels; every table has at least one entry.
    float damageNow() const;
    std::int32_t clipSizeNow() const;
    float reloadTimeNow() const;
};

}  // namespace vexa
