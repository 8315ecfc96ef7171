/*
 * Checks clips and samples them at a given time. A ClipBinding matches tracks to bone indices
 * once; its sample then turns a playing time into clip time and blends the keys around it into the
 * pose, channel by channel. Sampling relies on the time order that validate checks and does not
 * check it again.
 */
#include "engine/animation/AnimationClip.h"

#include <cmath>

namespace vexa {

namespace {

// Gives 0 also for a time before the first key. Of several keys at one time the last wins, so two
// keys with equal times make a jump.
template <class T>
std::size_t keyBefore(const std::vector<Keyframe<T>>& keys, float time) {
    // Keys are few per bone; the last one at or before the time.
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
    return i;
}

template <class T>
float keyFactor(const std::vector<Keyframe<T>>& keys, std::size_t i, float time) {
    if (i + 1 >= keys.size()) return 0;
    const float span = keys[i + 1].time - keys[i].time;
    // Keys at 0.5 and 1.5 sampled at 0.75 give 0.25. A zero span gives 0 instead of a division by
    // zero.
    return span > 0 ? glm::clamp((time - keys[i].time) / span, 0.0f, 1.0f) : 0.0f;
}

// Needs at least one key, which sampleTrack makes sure of. Outside the keys the first or last
// value is held.
glm::vec3 sampleVec(const std::vector<Keyframe<glm::vec3>>& keys, float time) {
    const std::size_t i = keyBefore(keys, time);
    if (time <= keys[i].time || i + 1 >= keys.size()) return keys[i].value;
    return glm::mix(keys[i].value, keys[i + 1].value, keyFactor(keys, i, time));
}

glm::quat sampleQuat(const std::vector<Keyframe<glm::quat>>& keys, float time) {
    const std::size_t i = keyBefore(keys, time);
    if (time <= keys[i].time || i + 1 >= keys.size()) return keys[i].value;
    return glm::slerp(keys[i].value, keys[i + 1].value, keyFactor(keys, i, time));
}

template <class T>
void checkKeys(const std::vector<Keyframe<T>>& keys, const AnimationClip& clip, const std::string& bone) {
    // The negated comparison makes a NaN time fail too; equal neighbouring times pass.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!(keys[i].time >= 0) || keys[i].time > clip.length || (i > 0 && keys[i].time < keys[i - 1].time))
            throw AnimationError("clip \"" + clip.name + "\": keys of \"" + bone + "\" are out of order");
}

}  // namespace

void AnimationClip::validate() const {
    if (!(length >= 0) || !std::isfinite(length))
        throw AnimationError("clip \"" + name + "\" has a bad length");
    for (const BoneTrack& t : tracks) {
        checkKeys(t.positions, *this, t.bone);
        checkKeys(t.rotations, *this, t.bone);
        checkKeys(t.scales, *this, t.bone);
    }
    for (std::size_t i = 0; i < events.size(); ++i)
        if (!(events[i].time >= 0) || events[i].time > length ||
            (i > 0 && events[i].time < events[i - 1].time))
            throw AnimationError("clip \"" + name + "\": events are out of order");
}

BonePose sampleTrack(const BoneTrack& track, float time, const BonePose& base) {
    BonePose out = base;
    if (!track.positions.empty()) out.position = sampleVec(track.positions, time);
    if (!track.rotations.empty()) out.rotation = sampleQuat(track.rotations, time);
    if (!track.scales.empty()) out.scale = sampleVec(track.scales, time);
    return out;
}

ClipBinding::ClipBinding(std::shared_ptr<const AnimationClip> c, const Skeleton& skeleton)
    : clip(std::move(c)) {
    if (!clip) return;
    bones.reserve(clip->tracks.size());
    // Missing bones are kept as entries, so that bones[i] stays paired with tracks[i] in sample.
    for (const BoneTrack& t : clip->tracks) bones.push_back(skeleton.find(t.bone));
}

float ClipBinding::clipTime(float time) const {
    if (!clip || !(clip->length > 0)) return 0;
    if (clip->loop) {
        // fmod keeps the sign of the time: with a length of 2, 5 gives 1, while -0.5 stays -0.5
        // and is moved to 1.5.
        const float t = std::fmod(time, clip->length);
        return t < 0 ? t + clip->length : t;
    }
    return glm::clamp(time, 0.0f, clip->length);
}

void ClipBinding::sample(float time, std::span<BonePose> pose, std::vector<bool>* written) const {
    if (!clip) return;
    const float t = clipTime(time);
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const int b = bones[i];
        if (b < 0 || std::size_t(b) >= pose.size()) continue;
        // The current pose is the base, so channels without keys keep what the caller put there.
        pose[std::size_t(b)] = sampleTrack(clip->tracks[i], t, pose[std::size_t(b)]);
        if (written && std::size_t(b) < written->size()) (*written)[std::size_t(b)] = true;
    }
}

}  // namespace vexa
