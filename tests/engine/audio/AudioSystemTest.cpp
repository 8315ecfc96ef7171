/*
 * Drives an audio system frame by frame and checks when voices start, loop, stop and what their
 * clocks read. The silent cases have no device, so time moves by what update is given and results
 * are exact to about one frame. The device cases ask OpenAL Soft for its null output and skip
 * themselves if no device opens. There the mixer runs in real time, so the bounds are looser.
 */
#include "engine/audio/AudioSystem.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

namespace vexa {
namespace {

constexpr float kFrame = 1.0f / 60;

// Makes a mono clip of zero samples; the count is seconds times rate, cut to a whole number, so
// 0.5 s at 8000 gives 4000.
std::shared_ptr<const AudioSamples> silence(float seconds, int rate = 8000) {
    auto samples = std::vector<std::int16_t>(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    return AudioClip::fromSamples("quiet", std::move(samples), 1, rate)->data();
}

// Runs frames until the voice stops and answers the clock then; gives up after a minute.
double stopsAt(AudioSystem& audio, const AudioVoice& voice) {
    // 3600 frames of 1/60 s make the minute. A voice that is already stopped leaves the clock
    // untouched.
    for (int i = 0; i < 3600 && voice.isPlaying(); ++i) audio.update(kFrame);
    return audio.clock();
}

TEST(AudioSilent, VoicesPlayForTheirClipsLength) {
    struct Case {
        // The expected stop is delay + length / pitch: 0.5 s at pitch 0.5 ends at 1.0, and a 0.25
        // s delay moves a 1 s clip to 1.25. Pitch doesn't scale the delay.
        float length, pitch, delay, stopsAt;
    };
    for (Case c : {Case{1.0f, 1.0f, 0.0f, 1.0f}, Case{1.0f, 2.0f, 0.0f, 0.5f}, Case{0.5f, 0.5f, 0.0f, 1.0f},
                   Case{1.0f, 1.0f, 0.25f, 1.25f}, Case{0.1f, 1.0f, 0.0f, 0.1f}}) {
        AudioSystem audio({.silent = true});
        ASSERT_FALSE(audio.hasDevice());
        auto voice = audio.createVoice();
        voice->setClip(silence(c.length));
        voice->setPitch(c.pitch);
        voice->play(c.delay);
        EXPECT_TRUE(voice->isPlaying()) << "also while waiting";
        // A voice can end only on an update, so the clock may read up to a frame late; the extra
        // 1% absorbs float rounding.
        EXPECT_NEAR(stopsAt(audio, *voice), c.stopsAt, kFrame * 1.01)
            << c.length << " s at pitch " << c.pitch << " after " << c.delay;
    }
}

TEST(AudioSilent, ClearingTheLoopLetsThePassFinish) {
    AudioSystem audio({.silent = true});
    auto voice = audio.createVoice();
    voice->setClip(silence(1.0f));
    voice->setLoop(true);
    voice->play();
    while (audio.clock() < 2.3) audio.update(kFrame);
    EXPECT_TRUE(voice->isPlaying());
    // At 2.3 s a looping 1 s clip is 0.3 s into its third pass, which must then run on to 3.0.
    EXPECT_NEAR(voice->time(), 0.3f, kFrame * 1.01);
    voice->setLoop(false);
    EXPECT_NEAR(stopsAt(audio, *voice), 3.0, kFrame * 1.01);
}

TEST(AudioSilent, StopRestartAndSettings) {
    AudioSystem audio({.silent = true});
    auto voice = audio.createVoice();
    voice->play();
    EXPECT_FALSE(voice->isPlaying()) << "no clip, nothing to play";
    voice->setClip(silence(1.0f));
    voice->play();
    audio.update(0.6f);
    voice->play();
    // The two updates add up to 1.2 s, longer than the clip, so without the restart the voice
    // would be over.
    audio.update(0.6f);
    EXPECT_TRUE(voice->isPlaying()) << "playing again starts from the beginning";
    voice->stop();
    EXPECT_FALSE(voice->isPlaying());
    voice->play();
    voice->setClip(silence(1.0f));
    EXPECT_FALSE(voice->isPlaying()) << "a new clip stops the old one";

    // Volume is held to 0..1, and NaN becomes 0.
    voice->setVolume(3);
    EXPECT_FLOAT_EQ(voice->volume(), 1);
    voice->setVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(voice->volume(), 0);
    voice->setPitch(0);
    EXPECT_GT(voice->pitch(), 0) << "a stopped clock would never end the sound";
    audio.setVolume(-1);
    EXPECT_FLOAT_EQ(audio.volume(), 0);
}

// OpenAL Soft's null output mixes in real time without any hardware.
TEST(AudioDevice, AVoiceEndsWithItsClipOnARealMixer) {
    // Must be set before the system is built, as OpenAL Soft picks its driver when it starts up.
    // The 1 replaces a value already in the environment.
    setenv("ALSOFT_DRIVERS", "null", 1);
    AudioSystem audio;
    if (!audio.hasDevice()) GTEST_SKIP() << "this OpenAL has no null output";
    auto voice = audio.createVoice();
    voice->setClip(silence(0.3f, 22050));
    voice->setSpatial(true);
    voice->setPosition({1, 0, 2});
    audio.setListenerPose({0, 0, 0}, glm::quat(1, 0, 0, 0));
    voice->play();
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(5);
    while (voice->isPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        audio.update(0.005f);
    }
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
}

// A device that may open only later (a browser page before the player's first gesture): voices
// keep time silently until then, and a voice that is playing is heard from where it has got to.
TEST(AudioDevice, ADeviceOpenedLaterTakesOverThePlayingVoices) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    bool allowed = false;
    int asked = 0;
    // The callback captures both locals by reference, so they are declared before the system and
    // outlive it.
    AudioSystem audio({.mayOpen = [&] {
        ++asked;
        return allowed;
    }});
    EXPECT_FALSE(audio.hasDevice());
    auto voice = audio.createVoice();
    voice->setClip(silence(2.0f, 22050));
    voice->play();
    for (int i = 0; i < 30; ++i) audio.update(kFrame);
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_NEAR(voice->time(), 0.5f, kFrame * 1.01) << "kept time without a device";
    allowed = true;
    audio.update(kFrame);
    if (!audio.hasDevice()) GTEST_SKIP() << "this OpenAL has no null output";
    const int askedWhenOpen = asked;
    // These frames run without sleeping, so a real-time mixer hardly advances. A restart from zero
    // could show at most about 10/60 = 0.17 s, well below the 0.45 checked.
    for (int i = 0; i < 10; ++i) audio.update(kFrame);
    EXPECT_EQ(asked, askedWhenOpen) << "not asked again once open";
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_GE(voice->time(), 0.45f) << "went on from where it was, not from the start";
    auto later = audio.createVoice();
    later->setClip(silence(0.1f, 22050));
    later->play();
    EXPECT_TRUE(later->isPlaying());
}

}  // namespace
}  // namespace vexa
