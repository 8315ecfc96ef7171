/*
 * Fires bullets at boxes and shots from a held weapon, and checks the damage, source, place and
 * tracer that come out. BulletScene takes a bullet from the pool, aims it, tells it its damage and
 * runs one frame, after which the probes on the targets hold the result. FirearmScene adds an
 * avatar with an eye, a weapon and its record, and swaps the bullet for a ShotProbe, so that it
 * tests where the weapon puts a shot rather than what the shot hits. Targets, walls and probes
 * must be destroyed, and a frame run, before a later shot in the same test that they could
 * disturb.
 */
#include <vector>

#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/base/Json.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/RenderTypes.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/InventoryScript.h"
#include "game/core/CachedObject.h"
#include "game/core/CoreTypes.h"
#include "game/core/Vexa.h"
#include "game/player/DressScript.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/BulletScript.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/Registration.h"
#include "game/weapons/WeaponParamsObj.h"
#include "game/weapons/WeaponScript.h"

namespace vexa {
namespace {

/// Records the hits its object takes.
class DamageProbe : public Component {
public:
    static void describe(Type<DamageProbe>& type) { type.message("ApplyDamage", &DamageProbe::ApplyDamage); }
    std::vector<DamageMessage> hits;
    void ApplyDamage(DamageMessage& dm) { hits.push_back(dm); }
};

/// Records where the tracer was sent.
class TraceProbe : public Component {
public:
    static void describe(Type<TraceProbe>& type) {
        type.message("SetBulletTrace", &TraceProbe::SetBulletTrace);
    }
    // The points are kept in the order they were sent, so the last one is where the tracer ended
    // up.
    std::vector<glm::vec3> ends;
    void SetBulletTrace(glm::vec3 end) { ends.push_back(end); }
};

/// Records where a weapon put the bullet it made, and the damage it was given.
class ShotProbe : public Component {
public:
    static void describe(Type<ShotProbe>& type) {
        type.message("SetDamageParam", &ShotProbe::SetDamageParam);
    }
    glm::vec3 from{0}, toward{0};
    std::int16_t damage = 0;
    int shots = 0;
    void SetDamageParam(DamageMessage& dm) {
        // Place and direction are read at the moment the message arrives, so the weapon must have
        // put and turned the bullet before it sends the damage.
        from = transform().position();
        toward = transform().forward();
        damage = dm.damage;
        ++shots;
    }
};

void registerOnce() {
    TypeRegistry& t = types();
    // DamageProbe stands for the whole registration: once it is found, everything below has been
    // added too. A new probe type belongs after this check with the others.
    if (t.find<DamageProbe>()) return;
    registerAllTypes(t);
    t.add<DamageProbe>("DamageProbe");
    t.add<TraceProbe>("TraceProbe");
    t.add<ShotProbe>("ShotProbe");
}

class BulletScene : public ::testing::Test {
protected:
    BulletScene() {
        registerOnce();
        Vexa::reset();
        Vexa::attach(runtime);
    }
    ~BulletScene() override {
        // The pool has to be emptied here, while the runtime member is still alive; members are
        // destroyed only after this body has run.
        CachedObject::ClearCache();
        Vexa::reset();
    }

