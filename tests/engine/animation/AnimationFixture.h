/*
 * Builds one skeleton, one set of clips and one animator controller from embedded JSON, shared by
 * the animator and clip player tests. Each call parses its text afresh and hands out const data.
 * testController feeds testClips into the controller parser, so clip names in its states must
 * match names in that list. The tests hard-code bone indices, layer indices, event times and
 * distances from here, so changing a number means recalculating their expectations.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/animation/AnimationJson.h"

namespace vexa::test {

/// A small humanoid and the clips the tests play on it.
inline std::shared_ptr<const Skeleton> testSkeleton() {
    // Offsets are relative to the parent, so the head stands at 1 + 0.3 + 0.3 + 0.4 = 2.0. Parents
    // must come before their children. Tests index Root as bone 0 and Hips as bone 1.
    return std::make_shared<const Skeleton>(skeletonFromJson(Json::parse(R"({
        "humanoid": true,
        "bones": [["Root", ""], ["Hips", "Root", [0, 1, 0]], ["Spine", "Hips", [0, 0.3, 0]],
                  ["Chest", "Spine", [0, 0.3, 0]], ["Head", "Chest", [0, 0.4, 0]], ["Arm", "Chest", [0.3, 0, 0]]],
        "human": {"head": "Head", "chest": "Chest", "spine": "Spine", "hips": "Hips", "rightHand": "Arm"}
    })")));
}

inline std::vector<std::shared_ptr<const AnimationClip>> testClips() {
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    // A track is a flat list of keys, each a time followed by three values: walk moves Root from z
    // 0 to z 2 in one second. Idle stays first because ClipPlayer falls back to the first clip.
    for (
        const char* text : {
            R"({"name": "idle", "length": 1, "loop": true, "tracks": {"Hips": {"p": [0, 0, 1, 0, 1, 0, 1, 0]}},
                 "events": [[0.5, "AE_Idle"]]})",
            R"({"name": "walk", "length": 1, "loop": true,
                 "tracks": {"Root": {"p": [0, 0, 0, 0, 1, 0, 0, 2]}, "Hips": {"p": [0, 0, 0.9, 0, 1, 0, 0.9, 0]}}})",
            R"({"name": "attack", "length": 0.5, "tracks": {"Arm": {"r": [0, 0, 0, 0, 0.5, 90, 0, 0]}},
                 "events": [[0.25, "AE_Attack", 7]]})",
            R"({"name": "aim", "length": 1, "loop": true, "tracks": {"Chest": {"r": [0, 40, 0, 0]}}})",
            R"({"name": "crouch", "length": 1, "loop": true, "tracks": {"Hips": {"p": [0, 0, 0.5, 0]}},
                 "events": [[0.1, "AE_Crouch"]]})",
        })
        clips.push_back(std::make_shared<const AnimationClip>(clipFromJson(Json::parse(text))));
    return clips;
}

/// Eight layers like the avatar's: locomotion and attacks, an upper-body layer, a crouch layer.
inline std::shared_ptr<const AnimatorController> testController() {
    // The empty layers 2 to 5 keep Crouch at index 6, which tests address by number. Exit 1 lets
    // attack leave at its clip's end, 0.5 s in.
    return std::make_shared<const AnimatorController>(controllerFromJson(Json::parse(R"({
        "parameters": {"Speed": "float", "Weapon": "int", "Wall": ["bool", true], "IsAttack": "trigger",
                       "Kicked": "trigger"},
        "layers": [
            {"name": "Base", "states": [
                {"name": "idle", "clip": "idle", "to": [{"state": "walk", "when": ["Speed > 0.1"], "blend": 0.2}]},
                {"name": "walk", "clip": "walk", "to": [{"state": "idle", "when": ["Speed < 0.1"], "blend": 0.2}]},
                {"name": "attack", "clip": "attack", "to": [{"state": "idle", "exit": 1, "blend": 0.1}]}],
             "any": [{"state": "attack", "when": ["IsAttack"], "blend": 0}]},
            {"name": "Upper", "weight": 0, "mask": ["Chest"], "states": [{"name": "aim", "clip": "aim"}]},
            {"name": "2"}, {"name": "3"}, {"name": "4"}, {"name": "5"},
            {"name": "Crouch", "weight": 0, "states": [{"name": "crouch", "clip": "crouch"}]},
            {"name": "Seated", "weight": 0}
        ]
    })"),
                                                                         testClips()));
}

}  // namespace vexa::test
