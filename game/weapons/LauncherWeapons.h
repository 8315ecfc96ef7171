#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "game/weapons/WeaponScript.h"

namespace vexa {

class Object;

/// A launcher of networked grenades: only the shooter's client makes the grenade, which every
/// client then sees.
class GrenadeWeapon : public WeaponScript {
public:
    static void describe(Type<GrenadeWeapon>& type);

    Routine CreateBullet(Ref<Template> bulletGO, glm::vec3 shotPoint, glm::vec3 hitPoint,
                         DamageMessage dm) override;
};

/// A launcher of networked missiles.
class PTURSWeapon : public WeaponScript {
public:
    static void describe(Type<PTURSWeapon>& type);

    Ref<Object> bullet;  ///< a missile in flight, when the content ties one

    bool canShoot() override;
    void WeaponShot(Template& bulletGO, glm::vec3 hitPoint, const DamageMessage& dm) override;
    Routine CreateBullet(Ref<Template> bulletGO, glm::vec3 pos, glm::vec3 hitPoint,
                         DamageMessage dm) override;
};

}  // namespace vexa
