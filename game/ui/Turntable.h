#pragma once

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UISystem.h"

namespace vexa {

/// A model on show in a menu, turned about the vertical axis by horizontal drags over the screen.
/// The menu keeps the wanted turn in degrees; the model follows it a little each frame.
struct Turntable {
    /// Degrees that a drag turns the wanted angle by, per pixel and per second of the frame that
    /// brings it; a drag to the right lowers the angle.
    static constexpr float kDragDegrees = -10;
    /// The share of the way to the wanted turn that the model covers in one second (at most all
    /// of it in one frame).
    static constexpr float kFollowRate = 5;

    /// The wanted angle after a drag of `delta` pixels in a frame of `deltaTime` seconds.
    static float dragged(float degrees, glm::vec2 delta, float deltaTime) {
        return degrees + delta.x * deltaTime * kDragDegrees;
    }
    /// One frame's step of `model` toward `degrees` about the vertical axis, by a normalised linear
    /// blend the short way round.
    static void blendToward(Object& model, float degrees, float deltaTime) {
        model.transform().setRotation(
            math::lerp(model.transform().rotation(), wanted(degrees), step(deltaTime)));
    }
    /// The same by a spherical blend.
    static void slerpToward(Object& model, float degrees, float deltaTime) {
        model.transform().setRotation(
            glm::slerp(model.transform().rotation(), wanted(degrees), step(deltaTime)));
    }
    /// Hands each drag over `area` to the menu's `OnDrag`, in place of any other handler there, for
    /// as long as the menu lives.
    template <class Menu>
    static void forwardDrags(Object& area, Menu& menu) {
        Ref<Menu> self(&menu);
        UIEventListener::get(area).onDrag = [self](Ref<Object>, glm::vec2 delta) {
            if (self) self->OnDrag(delta);
        };
    }

private:
    static glm::quat wanted(float degrees) {
        return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
    }
    static float step(float deltaTime) { return std::min(deltaTime * kFollowRate, 1.0f); }
};

}  // namespace vexa
