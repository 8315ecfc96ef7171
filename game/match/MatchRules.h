#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/account/InventoryScript.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/MatchTypes.h"

namespace vexa {

enum class MissionType : std::int32_t;

/// The match's rules that need no scene: which ends are final, the reward arithmetic, the bonus
/// thresholds, the players table's order and the modes' win rules.
namespace match {

/// Whether an end keeps the player in the scene with the end screen (true) or takes them out.
bool isFinalEnd(GameType gameType, MissionType missionType, EndGameType type);

/// Experience of a series of frags, each worth 0.95 of the one before.
std::int32_t fragsToExp(std::int32_t frags, std::int32_t expPerFrag);

/// What a round earned before the profile's values are added.
struct RoundReward {
    std::int32_t exp = 0, frags = 0, kills = 0, money = 0;
};
struct RewardRules {
    std::int32_t bonusExp = 0;  ///< the reward lines' experience
    bool vip = false;
    std::int32_t vipBonus = 0;  ///< percent
    float pointsToMoney = 1;
    bool privateRoom = false;
    bool doubled = false;  ///< the "drop" offer
};
/// Bonus experience, the VIP share, money, the clamp, the private-room rule and the doubling, in
/// that order; an exit earns no money.
RoundReward applyRewardRules(RoundReward earned, EndGameType type, const RewardRules& rules);

/// The bonus indices whose threshold on `variable` lies in (last, value]; none for a reset to 0.
std::vector<std::size_t> crossedThresholds(std::span<const InventoryScript::BonusParams> params,
                                           BonusVariableType variable, std::int32_t last, std::int32_t value);

/// Best first: by score in cooperative modes and battle royale, by frags otherwise.
void sortPlayersTable(std::vector<BattleControllerScript::PlayerInfo>& rows, bool byScore);

/// A team wins only with a score above every other team slot; a tie loses.
bool teamWins(const std::array<std::int32_t, 4>& scores, std::int32_t team);

/// The place bonus of a free-for-all row: 1, 2 or 3, or 0 for none (a lone player gets none).
std::int32_t placeBonus(std::size_t rowIndex, std::size_t rowCount);

}  // namespace match
}  // namespace vexa
