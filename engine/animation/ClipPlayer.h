#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Skeleton.h"

namespace vexa {

/// Plays one named clip at a time on a set of targets (bones, or an object and its children for a
/// lever or a UI hand). A clip that does not loop stops on its last frame.
class ClipPlayer {
public:
    using EventSink = std::function<void(const ClipEvent&)>;

    ClipPlayer(std::shared_ptr<const Skeleton> targets,
               std::vector<std::shared_ptr<const AnimationClip>> clips, std::string defaultClip = {});

    /// Plays the named clip (the default one when empty) from where it stands; false when unknown.
    bool play(std::string_view clip = {});
    /// Stops every clip and rewinds it.
    void stop();
    /// Rewinds the named clip (every clip when empty) without stopping it.
    void rewind(std::string_view clip = {});
    bool isPlaying() const { return playing_ >= 0; }
    bool isPlaying(std::string_view clip) const;
    /// Speed of one clip; unknown names are ignored and read as 1.
    void setSpeed(std::string_view clip, float speed);
    float speed(std::string_view clip) const;
    float time(std::string_view clip) const;  ///< s played
    bool has(std::string_view clip) const { return find(clip) >= 0; }
    const std::string& defaultClip() const { return defaultClip_; }

    /// Advances the playing clip, calls its events and writes the targets it animates into `pose`,
    /// marking them in `written`.
    void update(float dt, std::span<BonePose> pose, std::vector<bool>* written = nullptr,
                const EventSink& events = {});

private:
    struct Entry {
        ClipBinding binding;
        float time = 0;
        float speed = 1;
    };
    int find(std::string_view clip) const;

    std::shared_ptr<const Skeleton> targets_;
    std::vector<Entry> entries_;
    std::string defaultClip_;
    int playing_ = -1;
};

}  // namespace vexa
