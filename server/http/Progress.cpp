/*
 * Turns what a client reports about matches, tasks and missions into experience, money and
 * belongings on its account. progress picks the method by the request code, while matchReport
 * returns a plain string and has no code there. The two halves of a mission meet in the account:
 * matchReport caps and books the match and notes the win, and finishMission later pays that win
 * and clears the note. Rewards other than money go through grant in Shop.cpp. For tasks and social
 * missions, paid bits or flags in the account keep a repeated request from paying twice.
 */
#include <algorithm>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "common/LevelCurve.h"
#include "common/Signing.h"
#include "server/http/Requests.h"

namespace vexa::server {

namespace {

using json = nlohmann::ordered_json;  // answers keep their keys in the order written

// A longer progress text is not stored and the account keeps the one it had; the request itself
// still goes on.
constexpr std::size_t kMaxProgressBytes = 256;
constexpr int kTopCount = 100;
constexpr int kSocialMissions = 4;

// A negative report counts as 0 rather than taking something away: with high 500, -20 gives 0 and
// 900 gives 500. high must not be below 0, because std::clamp needs ordered bounds.
std::int64_t clampTo(std::int64_t value, std::int64_t high) {
    return std::clamp<std::int64_t>(value, 0, high);
}

}  // namespace

std::string GameServer::Impl::matchReport(Call& call, Account& a) {
    const Catalogue& c = *catalogue;
    // Captures the account by reference, so it prints the totals as they are when it is called:
    // answer(1) shows them unchanged, answer(0) after the match was added.
    auto answer = [&a](int status) {
        return fmt::format("{}^0^{}^{}^{}^{}", status, a.exp, a.frags, a.money, a.level);
    };
    // The report is answered whatever happens, because the next map waits for it.
    const std::string* token = call.get("token");
    // A field sent as 0 differs from a missing one: 0 is a value, while a missing or malformed
    // field is nullopt and ends in status 1. These checks all stand before the first write to the
    // account.
    auto deltaExp = call.integer("deltaexp");
    auto deltaFrags = call.integer("deltafrags");
    auto deltaKills = call.integer("deltakills");
    auto deltaMoney = call.integer("deltamoney");
    auto dead = call.integer("dead");
    auto win = call.integer("win");
    auto mission = call.integer("mission");
    const std::string* crc = call.get("crc");
    if (!token || !signing::sameDigest(*token, a.token) || !deltaExp || !deltaFrags || !deltaKills ||
        !deltaMoney || !dead || !win || !mission || !crc)
        return answer(1);
    // Added as unsigned so that large values wrap instead of overflowing a signed integer:
    // 2147483647 and 1 give -2147483648. deltaKills serves only this check and is not added to the
    // account.
    auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(*deltaFrags) +
                                         static_cast<std::uint32_t>(*deltaKills));
    if (*crc != signing::mox2Crc(sum, settings.mox2Addend)) return answer(1);

    const auto& caps = c.rewards;
    std::int64_t exp = clampTo(*deltaExp, caps.maxMatchExp);
    std::int64_t money = clampTo(*deltaMoney, caps.maxMatchMoney);
    // exp is 64 bits wide, so the sum cannot overflow before it is cut to INT32_MAX.
    a.exp = static_cast<std::int32_t>(std::min<std::int64_t>(a.exp + exp, INT32_MAX));
    a.frags += static_cast<std::int32_t>(clampTo(*deltaFrags, caps.maxMatchFrags));
    a.deaths += static_cast<std::int32_t>(clampTo(*dead, caps.maxMatchFrags));
    a.money += money;
    // giveGold in Shop.cpp pays this amount a second time when asked for exactly that sum, then
    // sets it to 0. Each accepted report overwrites it, so an offer from an earlier match lapses.
    a.unclaimedMatchMoney = money;
    // The highest level is c.levels - 1. Going from level 4 to 6 with a newLevelBonus of 100 pays
    // 200; a result at or below the present level changes nothing.
    std::int32_t level = std::min(levels::GetLevel(a.exp, a.level, c.levels), c.levels - 1);
    if (level > a.level) {
        a.money += static_cast<std::int64_t>(level - a.level) * c.newLevelBonus;
        a.level = level;
    }
    // Nothing is paid for the mission yet. finishMission looks for this number and sets it back to
    // 0, so 0 stands for no win waiting and a mission number has to be above it.
    if (*win != 0 && *mission > 0 && c.mission(static_cast<std::int32_t>(*mission)))
        a.pendingMissionWin = *mission;
    return answer(0);
}

/// The hundred players with the most experience.
Answer GameServer::Impl::topPlayers() {
    // Starts as an array so that an empty store still answers [] and not null.
    json data = json::array();
    for (const auto& row : store.top(kTopCount))
        data.push_back({{"uid", row.uid}, {"name", row.name}, {"exp", row.exp}});
    return {json{{"data", data}}.dump()};
}

