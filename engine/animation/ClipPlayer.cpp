/*
 * Steps one clip at a time through its length and writes the result into a pose, keeping a
 * position and a speed per clip. play() picks an entry through find(), update() moves its time on,
 * fires events and samples. stop(), or reaching the end of a clip that does not loop, clears
 * playing_.
 */
#include "engine/animation/ClipPlayer.h"

namespace vexa {

ClipPlayer::ClipPlayer(std::shared_ptr<const Skeleton> targets,
                       std::vector<std::shared_ptr<const AnimationClip>> clips, std::string defaultClip)
    : targets_(targets ? std::move(targets) : std::make_shared<const Skeleton>()),
      defaultClip_(std::move(defaultClip)) {
    // Null clips are dropped here, so the other methods can read a binding's clip without a check.
    for (auto& clip : clips)
        if (clip) entries_.push_back({ClipBinding(std::move(clip), *targets_)});
    if (defaultClip_.empty() && !entries_.empty()) defaultClip_ = entries_.front().binding.clip->name;
}

int ClipPlayer::find(std::string_view clip) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].binding.clip->name == clip) return int(i);
    return -1;
}

bool ClipPlayer::play(std::string_view clip) {
    const int index = find(clip.empty() ? std::string_view(defaultClip_) : clip);
    if (index < 0) return false;
    // Asking for the clip already playing lets it run on; switching rewinds the one left behind.
    if (playing_ != index) {
        if (playing_ >= 0) entries_[std::size_t(playing_)].time = 0;
        playing_ = index;
    }
    Entry& e = entries_[std::size_t(index)];
    if (!e.binding.clip->loop && e.time >= e.binding.clip->length) e.time = 0;  // a finished clip starts over
    return true;
}

void ClipPlayer::stop() {
    playing_ = -1;
    for (Entry& e : entries_) e.time = 0;
}

void ClipPlayer::rewind(std::string_view clip) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (clip.empty() || entries_[i].binding.clip->name == clip) entries_[i].time = 0;
}

bool ClipPlayer::isPlaying(std::string_view clip) const {
    return playing_ >= 0 && entries_[std::size_t(playing_)].binding.clip->name == clip;
}

void ClipPlayer::setSpeed(std::string_view clip, float speed) {
    const int index = find(clip);
    // NaN fails speed == speed and is dropped, since it would stick in the clip's time.
    if (index >= 0 && speed == speed) entries_[std::size_t(index)].speed = speed;
}

float ClipPlayer::speed(std::string_view clip) const {
    const int index = find(clip);
    return index < 0 ? 1.0f : entries_[std::size_t(index)].speed;
}

float ClipPlayer::time(std::string_view clip) const {
    const int index = find(clip);
    return index < 0 ? 0.0f : entries_[std::size_t(index)].time;
}

void ClipPlayer::update(float dt, std::span<BonePose> pose, std::vector<bool>* written,
                        const EventSink& events) {
    if (playing_ < 0) return;
    Entry& e = entries_[std::size_t(playing_)];
    const AnimationClip& clip = *e.binding.clip;
    const float from = e.time;
    e.time += std::max(0.0f, dt) * e.speed;
    // With length 2, a step of 0.2 from 1.9 is held at 2.0. A looping clip's time keeps growing
    // and reaches the binding unwrapped.
    if (!clip.loop) e.time = std::clamp(e.time, 0.0f, clip.length);
    // The end of a clip that stops there still counts as passed, so that an event on it fires.
    const float to =
        !clip.loop && e.time >= clip.length ? std::nextafter(clip.length, clip.length + 1) : e.time;
    if (events) e.binding.passEvents(from, to, events);
    e.binding.sample(e.time, pose, written);
    // The time stays at the end, so time() still reports it and play() can tell that the clip
    // finished.
    if (!clip.loop && e.time >= clip.length) playing_ = -1;
}

}  // namespace vexa
