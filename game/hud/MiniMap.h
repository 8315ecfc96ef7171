#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Object;
class Template;
class Texture;
class TestRespawnWeapons;
class UISprite;
class UITexture;

/// The radar: the level's picture under the local player, facing the way it looks, with a
/// marker for each player, weapon box and monster.
class MiniMap : public Component {
public:
    static void describe(Type<MiniMap>& type);

    Ref<UITexture> tx;
    Ref<UITexture> txCube;
    Ref<Texture> point;
    Ref<Texture> arrow;
    float detector = 30;
    glm::vec2 _mapscale{1};
    glm::vec3 _ct{0};
    glm::vec2 _offset{0};
    Ref<Template> item;
    std::vector<Ref<TestRespawnWeapons>> BoxWeapons;
    float _maxdist = 0;
    std::vector<Ref<UISprite>> _points;

    void EnableKillCube();
    /// A world position on the picture.
    glm::vec3 mapPosition(glm::vec3 p) const;
    /// Sets the picture up from a level's record, as at start.
    void setUp(const Ref<Texture>& picture, glm::vec2 center, glm::vec2 mapscale, glm::ivec3 levelSize,
               float viewWidth);

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void place(UISprite& marker, glm::vec3 avatar, glm::vec3 target);
    void resize(std::size_t n);

public:
    // used by battle royale
    /// The damaging zone, set by the mode when it creates it; the zone picture follows it.
    Ref<Object> killCube;
};

}  // namespace vexa
