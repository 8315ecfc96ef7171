/*
 * Runs AudioSource and AudioListener components in a real Runtime with a silent AudioSystem. Sound
 * time moves with runtime.frame, so durations are counted in frames of 1/60 s. The fixture
 * registers the audio types and connects the sound system before a test creates objects. Tests
 * then change components or their objects and step frames to see when a source falls silent or a
 * listener stops counting.
 */
#include "engine/audio/AudioComponents.h"

#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa {
namespace {

// A scene with a silent sound system, stepped at 60 frames a second.
class AudioComponentsTest : public testing::Test {
protected:
    AudioComponentsTest() {
        registerAudioTypes(types);
        attachAudio(runtime, audio);
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.frame(1.0 / 60);
    }
    // Steps until the source stops and returns the frames that took. The limit of 1000 keeps a
    // source that does not end from hanging the test.
    int framesUntilSilent(const AudioSource& source) {
        int frames = 0;
        while (source.isPlaying() && frames < 1000) {
            step();
            ++frames;
        }
        return frames;
    }
    // The samples are all zero, since the tests measure time and not sound; 0.5 s at 6000 Hz is
    // 3000 samples. The caller owns the clip and must keep it while references to it are in use.
    std::unique_ptr<AudioClip> clip(float seconds) {
        auto samples = std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 6000));
        return AudioClip::fromSamples("beep", std::move(samples), 1, 6000);
    }

    // The order matters: the runtime is built from types, so types must come first and be
    // destroyed last.
    TypeRegistry types;
    Runtime runtime{types};
    AudioSystem audio{AudioSystem::Settings{.silent = true}};
};

TEST_F(AudioComponentsTest, SourcePlaysOnAwakeAndStopsWithItsClipOrItsObject) {
    auto beep = clip(0.5f);
    Object& object = runtime.createObject("speaker");
    // Keeping the object inactive delays the source's start until its clip is set.
    object.setActive(false);
    auto& source = object.addComponent<AudioSource>();
    source.clip = Ref<AudioClip>(*beep);
    object.setActive(true);
    EXPECT_TRUE(source.isPlaying()) << "plays when enabled";
    // 0.5 s at 60 frames a second is 30 frames, with one to spare for rounding.
    EXPECT_NEAR(framesUntilSilent(source), 30, 1);

    source.Play();
    step(5);
    object.setActive(false);
    EXPECT_FALSE(source.isPlaying()) << "a disabled source is silent";
}

TEST_F(AudioComponentsTest, ClearingLoopMidPlayEndsAfterThePass) {
    auto beep = clip(0.5f);
    Object& object = runtime.createObject("engine");
    auto& source = object.addComponent<AudioSource>();
    source.playOnAwake = false;
    source.clip = Ref<AudioClip>(*beep);
    source.loop = true;
    source.Play();
    // Passes of 30 frames end at 30, 60 and 90, so frame 80 lies in the third pass with 10 frames
    // left.
    step(80);
    EXPECT_TRUE(source.isPlaying());
    source.loop = false;
    EXPECT_NEAR(framesUntilSilent(source), 10, 1) << "the pass that began at frame 60 ends at 90";
}

TEST_F(AudioComponentsTest, PlayingOutlivesTheClipsPackageAndANewClipRestarts) {
    auto beep = clip(0.5f);
    auto other = clip(2.0f);
    Object& object = runtime.createObject("speaker");
    auto& source = object.addComponent<AudioSource>();
    source.clip = Ref<AudioClip>(*beep);
    source.PlayDelayed(0.25f);
    step(2);
    // The clip goes away at frame 2, while the source is still waiting, so playback must not
    // depend on the clip object. 15 frames of delay and 30 of sound, less the 2 already run, leave
    // 43.
    beep.reset();
    EXPECT_NEAR(framesUntilSilent(source), 43, 1) << "0.25 s of waiting, then 0.5 s of sound";

    source.clip = Ref<AudioClip>(*other);
    source.Play();
    // One second is longer than the first clip lasted, so the source must be playing the new one.
    step(60);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    source.clip = {};
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "no clip, no sound";
}

TEST_F(AudioComponentsTest, ListenersCountWhileEnabled) {
    EXPECT_FALSE(audio.listenerEnabled());
    Object& a = runtime.createObject("camera");
    auto& listener = a.addComponent<AudioListener>();
    EXPECT_TRUE(audio.listenerEnabled());
    Object& b = runtime.createObject("other camera");
    b.addComponent<AudioListener>();
    // Disabling the component takes the first listener out, but the second still counts.
    // Deactivating the second's object then has the same effect as disabling it, and none remain.
    listener.setEnabled(false);
    EXPECT_TRUE(audio.listenerEnabled());
    b.setActive(false);
    EXPECT_FALSE(audio.listenerEnabled());

    AudioListener::setVolume(runtime, 0.25f);
    EXPECT_FLOAT_EQ(AudioListener::volume(runtime), 0.25f);
}

TEST_F(AudioComponentsTest, ContentSetsTheFieldsAndMessagesReachThem) {
    const TypeInfo* type = types.find("AudioSource");
    ASSERT_NE(type, nullptr);
    // These are the names content uses to set the fields, so renaming one in the registration
    // breaks existing data.
    for (const char* field : {"clip", "volume", "pitch", "loop", "playOnAwake", "spatial"}) {
        EXPECT_NE(type->findField(field), nullptr) << field;
    }
    auto beep = clip(0.5f);
    Object& object = runtime.createObject("speaker");
    auto& source = object.addComponent<AudioSource>();
    source.playOnAwake = false;
    source.clip = Ref<AudioClip>(*beep);
    // Calls the method by its name, and the result tells whether the component knows it.
    EXPECT_TRUE(source.call("Play"));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.call("Stop"));
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace vexa
