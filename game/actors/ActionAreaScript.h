#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Asset.h"
#include "game/actors/GameMapItem.h"

namespace vexa {

class Object;
class Template;

enum class AAType : std::int32_t { doorVertical = 0, doorHorizontal = 1, lift = 2, forceField = 3 };

/// A box of cubes that acts as one thing: a sliding door, a lift or a force field. Its record is
/// fourteen bytes: the corners, kind, material, status, sound, three properties and its id.
class ActionAreaScript : public GameMapItem {
public:
    static void describe(Type<ActionAreaScript>& type);

    std::int32_t x1 = 0, y1 = 0, z1 = 0;
    std::int32_t x2 = 0, y2 = 0, z2 = 0;
    AAType type = AAType::doorVertical;
    std::int32_t materialType = 0;  ///< the cube type whose look the area takes
    float coordState = 1;           ///< open fraction, 0 closed to 1 open
    std::int32_t status = 0;        ///< 1 on (open, running, present), 0 off
    std::int32_t soundType = 0;
    std::int32_t id = -1;
    std::int32_t prop1 = 0;  ///< speed: a full stroke takes (prop1 + 1) / 10 seconds
    std::int32_t prop2 = 0;  ///< slide direction of a horizontal door, 0 to 3
    std::int32_t prop3 = 0;
    Ref<Template> AAsimplePrefab;
    std::vector<Ref<Object>> AAsamples;
    float maxHeight = 0;

    /// Gives the area all its parameters; `_coordState` is the open fraction on a byte scale.
    void SetParameters(int _x1, int _y1, int _z1, int _x2, int _y2, int _z2, int _type, int _materialType,
                       int _status, int _coordState, int _soundType, int _prop1, int _prop2, int _prop3,
                       int _id);

    void SaveMap(VexaStream& bw) override;
    void LoadMap(VexaStream& br) override;

    /// Whether the last SetParameters asked for new geometry.
    bool geometryChanged() const { return geometryChanged_; }

private:
    bool geometryChanged_ = false;
};

}  // namespace vexa
