/*
 * Steps effect components frame by frame and checks what they leave behind: line positions, alpha,
 * particle counts, velocities, and whether their objects still exist. Game time moves only when a
 * test runs frames, so the seconds in these tests are simulated, not real. Objects are built by
 * hand or made from JSON templates, which the fixture owns for the length of a test. The decal is
 * also taken from and returned to the CachedObject pool, shared state that the fixture clears
 * before its runtime goes away. Random effects are repeated or given wide bounds so that chance
 * does not decide the result.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/base/Json.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/core/CachedObject.h"
#include "game/core/Vexa.h"
#include "game/weapons/Effects.h"

namespace vexa {
namespace {

// One step is 0.02 s; the times and tolerances below are chosen to suit it.
constexpr double kFrame = 1.0 / 50;

class EffectScene : public ::testing::Test {
protected:
    // The runtime member is built before this body runs, so the types enter a registry it has
    // already been given. Both calls must come before a test makes its first object.
    EffectScene() {
        registerAllTypes(types());
        Vexa::reset();
        Vexa::attach(runtime);
    }
    // The body runs before the members are destroyed, so the pool is emptied while the runtime and
    // templates behind its objects still exist.
    ~EffectScene() override {
        CachedObject::ClearCache();
        Vexa::reset();
    }

    // The reference stays valid when later templates make the vector grow, because the vector
    // moves just the owning pointers.
    Template& templateOf(const std::string& text) {
        templates.push_back(std::make_unique<Template>(runtime, "Effect", Json::parse(text)));
        return *templates.back();
    }
    // Rounds up to whole frames: 0.25 s takes 13 frames, or 0.26 s. The small margin keeps the
    // summed rounding error of t from adding a frame when the time is a whole number of frames.
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-6; t += kFrame) runtime.frame(kFrame);
    }
    // A null parent leaves the tracer free-standing. The frame run here means that a test's
    // SetBulletTrace reaches an object that has already lived through one frame.
    Object& tracer(Object* parent) {
        Object& o = runtime.createObject("Tracer");
        o.addComponent<LineRenderer>();
        o.addComponent<BulletTraceScript>();
        if (parent) o.setParent(parent);
        runtime.frame(kFrame);
        return o;
    }

    Runtime runtime{types()};
    std::vector<std::unique_ptr<Template>> templates;
};

TEST_F(EffectScene, ATracerRunsToItsEndAtItsSpeedAndIsHiddenForTheNextShot) {
    Object& bullet = runtime.createObject("Bullet");
    Object& o = tracer(&bullet);
    auto trace = o.getComponent<BulletTraceScript>();
    auto line = o.getComponent<LineRenderer>();
    // The lifetime is distance over speed: 100 m at 200 m/s gives 0.5 s, and the 20 m shot further
    // down gives 0.1 s.
    o.sendMessage("SetBulletTrace", glm::vec3(0, 0, 100));
    EXPECT_FLOAT_EQ(trace->lifeTime, 0.5f);
    EXPECT_TRUE(line->enabled());

    run(0.25);  // about half way: the tail at 200 m/s, the head three metres on
    // Measured from the trace's own start time, so the expected position does not depend on how
    // many frames run() rounded up to. Thirteen frames put the tail near 52 m, hence the bound of
    // 45.
    const float ran = 200 * (runtime.time() - trace->startTime);
    EXPECT_GT(ran, 45);
    EXPECT_NEAR(line->getPosition(0).z, ran, 1e-3f);
    EXPECT_NEAR(line->getPosition(1).z - line->getPosition(0).z, 3, 1e-3f);

    // Brings the total to about 0.56 s, just past the half second of life.
    run(0.3);
    EXPECT_FALSE(line->enabled()) << "hidden after its run";
    EXPECT_FALSE(o.destroyRequested()) << "kept under its bullet";

    o.sendMessage("SetBulletTrace", glm::vec3(0, 0, 20));
    EXPECT_TRUE(line->enabled()) << "shown again by the next shot";
    EXPECT_FLOAT_EQ(trace->lifeTime, 0.1f);
}

TEST_F(EffectScene, AFreeStandingTracerIsRemovedAfterItsRun) {
    struct Case {
        glm::vec3 end;
        double removedBy;
    };
    // The second end lies at the tracer's origin, so there is no distance to cover and the object
    // must go within the two frames it is given.
    for (const Case& c : {Case{{0, 0, 100}, 0.55}, Case{{0, 0, 0}, kFrame}}) {
        Object& o = tracer(nullptr);
        // The Ref turns false once the object is gone, whereas the plain reference would then
        // dangle.
        Ref<Object> alive = o;
        o.sendMessage("SetBulletTrace", c.end);
        if (c.removedBy > 0.2) {
            run(0.4);
            EXPECT_TRUE(alive) << "still running at 0.4 s";
        }
        run(c.removedBy + kFrame);
        EXPECT_FALSE(alive) << "end " << c.end.z;
    }
}

TEST_F(EffectScene, ALaserTraceShowsOnlyUnderAnotherObject) {
    Object& holder = runtime.createObject("Gun");
    Object& hung = runtime.createObject("Laser");
    hung.setParent(&holder);
    Ref<LineRenderer> line = hung.addComponent<LineRenderer>();
    hung.addComponent<LaserTraceScript>();
    Object& loose = runtime.createObject("Loose");
    loose.addComponent<LaserTraceScript>();
    Ref<Object> hungRef = hung, looseRef = loose;
    // The message is handled at once: both line points are checked before another frame runs.
    hung.sendMessage("SetBulletTrace", glm::vec3(4, 0, 0));
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->getPosition(1), glm::vec3(4, 0, 0));
    run(2 * kFrame);
    EXPECT_FALSE(looseRef) << "a laser trace without a parent vanishes at once";
    EXPECT_TRUE(hungRef);
    run(0.6);
    EXPECT_FALSE(hungRef) << "and one under a parent after its life";
}

TEST_F(EffectScene, ADecalFadesOverTheEndOfItsLifeAndGoesBackToThePool) {
    // The alpha for the life that remains: full until the fade begins, then down to nothing.
    struct Case {
        float life, fadeout, alpha;
    };
    // With an 8 s fade, 4 s of life gives 4 / 8 = 0.5. Life below zero is held at 0, and a fade
    // length of zero or less leaves the alpha full instead of dividing by it.
    for (const Case& c : {Case{10, 8, 1}, Case{8, 8, 1}, Case{4, 8, 0.5f}, Case{0, 8, 0}, Case{-1, 8, 0},
                          Case{3, 0, 1}, Case{3, -2, 1}})
        EXPECT_FLOAT_EQ(BulletHoleDecal::alphaFor(1, c.life, c.fadeout), c.alpha)
            << c.life << " of " << c.fadeout;

    Template& t = templateOf(R"({"name": "Hole", "components": [{"type": "MeshFilter"},
        {"type": "MeshRenderer"}, {"type": "BulletHoleDecal", "frames": [2, 2]}]})");
    // Made through the cache, not the runtime, so that the end of its life parks it in the pool
    // where parked() can count it.
    Object& o = CachedObject::Instantiate(t, glm::vec3(0), glm::quat(1, 0, 0, 0));
    // The renderer gets an empty material, so the test reads the fade from the decal's own color.
    o.getComponent<MeshRenderer>()->setSharedMaterial(Ref<Material>());
    auto decal = o.getComponent<BulletHoleDecal>();
    auto alpha = [&] { return decal->color.a; };
    run(0.5);
    EXPECT_FLOAT_EQ(alpha(), 1) << "opaque from its first frames";
    // The quad shows one tile of the sheet: a quarter of the texture.
    const std::vector<glm::vec2> uv = o.getComponent<MeshFilter>()->sharedMesh->uv();
    // Must stop here on failure, since corners 0 and 3 are indexed next. They are opposite
    // corners, and a 2 by 2 sheet makes them half a texture apart on both axes.
    ASSERT_EQ(uv.size(), 4u);
    EXPECT_FLOAT_EQ(uv[3].x - uv[0].x, 0.5f);
    EXPECT_FLOAT_EQ(uv[3].y - uv[0].y, 0.5f);
    // Six of the ten seconds are now over. The tolerance of 0.02 in alpha equals 0.16 s of life,
    // or eight frames.
    run(5.5);  // 4 s of life left out of 8 of fading
    EXPECT_NEAR(alpha(), 0.5f, 0.02f);
    EXPECT_EQ(CachedObject::parked(t), 0u);
    run(4.2);
    EXPECT_EQ(CachedObject::parked(t), 1u) << "back in the pool after its ten seconds";

    // Reused, it starts over opaque with a full life.
    Object& again = CachedObject::Instantiate(t, glm::vec3(0), glm::quat(1, 0, 0, 0));
    // The same object comes back, which is why decal and alpha still refer to the right component.
    EXPECT_EQ(&again, &o);
    run(2 * kFrame);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_GT(decal->life, 9.8f);

    // Each reuse shows a tile of the sheet drawn anew, and every tile comes up.
    std::set<std::pair<float, float>> tiles;
    // Switching the object off and on draws a new tile without a trip through the pool. If the
    // four tiles are equally likely, 60 draws miss one about once in eight million runs.
    for (int i = 0; i < 60; ++i) {
        o.setActive(false);
        o.setActive(true);
        const glm::vec2 corner = o.getComponent<MeshFilter>()->sharedMesh->uv()[0];
        tiles.insert({corner.x, corner.y});
    }
    // Exact comparison of floats works here because 0 and 0.5 have exact binary forms.
    EXPECT_EQ(tiles, (std::set<std::pair<float, float>>{{0, 0}, {0.5f, 0}, {0, 0.5f}, {0.5f, 0.5f}}));
}

TEST_F(EffectScene, ALightningBeamKeepsAGoneEndWhereItWasLastSeen) {
    Object& beam = runtime.createObject("Beam");
    Ref<LineRenderer> line = beam.addComponent<LineRenderer>();
    line->setSharedMaterial(Ref<Material>());
    Ref<LightningScript> lightning = beam.addComponent<LightningScript>();
    Object& target = runtime.createObject("Target");
    target.transform().setPosition({0, 0, 5});
    runtime.frame(kFrame);
    lightning->SetSource(glm::vec3(0));
    lightning->SetDestination(target);
    target.transform().setPosition({0, 0, 8});
    // This frame is when the beam last sees its target, at z = 8. After the destroy below, the end
    // type must change to a fixed vector holding that point.
    runtime.frame(kFrame);
    EXPECT_EQ(line->getPosition(1), glm::vec3(0, 0, 8)) << "a followed end moves with its object";
    target.destroy();
    run(2 * kFrame);
    EXPECT_EQ(lightning->endPosType, LightningScript::PositionType::TargetVector);
    EXPECT_EQ(line->getPosition(1), glm::vec3(0, 0, 8));
    EXPECT_EQ(line->getPosition(0), glm::vec3(0));
}

TEST_F(EffectScene, ALightningBeamIsPlacedByItsSettersAndFollowsATemplatesObjectFromItsFirstFrame) {
    Template& drawn = templateOf(R"({"name": "Beam", "components": [
        {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 5]]}, {"type": "LightningScript"}]})");
    Object& fixed = runtime.instantiate(drawn, glm::vec3(0), glm::quat(1, 0, 0, 0));
    run(3 * kFrame);
    Ref<LineRenderer> line = fixed.getComponent<LineRenderer>();
    EXPECT_EQ(line->getPosition(0), glm::vec3(0));
    EXPECT_EQ(line->getPosition(1), glm::vec3(0, 0, 5)) << "no setter placed it: the line stays as drawn";

    // The followed object is given by name and found among the template's own children. Tip sits 2
    // above a root placed at x = 1, so the line must end at (1, 2, 0).
    Template& following = templateOf(R"({"name": "Arc", "components": [{"type": "LineRenderer"},
        {"type": "LightningScript", "endPosType": "TargetTransform", "endPosTransform": "Tip"}],
        "children": [{"name": "Tip", "position": [0, 2, 0]}]})");
    Object& arc = runtime.instantiate(following, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0));
    run(2 * kFrame);
    EXPECT_EQ(arc.getComponent<LineRenderer>()->getPosition(1), glm::vec3(1, 2, 0));
}

TEST_F(EffectScene, AHitBurstEmitsEachEmitterWithinItsRange) {
    // The emitters neither play on their own nor have a rate, so each particle counted comes from
    // the burst.
    Template& t = templateOf(R"({"name": "Burst", "components": [{"type": "g4_HL_WFX",
        "flashHit": "Flash", "sparksHit": "Sparks", "starsHit": "Stars"}], "children": [
        {"name": "Flash", "components": [{"type": "ParticleSystem", "settings": {"playOnAwake": false, "rate": 0}}]},
        {"name": "Sparks", "components": [{"type": "ParticleSystem", "settings": {"playOnAwake": false, "rate": 0}}]},
        {"name": "Stars", "components": [{"type": "ParticleSystem", "settings": {"playOnAwake": false, "rate": 0}}]}]})");
    // Each count lies within its range, both ends included, and over many bursts reaches both ends.
    struct Seen {
        // The starting values lie outside the possible counts, so the first add() replaces both.
        int low = 1000, high = -1;
        void add(int n) {
            low = std::min(low, n);
            high = std::max(high, n);
        }
    } flash, sparks, stars;
    // The widest range, 60 to 79, has 20 values. If they are equally likely, 200 bursts miss a
    // given end about once in 28,000 runs.
    for (int i = 0; i < 200; ++i) {
        Object& o = runtime.instantiate(t, glm::vec3(0), glm::quat(1, 0, 0, 0));
        runtime.frame(kFrame);
        auto fx = o.getComponent<g4_HL_WFX>();
        flash.add(fx->flashHit->particleCount());
        sparks.add(fx->sparksHit->particleCount());
        stars.add(fx->starsHit->particleCount());
        o.destroy();
    }
    EXPECT_EQ(flash.low, 12);
    EXPECT_EQ(flash.high, 15);
    EXPECT_EQ(sparks.low, 30);
    EXPECT_EQ(sparks.high, 39);
    EXPECT_EQ(stars.low, 60);
    EXPECT_EQ(stars.high, 79);
}

TEST_F(EffectScene, ADeadBodyFloatsUpAndFadesOutAfterItsWait) {
    Physics physics{runtime};
    Material fade(ShaderKind::Transparent, "Fade");
    Object& body = runtime.createObject("Body");
    Object& part = runtime.createObject("Part");
    part.setParent(&body, false);
    part.addComponent<MeshFilter>();
    auto& renderer = part.addComponent<MeshRenderer>();
    auto& bone = part.addComponent<Rigidbody>();
    part.addComponent<SphereCollider>();
    auto& effect = body.addComponent<DieEffectScipt>();
    // The wait ends at 1 s and the fade lasts 2 s, so the checks at 0.9 and 1.1 s fall on either
    // side of the start.
    effect.startEffect = 1;
    effect.effectLength = 2;
    effect.dieEffectMaterial = Ref<Material>(&fade);
    run(0.9);
    EXPECT_FALSE(effect.effectStarted) << "nothing happens before its wait is over";
    EXPECT_TRUE(bone.useGravity());
    run(0.2);
    ASSERT_TRUE(effect.effectStarted);
    EXPECT_FALSE(bone.useGravity());
    EXPECT_EQ(renderer.material()->shader(), ShaderKind::Transparent);
    // Sampled after gravity is off. A second of falling would change this speed by far more than
    // the 0.05 allowed below.
    const float rising = bone.velocity().y;
    run(1);
    EXPECT_NEAR(bone.velocity().y, rising, 0.05f) << "the parts float, no longer falling";
    EXPECT_NEAR(renderer.material()->color("_Color").a, 0.5f, 0.05f) << "half way through the fade";
}

TEST_F(EffectScene, FireworksBurstAroundTheLevelUpAtTheirAverageRate) {
    Template& firework = templateOf(R"({"name": "Firework", "components": [{"type": "Fireworks"}]})");
    Object& o = runtime.createObject("LevelUp");
    Ref<LevelUpEffectScript> effect = o.addComponent<LevelUpEffectScript>();
    effect->fireWorks = firework;
    effect->radius = 3;
    run(4);
    std::size_t bursts = 0;
    // Bursts are counted once, at the end, so the count relies on fireworks staying in the scene
    // for the four seconds. The effect stands at the origin, so a position's length is its
    // distance from the effect.
    for (const Ref<Fireworks>& f : runtime.findAll<Fireworks>()) {
        ++bursts;
        EXPECT_LE(glm::length(f->transform().position()), 3.0f + 1e-3f);
    }
    // 50 in 4 s on average, no faster than one a frame here.
    EXPECT_GE(bursts, 35u);
    // Four seconds are 200 frames, so 50 bursts mean about one frame in four; the bounds leave
    // room for chance.
    EXPECT_LE(bursts, 70u);
}

}  // namespace
}  // namespace vexa
