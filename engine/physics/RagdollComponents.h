#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Ragdoll.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class PhysicsJoint;
class Rigidbody;

/// Holds its object's body to `connectedBody` at the object's origin, bending within limits; the
/// twist axis is the object's x axis. The two bodies no longer collide with each other.
class CharacterJoint : public Component {
public:
    CharacterJoint();
    ~CharacterJoint() override;
    static void describe(Type<CharacterJoint>& type);

    Ref<Rigidbody> connectedBody;
    float swingLimit = 40.0f;  ///< degrees
    float twistLimit = 20.0f;  ///< degrees

    /// Whether the joint currently holds; it is made again at the next step after its bodies change.
    bool holds() const;

protected:
    void onStart() override { join(); }
    void onFixedUpdate() override { join(); }
    void onDisable() override;

private:
    void join();
    std::unique_ptr<PhysicsJoint> joint_;
};

/// Switches a model between its animation and a ragdoll of the bodies on its bones, and blends the
/// bones back from where they fell to the animated pose over `blendTime`. While ragdolled the
/// model's animators are off, so that they do not pull the bones back.
class RagdollSwitch : public Component {
public:
    static void describe(Type<RagdollSwitch>& type);

    bool ragdolled() const { return ragdolled_; }
    void setRagdolled(bool on);
    float blendTime() const { return blendTime_; }
    void setBlendTime(float seconds) { blendTime_ = std::max(0.0f, seconds); }
    /// 1 right after the switch back, falling to 0 as the animation takes over.
    float blendWeight() const { return ragdolled_ ? 1.0f : blend_.weight(); }

protected:
    void onLateUpdate() override;

private:
    struct Bone {
        Ref<Rigidbody> body;
        glm::vec3 heldPosition{0.0f};
        glm::quat heldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    void collectBones();
    void enableAnimators(bool on);

    bool ragdolled_ = false;
    float blendTime_ = 0.5f;  ///< seconds
    PoseBlend blend_;
    std::vector<Bone> bones_;
};

}  // namespace vexa
