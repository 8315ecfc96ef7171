#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Skeleton.h"
#include "engine/base/Json.h"

namespace vexa {

template <class T>
struct Keyframe {
    float time = 0;  ///< s from the clip's start
    T value{};
};

/// The keyframes of one bone. Missing channels leave that part of the bone as it is.
struct BoneTrack {
    std::string bone;
    std::vector<Keyframe<glm::vec3>> positions;
    std::vector<Keyframe<glm::quat>> rotations;
    std::vector<Keyframe<glm::vec3>> scales;
};

/// A call by name at a moment of a clip, with at most one argument (null for none).
struct ClipEvent {
    float time = 0;  ///< s from the clip's start
    std::string function;
    Json argument;
};

/// Keyframed bone transforms with events. Keys and events are in time order.
struct AnimationClip {
    std::string name;
    float length = 0;  ///< s
    bool loop = false;
    std::vector<BoneTrack> tracks;
    std::vector<ClipEvent> events;

    /// Throws AnimationError for keys or events out of order or outside the clip.
    void validate() const;
};

/// A clip's tracks matched to the bones of one skeleton.
struct ClipBinding {
    std::shared_ptr<const AnimationClip> clip;
    std::vector<int> bones;  ///< per track; -1 where the skeleton lacks the bone

    ClipBinding() = default;
    ClipBinding(std::shared_ptr<const AnimationClip> clip, const Skeleton& skeleton);

    /// Clip time for a playing time: wrapped when looping, else held at the ends.
    float clipTime(float time) const;
    /// Writes the bones the clip animates at that playing time and marks them in `written`.
    void sample(float time, std::span<BonePose> pose, std::vector<bool>* written = nullptr) const;
    /// Calls `fire` for each event passed while playing from `from` to `to` seconds: once per pass
    /// of a looping clip, an event at the start included and one at `to` not yet.
    template <class Fire>
    void passEvents(float from, float to, Fire&& fire) const;
};

/// Samples one track's channels at a clip time.
BonePose sampleTrack(const BoneTrack& track, float time, const BonePose& base);

template <class Fire>
void ClipBinding::passEvents(float from, float to, Fire&& fire) const {
    if (!clip || clip->events.empty() || !(to > from)) return;
    const float length = clip->length;
    if (!clip->loop || !(length > 0)) {
        for (const ClipEvent& e : clip->events)
            if (e.time >= from && e.time < to) fire(e);
        return;
    }
    constexpr int maxPasses = 8;  // a huge step fires each event a few times, not without end
    float pass = std::floor(from / length) * length;
    for (int n = 0; n < maxPasses && pass < to; ++n, pass += length)
        for (const ClipEvent& e : clip->events) {
            const float at = pass + e.time;
            if (at >= from && at < to) fire(e);
        }
}

}  // namespace vexa
