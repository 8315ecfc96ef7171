#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimatorCore.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"

namespace vexa {

class AssetLoaders;
class Object;
class Runtime;
class TypeRegistry;

/// A clip as a package supplies it.
class AnimationClipAsset : public Asset {
public:
    AnimationClipAsset(std::string name, std::shared_ptr<const AnimationClip> clip)
        : Asset(std::move(name)), clip(std::move(clip)) {}
    std::shared_ptr<const AnimationClip> clip;
};

/// A state machine with its clips, as a package supplies it.
class AnimatorControllerAsset : public Asset {
public:
    AnimatorControllerAsset(std::string name, std::shared_ptr<const AnimatorController> controller)
        : Asset(std::move(name)), controller(std::move(controller)) {}
    std::shared_ptr<const AnimatorController> controller;
};

class Animator;
class Animation;

/// Advances every animator and clip player of one runtime after the navigation agents, and
/// writes their poses into the bones' objects. Components it leaves behind stand still.
class AnimationSystem {
public:
    explicit AnimationSystem(Runtime& runtime);
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

private:
    friend class Animator;
    friend class Animation;
    void advance();

    Runtime& runtime_;
    int hook_ = 0;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animation>> players_;
};

/// Plays a controller on the objects below its own, which are its bones by name. Events call
/// methods of that name on the object, visible or not.
class Animator : public Component {
public:
    static void describe(Type<Animator>& type);

    Ref<AnimatorControllerAsset> controller;
    bool applyRootMotion = false;
    std::string rootBone;  ///< the bone whose motion moves the object; empty for the first bone
    bool humanoid = false;
    std::string hips, spine, chest, neck, head, leftHand, rightHand;  ///< bone names of a humanoid

    /// Swaps the controller, starting it afresh.
    void setController(Ref<AnimatorControllerAsset> asset);

    void SetFloat(std::string_view name, float value) { core().setFloat(name, value); }
    void SetInteger(std::string_view name, int value) { core().setInteger(name, value); }
    void SetBool(std::string_view name, bool value) { core().setBool(name, value); }
    void SetTrigger(std::string_view name) { core().setTrigger(name); }
    void ResetTrigger(std::string_view name) { core().resetTrigger(name); }
    float GetFloat(std::string_view name) { return core().getFloat(name); }
    int GetInteger(std::string_view name) { return core().getInteger(name); }
    bool GetBool(std::string_view name) { return core().getBool(name); }
    int layerCount() { return core().layerCount(); }
    void SetLayerWeight(int layer, float weight) { core().setLayerWeight(layer, weight); }
    float GetLayerWeight(int layer) { return core().layerWeight(layer); }
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0) {
        core().play(state, layer, normalizedTime);
    }
    void CrossFade(std::string_view state, float duration, int layer = 0) {
        core().crossFade(state, duration, layer);
    }

    bool isHuman() { return core().skeleton().humanoid(); }
    /// The object of a humanoid bone, or none.
    Ref<Object> GetBoneTransform(HumanBone bone);
    /// Turns the head toward a point in the world, until changed.
    void SetLookAtPosition(glm::vec3 world) { lookAtWorld_ = world; }
    void SetLookAtWeight(float weight, float maxAngle = 60.0f);
    /// The root's motion over the last frame, in the world.
    glm::vec3 deltaPosition() const { return deltaPosition_; }
    glm::quat deltaRotation() const { return deltaRotation_; }

private:
    friend class AnimationSystem;
    void onEnable() override;
    /// Built on first use from the objects below, so that code may set fields after adding it.
    AnimatorCore& core();
    void setUp();
    void step(float dt);

    std::unique_ptr<AnimatorCore> core_;
    std::vector<Ref<Object>> bones_;
    std::vector<bool> animated_;
    glm::vec3 lookAtWorld_{0.0f};
    float lookAtWeight_ = 0;
    float lookAtLimit_ = 60.0f;
    glm::vec3 deltaPosition_{0.0f};
    glm::quat deltaRotation_{1, 0, 0, 0};
    bool registered_ = false;
};

/// Plays named clips on its own object (the track named "") and the objects below it: levers,
/// doors, first-person hands, UI pieces.
class Animation : public Component {
public:
    static void describe(Type<Animation>& type);

    std::vector<Ref<AnimationClipAsset>> clips;
    Ref<AnimationClipAsset> clip;  ///< the default clip; the first of `clips` when unset
    bool playAutomatically = true;

    bool Play() { return player().play(); }
    bool Play(std::string_view name) { return player().play(name); }
    void Stop() { player().stop(); }
    void Rewind() { player().rewind(); }
    void Rewind(std::string_view name) { player().rewind(name); }
    bool isPlaying() { return player().isPlaying(); }
    bool IsPlaying(std::string_view name) { return player().isPlaying(name); }
    void setSpeed(std::string_view name, float speed) { player().setSpeed(name, speed); }
    float speed(std::string_view name) { return player().speed(name); }
    bool has(std::string_view name) { return player().has(name); }

private:
    friend class AnimationSystem;
    void onEnable() override;
    void onStart() override;
    ClipPlayer& player();
    void step(float dt);

    std::unique_ptr<ClipPlayer> player_;
    std::vector<Ref<Object>> targets_;
    std::vector<BonePose> pose_;
    bool registered_ = false;
};

/// Adds the animation components to the registry.
void registerAnimationTypes(TypeRegistry& types);
/// Adds the loaders of clips and controllers, both kept as JSON text in packages.
void addAnimationLoaders(AssetLoaders& loaders);

}  // namespace vexa
