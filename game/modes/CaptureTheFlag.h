#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/match/GameTypeControllerBase.h"
#include "game/match/NetworkObjectScript.h"

namespace vexa {

class Collider;
class PlayerScript;

/// A flag's state as every client sees it.
struct FlagStateStruct {
    std::int32_t team = 0;
    FlagState state = FlagState::onBase;
    std::int32_t playerCaptured = 0;  ///< online id of the avatar the last change named; 0 nobody
    float droppedTime = 0;            ///< game time of the last drop
};

class FlagScript;

/// The pick-up trigger that travels with a dropped flag.
class FlagTouchScript : public Component {
public:
    static void describe(Type<FlagTouchScript>& type);
    Ref<FlagScript> fs;

protected:
    void onTriggerEnter(Ref<Collider> other) override;
};

/// One team's flag on its base: taken by an enemy, carried, dropped, returned and captured.
/// Every change goes through the hub to all clients; a touch is acted on only by the client of
/// the avatar that touched.
class FlagScript : public Component {
public:
    static void describe(Type<FlagScript>& type);

    Ref<Object> flag;      ///< the flag model: a collider and a body
    Ref<Object> flagBase;  ///< where the model rests on its base
    FlagStateStruct flagState;
    std::int32_t team = 0;
    Ref<Object> flagTouchGO;  ///< the pick-up trigger, live only while the flag lies dropped
    float dropTimeToReturn = 20;

    void MyOnCollisionEnter(Ref<Collider> c);
    void ChangeFlagState(std::int32_t team, std::int32_t state, std::int32_t playerId);
    void MakeFlagRigidbody();
    /// From the avatar [online id, state]: its carrier died, went away or respawned.
    void CarrierLost(const Arg& carrier);

protected:
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(Ref<Collider> other) override;

private:
    void hangOn(Object* holder);
    void setPhysics(bool loose);
};

/// Capture the flag: a capture scores 1 for the carrier's team; the clock ends the match and only
/// a team ahead of every other wins.
class CaptureTheFlagController : public TeamControllerBase {
public:
    static void describe(Type<CaptureTheFlagController>& type);

    float lastCheckTransportTime = 0;
    float lastCheckTransportDeltaTime = 2;
    bool initialized = false;
    std::vector<Ref<FlagScript>> flags;

    void Initialize() override;
    void BeginGame() override;
    void EnterGame(std::int32_t team) override;
    void FlagCaptured(std::int32_t playerCaptured, std::int32_t teamCaptured, std::int32_t teamLose);
    bool CheckFlagsLoaded();
    void UpdateHUD();

protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace vexa
