#include <vector>

#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/base/Json.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/core/CachedObject.h"
#include "game/core/CoreTypes.h"
#include "game/core/Vexa.h"
#include "game/weapons/BulletScript.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/Registration.h"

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
    std::vector<glm::vec3> ends;
    void SetBulletTrace(glm::vec3 end) { ends.push_back(end); }
};

void registerOnce() {
    TypeRegistry& t = types();
    if (t.find<DamageProbe>()) return;
    registerAllTypes(t);
    t.add<DamageProbe>("DamageProbe");
    t.add<TraceProbe>("TraceProbe");
}

class BulletScene : public ::testing::Test {
protected:
    BulletScene() {
        registerOnce();
        Vexa::reset();
        Vexa::attach(runtime);
    }
    ~BulletScene() override {
        CachedObject::ClearCache();
        Vexa::reset();
    }

    Template& bulletTemplate(const char* type, const char* extra = "") {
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
        bullet->shotPoint = aim;
        if (monster) b.sendMessage("sendIsMonsterShot");
        DamageMessage dm;
        dm.damage = damage;
        dm.id_killer = 7;
        dm.weaponType = 3;
        b.sendMessage("SetDamageParam", Arg::byReference(dm));
        runtime.frame(1.0 / 60);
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
    EXPECT_EQ(hitsOn(near)[0].damage, 50);
    EXPECT_EQ(hitsOn(near)[0].id_killer, 7);
    EXPECT_EQ(hitsOn(near)[0].weaponType, 3);
    EXPECT_NEAR(hitsOn(near)[0].damagePos.z, 5, 1e-3f);
    EXPECT_EQ(hitsOn(near)[0].tr.tryGet(), &near);

    near.destroy();
    runtime.frame(1.0 / 60);
    Object& far = target({0, 0, 21});  // its face is 20 m away: ten beyond the knee
    fire(t, {0, 0, 0}, glm::vec3(0, 0, 21), 50);
    ASSERT_EQ(hitsOn(far).size(), 1u);
    EXPECT_EQ(hitsOn(far)[0].damage, 5);
}

TEST_F(BulletScene, WithoutAnAimPointTheShotFliesStraightAheadFarAway) {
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
    fire(t, {0, 0, 0}, glm::vec3(0, 0, 5), 40, true);
    EXPECT_TRUE(hitsOn(copy).empty());
}

TEST_F(BulletScene, APooledBulletStartsAgainFromItsTemplate) {
    Template& t = bulletTemplate("BulletScript", R"(, "accuarcy": 0)");
    Object& victim = target({0, 0, 5});
    BulletScript& first = fire(t, {0, 0, 0}, glm::vec3(0, 0, 5), 40, true);
    first.accuarcy = 45;
    first.fatalDistance = 1;
    EXPECT_TRUE(first.isMonsterShot);
    CachedObject::Destroy(first.object(), 0);
    runtime.frame(1.0 / 60);
    runtime.frame(1.0 / 60);
    ASSERT_EQ(CachedObject::parked(t), 1u);

    // Handed out again for a player's shot: no monster flag, no old spread, knee or aim point.
    BulletScript& again = fire(t, {0, 0, 0}, glm::vec3(0, 0, 5), 40);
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
    wall.addComponent<BoxCollider>().setSize({20, 20, 1});
    auto& probe = wall.addComponent<DamageProbe>();
    fire(t, {0, 0, 0}, glm::vec3(0, 0, 3), 7);
    EXPECT_TRUE(probe.hits.empty());
    fire(t, {0, 0, 0}, glm::vec3(0, 0, 3), 80);
    ASSERT_EQ(probe.hits.size(), 8u);
    for (const DamageMessage& dm : probe.hits) EXPECT_EQ(dm.damage, 10);
}

}  // namespace
}  // namespace vexa
