#pragma once

#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "game/world/BlockType.h"

namespace vexa {
class Material;
class Template;
}  // namespace vexa

namespace vexa::map {

/// A cube set: what every cube type is, the chunk block template and the map item templates by
/// item number (an entry may be empty).
class CubeGenAssets : public Component {
public:
    static void describe(Type<CubeGenAssets>& type);

    std::vector<Ref<Material>> cubesMat;  ///< one per atlas; 1 is the transparent atlas
    Ref<Material> waterAnimMat;
    Ref<Material> lavaMat;
    std::vector<BlockType> blockTypes;  ///< one per cube type; its length sizes the world's tables
    Ref<Template> blockTemplate;
    std::vector<Ref<Template>> gameItemsGO;

    /// Lays the drawn cube types out on the atlases (an authoring tool).
    void DoAtlas() { layOutAtlases(blockTypes); }
};

}  // namespace vexa::map
