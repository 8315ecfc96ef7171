/*
 * Runs a shared, read-only controller for one skeleton and produces a pose and a root motion each
 * update. Setters change parameters by name, and transitions read them through holds(). An update
 * first moves every layer's time, firing events, gathering root motion and starting or ending
 * blends, and then stacks the layers' samples onto the rest pose. Root pinning and the head's
 * look-at come last, as they correct the finished pose. LayerState entries, their clip bindings
 * and the controller's layers and states run in parallel, so one index serves them all.
 */
#include "engine/animation/AnimatorCore.h"

#include <cmath>

namespace vexa {

namespace {

constexpr glm::vec3 modelForward{0, 0, 1};

// Scale is divided out of the three axes first, since quat_cast expects a pure rotation. Each axis
// must have a length above zero.
glm::quat rotationOf(const glm::mat4& m) {
    return glm::normalize(glm::quat_cast(glm::mat3(
        glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])), glm::normalize(glm::vec3(m[2])))));
}

}  // namespace

// Transitions may lead only to states of their own layer, while parameters and clips are shared by
// all layers. The first bad name throws. An empty default state or clip name is allowed, and null
// clips are skipped.
void AnimatorController::validate() const {
    for (const AnimatorLayer& layer : layers) {
        auto hasState = [&](const std::string& name) {
            return std::any_of(layer.states.begin(), layer.states.end(),
                               [&](const AnimatorState& s) { return s.name == name; });
        };
        auto checkTransitions = [&](const std::vector<AnimatorTransition>& list) {
            for (const AnimatorTransition& t : list) {
                if (!hasState(t.to))
                    throw AnimationError("layer \"" + layer.name + "\" has no state \"" + t.to + "\"");
                for (const AnimatorCondition& c : t.conditions)
                    if (std::none_of(parameters.begin(), parameters.end(),
                                     [&](const AnimatorParameter& p) { return p.name == c.parameter; }))
                        throw AnimationError("no animator parameter \"" + c.parameter + "\"");
            }
        };
        if (!layer.defaultState.empty() && !hasState(layer.defaultState))
            throw AnimationError("layer \"" + layer.name + "\" has no state \"" + layer.defaultState + "\"");
        checkTransitions(layer.anyState);
        for (const AnimatorState& state : layer.states) {
            checkTransitions(state.transitions);
            if (!state.clip.empty() && std::none_of(clips.begin(), clips.end(), [&](const auto& c) {
                    return c && c->name == state.clip;
                }))
                throw AnimationError("no clip \"" + state.clip + "\"");
        }
    }
}

// A null skeleton becomes an empty one, so the other methods need not test for null. pose_ is
// built from skeleton_, which must therefore be declared before it in the class.
AnimatorCore::AnimatorCore(std::shared_ptr<const Skeleton> skeleton)
    : skeleton_(skeleton ? std::move(skeleton) : std::make_shared<const Skeleton>()),
      pose_(skeleton_->restPose()) {}

// Starts afresh: parameters return to their defaults and blends and play times are lost. A null
// controller leaves no layers, so an update then yields the rest pose, apart from root pinning and
// look-at.
void AnimatorCore::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    parameters_.clear();
    layers_.clear();
    if (!controller_) return;
    // A trigger starts unset whatever default the controller gives it.
    for (const AnimatorParameter& p : controller_->parameters)
        parameters_.emplace_back(
            p.name, Parameter{p.type, p.type == AnimatorParameterType::Trigger ? 0 : p.defaultValue});
    for (const AnimatorLayer& l : controller_->layers) {
        LayerState layer;
        layer.weight = layers_.empty() ? 1.0f : glm::clamp(l.weight, 0.0f, 1.0f);
        // Without a mask the layer moves every bone. Otherwise the bones start as false and each
        // named bone adds its subtree, so overlapping subtrees simply merge.
        layer.mask.assign(skeleton_->size(), l.mask.empty());
        for (const std::string& bone : l.mask) {
            const std::vector<bool> below = skeleton_->subtree(skeleton_->find(bone));
            for (std::size_t i = 0; i < below.size(); ++i) layer.mask[i] = layer.mask[i] || below[i];
        }
        // One binding is added per state, even for a state without a clip, to keep layer.clips
        // aligned with the state indices. If clips share a name, the last one is used.
        for (const AnimatorState& s : l.states) {
            std::shared_ptr<const AnimationClip> clip;
            for (const auto& c : controller_->clips)
                if (c && c->name == s.clip) clip = c;
            layer.clips.emplace_back(clip, *skeleton_);
        }
        // The layer is added before the lookup because stateIndex refuses an index that is not
        // below layerCount(). An empty or unknown default gives -1, which max turns into the first
        // state; -1 remains only for a layer without states.
        layers_.push_back(std::move(layer));
        const int index = int(layers_.size()) - 1;
        layers_.back().current.state = l.states.empty() ? -1 : std::max(0, stateIndex(index, l.defaultState));
    }
}

