#pragma once

#include <glm/glm.hpp>

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class PlayerScript;

/// A networked pick-up that each client uses at most once: the local avatar's touch tells the
/// others, and the item's owner removes it from the room.
class NetworkItem : public NetComponent {
public:
    static void describe(Type<NetworkItem>& type);

    bool _touched = false;

    /// Called by an avatar entering the item's trigger volume; only the local avatar picks up.
    void OnTouch(Ref<PlayerScript> player);
    void _Touch(const MessageInfo& info);
};

/// The message information a receiver gets when it is called directly, outside any room.
struct PMI {
    static const MessageInfo Def;
};

/// A flickering light: two sines over the game time.
class TorchLightScript : public Component {
public:
    static void describe(Type<TorchLightScript>& type);

    float i0 = 1.2f, a1 = 0.3f, f1 = 1, a2 = 0.1f, f2 = 2.1f;

    /// The intensity at game time t, in seconds.
    float intensityAt(float t) const;

protected:
    void onUpdate() override;
};

/// A sprite that always faces the main camera; off on the editor layer.
class BillboardScript : public Component {
public:
    static void describe(Type<BillboardScript>& type);

protected:
    void onStart() override;
    void onUpdate() override;
};

/// Turns its object by a fixed angle every frame (degrees a frame, not a second).
class RotationPerFrame : public Component {
public:
    static void describe(Type<RotationPerFrame>& type);

    glm::vec3 rotPerFrame{0};

protected:
    void onUpdate() override;
};

}  // namespace vexa
