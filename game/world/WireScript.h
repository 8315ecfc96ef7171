#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"
#include "game/world/CubeGrid.h"

namespace vexa {

/// A cube is saved as [x, y, z].
template <>
struct FieldCodec<map::Int3> {
    static void read(const Json& j, map::Int3& v, FieldContext&) {
        if (!j.isArray() || j.size() != 3) throw FieldError("expected a cube [x, y, z]");
        auto at = [&](std::size_t i) { return static_cast<std::int32_t>(j.at(i).asInt()); };
        v = map::Int3(at(0), at(1), at(2));
    }
    static Json write(const map::Int3& v) {
        Json out = Json::array();
        for (std::int32_t c : {v.x, v.y, v.z}) out.push(Json(static_cast<std::int64_t>(c)));
        return out;
    }
};

}  // namespace vexa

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
