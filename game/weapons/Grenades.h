#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Ref.h"
#include "game/weapons/DamageMessage.h"

namespace vexa {

class Template;

/// An explosive grenade: made and thrown by one client, which simulates it; the others follow
/// it. It goes off on its fuse or its first contact, hurts what lies within its radius on the
/// thrower's client and shows its burst everywhere.
class NetGrenadeScript : public NetComponent {
public:
    static void describe(Type<NetGrenadeScript>& type);

    std::int32_t detonateTime = 0;  ///< seconds of fuse; 0 or less, none
    DamageMessage dm;               ///< on the thrower's client only
    Ref<Template> explosion;
    bool isCollisionActivate = false;
    float explosionRadius = 10;
    bool detonated = false;
    glm::vec3 correctPlayerPos{-10000, -10000, 0};
    glm::quat correctPlayerRot{1, 0, 0, 0};

    /// Launches the grenade with an impulse, on every client.
    void Throw(glm::vec3 vec);
    void _Throw(glm::vec3 vec, const MessageInfo& info);
    void SetDamageParam(DamageMessage& message);
    void DetonateTime();
    virtual void Detonate(glm::vec3 contactPoint, glm::vec3 contactNormal, std::int16_t layer);
    void _Explode(glm::vec3 pos, glm::vec3 contactNormal, std::int16_t layer, const MessageInfo& info);
    /// The forward direction of a burst standing on a surface of this normal.
    static glm::vec3 FindUp(glm::vec3 normal);
    /// This client simulates the grenade: it owns it, or there is no room.
    bool owned() const;

protected:
    void onStart() override;
    void onUpdate() override;
    void onCollisionEnter(const Collision& collision) override;
    void onObserve(ObservedStream& stream, const MessageInfo& info) override;

    void takePose();
};

/// A flash grenade: it goes off 2 s after it was made and blinds whoever sees it instead of hurting.
class NetFlashScript : public NetGrenadeScript {
public:
    static void describe(Type<NetFlashScript>& type);

    void Detonate(glm::vec3 contactPoint, glm::vec3 contactNormal, std::int16_t layer) override;
    /// The flash itself, when its timer ("Detonate") runs out.
    void Detonate();

protected:
    void onStart() override;
    void onCollisionEnter(const Collision& collision) override;
};

}  // namespace vexa
