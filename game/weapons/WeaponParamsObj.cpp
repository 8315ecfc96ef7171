/*
 * Registers a weapon's data fields with the type description and reads the per-level tables at the
 * level in force. The three accessors go through one clamped lookup, so a level index beyond
 * either end of a table yields its nearest entry instead of reading outside it.
 */
#include "game/weapons/WeaponParamsObj.h"

#include <algorithm>

#include "engine/scene/Type.h"

namespace vexa {

namespace {
// The index is clamped to the table: for {30, 35, 40}, index 1 gives 35, index 7 gives 40 and
// index -1 gives 30. The empty case has to return first, because `last` would be -1 and std::clamp
// requires its lower bound not to exceed its upper one. An empty table yields T{}, which is 0 for
// the numeric tables used here.
template <class T>
T atLevel(const std::vector<T>& table, std::int32_t index) {
    if (table.empty()) return T{};
    const auto last = static_cast<std::int32_t>(table.size()) - 1;
    return table[static_cast<std::size_t>(std::clamp(index, 0, last))];
}
}  // namespace

// The parameter is written `vexa::Type` because the class has a field named `Type`, which hides
// the template inside the class's scope. `id` is not registered, so it has to be assigned
// separately.
void WeaponParamsObj::describe(vexa::Type<WeaponParamsObj>& type) {
    type.field("desc", &WeaponParamsObj::desc)
        .field("icon", &WeaponParamsObj::icon)
        .field("hudicon", &WeaponParamsObj::hudicon)
        .field("go", &WeaponParamsObj::go)
        .field("bulletGo", &WeaponParamsObj::bulletGo)
        .field("weaponType", &WeaponParamsObj::weaponType)
        .field("UsingBullets", &WeaponParamsObj::UsingBullets)
        .field("bulletGroup", &WeaponParamsObj::bulletGroup)
        .field("zoom", &WeaponParamsObj::zoom)
        .field("clipSize", &WeaponParamsObj::clipSize)
        .field("currentClipSizeIndex", &WeaponParamsObj::currentClipSizeIndex)
        .field("puckupAmount", &WeaponParamsObj::puckupAmount)
        .field("maxAmount", &WeaponParamsObj::maxAmount)
        .field("initialAmountArray", &WeaponParamsObj::initialAmountArray)
        .field("initialAmountIndex", &WeaponParamsObj::initialAmountIndex)
        .field("initialAmount", &WeaponParamsObj::initialAmount)
        .field("gibs", &WeaponParamsObj::gibs)
        .field("reloadTime", &WeaponParamsObj::reloadTime)
        .field("currentReloadTimeIndex", &WeaponParamsObj::currentReloadTimeIndex)
        .field("BulletsType", &WeaponParamsObj::BulletsType)
        .field("DeltaShotArray", &WeaponParamsObj::DeltaShotArray)
        .field("currentDeltaShotIndex", &WeaponParamsObj::currentDeltaShotIndex)
        .field("DeltaShot", &WeaponParamsObj::DeltaShot)
        .field("Damage", &WeaponParamsObj::Damage)
        .field("currentDamageIndex", &WeaponParamsObj::currentDamageIndex)
        .field("AccuracyArray", &WeaponParamsObj::AccuracyArray)
        .field("currentAccuracyIndex", &WeaponParamsObj::currentAccuracyIndex)
        .field("Distance", &WeaponParamsObj::Distance)
        .field("Type", &WeaponParamsObj::Type)
        .field("fatalDistance", &WeaponParamsObj::fatalDistance)
        .field("Accuracy", &WeaponParamsObj::Accuracy)
        .field("showAccuracy", &WeaponParamsObj::showAccuracy)
        .field("AccuracyOffset", &WeaponParamsObj::AccuracyOffset)
        .field("AccuracyRestore", &WeaponParamsObj::AccuracyRestore)
        .field("weaponGroup", &WeaponParamsObj::weaponGroup)
        .field("page", &WeaponParamsObj::page)
        .field("hidden", &WeaponParamsObj::hidden)
        .field("needLevel", &WeaponParamsObj::needLevel)
        .field("order", &WeaponParamsObj::order)
        .field("heavy", &WeaponParamsObj::heavy)
        .field("autoFire", &WeaponParamsObj::autoFire)
        .field("price", &WeaponParamsObj::price)
        .field("weaponFlags", &WeaponParamsObj::weaponFlags)
        .field("caseType", &WeaponParamsObj::caseType);
}

// Values are looked up on every call and not cached, so a changed index takes effect at the next
// read. DeltaShot, Accuracy and initialAmount are separate plain fields; changing the index beside
// their tables does not update them by itself.
float WeaponParamsObj::damageNow() const { return atLevel(Damage, currentDamageIndex); }
std::int32_t WeaponParamsObj::clipSizeNow() const { return atLevel(clipSize, currentClipSizeIndex); }
float WeaponParamsObj::reloadTimeNow() const { return atLevel(reloadTime, currentReloadTimeIndex); }

}  // namespace vexa
