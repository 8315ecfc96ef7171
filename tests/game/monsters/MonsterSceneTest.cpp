/*
 * Drives monsters, traps, turrets and dummies through a real runtime and physics, with no room
 * joined, and checks what they do to their surroundings. A scene test builds its objects from JSON
 * text or by hand, steps frames of a fiftieth of a second where time matters, sends messages or
 * calls handlers directly, and then reads public fields or the hits a probe component has
 * recorded. Delays are therefore measured in simulated seconds, not by the wall clock. The last
 * test needs no scene: it looks up registered room messages and checks from whom they are
 * accepted.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/base/Json.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/InventoryScript.h"
#include "game/actors/RespawnPoints.h"
#include "game/core/CachedObject.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/monsters/AutoCanon.h"
#include "game/monsters/GhostScript.h"
#include "game/monsters/KillDummy.h"
#include "game/monsters/MonsterScript.h"
#include "game/monsters/TrapScript.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/WeaponEnums.h"

namespace vexa {
namespace {

constexpr double kFrame = 1.0 / 50;

/// Records the hits its object takes and the damage it is given as a projectile.
class MonsterProbe : public Component {
public:
    // A blast that sends "ApplyDamage", or a gun that sends "SetDamageParam" to its shot, reaches
    // the probe by these names without knowing its type.
    static void describe(Type<MonsterProbe>& type) {
        type.message("ApplyDamage", &MonsterProbe::ApplyDamage)
            .message("SetDamageParam", &MonsterProbe::SetDamageParam);
    }
    std::vector<DamageMessage> hits;
    std::vector<DamageMessage> params;
    // Keeps a copy, because the sender passes its own message by reference and may change or drop
    // it afterwards.
    void ApplyDamage(DamageMessage& dm) { hits.push_back(dm); }
    void SetDamageParam(DamageMessage& dm) { params.push_back(dm); }
};

class MonsterScene : public ::testing::Test {
protected:
    MonsterScene() {
        TypeRegistry& t = types();
        registerAllTypes(t);
        // The type registry outlives a single fixture, so the probe is added only if an earlier
        // test has not done it.
        if (!t.find<MonsterProbe>()) t.add<MonsterProbe>("MonsterProbe");
        // Shared state is cleared before attaching, so that a test does not start with references
        // into a former test's runtime.
        Vexa::reset();
        Vexa::attach(runtime);
    }
    ~MonsterScene() override {
        // A destructor's body runs before the members are destroyed, so the cache and the shared
        // state are emptied while the runtime and its objects still exist.
        CachedObject::ClearCache();
        Vexa::reset();
    }

    // Templates are held by pointer, so a returned reference stays valid when the vector grows.
    // They live until the fixture ends, which lets a turret keep one as its bullet.
    Template& templateOf(const std::string& text) {
        templates.push_back(std::make_unique<Template>(runtime, "T", Json::parse(text)));
        return *templates.back();
    }
    Object& make(const std::string& text, glm::vec3 at = glm::vec3(0)) {
        return runtime.instantiate(templateOf(text), at, glm::quat(1, 0, 0, 0));
    }
    // Steps whole frames while the summed time is below the limit, so a positive time runs at
    // least one frame: run(0.02f) is exactly one, and run(0.1f) is enough for start-up code to
    // have run.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += static_cast<float>(kFrame)) runtime.frame(kFrame);
    }
    Object& probeBox(glm::vec3 at) {
        Object& o = runtime.createObject("Box");
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().setSize(glm::vec3(0.5f));
        o.addComponent<MonsterProbe>();
        return o;
    }
    // The position is a world point. The monsters under fire stand at the origin, so it can be
    // read as an offset too: x = 1 is a side hit, z = 1 one from the front.
    static DamageMessage hit(std::int16_t damage, glm::vec3 at, std::int16_t weapon = 3) {
        DamageMessage dm;
        dm.damage = damage;
        dm.id_killer = 5;
        dm.weaponType = weapon;
        dm.damagePos = at;
        return dm;
    }

    // Order matters: physics and the templates are built on the runtime, and as later members they
    // are destroyed before it.
    Runtime runtime{types()};
    Physics physics{runtime};
    std::vector<std::unique_ptr<Template>> templates;
};

// A centre 0.9 up on a height of 1.8 makes the capsule span 0 to 1.8, with its feet at the
// object's origin.
const char* kZombie = R"({"name": "Zombie", "components": [
    {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
    {"type": "ZombieScript", "maxHealth": 20}]})";

TEST_F(MonsterScene, AMonsterDiesOnceAtZeroHealthAndLosesItsCollider) {
    Object& z = make(kZombie);
    run(0.1f);
    MonsterScript& m = z.getComponent<MonsterScript>().get();
    ASSERT_EQ(m.type, 0);  // in no room this client runs the mind
    // A side hit counts a fifth: 4 * 0.2 = 0.8, truncated to 0, so health stays at 20. The frontal
    // hit of 20 below counts in full and takes it to exactly 0, which is already death.
    DamageMessage side = hit(4, glm::vec3(1, 1, 0));
    z.sendMessage("ApplyDamage", Arg::byReference(side));
    EXPECT_EQ(m.health, 20);  // a fifth of 4 is nothing
    DamageMessage front = hit(20, glm::vec3(0, 1, 1));
    z.sendMessage("ApplyDamage", Arg::byReference(front));
    EXPECT_TRUE(m.dead);
    EXPECT_EQ(m.health, 0);
    // The collider is looked for after some more frames, as removal need not be complete at the
    // moment of death.
    run(0.1f);
    EXPECT_FALSE(z.getComponent<CapsuleCollider>());
    z.sendMessage("ApplyDamage", Arg::byReference(front));
    EXPECT_EQ(m.health, 0);  // the dead take nothing more
}

// This monster has no collider, so damage and flinching are shown not to depend on one. 60 of its
// 100 health goes in one blow, leaving 40, and the next move is put three seconds off.
TEST_F(MonsterScene, AHeavyHitMakesALivingMonsterFlinchForThreeSeconds) {
    Object& z = make(R"({"name": "Zombie", "components": [{"type": "ZombieScript", "maxHealth": 100}]})");
    run(0.1f);
    MonsterScript& m = z.getComponent<MonsterScript>().get();
    DamageMessage dm = hit(60, glm::vec3(0, 1, 1));
    z.sendMessage("ApplyDamage", Arg::byReference(dm));
    EXPECT_FALSE(m.dead);
    EXPECT_EQ(m.health, 40);
    // No frame has run since the hit, so the runtime's time is still that of the blow.
    EXPECT_NEAR(m.nextMoveTime, runtime.time() + 3, 0.05);
}

TEST_F(MonsterScene, AKillWithAWeaponBeyondTheTableDoesNotTearTheBody) {
    runtime.createObject("Inventory").addComponent<InventoryScript>();
    Object& z = make(kZombie);
    run(0.1f);
    MonsterScript& m = z.getComponent<MonsterScript>().get();
    // Health far below zero together with a direct _Die call sets up a kill that could tear the
    // body. Weapon 9999 has no entry to say that it does, so the object must stay active.
    m.health = -50;
    m._Die(0, 10, 9999, MessageInfo{});
    EXPECT_TRUE(m.dead);
    EXPECT_TRUE(z.activeSelf());
}

TEST_F(MonsterScene, AMonsterWhoseTargetIsGoneStopsFighting) {
    Object& z = make(kZombie);
    Object& target = make(R"({"name": "Dummy", "components": [{"type": "KillDummy"}]})", glm::vec3(0, 0, 1));
    run(0.1f);
    MonsterScript& m = z.getComponent<MonsterScript>().get();
    // Target and state are forced by hand, so the test does not depend on the monster choosing
    // this dummy and walking up to it. Once the dummy is destroyed the reference is empty, and the
    // next frames must fall back to idle instead of using it.
    m.targetPlayer = target.getComponent<KillDummy>();
    m.monsterBhv = MonsterScript::MonsterBhv::attackHit;
    target.destroy();
    run(0.1f);
    EXPECT_EQ(m.monsterBhv, MonsterScript::MonsterBhv::idle);
}

// Explode is the owner's path and deals the damage; _Explode is what arrives as a message and must
// leave both the box and the bomber unharmed. The order of the two calls matters, because after
// the real blast the bomber is dead and the box has its hits.
TEST_F(MonsterScene, OnlyTheKamikazeOwnersBlastDealsDamage) {
    Object& k = make(R"({"name": "Bomber", "components": [
        {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "KamikazeScript", "maxHealth": 70, "damageExplode": 120, "explosionRadius": 4}]})");
    // 1.5 m ahead is well inside the blast radius of 4, so an empty list after _Explode cannot be
    // due to distance.
    Object& box = probeBox(glm::vec3(0, 0.5f, 1.5f));
    run(0.1f);
    KamikazeScript& kz = k.getComponent<KamikazeScript>().get();
    kz._Explode(MessageInfo{});  // what another client's copy runs
    EXPECT_TRUE(box.getComponent<MonsterProbe>()->hits.empty());
    EXPECT_FALSE(kz.dead);
    kz.Explode();
    ASSERT_FALSE(box.getComponent<MonsterProbe>()->hits.empty());
    EXPECT_EQ(box.getComponent<MonsterProbe>()->hits[0].weaponType,
              static_cast<std::int16_t>(WeaponType::Grenade));
    EXPECT_TRUE(kz.dead);  // it stands in its own blast
}

TEST_F(MonsterScene, ATrapArmsLateThenBlastsWithALandMinesCode) {
    Object& trap = make(R"({"name": "Trap", "components": [
        {"type": "BoxCollider", "size": [0.8, 0.4, 0.8], "isTrigger": true},
        {"type": "TrapScript"}]})");
    Object& victim = make(R"({"name": "Dummy", "components": [
        {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}, {"type": "KillDummy"}]})",
                          glm::vec3(0, 0, 0.3f));
    Object& near = probeBox(glm::vec3(1, 0, 0));
    run(0.1f);
    TrapScript& t = trap.getComponent<TrapScript>().get();
    Ref<Collider> stepped = victim.getComponent<BoxCollider>();
    // The contact is handed over directly, which ties the refusal at about 0.1 s and the
    // acceptance at about 5.1 s to known times.
    ComponentCallbacks::triggerEnter(t, stepped);
    EXPECT_FALSE(t.startExp);  // not armed yet
    run(5.0f);
    ComponentCallbacks::triggerEnter(t, stepped);
    EXPECT_TRUE(t.startExp);
    // The fuse burns for less than this: the probe must have been hit exactly once by now.
    run(1.7f);
    const auto& hits = near.getComponent<MonsterProbe>()->hits;
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].weaponType, static_cast<std::int16_t>(WeaponType::LandMine));
    // The box is 1 m away with a half size of 0.25, so its near face is at 0.75 m. As an example
    // of the fall-off, blastDamage(60, 0.75f, 2) gives 37, between the two bounds.
    EXPECT_GT(hits[0].damage, 20);  // 1 m from the centre less the box's half size
    EXPECT_LT(hits[0].damage, 60);
    run(5.1f);
    EXPECT_FALSE(runtime.find("Trap"));
}

const char* kTurret = R"({"name": "Turret", "components": [
    {"type": "AutoCanon", "head": "Head", "shotPoint": "Head", "bulletGO": "Shot", "maxAmmo": 2, "shootDelay": 0.2}],
    "children": [{"name": "Head", "position": [0, 0.5, 0]}]})";

TEST_F(MonsterScene, TheTurretFiresAtAVisibleTargetUntilItsShotsRunOut) {
    Template& shot = templateOf(R"({"name": "Shot", "components": [{"type": "MonsterProbe"}]})");
    Object& turret = make(kTurret);
    // Set before the first frame runs, so the turret has a real template to fire from the start.
    turret.getComponent<AutoCanon>()->bulletGO = Ref<Template>(&shot);
    make(R"({"name": "Target", "components": [{"type": "KillDummy"}]})", glm::vec3(0, 0, 6));
    run(4);
    std::vector<DamageMessage> fired;
    // The spawned shots are nothing but a probe, so they stay in the scene and can be collected
    // after the turret itself has gone. Two shots at a delay of 0.2 s fit easily into the four
    // seconds.
    for (Ref<MonsterProbe> p : runtime.findAll<MonsterProbe>())
        for (const DamageMessage& dm : p->params) fired.push_back(dm);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].damage, 10);
    EXPECT_EQ(fired[0].team, 99);  // no owner known: no team and no killer
    EXPECT_EQ(fired[0].id_killer, 0);
    EXPECT_FALSE(runtime.find("Turret"));  // out of shots, it is gone
}

TEST_F(MonsterScene, AReplayedTurretShotCarriesNoDamage) {
    Template& shot = templateOf(R"({"name": "Shot", "components": [{"type": "MonsterProbe"}]})");
    Object& turret = make(kTurret);
    AutoCanon& c = turret.getComponent<AutoCanon>().get();
    c.bulletGO = Ref<Template>(&shot);
    run(0.1f);
    // There is no target in this scene, so the turret has fired nothing by itself; the one shot
    // found below comes from the direct _FireGun call. A copy still shows the shot, but with
    // damage 0, or the same bullet would hurt once for every client that replays it.
    c.type = 1;  // a copy
    c._FireGun(glm::vec3(0, 0, 5), MessageInfo{});
    std::vector<DamageMessage> fired;
    for (Ref<MonsterProbe> p : runtime.findAll<MonsterProbe>())
        for (const DamageMessage& dm : p->params) fired.push_back(dm);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].damage, 0);
}

TEST_F(MonsterScene, TheDummyStandsUpTenSecondsAfterFalling) {
    Object& d = make(R"({"name": "Dummy", "components": [{"type": "KillDummy", "maxHealth": 30}]})");
    run(0.1f);
    KillDummy& k = d.getComponent<KillDummy>().get();
    DamageMessage dm = hit(30, glm::vec3(0, 1, 0));
    d.sendMessage("ApplyDamage", Arg::byReference(dm));
    EXPECT_TRUE(k.dead);
    d.sendMessage("ApplyDamage", Arg::byReference(dm));
    EXPECT_EQ(k.health, 0);  // down, it takes nothing
    // The two waits bracket the ten seconds: at about 9.8 s the dummy is still down, at about 10.2
    // s it stands with its full 30 health.
    run(9.8f);
    EXPECT_TRUE(k.dead);
    run(0.4f);
    EXPECT_FALSE(k.dead);
    EXPECT_EQ(k.health, 30);
}

TEST_F(MonsterScene, FightersSpareTheirOwnSidesItemsAndTakeTheNextFoe) {
    // Seen from the bot at the origin, the tagged item at 2 m is nearer than the foe at 6 m.
    // Choosing purely by distance would pick the item, so a target equal to the foe shows that the
    // tag is respected.
    Object& mine =
        make(R"({"name": "OwnTurret", "tag": "ThisPlayerItem", "components": [{"type": "KillDummy"}]})",
             glm::vec3(0, 0, 2));
    Object& foe = make(R"({"name": "Foe", "components": [{"type": "KillDummy"}]})", glm::vec3(0, 0, 6));
    Object& bot = make(R"({"name": "AllyBot", "components": [{"type": "BotScript", "maxHealth": 50}]})");
    Object& turret =
        make(R"({"name": "Turret", "components": [{"type": "AutoCanon", "head": "Head", "maxAmmo": 1000}],
        "children": [{"name": "Head", "position": [0, 0.5, 0]}]})",
             glm::vec3(0, 0, 10));
    run(6);  // past the first refresh of the candidate lists
    ASSERT_TRUE(bot.getComponent<BotScript>());
    MonsterScript& b = bot.getComponent<BotScript>().get();
    ASSERT_TRUE(foe.getComponent<KillDummy>());
    EXPECT_EQ(b.targetPlayer.tryGet(), static_cast<Pawn*>(foe.getComponent<KillDummy>().tryGet()));
    EXPECT_EQ(b.getTeam(), 99);  // no owner found: no team
    ASSERT_TRUE(turret.getComponent<AutoCanon>());
    AutoCanon& c = turret.getComponent<AutoCanon>().get();
    EXPECT_EQ(c._ps.tryGet(), static_cast<Pawn*>(foe.getComponent<KillDummy>().tryGet()));
    (void)mine;
}

TEST_F(MonsterScene, TheGhostStrikesItsPlayerOnceLeavesHimAtThePlaceAndFliesOff) {
    Object& match = runtime.createObject("Match");
    auto& bcs = match.addComponent<BattleControllerScript>();
    // The controller and the player script are disabled: the ghost needs their data and
    // references, not their own frame code, which would want a whole match around it.
    bcs.setEnabled(false);
    Vexa::BCS = Ref<BattleControllerScript>(&bcs);
    Object& avatar = make(R"({"name": "Avatar", "tag": "Player", "components": [{"type": "MonsterProbe"}]})");
    auto& ps = avatar.addComponent<PlayerScript>();
    ps.setEnabled(false);
    bcs.ps = Ref<PlayerScript>(&ps);
    // The place must exist before the ghost strikes, since that is where its catch is moved.
    Object& place = runtime.createObject("Pectogramma");
    place.transform().setPosition(glm::vec3(30, 2, -40));
    Object& ghost = make(R"({"name": "GhostNew", "components": [{"type": "GhostScript"}]})");
    run(0.02f);
    EXPECT_NEAR(glm::length(ghost.transform().position() - glm::vec3(0, 0, 7.5f)), 0, 0.5f)
        << "it shows up in front of its player";
    run(1);
    auto& probe = avatar.getComponent<MonsterProbe>().get();
    ASSERT_EQ(probe.hits.size(), 1u);
    EXPECT_EQ(probe.hits[0].damage, 5);
    EXPECT_EQ(probe.hits[0].weaponType, static_cast<std::int16_t>(WeaponType::Bot));
    EXPECT_EQ(probe.hits[0].team, -1);
    EXPECT_EQ(avatar.transform().position(), glm::vec3(30, 2, -40));
    EXPECT_TRUE(ps.freezed);
    run(2);
    EXPECT_EQ(probe.hits.size(), 1u) << "it strikes once";
    EXPECT_GT(ghost.transform().position().y, 20.f) << "after its strike it rises away";
    // Taken while the ghost still exists. After the next run the plain reference may no longer be
    // used, whereas a Ref tests false once its object is destroyed.
    const Ref<Object> gone(&ghost);
    // The strike fell within the first 1.02 s, so at the end of this run at least seven seconds
    // have passed since then.
    run(5);
    EXPECT_FALSE(gone) << "and is gone six seconds after it struck";
    Vexa::BCS.reset();
}

// A half goes to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and -2.5 gives -2. Rounding
// halves away from zero would give 3, 4 and -3 and put the point in another cube.
TEST_F(MonsterScene, ASpawnPointTakesTheCubeItStandsInHalvesGoingToEven) {
    struct Case {
        glm::vec3 at;
        std::array<int, 3> cube;
    };
    for (const Case& c : {Case{{2.5f, 1.5f, -0.5f}, {2, 2, 0}}, Case{{3.5f, 0.49f, -2.5f}, {4, 0, -2}},
                          Case{{10.2f, 2.7f, 36.5f}, {10, 3, 36}}}) {
        Object& o = runtime.createObject("Point");
        o.transform().setPosition(c.at);
        auto& point = o.addComponent<MonsterRespawnScript>();
        point.Init();
        EXPECT_EQ((std::array<int, 3>{point.x, point.y, point.z}), c.cube)
            << c.at.x << ", " << c.at.y << ", " << c.at.z;
    }
}

TEST(MonsterMessages, WhatOnlyTheOwnerSaysIsBelievedOnlyFromTheOwner) {
    TypeRegistry& t = types();
    registerAllTypes(t);
    struct Case {
        const char* type;
        const char* message;
        // The trailing MessageInfo is not counted: _FireGun takes a vector and a MessageInfo and
        // is listed with 1, _Die with 3.
        std::size_t args;
        From from;
    };
    // Messages that state a result, such as a death, a shot or an explosion, must come from the
    // owner. Damage, freezing and the request for parameters come from other clients too, so
    // restricting those would stop other players from hurting a monster.
    const std::vector<Case> cases{
        {"MonsterScript", "_HereAreMyParams", 6, From::owner},
        {"MonsterScript", "_BossStep", 0, From::owner},
        {"MonsterScript", "_CreateHit", 0, From::owner},
        {"MonsterScript", "_wall", 1, From::owner},
        {"MonsterScript", "_Die", 3, From::owner},
        {"MonsterScript", "_UnFreeze", 0, From::owner},
        {"DogScript", "_JumpAttack", 0, From::owner},
        {"ShootMonsterScript", "_playAnimationAttack", 1, From::owner},
        {"KamikazeScript", "_Explode", 0, From::owner},
        {"GhostScript", "_GhostAttack", 0, From::owner},
        {"TrapScript", "_StartExplosion", 0, From::owner},
        {"TrapScript", "_DoExplosion", 0, From::owner},
        {"AutoCanon", "_FireGun", 1, From::owner},
        {"AutoCanon", "_Die", 0, From::owner},
        {"MonsterScript", "_ApplyDamage", 5, From::anyone},
        {"MonsterScript", "_Freeze", 1, From::anyone},
        {"MonsterScript", "_SendMyParams", 0, From::anyone},
        {"AutoCanon", "_ApplyDamage", 1, From::anyone},
    };
    for (const Case& c : cases) {
        const TypeInfo* info = t.find(c.type);
        ASSERT_TRUE(info) << c.type;
        // The lookup uses both name and argument count, so a handler whose signature changes fails
        // here until its row is updated.
        auto [owner, entry] = info->findRoomMessage(c.message, c.args);
        ASSERT_TRUE(entry) << c.type << " " << c.message;
        EXPECT_EQ(entry->from, c.from) << c.type << " " << c.message;
    }
}

}  // namespace
}  // namespace vexa
