#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/Skeleton.h"

namespace vexa {

/// Turns the head toward a point in the model's space.
struct LookAt {
    glm::vec3 target{0.0f};
    float weight = 0;        ///< 0 leaves the head as animated, 1 turns it fully
    float maxAngle = 60.0f;  ///< degrees the head turns at most
};

/// Plays a controller's state machine on one skeleton. Each update rewrites the whole pose, so
/// code may add to bones afterwards without the change piling up.
class AnimatorCore {
public:
    using EventSink = std::function<void(const ClipEvent&)>;

    explicit AnimatorCore(std::shared_ptr<const Skeleton> skeleton);

    const Skeleton& skeleton() const { return *skeleton_; }
    /// Starts the controller afresh: parameters at their defaults, layers in their first states.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Parameters. An unknown name or the wrong type is ignored, and reads as zero.
    void setFloat(std::string_view name, float value);
    void setInteger(std::string_view name, int value);
    void setBool(std::string_view name, bool value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    float getFloat(std::string_view name) const;
    int getInteger(std::string_view name) const;
    bool getBool(std::string_view name) const;  ///< booleans and triggers
    bool hasParameter(std::string_view name) const;

    int layerCount() const { return int(layers_.size()); }
    /// Layers out of range are ignored; the first layer stays full.
    void setLayerWeight(int layer, float weight);
    float layerWeight(int layer) const;

    /// Jumps to a state, or blends into it over some seconds; an unknown state is ignored.
    void play(std::string_view state, int layer = 0, float normalizedTime = 0);
    void crossFade(std::string_view state, float duration, int layer = 0);
    /// The state playing on a layer ("" when none), and how far, in clip lengths.
    std::string_view currentState(int layer = 0) const;
    float normalizedTime(int layer = 0) const;
    bool inTransition(int layer = 0) const;

    LookAt lookAt;
    /// Takes the root bone's motion out of the pose and reports it as a delta each update.
    bool applyRootMotion = false;
    int rootBone = 0;

    /// Advances by dt seconds, calls events passed on the way, and rewrites the pose.
    void update(float dt, const EventSink& events = {});
    std::span<const BonePose> pose() const { return pose_; }
    std::span<BonePose> pose() { return pose_; }
    /// The root's motion over the last update, in the model's space.
    glm::vec3 deltaPosition() const { return deltaPosition_; }
    glm::quat deltaRotation() const { return deltaRotation_; }

private:
    struct Playing {
        int state = -1;
        float time = 0;  ///< s played
    };
    struct LayerState {
        float weight = 1;
        Playing current;
        Playing next;  ///< while blending
        float blendTime = 0;
        float blendDuration = 0;
        std::vector<bool> mask;
        std::vector<ClipBinding> clips;  ///< per state
    };
    struct Parameter {
        AnimatorParameterType type;
        float value;
    };

    Parameter* parameter(std::string_view name, AnimatorParameterType type);
    const Parameter* parameter(std::string_view name) const;
    bool holds(const AnimatorCondition& condition) const;
    bool exitReached(const LayerState& layer, const AnimatorTransition& t, float before) const;
    void take(LayerState& layer, int layerIndex, const AnimatorTransition& t);
    void advance(const LayerState& layer, Playing& playing, float dt, bool fire, const EventSink& events);
    void addRootMotion(const LayerState& layer, const Playing& playing, float from, float weight);
    void evaluate(LayerState& layer, int layerIndex, float before);
    void samplePlaying(const LayerState& layer, const Playing& playing, std::span<BonePose> pose,
                       std::vector<bool>& written) const;
    void applyLookAt();
    int stateIndex(int layer, std::string_view name) const;
    float clipLength(const LayerState& layer, int state) const;

    std::shared_ptr<const Skeleton> skeleton_;
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::pair<std::string, Parameter>> parameters_;
    std::vector<LayerState> layers_;
    std::vector<BonePose> pose_;
    glm::vec3 deltaPosition_{0.0f};
    glm::quat deltaRotation_{1, 0, 0, 0};
};

}  // namespace vexa
