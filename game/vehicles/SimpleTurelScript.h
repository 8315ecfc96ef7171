#pragma once

#include <vector>

#include "engine/scene/Routine.h"
#include "game/vehicles/TransportScript.h"

namespace vexa {

class ParticleSystem;

/// The mounted gun's heat and aim rules.
namespace turret {
/// Heat after one volley: 0.1, and 0.3 more when that takes it above 1.
float heatAfterShot(float overHeat);
/// Heat after cooling for `dt` seconds.
float cool(float overHeat, float dt);
/// Whether the gunner's fire control may fire now.
bool canFire(float fireAxis, float overHeat, float now, float lastShootTime, float shootDeltaTime);
/// The new elevation from the platform's current one and the vertical look axis, clamped to +-35.
float elevation(float z, float mouseY);
}  // namespace turret

/// A mounted multi-barrel gun manned like a vehicle: seat 0 aims the platform with the look axes
/// and fires volleys, one bullet from each muzzle in turn. Firing heats the gun; above 1 it waits
/// until it has cooled.
class SimpleTurelScript : public TransportScript {
public:
    static void describe(Type<SimpleTurelScript>& type);

    Ref<Object> platform;
    std::vector<Ref<Object>> turrelGun;
    std::vector<Ref<Object>> turrelShoot;
    float damage = 20;
    float distance = 1000;
    float shootDeltaTime = 0.5f;
    float lastShootTime = -1000;
    Ref<Template> bulletPrefab;
    float overHeat = 0;
    std::vector<Ref<ParticleSystem>> muzleflash;
    std::vector<float> lasttimeflash;
    glm::quat newRotation{1, 0, 0, 0};
    float newOverHeat = 0;
    bool flagNewData = false;

    void TransportInit() override;
    void TransportDrive(int numDriver) override;
    void TransportUpdate(int numPlace) override;
    void NetSender(int numPlace) override;
    void DriveCar();
    void CreateShot(glm::vec3 rayOrigin, glm::vec3 rayDirection);
    Routine CreateBullet(glm::vec3 shotPoint, DamageMessage dm);
    void _CreateShot(glm::vec3 rayOrigin, glm::vec3 rayDirection, const MessageInfo& info);
    void _NS(glm::quat rotation, float heat, const MessageInfo& info);
};

}  // namespace vexa
