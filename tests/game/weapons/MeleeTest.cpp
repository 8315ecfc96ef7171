/*
 * Drives a melee weapon's attack through the runtime frame by frame and checks when the blow
 * lands, on whom, and what its message carries. The fixture builds a holder with a body and an axe
 * owned by it; tests add a target, start the attack as a routine and advance the clock. A probe
 * component on the target records the damage messages sent to it. A separate test samples the
 * light sword's pulse.
 */
#include <vector>

#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/Vexa.h"
#include "game/player/Pawn.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/MeleeWeapon.h"

namespace vexa {
namespace {

constexpr double kFrame = 1.0 / 50;

class BlowProbe : public Component {
public:
    static void describe(Type<BlowProbe>& type) { type.message("ApplyDamage", &BlowProbe::ApplyDamage); }
    std::vector<DamageMessage> hits;
    // Stores a copy, so the record outlives the message passed by reference.
    void ApplyDamage(DamageMessage& dm) { hits.push_back(dm); }
};

class MeleeScene : public ::testing::Test {
protected:
    MeleeScene() {
        registerAllTypes(types());
        // The constructor runs again for the next test against the same types(), so the probe is
        // added just once.
        if (!types().find<BlowProbe>()) types().add<BlowProbe>("BlowProbe");
        Vexa::reset();
        Vexa::attach(runtime);
        Object& holder = runtime.createObject("Holder");
        holder.addComponent<BoxCollider>().setSize({0.6f, 1.8f, 0.6f});
        owner = holder.addComponent<Pawn>();
        Object& axe = runtime.createObject("Axe");
        weapon = axe.addComponent<MeleeWeapon>();
        weapon->owner = owner;
        weapon->shootDelay = 0.3f;
        runtime.frame(kFrame);
    }
    ~MeleeScene() override { Vexa::reset(); }

    Object& combatant(glm::vec3 at) {
        Object& o = runtime.createObject("Enemy");
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().setSize({0.6f, 1.8f, 0.6f});
        o.addComponent<Pawn>();
        o.addComponent<BlowProbe>();
        return o;
    }
    void swing(glm::vec3 at, std::int16_t damage) {
        DamageMessage dm;
        dm.damage = damage;
        dm.id_killer = 3;
        dm.weaponType = 7;
        weapon->startRoutine(weapon->MeleeAttack(at, dm));
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) runtime.frame(kFrame);
    }

    Runtime runtime{types()};
    Physics physics{runtime};
    Ref<Pawn> owner;
    Ref<MeleeWeapon> weapon;
};

TEST_F(MeleeScene, TheBlowLandsAfterTheSwingOnTheCombatantAtThePointStruck) {
    Object& enemy = combatant({0, 0, 1.5f});
    auto& hits = enemy.getComponent<BlowProbe>()->hits;
    swing({0, 0, 1.3f}, 50);
    run(0.2);
    EXPECT_TRUE(hits.empty()) << "not before the swing has come round";
    // The delay is 0.3 s: about 0.2 s have passed so far, about 0.4 s after this run.
    run(0.2);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damage, 50);
    // swing() leaves attacker, damagePos and tr unset; the attack itself fills them in.
    EXPECT_EQ(hits[0].attacker.tryGet(), owner.tryGet());
    EXPECT_EQ(hits[0].damagePos, glm::vec3(0, 0, 1.3f));
    EXPECT_EQ(hits[0].tr.tryGet(), &enemy);
}

TEST_F(MeleeScene, ASwingAtAirOrAtTheSwingersOwnBodyHurtsNobody) {
    Object& enemy = combatant({5, 0, 5});
    // The first point touches no collider; the second is 0.2 from the owner's centre, inside its
    // half depth of 0.3.
    for (glm::vec3 at : {glm::vec3(0, 0, 3), glm::vec3(0, 0, 0.2f)}) {
        swing(at, 50);
        run(0.4);
    }
    EXPECT_TRUE(enemy.getComponent<BlowProbe>()->hits.empty());
}

TEST(LightSword, TheGlowPulsesBetweenHalfAndFull) {
    for (float t = 0; t < 1; t += 0.013f) {
        EXPECT_GE(LightSwordScript::pulse(t), 0.5f);
        EXPECT_LE(LightSwordScript::pulse(t), 1.0f);
    }
}

}  // namespace
}  // namespace vexa
