#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "game/world/CubeKinds.h"

namespace vexa::movement {

// Tuning of the avatar's movement that content does not set. Speeds in metres per second.
inline constexpr float kDefaultGravity = -15;    ///< metres per second squared, without a match
inline constexpr float kSprintDrain = 2;         ///< stamina a second of sprinting costs
inline constexpr float kStaminaPause = 5;        ///< seconds after spending before stamina refills
inline constexpr float kStaminaRefill = 0.8f;    ///< stamina regained per second
inline constexpr float kJumpStaminaNeeded = 1;   ///< a jump needs more than this
inline constexpr float kJetPackThrust = 8;       ///< upward acceleration of the jet pack
inline constexpr float kJetPackTopSpeed = 8;     ///< the jet pack climbs no faster
inline constexpr float kJetPackBurn = 0.3f;      ///< tank share burnt per second of thrust
inline constexpr float kJetPackRefill = 0.04f;   ///< tank share refilled per second
inline constexpr float kJetPackMinFuel = 0.01f;  ///< below this the jet pack does not fire
inline constexpr float kWaterShare = 0.5f;       ///< share of the planar speed kept in water, ladders, lifts
inline constexpr float kSwimUp = 0.6f;           ///< share of the jump speed for swimming and climbing
inline constexpr float kSinkFactor = 20;         ///< water sinking speed is gravity × frame time × this
inline constexpr float kLiftSpeed = 5;

struct Speeds {
    float walk = 2, run = 5, sprint = 10;
};

/// Forward speed for the controls of this frame.
float forwardSpeed(const Speeds& s, bool forward, bool backward, bool sprint, float analogY);
/// Velocity in water, in the avatar's frame.
glm::vec3 swim(float side, float forward, float jumpSpeed, float gravity, float dt, bool supported, bool jump,
               bool down);
/// Velocity on a ladder cell.
glm::vec3 climb(float side, float forward, float jumpSpeed, bool jump, bool down);
/// Velocity in a lift cell.
glm::vec3 lift(float side, float forward, float jumpSpeed, bool jump);
/// The jet pack's tank after a frame.
float refuel(float fuel, bool burning, float dt);
/// Damage of a landing at this vertical speed, or none when it is harmless.
std::optional<int> landingDamage(float verticalSpeed, float safeSpeed, float damagePerSpeed);
/// Whether gravity and landings act in a cell of this kind.
bool feelsGravity(CubePhys kind);
/// The first-person weapon's sway after a frame of look input.
glm::vec3 sway(glm::vec3 sway, float mouseX, float mouseY, float mul, float returnRate, float dt);

}  // namespace vexa::movement
