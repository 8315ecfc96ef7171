#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Asset.h"

namespace vexa {

/// One weapon's data as content describes it: its tables of values by upgrade level, the level
/// of each in force, and its place in the shop.
// TODO(weapons): the weapon's remaining fields come with the weapons themselves.
class WeaponParamsObj : public Asset {
public:
    using Asset::Asset;

    std::int32_t id = 0;
    std::int32_t weaponGroup = 0;
    std::int32_t order = 0;
    std::int32_t needLevel = 0;

    std::vector<float> Damage;
    std::int32_t currentDamageIndex = 0;
    std::vector<float> AccuracyArray;
    std::int32_t currentAccuracyIndex = 0;
    std::vector<float> DeltaShotArray;
    std::int32_t currentDeltaShotIndex = 0;
    std::vector<std::int32_t> clipSize;
    std::int32_t currentClipSizeIndex = 0;
    std::vector<std::int32_t> initialAmountArray;
    std::int32_t initialAmountIndex = 0;

    float Accuracy = 0;
    float DeltaShot = 0;
    std::int32_t initialAmount = 0;
};

}  // namespace vexa