// The type must match as well as the name, so setting a float on an Int parameter does nothing
// instead of changing it.
AnimatorCore::Parameter* AnimatorCore::parameter(std::string_view name, AnimatorParameterType type) {
    for (auto& [n, p] : parameters_)
        if (n == name) return p.type == type ? &p : nullptr;
    return nullptr;
}

const AnimatorCore::Parameter* AnimatorCore::parameter(std::string_view name) const {
    for (const auto& [n, p] : parameters_)
        if (n == name) return &p;
    return nullptr;
}

void AnimatorCore::setFloat(std::string_view name, float value) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Float)) p->value = value;
}
void AnimatorCore::setInteger(std::string_view name, int value) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Int)) p->value = float(value);
}
void AnimatorCore::setBool(std::string_view name, bool value) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}
// The trigger stays set across updates until a transition that tests it is taken, resetTrigger
// clears it or the controller is replaced.
void AnimatorCore::setTrigger(std::string_view name) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Trigger)) p->value = 1;
}
void AnimatorCore::resetTrigger(std::string_view name) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Trigger)) p->value = 0;
}
float AnimatorCore::getFloat(std::string_view name) const {
    const Parameter* p = parameter(name);
    return p && p->type == AnimatorParameterType::Float ? p->value : 0.0f;
}
int AnimatorCore::getInteger(std::string_view name) const {
    const Parameter* p = parameter(name);
    return p && p->type == AnimatorParameterType::Int ? int(p->value) : 0;
}
// For a trigger this tells whether it is still waiting to be used.
bool AnimatorCore::getBool(std::string_view name) const {
    const Parameter* p = parameter(name);
    return p && (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger) &&
           p->value != 0;
}
bool AnimatorCore::hasParameter(std::string_view name) const { return parameter(name) != nullptr; }

// Layer 0 is refused because it is the full base that the others blend onto. The self-comparison
// is false only for NaN, which becomes 0.
void AnimatorCore::setLayerWeight(int layer, float weight) {
    if (layer <= 0 || layer >= layerCount()) return;
    layers_[std::size_t(layer)].weight = weight == weight ? glm::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

float AnimatorCore::layerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[std::size_t(layer)].weight : 0.0f;
}

int AnimatorCore::stateIndex(int layer, std::string_view name) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return -1;
    const auto& states = controller_->layers[std::size_t(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

// The result is in seconds; no state or no clip gives 0, so callers must test it before dividing.
float AnimatorCore::clipLength(const LayerState& layer, int state) const {
    if (state < 0) return 0;
    const ClipBinding& binding = layer.clips[std::size_t(state)];
    return binding.clip ? binding.clip->length : 0.0f;
}

// Jumps at once and drops a running blend. With a clip of 2 s, a normalized time of 0.5 starts at
// 1 s; a negative one starts at 0. An unknown state or layer leaves everything as it was.
void AnimatorCore::play(std::string_view state, int layer, float normalizedTime) {
    const int index = stateIndex(layer, state);
    if (index < 0) return;
    LayerState& l = layers_[std::size_t(layer)];
    l.current = {index, std::max(0.0f, normalizedTime) * clipLength(l, index)};
    l.next = {};
}

// Goes through take() with a transition that has no conditions, so no trigger is used up. During a
// blend the old target is replaced and blending restarts from the current state.
void AnimatorCore::crossFade(std::string_view state, float duration, int layer) {
    const int index = stateIndex(layer, state);
    if (index < 0) return;
    AnimatorTransition t;
    t.to = std::string(state);
    t.duration = duration;
    take(layers_[std::size_t(layer)], layer, t);
}

// During a blend this is still the state being left. The view points into the controller's own
// string, so it must not outlive that controller.
std::string_view AnimatorCore::currentState(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const int state = layers_[std::size_t(layer)].current.state;
    return state < 0 ? std::string_view()
                     : controller_->layers[std::size_t(layer)].states[std::size_t(state)].name;
}

// Play time is not wrapped, so a loop counts on: 2.5 means halfway through the third pass.
float AnimatorCore::normalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    const LayerState& l = layers_[std::size_t(layer)];
    const float length = clipLength(l, l.current.state);
    return length > 0 ? l.current.time / length : 0.0f;
}

bool AnimatorCore::inTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[std::size_t(layer)].next.state >= 0;
}

