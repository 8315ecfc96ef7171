#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace vexa {

class Object;

/// Places the avatar's camera at an offset from its pitch pivot (none in first person, behind the
/// avatar in third person) and pulls it in front of walls; it can also pin it to another object.
class SmoothFollow : public Component {
public:
    static void describe(Type<SmoothFollow>& type);

    glm::vec3 mustCamPos{0};  ///< wanted offset from the pivot
    glm::vec3 initPosition{0};
    glm::quat initRotation{1, 0, 0, 0};
    bool isTargetTemporaryTransform = false;
    Ref<Object> temporaryTransform;

    void SetPosition(glm::vec3 camPos);
    void SetTemporaryTransform(Ref<Object> tempTransform);
    void UnsetTemporaryTransform();

    /// Layers a wall that pushes the camera in may be on: default and cubes.
    static constexpr std::uint32_t kWallMask = 511;

protected:
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
};

}  // namespace vexa
