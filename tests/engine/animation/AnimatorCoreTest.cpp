/*
 * Drives an AnimatorCore through the shared fixture and checks what it exposes after each update:
 * state, parameters, pose, fired events and root motion. The usual path is to set parameters or
 * layer weights, call update with a time step, then read the results. Expected numbers come from
 * the fixture's clip lengths, blend times and key values. The last test leaves the animator aside
 * and feeds malformed JSON to the parsers, which must throw AnimationError.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimatorCore.h"
#include "tests/engine/animation/AnimationFixture.h"

namespace vexa {
namespace {

// Takes the rotation that leads from a to b and returns its angle in degrees, whatever the axis.
float angleBetween(glm::quat a, glm::quat b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

AnimatorCore makeAnimator() {
    AnimatorCore animator(test::testSkeleton());
    animator.setController(test::testController());
    return animator;
}

TEST(AnimatorCore, TransitionsFollowParametersExitTimesAndBlendTimes) {
    AnimatorCore a = makeAnimator();
    // One step acts on the animator, runs it for some seconds and then states what must hold.
    // Steps share one animator, so each begins where the previous one ended.
    struct Step {
        std::function<void(AnimatorCore&)> act;
        float seconds;
        std::string_view state;
        bool blending;
    };
    // While a blend runs, currentState still names the state being left: 0.1 s into the 0.2 s
    // blend it is idle, and after 0.15 s more it is walk. Attack stands at 0.41 s after the fifth
    // step and at 0.56 s after the sixth, past its 0.5 s end but inside the 0.1 s blend to idle.
    const Step steps[] = {
        {[](AnimatorCore&) {}, 0.1f, "idle", false},
        {[](AnimatorCore& x) { x.setFloat("Speed", 1); }, 0.1f, "idle", true},  // blending for 0.2 s
        {[](AnimatorCore&) {}, 0.15f, "walk", false},
        {[](AnimatorCore& x) { x.setTrigger("IsAttack"); }, 0.01f, "attack", false},  // no blend
        {[](AnimatorCore&) {}, 0.4f, "attack", false},
        {[](AnimatorCore&) {}, 0.15f, "attack", true},  // the clip's end leads back to idle
        {[](AnimatorCore&) {}, 0.1f, "idle", true},     // and Speed still calls for walking
        {[](AnimatorCore&) {}, 0.3f, "walk", false},
        {[](AnimatorCore& x) { x.setFloat("Speed", 0); }, 0.3f, "idle", false},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].act(a);
        // Small fixed updates let several transitions follow one another within a step. The 1e-4
        // margin keeps rounding in the summed t from adding an extra update.
        for (float t = 0; t < steps[i].seconds - 1e-4f; t += 0.01f) a.update(0.01f);
        EXPECT_EQ(a.currentState(), steps[i].state) << "step " << i;
        EXPECT_EQ(a.inTransition(), steps[i].blending) << "step " << i;
    }
    EXPECT_FALSE(a.getBool("IsAttack"));  // used up by the transition it fired

    a.crossFade("attack", 0.2f);
    EXPECT_TRUE(a.inTransition());
    // Playing a state cuts off the running cross-fade at once, without an update, and starts at
    // the given fraction of the clip. An unknown name, as below, leaves the current state alone.
    a.play("walk", 0, 0.5f);
    EXPECT_EQ(a.currentState(), "walk");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
    a.play("no such state");
    EXPECT_EQ(a.currentState(), "walk");
}

TEST(AnimatorCore, ParametersIgnoreUnknownNamesAndWrongTypes) {
    AnimatorCore a = makeAnimator();
    EXPECT_TRUE(a.getBool("Wall"));  // its default
    a.setTrigger("Kicked");
    for (int i = 0; i < 10; ++i) a.update(0.1f);
    EXPECT_TRUE(a.getBool("Kicked"));  // no transition uses it: it waits
    struct Call {
        std::function<void(AnimatorCore&)> act;
        float speed;
        int weapon;
        bool wall;
        bool kicked;
    };
    // The calls add up on one animator, so each row lists all four values as they stand after it.
    // The first five have a wrong type or an unknown name and must change nothing; Weapon, set to
    // 2 by the sixth, stays 2 in the rows after it.
    const Call calls[] = {
        {[](AnimatorCore& x) { x.setInteger("Kicked", 0); }, 0, 0, true,
         true},  // a trigger is not an integer
        {[](AnimatorCore& x) { x.setFloat("Weapon", 3); }, 0, 0, true, true},
        {[](AnimatorCore& x) { x.setBool("Speed", true); }, 0, 0, true, true},
        {[](AnimatorCore& x) { x.setFloat("Nothing", 1); }, 0, 0, true, true},
        {[](AnimatorCore& x) { x.setTrigger("Wall"); }, 0, 0, true, true},
        {[](AnimatorCore& x) { x.setInteger("Weapon", 2); }, 0, 2, true, true},
        {[](AnimatorCore& x) { x.setFloat("Speed", 0.05f); }, 0.05f, 2, true, true},
        {[](AnimatorCore& x) { x.setBool("Wall", false); }, 0.05f, 2, false, true},
        {[](AnimatorCore& x) { x.resetTrigger("Kicked"); }, 0.05f, 2, false, false},
    };
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        calls[i].act(a);
        EXPECT_FLOAT_EQ(a.getFloat("Speed"), calls[i].speed) << i;
        EXPECT_EQ(a.getInteger("Weapon"), calls[i].weapon) << i;
        EXPECT_EQ(a.getBool("Wall"), calls[i].wall) << i;
        EXPECT_EQ(a.getBool("Kicked"), calls[i].kicked) << i;
    }
    // An unknown name reads as zero instead of failing.
    EXPECT_EQ(a.getFloat("Nothing"), 0);
    EXPECT_EQ(a.getInteger("Speed"), 0);
    EXPECT_FALSE(a.hasParameter("Nothing"));
}

TEST(AnimatorCore, LayerWeightsBlendTheirMaskedBones) {
    AnimatorCore a = makeAnimator();
    const Skeleton& s = a.skeleton();
    const int chest = s.humanBone(HumanBone::Chest), hips = s.humanBone(HumanBone::Hips);
    EXPECT_EQ(a.layerCount(), 8);
    // The aim clip turns the chest 40 degrees and idle leaves it at rest, so the angle measures
    // the weight directly: 0.5 gives 20. A weight of 7 is clamped to 1 and gives 40.
    for (const auto& [weight, degrees] :
         std::vector<std::pair<float, float>>{{0, 0}, {0.5f, 20}, {1, 40}, {7, 40}}) {
        a.setLayerWeight(1, weight);
        a.update(0.02f);
        EXPECT_NEAR(angleBetween(glm::quat(1, 0, 0, 0), a.pose()[std::size_t(chest)].rotation), degrees, 0.5f)
            << weight;
        EXPECT_NEAR(a.pose()[std::size_t(hips)].position.y, 1, 1e-4f);  // outside the mask
    }
    a.setLayerWeight(6, 1);  // crouching moves the hips over the base layer
    a.update(0.02f);
    EXPECT_NEAR(a.pose()[std::size_t(hips)].position.y, 0.5f, 1e-4f);

    // Writes to layer 0 or to an index outside the eight layers are ignored, and reading an index
    // outside them gives 0.
    a.setLayerWeight(0, 0);  // the base layer stays full
    a.setLayerWeight(42, 1);
    a.setLayerWeight(-1, 1);
    EXPECT_EQ(a.layerWeight(0), 1);
    EXPECT_EQ(a.layerWeight(42), 0);

    // Code adds to the chest after the animator; the next update starts over.
    a.pose()[std::size_t(chest)].rotation =
        glm::angleAxis(1.0f, glm::vec3(0, 0, 1)) * a.pose()[std::size_t(chest)].rotation;
    // The turn of 1 radian added by hand must not build up across updates. 40 degrees remain
    // because the upper layer still has full weight from the last row of the table above.
    a.update(0.02f);
    EXPECT_NEAR(angleBetween(glm::quat(1, 0, 0, 0), a.pose()[std::size_t(chest)].rotation), 40, 0.5f);
}

TEST(AnimatorCore, EventsFireOncePerPass) {
    struct Case {
        float step;
        float seconds;
        int idle;
    };
    // Idle's event stands at 0.5 s in a loop of 1 s, so 3 s hold three events whatever the step,
    // even when a single update of 3 s spans all the loops. An update that ends exactly on the
    // event leaves it to the next one: five steps of 0.1 s fire none, the sixth fires it.
    for (const Case& c : {Case{0.1f, 3, 3}, Case{0.25f, 3, 3}, Case{0.5f, 3, 3}, Case{1.0f / 60, 3, 3},
                          Case{3, 3, 3}, Case{0.1f, 0.5f, 0}, Case{0.1f, 0.6f, 1}}) {
        AnimatorCore a = makeAnimator();
        a.setLayerWeight(6, 0);  // its clip has events too, but a silent layer fires none
        int idle = 0, other = 0;
        // Rounding matters because a quotient such as 3 / 0.1f can fall just below a whole number,
        // and truncation would then drop a step.
        const int steps = int(std::lround(c.seconds / c.step));
        for (int i = 0; i < steps; ++i)
            a.update(c.step, [&](const ClipEvent& e) { (e.function == "AE_Idle" ? idle : other) += 1; });
        EXPECT_EQ(idle, c.idle) << c.step << " " << c.seconds;
        EXPECT_EQ(other, 0);
    }
    // A clip that plays once fires once, with its argument.
    AnimatorCore a = makeAnimator();
    a.setTrigger("IsAttack");
    a.update(0.01f);
    std::vector<ClipEvent> fired;
    // These updates cover 1 s, twice the attack clip's length, so a repeat would show. The list
    // gathers events from other clips too, hence the filter by name below.
    for (int i = 0; i < 20; ++i) a.update(0.05f, [&](const ClipEvent& e) { fired.push_back(e); });
    int attacks = 0;
    for (const ClipEvent& e : fired)
        if (e.function == "AE_Attack") {
            ++attacks;
            EXPECT_EQ(e.argument, Json(7));
        }
    EXPECT_EQ(attacks, 1);
}

TEST(AnimatorCore, HeadLooksAtATargetWithinItsLimit) {
    struct Case {
        glm::vec3 target;
        float weight;
        float maxAngle;
        float turned;  ///< degrees from straight ahead
    };
    // Matches the head's height in the fixture while idle holds the hips at 1; targets are placed
    // relative to this point.
    const glm::vec3 head(0, 2.0f, 0);
    const float d40 = glm::radians(40.0f);
    // The turn is the angle to the target, capped at the limit and scaled by the weight: a target
    // at 90 degrees with a limit of 60 gives 60, and one at 40 degrees with weight 0.5 gives 20. A
    // target at the head itself has no direction and must leave the head straight.
    for (const Case& c : {Case{head + glm::vec3(0, 0, 5), 1, 60, 0},
                          Case{head + glm::vec3(std::sin(d40), 0, std::cos(d40)), 1, 60, 40},
                          Case{head + glm::vec3(10, 0, 0), 1, 60, 60},
                          Case{head + glm::vec3(std::sin(d40), 0, std::cos(d40)), 0.5f, 60, 20},
                          Case{head + glm::vec3(0, -10, 0.01f), 1, 30, 30},
                          Case{head + glm::vec3(10, 0, 0), 0, 60, 0}, Case{head, 1, 60, 0}}) {
        AnimatorCore a = makeAnimator();
        a.lookAt = {c.target, c.weight, c.maxAngle};
        a.update(0.02f);
        const int bone = a.skeleton().humanBone(HumanBone::Head);
        const std::vector<glm::mat4> model = a.skeleton().modelTransforms(a.pose());
        // The head faces along its z axis. The zero in the fourth component drops the bone's
        // translation, leaving a pure direction.
        const glm::vec3 facing = glm::normalize(glm::vec3(model[std::size_t(bone)] * glm::vec4(0, 0, 1, 0)));
        // Rounding can push a unit vector's component slightly past 1, where acos returns NaN, so
        // the value is clamped first.
        EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(facing.z, -1.0f, 1.0f))), c.turned, 0.1f)
            << c.target.x << " " << c.target.y << " " << c.weight;
        // The angle from the z axis is the same to the left and to the right, so the side needs
        // its own check.
        if (c.turned > 0 && c.target.x > 0) {
            EXPECT_GT(facing.x, 0);  // toward the target, not away
        }
    }
}

TEST(AnimatorCore, RootMotionSumsEveryLoopAndLeavesThePoseInPlace) {
    AnimatorCore a = makeAnimator();
    a.applyRootMotion = true;
    a.play("walk");
    // Without this the controller would blend from walk back to idle, since Speed starts below
    // 0.1.
    a.setFloat("Speed", 1);
    glm::vec3 travelled(0.0f);
    // Walk covers 2 m a second, so 3.5 s make 7 m. The step of 1.25 s is longer than the clip:
    // comparing only the wrapped start and end poses would lose a whole loop of 2 m.
    const float steps[] = {0.3f, 0.016f, 0.7f, 1.25f, 0.234f, 1.0f};  // 3.5 s, across loop ends
    for (float dt : steps) {
        a.update(dt);
        travelled += a.deltaPosition();
        EXPECT_NEAR(a.pose()[0].position.z, 0, 1e-5f);
    }
    EXPECT_NEAR(travelled.z, 7.0f, 1e-3f);
    EXPECT_NEAR(travelled.x, 0, 1e-5f);

    // Switching root motion off does not rewind the clip; the travel goes back into the root bone,
    // which stands at 0.75 of the loop, 1.5 m along.
    a.applyRootMotion = false;
    a.update(0.25f);
    EXPECT_EQ(a.deltaPosition(), glm::vec3(0.0f));
    EXPECT_NEAR(a.pose()[0].position.z, 1.5f, 1e-4f);  // 3.75 s into a 2 m loop
}

TEST(AnimatorCore, SwappingTheControllerStartsAfresh) {
    AnimatorCore a = makeAnimator();
    a.setFloat("Speed", 3);
    a.update(1);
    // The state has no clip, so an empty clip list is enough, and the layer names no default, so
    // its one state is the start. Speed must read the new default of 0.5, not the 3 set under the
    // old controller.
    auto other = std::make_shared<const AnimatorController>(controllerFromJson(
        Json::parse(
            R"({"parameters": {"Speed": ["float", 0.5]}, "layers": [{"states": [{"name": "only"}]}]})"),
        {}));
    a.setController(other);
    EXPECT_EQ(a.layerCount(), 1);
    EXPECT_EQ(a.currentState(), "only");
    EXPECT_FLOAT_EQ(a.getFloat("Speed"), 0.5f);
    EXPECT_FALSE(a.hasParameter("IsAttack"));
    a.update(0.1f);
    a.setController(nullptr);
    a.update(0.1f);  // an animator without a controller holds the rest pose
    EXPECT_EQ(a.currentState(), "");
    EXPECT_NEAR(a.pose()[1].position.y, 1, 1e-6f);
}

TEST(AnimatorCore, BadDataIsRejected) {
    // In order: a transition to an undeclared state on an undeclared parameter, an unknown
    // operator, an unknown parameter type, a clip absent from the list, and a default state that
    // does not exist.
    const char* bad[] = {
        R"({"layers": [{"states": [{"name": "a", "to": [{"state": "b", "when": ["X"]}]}]}]})",
        R"({"parameters": {"X": "float"}, "layers": [{"states": [{"name": "a", "to": [{"state": "a", "when": ["X >> 1"]}]}]}]})",
        R"({"parameters": {"X": "colour"}, "layers": []})",
        R"({"layers": [{"states": [{"name": "a", "clip": "missing"}]}]})",
        R"({"layers": [{"default": "missing", "states": []}]})",
    };
    for (const char* text : bad)
        EXPECT_THROW(controllerFromJson(Json::parse(text), {}), AnimationError) << text;
    // A position key needs four numbers, key times must not run backwards, and an event must lie
    // within the clip's length.
    const char* badClips[] = {
        R"({"name": "c", "length": 1, "tracks": {"B": {"p": [0, 1, 2]}}})",
        R"({"name": "c", "length": 1, "tracks": {"B": {"p": [0.5, 0, 0, 0, 0.2, 0, 0, 0]}}})",
        R"({"name": "c", "length": 1, "events": [[2, "Late"]]})",
    };
    for (const char* text : badClips) EXPECT_THROW(clipFromJson(Json::parse(text)), AnimationError) << text;
    // A bone may not come before its parent, and the human map accepts known body parts alone.
    EXPECT_THROW(skeletonFromJson(Json::parse(R"({"bones": [["A", "B"], ["B", ""]]})")), AnimationError);
    EXPECT_THROW(skeletonFromJson(Json::parse(R"({"bones": [["A", ""]], "human": {"tail": "A"}})")),
                 AnimationError);
}

}  // namespace
}  // namespace vexa