/// Pays a story task once: from the task list, or as a claim whose progress has reached the target.
Answer GameServer::Impl::claimTask(Call& call, Account& a) {
    const Catalogue& c = *catalogue;
    // The number of the day: a time of 172900 seconds falls in day 2, and the number changes every
    // 86400 seconds.
    const std::int64_t today = call.now / kDay;
    auto taskId = call.integer("task");
    const CatalogueTask* task = taskId ? c.task(static_cast<std::int32_t>(*taskId)) : nullptr;
    const std::string* progressText = call.get("progress");
    // The mere presence of the progress field makes the request a claim, which must show that its
    // target is reached and is answered with {} on refusal; without it the answer lists avail,
    // task and score.
    bool storyClaim = progressText != nullptr;
    if (!task || task->daily) {
        if (storyClaim) return {"{}"};
        // The pair under avail turns into an array, since its first element is no string: with 500
        // money it reads [0,500], paid now and held in total.
        return {json{{"avail", {0, a.money}}, {"task", taskId.value_or(0)}, {"score", 0}}.dump()};
    }
    TaskState& state = a.tasks[task->id];
    json out = storyClaim ? json::object()
                          : json{{"avail", {0, a.money}}, {"task", task->id}, {"score", state.score}};
    // For a story task bit 0 alone means paid. reportTask uses three bits of the same field for a
    // daily task, and daily tasks never get this far.
    if (state.paidBits & 1) return {out.dump()};
    if (storyClaim) {
        // Paid when the first progress counter has reached the task's target.
        auto reached = text::toInt(text::split(*progressText, ';')[0]);
        // Only the first number of each list counts: progress 12;3 against params 10;5 compares 12
        // with 10 and pays. When either is not a number, the claim is refused.
        auto target = text::toInt(text::split(task->params, ';')[0]);
        if (!reached || !target || *reached < *target) return {"{}"};
        if (progressText->size() <= kMaxProgressBytes && text::plainAscii(*progressText))
            state.progress = *progressText;
    }
    state.score = std::max(state.score, 1);
    // Set whether or not grant accepts the rewards below, so a reward it refuses is not tried
    // again by a later claim.
    state.paidBits |= 1;
    state.day = today;
    a.money += task->money;
    std::string bonus;
    if (!task->bonus.empty()) {
        // Names only what grant accepted, as token and count in turn, such as i3;2;w5;1.
        for (const auto& reward : parseRewards(task->bonus, "task"))
            if (grant(a, reward.token, reward.count, call.now))
                bonus += fmt::format("{}{};{}", bonus.empty() ? "" : ";", reward.token, reward.count);
    }
    if (storyClaim) {
        out["money"] = task->money;
        if (!bonus.empty()) out["bonus"] = bonus;
    } else {
        out = {{"avail", {task->money, a.money}}, {"task", task->id}, {"score", state.score}};
    }
    return {out.dump()};
}

/// A daily task's score pays each of its three rewards once; a story task only keeps its progress.
Answer GameServer::Impl::reportTask(Call& call, Account& a) {
    const Catalogue& c = *catalogue;
    const std::int64_t today = call.now / kDay;
    auto taskId = call.integer("task");
    auto score = call.integer("score");
    const CatalogueTask* task = taskId ? c.task(static_cast<std::int32_t>(*taskId)) : nullptr;
    if (task && !task->daily) {
        // A story task's report keeps its progress for the claim; it pays nothing.
        const std::string* p = call.get("progress");
        // Progress stays as it was once bit 0 says that the claim has been paid.
        TaskState& state = a.tasks[task->id];
        if (p && !(state.paidBits & 1) && p->size() <= kMaxProgressBytes && text::plainAscii(*p))
            state.progress = *p;
        return {"{}"};
    }
    if (!task || !score || *score < 0) return {"{}"};
    TaskState& state = a.tasks[task->id];
    // A finished daily task starts again on a later day, so a lower score is accepted then.
    if (state.day != today) {
        // Cleared only on a change of day, so several reports on one day add up: score 1 and later
        // score 4 leave paidBits at 5.
        state.paidBits = 0;
        state.giftGiven = false;
    }
    state.day = today;
    // The score is a set of three flags, not a quantity: 13 is cut to 5, which earns the first and
    // third reward. A later report replaces it; what has been paid is remembered in paidBits
    // alone.
    state.score = static_cast<std::int32_t>(*score & 7);
    if (const std::string* p = call.get("progress");
        p && p->size() <= kMaxProgressBytes && text::plainAscii(*p))
        state.progress = *p;
    json out = json::object();
    // Bit 0 pays the first entry, bit 1 the second and bit 2 the third, so a daily task's bonus
    // must parse to at least three rewards.
    auto rewards = parseRewards(task->bonus, "task");
    std::int64_t money = 0;
    for (int bit = 0; bit < 3; ++bit) {
        if (!(state.score & (1 << bit)) || (state.paidBits & (1 << bit))) continue;
        state.paidBits |= 1 << bit;
        const auto& reward = rewards[static_cast<std::size_t>(bit)];
        // A token that starts with $ is money, which grant has no case for, so it is summed here
        // and added once after the loop.
        if (reward.token[0] == '$')
            money += reward.count;
        else
            grant(a, reward.token, reward.count, call.now);
    }
    if (money) {
        a.money += money;
        out["money"] = money;
    }
    // The three rewards may have been earned over several reports of the day; the gift follows the
    // last of them.
    if (state.paidBits == 7 && !state.giftGiven && !task->gift.empty()) {
        auto parts = text::split(task->gift, ';');
        // A gift of i5;3 gives three of i5; one with no count, or an unreadable count, gives one.
        auto count = parts.size() > 1 ? text::toInt(parts[1]).value_or(1) : 1;
        if (grant(a, parts[0], static_cast<std::int32_t>(count), call.now)) out["gift"] = task->gift;
        // Set even when grant refuses, so the gift is tried only once until the day changes.
        state.giftGiven = true;
    }
    return {out.dump()};
}

