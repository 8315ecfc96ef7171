/*
 * Exercises the static Vexa registry against a small Runtime: broadcasts to components, the ban
 * table and the playing of clips. Small helper types stand in for the platform and the content
 * source, or record what reached them. The fixture registers the types once, then attaches a new
 * runtime for each test, because Vexa's state is shared by all of them.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/AccountTypes.h"
#include "game/core/AssetHolders.h"
#include "game/core/CachedObject.h"
#include "game/core/CoreTypes.h"
#include "game/core/IPlatform.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/Registration.h"

namespace vexa {
namespace {

/// Records what a broadcast delivered.
class Hearing : public Component {
public:
    // Broadcasts find the method by this string, so it must match the name the tests send.
    static void describe(Type<Hearing>& type) { type.message("Hear", &Hearing::Hear); }
    // Turns the argument into text that shows its form, so a test can tell one parameter from
    // several packed in a list.
    void Hear(const Arg& arg) {
        ++calls;
        last = arg.isList()   ? "list of " + std::to_string(arg.toList().size())
               : arg.isText() ? arg.toText()
                              : "?";
    }
    int calls = 0;
    std::string last;
};

/// A platform signed in as "me".
class SignedInPlatform : public IPlatform {
public:
    std::string playerUID() const override { return "me"; }
};

/// Remembers which scenes were asked for.
class SceneLog : public ContentSource {
public:
    // Answers null after noting the name, so a test sees the request without any scene content
    // being supplied.
    const Json* findScene(std::string_view name) override {
        asked.emplace_back(name);
        return nullptr;
    }
    Ref<Entity> findAsset(std::type_index, std::string_view) override { return {}; }
    std::vector<std::string> asked;
};

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static initialiser runs once per process, since types() outlives the single test.
        // The two find checks avoid adding the audio and match types again if they are already
        // registered.
        static bool once = [] {
            registerCoreTypes(types());
            registerAccountTypes(types());
            if (!types().find<AudioSource>()) registerAudioTypes(types());
            if (!types().find<BattleControllerScript>()) registerMatchTypes(types());
            types().add<Hearing>("RegistryTestHearing");
            types().add<SignedInPlatform, IPlatform>("RegistryTestPlatform");
            return true;
        }();
        (void)once;
        Vexa::reset();
        Vexa::attach(runtime);
    }
    // The runtime is a member and is destroyed only after this body, so the cache and the registry
    // are cleared while its objects still exist.
    void TearDown() override {
        CachedObject::ClearCache();
        Vexa::reset();
    }
    Runtime runtime{types()};
};

// Three components sit on one object because a send per component would show up as nine calls
// instead of three.
TEST_F(RegistryTest, BroadcastsReachEachActiveObjectOnce) {
    Object& a = runtime.createObject("a");
    auto& first = a.addComponent<Hearing>();
    auto& second = a.addComponent<Hearing>();
    auto& third = a.addComponent<Hearing>();
    Object& hidden = runtime.createObject("hidden");
    auto& unseen = hidden.addComponent<Hearing>();
    hidden.setActive(false);

    Vexa::SendMonoMessage("Hear", {Arg("one")});
    EXPECT_EQ(first.last, "one") << "one parameter arrives as itself";
    EXPECT_EQ(first.calls + second.calls + third.calls, 3) << "every component of the object, from one send";
    Vexa::SendMonoMessage("Hear", {Arg("x"), Arg("y")});
    EXPECT_EQ(first.last, "list of 2");
    EXPECT_EQ(unseen.calls, 0);
}

TEST_F(RegistryTest, BansAreByNonEmptyId) {
    // The empty id is asked about both before and after it is passed to BanOther, so the answer
    // can't depend on what the table holds.
    Vexa::BanOther("u1");
    EXPECT_TRUE(Vexa::IsBanned("u1"));
    EXPECT_FALSE(Vexa::IsBanned("u2"));
    EXPECT_FALSE(Vexa::IsBanned(""));
    Vexa::BanOther("");
    EXPECT_FALSE(Vexa::IsBanned("")) << "an empty id is never banned";
}

TEST_F(RegistryTest, ABanOfThePlayerHimselfTakesHimOutOfTheMatch) {
    SceneLog scenes;
    runtime.setContent(&scenes);
    Vexa::SN = Ref<IPlatform>(&runtime.createObject("Platform").addComponent<SignedInPlatform>());
    // Without a match a ban only enters the table.
    Vexa::BanOther("me");
    // A frame is run before looking, so that a scene request carried out during the frame would be
    // seen as well.
    runtime.frame(1.0 / 60);
    EXPECT_TRUE(scenes.asked.empty());

    Object& match = runtime.createObject("BattleController");
    // Adding the component is enough to set Vexa::BCS, as the next line checks. It is disabled
    // before any frame runs with it.
    match.addComponent<BattleControllerScript>().setEnabled(false);
    ASSERT_TRUE(Vexa::BCS);
    Vexa::BanOther("someone else");
    runtime.frame(1.0 / 60);
    EXPECT_TRUE(scenes.asked.empty()) << "another player's ban leaves the match running";
    // This id has been in the table since before the match, so leaving must not depend on the ban
    // being new. The exact list below also shows that one scene was requested, not two.
    Vexa::BanOther("me");
    runtime.frame(1.0 / 60);
    EXPECT_EQ(scenes.asked, (std::vector<std::string>{"MainMenu"}));
    EXPECT_TRUE(Vexa::IsBanned("someone else"));
}

TEST_F(RegistryTest, AClipPlaysOncePerFrame) {
    Template sound{runtime, "Sound",
                   Json::parse(R"({"name": "Sound", "components": [{"type": "AudioSource"}]})")};
    Object& holder = runtime.createObject("Assets4");
    auto& assets = holder.addComponent<AssetBundle4>();
    assets.soundPrefab = Ref<Template>(&sound);
    Vexa::ASS4 = Ref<AssetBundle4>(&assets);
    auto clip = AudioClip::fromSamples("bang", std::vector<std::int16_t>(100, 0), 1, 44100);
    // The holder has no AudioSource, so the objects counted are those made from the sound template
    // by playing a clip.
    auto countSounds = [&] {
        int n = 0;
        runtime.forEachObject(false, [&](Object& o) { n += o.getComponent<AudioSource>() ? 1 : 0; });
        return n;
    };
    Vexa::PlayClipAtPoint(Ref<AudioClip>(clip.get()), {1, 0, 0}, 1, 1);
    // The position differs from the first call, yet no second sound appears: within a frame the
    // clip decides, not the place.
    Vexa::PlayClipAtPoint(Ref<AudioClip>(clip.get()), {2, 0, 0}, 1, 1);
    EXPECT_EQ(countSounds(), 1);
    runtime.frame(1.0 / 60);
    Vexa::PlayClipAtPoint(Ref<AudioClip>(clip.get()), {2, 0, 0}, 1, 1);
    // The two are the first sound's object, still present after one frame, and the new one.
    EXPECT_EQ(countSounds(), 2) << "the next frame plays it again";
}

}  // namespace
}  // namespace vexa
