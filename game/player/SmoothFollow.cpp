/*
 * Keeps the object at a wanted offset from its parent, shortening the offset when a ray meets a
 * wall, or holds it at another object's pose. The regular update computes the offset placement,
 * and the late update overwrites it while a temporary target is set.
 */
#include "game/player/SmoothFollow.h"

#include "engine/base/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa {

void SmoothFollow::describe(Type<SmoothFollow>& type) {
    type.field("mustCamPos", &SmoothFollow::mustCamPos)
        .message("SetPosition", &SmoothFollow::SetPosition)
        .message("SetTemporaryTransform", &SmoothFollow::SetTemporaryTransform)
        .message("UnsetTemporaryTransform", &SmoothFollow::UnsetTemporaryTransform);
}

void SmoothFollow::onStart() {
    // This pose is what UnsetTemporaryTransform goes back to.
    initPosition = transform().localPosition();
    initRotation = transform().localRotation();
}

void SmoothFollow::SetPosition(glm::vec3 camPos) { mustCamPos = camPos; }

void SmoothFollow::onUpdate() {
    // A zero offset has no direction to cast along, so it is settled before the ray.
    if (mustCamPos == glm::vec3(0)) {
        transform().setLocalPosition(glm::vec3(0));
        return;
    }
    Object* pivot = object().parent();
    Physics* physics = Physics::of(runtime());
    if (!pivot || !physics) {
        transform().setLocalPosition(mustCamPos);
        return;
    }
    // The offset is turned by the camera's own orientation; a wall between the pivot and
    // the wanted place pulls the camera in front of it, half a metre short along the ray.
    const glm::vec3 from = pivot->transform().position();
    const glm::vec3 direction = math::normalized(transform().rotation() * mustCamPos);
    // With an offset of length 3 and a wall 2 away, the camera lands 1.5 from the pivot.
    auto hit = physics->raycast(from, direction, glm::length(mustCamPos), LayerMask(kWallMask));
    if (hit)
        transform().setPosition(hit->point - 0.5f * direction);
    else
        transform().setLocalPosition(mustCamPos);
}

void SmoothFollow::onLateUpdate() {
    if (!isTargetTemporaryTransform || !temporaryTransform) return;
    transform().setPosition(temporaryTransform->transform().position());
    transform().setRotation(temporaryTransform->transform().rotation());
}

void SmoothFollow::SetTemporaryTransform(Ref<Object> tempTransform) {
    // An empty reference is ignored, so an existing target stays in force.
    if (!tempTransform) return;
    temporaryTransform = tempTransform;
    isTargetTemporaryTransform = true;
}

// Rotation must be restored here because onUpdate writes only the position.
void SmoothFollow::UnsetTemporaryTransform() {
    isTargetTemporaryTransform = false;
    temporaryTransform.reset();
    transform().setLocalPosition(initPosition);
    transform().setLocalRotation(initRotation);
}

}  // namespace vexa
