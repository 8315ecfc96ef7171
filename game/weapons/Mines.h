#pragma once

#include <cstdint>

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Ref.h"
#include "game/weapons/DamageMessage.h"

namespace vexa {

class PlayerScript;
class Template;

/// A land mine a player sets down: armed after a while, it beeps when a combatant steps on it or
/// anything hurts it, and bursts a moment later. It spares nobody of the placer's side in its blast.
class MinaScript : public NetComponent {
public:
    static void describe(Type<MinaScript>& type);

    float activationTime = 5;  ///< seconds until it can be set off
    float activeStartTime = 0;
    float pickpickTime = 1.5f;  ///< seconds from the beep to the burst
    float explosionRadius = 4;
    float damage = 60;
    DamageMessage dm;
    std::int32_t playerId = 0;
    Ref<Template> explosion;
    Ref<PlayerScript> _owner;
    bool startExp = false;

    void SetOwner(Ref<PlayerScript> ps);
    void StartExplosion();
    void _StartExplosion(const MessageInfo& info);
    void DoExplosion();
    void _DoExplosion(const MessageInfo& info);
    void ApplyDamage(DamageMessage& message);
    /// This client placed the mine, or there is no room.
    bool owned() const;

protected:
    void onStart() override;
    void onTriggerEnter(Ref<Collider> other) override;

private:
    bool exploded_ = false;
};

/// A block of TNT: it bursts a fixed time after it was set down, whatever happens around it.
class TNTScript : public NetComponent {
public:
    static void describe(Type<TNTScript>& type);

    float explosionTime = 5;
    float explosionRadius = 4;
    float damage = 60;
    float timeToExplosion = 0;
    DamageMessage dm;
    std::int32_t playerId = 0;
    Ref<Template> explosion;
    Ref<PlayerScript> _owner;

    void SetOwner(Ref<PlayerScript> ps);
    void DoExplosion();
    void _DoExplosion(const MessageInfo& info);
    bool owned() const;

protected:
    void onStart() override;
    void onUpdate() override;

private:
    bool exploded_ = false;
    bool sent_ = false;
};

/// The blast of a placed explosive at `centre`: one message per collider within the radius, to
/// its root object, with full damage out to 0.8 of the radius; cubes and hit boxes are skipped
/// and the cubes between may shield. Loose bodies are pushed.
void placedBlast(Runtime& runtime, glm::vec3 centre, float radius, const DamageMessage& dm,
                 std::int16_t reportedWeapon);

}  // namespace vexa
