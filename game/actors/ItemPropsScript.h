#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "game/world/CubeKinds.h"

namespace vexa {

class Template;

/// How a map item is placed.
enum class ItemPlaceType : std::int32_t {
    fourRotations = 0,
    onFloor = 1,
    onTheSide = 2,
    onTheCeil = 3,
    onTheItem = 4,
    justUse = 5
};

/// The descriptor on the root of every map item: which item it is, the cube it stands on, its state
/// and how it is placed and used. Everything comes from the item's template or from the map loader.
class ItemPropsScript : public Component {
public:
    static void describe(Type<ItemPropsScript>& type);

    bool magicItem = false;
    bool canTake = false;
    bool canMove = false;
    bool canRotate = false;
    bool canActivate = false;
    bool canSetup = false;
    std::int32_t id = 0;    ///< map-object id of the item's cube (x | z << 8 | y << 16)
    std::int32_t type = 0;  ///< item number
    std::int32_t state = 0;
    CubePhys phys = CubePhys::air;  ///< what the item makes of its cell
    ItemPlaceType placeType = ItemPlaceType::fourRotations;
    glm::vec4 lightColor{0, 0, 0, 0};  ///< light the item gives, when its grey value is above 0
    Ref<Template> shopGoPrefab;

    void MoveItem(glm::vec3 newPos) { (void)newPos; }
};

}  // namespace vexa
