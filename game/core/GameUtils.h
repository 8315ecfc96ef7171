#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Math.h"

namespace vexa {

class Object;
class Transform;
struct PhysicsHit;

/// The physics layers that the game names by number.
struct GameLayer {
    static inline int Cubes = 8;
    static constexpr int ThisPlayer = 9;
    static constexpr int Player = 10;
    static inline int Item = 13;
    static constexpr int Editor = 14;
    static inline int Bones = 17;
    static inline int Spectator = 18;
};

/// Masks of layers, a bit per layer.
struct GameLayerMask {
    static constexpr std::uint32_t solid = 257;
    static constexpr std::uint32_t other_objects = 46081;
    static constexpr std::uint32_t this_player = 512;
    static constexpr std::uint32_t player = 1024;
    static constexpr std::uint32_t bones = 131072;
    static constexpr std::uint32_t other_objects_and_bones = 177153;
    static constexpr std::uint32_t all = 177409;
};

enum class PlatformType : std::int32_t { Mobile = 0, PC = 1, Web = 2 };

struct VexaQuality {
    static constexpr int LOW = 0;
    static constexpr int HI = 2;
};

/// Marks an enumeration field to be edited as a set of flags; it has no effect in the game.
struct EnumFlagsAttribute {
    std::type_index tt = std::type_index(typeid(void));
};

/// A ray of unit direction.
struct GameRay {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
};

/// The scene-tree, layer and ray helpers the whole game shares.
struct GameUtils {
    /// The first hit of the ray whose collider does not belong to `go`'s tree; none clears the hit.
    static bool RaycastOther(const Object& go, const GameRay& ray, std::optional<PhysicsHit>& hitInfo,
                             float maxDistance, std::uint32_t layerMask);
    static float DistanceToLine(const GameRay& ray, glm::vec3 point);

    static void ChangeLayersRecursively(Object& trans, std::string_view name);
    static void SetLayersRecursively(Object& trans, std::string_view name);
    static void SetChildLayersRecursively(Object& trans, std::string_view name);
    static void SetLayersRecursively(Object& trans, int lid);
    static void ChangeLayersRecursively(Object& trans, std::string_view src, std::string_view dst);
    static Object* FindLayerRecursively(Object& trans, int lid);
    static Object* FindLayersRecursively(Object& trans, std::string_view name);
    static Object* FindChildRecursively(Object& trans, std::string_view name);

    /// The damage of an explosion at `pos` that reaches `dst` through the cube world.
    static float ExplosionRaycast(glm::vec3 pos, glm::vec3 dst, float normalDamage);
    /// The rule itself, over the cube faces the ray met in order (point and normal of each).
    static float ExplosionDamage(glm::vec3 pos, glm::vec3 dst, float normalDamage,
                                 const std::vector<std::pair<glm::vec3, glm::vec3>>& hits);

    static void HideRenderer(Object& go, bool b);
    /// "RRGGBB" in upper case; alpha is dropped.
    static std::string HexColor(Color color);
};

struct VexaApp {
    /// Phones are Mobile, the desktop is PC, the browser Web.
    static PlatformType detectPlatform();
};

/// The mouse cursor's lock, wherever there is a mouse.
struct VexaScreen {
    static bool lockCursor();
    static void setLockCursor(bool locked);
};

struct Extentions {
    static std::string safe(const std::optional<std::string>& str) { return str.value_or(std::string()); }
};

bool GetActive(const Object* target);

struct RandomExtensions {
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& array) {
        std::mt19937 random{std::random_device{}()};
        for (std::size_t n = array.size(); n >= 2; --n) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            std::swap(array[n - 1], array[pick(random)]);
        }
        return array;
    }
};

}  // namespace vexa