    Template& bulletTemplate(const char* type, const char* extra = "") {
        // The extra text is pasted in behind the knee of 10, so it must start with a comma and may
        // hold any further fields of the component.
        std::string text = std::string(R"({"name": "Bullet", "components": [{"type": ")") + type +
                           R"(", "fatalDistance": 10)" + extra + "}]}";
        templates.push_back(std::make_unique<Template>(runtime, "Bullet", Json::parse(text)));
        return *templates.back();
    }
    Object& target(glm::vec3 at, int layer = 0) {
        Object& o = runtime.createObject("Target");
        o.transform().setPosition(at);
        o.setLayer(layer);
        o.addComponent<BoxCollider>().setSize({2, 2, 2});
        o.addComponent<DamageProbe>();
        return o;
    }
    /// A bullet as a weapon makes it: from the pool, aimed, told its damage; it acts when it starts.
    BulletScript& fire(Template& t, glm::vec3 from, std::optional<glm::vec3> aim, std::int16_t damage,
                       bool monster = false) {
        Object& b = CachedObject::Instantiate(t, from, glm::quat(1, 0, 0, 0));
        const glm::vec3 look = aim ? *aim : from + glm::vec3(0, 0, 1);
        b.transform().lookAt(look);
        auto bullet = b.getComponent<BulletScript>();
        // The aim is assigned on each shot, even when it is empty, because a bullet from the pool
        // may still hold the point of its last flight.
        bullet->shotPoint = aim;
        // The flag is sent before the frame, since the bullet decides whom it may hurt when it
        // acts.
        if (monster) b.sendMessage("sendIsMonsterShot");
        DamageMessage dm;
        dm.damage = damage;
        dm.id_killer = 7;
        dm.weaponType = 3;
        b.sendMessage("SetDamageParam", Arg::byReference(dm));
        runtime.frame(1.0 / 60);
        // The returned reference outlives the shot: a spent bullet goes back to the pool and is
        // not deleted, so a test can still read and change its fields.
        return bullet.get();
    }
    std::vector<DamageMessage>& hitsOn(Object& o) { return o.getComponent<DamageProbe>()->hits; }

    Runtime runtime{types()};
    Physics physics{runtime};
    std::vector<std::unique_ptr<Template>> templates;
};

TEST_F(BulletScene, AHitTakesTheShotsDamageWithFalloffAndItsSourceAndPlace) {
    Template& t = bulletTemplate("BulletScript");
    Object& near = target({0, 0, 6});
    fire(t, {0, 0, 0}, glm::vec3(0, 0, 6), 50);
    ASSERT_EQ(hitsOn(near).size(), 1u);
    // The face is 5 m away, inside the knee of 10, so the damage arrives whole.
    EXPECT_EQ(hitsOn(near)[0].damage, 50);
    EXPECT_EQ(hitsOn(near)[0].id_killer, 7);
    EXPECT_EQ(hitsOn(near)[0].weaponType, 3);
    EXPECT_NEAR(hitsOn(near)[0].damagePos.z, 5, 1e-3f);
    EXPECT_EQ(hitsOn(near)[0].tr.tryGet(), &near);

    near.destroy();
    // The near box fills z = 5 to 7 on the same line and would stop the second shot, so it has to
    // be gone first.
    runtime.frame(1.0 / 60);
    Object& far = target({0, 0, 21});  // its face is 20 m away: ten beyond the knee
    fire(t, {0, 0, 0}, glm::vec3(0, 0, 21), 50);
    ASSERT_EQ(hitsOn(far).size(), 1u);
    // Ten metres past a knee of 10, a tenth of the 50 is left.
    EXPECT_EQ(hitsOn(far)[0].damage, 5);
}

TEST_F(BulletScene, WithoutAnAimPointTheShotFliesStraightAheadFarAway) {
    // The helper has already written a fatalDistance of 10, so this text names the field twice and
    // the later value has to win. With a knee of 10 the hit at 59 m would not keep its full 30.
    Template& t = bulletTemplate("BulletScript", R"(, "fatalDistance": 1000)");
    Object& ahead = target({0, 0, 60});
    fire(t, {0, 0, 0}, std::nullopt, 30);
    ASSERT_EQ(hitsOn(ahead).size(), 1u);
    EXPECT_EQ(hitsOn(ahead)[0].damage, 30);
}

