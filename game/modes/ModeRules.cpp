/*
 * Holds the modes' decisions as plain functions of their arguments, with no access to the scene,
 * the network or a clock. The caller gathers scores, counts and time, and acts on the result. Only
 * advanceCrystalHold changes something it is given, the caller's CrystalHold, which must therefore
 * persist from frame to frame.
 */
#include "game/modes/ModeRules.h"

#include <cmath>

namespace vexa::modes {

std::array<int, 4> teamPickWeights(const std::array<std::int32_t, 4>& scores,
                                   const std::array<bool, 4>& hasSpawns) {
    std::array<int, 4> w{};
    // The added 1 keeps a team without points in the draw: scores 3 and 0, both with spawns, weigh
    // 4 and 1.
    for (std::size_t i = 0; i < 4; ++i) w[i] = hasSpawns[i] ? scores[i] + 1 : 0;
    return w;
}

std::array<std::int32_t, 4> dominationPass(const std::vector<std::int32_t>& owners, bool bothTeamsPresent) {
    std::array<std::int32_t, 4> out{};
    if (!bothTeamsPresent) return out;
    for (std::int32_t owner : owners)
        if (teamInTable(owner, out.size())) ++out[static_cast<std::size_t>(owner)];
    return out;
}

std::int32_t bombDamage(float distance, float radius, std::int32_t damage) {
    if (radius <= 0 || distance >= radius) return 0;
    // Falls off linearly and rounds down: damage 100 at distance 2 of radius 8 gives 75. A
    // negative distance counts as 0 and gives full damage.
    return static_cast<std::int32_t>(std::floor((1.0f - std::max(distance, 0.0f) / radius) * damage));
}

BombRound bombElimination(std::array<std::int32_t, 2> dead, std::array<std::int32_t, 2> players,
                          bool planted) {
    const bool redOut = players[0] > 0 && dead[0] >= players[0];
    const bool blueOut = players[1] > 0 && dead[1] >= players[1];
    // Index 0 is red, 1 blue. With a bomb planted, losing all of red does not end the round. Red
    // is tested first, so if both teams are out with none planted, blue wins.
    if (redOut && players[1] > 0) return planted ? BombRound::none : BombRound::blueWins;
    if (blueOut && players[0] > 0) return BombRound::redWins;
    if (redOut || blueOut) return BombRound::noWinner;
    return BombRound::none;
}

bool advanceCrystalHold(CrystalHold& hold, std::int32_t score, std::int32_t needed, std::int32_t holdSeconds,
                        double now) {
    if (score < needed) {
        hold.running = false;
        return false;
    }
    if (!hold.running) {
        // The end is fixed once, when the hold starts, and dropping below `needed` discards it.
        // Starting at 100.7 with 30 seconds gives 130, so the hold ends just after 130.0, slightly
        // under 30 seconds later.
        hold.endTime = static_cast<std::int32_t>(now) + holdSeconds;
        hold.running = true;
    }
    return now > hold.endTime;
}

bool registersOpponent(const ClanPair& pw, std::int32_t masterClan, std::int32_t joinerClan) {
    return pw.opponent == 0 && pw.own == masterClan && joinerClan != 0 && joinerClan != pw.own;
}

bool clanTeamHasPlace(std::int32_t playersInTeamWithoutSelf, std::int32_t perClan) {
    // With perClan 5, four others leave a place and five do not.
    return playersInTeamWithoutSelf < perClan;
}

}  // namespace vexa::modes
