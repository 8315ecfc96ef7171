#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace vexa {

/// The avatar's shared tuning, set on the avatar template. Angles are degrees, distances metres,
/// times seconds. The game only reads it.
class PlayerConfig : public Component {
public:
    static void describe(Type<PlayerConfig>& type);

    float autoaimAngle = 10;                      ///< half-angle of the cone the auto-aim takes a target in
    float autoaimForce = 1;                       ///< degrees of error turned per second per degree
    float accuracyOffsetTime = 0.1f;              ///< pause after a shot before the added spread shrinks
    glm::vec3 thirdPersonOffset{0.5f, 0, -1.5f};  ///< camera offset of the third-person and dead views
    float folowSpeed = 10;                        ///< how fast the dead player's camera follows its target
    float sniperNoAimAccuracy = 20;               ///< spread of a sniper weapon fired without aiming
    float sensitivityY = 1;                       ///< factor of the vertical look sensitivity
    float spreadSize = 0.2f;                      ///< crosshair size per unit of the spread's tangent
    int maxHealth = 100;
    float height = 2;               ///< standing height of the character controller; 0 squashes the avatar
    float heightCrounch = 1.5f;     ///< crouching height of the character controller
    float autoFireDist = 30;        ///< reach of auto-aim, auto-fire and the use ray
    float autoFireDistAim = 90;     ///< the same while aiming
    float sensitivityAim = 0.5f;    ///< factor of the look sensitivity while aiming
    float fullShotDelay = 1;        ///< longest interval between two complete shot messages
    float thirdPersonYMul = 0.8f;   ///< share of the pitch shown by the third-person body
    float headHeight = 1.43f;       ///< height above the origin where the head begins
    float teleportDist = 2;         ///< beyond this a copy glides to its observed place
    float anticheatDamageDist = 4;  ///< tolerance of the damage-claim check on the hit position
    float anticheatFromDist = 4;    ///< tolerance of the damage-claim check on the shooter's position
};

}  // namespace vexa
