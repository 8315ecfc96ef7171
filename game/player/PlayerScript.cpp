#include "game/player/PlayerScript.h"

#include <random>

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/base/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerRandom.h"

namespace vexa {

std::vector<std::string> PlayerScript::_teamColor;

Random& playerRandom() {
    static Random random(static_cast<std::uint64_t>(std::random_device{}()));
    return random;
}

void PlayerScript::describe(Type<PlayerScript>& type) {
    // Template references.
    type.field("playerConfig", &PlayerScript::playerConfig)
        .field("cameraComp", &PlayerScript::cameraComp, true)
        .field("bones", &PlayerScript::bones, true)
        .field("weaponObjHand", &PlayerScript::weaponObjHand, true)
        .field("flagHolder", &PlayerScript::flagHolder, true)
        .field("ragdoll", &PlayerScript::ragdoll, true)
        .field("survivalRespawnPrefab", &PlayerScript::survivalRespawnPrefab, true)
        .field("BountyHuntingStars", &PlayerScript::BountyHuntingStars)
        .field("firstPersonItemHands", &PlayerScript::firstPersonItemHands, true)
        .field("skin", &PlayerScript::skin, true)
        .field("head", &PlayerScript::head, true);
    // Tunable values.
    type.field("team", &PlayerScript::team)
        .field("maxArmor", &PlayerScript::maxArmor)
        .field("pointsForKillMe", &PlayerScript::pointsForKillMe)
        .field("killedMultiTimesMaxDeltaTime", &PlayerScript::killedMultiTimesMaxDeltaTime)
        .field("walkSpeed", &PlayerScript::walkSpeed)
        .field("runSpeed", &PlayerScript::runSpeed)
        .field("sprintSpeed", &PlayerScript::sprintSpeed)
        .field("saveFallVelocity", &PlayerScript::saveFallVelocity)
        .field("fallDamage", &PlayerScript::fallDamage)
        .field("maxStamina", &PlayerScript::maxStamina)
        .field("_JUMP_STAMINA_COST", &PlayerScript::_JUMP_STAMINA_COST)
        .field("stepDeltaTime", &PlayerScript::stepDeltaTime)
        .field("freezed", &PlayerScript::freezed)
        .field("paused", &PlayerScript::paused)
        .field("onlyMove", &PlayerScript::onlyMove)
        .field("minimumY", &PlayerScript::minimumY)
        .field("maximumY", &PlayerScript::maximumY)
        .field("fieldOfView", &PlayerScript::fieldOfView)
        .field("fieldOfViewAim", &PlayerScript::fieldOfViewAim)
        .field("fieldOfViewZoom", &PlayerScript::fieldOfViewZoom)
        .field("fpsSlowdownMul", &PlayerScript::fpsSlowdownMul)
        .field("fpsReturnTime", &PlayerScript::fpsReturnTime)
        .field("waterColor", &PlayerScript::waterColor)
        .field("defaultFog", &PlayerScript::defaultFog)
        .field("defaultFogColor", &PlayerScript::defaultFogColor)
        .field("defaultFogDensity", &PlayerScript::defaultFogDensity)
        .field("updatePlayerTimeout", &PlayerScript::updatePlayerTimeout);
    // Runtime state that the driver and tests read.
    type.field("onlineId", &PlayerScript::onlineId)
        .field("uid", &PlayerScript::uid)
        .field("playerName", &PlayerScript::playerName)
        .field("health", &PlayerScript::health)
        .field("maxHealth", &PlayerScript::maxHealth)
        .field("armor", &PlayerScript::armor)
        .field("kills", &PlayerScript::kills)
        .field("deadTimes", &PlayerScript::deadTimes)
        .field("frags", &PlayerScript::frags)
        .field("score", &PlayerScript::score)
        .field("level", &PlayerScript::level)
        .field("currentWeapon", &PlayerScript::currentWeapon)
        .field("moveDir", &PlayerScript::moveDir)
        .field("grounded", &PlayerScript::grounded)
        .field("_stamina", &PlayerScript::_stamina)
        .field("jetPackFuel", &PlayerScript::jetPackFuel)
        .field("JetPackOn", &PlayerScript::JetPackOn)
        .field("jetPackDressed", &PlayerScript::jetPackDressed)
        .field("typePhys", &PlayerScript::typePhys)
        .field("rotationX", &PlayerScript::rotationX)
        .field("rotationY", &PlayerScript::rotationY)
        .field("view3face", &PlayerScript::view3face)
        .field("_aimMode", &PlayerScript::_aimMode)
        .field("isDriveTransport", &PlayerScript::isDriveTransport)
        .field("controlDown", &PlayerScript::controlDown);
    describeMovement(type);
    describeVehicles(type);
    describeAim(type);
    describeOverlays(type);
    describeCameras(type);
    describeAppearance(type);
    describeWeapons(type);
    describeItems(type);
    describeShots(type);
    describeDamage(type);
    describeDeath(type);
    describeSpawn(type);
    describeSync(type);
    describeChat(type);
}

}  // namespace vexa
