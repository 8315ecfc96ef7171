/*
 * Connects scene objects to the sound system. An AudioSource creates its voice the first time it
 * is played and from then on copies its public fields into it each late update, so scripts just
 * set fields. An AudioListener counts itself in the system while enabled and reports its pose.
 * Both look the AudioSystem up as a runtime service and do nothing audible without one;
 * attachAudio provides that service and drives its clock.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa {

void AudioSource::describe(Type<AudioSource>& type) {
    type.field("clip", &AudioSource::clip, true)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatial", &AudioSource::spatial)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .message("Play", &AudioSource::Play)
        .message("PlayDelayed", &AudioSource::PlayDelayed)
        .message("Stop", &AudioSource::Stop);
}

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

// Returns false when the runtime has no AudioSystem. Nothing is remembered in that case, so a
// later Play tries again.
bool AudioSource::makeVoice() {
    if (voice_) return true;
    AudioSystem* audio = runtime().service<AudioSystem>();
    if (!audio) return false;
    voice_ = audio->createVoice();
    return true;
}

// A clip whose package was unloaded reads as none; what it was playing plays on.
void AudioSource::apply() {
    // The comparison matters because setClip stops the voice: setting the same clip each frame
    // would cut the sound off at once.
    if (clip && voice_->clip() != clip->data()) voice_->setClip(clip->data());
    voice_->setVolume(volume);
    voice_->setPitch(pitch);
    voice_->setLoop(loop);
    voice_->setSpatial(spatial);
    voice_->setDistances(minDistance, maxDistance);
    voice_->setPosition(transform().position());
}

void AudioSource::PlayDelayed(float seconds) {
    if (!makeVoice()) return;
    // apply() leaves the voice's clip alone when there is none here, so it is cleared explicitly;
    // otherwise Play would restart the previous sound.
    if (!clip) voice_->setClip(nullptr);
    apply();
    voice_->play(seconds);
}

void AudioSource::Stop() {
    if (voice_) voice_->stop();
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::onDisable() { Stop(); }

void AudioSource::onLateUpdate() {
    if (voice_) apply();
}

void AudioListener::describe(Type<AudioListener>&) {}

AudioSystem* AudioListener::system() const { return runtime().service<AudioSystem>(); }

void AudioListener::setVolume(Runtime& runtime, float volume) {
    if (AudioSystem* audio = runtime.service<AudioSystem>()) audio->setVolume(volume);
}

float AudioListener::volume(const Runtime& runtime) {
    AudioSystem* audio = runtime.service<AudioSystem>();
    return audio ? audio->volume() : 1;
}

void AudioListener::onEnable() {
    AudioSystem* audio = system();
    // counted_ pairs each addListener with one removeListener, so a listener that was never
    // counted does not lower the count when disabled.
    if (!audio || counted_) return;
    audio->addListener();
    counted_ = true;
    // Sets the pose now, so that sounds are not heard from an old place until the next late
    // update.
    audio->setListenerPose(transform().position(), transform().rotation());
}

void AudioListener::onDisable() {
    AudioSystem* audio = system();
    if (!audio || !counted_) return;
    audio->removeListener();
    counted_ = false;
}

void AudioListener::onLateUpdate() {
    if (AudioSystem* audio = system()) audio->setListenerPose(transform().position(), transform().rotation());
}

void registerAudioTypes(TypeRegistry& types) {
    types.add<AudioSource>("AudioSource");
    types.add<AudioListener>("AudioListener");
}

int attachAudio(Runtime& runtime, AudioSystem& audio) {
    runtime.provide(audio);
    // The hook keeps references to both arguments, so the sound system must outlive the hook.
    return runtime.addHook(Stage::present, [&runtime, &audio] { audio.update(runtime.unscaledDeltaTime()); });
}

}  // namespace vexa