/// The end of a mission: pays the win that the match report announced.
Answer GameServer::Impl::finishMission(Call& call, Account& a) {
    const Catalogue& c = *catalogue;
    auto missionId = call.integer("mission");
    auto score = call.integer("score").value_or(0);
    const CatalogueMission* mission = missionId ? c.mission(static_cast<std::int32_t>(*missionId)) : nullptr;
    std::int64_t id = missionId.value_or(0);
    if (!mission)
        return {json{{"avail", {0, a.money}}, {"mission", id}, {"score", 1}, {"firsttime", false}}.dump()};
    // A reference into the account, so writing best below stores the new record.
    std::int32_t& best = a.missions[mission->id];
    bool first = false;
    std::int64_t paid = 0;
    // Only a win that the match report announced is paid, and only once: the end of the
    // mission sends this request twice.
    if (a.pendingMissionWin == mission->id) {
        // A best score below 1 means never won; this test must come before the line that raises
        // it.
        first = best < 1;
        // With money 500 and gold 50 the first win pays 550, and each later one 50.
        paid = first ? mission->money + mission->gold : mission->money / 10;
        a.money += paid;
        a.pendingMissionWin = 0;
        // Kept for the repeated request, which finds no pending win, pays 0 and still answers
        // firsttime as the first did.
        a.lastFirstWin = first ? mission->id : 0;
        // Never lowers the record and never leaves a win at 0: best 0 with score 0 stores 1, best
        // 2 with score 9 and maxscore 3 stores 3.
        best = std::max<std::int32_t>(
            {best, 1, static_cast<std::int32_t>(std::clamp<std::int64_t>(score, 0, mission->maxscore))});
        if (first && !mission->bonus.empty())
            for (const auto& reward : parseRewards(mission->bonus, "mission"))
                grant(a, reward.token, reward.count, call.now);
    } else {
        first = a.lastFirstWin == mission->id;
    }
    // A mission not yet won is answered with 1 too, while its stored score stays as it is.
    std::int32_t answered = std::max(best, 1);
    return {
        json{{"avail", {paid, a.money}}, {"mission", mission->id}, {"score", answered}, {"firsttime", first}}
            .dump()};
}

/// Notes one of the social missions as done.
Answer GameServer::Impl::noteSocialMission(Call& call, Account& a) {
    auto mission = call.integer("mission");
    // The range check keeps the shift between 0 and 3; noting the same mission again sets a bit
    // that is already set.
    if (mission && *mission >= 0 && *mission < kSocialMissions) a.socialDone |= 1 << *mission;
    return {""};
}

/// Pays the reward for all four social missions, once.
Answer GameServer::Impl::collectSocialReward(Call& call, Account& a) {
    const Catalogue& c = *catalogue;
    // 15 is one bit for each of the kSocialMissions numbers 0 to 3, so the two change together.
    // Having done 0, 1 and 2 gives 7, which is not enough.
    if (a.socialCollected || (a.socialDone & 15) != 15) return {"0"};
    a.socialCollected = true;
    a.money += c.rewards.viralMoney;
    // The tokens in viralItems come without the letter, so 5 becomes i5. Zero counts are left out
    // because grant would raise them to one.
    for (const auto& reward : parseRewards(c.rewards.viralItems, "rewards"))
        if (reward.count > 0) grant(a, "i" + reward.token, reward.count, call.now);
    return {"ok"};
}

Answer GameServer::Impl::progress(Call& call, Account& a) {
    switch (call.code) {
        case 201:
            return topPlayers();
        case 300:
            return claimTask(call, a);
        case 301:
            return reportTask(call, a);
        case 667:
            return finishMission(call, a);
        case 901:
            return noteSocialMission(call, a);
        case 902:
            return collectSocialReward(call, a);
        default:
            return {"error"};
    }
}

}  // namespace vexa::server
