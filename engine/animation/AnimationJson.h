#pragma once

#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Skeleton.h"
#include "engine/base/Json.h"

namespace vexa {

// Compact JSON forms of skeletons, clips and controllers. Rotations are Euler angles in degrees,
// applied z, then x, then y. Each throws JsonError or AnimationError on bad input.
//
// Skeleton:   {"humanoid": true, "bones": [["Hips", "", [0, 1, 0], [0, 0, 0]], ["Head", "Hips", ...]],
//              "human": {"head": "Head", "chest": "...", "spine": "...", "leftHand": "...", ...}}
// Clip:       {"name": "walk", "length": 1, "loop": true,
//              "tracks": {"Hips": {"p": [t, x, y, z, ...], "r": [t, x, y, z, ...], "s": [...]}},
//              "events": [[0.5, "AE_Step"], [0.9, "AE_Hit", 2]]}
// Controller: {"parameters": {"Speed": "float", "Weapon": ["int", 2], "Hit": "trigger"},
//              "layers": [{"name": "Base", "weight": 1, "mask": ["Spine"], "default": "idle",
//                          "states": [{"name": "idle", "clip": "idle", "speed": 1,
//                                      "to": [{"state": "walk", "when": ["Speed > 0.1"], "blend": 0.2,
//                                      "exit": 0.9}]}],
//                          "any": [{"state": "hit", "when": ["Hit"]}]}]}
// Conditions are "P" and "!P" for booleans and triggers, and "P > n", "P < n", "P == n", "P != n".

glm::quat eulerDegrees(glm::vec3 angles);
Skeleton skeletonFromJson(const Json& json);
AnimationClip clipFromJson(const Json& json);
AnimatorController controllerFromJson(const Json& json,
                                      std::vector<std::shared_ptr<const AnimationClip>> clips);

}  // namespace vexa