TEST_F(BulletScene, AMissSendsNothingAndDrawsTheTracerToTheAimPoint) {
    Object& trace = runtime.createObject("Trace");
    auto& probe = trace.addComponent<TraceProbe>();
    Template& t = bulletTemplate("BulletScript");
    Object& aside = target({10, 0, 5});
    // The bullet is made by hand because its tracer must be set before the frame in which it
    // flies, and the fire helper has no parameter for that.
    Object& made = CachedObject::Instantiate(t, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    auto bullet = made.getComponent<BulletScript>();
    bullet->bulletTrace = trace;
    bullet->shotPoint = glm::vec3(0, 0, 8);
    made.transform().lookAt({0, 0, 8});
    DamageMessage dm;
    dm.damage = 40;
    made.sendMessage("SetDamageParam", Arg::byReference(dm));
    runtime.frame(1.0 / 60);
    EXPECT_TRUE(hitsOn(aside).empty());
    // Reading the last element of an empty vector is undefined, so the test stops here when the
    // tracer was told nothing.
    ASSERT_FALSE(probe.ends.empty());
    EXPECT_EQ(probe.ends.back(), glm::vec3(0, 0, 8));
}

TEST_F(BulletScene, CubesAndCopiesOfShotsOnOtherClientsTakeNoDamage) {
    Template& t = bulletTemplate("BulletScript");
    Object& cube = target({0, 0, 5}, 8);
    fire(t, {0, 0, 0}, glm::vec3(0, 0, 5), 40);
    EXPECT_TRUE(hitsOn(cube).empty());
    cube.destroy();
    runtime.frame(1.0 / 60);
    Object& avatar = target({0, 0, 5});
    fire(t, {0, 0, 0}, glm::vec3(0, 0, 5), 0);  // damage 0: the shot only shows here
    EXPECT_TRUE(hitsOn(avatar).empty());
}

TEST_F(BulletScene, AMonsterShotHurtsOnlyWhatThisClientOwns) {
    Template& t = bulletTemplate("BulletScript");
    Object& copy = target({0, 0, 5});  // no network view of ours
    // The damage is 40 and the target is well in range, so the monster flag is the only reason for
    // the hit to stay away.
    fire(t, {0, 0, 0}, glm::vec3(0, 0, 5), 40, true);
    EXPECT_TRUE(hitsOn(copy).empty());
}

TEST_F(BulletScene, APooledBulletStartsAgainFromItsTemplate) {
    Template& t = bulletTemplate("BulletScript", R"(, "accuarcy": 0)");
    Object& victim = target({0, 0, 5});
    // As a monster's shot this one hurts nobody, so the single hit counted at the end can only
    // come from the second flight.
    BulletScript& first = fire(t, {0, 0, 0}, glm::vec3(0, 0, 5), 40, true);
    // These values would spoil the next flight if they stayed: a wide spread could miss the box,
    // and a knee of 1 would weaken a hit at 4 m.
    first.accuarcy = 45;
    first.fatalDistance = 1;
    EXPECT_TRUE(first.isMonsterShot);
    CachedObject::Destroy(first.object(), 0);
    runtime.frame(1.0 / 60);
    runtime.frame(1.0 / 60);
    ASSERT_EQ(CachedObject::parked(t), 1u);

    // Handed out again for a player's shot: no monster flag, no old spread, knee or aim point.
    BulletScript& again = fire(t, {0, 0, 0}, glm::vec3(0, 0, 5), 40);
    // The same address shows that the parked bullet was handed out again; a newly made one would
    // pass the checks below without proving a reset.
    EXPECT_EQ(&again, &first);
    EXPECT_FALSE(again.isMonsterShot);
    EXPECT_EQ(again.accuarcy, 0);
    EXPECT_EQ(again.fatalDistance, 10);
    runtime.frame(1.0 / 60);
    ASSERT_EQ(hitsOn(victim).size(), 1u);
    EXPECT_EQ(hitsOn(victim)[0].damage, 40);
}

TEST_F(BulletScene, ShotgunPelletsShareTheDamageAndTooWeakPelletsHurtNoOne) {
    Template& t = bulletTemplate("ShotgunBulletScript", R"(, "rounds": 8)");
    Object& wall = runtime.createObject("Wall");
    wall.transform().setPosition({0, 0, 3});
    // The wall is 20 m wide and high and only 2.5 m away, so spread pellets still land on it and
    // can be counted.
    wall.addComponent<BoxCollider>().setSize({20, 20, 1});
    auto& probe = wall.addComponent<DamageProbe>();
    fire(t, {0, 0, 0}, glm::vec3(0, 0, 3), 7);
    // Shared among 8 pellets, 7 points come to 0 each in whole numbers, and a pellet without
    // damage sends no hit. With 80 each pellet carries 10.
    EXPECT_TRUE(probe.hits.empty());
    fire(t, {0, 0, 0}, glm::vec3(0, 0, 3), 80);
    ASSERT_EQ(probe.hits.size(), 8u);
    for (const DamageMessage& dm : probe.hits) EXPECT_EQ(dm.damage, 10);
}

/// A held gun and its avatar on the owner's client, its eye at (0, 1.6, 0) looking along +z.
class FirearmScene : public BulletScene {
protected:
    FirearmScene() {
        Object& session = runtime.createObject("Session");
        inventory = &session.addComponent<InventoryScript>();
        Object& body = runtime.createObject("Avatar");
        avatar = &body.addComponent<PlayerScript>();
        avatar->playerConfig = Ref<PlayerConfig>(&body.addComponent<PlayerConfig>());
        avatar->dressScript = Ref<DressScript>(&body.addComponent<DressScript>());
        Object& gun = runtime.createObject("Gun");
        gun.transform().setPosition(muzzle);
        weapon = &gun.addComponent<WeaponScript>();
        weapon->owner = Ref<Pawn>(avatar);
        weapon->weaponId = 0;
        record.clipSize = {10};
        // The inventory refers to the fixture's own record, so a test can change the weapon's
        // flags between shots by writing to that member. It is the first entry, to match weapon id
        // 0.
        inventory->weaponParams = {Ref<WeaponParamsObj>(&record)};
        runtime.frame(1.0 / 60);
        // Ownership is set after the frame that starts the components, and before any shot is
        // made.
        avatar->type = 0;
        Object& eyeObject = runtime.createObject("Eye");
        eyeObject.transform().setPosition(eye);
        avatar->cameraComp = Ref<Camera>(&eyeObject.addComponent<Camera>());
    }

    void wallAt(float z) {
        Object& wall = runtime.createObject("Wall");
        // The wall is 0.2 m thick, so moving its centre back by half of that puts the near face
        // exactly at z. The eye stands at z = 0, which makes z the distance from the eye as well.
        wall.transform().setPosition({0, 1.6f, z + 0.1f});
        wall.addComponent<BoxCollider>().setSize({4, 4, 0.2f});
        runtime.frame(1.0 / 60);
    }
    /// One shot at `at`; the probe standing for its bullet tells where the bullet was put.
    ShotProbe& shoot(glm::vec3 at) {
        templates.push_back(std::make_unique<Template>(
            runtime, "Probe", Json::parse(R"({"name": "Probe", "components": [{"type": "ShotProbe"}]})")));
        DamageMessage dm;
        dm.damage = 25;
        weapon->WeaponShot(*templates.back(), at, dm);
        // The search returns a single probe of the whole scene, so callers destroy the bullet
        // before they shoot again; otherwise an old one might be found.
        Ref<ShotProbe> probe = runtime.findFirst<ShotProbe>();
        // It throws because the fatal assertions of the test library return without a value and
        // cannot be used in a function that returns a reference.
        if (!probe || probe->shots != 1) throw std::runtime_error("the shot made no bullet");
        return probe.get();
    }

    const glm::vec3 eye{0, 1.6f, 0}, muzzle{0.3f, 1.4f, 0.5f};
    InventoryScript* inventory = nullptr;
    PlayerScript* avatar = nullptr;
    WeaponScript* weapon = nullptr;
    WeaponParamsObj record;
};

TEST_F(FirearmScene, AMuzzleInAWallShootsFromTheEyeAndANearerWallBecomesTheTarget) {
    const glm::vec3 aim = eye + glm::vec3(0, 0, 10);
    struct Case {
        const char* what;
        int owner;      ///< 0 the owner's client, 1 a copy
        float wall;     ///< metres ahead of the eye; 0 for none
        bool fromEye;   ///< else from the muzzle
        float targetZ;  ///< where the bullet is turned to
    };
    // Near the eye the wall moves the start of the shot and leaves its target alone; at 5 m it
    // does the reverse, keeping the muzzle and pulling the target in from 10 to 5. The last case
    // repeats the first wall for a copy, which takes neither correction.
    const Case cases[] = {
        {"a wall 1.5 from the eye", 0, 1.5f, true, 10},
        {"a wall 5 from the eye, before the aim point", 0, 5, false, 5},
        {"open air", 0, 0, false, 10},
        {"a copy shoots from its muzzle whatever stands there", 1, 1.5f, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        avatar->type = c.owner;
        if (c.wall > 0) wallAt(c.wall);
        ShotProbe& bullet = shoot(aim);
        const glm::vec3 from = c.fromEye ? eye : muzzle;
        EXPECT_NEAR(glm::distance(bullet.from, from), 0, 1e-4f);
        const glm::vec3 target(0, 1.6f, c.targetZ);
        // The direction is compared as a unit vector from the expected start. For the wall at 5 m
        // that is (0, 1.6, 5) - (0.3, 1.4, 0.5), or (-0.3, 0.2, 4.5) before scaling; from the eye
        // it is straight along z.
        EXPECT_NEAR(glm::distance(bullet.toward, glm::normalize(target - from)), 0, 1e-3f);
        EXPECT_EQ(bullet.damage, 25);
        bullet.object().destroy();
        // The walls are the only box colliders in this scene, so removing them all gives the next
        // case open air until it builds its own.
        for (Ref<BoxCollider> wall : runtime.findAll<BoxCollider>()) wall->object().destroy();
        runtime.frame(1.0 / 60);
    }
}

TEST_F(FirearmScene, ANonAutoWeaponFiresOnlyOnTheFrameOfThePress) {
    struct Case {
        WeaponFlags flags;
        bool pressedNow, fires;
    };
    const Case cases[] = {
        {WeaponFlags::NonAuto, true, true},
        {WeaponFlags::NonAuto, false, false},
        {WeaponFlags::none, false, true},
    };
    for (const Case& c : cases) {
        record.weaponFlags = c.flags;
        avatar->controlFire1Down = c.pressedNow;
        EXPECT_EQ(weapon->canShoot(), c.fires) << static_cast<int>(c.flags) << " " << c.pressedNow;
    }
    // The last case left the press flag false and the weapon is now NonAuto, so a held weapon
    // would refuse here; the empty owner is what lets it fire.
    weapon->owner = Ref<Pawn>();
    record.weaponFlags = WeaponFlags::NonAuto;
    EXPECT_TRUE(weapon->canShoot()) << "a weapon no avatar holds always fires";
}

TEST_F(FirearmScene, TheFlashTimerDropsOnceForEachFlashSystemInAFrame) {
    for (int systems : {1, 2}) {
        SCOPED_TRACE(systems);
        weapon->muzzleFlash.clear();
        for (int i = 0; i < systems; ++i) {
            Object& flash = runtime.createObject("Flash");
            weapon->muzzleFlash.emplace_back(&flash.addComponent<ParticleSystem>());
        }
        shoot(eye + glm::vec3(0, 0, 10)).object().destroy();
        for (int frame = 0; frame < 8; ++frame) runtime.frame(1.0 / 60);  // 0.13 s
        // The timer loses a frame's time for each system: 8 frames take 0.13 s off with one, so
        // 0.2 s has not run out, and 0.27 s with two, so it has. The flash length thus depends on
        // how many systems a weapon has.
        EXPECT_EQ(weapon->muzzleFlash.front()->emissionEnabled(), systems == 1)
            << "0.2 s of flash last about 0.1 s with two systems";
        for (auto& p : weapon->muzzleFlash) p->object().destroy();
    }
}

}  // namespace
}  // namespace vexa
