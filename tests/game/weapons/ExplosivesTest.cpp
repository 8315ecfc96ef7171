/*
 * Fires, throws and places explosives in a small simulated scene and checks who is told of the
 * blast, how much it hurts and when the explosive disappears. The fixture owns a runtime with
 * physics; a test builds a template from JSON, sets out boxes that carry a recording component,
 * spawns the explosive and steps frames until contact or a timer sets it off. Damage travels as a
 * DamageMessage, handed to a fired or thrown explosive before its first frame and read back from
 * the recorder's hits. Blast distance runs to the nearest face of a box, so expected damage
 * follows from its position less half its size.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/base/Json.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/core/CachedObject.h"
#include "game/core/Vexa.h"
#include "game/player/Pawn.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/Grenades.h"
#include "game/weapons/Mines.h"
#include "game/weapons/Rockets.h"
#include "game/weapons/WeaponEnums.h"

namespace vexa {
namespace {

// Simulated seconds per step. The timed checks leave several steps of slack on both sides of the
// moment they look for.
constexpr double kFrame = 1.0 / 50;

/// Records what its object is told.
class BlastProbe : public Component {
public:
    static void describe(Type<BlastProbe>& type) {
        type.message("ApplyDamage", &BlastProbe::ApplyDamage)
            .message("ApplyFlash", &BlastProbe::ApplyFlash)
            .message("SetDamageParam", &BlastProbe::SetDamageParam);
    }
    std::vector<DamageMessage> hits;
    std::vector<glm::vec3> flashes;
    int params = 0;
    // The message arrives by reference and belongs to the sender, so a copy is kept for checks
    // made after the call has returned.
    void ApplyDamage(DamageMessage& dm) { hits.push_back(dm); }
    void ApplyFlash(glm::vec3 at) { flashes.push_back(at); }
    void SetDamageParam(DamageMessage&) { ++params; }
};

class Explosives : public ::testing::Test {
protected:
    Explosives() {
        TypeRegistry& t = types();
        registerAllTypes(t);
        // The registry is shared by the tests of this program while the fixture is built anew for
        // each one, so the probe is added just the first time.
        if (!t.find<BlastProbe>()) t.add<BlastProbe>("BlastProbe");
        // State left by an earlier test is dropped before the new runtime is attached. The runtime
        // is a member, so it already exists when this body runs.
        Vexa::reset();
        Vexa::attach(runtime);
    }
    ~Explosives() override {
        // The destructor body runs before the members are destroyed, so the cache and the globals
        // let go of scene objects while the runtime is still alive.
        CachedObject::ClearCache();
        Vexa::reset();
    }

    Template& templateOf(const std::string& text) {
        // Templates are held by pointer so that a reference returned earlier stays valid when a
        // later call makes the vector grow.
        templates.push_back(std::make_unique<Template>(runtime, "T", Json::parse(text)));
        return *templates.back();
    }
    // Builds a target: a collider for the blast to find and a probe to record what it is told.
    // With the default size its faces lie 0.5 from the centre.
    Object& box(glm::vec3 centre, int layer = 0, glm::vec3 size = {1, 1, 1}) {
        Object& o = runtime.createObject("Box");
        o.transform().setPosition(centre);
        o.setLayer(layer);
        o.addComponent<BoxCollider>().setSize(size);
        o.addComponent<BlastProbe>();
        return o;
    }
    BlastProbe& probe(Object& o) { return o.getComponent<BlastProbe>().get(); }
    // Killer 7 and team 1 are arbitrary marks that tests look for in the recorded hits. The weapon
    // number matters too: some tests pass a negative WeaponType code instead of a weapon id.
    static DamageMessage shot(std::int16_t damage, std::int16_t weapon = 6) {
        DamageMessage dm;
        dm.damage = damage;
        dm.id_killer = 7;
        dm.weaponType = weapon;
        dm.team = 1;
        return dm;
    }
    void run(double seconds) {
        // Adding 0.02 repeatedly is inexact in binary, so the loop may run one frame more than
        // seconds / kFrame.
        for (double t = 0; t < seconds; t += kFrame) runtime.frame(kFrame);
    }
    Object& make(Template& t, glm::vec3 at, glm::vec3 aim, DamageMessage dm) {
        Object& o = runtime.instantiate(t, at, glm::quat(1, 0, 0, 0));
        // Aim and damage are set before a frame is stepped, so the explosive has both when it
        // first updates. The message refers to this function's own copy of dm, which ends with the
        // call.
        o.transform().lookAt(aim);
        o.sendMessage("SetDamageParam", Arg::byReference(dm));
        return o;
    }

    // Physics and the templates are built from the runtime, so it is declared first: members are
    // constructed in this order and destroyed in reverse.
    Runtime runtime{types()};
    Physics physics{runtime};
    std::vector<std::unique_ptr<Template>> templates;
};

// The knee is a fraction of the radius. Up to and including it the factor is 1; beyond it the
// factor jumps down to 1 - d / radius.
TEST(BlastFalloff, IsFullToTheKneeThenDropsToWhatIsLeftOfTheRadius) {
    struct Case {
        float d, knee, want;
    };
    // With radius 10 and knee 0.7, distance 7 still gives 1, while 7.1 gives 1 - 0.71 = 0.29. At
    // the full radius nothing is left.
    for (const Case& c : {Case{0, 0.7f, 1}, Case{7, 0.7f, 1}, Case{7.1f, 0.7f, 0.29f}, Case{8, 0.8f, 1},
                          Case{8.1f, 0.8f, 0.19f}, Case{10, 0.8f, 0}})
        EXPECT_NEAR(steppedFalloff(c.d, 10, c.knee), c.want, 1e-4f) << c.d << " " << c.knee;
    EXPECT_EQ(steppedFalloff(1, 0, 0.7f), 0) << "a blast of no radius hurts nobody";
}

TEST_F(Explosives, ARocketFliesIntoAWallAndHurtsWhatLiesAroundOnceButNoCubesOrHitBoxes) {
    Template& t = templateOf(R"({"name": "R", "components": [{"type": "Rigidbody", "useGravity": false},
        {"type": "SphereCollider", "radius": 0.1},
        {"type": "RocketScript", "flySpeed": 20, "explosionRadius": 3}]})");
    // The wall's front face is at z = 5.5, so a rocket of radius 0.1 touches it after about 5.4
    // units, or 0.27 s at speed 20. The 0.6 s run covers that with room to spare.
    Object& wall = box({0, 0, 6}, 0, {4, 4, 1});
    // Its nearest face is 2.3 to the side of the burst, more than three quarters of the radius of
    // 3, so it must be hurt by less than the full 100.
    Object& beside = box({2.8f, 0, 4.5f});
    // This box and the next lie about one unit from the burst, well inside the radius. Their
    // layers, 17 and 8, are what keeps them unhurt, not their distance.
    Object& bone = box({-1.5f, 0, 4.5f}, 17);
    Object& cube = box({0, 1.5f, 4.5f}, 8);
    Object& far = box({0, 0, -6});
    // A Ref turns false once its object is destroyed, which lets the test see the rocket vanish; a
    // plain reference would dangle.
    Ref<Object> rocket = make(t, {0, 0, 0}, {0, 0, 6}, shot(100));
    run(0.6);
    ASSERT_FALSE(rocket) << "the rocket met the wall and is gone";
    ASSERT_EQ(probe(wall).hits.size(), 1u);
    EXPECT_EQ(probe(wall).hits[0].damage, 100);
    EXPECT_EQ(probe(wall).hits[0].id_killer, 7);
    EXPECT_EQ(probe(wall).hits[0].weaponType, 6);
    ASSERT_EQ(probe(beside).hits.size(), 1u);
    EXPECT_GT(probe(beside).hits[0].damage, 0);
    EXPECT_LT(probe(beside).hits[0].damage, 100);
    EXPECT_TRUE(probe(bone).hits.empty());
    EXPECT_TRUE(probe(cube).hits.empty());
    EXPECT_TRUE(probe(far).hits.empty());
    run(0.2);
    EXPECT_EQ(probe(wall).hits.size(), 1u) << "a rocket bursts once";
}

TEST_F(Explosives, ARocketWithoutDamageOnlyPushesAndAnArcHurtsJustWhatItTouchedCubesIncluded) {
    Template& t =
        templateOf(R"({"name": "R", "components": [{"type": "RocketScript", "explosionRadius": 3}]})");
    Object& crate = box({1, 0, 0});
    auto& body = crate.addComponent<Rigidbody>();
    // Without gravity or other contacts, any velocity along x must come from the blast.
    body.setUseGravity(false);
    Object& copy = make(t, {0, 0, 0}, {0, 0, 1}, shot(0));
    // One frame passes before Explode is called by hand, so the rocket's components have started.
    runtime.frame(kFrame);
    copy.getComponent<RocketScript>()->Explode(nullptr);
    EXPECT_TRUE(probe(crate).hits.empty());
    // The push is read from the body's velocity after a further frame. The crate stands on the +x
    // side of the burst, hence a positive x.
    runtime.frame(kFrame);
    EXPECT_GT(body.velocity().x, 0) << "loose bodies are still pushed";

    Object& cube = box({0, 0, 5}, 8);
    // Its nearest corner is roughly 0.3 from the burst, far inside the radius of 3. An ordinary
    // rocket would hurt it; with isElectro set it is left out because it is not the collider that
    // was touched.
    Object& other = box({0.8f, 0, 5});
    Object& arc = make(t, {0, 0, 4.4f}, {0, 0, 5}, shot(40));
    auto rocket = arc.getComponent<RocketScript>();
    rocket->isElectro = true;
    runtime.frame(kFrame);
    // Explode is told which collider was met. Without that argument an arc would have no touched
    // object to single out.
    rocket->Explode(&cube.getComponent<BoxCollider>().get());
    EXPECT_EQ(probe(cube).hits.size(), 1u) << "the cube it touched is told, as it shields itself";
    EXPECT_TRUE(probe(other).hits.empty());
}

// The car itself has no collider: the blast finds the child box and the hit is recorded on the
// parent in layer 15. The expected position is one unit above the car's origin, from y = -1 to y =
// 0.
TEST_F(Explosives, AnAreaHitWithAWeaponIdCarriesTheVehiclesChestAsItsPosition) {
    Template& t =
        templateOf(R"({"name": "R", "components": [{"type": "RocketScript", "explosionRadius": 3}]})");
    Object& car = runtime.createObject("Car");
    car.setLayer(15);
    car.transform().setPosition({0, -1, 2});
    car.addComponent<BlastProbe>();
    box({0, 0, 2}).setParent(&car);
    Object& r = make(t, {0, 0, 0}, {0, 0, 1}, shot(50));
    runtime.frame(kFrame);
    r.getComponent<RocketScript>()->Explode(nullptr);
    ASSERT_FALSE(probe(car).hits.empty());
    EXPECT_EQ(probe(car).hits[0].damagePos, glm::vec3(0, 0, 2));
}

TEST_F(Explosives, AGuidedRocketTurnsTowardWhatTheViewCentrePointsAt) {
    Template& t = templateOf(R"({"name": "G", "components": [{"type": "Rigidbody", "useGravity": false},
        {"type": "SphereCollider", "radius": 0.1},
        {"type": "NetRocketScript", "flySpeed": 10, "explosionRadius": 1}]})");
    // The target spans x from 10.5 to 13.5, so a rocket that kept flying along z at x = 0 would
    // miss it. A hit therefore proves that it was steered.
    Object& target = box({12, 0, 8}, 0, {3, 3, 3});
    Object& eye = runtime.createObject("Eye");
    eye.transform().setPosition({0, 0, 0});
    eye.transform().lookAt({12, 0, 8});
    auto& camera = eye.addComponent<Camera>();
    Ref<Object> rocket = make(t, {0, 0, 1}, {0, 0, 10}, shot(80, 11));
    runtime.frame(kFrame);
    auto guided = rocket->getComponent<NetRocketScript>();
    EXPECT_EQ(guided->correctPlayerPos, glm::vec3(0, 0, 1)) << "the pose to follow is where it starts";
    // The camera is assigned by hand after the first frame; the guided rocket takes its aim from
    // the centre of this view.
    guided->cameraComp = camera;
    // The way is about 14 units at speed 10, so 2.5 s leaves time for the turn.
    run(2.5);
    EXPECT_FALSE(rocket) << "it flew into the target it was steered at";
    ASSERT_EQ(probe(target).hits.size(), 1u);
    EXPECT_EQ(probe(target).hits[0].weaponType, 11);

    // Placed at y = 20 to keep the second flight clear of the target used above.
    Object& straight = make(t, {0, 20, 0}, {0, 20, 10}, shot(80));
    runtime.frame(kFrame);
    straight.getComponent<NetRocketScript>()->cameraComp = camera;
    eye.transform().lookAt({-10, 0, -10});  // open sky: nothing to steer at
    // Half a second at speed 10 is about 5 units, so a z above 3 shows steady flight, and x near 0
    // shows that it did not turn toward the view.
    run(0.5);
    EXPECT_NEAR(straight.transform().position().x, 0, 1e-3f);
    EXPECT_GT(straight.transform().position().z, 3) << "without an aim it keeps flying straight";
}

TEST_F(Explosives, ABoltSticksInWhatItStrikesAndHurtsTheCombatantAboveIt) {
    Template& t = templateOf(R"({"name": "B", "components": [{"type": "Rigidbody", "mass": 1,
        "useGravity": false}, {"type": "BoxCollider", "size": [0.05, 0.05, 0.6]},
        {"type": "BoltScript", "speed": 30}]})");
    // The combatant and its probe sit on the parent while the collider sits on the limb, so the
    // hit has to climb the hierarchy to be recorded.
    Object& monster = runtime.createObject("Monster");
    monster.addComponent<Pawn>().type = 0;
    monster.addComponent<BlastProbe>();
    Object& limb = runtime.createObject("Limb");
    limb.transform().setPosition({0, 0, 20});
    limb.addComponent<BoxCollider>().setSize({2, 2, 1});
    limb.setParent(&monster);
    // A plain reference is enough here: unlike a rocket, the bolt stays in the scene after it
    // strikes and is inspected afterwards.
    Object& bolt = make(t, {0, 0, 0}, {0, 0, 20}, shot(70, 12));
    auto collider = bolt.getComponent<BoxCollider>();
    runtime.frame(kFrame);
    EXPECT_TRUE(collider->isTrigger()) << "a shooter this client does not know arms late";
    // The limb's face is at 19.5 and the bolt's tip is 0.3 ahead of its centre, so it strikes
    // after 19.2 / 30 = 0.64 s, within this second.
    run(1.0);
    ASSERT_EQ(probe(monster).hits.size(), 1u);
    EXPECT_EQ(probe(monster).hits[0].damage, 70);
    EXPECT_EQ(bolt.parent(), &limb) << "the bolt sticks in the limb";
    EXPECT_TRUE(bolt.getComponent<Rigidbody>()->isKinematic());
}

TEST_F(Explosives, AGrenadeBurstsOnItsFuseWithFullDamageToEightTenthsAndRemovesItself) {
    Template& t = templateOf(R"({"name": "N", "components": [{"type": "NetGrenadeScript",
        "detonateTime": 1, "explosionRadius": 10}]})");
    Object& inside = box({0, 0, 8.5f});   // its box reaches to 8 of 10
    Object& beyond = box({0, 0, -9.1f});  // to 8.6
    Object& bone = box({3, 0, 0}, 17);
    Ref<Object> grenade =
        make(t, {0, 0, 0}, {0, 0, 1}, shot(200, static_cast<std::int16_t>(WeaponType::Grenade)));
    run(0.9);
    EXPECT_TRUE(probe(inside).hits.empty()) << "not before the fuse";
    run(0.3);
    ASSERT_EQ(probe(inside).hits.size(), 1u);
    EXPECT_EQ(probe(inside).hits[0].damage, 200);
    EXPECT_EQ(probe(inside).hits[0].weaponType, -3);
    EXPECT_EQ(probe(inside).hits[0].damagePos, glm::vec3(0)) << "a code, not a weapon id, keeps no position";
    ASSERT_EQ(probe(beyond).hits.size(), 1u);
    // The nearest face is 8.6 away, past the knee at 8, so the factor is 1 - 0.86 = 0.14 and 200 *
    // 0.14 = 28.
    EXPECT_NEAR(probe(beyond).hits[0].damage, 28, 1);
    EXPECT_TRUE(probe(bone).hits.empty());
    runtime.frame(kFrame);
    EXPECT_FALSE(grenade) << "the grenade is gone";
}

TEST_F(Explosives, AWallOfCubesShieldsWhatStandsBehindItFromTheBurst) {
    Template& t = templateOf(R"({"name": "N", "components": [{"type": "NetGrenadeScript",
        "detonateTime": 1, "explosionRadius": 10}]})");
    box({0, 0, 3}, 8, {6, 6, 1});     // cubes faced head-on
    // This box and the open one both start 5.5 from the burst, inside the full-damage range of 8.
    // Without the wall they would each take 200.
    Object& behind = box({0, 0, 6});  // in the wall's shadow
    Object& open = box({0, 0, -6});   // in the open, as near
    make(t, {0, 0, 0}, {0, 0, 1}, shot(200, static_cast<std::int16_t>(WeaponType::Grenade)));
    run(1.2);
    ASSERT_EQ(probe(open).hits.size(), 1u);
    EXPECT_EQ(probe(open).hits[0].damage, 200);
    // The damage is summed rather than the hits counted, so a message carrying zero damage is
    // still accepted.
    int shielded = 0;
    for (const DamageMessage& dm : probe(behind).hits) shielded += dm.damage;
    EXPECT_EQ(shielded, 0) << "the wall takes the whole blast";
}

// FindUp turns a surface normal into a direction lying in that surface. A zero normal has no
// direction and falls back to world up; a flat floor gives +z.
TEST(GrenadeEffect, StandsUprightOnTheSurfaceItHit) {
    EXPECT_EQ(NetGrenadeScript::FindUp(glm::vec3(0)), glm::vec3(0, 1, 0));
    EXPECT_EQ(NetGrenadeScript::FindUp(glm::vec3(0, 1, 0)), glm::vec3(0, 0, 1));
    // For this normal, about (0, 0.71, -0.71), a fitting result is (0, 0.71, 0.71): the dot
    // product is 0.5 - 0.5 = 0.
    const glm::vec3 slope = glm::normalize(glm::vec3(0, 1, -1));
    const glm::vec3 up = NetGrenadeScript::FindUp(slope);
    EXPECT_NEAR(glm::dot(up, slope), 0, 1e-5f);
    EXPECT_GT(up.z, 0) << "forward runs up the slope";
}

TEST_F(Explosives, AContactGrenadeBurstsOnTouchAndAFlashBlindsAfterTwoSecondsHurtingNobody) {
    Template& g = templateOf(R"({"name": "N", "components": [{"type": "Rigidbody", "useGravity": false},
        {"type": "SphereCollider", "radius": 0.1},
        {"type": "NetGrenadeScript", "isCollisionActivate": true, "explosionRadius": 2}]})");
    Object& wall = box({0, 0, 3}, 0, {4, 4, 1});
    Object& grenade = make(g, {0, 0, 0}, {0, 0, 3}, shot(90, 10));
    runtime.frame(kFrame);
    // Thrown after one frame toward the wall, whose face is at z = 2.5. The burst has to come from
    // touching it.
    grenade.getComponent<NetGrenadeScript>()->Throw({0, 0, 10});
    run(1.0);
    ASSERT_EQ(probe(wall).hits.size(), 1u);
    EXPECT_EQ(probe(wall).hits[0].weaponType, 10);

    Template& f =
        templateOf(R"({"name": "F", "components": [{"type": "NetFlashScript", "explosionRadius": 5}]})");
    Object& onlooker = box({0, 0, -3});
    Ref<Object> flash = make(f, {0, 0, -1}, {0, 0, -3}, shot(90));
    // The two runs bracket the delay: nothing after 1.8 s, one flash by 2.2 s.
    run(1.8);
    EXPECT_TRUE(probe(onlooker).flashes.empty());
    run(0.4);
    ASSERT_EQ(probe(onlooker).flashes.size(), 1u);
    // The onlooker receives the place of the flash, not its own position.
    EXPECT_EQ(probe(onlooker).flashes[0], glm::vec3(0, 0, -1));
    EXPECT_TRUE(probe(onlooker).hits.empty()) << "a flash hurts nobody";
    runtime.frame(kFrame);
    EXPECT_FALSE(flash);
}

TEST_F(Explosives, AMineSetOffByAHitBurstsAfterItsBeepAndChainsToTheNext) {
    Template& t = templateOf(R"({"name": "M", "components": [{"type": "BoxCollider", "size": [1, 0.5, 1],
        "isTrigger": true}, {"type": "MinaScript"}]})");
    Ref<Object> first = runtime.instantiate(t, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    Ref<Object> second = runtime.instantiate(t, {3, 0, 0}, glm::quat(1, 0, 0, 0));
    // Stands on the far side of the first mine from the second, so the hit checked below is the
    // first mine's.
    Object& friendOfOwner = box({-2, 0, 0});
    runtime.frame(kFrame);
    DamageMessage bullet = shot(10, 0);
    first->sendMessage("ApplyDamage", Arg::byReference(bullet));
    EXPECT_TRUE(first->getComponent<MinaScript>()->startExp) << "unarmed, a hit still starts it";
    // The two runs bracket the time between the hit and the burst, which falls between 1.4 and 1.6
    // s.
    run(1.4);
    EXPECT_TRUE(probe(friendOfOwner).hits.empty());
    run(0.2);
    ASSERT_EQ(probe(friendOfOwner).hits.size(), 1u);
    // A reference into the probe's vector, so it is read before more frames are run: a further hit
    // could move the stored messages.
    const DamageMessage& hit = probe(friendOfOwner).hits[0];
    EXPECT_EQ(hit.damage, 60);
    EXPECT_EQ(hit.weaponType, static_cast<std::int16_t>(WeaponType::LandMine));
    EXPECT_EQ(hit.team, -1) << "the placer's side is not spared";
    runtime.frame(kFrame);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->getComponent<MinaScript>()->startExp) << "the blast set the next mine off";
    // The second mine goes through its own full delay after being set off, so it needs another run
    // of the same length.
    run(1.6);
    EXPECT_FALSE(second);
}

TEST_F(Explosives, AnArmedMineGoesOffUnderACombatantButNotBeforeArming) {
    Template& t = templateOf(R"({"name": "M", "components": [{"type": "BoxCollider", "size": [2, 1, 2],
        "isTrigger": true}, {"type": "MinaScript", "activationTime": 1}]})");
    Object& mine = runtime.instantiate(t, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    // Makes a small kinematic body that counts as a combatant. The crate below differs from it by
    // lacking the Pawn, which isolates what the mine reacts to.
    auto walker = [&](float z) -> Object& {
        Object& o = box({0, 0, z}, 0, {0.5f, 0.5f, 0.5f});
        o.addComponent<Rigidbody>().setKinematic(true);
        o.addComponent<Pawn>();
        return o;
    };
    Object& early = walker(0);
    run(0.5);
    EXPECT_FALSE(mine.getComponent<MinaScript>()->startExp) << "not armed yet";
    // Removed before the arming time of 1 s, so nobody is standing on the mine when it arms.
    early.destroy();
    run(0.8);
    // Created 10 units away and then moved in, like the walker after it. They end at x = 0.3 and
    // -0.3 with half width 0.25, so both are on the mine without overlapping each other.
    Object& crate = box({0, 0, 10}, 0, {0.5f, 0.5f, 0.5f});
    crate.addComponent<Rigidbody>().setKinematic(true);
    crate.transform().setPosition({0.3f, 0, 0});
    run(0.2);
    EXPECT_FALSE(mine.getComponent<MinaScript>()->startExp) << "only a combatant sets it off";
    walker(10).transform().setPosition({-0.3f, 0, 0});
    run(0.2);
    EXPECT_TRUE(mine.getComponent<MinaScript>()->startExp);
}

TEST_F(Explosives, TNTWaitsItsTimeWhateverHitsItAndReportsAGrenade) {
    Template& t =
        templateOf(R"({"name": "X", "components": [{"type": "BoxCollider"}, {"type": "TNTScript"}]})");
    Ref<Object> tnt = runtime.instantiate(t, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    Object& near = box({0, 0, 2});
    runtime.frame(kFrame);
    DamageMessage bullet = shot(10, 0);
    tnt->sendMessage("ApplyDamage", Arg::byReference(bullet));
    // The bullet must not shorten the wait: nothing has happened after 4.8 s, and the burst comes
    // before 5.2 s.
    run(4.8);
    EXPECT_TRUE(probe(near).hits.empty());
    run(0.4);
    ASSERT_EQ(probe(near).hits.size(), 1u);
    EXPECT_EQ(probe(near).hits[0].damage, 60);
    EXPECT_EQ(probe(near).hits[0].weaponType, static_cast<std::int16_t>(WeaponType::Grenade));
    runtime.frame(kFrame);
    EXPECT_FALSE(tnt);
}

TEST(PlacedExplosives, AcceptTheirBurstOnlyFromTheOwnerButABeepFromAnyone) {
    // There is no fixture here, so the types are registered by the test itself.
    registerAllTypes(types());
    auto from = [](std::string_view cls, std::string_view message) {
        const TypeInfo* info = types().find(cls);
        // Searches the class first and then its bases, so an inherited room message is found and
        // the most derived entry wins. A missing message throws and fails the test instead of
        // passing unnoticed.
        for (const TypeInfo* t = info; t; t = t->base)
            for (const RoomMessageEntry& m : t->roomMessages)
                if (m.name == message) return m.from;
        throw std::runtime_error("no room message");
    };
    EXPECT_EQ(from("MinaScript", "_DoExplosion"), From::owner);
    EXPECT_EQ(from("TNTScript", "_DoExplosion"), From::owner);
    EXPECT_EQ(from("MinaScript", "_StartExplosion"), From::anyone);
    EXPECT_EQ(from("NetGrenadeScript", "_Explode"), From::owner);
    EXPECT_EQ(from("NetGrenadeScript", "_Throw"), From::owner);
}

}  // namespace
}  // namespace vexa
