#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vexa::modes {

/// Weights for the random team pick of a player who asks for no team: team score + 1 for each
/// team that has spawn points, 0 for the others.
std::array<int, 4> teamPickWeights(const std::array<std::int32_t, 4>& scores,
                                   const std::array<bool, 4>& hasSpawns);

/// Whether a team number received from a peer indexes a table of that many entries.
constexpr bool teamInTable(std::int32_t team, std::size_t size) {
    return team >= 0 && static_cast<std::size_t>(team) < size;
}

/// The points one scoring pass of domination gives: one per owned point to its owner, while
/// both teams have players. `owners` holds -1 for a point nobody owns.
std::array<std::int32_t, 4> dominationPass(const std::vector<std::int32_t>& owners, bool bothTeamsPresent);

/// The damage of the bomb's blast at a distance from the closest point of a collider.
std::int32_t bombDamage(float distance, float radius, std::int32_t damage);

/// What the referee does with a round of the bomb mode.
enum class BombRound { none, blueWins, redWins, noWinner };
/// The elimination rule: dead counts and player counts per team, and whether a bomb is planted.
BombRound bombElimination(std::array<std::int32_t, 2> dead, std::array<std::int32_t, 2> players,
                          bool planted);
/// Whether a team's score ends the bomb match.
constexpr bool bombMatchOver(std::int32_t score) { return score >= 10; }

/// One team's hold of the crystal hunt, advanced once a frame.
struct CrystalHold {
    bool running = false;
    std::int32_t endTime = 0;  ///< whole second at which the hold ends the match
};
/// Starts, keeps or cancels the hold for this frame's score; true when the hold has run out.
bool advanceCrystalHold(CrystalHold& hold, std::int32_t score, std::int32_t needed, std::int32_t holdSeconds,
                        double now);

/// The clan war's "pw": two two-digit codes, the creator's clan and the opponent's.
struct ClanPair {
    std::int32_t own = 0;
    std::int32_t opponent = 0;
};
/// Whether the master client takes this joiner as the opponent: none is set yet, the room is its
/// own clan's, and the joiner has a clan other than it.
bool registersOpponent(const ClanPair& pw, std::int32_t masterClan, std::int32_t joinerClan);
/// Whether a team still has a place, leaving the local player's own row out of the count.
bool clanTeamHasPlace(std::int32_t playersInTeamWithoutSelf, std::int32_t perClan);

}  // namespace vexa::modes
