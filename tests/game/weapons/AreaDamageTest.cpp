/*
 * Bursts special rounds, explosions, hazards and effects in small physics scenes and checks who is
 * hurt, by how much and in whose name. AreaScene owns the runtime, physics and templates; a test
 * sets out boxes carrying a HitProbe, makes a round from a template, sends it a DamageMessage and
 * steps the runtime, then reads what the probes recorded. The message goes out before the next
 * frame, because the round acts on the damage and shooter it was told. Vexa, the type registry and
 * the CachedObject pool are reached through static calls, so the fixture resets or clears what one
 * test could leave to the next.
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
#include "engine/render/EffectRenderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/core/CachedObject.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/Pawn.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/AutoDestroyScript.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/Effects.h"
#include "game/weapons/Explosions.h"
#include "game/weapons/MagicItem.h"
#include "game/weapons/SpecialBullets.h"

namespace vexa {
namespace {

// One step is 0.02 s, and the time-based tests count in it: 5 frames are 0.1 s and 15 frames are
// 0.3 s.
constexpr double kFrame = 1.0 / 50;

/// Records the hits and freezes its object takes.
class HitProbe : public Component {
public:
    // These strings are the names the senders use, so a renamed handler must keep its string or
    // the probe records nothing.
    static void describe(Type<HitProbe>& type) {
        type.message("ApplyDamage", &HitProbe::ApplyDamage)
            .message("Freeze", &HitProbe::Freeze)
            .message("SetDamageParam", &HitProbe::SetDamageParam);
    }
    std::vector<DamageMessage> hits;
    std::vector<FreezeStruct> freezes;
    std::vector<DamageMessage> params;
    // The message arrives by reference and belongs to the sender, so a copy is kept; it can still
    // be read after the sender's local has gone.
    void ApplyDamage(DamageMessage& dm) { hits.push_back(dm); }
    void Freeze(FreezeStruct& fs) { freezes.push_back(fs); }
    void SetDamageParam(DamageMessage& dm) { params.push_back(dm); }
};

class AreaScene : public ::testing::Test {
protected:
    AreaScene() {
        TypeRegistry& t = types();
        registerAllTypes(t);
        // The registry is shared by the fixtures of this process, so the probe is added only when
        // an earlier test has not done so. Registering it by name also lets a JSON template carry
        // a HitProbe, as the explosion test does.
        if (!t.find<HitProbe>()) t.add<HitProbe>("HitProbe");
        Vexa::reset();
        Vexa::attach(runtime);
    }
    ~AreaScene() override {
        // A destructor body runs before the members are destroyed, so the pool is emptied while
        // the runtime its objects live in still exists.
        CachedObject::ClearCache();
        Vexa::reset();
    }

    Template& templateOf(const std::string& text) {
        // Holding each template by pointer keeps its address fixed while the vector grows. A test
        // can therefore hold references to two templates at once, such as a blast and a frost
        // round.
        templates.push_back(std::make_unique<Template>(runtime, "T", Json::parse(text)));
        return *templates.back();
    }
    /// A box of 2 m with a probe, its near face `face` metres from the origin along z.
    Object& box(glm::vec3 centre, int layer = 0, glm::vec3 size = {2, 2, 2}) {
        Object& o = runtime.createObject("Box");
        o.transform().setPosition(centre);
        o.setLayer(layer);
        // The size is the full edge length, so the near face lies half of it before the centre: a
        // centre at z = 6 with the default 2 m puts the face at z = 5.
        o.addComponent<BoxCollider>().setSize(size);
        o.addComponent<HitProbe>();
        return o;
    }
    HitProbe& probe(Object& o) { return o.getComponent<HitProbe>().get(); }
    /// A special bullet as a weapon makes it: looking at `aim`, told its damage, started.
    void fire(Template& t, glm::vec3 aim, std::int16_t damage, std::int16_t weapon = 3) {
        Object& b = CachedObject::Instantiate(t, glm::vec3(0), glm::quat(1, 0, 0, 0));
        b.transform().lookAt(aim);
        DamageMessage dm;
        dm.damage = damage;
        dm.id_killer = 7;
        dm.weaponType = weapon;
        dm.team = 1;
        // The order counts here: the round is turned first, then told its damage, and only then
        // does the frame run in which it acts. A test may read the probes as soon as this helper
        // returns.
        b.sendMessage("SetDamageParam", Arg::byReference(dm));
        runtime.frame(kFrame);
    }

    // Declaration order is construction order: physics takes the runtime, so the runtime must come
    // first. Destruction runs the other way, templates first and the runtime last.
    Runtime runtime{types()};
    Physics physics{runtime};
    std::vector<std::unique_ptr<Template>> templates;
};

TEST_F(AreaScene, AnExplosiveRoundHurtsByNearnessToWhereItBurst) {
    Template& t = templateOf(R"({"name": "Ex", "components": [{"type": "BulletExplosiveScript",
        "explosionRadius": 2}]})");
    Object& struck = box({0, 0, 6});                    // the ray bursts on its face at z = 5
    Object& side = box({1.5f, 0, 4.5f}, 0, {1, 1, 1});  // its box comes within 1 of the burst
    // Its near side is 0.9 m from the burst, inside the radius of 2, so only layer 8 can keep it
    // from being hit.
    Object& cube = box({-1.4f, 0, 5}, 8, {1, 1, 1});
    // Its underside is at y = 5.5, well outside the radius.
    Object& far = box({0, 6, 5}, 0, {1, 1, 1});
    fire(t, {0, 0, 6}, 60);
    ASSERT_EQ(probe(struck).hits.size(), 1u);
    EXPECT_EQ(probe(struck).hits[0].damage, 60);
    EXPECT_EQ(probe(struck).hits[0].id_killer, 7);
    EXPECT_EQ(probe(struck).hits[0].team, 1);
    ASSERT_EQ(probe(side).hits.size(), 1u);
    // The nearest point of this box is (1, 0, 5), 1 m from the burst; in a radius of 2 that leaves
    // half of 60, which is 30. The struck box is at distance 0 and takes the full 60.
    EXPECT_EQ(probe(side).hits[0].damage, 30);
    EXPECT_TRUE(probe(cube).hits.empty()) << "cubes take no message";
    EXPECT_TRUE(probe(far).hits.empty());
}

TEST_F(AreaScene, AnAreaHitWithAWeaponIdLandsOnTheChestOfTheVehicleItStruck) {
    Template& t = templateOf(R"({"name": "Ex", "components": [{"type": "BulletExplosiveScript",
        "explosionRadius": 2}]})");
    Object& car = runtime.createObject("Car");
    car.setLayer(15);
    car.transform().setPosition({0, -1, 6});
    car.addComponent<HitProbe>();
    Object& body = box({0, 0, 6});
    body.setParent(&car);
    fire(t, {0, 0, 6}, 40);
    ASSERT_EQ(probe(car).hits.size(), 1u) << "the message goes up to the vehicle's root";
    // The vehicle's root stands at y = -1 and the expected point is one metre above it, y = 0,
    // rather than the place on the face where the round burst.
    EXPECT_EQ(probe(car).hits[0].damagePos, glm::vec3(0, 0, 6));
    probe(car).hits.clear();
    // A monster's or the world's blast keeps the position it had.
    fire(t, {0, 0, 6}, 40, -4);
    ASSERT_EQ(probe(car).hits.size(), 1u);
    // The helper leaves damagePos at its default of zero, so an unchanged position reads as the
    // origin here. The only difference from the shot before is the weapon type, -4 instead of 3.
    EXPECT_EQ(probe(car).hits[0].damagePos, glm::vec3(0));
}

TEST_F(AreaScene, WithoutDamageAnExplosiveRoundOnlyPushes) {
    Template& t = templateOf(R"({"name": "Ex", "components": [{"type": "BulletExplosiveScript",
        "explosionRadius": 2}]})");
    Object& crate = box({0, 0, 6});
    auto& rb = crate.addComponent<Rigidbody>();
    // Without gravity the burst is the only thing that can give the crate a velocity.
    rb.setUseGravity(false);
    fire(t, {0, 0, 6}, 0);
    runtime.frame(kFrame);
    EXPECT_TRUE(probe(crate).hits.empty());
    EXPECT_GT(rb.velocity().z, 0) << "pushed away from the burst";
}

TEST_F(AreaScene, AFreezingRoundHurtsAndFreezesOnlyWhatItStruck) {
    Template& t = templateOf(R"({"name": "Ice", "components": [{"type": "FreezeBullet",
        "freezeTime": 3, "fatalDistance": 4}]})");
    Object& victim = box({0, 0, 5.5f});  // face at 4.5: half a metre past the knee
    fire(t, {0, 0, 6}, 40);
    ASSERT_EQ(probe(victim).hits.size(), 1u);
    EXPECT_EQ(probe(victim).hits[0].damage, 40) << "a hit just past the knee is not multiplied";
    // The damage position is where the ray met the face, 5.5 - 1 = 4.5 on z, not the centre of the
    // box.
    EXPECT_NEAR(probe(victim).hits[0].damagePos.z, 4.5f, 1e-3f);
    ASSERT_EQ(probe(victim).freezes.size(), 1u);
    EXPECT_FLOAT_EQ(probe(victim).freezes[0].freezeTime, 3);
    EXPECT_EQ(probe(victim).freezes[0].team, 1);

    fire(t, {0, 0, 6}, 0);  // a copy of the shot on another client
    // Both counts stay at the 1 left by the first shot: a round without damage neither hurts nor
    // freezes, although it flies at the same target.
    EXPECT_EQ(probe(victim).hits.size(), 1u);
    EXPECT_EQ(probe(victim).freezes.size(), 1u);

    victim.destroy();
    // The victim has to be out of the world before the next shot, since its face at z = 4.5 would
    // stop the ray ahead of the cube's face at z = 5.
    runtime.frame(kFrame);
    Object& cube = box({0, 0, 6}, 8);
    fire(t, {0, 0, 6}, 40);
    EXPECT_TRUE(probe(cube).hits.empty());
    EXPECT_TRUE(probe(cube).freezes.empty());
}

TEST_F(AreaScene, ASpecialRoundOfTheLocalPlayerPassesHisOwnAvatarAndAnyOtherStrikesIt) {
    auto& bcs = runtime.createObject("BattleController").addComponent<BattleControllerScript>();
    Object& body = runtime.createObject("Avatar");
    auto& local = body.addComponent<PlayerScript>();
    local.playerConfig = Ref<PlayerConfig>(&body.addComponent<PlayerConfig>());
    runtime.frame(kFrame);
    // The id is written after a frame has started the new components. The cases below fire with 7
    // for this player and 8 for someone else.
    local.onlineId = 7;
    Object& mine = box({0, 0, 4}, 9);    // the local avatar's layer, its face at z = 3
    Object& other = box({0, 0, 8}, 10);  // another avatar behind it
    // The radius is kept tiny so that a blast on one box cannot reach the other: the boxes fill z
    // = 3 to 5 and z = 7 to 9, which leaves 2 m between them.
    Template& blast = templateOf(R"({"name": "Ex", "components": [{"type": "BulletExplosiveScript",
        "explosionRadius": 0.1}]})");
    Template& frost = templateOf(R"({"name": "Ice", "components": [{"type": "FreezeBullet"}]})");
    struct Case {
        const char* what;
        Template& round;
        std::int32_t shooter;
        bool localAvatar;
        bool mineHit;
    };
    const Case cases[] = {
        {"the local player's blast", blast, 7, true, false},
        {"the local player's frost", frost, 7, true, false},
        {"another player's blast", blast, 8, true, true},
        {"another player's frost", frost, 8, true, true},
        {"a blast with no local avatar", blast, 7, false, true},
        {"frost with no local avatar", frost, 7, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty reference stands for a client without a local avatar. The shooter's id is still
        // 7 in those cases and the near box is struck all the same, so a matching id alone does
        // not let a round pass.
        bcs.ps = c.localAvatar ? Ref<PlayerScript>(&local) : Ref<PlayerScript>();
        probe(mine).hits.clear();
        probe(other).hits.clear();
        // The round is made by hand because the fixture's helper fixes the killer at 7, while
        // these cases vary it.
        Object& b = CachedObject::Instantiate(c.round, glm::vec3(0), glm::quat(1, 0, 0, 0));
        b.transform().lookAt({0, 0, 8});
        DamageMessage dm;
        dm.damage = 30;
        dm.id_killer = c.shooter;
        b.sendMessage("SetDamageParam", Arg::byReference(dm));
        runtime.frame(kFrame);
        EXPECT_EQ(probe(mine).hits.size(), c.mineHit ? 1u : 0u);
        // The two expectations are opposites: a round that passes the near box goes on to the far
        // one, and a round that strikes the near box ends there.
        EXPECT_EQ(probe(other).hits.size(), c.mineHit ? 0u : 1u);
    }
}

TEST_F(AreaScene, AnExplosionIsFullOutToSevenTenthsThenFallsAndSkipsCubesAndBones) {
    struct Case {
        float d, factor;
    };
    // With a radius of 10 the factor is 1 up to 7, then jumps down to 1 - d / 10: 7.1 gives 0.29
    // and 10 gives 0. The step at seven tenths is intended, so the curve is not continuous.
    for (const Case& c : {Case{0, 1}, Case{7, 1}, Case{7.1f, 0.29f}, Case{10, 0}})
        EXPECT_NEAR(Explosion::falloff(c.d, 10), c.factor, 1e-4f) << c.d;

    Object& nearBox = box({0, 0, 4});  // face 3 from the centre
    Object& edge = box({0, 0, 8.1f});  // face 7.1 away
    // This box and the cube opposite both have their near face 3 m from the centre, where the
    // factor is still 1. A hit on either would carry the full 100, so their layers alone spare
    // them.
    Object& bone = box({4, 0, 0}, 17);
    Object& cube = box({-4, 0, 0}, 8);
    // The effect carries a HitProbe itself, which is how the test learns whether it was sent
    // SetDamageParam.
    Template& effect = templateOf(R"({"name": "Boom", "components": [{"type": "HitProbe"}]})");
    DamageMessage dm;
    dm.damage = 100;
    dm.id_killer = 5;
    dm.weaponType = -3;
    // No frame is run before the checks: the hits are dealt and the effect is told its damage
    // within this call.
    Explosion::Create(runtime, glm::vec3(0), 10, dm, &effect);
    ASSERT_EQ(probe(nearBox).hits.size(), 1u);
    EXPECT_EQ(probe(nearBox).hits[0].damage, 100);
    ASSERT_EQ(probe(edge).hits.size(), 1u);
    EXPECT_EQ(probe(edge).hits[0].damage, 28);  // 0.29 of it, truncated
    EXPECT_TRUE(probe(bone).hits.empty());
    EXPECT_TRUE(probe(cube).hits.empty());
    auto made = runtime.findAll<HitProbe>();
    bool told = false;
    // The search also finds the probes of the four boxes. Those have no params, so only the
    // effect's own probe can set the flag.
    for (const Ref<HitProbe>& p : made)
        if (!p->params.empty()) told = p->params[0].damage == 100;
    EXPECT_TRUE(told) << "the effect is made and told the damage";
}

TEST_F(AreaScene, AnArcOfLightningRunsFromTheMuzzleToWhereTheRoundStruck) {
    Template& arc = templateOf(R"({"name": "Arc", "components": [{"type": "LineRenderer"},
        {"type": "LightningScript"}]})");
    Template& t = templateOf(R"({"name": "Tesla", "components": [{"type": "BulletExplosiveScript",
        "explosionRadius": 1}]})");
    box({0, 1, 8});  // the round strikes its face at z = 7
    Object& b = CachedObject::Instantiate(t, glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
    // The tracer is set on this one instance and must be there before the frame in which the round
    // strikes, which is why the shot is built step by step here.
    b.getComponent<BulletExplosiveScript>()->bulletTrace = Ref<Template>(&arc);
    b.transform().lookAt({0, 1, 8});
    DamageMessage dm;
    dm.damage = 20;
    b.sendMessage("SetDamageParam", Arg::byReference(dm));
    runtime.frame(kFrame);
    runtime.frame(kFrame);  // the arc starts on the frame after it was made
    std::vector<Ref<LineRenderer>> lines;
    runtime.forEachObject(false, [&](Object& o) {
        if (o.getComponent<LightningScript>()) lines.push_back(o.getComponent<LineRenderer>());
    });
    ASSERT_EQ(lines.size(), 1u) << "one arc for the shot";
    // An arc object without a LineRenderer would have put an empty reference in the list, so it is
    // checked before it is followed.
    ASSERT_TRUE(lines[0]);
    ASSERT_EQ(lines[0]->positionCount(), 2);
    EXPECT_NEAR(glm::distance(lines[0]->getPosition(0), glm::vec3(0, 1, 0)), 0, 1e-4f) << "from the muzzle";
    EXPECT_NEAR(glm::distance(lines[0]->getPosition(1), glm::vec3(0, 1, 7)), 0, 1e-3f) << "to the hit";
}

TEST_F(AreaScene, AChargeShotSetsItsObjectOffTheFirstSurfaceAheadForTheShooter) {
    Template& t = templateOf(R"({"name": "Charge", "components": [{"type": "MagicNetworkInst",
        "resourceName": "TNT"}]})");
    struct Case {
        const char* what;
        glm::vec3 wall;   ///< centre of a 2 m box ahead, or none below the floor
        glm::vec3 pos;    ///< where the object is to be made
        glm::vec3 point;  ///< what it is to face
    };
    // The first wall has its face at z = 7 and the object is to stand 0.3 m short of it, at 6.7,
    // facing the face itself. With the wall far below the floor the end of the reach takes the
    // place of the surface, and the same offset is taken off it.
    const Case cases[] = {
        {"a wall 7 m ahead", {0, 1, 8}, {0, 1, 6.7f}, {0, 1, 7}},
        {"nothing within reach",
         {0, -50, 0},
         {0, 1, MagicNetworkInst::kPlaceReach - MagicNetworkInst::kPlaceOffset},
         {0, 1, MagicNetworkInst::kPlaceReach}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object& wall = box(c.wall);
        runtime.frame(kFrame);  // the wall's collider joins the world
        Object& b = CachedObject::Instantiate(t, glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
        b.transform().lookAt({0, 1, 8});
        DamageMessage dm;
        dm.damage = 60;
        dm.id_killer = 7;
        b.sendMessage("SetDamageParam", Arg::byReference(dm));
        // Owner, place and facing point are read before another frame runs, so they must already
        // be worked out while SetDamageParam is handled.
        Ref<MagicNetworkInst> placer = b.getComponent<MagicNetworkInst>();
        ASSERT_TRUE(placer);
        EXPECT_EQ(placer->playerId, 7) << "the shooter";
        EXPECT_NEAR(glm::distance(placer->pos, c.pos), 0, 1e-3f);
        EXPECT_NEAR(glm::distance(placer->shotPoint, c.point), 0, 1e-3f);
        // The reference turns false once the object is destroyed, so it can be tested after the
        // frame, when the plain reference to the object may no longer be used.
        Ref<Object> shot(&b);
        runtime.frame(kFrame);
        EXPECT_FALSE(shot) << "outside a room it makes nothing and is gone";
        wall.destroy();
        runtime.frame(kFrame);
    }
}

TEST_F(AreaScene, AHazardHurtsOnlyTheAvatarThisClientOwnsOncePerInterval) {
    Object& hazard = runtime.createObject("Lava");
    auto& trigger = hazard.addComponent<BoxCollider>();
    trigger.setSize({4, 4, 4});
    trigger.setTrigger(true);
    hazard.addComponent<DamageIfCollision>();

    auto avatar = [&](float x, int type) -> Object& {
        // At x = -1 and x = 1 both half-metre boxes lie inside the trigger, which reaches 2 m to
        // each side. Ownership is then the only thing that tells the two avatars apart.
        Object& o = box({x, 0, 0}, 0, {0.5f, 0.5f, 0.5f});
        o.setTag("Player");
        o.addComponent<Rigidbody>().setKinematic(true);
        // Type 0 marks the avatar this client owns and 1 a copy of someone else's.
        o.addComponent<Pawn>().type = type;
        return o;
    };
    Object& mine = avatar(-1, 0);
    Object& copy = avatar(1, 1);
    for (double t = 0; t < 1.0; t += kFrame) runtime.frame(kFrame);
    EXPECT_TRUE(probe(copy).hits.empty()) << "a copy is hurt by its own client only";
    // One second must bring several hits but far fewer than its 50 or so frames. The range of 3 to
    // 5 leaves room for the moment of the first contact.
    ASSERT_GE(probe(mine).hits.size(), 3u);
    EXPECT_LE(probe(mine).hits.size(), 5u);
    for (const DamageMessage& dm : probe(mine).hits) {
        EXPECT_EQ(dm.damage, 12);
        EXPECT_EQ(dm.id_killer, -1);
        EXPECT_EQ(dm.weaponType, -1);
    }
}

TEST_F(AreaScene, FireBurnsWithTheKillerOfWhoeverStartedIt) {
    struct Case {
        std::int32_t idKiler, id_killer;
        std::int16_t weaponType;
    };
    // A starter of 4 is passed on as killer 4 with weapon type -1. Starters 0 and -1 become
    // killers 0 and 1 with weapon type -4, so the sign is dropped from the id and shows in the
    // weapon type instead.
    for (const Case& c : {Case{4, 4, -1}, Case{0, 0, -4}, Case{-1, 1, -4}}) {
        Object& fire = runtime.createObject("Fire");
        auto& trigger = fire.addComponent<BoxCollider>();
        trigger.setSize({4, 4, 4});
        trigger.setTrigger(true);
        auto& burn = fire.addComponent<FireTempScript>();
        burn.damage = 3;
        burn.idKiler = c.idKiler;
        Object& victim = box({0, 0, 0}, 0, {0.5f, 0.5f, 0.5f});
        victim.addComponent<Rigidbody>().setKinematic(true);
        for (double t = 0; t < 0.5; t += kFrame) runtime.frame(kFrame);
        ASSERT_FALSE(probe(victim).hits.empty()) << c.idKiler;
        EXPECT_EQ(probe(victim).hits[0].damage, 3);
        EXPECT_EQ(probe(victim).hits[0].id_killer, c.id_killer);
        EXPECT_EQ(probe(victim).hits[0].weaponType, c.weaponType);
        fire.destroy();
        victim.destroy();
        // The frame clears the old fire and victim away, so the next case has a single fire
        // burning at the origin.
        runtime.frame(kFrame);
    }
}

TEST_F(AreaScene, AnEffectFromThePoolGoesBackToItAfterItsTimeOrATimeDrawnFromItsRange) {
    struct Case {
        const char* what;
        const char* removal;
        double stillThere, gone;
    };
    const Case cases[] = {
        {"a fixed time", R"({"type": "AutoDestroyScript", "timeToDestroy": 0.4})", 0.3, 0.6},
        {"a drawn time", R"({"type": "AutoDestroyScript", "random": true, "randomMin": 1, "randomMax": 1.5})",
         0.9, 1.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Template& t = templateOf(std::string(R"({"name": "Puff", "components": [)") + c.removal + "]}");
        Object& puff = CachedObject::Instantiate(t, glm::vec3(0), glm::quat(1, 0, 0, 0));
        Ref<AutoDestroyScript> removal = puff.getComponent<AutoDestroyScript>();
        double elapsed = 0;
        // The elapsed time is kept between calls, so the second call runs only the remainder: for
        // the fixed time, 0.3 s and then 0.3 s more up to 0.6.
        auto runTo = [&](double until) {
            for (; elapsed < until; elapsed += kFrame) runtime.frame(kFrame);
        };
        runTo(c.stillThere);
        EXPECT_TRUE(puff.activeSelf());
        // One pair of bounds serves both cases: the fixed time is 0.4 and the drawn one lies
        // between 1 and 1.5.
        EXPECT_GE(removal->timeToDestroy, 0.4f);
        EXPECT_LE(removal->timeToDestroy, 1.5f);
        runTo(c.gone);
        // Each case has its own template and the count is kept per template, so the effect of the
        // first case does not show up in the second.
        EXPECT_EQ(CachedObject::parked(t), 1u) << "kept for the next use";
        EXPECT_FALSE(puff.activeSelf());
    }
}

TEST_F(AreaScene, AnExplosionEffectThrowsLooseBodiesByNearnessFadesItsLightAndGoesAfterFiveSeconds) {
    auto crate = [&](glm::vec3 at, int layer) -> Rigidbody& {
        Object& o = box(at, layer, {0.5f, 0.5f, 0.5f});
        auto& body = o.addComponent<Rigidbody>();
        body.setUseGravity(false);
        return body;
    };
    Rigidbody& nearCrate = crate({0, 0, 2.5f}, 0);  // a quarter of the radius away
    Rigidbody& farCrate = crate({0, 0, -7.5f}, 0);  // three quarters, on the other side
    Rigidbody& outside = crate({0, 11, 0}, 0);
    // It is as near as the first crate, 2.5 m, so a push by distance alone would move it too;
    // layer 16 is what leaves it at rest.
    Rigidbody& highLayer = crate({2.5f, 0, 0}, 16);  // above the layers it pushes
    runtime.frame(kFrame);
    Template& t = templateOf(R"({"name": "Boom", "components": [
        {"type": "ExplosionScript", "explosionRadius": 10, "force": 100, "light": "Flash"}],
        "children": [{"name": "Flash", "components": [{"type": "Light", "intensity": 3}]}]})");
    Object& effect = runtime.instantiate(t, glm::vec3(0), glm::quat(1, 0, 0, 0));
    Ref<Object> alive(&effect);
    Ref<Light> light = effect.getComponentInChildren<Light>();
    ASSERT_TRUE(light);
    for (int i = 0; i < 5; ++i) runtime.frame(kFrame);  // 0.1 s: past the push at 0.05 s
    EXPECT_GT(nearCrate.velocity().z, 0);
    EXPECT_LT(farCrate.velocity().z, 0);
    // Nearness is taken from the centres: 1 - 2.5 / 10 = 0.75 and 1 - 7.5 / 10 = 0.25, a ratio of
    // 3. Measured to the near faces, at 2.25 and 7.25, it would be about 2.8 and fall outside the
    // tolerance.
    EXPECT_NEAR(nearCrate.velocity().z / -farCrate.velocity().z, 3, 0.05f)
        << "0.75 against 0.25 of the force";
    EXPECT_EQ(outside.velocity(), glm::vec3(0));
    EXPECT_EQ(highLayer.velocity(), glm::vec3(0));
    // After 0.1 s the light should be at 3 - 0.25 = 2.75. One frame fades it by 0.05, so the
    // tolerance allows the fade to be about a frame early or late.
    EXPECT_NEAR(light->intensity(), 3 - 2.5f * 0.1f, 0.06f) << "the flash fades by 2.5 a second";
    for (double t = 0.1; t < 4.9; t += kFrame) runtime.frame(kFrame);
    EXPECT_TRUE(alive);
    // At 2.5 a second the light is dark after 1.2 s; by now it has had several seconds in which to
    // drop below zero or come back.
    EXPECT_EQ(light->intensity(), 0) << "and stays out";
    // These 0.3 s carry the time from about 4.9 s to 5.2 s, past the end at 5.05 s, which is five
    // seconds after the push at 0.05 s.
    for (int i = 0; i < 15; ++i) runtime.frame(kFrame);
    EXPECT_FALSE(alive) << "five seconds after its push";
}

}  // namespace
}  // namespace vexa
