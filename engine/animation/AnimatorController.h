#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace vexa {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  ///< for booleans non-zero is true
};

enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

/// One test of a parameter. If and IfNot read booleans and triggers; the others compare numbers.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

/// A way out of a state, taken when every condition holds and, with an exit time, once the state
/// has played that far. The triggers it tests are used up.
struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float duration = 0.25f;  ///< s the two states blend
    bool hasExitTime = false;
    float exitTime = 1;  ///< in lengths of the state's clip; below 1 it recurs on each loop
};

struct AnimatorState {
    std::string name;
    std::string clip;  ///< empty for a state that holds the pose
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

/// A layer plays one state at a time over the layers below it, weighted, on the bones of its mask.
struct AnimatorLayer {
    std::string name;
    float weight = 1;               ///< at start; the first layer is always full
    std::vector<std::string> mask;  ///< bones whose subtrees the layer moves; empty for all
    std::string defaultState;       ///< empty for the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;  ///< taken from whatever state plays
};

/// A state machine that animators share. The content compiler fills it from text; clips are
/// found by name among `clips`.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<std::shared_ptr<const AnimationClip>> clips;

    /// Throws AnimationError for a state, clip or parameter named but missing.
    void validate() const;
};

}  // namespace vexa