// Flags answer only If and IfNot, and numbers only the comparisons. A mismatch is false, even for
// IfNot and NotEqual.
bool AnimatorCore::holds(const AnimatorCondition& c) const {
    const Parameter* p = parameter(c.parameter);
    if (!p) return false;
    const bool flag = p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return flag && p->value != 0;
        case AnimatorConditionMode::IfNot:
            return flag && p->value == 0;
        case AnimatorConditionMode::Greater:
            return !flag && p->value > c.threshold;
        case AnimatorConditionMode::Less:
            return !flag && p->value < c.threshold;
        case AnimatorConditionMode::Equals:
            return !flag && p->value == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return !flag && p->value != c.threshold;
    }
    return false;
}

// before is the state's time in seconds at the start of this update. A state whose clip has no
// length has nothing to wait for and may leave at once.
bool AnimatorCore::exitReached(const LayerState& layer, const AnimatorTransition& t, float before) const {
    if (!t.hasExitTime) return true;
    const float length = clipLength(layer, layer.current.state);
    if (!(length > 0)) return true;
    const float now = layer.current.time / length, then = before / length;
    const ClipBinding& binding = layer.clips[std::size_t(layer.current.state)];
    if (t.exitTime < 1 && binding.clip->loop) {
        // Counts how often the exit point has been passed, so the exit opens only in the update
        // that crosses it. With exitTime 0.9, going from 0.85 to 0.95 raises the count from 0 to
        // 1; going on to 1.1 leaves it at 1, and the next chance comes at 1.9.
        auto passes = [&](float n) { return n >= t.exitTime ? std::floor(n - t.exitTime) + 1 : 0.0f; };
        return passes(now) > passes(then);
    }
    // For clips that do not loop, or exit times of 1 and above, the exit stays open once it is
    // reached.
    return now >= t.exitTime;
}

void AnimatorCore::take(LayerState& layer, int layerIndex, const AnimatorTransition& t) {
    const int target = stateIndex(layerIndex, t.to);
    if (target < 0) return;
    // The typed lookup gives null for other parameters, so only triggers are cleared. This comes
    // after the target check, so a transition that cannot be taken uses up none.
    for (const AnimatorCondition& c : t.conditions)
        if (Parameter* p = parameter(c.parameter, AnimatorParameterType::Trigger)) p->value = 0;
    // next is set only with a duration above 0, which lets update() divide by blendDuration while
    // a blend runs.
    if (t.duration > 0) {
        layer.next = {target, 0};
        layer.blendTime = 0;
        layer.blendDuration = t.duration;
    } else {
        layer.current = {target, 0};
        layer.next = {};
    }
}

// Starts at most one transition. Those from any state come first, then the current state's own,
// each in list order.
void AnimatorCore::evaluate(LayerState& layer, int layerIndex, float before) {
    if (layer.current.state < 0) return;
    const AnimatorLayer& def = controller_->layers[std::size_t(layerIndex)];
    auto ready = [&](const AnimatorTransition& t) {
        // With neither a condition nor an exit time, all_of over an empty list would be true and
        // the state would be left at once.
        if (t.conditions.empty() && !t.hasExitTime) return false;
        if (!exitReached(layer, t, before)) return false;
        return std::all_of(t.conditions.begin(), t.conditions.end(),
                           [&](const AnimatorCondition& c) { return holds(c); });
    };
    // The current state is skipped as a target, or a condition that stays true would restart it
    // again and again.
    for (const AnimatorTransition& t : def.anyState)
        if (stateIndex(layerIndex, t.to) != layer.current.state && ready(t))
            return take(layer, layerIndex, t);
    for (const AnimatorTransition& t : def.states[std::size_t(layer.current.state)].transitions)
        if (ready(t)) return take(layer, layerIndex, t);
}

