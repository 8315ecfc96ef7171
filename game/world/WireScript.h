#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "game/world/CubeGrid.h"

namespace vexa::map {

enum class TriggerTargetType : std::int32_t { noTarget = 0, AA = 1, trigger = 2, item = 3, coords = 4 };

/// A wire of a legacy map: links a trigger to what it acts on. The trigger drives it.
class WireScript : public Component {
public:
    static void describe(Type<WireScript>& type);

    Ref<Object> targetObj;
    Int3 targetCube;
    TriggerTargetType targetType = TriggerTargetType::noTarget;
    std::int32_t id = 0;
    float delay = 0;  ///< fifths of a second

    /// Links the wire to its trigger and target, found in the current world.
    void SetParameters(int triggerId_1, int triggerId_2, int _delay, int _targetType, int _xt, int _yt,
                       int _zt, int _id);
};

}  // namespace vexa::map
