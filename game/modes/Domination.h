#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/actors/GameMapItem.h"
#include "game/match/GameTypeControllerBase.h"

namespace vexa {

class Collider;
class Light;
class PlayerScript;

/// A control point. An enemy's local avatar entering it makes it neutral at once; staying near it
/// for 3 s captures it for his team.
class DominatingPointScript : public Component {
public:
    static void describe(Type<DominatingPointScript>& type);

    std::int32_t index = 0;          ///< place in the HUD's row of stars
    std::int32_t _teamCaptured = 0;  ///< owner + 1; 0 nobody
    Ref<Object> dominatingPointRenderer;
    Ref<Light> light, light2;
    float _dist = 2;
    float _dominatingEnd = 0;
    Ref<PlayerScript> _dominant;

    std::int32_t teamCaptured() const { return _teamCaptured - 1; }
    void setTeamCaptured(std::int32_t team) { _teamCaptured = team + 1; }
    /// The id the hub addresses the point by: its parent's item id; -1 without one.
    std::int32_t pointId() const;
    void ChangeTeam(std::int32_t newTeam);

    static constexpr float kCaptureSeconds = 3;

protected:
    void onTriggerEnter(Ref<Collider> other) override;
    void onUpdate() override;
};

/// The map item that holds a control point; its one-byte record is the point's place in the row.
class DominatingPointItem : public GameMapItem {
public:
    static void describe(Type<DominatingPointItem>& type);
    void SaveMap(VexaStream& bw) override;
    void LoadMap(VexaStream& br) override;
};

/// Domination: owned points score 1 each every 5 s while both teams have players; 300 or the clock
/// ends the match.
class DominatingController : public TeamControllerBase {
public:
    static void describe(Type<DominatingController>& type);

    float lastCheckTransportTime = 0;
    float lastCheckTransportDeltaTime = 2;
    float dominatingScoreLastTime = 0;
    float dominatingScoreDeltaTime = 5;
    bool initialized = false;
    bool _stopped = false;
    std::vector<Ref<DominatingPointScript>> dpss;

    static constexpr std::int32_t WINSCORE = 300;

    void Initialize() override;
    bool CheckDominatingPointsLoaded();
    void BeginGame() override;
    void EnterGame(std::int32_t team) override;
    void PlayerSpawned(Ref<PlayerScript> avatar) override;
    void ChangeDominatingPointState(Ref<DominatingPointScript> point, std::int32_t newTeam);
    void StopRound();
    void UpdateHUD();

protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace vexa
