/*
 * Checks the small helpers of the game core: the object pool, explosion damage, objects that
 * survive scene changes, layer and name searches, the level curve and the music fades. Most tests
 * share a fixture with its own runtime and advance it in steps of 1/60 s, so frame counts stand
 * for exact game time. The pool, the registry and the localized texts are global, so they are
 * cleared around the tests that use them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioComponents.h"
#include "engine/device/StandIns.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/AccountTypes.h"
#include "game/core/CachedObject.h"
#include "game/core/CoreTypes.h"
#include "game/core/GameUtils.h"
#include "game/core/Levels.h"
#include "game/core/Localize.h"
#include "game/core/Vexa.h"

namespace vexa {
namespace {

/// Counts the messages a pooled instance gets when it is handed out again.
class Restarts : public Component {
public:
    // Has nothing to describe, but the type still needs a registered name for the template below
    // to create it.
    static void describe(Type<Restarts>&) {}
    int creates = 0;
    int starts = 0;

protected:
    void onCreate() override { ++creates; }
    void onStart() override { ++starts; }
};

class CoreHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        static bool once = [] {
            registerCoreTypes(types());
            registerAccountTypes(types());
            types().add<Restarts>("CoreTestRestarts");
            // Another suite in the same process may have registered the audio types already.
            if (!types().find<AudioSource>()) registerAudioTypes(types());
            return true;
        }();
        (void)once;
        Vexa::reset();
        Vexa::attach(runtime);
    }
    void TearDown() override {
        // The pool outlives the fixture, so it must let go of its objects before the runtime and
        // the template they came from are destroyed.
        CachedObject::ClearCache();
        Vexa::reset();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.frame(1.0 / 60);
    }
    Runtime runtime{types()};
    Template spark{runtime, "Spark",
                   Json::parse(R"({"name": "Spark", "components": [{"type": "CoreTestRestarts"}]})")};
};

TEST_F(CoreHelpersTest, PooledObjectsComeBackAndStartOver) {
    Object& a = CachedObject::Instantiate(spark, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    step();
    // The component sits on the instance itself, so the same counters go on counting after the
    // object is parked and handed out as b.
    auto restarts = a.getComponent<Restarts>();
    ASSERT_EQ(restarts->creates, 1);
    ASSERT_EQ(restarts->starts, 1);
    CachedObject::Destroy(a, 0);
    EXPECT_TRUE(a.activeSelf()) << "a return waits for the next frame";
    step();
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(CachedObject::parked(spark), 1u);

    // A position other than the first one shows that reuse places the object anew.
    Object& b = CachedObject::Instantiate(spark, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(&a, &b) << "the parked instance is reused";
    EXPECT_TRUE(b.activeSelf());
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_EQ(b.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(restarts->creates, 2) << "its creation runs again before it is handed out";
    EXPECT_EQ(restarts->starts, 1);
    step();
    EXPECT_EQ(restarts->starts, 2) << "and its start one frame later";
}

TEST_F(CoreHelpersTest, ATemplatesStackStopsAt257) {
    std::vector<Object*> made;
    for (int i = 0; i < CachedObject::MAX_CACHED + 2; ++i)
        made.push_back(&CachedObject::Instantiate(spark, {0, 0, 0}, glm::quat(1, 0, 0, 0)));
    // Returns start after all instances exist; otherwise a parked one could be handed out again
    // and the stack would never fill.
    for (Object* o : made) CachedObject::Destroy(*o, 0);
    step(2);
    // The limit is written as a number, so a change to MAX_CACHED shows up here.
    EXPECT_EQ(CachedObject::parked(spark), 257u);
}

TEST_F(CoreHelpersTest, DelayedReturnsStayVisibleUntilTheirTime) {
    Object& a = CachedObject::Instantiate(spark, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    // Two seconds are 120 frames. The checks fall at 60 and 130, which leaves room for rounding.
    CachedObject::Destroy(a, 2);
    step(60);
    EXPECT_TRUE(a.activeSelf());
    step(70);
    EXPECT_FALSE(a.activeSelf());
}

TEST(ExplosionDamage, FacesBetweenHalveOrBlock) {
    const glm::vec3 pos{0, 0, 0}, dst{10, 0, 0};
    // Makes a hit at distance x whose normal is turned by the given angle from the direction back
    // to the explosion. At 0 degrees the face looks straight at it; at 60 the normal is (-0.5,
    // 0.87, 0).
    auto face = [](float x, float degrees) {
        const float r = glm::radians(degrees);
        return std::pair{glm::vec3(x, 0, 0), glm::vec3(-std::cos(r), std::sin(r), 0)};
    };
    struct Case {
        const char* what;
        std::vector<std::pair<glm::vec3, glm::vec3>> hits;
        // Faces at 60 and 70 degrees each halve the damage: 100, 50, 25. A face at 50 blocks all
        // of it and one at 80 takes nothing. Distance counts too: at 60 degrees a face 3 away
        // halves, but one 0.5 away blocks.
        float expected;
    } cases[] = {
        {"nothing between", {}, 100},
        {"two glancing faces", {face(3, 60), face(6, 70)}, 25},
        {"a face at 50 degrees blocks", {face(3, 50)}, 0},
        {"a face at 80 degrees is ignored", {face(3, 80)}, 100},
        {"a glancing face close by blocks", {face(0.5f, 60)}, 0},
        {"a face towards it blocks", {face(5, 0)}, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GameUtils::ExplosionDamage(pos, dst, 100, c.hits), c.expected, 1e-3f) << c.what;
}

TEST_F(CoreHelpersTest, KeepAliveComponentsSurviveASceneChangeAndEscapeQuitsOnce) {
    // The first four objects carry components that keep them alive; Plain and Quit must vanish
    // with the scene.
    runtime.loadSceneNow("First", Json::parse(R"({"objects": [
        {"name": "Created", "components": [{"type": "DontDestroy"}]},
        {"name": "Test", "components": [{"type": "TestDontDestroyOnLoad"}]},
        {"name": "Started", "components": [{"type": "DontDestroyScript"}]},
        {"name": "Pack", "components": [{"type": "AssetPack"}]},
        {"name": "Plain", "components": [{"type": "EmptyScript"}, {"type": "NewBehaviourScript"}, {"type": "LocHlp"}]},
        {"name": "Quit", "components": [{"type": "QuitOnEscapeOrBack"}]}]})"));
    Input input;
    StandInDevice device;
    runtime.provide(input);
    runtime.provide<Device>(device);
    step();
    runtime.loadSceneNow("Second", Json::parse(R"({"objects": []})"));
    step();
    std::vector<std::string> left;
    runtime.forEachObject(false, [&](Object& o) { left.push_back(o.name()); });
    // Sorted because the test does not depend on the order in which objects are visited.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Created", "Pack", "Started", "Test"}));

    runtime.loadSceneNow("Third", Json::parse(R"({"objects": [
        {"name": "Quit", "components": [{"type": "QuitOnEscapeOrBack"}]}]})"));
    step();
    // beginFrame comes before the step so that a press counts as new for one frame. The later
    // calls without an event leave the key held, which must not quit again.
    input.beginFrame();
    input.apply(InputEvent::keyEvent(KeyCode::Escape, true));
    step();
    input.beginFrame();  // still held
    step();
    input.beginFrame();
    step();
    EXPECT_EQ(device.quits, 1) << "held down, the key quits once";

    // The error screen quits on the same key, read through the virtual input.
    runtime.loadSceneNow("Empty", Json::parse(R"({"objects": [
        {"name": "Error", "components": [{"type": "Empty"}]}]})"));
    step();
    // The key is still down from before, and entering the error screen with it held does not quit.
    // It takes the release and new press below.
    EXPECT_EQ(device.quits, 1);
    input.beginFrame();
    input.apply(InputEvent::keyEvent(KeyCode::Escape, false));
    step();
    input.beginFrame();
    input.apply(InputEvent::keyEvent(KeyCode::Escape, true));
    step();
    EXPECT_EQ(device.quits, 2);
    // Input and device are locals and die before the fixture's runtime, so they are withdrawn
    // while they still exist.
    runtime.withdraw<Device>(device);
    runtime.withdraw<Input>(input);
}

TEST_F(CoreHelpersTest, LayersAndNamesInTrees) {
    Object& root = runtime.createObject("root");
    Object& child = runtime.createObject("child");
    Object& grandchild = runtime.createObject("ShootPoint");
    child.setParent(&root);
    grandchild.setParent(&child);
    // The root keeps layer 0, Default, so the three objects lie on three different layers.
    child.setLayer(5);
    grandchild.setLayer(18);
    EXPECT_EQ(GameUtils::FindLayerRecursively(root, 18), &grandchild);
    EXPECT_EQ(GameUtils::FindChildRecursively(root, "ShootPoint"), &grandchild);
    // Swaps one layer for another throughout the tree: the root goes from 0 to 1, while the child
    // on 5 does not match.
    GameUtils::ChangeLayersRecursively(root, "Default", "TransparentFX");
    EXPECT_EQ(root.layer(), 1);
    EXPECT_EQ(child.layer(), 5) << "other layers stay";
    // Sets the objects below the root whatever layer they had, but leaves the root itself on 1.
    GameUtils::SetChildLayersRecursively(root, "Water");
    EXPECT_EQ(root.layer(), 1);
    EXPECT_EQ(grandchild.layer(), 4);
    // The alpha of 0 does not appear in the text, which holds red, green and blue alone.
    EXPECT_EQ(GameUtils::HexColor(Color(1, 0, 0, 0)), "FF0000");
    EXPECT_EQ(VexaApp::detectPlatform(), PlatformType::PC) << "the desktop has a quit button";
}

TEST(Levels, TheCurveCountsTheRankNames) {
    Localize::reset();
    // The first line names no rank and is not counted: 40 names follow and the level count is 40.
    std::string file = "h\n";
    for (int i = 0; i < 40; ++i) file += "RankName[" + std::to_string(i) + "];r\n";
    LocalizeUtils::load(file);
    EXPECT_EQ(Levels::levelCount(), 40);
    EXPECT_EQ(Levels::GetLevel(-5), 0) << "a negative total is the first level";
    EXPECT_EQ(Levels::GetLevel(700), 1);
    // A huge total stops at 40, one above the last rank index of 39.
    EXPECT_EQ(Levels::GetLevel(2'000'000'000), 40);
    EXPECT_EQ(Levels::DoExp().size(), 40u);
    // The texts are global, so the invented rank names are removed for later tests.
    Localize::reset();
}

}  // namespace
}  // namespace vexa

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "game/core/MusicManagerScript.h"

namespace vexa {
namespace {

TEST_F(CoreHelpersTest, MusicFadesOutTheOldTrackAndInTheNew) {
    Object& o = runtime.createObject("Music");
    o.addComponent<AudioSource>();
    auto& music = o.addComponent<MusicManagerScript>();
    music.musicClips.resize(3);
    music.musicClips[0].path = "music/menu.ogg";
    music.musicClips[2].path = "music/battle.ogg";
    music.maxVolume = 1;
    // One second of silence is enough, since the test looks at the clip's name and the volume, not
    // at sound.
    auto clip = AudioClip::fromSamples("battle", std::vector<std::int16_t>(44100, 0), 1, 44100);
    auto menu = AudioClip::fromSamples("menu", std::vector<std::int16_t>(44100, 0), 1, 44100);
    // The loaded clips are put in place directly, so the paths above need no real files. Entry 1
    // stays empty.
    music._musicClips = {Ref<AudioClip>(menu.get()), {}, Ref<AudioClip>(clip.get())};
    step(180);  // three seconds: the menu track started at once and has faded in
    ASSERT_EQ(music.musicToChange, 0);
    EXPECT_EQ(music._aus->clip.get().name(), "menu");
    EXPECT_FLOAT_EQ(music._aus->volume, 1);

    music.ChangeMusic(2);
    step(60);
    // One second brings the volume from 1 to about 0.5, so the fade out takes two seconds, or 120
    // frames. After 65 more frames the new clip has been playing for about five and is still
    // quiet.
    EXPECT_NEAR(music._aus->volume, 0.5f, 0.05f) << "half way through the fade out";
    EXPECT_EQ(music._aus->clip.get().name(), "menu");
    step(65);
    EXPECT_EQ(music._aus->clip.get().name(), "battle");
    EXPECT_LT(music._aus->volume, 0.2f) << "the new track fades in";

    music.ChangeMusic(2);
    EXPECT_TRUE(music.changed) << "the same track changes nothing";
    // The list has three entries, so 7 is out of range; the clip is dropped at once, without a
    // fade.
    music.ChangeMusic(7);
    EXPECT_FALSE(music._aus->clip) << "a track beyond the list stops the music";
}

}  // namespace
}  // namespace vexa
