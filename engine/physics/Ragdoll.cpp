/*
 * Builds one body per bone, joins each child to its parent, and decides which pose a bone shows.
 * While off, update() teleports the kinematic bodies onto a mix of the animated pose and the pose
 * held when the ragdoll was last switched off. While on, the bodies themselves are the pose and
 * update() does nothing. setAnimatedPose() only stores its input, so call it before update() for
 * the bodies to receive it in the same frame.
 */
#include "engine/physics/Ragdoll.h"

#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsWorld.h"

namespace vexa {

// The limp pose starts equal to the animated one, and with no fade running its weight is 0.
struct Ragdoll::Bone {
    std::string name;
    std::unique_ptr<PhysicsBody> body;
    glm::vec3 animatedPosition{0.0f};
    glm::quat animatedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 limpPosition{0.0f};  ///< where it lay when the ragdoll was switched off
    glm::quat limpRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct Ragdoll::Joints {
    std::vector<std::unique_ptr<PhysicsJoint>> all;
};

Ragdoll::Ragdoll(PhysicsWorld& world, const std::vector<RagdollBoneDesc>& bones, int layer)
    : joints_(std::make_unique<Joints>()) {
    // Bodies come first and joints in a second pass, so a child may be listed before its parent.
    for (const RagdollBoneDesc& desc : bones) {
        auto bone = std::make_unique<Bone>();
        bone->name = desc.name;
        ColliderDesc shape;
        shape.shape = desc.shape;
        shape.position = desc.position;
        shape.rotation = desc.rotation;
        shape.layer = layer;
        BodyDesc body;
        body.mass = desc.mass;
        body.kinematic = true;
        body.linearDamping = 0.05f;
        body.angularDamping = 0.85f;
        bone->body = world.createBody(shape, body);
        bone->animatedPosition = bone->limpPosition = desc.position;
        bone->animatedRotation = bone->limpRotation = glm::normalize(desc.rotation);
        bones_.push_back(std::move(bone));
    }
    for (std::size_t i = 0; i < bones.size(); ++i) {
        // An empty or unknown parent name finds no bone, which leaves this one without a joint.
        const Bone* parent = find(bones[i].parent);
        if (!parent) continue;
        // The joint sits at the child's origin and twists about the child's local x.
        JointDesc joint{bones[i].position, bones[i].rotation, bones[i].swing, bones[i].twist};
        joints_->all.push_back(world.createJoint(*parent->body, *bones_[i]->body, joint));
    }
}

// Defined where Bone and Joints are complete types, as their unique_ptrs require.
Ragdoll::~Ragdoll() { joints_.reset(); }

// Linear search; when names repeat, the first bone wins.
Ragdoll::Bone* Ragdoll::find(const std::string& name) const {
    for (const auto& b : bones_)
        if (b->name == name) return b.get();
    return nullptr;
}

const std::string& Ragdoll::boneName(std::size_t index) const { return bones_.at(index)->name; }

PhysicsBody* Ragdoll::body(const std::string& bone) const {
    const Bone* b = find(bone);
    return b ? b->body.get() : nullptr;
}

void Ragdoll::setAnimatedPose(const std::string& bone, glm::vec3 position, glm::quat rotation) {
    Bone* b = find(bone);
    if (!b) return;
    b->animatedPosition = position;
    b->animatedRotation = glm::normalize(rotation);
}

void Ragdoll::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    for (auto& bone : bones_) {
        if (active) {
            // Fall from the pose shown now, however far the blend had got.
            glm::vec3 p = shownPosition(*bone);
            glm::quat q = shownRotation(*bone);
            bone->body->setKinematic(false);
            bone->body->teleport(p, q);
            bone->body->wakeUp();
        } else {
            // The fade starts from this stored copy, not from the body, because update() moves the
            // body and reading it back would compound the blend.
            bone->limpPosition = bone->body->position();
            bone->limpRotation = bone->body->rotation();
            bone->body->setKinematic(true);
        }
    }
    if (active)
        blend_.left = 0.0f;
    else
        blend_.start();
}

float Ragdoll::blendWeight() const { return active_ ? 1.0f : blend_.weight(); }

void Ragdoll::update(float seconds) {
    if (active_) return;
    // The fade advances before the pose is shown: with a blend time of 0.5 s, the first
    // update(0.1) leaves 0.4 s, so 80% of the limp pose shows.
    blend_.advance(seconds);
    for (auto& bone : bones_) bone->body->teleport(shownPosition(*bone), shownRotation(*bone));
}

glm::vec3 Ragdoll::shownPosition(const Bone& bone) const {
    if (active_) return bone.body->position();
    return blend_.apply(bone.animatedPosition, bone.limpPosition);
}

glm::quat Ragdoll::shownRotation(const Bone& bone) const {
    if (active_) return bone.body->rotation();
    return blend_.apply(bone.animatedRotation, bone.limpRotation);
}

glm::vec3 Ragdoll::position(const std::string& bone) const {
    const Bone* b = find(bone);
    return b ? shownPosition(*b) : glm::vec3(0.0f);
}

glm::quat Ragdoll::rotation(const std::string& bone) const {
    const Bone* b = find(bone);
    return b ? shownRotation(*b) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

bool Ragdoll::isSettled(float speed) const {
    for (const auto& bone : bones_) {
        if (bone->body->isSleeping()) continue;
        if (glm::length(bone->body->velocity()) > speed) return false;
        if (glm::length(bone->body->angularVelocity()) > speed * 4.0f) return false;
    }
    return true;
}

}  // namespace vexa
