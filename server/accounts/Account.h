#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vexa::server {

/// A task's standing on the server: its score bits, the progress the client last sent, the
/// Unix day it was last scored and what has already been paid for it.
struct TaskState {
    std::int32_t score = 0;
    std::string progress;
    std::int64_t day = 0;
    std::int32_t paidBits = 0;  ///< daily parts paid today; story tasks use bit 0
    bool giftGiven = false;
};

/// One player's account as the server keeps it. Expiries are Unix seconds; 0 is not owned and,
/// for weapons, 1 is owned for good.
struct Account {
    std::int64_t id = 0;
    std::string network;  ///< "mob", "gpg", "vkapp" for phones, or a browser network
    std::string uid;
    std::string secretHash;  ///< of a guest's secret, bound at its first login
    std::string token;       ///< this session's token; also the value of the player's cookie
    std::string name;
    std::int64_t money = 0;
    std::int32_t exp = 0, frags = 0, deaths = 0, level = 0;
    std::int64_t vipEnd = 0;
    std::array<std::int32_t, 4> params{};  ///< health, armor, speed, defend levels
    std::int32_t skin = 0;
    std::int32_t payments = 0;
    std::int64_t registered = 0;
    bool banned = false;
    std::int64_t clanId = 0;

    std::vector<std::int32_t> items;
    std::vector<std::int64_t> weapons;
    std::vector<std::int64_t> specItems;
    std::vector<std::int32_t> skins;
    std::vector<std::int32_t> clothes;
    std::vector<std::int32_t> clothesWorn;
    std::vector<std::int32_t> weaponSkins;              ///< owned flags by skin
    std::vector<std::int32_t> weaponSkinChosen;         ///< by weapon, -1 for none
    std::vector<std::array<std::int32_t, 4>> upgrades;  ///< by weapon
    std::string quickSlots;                             ///< Base64 of the saved slots
    std::vector<std::string> unlocks;
    std::map<std::int32_t, std::int32_t> missions;  ///< best score by mission id
    std::map<std::int32_t, TaskState> tasks;
    std::int32_t socialDone = 0;  ///< bits of the social missions
    bool socialCollected = false;
    std::int32_t bonusStreak = 0;  ///< 1 to 5: the daily-bonus day last granted
    std::int64_t lastLoginDay = -1;
    std::vector<std::int32_t> bonusParts;
    std::map<std::string, std::string> viral;

    // Allowances that reset each day (Unix day number).
    std::int64_t allowanceDay = 0;
    std::int32_t givenToday = 0, goldToday = 0, advertsToday = 0;
    std::int64_t unclaimedMatchMoney = 0;  ///< the last match's money, which request 6 may double once
    std::int64_t pendingMissionWin = 0;    ///< a mission won in the last report and not yet paid
    std::int64_t lastFirstWin = 0;         ///< the mission whose first win was paid last
};

struct Clan {
    std::int64_t id = 0;
    std::string name, sname, home;
    std::int64_t owner = 0;
    std::int64_t wins = 0, loses = 0;
};

/// A row of a clan's roster: a member, or an applicant when `member` is false.
struct ClanMembership {
    std::int64_t clanId = 0, playerId = 0;
    bool member = false;
};

}  // namespace vexa::server
