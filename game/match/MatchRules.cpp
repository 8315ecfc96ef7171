/*
 * Computes match outcomes from plain values: how a game type groups its players, whether an end is
 * final, what a round earns, how the table is sorted and which team wins. The functions touch no
 * scene and keep no state between calls. sortPlayersTable reorders the caller's rows in place,
 * while applyRewardRules works on its own copy. crossedThresholds needs both the old and the new
 * counter, as nothing here remembers them.
 */
#include "game/match/MatchRules.h"

#include <algorithm>
#include <cmath>

#include "game/account/Catalogues.h"

namespace vexa {

GameMode gameModeOf(GameType type) {
    switch (type) {
        case GameType::teams:
        case GameType::dominating:
        case GameType::bomb:
        case GameType::clanwar:
        case GameType::CryatalGame:
        case GameType::BountyHunting:
            return GameMode::teams;
        case GameType::mission:
        case GameType::survival:
            return GameMode::cooperative;
        default:
            return GameMode::shooter;
    }
}

namespace match {

bool isFinalEnd(GameType gameType, MissionType missionType, EndGameType type) {
    switch (gameType) {
        case GameType::survival:
        case GameType::bomb:
            return true;
        case GameType::mission:
            if (missionType == MissionType::survival)
                return type == EndGameType::exit || type == EndGameType::win;
            return type == EndGameType::win;
        default:
            return type != EndGameType::exit;
    }
}

std::int32_t fragsToExp(std::int32_t frags, std::int32_t expPerFrag) {
    // Closed form of the geometric series, where 0.05 is 1 - 0.95. Three frags at 10 give 10 + 9.5
    // + 9.025 = 28.525, rounded to 29; the value stays negative until the return.
    const double series = expPerFrag * (std::pow(0.95, frags) - 1.0);
    return -static_cast<std::int32_t>(std::nearbyint(series / 0.05));
}

RoundReward applyRewardRules(RoundReward r, EndGameType type, const RewardRules& rules) {
    r.exp += rules.bonusExp;
    if (rules.vip)
        r.exp += static_cast<std::int32_t>(static_cast<float>(r.exp) * static_cast<float>(rules.vipBonus) /
                                           100.0f);
    // Money is taken from the experience before a private room zeroes it, so such a room still
    // pays: 150 experience at 0.5 gives 75 money.
    r.money = type == EndGameType::exit
                  ? 0
                  : static_cast<std::int32_t>(static_cast<float>(r.exp) * rules.pointsToMoney);
    r.exp = std::max(r.exp, 0);
    r.money = std::max(r.money, 0);
    if (rules.privateRoom) r.exp = r.frags = r.kills = 0;
    if (rules.doubled) {
        r.exp *= 2;
        r.money *= 2;
    }
    return r;
}

std::vector<std::size_t> crossedThresholds(std::span<const InventoryScript::BonusParams> params,
                                           BonusVariableType variable, std::int32_t last,
                                           std::int32_t value) {
    std::vector<std::size_t> out;
    if (value == 0) return out;
    for (std::size_t i = 0; i < params.size(); ++i) {
        const auto& p = params[i];
        // A climbing counter reports a threshold once: from 4 to 10, thresholds 5 and 10 count, 4
        // does not.
        if (p.bonusVariable == variable && last < p.needForGetBonus && p.needForGetBonus <= value)
            out.push_back(i);
    }
    return out;
}

void sortPlayersTable(std::vector<BattleControllerScript::PlayerInfo>& rows, bool byScore) {
    std::stable_sort(rows.begin(), rows.end(), [byScore](const auto& a, const auto& b) {
        return byScore ? a.Score > b.Score : a.Frags > b.Frags;
    });
}

bool teamWins(const std::array<std::int32_t, 4>& scores, std::int32_t team) {
    if (team < 0 || team >= static_cast<std::int32_t>(scores.size())) return false;
    for (std::size_t i = 0; i < scores.size(); ++i)
        if (static_cast<std::int32_t>(i) != team && scores[i] >= scores[static_cast<std::size_t>(team)])
            return false;
    return true;
}

std::int32_t placeBonus(std::size_t rowIndex, std::size_t rowCount) {
    // A lone first row falls through to 0.
    if (rowIndex == 0 && rowCount >= 2) return 1;
    if (rowIndex == 2) return 3;
    if (rowIndex == 1) return 2;
    return 0;
}

}  // namespace match
}  // namespace vexa
