/*
 * Ties the avatar's tuning values to the names under which the type system knows them, so that the
 * avatar template can set them. Each text must match the name the content uses, whatever the C++
 * member is called.
 */
#include "game/player/PlayerConfig.h"

#include "engine/scene/Type.h"

namespace vexa {

// A tuning member added to the header needs an entry here too; without one it cannot be set by
// name and keeps its C++ default.
void PlayerConfig::describe(Type<PlayerConfig>& type) {
    type.field("autoaimAngle", &PlayerConfig::autoaimAngle)
        .field("autoaimForce", &PlayerConfig::autoaimForce)
        .field("accuracyOffsetTime", &PlayerConfig::accuracyOffsetTime)
        .field("thirdPersonOffset", &PlayerConfig::thirdPersonOffset)
        .field("folowSpeed", &PlayerConfig::folowSpeed)
        .field("sniperNoAimAccuracy", &PlayerConfig::sniperNoAimAccuracy)
        .field("sensitivityY", &PlayerConfig::sensitivityY)
        .field("spreadSize", &PlayerConfig::spreadSize)
        .field("maxHealth", &PlayerConfig::maxHealth)
        .field("height", &PlayerConfig::height)
        .field("heightCrounch", &PlayerConfig::heightCrounch)
        .field("autoFireDist", &PlayerConfig::autoFireDist)
        .field("autoFireDistAim", &PlayerConfig::autoFireDistAim)
        .field("sensitivityAim", &PlayerConfig::sensitivityAim)
        .field("fullShotDelay", &PlayerConfig::fullShotDelay)
        .field("thirdPersonYMul", &PlayerConfig::thirdPersonYMul)
        .field("headHeight", &PlayerConfig::headHeight)
        .field("teleportDist", &PlayerConfig::teleportDist)
        .field("anticheatDamageDist", &PlayerConfig::anticheatDamageDist)
        .field("anticheatFromDist", &PlayerConfig::anticheatFromDist);
}

}  // namespace vexa
