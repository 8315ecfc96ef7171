#pragma once

#include "engine/scene/Component.h"

namespace vexa {

class Camera;
class CharacterController;

/// The free-flying view that the room's designated spectator gets instead of an avatar. It is not
/// networked.
class Spectator : public Component {
public:
    static void describe(Type<Spectator>& type);

    Ref<Camera> cameraComp;
    Ref<CharacterController> controller;
    float rotationX = 0;
    float rotationY = 0;
    float flySpeed = 5;
    float minimumY = -90;
    float maximumY = 90;

protected:
    void onStart() override;
    void onUpdate() override;
};

/// A free-flying debug camera steered by the keyboard and mouse directly.
class FlyCamera : public Component {
public:
    static void describe(Type<FlyCamera>& type);

    float Speed = 1;
    float MouseSensitivity = 1;
    bool InvertMouse = false;

    /// An angle in -180..180 when it lies past half a turn.
    static float MakeRelative(float euler);

protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace vexa
