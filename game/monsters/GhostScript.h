#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/rooms/RoomNet.h"

namespace vexa {

class PlayerScript;
class Transform;

/// The survival ghost: appears in front of the player on whose client it was created, flies at
/// him, and on reaching him takes him out of any vehicle, moves him to the level's "Pectogramma"
/// and freezes him for a moment, with a small hit. It has no health.
class GhostScript : public NetComponent {
public:
    static void describe(Type<GhostScript>& type);

    float speed = 15;  ///< metres per second; half of it is the distance at which it appears
    Ref<Object> Pectogramma;
    float dist = 0;
    bool active = true;
    std::int16_t y = 0;  ///< height above the target it flies to: 0 hunting, 300 after the strike
    Ref<PlayerScript> ps_target;
    std::int32_t id = 0;
    glm::vec3 newPos{0};
    glm::quat newRot{1, 0, 0, 0};
    bool isSinch = false;

    void _GhostAttack(const MessageInfo& info);
    void destroyGhost();

protected:
    void onStart() override;
    void onUpdate() override;
    void onObserve(ObservedStream& stream, const MessageInfo& info) override;

private:
    void findTarget();
    bool ownsView() const;
};

}  // namespace vexa
