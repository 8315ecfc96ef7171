#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"

namespace vexa {

struct AudioMixer;

/// One sound that plays a clip, flat (2D) or at a place in the world (3D). Made by AudioSystem,
/// whose device it keeps open while it lives.
class AudioVoice {
public:
    /// Only AudioSystem has a mixer to give.
    explicit AudioVoice(std::shared_ptr<AudioMixer> mixer);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    /// Stops what is playing. A clip's samples stay while the voice holds them.
    void setClip(std::shared_ptr<const AudioSamples> clip);
    void setClip(const AudioClip& clip) { setClip(clip.data()); }
    const std::shared_ptr<const AudioSamples>& clip() const { return clip_; }

    /// Starts the clip from its beginning after delay seconds of the audio clock (0: now).
    /// The voice counts as playing while it waits. Without a clip nothing happens.
    void play(float delay = 0);
    void stop();
    bool isPlaying() const;
    float time() const;  ///< seconds into the clip

    void setVolume(float volume);  ///< 0..1
    float volume() const { return volume_; }
    void setPitch(float pitch);  ///< speed factor, kept within 0.01..4
    float pitch() const { return pitch_; }
    /// A loop cleared while playing lets the current pass finish and then stops.
    void setLoop(bool loop);
    bool loop() const { return loop_; }
    /// A 3D voice is placed and fades with distance from the listener; a 2D one is not.
    void setSpatial(bool spatial);
    bool spatial() const { return spatial_; }
    void setPosition(glm::vec3 position);
    glm::vec3 position() const { return position_; }
    /// Within minDistance a 3D voice is at full volume; beyond maxDistance it fades no further.
    void setDistances(float minDistance, float maxDistance);

private:
    enum class State : std::uint8_t { Stopped, Waiting, Playing };

    void update(double now, double dt);
    void start(double late);
    void applySettings();
    void attach();

    std::shared_ptr<AudioMixer> mixer_;
    std::uint32_t source_ = 0;
    std::shared_ptr<const AudioSamples> clip_;
    State state_ = State::Stopped;
    double startAt_ = 0;  ///< audio clock, for a waiting voice
    double offset_ = 0;   ///< seconds into the clip, kept when there is no sound device
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool spatial_ = false;
    glm::vec3 position_{};
    float minDistance_ = 1;
    float maxDistance_ = 500;

    friend class AudioSystem;
    friend struct AudioMixer;
};

/// The sound device, the listener and the clock that voices keep time by. A machine without a
/// sound device plays on silently: voices still play for their clip's length and stop on time.
class AudioSystem {
public:
    struct Settings {
        bool silent = false;  ///< open no device even if there is one
        /// When set, the device is opened by the first update at which this holds; until then
        /// voices keep time silently and are heard from where they are once it opens. A
        /// browser lets a page make sound only after the player's first click or key.
        std::function<bool()> mayOpen;
    };

    AudioSystem();
    explicit AudioSystem(Settings settings);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool hasDevice() const;
    std::unique_ptr<AudioVoice> createVoice();

    /// Advances the clock by dt seconds, starts delayed voices and ends finished ones.
    void update(float dt);
    double clock() const;

    /// Where the player hears from. Positions in world space; the rotation faces z forward.
    void setListenerPose(glm::vec3 position, glm::quat rotation);
    /// Nothing is heard while no listener is there, though voices keep time. Each listener
    /// adds itself while it is enabled.
    void addListener();
    void removeListener();
    bool listenerEnabled() const;
    void setVolume(float volume);  ///< 0..1, over everything
    float volume() const;

private:
    void openLate();

    std::shared_ptr<AudioMixer> mixer_;
    std::function<bool()> mayOpen_;  ///< set while the device waits to be opened
};

}  // namespace vexa
