/*
 * Moves an object along navigation corners, one step per WalkingFollowTarget call. Each call first
 * replans if the period has run out, then may look ahead for an obstacle and plan a detour, and
 * otherwise settles the object on the ground and steps toward the next corner. Falls share their
 * state between DoPhysics, which runs them, and the walking code, which can start or end one.
 * While a fall is in progress, horizontal steps and periodic replanning wait.
 */
#include "game/actors/PathFinderMoveScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/navigation/NavComponents.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/core/Vexa.h"
#include "game/match/WorldHolderScript.h"

namespace vexa {

namespace {
/// Layer 0 and the cubes.
constexpr LayerMask kSolid = 257;
}  // namespace

void PathFinderMoveScript::describe(Type<PathFinderMoveScript>& type) {
    type.field("refindPathPeriod", &PathFinderMoveScript::refindPathPeriod)
        .field("deltaHeightTransform", &PathFinderMoveScript::deltaHeightTransform)
        .field("speed", &PathFinderMoveScript::speed)
        .field("actorSize", &PathFinderMoveScript::actorSize);
}

// Ten times the sum of the axis distances: from (0, 0, 0) to (1, 2, 3) gives 60.
int PathFinderMoveScript::GetDistToTarget(int x1, int y1, int z1, int x2, int y2, int z2) {
    return 10 * (std::abs(x2 - x1) + std::abs(y2 - y1) + std::abs(z2 - z1));
}

// Positive root of speed * t + a * t * t / 2 = height. Speed 4, gravity -15 and height 3.5 give
// (11 - 4) / 15, about 0.47 seconds. Zero gravity returns 0 instead of dividing by zero.
float PathFinderMoveScript::fallTime(float speed, float g, float height) {
    const float a = std::abs(g);
    if (a <= 0) return 0;
    return (std::sqrt(speed * speed + 2 * a * height) - speed) / a;
}

float PathFinderMoveScript::gravityY() const {
    if (Physics* physics = Physics::of(runtime())) return physics->world().gravity().y;
    return -15;
}

void PathFinderMoveScript::SetPathFinderParams(float _speed, float _jumpSpeed, int _charSizeY) {
    speed = _speed;
    jumpSpeed = _jumpSpeed;
    charSizeY = _charSizeY;
    // From here on the walking code sets lastOccupiedPoint, and onUpdate no longer overwrites it
    // from the transform.
    isMine = true;
}

void PathFinderMoveScript::onStart() {
    // These are placeholders: pathLength, not the vector's size, says how many corners remain.
    path.assign(100, glm::vec3(0));
    lastPathPoint = transform().position();
    lastOccupiedPoint = transform().position();
    if (auto collider = object().getComponent<Collider>()) {
        // Extents are half sizes. The larger of width and height becomes the reach for corners;
        // depth z is not considered.
        const glm::vec3 size = collider->bounds().extents * 2.0f;
        actorSize = std::max(size.x, size.y);
    }
}

void PathFinderMoveScript::onUpdate() {
    if (!isMine) lastOccupiedPoint = transform().position() - glm::vec3(0, deltaHeightTransform, 0);
}

void PathFinderMoveScript::FindPathToVector3Walking(glm::vec3 pos) {
    Navigation* navigation = Navigation::of(runtime());
    if (!navigation) return;
    const NavPath found = navigation->findPath(transform().position(), pos);
    if (found.status == NavPath::Status::Invalid || found.corners.empty()) return;
    const glm::vec3 offset = Vexa::WHS ? Vexa::WHS->navmeshOffset : glm::vec3(0);
    const std::size_t n = found.corners.size();
    path.assign(n, glm::vec3(0));
    // Corners A, B, C are stored as C, B, A with pathLength 3, so path[pathLength - 1] is the next
    // one and dropping it is a mere decrement.
    for (std::size_t i = 0; i < n; ++i) path[i] = found.corners[n - 1 - i] - offset;
    pathLength = static_cast<std::int32_t>(n);
}

void PathFinderMoveScript::startFall(glm::vec3 from, glm::vec3 to, float height) {
    flagFall = true;
    flagFrom = from;
    flagTo = to;
    flagTimeFrom = runtime().time();
    flagTimeTo = flagTimeFrom + fallTime(speed, gravityY(), height);
}

void PathFinderMoveScript::DoPhysics() {
    glm::vec3 pos = transform().position();
    Physics* physics = Physics::of(runtime());
    // The ray starts 2 above the origin and is 4 long, so it finds ground from 2 above to 2 below.
    const auto hit =
        physics ? physics->raycast(pos + glm::vec3(0, 2, 0), glm::vec3(0, -1, 0), 4, kSolid) : std::nullopt;
    if (hit) {
        const float h = pos.y - hit->point.y;
        // A gap of 1.5 starts a fall, while a step of 0.4 down or 0.6 up is taken at once below.
        if (h > 1 && !flagFall) {
            startFall(pos, hit->point, h);
        } else if (std::abs(h) > 0.01f) {
            // This also ends a fall in progress: the object lands on the ground below it.
            pos.y = hit->point.y;
            transform().setPosition(pos);
            flagFall = false;
        }
    }
    if (flagFall) {
        const float g = gravityY();
        // Capping the time at the planned duration stops the object at the end height: with speed
        // 4, gravity -15 and height 3.5 the offset settles at -3.5, plus deltaHeightTransform.
        const float t = std::min(runtime().time() - flagTimeFrom, flagTimeTo - flagTimeFrom);
        transform().setPosition(flagFrom +
                                glm::vec3(0, 0.5f * g * t * t - speed * t + deltaHeightTransform, 0));
    }
}

void PathFinderMoveScript::Translate(glm::vec3 dir) {
    DoPhysics();
    if (!flagFall) transform().setPosition(transform().position() + dir);
}

void PathFinderMoveScript::WalkingFollowTarget(glm::vec3 targetPos) {
    const float now = runtime().time();
    auto replan = [&] {
        FindPathToVector3Walking(targetPos);
        // Backdating by up to half a second varies the interval: with a period of 3 the next
        // regular plan comes after 2.5 to 3 seconds. The time is set even if the query failed, so
        // a failure also waits.
        lastRefindPath = now - random_.range(0.0f, 0.5f);
    };
    if (now - lastRefindPath > refindPathPeriod && !flagFall) replan();
    if (pathLength <= 0) return;

    if (now > avoidTime) {
        Physics* physics = Physics::of(runtime());
        const glm::vec3 from = transform().position() + glm::vec3(0, 0.5f, 0);
        const auto hit = physics ? physics->raycast(from, transform().forward(), 4) : std::nullopt;
        // Comparing roots keeps the object from avoiding its own colliders.
        if (hit && &const_cast<Object&>(hit->collider->object()).root() != &object().root()) {
            log::info("avoid");
            const glm::quat turn =
                glm::angleAxis(glm::radians(random_.range(-90.0f, 90.0f)), transform().up());
            // The detour goal is the hit point shifted along the surface normal, turned by up to
            // 90 degrees either way. lastRefindPath stays as it is, so the next regular plan leads
            // back to the target.
            FindPathToVector3Walking(hit->point + (turn * hit->normal) * random_.range(-1.0f, 3.0f));
            avoidTime = now + random_.range(0.7f, 5.0f);
            return;
        }
        avoidTime = now + 1;
    }

    DoPhysics();
    const glm::vec3 corner = path[static_cast<std::size_t>(pathLength - 1)];
    lastOccupiedPoint = corner;
    const glm::vec3 e = corner + glm::vec3(0, deltaHeightTransform, 0);
    glm::vec3 pos = transform().position();
    const glm::vec3 flat(e.x - pos.x, 0, e.z - pos.z);
    // Skipping a near-zero direction avoids normalizing a zero vector when the corner is straight
    // above or below.
    if (glm::dot(flat, flat) > 1e-8f) transform().setRotation(math::lookRotation(glm::normalize(flat)));
    if (!flagFall) {
        const glm::vec3 to = e - pos;
        const float len = glm::length(to);
        // Despite its name this is a velocity in units per second, hence the product with
        // deltaTime.
        moveDirection = len > 1e-6f ? to / len * speed : glm::vec3(0);
        pos += moveDirection * runtime().deltaTime();
        transform().setPosition(pos);
    }
    if (glm::distance(transform().position(), e) < actorSize) {
        lastPathPoint = corner;
        --pathLength;
        flagFall = false;
        if (pathLength <= 0 || now - lastRefindPath > refindPathPeriod) replan();
        // The plan above may have failed and left no corners, so the length is tested again before
        // indexing.
        if (pathLength > 0) {
            const glm::vec3 next = path[static_cast<std::size_t>(pathLength - 1)];
            const float dx = next.x - lastPathPoint.x, dz = next.z - lastPathPoint.z;
            const float drop = lastPathPoint.y - next.y;
            // A next corner exactly below the last one is a ledge: from (3, 8, 5) to (3, 5, 5) the
            // drop of 3 is fallen, not walked.
            if (dx == 0 && dz == 0 && drop > 1) startFall(lastPathPoint, next, drop);
        }
    }
}

}  // namespace vexa
