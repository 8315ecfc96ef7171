/*
 * Static helpers over the object tree, physics rays, the cursor and the platform. The layer
 * functions turn a name into a number and then walk the tree depth first. ExplosionRaycast gathers
 * the faces between two points and leaves the decision to ExplosionDamage, which needs no physics
 * and can be run on hand-made hits.
 */
#include "game/core/GameUtils.h"

#include <cmath>

#include <fmt/core.h>

#include "engine/input/Input.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "game/core/Vexa.h"

namespace vexa {

namespace {

template <class F>
void eachInTree(Object& o, const F& fn) {
    // The parent is handled before its children, which are visited whatever the function did with
    // the parent.
    fn(o);
    for (std::size_t i = 0; i < o.childCount(); ++i) eachInTree(o.child(i), fn);
}

int layerOf(const Object& o, std::string_view name) { return o.runtime().layerByName(name); }

}  // namespace

bool GameUtils::RaycastOther(const Object& go, const GameRay& ray, std::optional<PhysicsHit>& hitInfo,
                             float maxDistance, std::uint32_t layerMask) {
    hitInfo.reset();
    Physics* physics = Physics::of(go.runtime());
    if (!physics) return false;
    for (const PhysicsHit& hit : physics->raycastAll(ray.origin, ray.direction, maxDistance, layerMask)) {
        if (!hit.collider) continue;
        // Ownership is judged by the collider's topmost object, so `go` has to be the root of its
        // tree; for a child nothing would be filtered out.
        if (&hit.collider->object().root() == &go) continue;
        hitInfo = hit;
        return true;
    }
    return false;
}

float GameUtils::DistanceToLine(const GameRay& ray, glm::vec3 point) {
    // The cross product's length is the perpendicular distance only because the direction has
    // length 1. For direction (0,0,1) and an offset of (3,4,10) it is 5. The line extends both
    // ways, so points behind the origin count too.
    return glm::length(glm::cross(ray.direction, point - ray.origin));
}

void GameUtils::SetLayersRecursively(Object& trans, int lid) {
    if (lid < 0 || lid >= 32) return;  // a name the layer table does not know
    eachInTree(trans, [lid](Object& o) { o.setLayer(lid); });
}

void GameUtils::SetLayersRecursively(Object& trans, std::string_view name) {
    SetLayersRecursively(trans, layerOf(trans, name));
}

void GameUtils::ChangeLayersRecursively(Object& trans, std::string_view name) {
    SetLayersRecursively(trans, name);
}

void GameUtils::SetChildLayersRecursively(Object& trans, std::string_view name) {
    const int lid = layerOf(trans, name);
    if (lid < 0) return;
    // `trans` keeps its own layer; its children and everything below them change.
    for (std::size_t i = 0; i < trans.childCount(); ++i) SetLayersRecursively(trans.child(i), lid);
}

void GameUtils::ChangeLayersRecursively(Object& trans, std::string_view src, std::string_view dst) {
    const int from = layerOf(trans, src);
    const int to = layerOf(trans, dst);
    if (from < 0 || to < 0) return;
    eachInTree(trans, [from, to](Object& o) {
        // An object on another layer is left alone, but its descendants are still checked.
        if (o.layer() == from) o.setLayer(to);
    });
}

Object* GameUtils::FindLayerRecursively(Object& trans, int lid) {
    if (trans.layer() == lid) return &trans;
    for (std::size_t i = 0; i < trans.childCount(); ++i)
        if (Object* found = FindLayerRecursively(trans.child(i), lid)) return found;
    return nullptr;
}

Object* GameUtils::FindLayersRecursively(Object& trans, std::string_view name) {
    return FindLayerRecursively(trans, layerOf(trans, name));
}

Object* GameUtils::FindChildRecursively(Object& trans, std::string_view name) {
    if (trans.name() == name) return &trans;
    for (std::size_t i = 0; i < trans.childCount(); ++i)
        if (Object* found = FindChildRecursively(trans.child(i), name)) return found;
    return nullptr;
}

// Each face is judged by the angle between its normal and the way back to the blast, 0 being
// head-on. From 80 degrees it is ignored as grazing; up to 50 it blocks everything. In between it
// blocks within 1 unit of the blast and otherwise halves the damage: two such faces turn 100 into
// 25. Distance alone does not reduce the damage.
float GameUtils::ExplosionDamage(glm::vec3 pos, glm::vec3 dst, float normalDamage,
                                 const std::vector<std::pair<glm::vec3, glm::vec3>>& hits) {
    const glm::vec3 dir = dst - pos;
    const float length = glm::length(dir);
    // With both points equal there is no direction to divide out, and the damage is full.
    if (length <= 0) return normalDamage;
    const glm::vec3 back = -dir / length;
    float damage = normalDamage;
    for (const auto& [point, normal] : hits) {
        const float n = glm::length(normal);
        if (n <= 0) continue;
        // Rounding can push the dot product just past 1, where acos gives NaN; that would pass
        // both angle tests and halve the damage instead of blocking it.
        const float cosine = glm::clamp(glm::dot(normal / n, back), -1.0f, 1.0f);
        const float angle = glm::degrees(std::acos(cosine));
        if (angle >= 80) continue;
        if (angle <= 50) return 0;
        if (glm::distance(point, pos) <= 1) return 0;
        damage *= 0.5f;
    }
    return damage;
}

float GameUtils::ExplosionRaycast(glm::vec3 pos, glm::vec3 dst, float normalDamage) {
    const glm::vec3 dir = dst - pos;
    const float length = glm::length(dir);
    std::vector<std::pair<glm::vec3, glm::vec3>> hits;
    // The mask 256 is bit 8, the initial value of GameLayer::Cubes. Without a runtime or physics
    // the list stays empty and the full damage results.
    if (Vexa::attached() && length > 0)
        if (Physics* physics = Physics::of(Vexa::runtime()))
            for (const PhysicsHit& h : physics->raycastAll(pos, dir / length, length, 256))
                hits.emplace_back(h.point, h.normal);
    return ExplosionDamage(pos, dst, normalDamage, hits);
}

void GameUtils::HideRenderer(Object& go, bool b) {
    for (const Ref<Renderer>& r : go.getComponentsInChildren<Renderer>(false)) r->setEnabled(!b);
}

std::string GameUtils::HexColor(Color color) {
    // Clamping keeps each channel to two digits: 1.5 would otherwise give 383, or "17F". 0.5
    // becomes 127.5, rounds to 128 and prints as "80".
    auto channel = [](float v) { return static_cast<int>(std::lround(glm::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
}

PlatformType VexaApp::detectPlatform() {
#if defined(__EMSCRIPTEN__)
    return PlatformType::Web;
#elif defined(__ANDROID__)
    return PlatformType::Mobile;
#else
    // The desktop counts as a computer: it has a quit button and a mouse to look round with.
    return PlatformType::PC;
#endif
}

bool VexaScreen::lockCursor() {
    if (!Vexa::attached()) return false;
    const Input* input = Vexa::runtime().service<Input>();
    return input && input->cursorLocked();
}

void VexaScreen::setLockCursor(bool locked) {
    if (!Vexa::attached()) return;
    // A mouse that stands in for a finger stays free: locked, it would make no touches, and the
    // touch controls on screen could not be worked with it.
    if (Input* input = Vexa::runtime().service<Input>())
        input->setCursorLocked(locked && !input->mouseIsFinger());
}

// A null target counts as inactive.
bool GetActive(const Object* target) { return target && target->activeInHierarchy(); }

}  // namespace vexa
