/*
 * Plays sounds through OpenAL and keeps time by itself when there is no device. AudioSystem and
 * its voices share one AudioMixer, which owns the device, the clock and the sample buffers, so a
 * voice may outlive the system that made it. Voices store their settings and pass them on only if
 * they have a source; otherwise update() advances their position by the clock. AudioSystem::update
 * must run each frame: it starts delayed voices, notices ended ones, frees buffers and opens a
 * device that had to wait.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"

namespace vexa {
namespace {

constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 4.f;

float clamp01(float v) { return v == v ? std::clamp(v, 0.f, 1.f) : 0.f; }

// Our space is left-handed with z forward; the mixer's is right-handed.
void toMixer(glm::vec3 v, ALfloat* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

}  // namespace

/// The device, its context and everything voices share.
struct AudioMixer {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Seconds summed from the steps of AudioSystem::update; the start times of waiting voices are
    // measured on it.
    double clock = 0;
    // Not owned: a voice enters itself when constructed and leaves when destroyed.
    std::vector<AudioVoice*> voices;
    int listeners = 0;
    float volume = 1;

    struct Buffer {
        // Weak, so that the buffer list does not itself keep the samples alive.
        std::weak_ptr<const AudioSamples> clip;
        ALuint id = 0;
    };
    std::vector<Buffer> buffers;

    bool live() const { return context != nullptr; }

    bool open() {
        device = alcOpenDevice(nullptr);
        if (!device) return false;
        context = alcCreateContext(device, nullptr);
        if (!context || !alcMakeContextCurrent(context)) {
            if (context) alcDestroyContext(context);
            // Both pointers go back to null on failure, so live() stays false and the destructor
            // has nothing to close.
            context = nullptr;
            alcCloseDevice(device);
            device = nullptr;
            return false;
        }
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        // A device opened late thus picks up the volume and listener count set while there was
        // none.
        applyListenerGain();
        return true;
    }

    ~AudioMixer() {
        if (!live()) return;
        // Voices hold the mixer through a shared pointer, so the last one has deleted its source
        // by now and no buffer is still in use.
        for (const Buffer& b : buffers) alDeleteBuffers(1, &b.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    // One device buffer per clip, made when the clip first plays and freed once no one holds
    // the clip any more.
    ALuint bufferFor(const std::shared_ptr<const AudioSamples>& clip) {
        // The clip must not be null, since an expired entry locks to null and would match it.
        for (const Buffer& b : buffers) {
            if (b.clip.lock() == clip) return b.id;
        }
        // Clears any earlier error, so that the check below speaks only for this upload.
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        // OpenAL positions only mono buffers in space; a stereo clip plays unplaced even on a
        // spatial voice.
        alBufferData(id, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->samples.data(),
                     static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->rate);
        if (alGetError() != AL_NO_ERROR) {
            log::warning("audio: {} did not load into the device", clip->name);
        }
        // Recorded even after a failed upload, so the clip is neither uploaded nor warned about
        // again on each play.
        buffers.push_back({clip, id});
        return id;
    }

    void releaseUnusedBuffers() {
        // Runs from the back, so that erasing an entry does not shift those still to be visited.
        for (std::size_t i = buffers.size(); i-- > 0;) {
            if (buffers[i].clip.expired()) {
                alDeleteBuffers(1, &buffers[i].id);
                buffers.erase(buffers.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }

    void applyListenerGain() {
        // Without a listener the gain is 0 but volume keeps its value, which returns when a
        // listener is enabled.
        if (live()) alListenerf(AL_GAIN, listeners > 0 ? volume : 0.f);
    }
};

AudioVoice::AudioVoice(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {
    mixer_->voices.push_back(this);
    if (mixer_->live()) {
        alGenSources(1, &source_);
        applySettings();
    }
}

AudioVoice::~AudioVoice() {
    auto& voices = mixer_->voices;
    voices.erase(std::remove(voices.begin(), voices.end(), this), voices.end());
    if (source_) {
        alSourceStop(source_);
        alDeleteSources(1, &source_);
    }
}

void AudioVoice::setClip(std::shared_ptr<const AudioSamples> clip) {
    stop();
    // Detaches the buffer before the clip is let go: OpenAL refuses to delete a buffer that a
    // source still uses, and releaseUnusedBuffers may soon try.
    if (source_) alSourcei(source_, AL_BUFFER, 0);
    clip_ = std::move(clip);
}

// Restarts from the beginning if already playing. A delay is measured on the mixer's clock, so the
// sound begins in the update that reaches that time; without a delay it begins here.
void AudioVoice::play(float delay) {
    stop();
    if (!clip_) return;
    if (delay > 0) {
        state_ = State::Waiting;
        startAt_ = mixer_->clock + delay;
    } else {
        start(0);
    }
}

void AudioVoice::start(double late) {
    // Set before the update() call below, which would otherwise still see a waiting voice and call
    // start() again.
    state_ = State::Playing;
    offset_ = 0;
    if (source_) {
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(mixer_->bufferFor(clip_)));
        alSourcePlay(source_);
    }
    // Without a source, makes up for the time by which the update overshot: due at 10.2 and
    // reached at 10.25, the position starts at 0.05 times the pitch. With a source the clip plays
    // from its beginning.
    if (late > 0) update(mixer_->clock, late);
}

void AudioVoice::stop() {
    state_ = State::Stopped;
    offset_ = 0;
    if (source_) alSourceStop(source_);
}

// A voice still waiting out its delay counts as playing, although time() reports 0 for it.
bool AudioVoice::isPlaying() const { return state_ != State::Stopped; }

float AudioVoice::time() const {
    if (state_ != State::Playing) return 0;
    if (source_) {
        ALfloat seconds = 0;
        alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    return static_cast<float>(offset_);
}

void AudioVoice::setVolume(float volume) {
    volume_ = clamp01(volume);
    if (source_) alSourcef(source_, AL_GAIN, volume_);
}

void AudioVoice::setPitch(float pitch) {
    // OpenAL accepts only a pitch above 0, hence the lower bound; NaN falls back to normal speed.
    pitch_ = pitch == pitch ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.f;
    if (source_) alSourcef(source_, AL_PITCH, pitch_);
}

void AudioVoice::setLoop(bool loop) {
    loop_ = loop;
    if (source_) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioVoice::setSpatial(bool spatial) {
    spatial_ = spatial;
    applySettings();
}

void AudioVoice::setPosition(glm::vec3 position) {
    position_ = position;
    // A flat voice only remembers the position; applySettings sends it once the voice turns
    // spatial.
    if (source_ && spatial_) {
        ALfloat p[3];
        toMixer(position_, p);
        alSourcefv(source_, AL_POSITION, p);
    }
}

void AudioVoice::setDistances(float minDistance, float maxDistance) {
    minDistance_ = std::max(minDistance, 0.001f);
    // The far distance is never below the near one: 5 and 2 become 5 and 5.
    maxDistance_ = std::max(maxDistance, minDistance_);
    applySettings();
}

void AudioVoice::applySettings() {
    if (!source_) return;
    alSourcef(source_, AL_GAIN, volume_);
    alSourcef(source_, AL_PITCH, pitch_);
    alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    alSourcef(source_, AL_REFERENCE_DISTANCE, minDistance_);
    alSourcef(source_, AL_MAX_DISTANCE, maxDistance_);
    // A flat voice sits on the listener, so neither place nor distance changes it.
    alSourcei(source_, AL_SOURCE_RELATIVE, spatial_ ? AL_FALSE : AL_TRUE);
    ALfloat p[3] = {0, 0, 0};
    if (spatial_) toMixer(position_, p);
    alSourcefv(source_, AL_POSITION, p);
}

// The device opened after this voice was made: the voice gets a source and, if it is playing,
// goes on from where its clock has got to in the clip.
void AudioVoice::attach() {
    if (source_) return;
    alGenSources(1, &source_);
    applySettings();
    // Waiting voices need nothing more here, as update() starts them on the new source when they
    // are due.
    if (state_ != State::Playing || !clip_) return;
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(mixer_->bufferFor(clip_)));
    alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(offset_));
    alSourcePlay(source_);
}

// Keeps time for the voice: a waiting voice starts when due; a playing one ends with its clip,
// or wraps when it loops. With a device the device's own state decides when it ends.
void AudioVoice::update(double now, double dt) {
    if (state_ == State::Waiting) {
        if (now < startAt_) return;
        start(now - startAt_);
        return;
    }
    if (state_ != State::Playing) return;
    if (source_) {
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        // A source that has run out, or could not play its buffer, reports neither state, and the
        // voice ends with it.
        if (state != AL_PLAYING && state != AL_PAUSED) state_ = State::Stopped;
        return;
    }
    const double length = clip_ ? clip_->length() : 0;
    // The position is in seconds of the clip, so pitch scales it. In a clip of 2 s at pitch 1.5, a
    // step of 0.2 moves 1.8 to 2.1, which wraps to 0.1 when looping and otherwise stops.
    offset_ += dt * pitch_;
    if (offset_ < length) return;
    // An empty clip stops even when looping, since fmod by zero gives NaN.
    if (loop_ && length > 0) {
        offset_ = std::fmod(offset_, length);
    } else {
        state_ = State::Stopped;
        offset_ = 0;
    }
}

AudioSystem::AudioSystem() : AudioSystem(Settings{}) {}

AudioSystem::AudioSystem(Settings settings) : mixer_(std::make_shared<AudioMixer>()) {
    if (settings.silent) return;
    if (settings.mayOpen && !settings.mayOpen()) {
        // A stored mayOpen_ means that opening is still pending; update() asks it again each
        // frame.
        mayOpen_ = std::move(settings.mayOpen);
        return;
    }
    if (!mixer_->open()) {
        log::info("audio: no sound device; playing silently");
    }
}

void AudioSystem::openLate() {
    if (!mayOpen_()) return;
    // Cleared before the attempt, so the device is tried only once; after a failure the system
    // stays silent.
    mayOpen_ = nullptr;
    if (!mixer_->open()) {
        log::info("audio: no sound device; playing silently");
        return;
    }
    for (AudioVoice* v : mixer_->voices) v->attach();
}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::hasDevice() const { return mixer_->live(); }

std::unique_ptr<AudioVoice> AudioSystem::createVoice() { return std::make_unique<AudioVoice>(mixer_); }

void AudioSystem::update(float dt) {
    if (mayOpen_) openLate();
    // A negative or NaN dt counts as 0, so the clock never runs backwards.
    const double step = std::max(0.f, dt);
    mixer_->clock += step;
    // The clock moves first, so a voice that falls due within this step starts now and is late by
    // no more than the step.
    for (AudioVoice* v : mixer_->voices) v->update(mixer_->clock, step);
    // Comes after the voices' updates, which may still look up buffers for voices that start.
    if (mixer_->live()) mixer_->releaseUnusedBuffers();
}

double AudioSystem::clock() const { return mixer_->clock; }

void AudioSystem::setListenerPose(glm::vec3 position, glm::quat rotation) {
    if (!mixer_->live()) return;
    ALfloat p[3];
    toMixer(position, p);
    alListenerfv(AL_POSITION, p);
    // OpenAL takes six floats, the forward vector and then the up vector. Unrotated, our forward
    // (0, 0, 1) becomes (0, 0, -1).
    ALfloat orientation[6];
    toMixer(rotation * glm::vec3(0, 0, 1), orientation);
    toMixer(rotation * glm::vec3(0, 1, 0), orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioSystem::addListener() {
    ++mixer_->listeners;
    mixer_->applyListenerGain();
}

void AudioSystem::removeListener() {
    mixer_->listeners = std::max(0, mixer_->listeners - 1);
    mixer_->applyListenerGain();
}

bool AudioSystem::listenerEnabled() const { return mixer_->listeners > 0; }

void AudioSystem::setVolume(float volume) {
    mixer_->volume = clamp01(volume);
    mixer_->applyListenerGain();
}

float AudioSystem::volume() const { return mixer_->volume; }

}  // namespace vexa
