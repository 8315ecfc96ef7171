#pragma once

#include <cstdint>
#include <vector>

namespace vexa {

/// The game modes a room runs; the value travels in room names and room properties.
enum class GameType : std::int32_t {
    zombiemod = 1,
    shooter = 2,
    creative = 3,
    teams = 4,
    mission = 5,
    captureTheFlag = 6,
    dominating = 7,
    bomb = 8,
    clanwar = 9,
    BattleRoyale = 10,
    CryatalGame = 11,
    BountyHunting = 12,
    survival = 13,
};

/// How players group in a mode.
enum class GameMode : std::int32_t { shooter = 0, cooperative = 1, teams = 2 };

/// The grouping of a game type: teams for the team modes, cooperative for missions and survival.
GameMode gameModeOf(GameType type);

/// The phase of a match on this client.
enum class GameProcess : std::int32_t { start = 0, game = 1, restart = 2, end = 3, exit = 4 };

/// How a round ended for this client.
enum class EndGameType : std::int32_t { exit = 0, netError = 1, win = 2, lose = 3 };

/// The counters of one life that a bonus threshold can watch.
enum class BonusVariableType : std::int32_t {
    kills = 0,
    headshots = 1,
    saves = 2,
    nearFights = 3,
    selfKill = 4,
    explosions = 5,
    grenades = 6,
    winnerTeam = 7,
    firstPlace = 8,
    secondPlace = 9,
    thirdPlace = 10,
    capturedTheFlag = 11,
    missionComplited = 12,
    placedItem = 13,
    transportKilled = 14,
    survivalWave = 15,
    zombieKill = 16,
    zombieExplosion = 17,
    demonKilled = 18,
    cubesPlaced = 19,
    mecanismPlaced = 20,
};

/// What the world sounds like where something hits it.
enum class SoundHitType : std::int32_t { bullet = 0, axe = 1, footSteps = 2, breaking = 3 };

/// One match result, for the end screens and the end-of-match report.
struct EndGameStats {
    EndGameStats() = default;
    /// Copies the bonus counts, so a result never shares the controller's array.
    EndGameStats(std::int32_t playerExp, std::int32_t deltaExp, std::int32_t playerFrags,
                 std::int32_t deltaFrags, std::int32_t playerMoney1, std::int32_t deltaMoney,
                 std::int32_t playerLevel, std::int32_t newLevel, const std::vector<std::int32_t>& bonuses,
                 std::int32_t deltaKills)
        : playerExp(playerExp),
          deltaExp(deltaExp),
          playerFrags(playerFrags),
          deltaFrags(deltaFrags),
          deltaKills(deltaKills),
          playerMoney1(playerMoney1),
          deltaMoney(deltaMoney),
          playerLevel(playerLevel),
          newLevel(newLevel),
          bonuses(bonuses) {}

    EndGameType endGameType = EndGameType::exit;
    std::int32_t playerExp = 0;  ///< the profile's experience before the result
    std::int32_t deltaExp = 0;
    std::int32_t playerFrags = 0;
    std::int32_t deltaFrags = 0;
    std::int32_t deltaKills = 0;  ///< monster kills
    std::int32_t playerMoney1 = 0;
    std::int32_t deltaMoney = 0;
    std::int32_t playerLevel = 0;
    std::int32_t newLevel = 0;          ///< the level of the experience after the result
    std::vector<std::int32_t> bonuses;  ///< per bonus threshold, how often it was reached
    std::int32_t win = 0;
    std::int32_t deadTimes = 0;
};

}  // namespace vexa
