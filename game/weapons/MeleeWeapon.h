#pragma once

#include <glm/glm.hpp>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/WeaponScript.h"

namespace vexa {

class Material;

/// A blade or club: a swing, and a moment later a blow to the first combatant at the point struck.
class MeleeWeapon : public WeaponScript {
public:
    static void describe(Type<MeleeWeapon>& type);

    float shootDelay = 0.3f;  ///< seconds from the swing to the blow

    void WeaponShot(Template& bulletGO, glm::vec3 hitPoint, const DamageMessage& dm) override;
    Routine MeleeAttack(glm::vec3 shotPoint, DamageMessage dm);
};

/// Makes a glowing blade pulse.
class LightSwordScript : public Component {
public:
    static void describe(Type<LightSwordScript>& type);

    Ref<Material> lightSwordMat;
    Color col = Color::white();

    /// The glow's alpha at a time: between 0.5 and 1.
    static float pulse(float seconds);

protected:
    void onStart() override;
    void onUpdate() override;
};

/// Marks a flame thrower's model.
class FlameThrowerScript : public Component {
public:
    static void describe(Type<FlameThrowerScript>&) {}
};

}  // namespace vexa