void AnimatorCore::advance(const LayerState& layer, Playing& playing, float dt, bool fire,
                           const EventSink& events) {
    if (playing.state < 0) return;
    // The layer's index comes from its address, so layer must be an element of layers_ and not a
    // copy.
    const AnimatorState& def =
        controller_->layers[std::size_t(&layer - layers_.data())].states[std::size_t(playing.state)];
    const float from = playing.time;
    playing.time += dt * def.speed;
    // Time moves even when fire is false, so a layer of weight 0 keeps running without raising
    // events.
    if (fire && events) layer.clips[std::size_t(playing.state)].passEvents(from, playing.time, events);
}

// Adds the root track's movement between from and the playing time, scaled by weight. Does nothing
// without a valid root bone, a clip or a track for that bone.
void AnimatorCore::addRootMotion(const LayerState& layer, const Playing& playing, float from, float weight) {
    if (playing.state < 0 || rootBone < 0 || std::size_t(rootBone) >= skeleton_->size() || !(weight > 0))
        return;
    const ClipBinding& binding = layer.clips[std::size_t(playing.state)];
    if (!binding.clip) return;
    const BoneTrack* track = nullptr;
    for (std::size_t i = 0; i < binding.bones.size(); ++i)
        if (binding.bones[i] == rootBone) track = &binding.clip->tracks[i];
    if (!track) return;
    const BonePose& rest = skeleton_->bones()[std::size_t(rootBone)].rest;
    const float length = binding.clip->length;
    glm::vec3 moved(0.0f);
    glm::quat turned(1, 0, 0, 0);
    // Takes the change between two samples of the track. The inverse of the first rotation leaves
    // only the turn made since then, which is appended to the turn so far.
    auto segment = [&](float a, float b) {
        const BonePose pa = sampleTrack(*track, a, rest), pb = sampleTrack(*track, b, rest);
        moved += pb.position - pa.position;
        turned = turned * glm::inverse(pa.rotation) * pb.rotation;
    };
    const float to = playing.time;
    if (binding.clip->loop && length > 0) {
        // Split the step where the clip wraps, so that each loop adds its whole journey.
        constexpr int maxPasses = 64;
        // Times a and b are relative to the start of their pass. With length 1, a step from 0.9 to
        // 1.2 gives the segments 0.9 to 1 and 0 to 0.2; sampling the ends alone would count the
        // jump back to the start as movement.
        float passStart = std::floor(from / length) * length;
        for (int n = 0; n < maxPasses && passStart < to; ++n, passStart += length) {
            const float a = std::max(from, passStart) - passStart,
                        b = std::min(to, passStart + length) - passStart;
            if (b > a) segment(a, b);
        }
    } else {
        // A clip that does not loop adds nothing once its time is past the end, as both ends clamp
        // to length.
        segment(glm::clamp(from, 0.0f, length), glm::clamp(to, 0.0f, length));
    }
    deltaPosition_ += moved * weight;
    // Slerp from the identity takes a share of the turn: weight 0.4 of 10 degrees gives 4.
    deltaRotation_ = glm::slerp(glm::quat(1, 0, 0, 0), turned, weight) * deltaRotation_;
}

void AnimatorCore::samplePlaying(const LayerState& layer, const Playing& playing, std::span<BonePose> pose,
                                 std::vector<bool>& written) const {
    if (playing.state >= 0) layer.clips[std::size_t(playing.state)].sample(playing.time, pose, &written);
}

