/*
 * Keeps a bone hierarchy as a flat list and turns poses relative to parents into model-space
 * matrices. The constructor insists on parents before children, and modelTransforms() and
 * subtree() rely on that to finish in one forward pass. Poses are matched to bones by index.
 */
#include "engine/animation/Skeleton.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vexa {

BonePose blend(const BonePose& a, const BonePose& b, float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    if (!(t == t)) t = 0;  // NaN
    BonePose out;
    out.position = glm::mix(a.position, b.position, t);
    out.scale = glm::mix(a.scale, b.scale, t);
    // Linear blend along the shorter arc, normalised.
    const glm::quat to = glm::dot(a.rotation, b.rotation) < 0 ? -b.rotation : b.rotation;
    // After the sign flip, unit rotations cannot cancel out here; the length test below covers
    // inputs near zero, where dividing could give NaN.
    const glm::quat q = a.rotation * (1 - t) + to * t;
    const float length = glm::length(q);
    out.rotation = length > 1e-6f ? q / length : a.rotation;
    return out;
}

glm::mat4 toMatrix(const BonePose& pose) {
    return glm::translate(glm::mat4(1.0f), pose.position) * glm::mat4_cast(pose.rotation) *
           glm::scale(glm::mat4(1.0f), pose.scale);
}

Skeleton::Skeleton(std::vector<Bone> bones, bool humanoid) : bones_(std::move(bones)), humanoid_(humanoid) {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        // Bone 2 may have parent -1, 0 or 1; naming itself or a later bone throws.
        if (bones_[i].parent >= int(i) || bones_[i].parent < -1)
            throw AnimationError("bone \"" + bones_[i].name + "\" must come after its parent");
    }
}

int Skeleton::find(std::string_view name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return int(i);
    return -1;
}

int Skeleton::humanBone(HumanBone bone) const {
    return humanoid_ && bone < HumanBone::Count ? human_[std::size_t(bone)] : -1;
}

void Skeleton::setHumanBone(HumanBone bone, std::string_view name) {
    const int index = find(name);
    if (index < 0 || bone >= HumanBone::Count) throw AnimationError("no bone \"" + std::string(name) + "\"");
    human_[std::size_t(bone)] = index;
}

std::vector<BonePose> Skeleton::restPose() const {
    std::vector<BonePose> pose;
    pose.reserve(bones_.size());
    for (const Bone& b : bones_) pose.push_back(b.rest);
    return pose;
}

std::vector<glm::mat4> Skeleton::modelTransforms(std::span<const BonePose> pose) const {
    std::vector<glm::mat4> out(bones_.size(), glm::mat4(1.0f));
    // A parent's matrix is already final when its child reads it. Bones beyond the end of a short
    // pose keep the identity as their transform.
    for (std::size_t i = 0; i < bones_.size() && i < pose.size(); ++i) {
        const glm::mat4 local = toMatrix(pose[i]);
        out[i] = bones_[i].parent < 0 ? local : out[std::size_t(bones_[i].parent)] * local;
    }
    return out;
}

std::vector<bool> Skeleton::subtree(int bone) const {
    std::vector<bool> in(bones_.size(), false);
    // Each bone takes over its parent's mark, so one pass reaches all depths. An index outside the
    // skeleton marks nothing.
    for (std::size_t i = 0; i < bones_.size(); ++i)
        in[i] = int(i) == bone || (bones_[i].parent >= 0 && in[std::size_t(bones_[i].parent)]);
    return in;
}

}  // namespace vexa
