/*
 * Steps a small scene frame by frame and checks what the animation components do to objects: bones
 * that move, events that reach methods by name, root motion and a look-at turn. Clips address
 * children by name, so the built figures have to use the names the clips expect. The order within
 * a frame matters, since the animator writes the pose first and late updates add to it. The last
 * test needs no scene and loads assets straight from bytes.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationComponents.h"
#include "engine/assets/Package.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "tests/engine/animation/AnimationFixture.h"
#include "tests/engine/scene/SceneFixture.h"

namespace vexa {
namespace {

/// Counts the animation events that reach its object, and tilts the chest after the animator
/// as the avatar's code does.
class EventCounter : public Component {
public:
    // Clip events carry a name as text; these entries connect the names to the private methods
    // below.
    static void describe(Type<EventCounter>& type) {
        type.message("AE_Attack", &EventCounter::AE_Attack).message("Opened", &EventCounter::Opened);
    }
    int attacks = 0;
    int lastArgument = 0;
    int opened = 0;
    // Empty until a test sets it, and the late update then leaves the chest alone.
    Ref<Object> chest;

private:
    void AE_Attack(int argument) {
        ++attacks;
        lastArgument = argument;
    }
    void Opened() { ++opened; }
    // Turns the rotation it finds by 10 degrees more. It depends on the animator having written
    // the chest anew in this frame; without that the tilt would add up, to 600 degrees after 60
    // frames.
    void onLateUpdate() override {
        if (chest)
            chest->transform().setLocalRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 0, 1)) *
                                                chest->transform().localRotation());
    }
};

class AnimationComponents : public testing::SceneTest {
protected:
    // Looks each type up first, so a registry that already holds it is not given a second one.
    AnimationComponents() {
        if (!types().find("Animator")) registerAnimationTypes(types());
        if (!types().find("EventCounter")) types().add<EventCounter>("EventCounter");
    }
    /// A figure whose children match the test skeleton's bones.
    Object& figure() {
        return runtime.build(Json::parse(R"({"name": "figure", "children": [
            {"name": "Root", "children": [{"name": "Hips", "position": [0, 1, 0], "children": [
                {"name": "Spine", "position": [0, 0.3, 0], "children": [{"name": "Chest", "position": [0, 0.3, 0],
                    "children": [{"name": "Head", "position": [0, 0.4, 0]},
                                 {"name": "Arm", "position": [0.3, 0, 0], "children": [{"name": "Gun"}]}]}]}]}]}]})"));
    }
    AnimationSystem animation{runtime};
    AnimatorControllerAsset controller{"test", test::testController()};
};

Object* below(Object& root, std::string_view path) { return root.findChild(path); }

TEST_F(AnimationComponents, AnimatorDrivesBonesAndCallsEventsByName) {
    Object& fig = figure();
    Animator& anim = fig.addComponent<Animator>();
    anim.humanoid = true;
    anim.head = "Head";
    anim.chest = "Chest";
    anim.setController(Ref<AnimatorControllerAsset>(&controller));
    EventCounter& counter = fig.addComponent<EventCounter>();
    Object& chest = *below(fig, "Root/Hips/Spine/Chest");
    Object& gun = *below(fig, "Root/Hips/Spine/Chest/Arm/Gun");
    counter.chest = Ref<Object>(&chest);
    gun.transform().setLocalPosition({0, 0, 0.25f});

    anim.SetLayerWeight(1, 1);
    anim.SetTrigger("IsAttack");
    // One second at 60 steps a second. The attack event has to arrive once in that time, with the
    // argument 7.
    step(60);
    EXPECT_EQ(counter.attacks, 1);
    EXPECT_EQ(counter.lastArgument, 7);
    EXPECT_EQ(anim.GetBoneTransform(HumanBone::Chest).tryGet(), &chest);
    // The chest is animated to 40 degrees each frame and tilted by 10 more afterwards, not more.
    const float tilt = glm::degrees(glm::angle(chest.transform().localRotation()));
    // Turns about two perpendicular axes do not add to 50 but combine to about sqrt(1600 + 100) =
    // 41.2 degrees.
    EXPECT_NEAR(tilt, std::sqrt(40.0f * 40.0f + 10.0f * 10.0f), 1.0f);
    EXPECT_EQ(gun.transform().localPosition(), glm::vec3(0, 0, 0.25f));  // not a bone any clip moves

    counter.chest = {};
    anim.SetLayerWeight(1, 0);
    step();
    Object& head = *below(fig, "Root/Hips/Spine/Chest/Head");
    const glm::vec3 ahead = head.transform().forward();
    anim.SetLookAtPosition(head.transform().position() + glm::vec3(10, 0, 0));
    anim.SetLookAtWeight(1, 30);
    step();
    const glm::vec3 facing = head.transform().forward();
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(ahead, facing))), 30, 0.5f);  // held to its limit
    // The angle alone has no direction; the larger x shows that the head turned toward the target.
    EXPECT_GT(facing.x, ahead.x);
    EXPECT_TRUE(errors.errors.empty());
}

TEST_F(AnimationComponents, RootMotionMovesTheObject) {
    Object& fig = figure();
    fig.transform().setEulerAngles({0, 90, 0});  // facing +x
    Animator& anim = fig.addComponent<Animator>();
    anim.applyRootMotion = true;
    anim.setController(Ref<AnimatorControllerAsset>(&controller));
    anim.Play("walk");
    anim.SetFloat("Speed", 1);
    step(90);  // 1.5 loops of 2 m
    EXPECT_NEAR(fig.transform().position().x, 3.0f, 0.05f);
    EXPECT_NEAR(fig.transform().position().z, 0.0f, 1e-3f);
    // The travel belongs to the object, so it has to be taken off the Root bone, or the visible
    // figure would show it twice.
    EXPECT_NEAR(below(fig, "Root")->transform().localPosition().z, 0, 1e-5f);
}

TEST_F(AnimationComponents, ClipPlayerAnimatesItsObjectAndStopsAtTheEnd) {
    // The empty track name addresses the object itself. Each group of four numbers is a time and
    // three components, so r turns y from 0 to 90 degrees in 0.5 s and p lifts Handle by 1. The
    // event lies exactly at the end of the clip.
    auto clip = std::make_shared<const AnimationClip>(clipFromJson(Json::parse(R"({
        "name": "on", "length": 0.5, "tracks": {"": {"r": [0, 0, 0, 0, 0.5, 0, 90, 0]},
                                               "Handle": {"p": [0, 0, 0, 0, 0.5, 0, 1, 0]}},
        "events": [[0.5, "Opened"]]})")));
    AnimationClipAsset asset{"on", clip};
    Object& lever = runtime.build(Json::parse(R"({"name": "lever", "children": [{"name": "Handle"}]})"));
    Animation& player = lever.addComponent<Animation>();
    player.clips.emplace_back(&asset);
    EventCounter& counter = lever.addComponent<EventCounter>();
    step();  // plays from its start
    EXPECT_TRUE(player.IsPlaying("on"));
    // Runs one second, past the clip's 0.5 s: playback stops by itself, the end pose stays, and
    // the event at the end has fired once.
    step(60);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(counter.opened, 1);
    EXPECT_NEAR(glm::degrees(glm::angle(lever.transform().localRotation())), 90, 0.01f);
    EXPECT_NEAR(below(lever, "Handle")->transform().localPosition().y, 1, 1e-5f);
    // At half speed 30 steps cover 0.25 s of the clip, which puts Handle at 0.25 / 0.5 = 0.5.
    player.setSpeed("on", 0.5f);
    player.Rewind();
    EXPECT_TRUE(player.Play("on"));
    step(30);  // half speed: halfway after 0.5 s
    EXPECT_NEAR(below(lever, "Handle")->transform().localPosition().y, 0.5f, 0.05f);
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
}

}  // namespace
}  // namespace vexa

namespace vexa {
namespace {

TEST(AnimationLoaders, ReadClipsAndControllersFromPackageBytes) {
    AssetLoaders loaders;
    addAnimationLoaders(loaders);
    auto bytes = [](std::string_view text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    // The text holds a comment, which the reader has to accept. The state finds its clip by name
    // among the clips of the same controller.
    const auto controllerBytes = bytes(R"({
        // a controller carries its clips
        "clips": [{"name": "idle", "length": 1, "loop": true}],
        "parameters": {"Hit": "trigger"},
        "layers": [{"states": [{"name": "idle", "clip": "idle"}]}]})");
    auto asset = (*loaders.find(AssetKind::Controller))("monster", controllerBytes);
    auto* controller = dynamic_cast<AnimatorControllerAsset*>(asset.get());
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->controller->clips.size(), 1u);
    EXPECT_EQ(loaders.kindOf(std::type_index(typeid(AnimationClipAsset))), AssetKind::Clip);
    // The clip named none is not defined in this controller, which is an AnimationError; text that
    // is not valid JSON surfaces as a JsonError instead.
    EXPECT_THROW((*loaders.find(AssetKind::Controller))(
                     "bad", bytes(R"({"layers": [{"states": [{"name": "a", "clip": "none"}]}]})")),
                 AnimationError);
    EXPECT_THROW((*loaders.find(AssetKind::Clip))("bad", bytes("{")), JsonError);
}

}  // namespace
}  // namespace vexa