void AnimatorCore::update(float dt, const EventSink& events) {
    // Written this way round so that NaN is caught along with negative steps.
    if (!(dt >= 0)) dt = 0;
    deltaPosition_ = glm::vec3(0.0f);
    deltaRotation_ = glm::quat(1, 0, 0, 0);
    pose_ = skeleton_->restPose();
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        LayerState& layer = layers_[i];
        const bool fire = layer.weight > 0;
        // Kept from before the advance, since root motion and exit times need both ends of the
        // step.
        const float before = layer.current.time, nextBefore = layer.next.time;
        advance(layer, layer.current, dt, fire, events);
        if (layer.next.state >= 0) {
            advance(layer, layer.next, dt, fire, events);
            layer.blendTime += dt;
        }
        // Must run before a finished blend replaces current, while both states and their start
        // times are at hand. With a blendTime of 0.1 and a blendDuration of 0.25, w is 0.4 and the
        // state being left counts 0.6.
        if (i == 0 && applyRootMotion) {
            const float w =
                layer.next.state >= 0 ? glm::clamp(layer.blendTime / layer.blendDuration, 0.0f, 1.0f) : 0;
            addRootMotion(layer, layer.current, before, 1 - w);
            addRootMotion(layer, layer.next, nextBefore, w);
        }
        // The new state keeps the time it gained while blending. No transition is looked for
        // during a blend or in the update that ends it, so a trigger set meanwhile waits.
        if (layer.next.state >= 0 && layer.blendTime >= layer.blendDuration) {
            layer.current = layer.next;
            layer.next = {};
        } else if (layer.next.state < 0) {
            evaluate(layer, int(i), before);
        }
    }
    // Sampling starts only after all layers have moved, so a transition taken above already shows
    // in this pose.
    const std::size_t bones = pose_.size();
    std::vector<BonePose> a, b;
    std::vector<bool> written;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const LayerState& layer = layers_[i];
        if (!(layer.weight > 0)) continue;
        // Starts from the pose of the layers below, so a bone the clip leaves alone keeps their
        // result.
        a = pose_;
        written.assign(bones, false);
        samplePlaying(layer, layer.current, a, written);
        if (layer.next.state >= 0) {
            // Both samples mark the same written list. A bone that only one of the two clips moves
            // therefore blends to or from the pose below.
            b = pose_;
            samplePlaying(layer, layer.next, b, written);
            const float t = layer.blendDuration > 0 ? layer.blendTime / layer.blendDuration : 1.0f;
            for (std::size_t k = 0; k < bones; ++k) a[k] = blend(a[k], b[k], t);
        }
        // The first layer replaces the rest pose outright; later ones blend over the result by
        // their weight. Bones outside the mask or touched by no clip pass through.
        for (std::size_t k = 0; k < bones; ++k)
            if (written[k] && layer.mask[k]) pose_[k] = i == 0 ? a[k] : blend(pose_[k], a[k], layer.weight);
    }
    // The travel is reported through deltaPosition_ and deltaRotation_, so leaving it in the pose
    // would show it twice. The height y keeps its animated value.
    if (applyRootMotion && rootBone >= 0 && std::size_t(rootBone) < bones) {
        BonePose& root = pose_[std::size_t(rootBone)];
        const BonePose& rest = skeleton_->bones()[std::size_t(rootBone)].rest;
        root.position.x = rest.position.x;
        root.position.z = rest.position.z;
        root.rotation = rest.rotation;
    }
    applyLookAt();
}

// Turns the head after all layers are blended, working in model space, so lookAt.target must be in
// that space too.
void AnimatorCore::applyLookAt() {
    const int head = skeleton_->humanBone(HumanBone::Head);
    const float weight = glm::clamp(lookAt.weight, 0.0f, 1.0f);
    if (head < 0 || !(weight > 0)) return;
    const std::vector<glm::mat4> model = skeleton_->modelTransforms(pose_);
    const std::vector<glm::mat4> rest = skeleton_->modelTransforms(skeleton_->restPose());
    const glm::quat headNow = rotationOf(model[std::size_t(head)]);
    const glm::quat headRest = rotationOf(rest[std::size_t(head)]);
    // The head bone's own axes may point anywhere. Removing its rest rotation leaves how far it
    // has turned since rest, where the model is taken to face +z.
    const glm::vec3 facing = glm::normalize(headNow * glm::inverse(headRest) * modelForward);
    const glm::vec3 toTarget = lookAt.target - glm::vec3(model[std::size_t(head)][3]);
    if (!(glm::length(toTarget) > 1e-5f)) return;
    const glm::vec3 wanted = glm::normalize(toTarget);
    const float angle = std::acos(glm::clamp(glm::dot(facing, wanted), -1.0f, 1.0f));
    if (!(angle > 1e-5f)) return;
    glm::vec3 axis = glm::cross(facing, wanted);
    // When the target lies directly behind, the cross product vanishes and gives no axis, so the
    // head turns about the vertical.
    axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    // The limit applies before the weight: a target 90 degrees away with a limit of 60 and a
    // weight of 0.5 turns the head by 30.
    const float turn = std::min(angle, glm::radians(std::max(0.0f, lookAt.maxAngle))) * weight;
    const glm::quat turned = glm::angleAxis(turn, axis) * headNow;
    const int parent = skeleton_->bones()[std::size_t(head)].parent;
    // Poses hold rotations relative to the parent, so the parent's model rotation is taken out
    // again; a root has none to remove.
    const glm::quat parentNow = parent < 0 ? glm::quat(1, 0, 0, 0) : rotationOf(model[std::size_t(parent)]);
    pose_[std::size_t(head)].rotation = glm::normalize(glm::inverse(parentNow) * turned);
}

}  // namespace vexa
