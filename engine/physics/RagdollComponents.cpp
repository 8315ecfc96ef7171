/*
 * Ties bodies on scene objects into a ragdoll. CharacterJoint checks at every fixed update that
 * its joint still links the right two bodies and makes it again if not. RagdollSwitch hands the
 * bones to the simulation by turning animators off and bodies dynamic, then on the way back
 * records where they lie and fades that pose out in onLateUpdate().
 */
#include "engine/physics/RagdollComponents.h"

#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa {
namespace {

/// The animation module's state machine and the simple clip player, known here by name only.
bool isAnimator(const Component& c) {
    // Walks from the component's actual type up through its bases, so types derived from an
    // animator match too.
    for (const TypeInfo* t = &c.type(); t; t = t->base)
        if (t->name == "Animator" || t->name == "Animation") return true;
    return false;
}

}  // namespace

// Constructor and destructor stand here because the unique_ptr needs the full PhysicsJoint, which
// the header only declares.
CharacterJoint::CharacterJoint() = default;
CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::describe(Type<CharacterJoint>& type) {
    type.field("connectedBody", &CharacterJoint::connectedBody, true)
        .field("swingLimit", &CharacterJoint::swingLimit)
        .field("twistLimit", &CharacterJoint::twistLimit);
}

bool CharacterJoint::holds() const { return joint_ && !joint_->broken(); }

void CharacterJoint::join() {
    Ref<Rigidbody> own = object().getComponent<Rigidbody>();
    PhysicsBody* a = connectedBody ? connectedBody->body() : nullptr;
    PhysicsBody* b = own ? own->body() : nullptr;
    if (!a || !b) {
        joint_.reset();
        return;
    }
    // Ids are compared, so a body rebuilt under a new id gets a new joint, while an intact one is
    // left alone. The connected body comes first, the object's own second, as in createJoint
    // below.
    if (joint_ && !joint_->broken() && joint_->first() == a->id() && joint_->second() == b->id()) return;
    JointDesc desc{transform().position(), transform().rotation(), swingLimit, twistLimit};
    joint_ = b->collider().world().createJoint(*a, *b, desc);
}

void CharacterJoint::onDisable() { joint_.reset(); }

void RagdollSwitch::describe(Type<RagdollSwitch>& type) {
    type.field("blendTime", &RagdollSwitch::blendTime_);
}

// Runs at each switch, so bodies added or removed since the last one are accounted for.
void RagdollSwitch::collectBones() {
    bones_.clear();
    for (auto& body : object().getComponentsInChildren<Rigidbody>(true)) {
        if (&body->object() == &object()) continue;  // the model's own body is not a bone
        bones_.push_back(Bone{body});
    }
}

void RagdollSwitch::enableAnimators(bool on) {
    object().visit(true, [&](const Object& o) {
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            Component& c = o.componentAt(i);
            if (isAnimator(c)) c.setEnabled(on);
        }
        return true;
    });
}

void RagdollSwitch::setRagdolled(bool on) {
    if (on == ragdolled_) return;
    ragdolled_ = on;
    collectBones();
    enableAnimators(!on);
    for (Bone& bone : bones_) {
        if (!bone.body) continue;
        if (on) {
            bone.body->setKinematic(false);
            bone.body->wakeUp();
        } else {
            // Held in local space, so the pose follows the model if it moves during the fade.
            bone.heldPosition = bone.body->transform().localPosition();
            bone.heldRotation = bone.body->transform().localRotation();
            bone.body->setKinematic(true);
        }
    }
    // Copied only here, so a blend time set during a fade counts from the next switch.
    blend_.time = blendTime_;
    if (on)
        blend_.left = 0.0f;
    else
        blend_.start();
}

void RagdollSwitch::onLateUpdate() {
    if (ragdolled_ || !blend_.running()) return;
    // The animation has written this frame's pose; the bones show part of the held one over it.
    for (Bone& bone : bones_) {
        if (!bone.body) continue;
        Transform& t = bone.body->transform();
        // The local pose read here must be freshly animated; otherwise the blend would feed on its
        // own last result.
        t.setLocalPosition(blend_.apply(t.localPosition(), bone.heldPosition));
        t.setLocalRotation(blend_.apply(t.localRotation(), bone.heldRotation));
    }
    // Advancing last lets the first frame show the held pose in full: at 0.1 s per frame and a 0.5
    // s blend, the weights run 1, 0.8, 0.6 and so on.
    blend_.advance(runtime().deltaTime());
}

}  // namespace vexa
