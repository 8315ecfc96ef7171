#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace vexa {

class AudioListener;
class Camera;
class PlayerScript;

/// Draws the first-person weapon layer over the view with its own camera, bobbing while walking.
class FPSCamera : public Component {
public:
    static void describe(Type<FPSCamera>& type);

    Ref<Camera> playerView;
    Ref<Camera> cameraComp;
    Ref<AudioListener> _au;
    Ref<PlayerScript> _ps;
    glm::vec3 bobFreq{10, 5, 0};  ///< radians per second, x and y
    glm::vec3 bobAmp{3, 4, 0};
    float bobScale = 0.0001f;
    glm::vec3 bob{0};

    /// One frame's bob: returns the new offset.
    static glm::vec3 stepBob(glm::vec3 bob, glm::vec3 bobFreq, glm::vec3 bobAmp, float bobScale, float t,
                             float dt, bool moving);

protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace vexa
