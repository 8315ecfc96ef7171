#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/weapons/DamageMessage.h"

namespace vexa {

class Camera;
class Collider;
class Object;
class Rigidbody;
class Template;

/// A rocket that flies straight (or falls, when its body has gravity) and bursts on the first thing
/// it touches. Every client flies its own copy of a shot; only the shooter's copy carries damage.
class RocketScript : public Component {
public:
    static void describe(Type<RocketScript>& type);

    DamageMessage dm;
    float flySpeed = 0;  ///< metres per second
    Ref<Template> explosion;
    bool isElectro = false;  ///< hurts only the collider it touched, cubes included
    bool isMonsterShot = false;
    float explosionRadius = 10;
    Ref<Object> rocketView;  ///< the visible body, turned for show
    glm::vec3 flyDirection{0.0f};
    bool dead = false;

    void SetDamageParam(DamageMessage& message);
    void sendIsMonsterShot();
    void Ignite();
    /// The burst at the rocket's position; `touched` is the collider met first.
    void Explode(Collider* touched);

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onCollisionEnter(const Collision& collision) override;
};

/// The launch of a guided rocket: on the shooter's client it makes the networked rocket and hands
/// it the shot's damage; on every client it then removes itself.
class RocketPTURS : public Component {
public:
    static void describe(Type<RocketPTURS>& type);

    std::string netRocketName;
    DamageMessage dm;

    void SetDamageParam(DamageMessage& message);

protected:
    void onStart() override;
    void onUpdate() override;
};

/// The guided rocket: one in the room, steered by its owner toward what the owner's view centre
/// points at, followed by the other clients through its observed state.
class NetRocketScript : public NetComponent {
public:
    static void describe(Type<NetRocketScript>& type);

    DamageMessage dm;
    float flySpeed = 0;
    Ref<Template> explosion;
    float explosionRadius = 10;
    Ref<Object> rocketView;
    Ref<Camera> cameraComp;
    bool isDead = false;
    glm::vec3 correctPlayerPos{-10000, -10000, 0};
    glm::quat correctPlayerRot{1, 0, 0, 0};

    void SetDamageParam(DamageMessage& message);
    void DestroyDelay();
    /// A copy the room removes without its having burst bursts where the owner's rocket ended.
    void OnRemovedByRoom();
    /// The burst where the rocket is; each client bursts its own copy once.
    void Explode();
    /// This client steers the rocket and deals its damage: it owns it, or there is no room.
    bool owned() const;
    /// Whether the rocket, standing at `at`, would touch a collider of the layers in `mask`.
    bool touchesAt(glm::vec3 at, std::uint32_t mask);

protected:
    void onStart() override;
    void onUpdate() override;
    void onCollisionEnter(const Collision& collision) override;
    void onObserve(ObservedStream& stream, const MessageInfo& info) override;
};

/// A bolt thrown by an impulse: it hurts the combatant it strikes and sticks where it struck.
class BoltScript : public Component {
public:
    static void describe(Type<BoltScript>& type);

    float speed = 20;
    DamageMessage dm;
    std::int32_t _type = 0;
    glm::vec3 lastVelocity{0.0f};
    Ref<Rigidbody> _rigidbody;

    void SetDamageParam(DamageMessage& message);
    void active();
    void FeedBackPhys();

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    bool stuck_ = false;
};

/// The damage of a burst at distance `d` from a blast of `radius` whose full damage reaches
/// `knee` of the radius: 1 up to it, then 1 - d / radius.
float steppedFalloff(float d, float radius, float knee);

}  // namespace vexa
