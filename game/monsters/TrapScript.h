#pragma once

#include <cstdint>

#include "engine/rooms/RoomNet.h"
#include "game/weapons/DamageMessage.h"

namespace vexa {

class PlayerScript;

/// A trap that a player deploys: armed 5 s after it is placed, started by the first pawn that
/// steps into it unless the mode spares that pawn, it sounds and explodes 1.5 s later. The
/// owning client decides and deals the damage; every client plays the sound and the animation.
class TrapScript : public NetComponent {
public:
    static void describe(Type<TrapScript>& type);

    float activationTime = 5;
    float activeStartTime = 0;
    float pickpickTime = 1.5f;
    float damage = 60;
    float damageRadius = 2;
    bool animateOnStart = false;
    DamageMessage dm;
    std::int32_t playerId = 0;
    float checkDeltaTime = 1;
    float lastCheckTime = 0;
    Ref<PlayerScript> _owner;
    bool startExp = false;

    void SetOwner(Ref<PlayerScript> owner);
    void _StartExplosion(const MessageInfo& info);
    void _DoExplosion(const MessageInfo& info);
    void DoExplosion();
    void Remove();

    /// The damage of the blast at this distance from the trap, truncated.
    static std::int32_t blastDamage(float damage, float distance, float radius);

protected:
    void onCreate() override;
    void onStart() override;
    void onTriggerEnter(Ref<Collider> other) override;

private:
    bool ownsView() const;
    void playAnimation();
};

}  // namespace vexa
