#pragma once

#include "engine/scene/Component.h"
#include "game/player/Pawn.h"

namespace vexa {

struct DamageMessage;

/// The body a dead avatar leaves: it bleeds where it is hit and bursts under a strong hit.
class DeadPawn : public Pawn {
public:
    static void describe(Type<DeadPawn>& type);

    bool _gibs = false;     ///< the body has burst
    float fatalAngle = 60;  ///< degrees; carried for content

    bool isOnGround() override { return true; }
    void ApplyDamage(const DamageMessage& dm);

protected:
    void onStart() override;
};

/// Lets a corpse's bones fall a moment after it appears.
class RagDollWakeUp : public Component {
public:
    static void describe(Type<RagDollWakeUp>& type);
    void WakeUp();

protected:
    void onStart() override;
};

}  // namespace vexa
