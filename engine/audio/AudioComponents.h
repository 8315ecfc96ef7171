#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"

namespace vexa {

class Runtime;
class TypeRegistry;

/// A sound on an object: plays its clip flat, or from the object's place when spatial.
/// Changes to the fields take effect at once when playing starts, otherwise by the end of the
/// frame; a new clip stops the old one.
class AudioSource : public Component {
public:
    static void describe(Type<AudioSource>& type);
    AudioSource();
    ~AudioSource() override;

    Ref<AudioClip> clip;
    float volume = 1;  ///< 0..1
    float pitch = 1;   ///< speed factor
    bool loop = false;
    bool playOnAwake = true;  ///< plays each time the source is enabled
    bool spatial = false;     ///< 3D: placed and fading with distance
    float minDistance = 1;    ///< metres of full volume
    float maxDistance = 500;  ///< metres beyond which it fades no further

    void Play() { PlayDelayed(0); }
    void PlayDelayed(float seconds);
    void Stop();
    bool isPlaying() const { return voice_ && voice_->isPlaying(); }
    float time() const { return voice_ ? voice_->time() : 0; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

private:
    bool makeVoice();
    void apply();

    std::unique_ptr<AudioVoice> voice_;
};

/// Where the player hears from: the object's place and facing. Nothing is heard while no
/// listener is enabled.
class AudioListener : public Component {
public:
    static void describe(Type<AudioListener>& type);

    /// The volume over every sound, 0..1.
    static void setVolume(Runtime& runtime, float volume);
    static float volume(const Runtime& runtime);

protected:
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

private:
    AudioSystem* system() const;
    bool counted_ = false;
};

void registerAudioTypes(TypeRegistry& types);

/// Makes the sound system the runtime's and keeps its clock with each frame's real time.
/// Returns the frame hook's handle.
int attachAudio(Runtime& runtime, AudioSystem& audio);

}  // namespace vexa
