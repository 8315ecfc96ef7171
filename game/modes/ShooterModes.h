#pragma once

#include <cstdint>

#include "engine/scene/Asset.h"
#include "game/match/GameTypeControllerBase.h"

namespace vexa {

/// The common base of the per-mode settings assets.
class GamesTypeConfig : public Asset {
public:
    using Asset::Asset;
    ~GamesTypeConfig() override = default;
};

/// The bounty hunt's settings; it carries none of its own.
class HuntingGameConfig : public GamesTypeConfig {
public:
    using GamesTypeConfig::GamesTypeConfig;
};

/// Free-for-all: a random spawn, and at time-out a win for everyone with place bonuses for the
/// first three.
class ShooterController : public RoundGameType {
public:
    static void describe(Type<ShooterController>& type);

    void BeginGame() override;
    /// The HUD timer from the match clock.
    void UpdateHUD();

protected:
    void onStart() override;
    void onUpdate() override;
};

/// Team shooting: each kill of another team's player scores for the killer's team; 250 or the
/// clock ends the match, and only a team ahead of every other wins.
class TeamShooterController : public TeamControllerBase {
public:
    static void describe(Type<TeamShooterController>& type);

    float lastCheckTransportTime = 0;
    float lastCheckTransportDeltaTime = 2;
    bool initialized = false;

    /// Teams end the match once one of the first two reaches this score.
    static constexpr std::int32_t kScoreLimit = 250;

    void Initialize() override;
    void BeginGame() override;
    void TeamKillOther(std::int32_t team, std::int32_t score) override;
    void EnterGame(std::int32_t team) override;
    virtual void UpdateHUD();
    virtual void UpdateTick();

protected:
    void onStart() override;
    void onUpdate() override;
    /// The master client's vehicle check of the team modes.
    void transportCheck();
    /// The local team against the others: a win adds the winner bonus; then the round ends.
    void endByScores();
};

/// Bounty hunting: the team modes' entry, an end only at time-out, and the hunt statistics.
class BountyHuntingGame : public TeamShooterController {
public:
    static void describe(Type<BountyHuntingGame>& type);

    void Initialize() override;
    void BeginGame() override;
    void UpdateHUD() override;
    void UpdateTick() override;

protected:
    void onStart() override {}
    void onUpdate() override;
};

}  // namespace vexa
