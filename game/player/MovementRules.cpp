/*
 * Computes the avatar's velocities, tank level, landing damage and weapon sway from the arguments
 * and the header's constants alone. Nothing is kept between calls, so fuel and sway carry over
 * only if the caller passes the last result back in.
 */
#include "game/player/MovementRules.h"

#include <algorithm>
#include <cmath>

namespace vexa::movement {

float forwardSpeed(const Speeds& s, bool forward, bool backward, bool sprint, float analogY) {
    // Sprinting ignores `analogY` and works only forward; sprint with backward falls through to
    // the run speed.
    if (forward && sprint) return s.sprint;
    if (forward || backward) return s.run * analogY;
    return 0;
}

glm::vec3 swim(float side, float forward, float jumpSpeed, float gravity, float dt, bool supported, bool jump,
               bool down) {
    // Gravity -15 and a 0.02 s frame give -6 m/s; jump or down replaces this value.
    float vy = supported ? 0.0f : gravity * dt * kSinkFactor;
    if (jump)
        vy = kSwimUp * jumpSpeed;
    else if (down)
        vy = -kSwimUp * jumpSpeed;
    return {kWaterShare * side, vy, kWaterShare * forward};
}

glm::vec3 climb(float side, float forward, float jumpSpeed, bool jump, bool down) {
    float vy = 0;
    if (jump)
        vy = jumpSpeed;
    else if (down)
        vy = -kSwimUp * jumpSpeed;
    return {kWaterShare * side, vy, kWaterShare * forward};
}

glm::vec3 lift(float side, float forward, float jumpSpeed, bool jump) {
    const float vy = jump ? jumpSpeed + kLiftSpeed : kLiftSpeed;
    return {kWaterShare * side, vy, kWaterShare * forward};
}

float refuel(float fuel, bool burning, float dt) {
    return burning ? std::max(0.0f, fuel - kJetPackBurn * dt) : std::min(1.0f, fuel + kJetPackRefill * dt);
}

std::optional<int> landingDamage(float verticalSpeed, float safeSpeed, float damagePerSpeed) {
    const float speed = std::abs(verticalSpeed);
    // A speed equal to the safe one is harmless.
    if (!(speed > safeSpeed)) return std::nullopt;
    // Speed -14 with 10 safe and 5 per unit gives 20; fractions are cut off.
    return static_cast<int>(damagePerSpeed * (speed - safeSpeed));
}

bool feelsGravity(CubePhys kind) { return kind == CubePhys::air || kind == CubePhys::solid; }

glm::vec3 sway(glm::vec3 s, float mouseX, float mouseY, float mul, float returnRate, float dt) {
    s.y -= mouseX * mul;
    s.x += mouseY * mul;
    // The cap keeps a long frame from swinging past zero.
    const float back = std::min(1.0f, dt * returnRate);
    s.x -= s.x * back;
    s.y -= s.y * back;
    return s;
}

}  // namespace vexa::movement
