/*
 * Turns JSON tables of missions, tasks, packs, offers, clans and unlocks into static catalogues
 * and answers questions about them, such as which mission is open or which pack still has
 * something to sell. The parsers fill shared lists or write straight into the player's profile and
 * the weapon objects, and later queries combine these sources. Profile and inventory are looked up
 * at each use and may be absent. Missions and tasks also release queued callbacks once their table
 * is read. Weapon upgrades and skins address weapons by their index in the inventory, so that
 * table has to be filled before they are parsed.
 */
#include "game/account/Catalogues.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <random>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/base/Format.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Text.h"
#include "game/account/AccountLink.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/Localize.h"
#include "game/core/ResourceManager.h"
#include "game/core/Vexa.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {

namespace {

// Null while the component is not set, which lets callers test for a profile and fall back instead
// of relying on one.
GameParamsScript* profile() { return Vexa::GPS ? &Vexa::GPS.get() : nullptr; }
InventoryScript* inventory() { return Vexa::IS ? &Vexa::IS.get() : nullptr; }

/// A key that must be present, read as text; none for JSON null.
std::optional<std::string> textAt(const Json& obj, std::string_view key) {
    const Json& v = obj.at(key);
    if (v.isNull()) return std::nullopt;
    return v.asText();
}

// For numbers an entry cannot do without: JSON null is an error here, whereas textAt() alone
// leaves the caller free to pick a default.
std::int32_t strictAt(const Json& obj, std::string_view key) {
    auto t = textAt(obj, key);
    if (!t) throw ParseError(fmt::format("\"{}\" is null", key));
    return parseInt32(*t);
}

// Runs the queued callbacks newest first and leaves the stack empty. The flag goes up before the
// first call, so a callback that tests it already finds the table marked as ready.
void drain(std::vector<VoidCallback>& stack, bool& valid) {
    valid = true;
    while (!stack.empty()) {
        // Moved out and popped before the call, because a callback may push another one onto this
        // stack. The loop then runs that one too, and no reference into the vector is held while
        // it may reallocate.
        VoidCallback cb = std::move(stack.back());
        stack.pop_back();
        if (cb) cb();
    }
}

// One engine shared by the mission and daily task draws, seeded once on the first draw.
std::mt19937& rng() {
    static std::mt19937 engine(std::random_device{}());
    return engine;
}

// Unix seconds, from the account link's clock when one is set and from the device's clock
// otherwise. The time windows of offers and starter packs are measured against this.
double utcNow() {
    AccountLink& link = AccountLink::get();
    if (link.serverTime) return link.serverTime();
    return static_cast<double>(std::time(nullptr));
}

// Zero without an inventory, so loops over the weapons simply do not run.
std::int32_t weaponCount() {
    InventoryScript* is = inventory();
    return is ? static_cast<std::int32_t>(is->weaponParams.size()) : 0;
}

// An index outside the table and an empty slot both give null, so callers need a single test. The
// sign is checked before the cast, as a negative number would become a huge unsigned index.
WeaponParamsObj* weapon(std::int32_t w) {
    InventoryScript* is = inventory();
    if (!is || w < 0 || static_cast<std::size_t>(w) >= is->weaponParams.size()) return nullptr;
    const Ref<WeaponParamsObj>& r = is->weaponParams[static_cast<std::size_t>(w)];
    return r ? &r.get() : nullptr;
}

// The profile's table may be shorter than the inventory's; a weapon beyond its end counts as not
// owned.
bool weaponOwned(const GameParamsScript& gps, std::int32_t w) {
    return w >= 0 && static_cast<std::size_t>(w) < gps.inventarWeapons.size() &&
           gps.inventarWeapons[static_cast<std::size_t>(w)] > 0;
}

// Bounds-checked read of a profile table. An index outside the table yields 0, which the callers
// take as not owned.
template <class V>
std::int32_t flag(const V& table, std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < table.size() ? table[static_cast<std::size_t>(i)] : 0;
}

}  // namespace

// Rewards.

namespace {
// Reads pairs of token and count split by semicolons: "w12;1;i3;5" gives {1, 12} a count of 1 and
// {0, 3} a count of 5. A token that starts with neither letter is read as a plain number of kind
// 0. A last token without a count is dropped, and when the same key comes twice the later count
// stays.
RewardMap parseRewards(std::string_view text, bool task) {
    RewardMap out;
    const std::vector<std::string> f = text::split(text, ';');
    if (f.size() < 2) return out;
    for (std::size_t k = 0; k < f.size() / 2; ++k) {
        const std::string& token = f[2 * k];
        const std::int32_t count = parseInt32(f[2 * k + 1]);
        BonusDesc key;
        // In task rewards whatever follows $ or # is ignored, and the pair's position becomes the
        // second half of the key. That keeps equal signs apart: "$;100;$;50" yields {-1, 0} with
        // 100 and {-1, 1} with 50.
        if (task && !token.empty() && token[0] == '$')
            key = {-1, static_cast<std::int32_t>(k)};
        else if (task && !token.empty() && token[0] == '#')
            key = {-2, static_cast<std::int32_t>(k)};
        else if (!token.empty() && token[0] == 'w')
            key = {1, parseInt32(std::string_view(token).substr(1))};
        else if (!token.empty() && token[0] == 'i')
            key = {0, parseInt32(std::string_view(token).substr(1))};
        else
            key = {0, parseInt32(token)};
        out[key] = count;
    }
    return out;
}
}  // namespace

RewardMap MissionHelper::parseBonus(std::string_view text) { return parseRewards(text, false); }
RewardMap TaskHelper::parseBonus(std::string_view text) { return parseRewards(text, true); }

// Missions.

std::vector<MissionDesc> MissionBox::missions;
bool MissionBox::isValid = false;
std::vector<VoidCallback> MissionBox::_eventStack;
// Parallel to missions: entry i holds the unreduced money of missions[i]. Code that replaces the
// list has to refill this too, as parse() and init() do.
std::vector<std::int32_t> MissionBox::parsedMoney_;

// Replaces the whole list. Data that is not an array empties it, and the waiting callbacks run all
// the same.
void MissionBox::parse(const Json& data) {
    const std::size_t n = data.isArray() ? data.size() : 0;
    missions.assign(n, MissionDesc{});
    parsedMoney_.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const Json& e = data.at(i);
        MissionDesc& m = missions[i];
        m.id = strictAt(e, "id");
        m.title = textAt(e, "mapname").value_or("");
        // The fallback title is looked up by mission number, so the id must have been read before
        // this line.
        if (m.title.empty()) m.title = Localize::at("mission_name", m.id);
        m.desc = textAt(e, "desc").value_or("");
        m.ico = textAt(e, "ico").value_or("");
        if (auto s = textAt(e, "score")) m.score = parseInt32(*s);
        if (auto w = textAt(e, "wave")) {
            std::vector<std::int32_t> wave;
            // The waves are numbers split by single spaces, unlike the semicolons used in params
            // and bonus.
            for (const std::string& part : text::split(*w, ' ')) wave.push_back(parseInt32(part));
            m.wave = std::move(wave);
        }
        m.id = strictAt(e, "id");
        m.mapId = textAt(e, "map_id").value_or("");
        m.maxscore = strictAt(e, "maxscore");
        m.type = static_cast<MissionType>(strictAt(e, "type"));
        if (auto p = textAt(e, "params"))
            m.config = parseMissionParams(static_cast<std::int32_t>(m.type), *p);
        else
            m.config = {0, 0};
        m.money = strictAt(e, "money");
        // Kept before updateMissions() can lower m.money for a mission that already has a score.
        parsedMoney_[i] = m.money;
        m.gold = strictAt(e, "gold");
        // The data states the opposite: "online" of 0 makes the mission an offline one, any other
        // number does not.
        m.offline = strictAt(e, "online") == 0;
        if (auto b = textAt(e, "bonus")) m.bonus = MissionHelper::parseBonus(*b);
    }
    // Comes last, so the callbacks find the complete list.
    drain(_eventStack, isValid);
}

// Takes a finished table instead of JSON. It neither raises isValid nor runs the waiting
// callbacks; only parse() does that.
void MissionBox::init(std::vector<MissionDesc> table) {
    missions = std::move(table);
    parsedMoney_.clear();
    for (const MissionDesc& m : missions) parsedMoney_.push_back(m.money);
}

// Pads with zeros to at least six numbers, so that "30;60" becomes {30, 60, 0, 0, 0, 0}, while a
// longer text keeps all its fields. The mission type has no influence on the result.
std::vector<std::int32_t> MissionBox::parseMissionParams(std::int32_t, std::string_view text) {
    const std::vector<std::string> f = text::split(text, ';');
    std::vector<std::int32_t> out(std::max<std::size_t>(f.size(), 6), 0);
    for (std::size_t i = 0; i < f.size(); ++i) out[i] = parseInt32(f[i]);
    return out;
}

// Reduces a number to the digit that decides its plural form. 10 to 20 share form 0, so 13 gives
// 0, while 21 gives 1 and 34 gives 4.
std::int32_t MissionBox::form(std::int32_t n) { return n >= 10 && n <= 20 ? 0 : n % 10; }

namespace {
// Form 1 takes the second name, 2 to 4 the third, and the rest the first: 21 uses `one`, 3 uses
// `few`, 15 uses `base5`. The names are keys for Localize, not words to show.
std::string pluralName(std::string_view base5, std::string_view one, std::string_view few, std::int32_t n) {
    const std::int32_t f = MissionBox::form(n);
    const std::string_view name = f == 1 ? one : (f >= 2 && f <= 4) ? few : base5;
    return Localize::text(name);
}
}  // namespace

// Above 60 seconds only whole minutes are shown and the remainder is dropped: 150 gives 2 minutes,
// while 60 is still shown as seconds. The result ends with a space.
std::string MissionBox::timeText(std::int32_t s) {
    if (s > 60) {
        const std::int32_t m = s / 60;
        return fmt::format("{} {} ", m, pluralName("minutes", "minutu", "minuty", m));
    }
    return fmt::format("{} {} ", s, pluralName("seconds", "secondu", "secondy", s));
}

std::string MissionBox::GetMissionDesc(const MissionDesc& m) {
    const auto kind = static_cast<std::int32_t>(m.type);
    // parse() casts the type number without a range check, so it is tested here before it serves
    // as an index into the localised patterns.
    if (kind < 0 || kind > 8) return {};
    std::string pattern = Localize::at("MissionType", kind);
    // A mission without params has only two config entries, and init() accepts any length, so a
    // missing entry reads as 0.
    auto cfg = [&](std::size_t i) { return i < m.config.size() ? m.config[i] : 0; };
    auto monsters = [&](std::int32_t n) { return pluralName("monsters", "monstra", "monstra", n); };
    switch (m.type) {
        case MissionType::holdNSeconds:
            return formatText(pattern, timeText(cfg(1)));
        case MissionType::killNMonsters:
            return formatText(pattern, std::to_string(cfg(0)), monsters(cfg(0)));
        case MissionType::findNitems:
            return formatText(pattern, std::string("name_of_prefab"));
        case MissionType::findNitemsInMSeconds:
            return formatText(pattern, std::string("name_of_prefab"), timeText(cfg(1)));
        case MissionType::killNMonstersInMSeconds:
            return formatText(pattern, std::to_string(cfg(0)), monsters(cfg(0)), timeText(cfg(1)));
        case MissionType::survival:
            return formatText(pattern, std::to_string(cfg(1)));
        default:
            return pattern;
    }
}

// Stores the score in the first mission with this id and ignores an unknown id. Money, gold and
// the enabled flags of the following missions do not change until updateMissions() runs.
void MissionBox::updateMission(std::int32_t id, std::int32_t value) {
    for (MissionDesc& m : missions)
        if (m.id == id) {
            m.score = value;
            return;
        }
}

// Compares by value because the select and find methods hand out copies. A copy taken before the
// mission's score, money or enabled flag changed no longer matches, and the result is then -1.
std::int32_t MissionBox::indexOf(const MissionDesc& m) {
    for (std::size_t i = 0; i < missions.size(); ++i) {
        const MissionDesc& o = missions[i];
        if (o.id == m.id && o.title == m.title && o.desc == m.desc && o.mapId == m.mapId &&
            o.score == m.score && o.maxscore == m.maxscore && o.ico == m.ico && o.type == m.type &&
            o.config == m.config && o.gold == m.gold && o.money == m.money && o.bonus == m.bonus &&
            o.enabled == m.enabled && o.offline == m.offline && o.wave == m.wave)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Gives the position of the first mission without a score, not its id, ready for selectMission().
// Scores of 3, 0, 0 give 1. When all have a score it is the last position, and for an empty list
// it is -1.
std::int32_t MissionBox::selectMissionId() {
    for (std::size_t i = 0; i < missions.size(); ++i)
        if (missions[i].score < 1) return static_cast<std::int32_t>(i);
    return static_cast<std::int32_t>(missions.size()) - 1;
}

MissionDesc MissionBox::selectMission(std::int32_t index) {
    if (missions.empty()) return {};
    const auto n = static_cast<std::int32_t>(missions.size());
    std::int32_t i = index % n;
    // In C++ the remainder keeps the sign of the index, so negative ones are shifted back into
    // range. With five missions, index 5 wraps to the first and -1 to the last.
    if (i < 0) i += n;
    return missions[static_cast<std::size_t>(i)];
}

std::vector<MissionDesc> MissionBox::selectMissions(std::int32_t) { return missions; }

// Recomputes rewards and enabled flags in one pass in list order. It reads the scores and the
// profile's mission unlocks, so it has to run again after either has changed.
void MissionBox::updateMissions() {
    const GameParamsScript* gps = profile();
    std::int32_t previousScore = 0;
    for (std::size_t i = 0; i < missions.size(); ++i) {
        MissionDesc& m = missions[i];
        const std::int32_t ownScore = m.score;
        // A mission that already has a score pays no gold. The division is a whole-number one:
        // 1250 in the catalogue pays 125, and 25 pays 2.
        if (m.score >= 1) {
            m.gold = 0;
            // A replay pays a tenth of the money the catalogue gives, however often this runs.
            m.money = (i < parsedMoney_.size() ? parsedMoney_[i] : m.money) / 10;
        }
        // The first mission is open from the start; the others need a score on the one before or
        // an unlock in the profile. Scores of 2, 0, 0 open the first two missions and leave the
        // third shut unless it is unlocked.
        m.enabled = i == 0 || previousScore > 0 || (gps && gps->missionUnlock.ContainsKey(m.id));
        previousScore = ownScore;
    }
}

// An unknown id yields the first mission, so the result does not prove that the id exists; compare
// its id field for that.
MissionDesc MissionBox::FindMissionById(std::int32_t id) {
    for (const MissionDesc& m : missions)
        if (m.id == id) return m;
    return missions.empty() ? MissionDesc{} : missions.front();
}

// Follows the fallback of FindMissionById(): for an id that is not in the list, the answer is that
// of the first mission.
bool MissionBox::isEnabled(std::int32_t id) { return FindMissionById(id).enabled; }

// Tosses a coin for each open mission in turn and takes the first hit, so earlier missions are
// favoured: the second open one wins about one draw in four. If no toss succeeds, the first
// mission is returned whether it is open or not.
MissionDesc MissionBox::RandomMission() {
    std::uniform_real_distribution<float> draw(0.0f, 1.0f);
    for (const MissionDesc& m : missions)
        if (m.enabled && draw(rng()) > 0.5f) return m;
    return missions.empty() ? MissionDesc{} : missions.front();
}

// Applies the server's answer to a finished mission. The second value of "avail" becomes the
// player's money. The same id and score are offered to both missions and tasks, and a list that
// does not hold the id ignores them.
void MissionBox::applyEndAnswer(const Json& answer) {
    const Json& avail = answer.at("avail");
    if (GameParamsScript* gps = profile()) gps->playerMoney = parseInt32(avail.at(1).asText());
    const auto mission = static_cast<std::int32_t>(answer.at("mission").asInt());
    const auto score = static_cast<std::int32_t>(answer.at("score").asInt());
    updateMission(mission, score);
    TaskBox::updateTask(mission, score);
}

// Tasks.

std::vector<std::shared_ptr<TaskDesc>> TaskBox::tasks;
bool TaskBox::isValid = false;
std::vector<VoidCallback> TaskBox::_eventStack;

// A daily3 task keeps three separate parts in the low three bits of its score and needs all of
// them: 7 is complete, while 3 and 5 are not. Other types are complete with any positive score.
bool TaskDesc::isCompleted() const { return type == TaskType::daily3 ? (score & 7) == 7 : score > 0; }

// Works like parseMissionParams(), except that a field which is no number is kept as text. Places
// added to reach six entries stay default-constructed.
std::vector<TaskValue> TaskBox::parseTaskParams(std::int32_t, std::string_view text) {
    const std::vector<std::string> f = text::split(text, ';');
    std::vector<TaskValue> out(std::max<std::size_t>(f.size(), 6));
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (auto v = tryParseInt32(f[i]))
            out[i] = *v;
        else
            out[i] = f[i];
    }
    return out;
}

// Builds new task objects on each call. Code that holds a pointer sees later changes to that task,
// but after another parse it still holds the former object.
void TaskBox::parse(const Json& data) {
    const std::size_t n = data.isArray() ? data.size() : 0;
    tasks.assign(n, nullptr);
    for (std::size_t i = 0; i < n; ++i) {
        const Json& e = data.at(i);
        auto t = std::make_shared<TaskDesc>();
        tasks[i] = t;
        t->id = strictAt(e, "id");
        std::string name;
        // Read with find() because "name" may be absent altogether; keys read through textAt() may
        // be null but have to exist.
        if (const Json* v = e.find("name"); v && !v->isNull()) name = v->asText();
        t->title = name.empty() ? Localize::at("task_name", t->id) : name;
        t->ico = textAt(e, "ico").value_or("");
        if (auto s = textAt(e, "score")) t->score = parseInt32(*s);
        if (auto d = textAt(e, "dt")) t->dt = parseDate(*d);
        t->id = strictAt(e, "id");
        t->episode = strictAt(e, "grp_id");
        if (auto d = textAt(e, "daily")) t->daily = parseInt32(*d) == 1;
        t->type = static_cast<TaskType>(strictAt(e, "type"));
        if (auto p = textAt(e, "params"))
            t->config = parseTaskParams(static_cast<std::int32_t>(t->type), *p);
        else
            t->config = {0, 0};
        // The starting progress for an entry without one; selectTasks() puts the same four zeros
        // back when it reopens a daily task.
        t->progress = {0, 0, 0, 0};
        if (const Json* p = e.find("progress"); p && !p->isNull())
            t->progress = parseTaskParams(static_cast<std::int32_t>(t->type), p->asText());
        t->money = strictAt(e, "money");
        t->gold = strictAt(e, "gold");
        if (auto b = textAt(e, "bonus")) t->bonus = TaskHelper::parseBonus(*b);
    }
    drain(_eventStack, isValid);
}

std::vector<std::shared_ptr<TaskDesc>> TaskBox::selectTasks() {
    // The device clock is also what updateTask() stamps tasks with, so both mean the same day by
    // today.
    return selectTasks(static_cast<double>(std::time(nullptr)));
}

// Offers the first unfinished task of each of the episodes 1 to 4 and, if that gives fewer than
// three, at most one daily task. This is more than a query: it resets finished daily tasks that
// have rested long enough and stamps the chosen one with today's date.
std::vector<std::shared_ptr<TaskDesc>> TaskBox::selectTasks(double nowUnix) {
    std::vector<std::shared_ptr<TaskDesc>> out;
    for (std::int32_t e = 1; e <= 4; ++e)
        for (const auto& t : tasks)
            if (t && t->episode == e && t->score < 1) {
                out.push_back(t);
                // Leaves only the inner loop, so that one task at most comes from each episode.
                break;
            }
    if (out.size() >= 3) return out;

    const DateTime today = localDateFromUnix(nowUnix);
    DateTime midnight = today;
    midnight.hour = midnight.minute = midnight.second = midnight.millisecond = 0;
    std::vector<std::shared_ptr<TaskDesc>> candidates;
    std::shared_ptr<TaskDesc> chosen;
    bool doneToday = false;
    for (const auto& t : tasks) {
        if (!t || !t->daily) continue;
        // A task without a date counts as one from the year 1: it is not today's, and its resting
        // time is long over.
        const DateTime dt = t->dt.value_or(DateTime{1, 1, 1});
        const bool completed = t->type == TaskType::daily3 ? (t->score & 7) == 7 : t->score >= 1;
        if (completed) {
            if (dt.sameDate(today)) {
                // A daily task finished today ends the search and blocks the random draw below, so
                // no new one is drawn until the date changes.
                doneToday = true;
                break;
            }
            // A finished task rests for eight hours from its stored time. One finished at 22:00
            // can come back after 06:00 the next day; one finished at 09:00 is held back by the
            // date test above until midnight.
            if (unixFromLocalDate(dt) + 8 * 3600 >= nowUnix) continue;
            // Reopens the task as if it had not been played. This happens to each rested task the
            // loop reaches, not just to the one drawn afterwards.
            t->score = 0;
            t->progress = {0, 0, 0, 0};
            candidates.push_back(t);
        } else {
            // An unfinished task that carries today's date was picked earlier today, so it is
            // offered again instead of a new draw. If several carry the date, the last one counts.
            if (dt.sameDate(today)) chosen = t;
            candidates.push_back(t);
        }
    }
    if (chosen) {
        chosen->dt = midnight;
        out.push_back(chosen);
    } else if (!doneToday && !candidates.empty()) {
        // Both bounds are inclusive, hence the minus one; the test for an empty list above keeps
        // that from wrapping round.
        std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
        const auto& t = candidates[pick(rng())];
        // The stamp makes the draw last: the next call today finds this task by its date and does
        // not draw again.
        t->dt = midnight;
        out.push_back(t);
    }
    return out;
}

void TaskBox::updateTask(std::int32_t id, std::int32_t value) {
    for (const auto& t : tasks)
        if (t && t->id == id) {
            t->score = value;
            // selectTasks() needs this stamp to tell whether a daily task was finished today and
            // when its eight hours are over.
            t->dt = localDateFromUnix(static_cast<double>(std::time(nullptr)));
            return;
        }
}

// Collects the tasks of an episode in list order, finished ones included. The story is empty when
// the episode has none.
TaskStoryDesc TaskBox::FindStory(std::int32_t episode) {
    TaskStoryDesc out;
    for (const auto& t : tasks)
        if (t && t->episode == episode) out.story.push_back(t);
    return out;
}

// Falls back to the first task for an unknown id and gives null when the list is empty, so callers
// have to test the pointer and, where it matters, the id.
std::shared_ptr<TaskDesc> TaskBox::FindTaskById(std::int32_t id) {
    for (const auto& t : tasks)
        if (t && t->id == id) return t;
    return tasks.empty() ? nullptr : tasks.front();
}

bool TaskBox::isMenuTask(TaskType type) { return type == TaskType::buyWeapon || type == TaskType::buyItem; }

// The counterpart of parseTaskParams(): 5, "w3" and 0 become "5;w3;0". An entry that holds neither
// number nor text becomes an empty field, which keeps the others in their places.
std::string TaskBox::EncodeProgress(const std::vector<TaskValue>& p) {
    std::vector<std::string> parts;
    for (const TaskValue& v : p) {
        if (const auto* i = std::get_if<std::int32_t>(&v))
            parts.push_back(std::to_string(*i));
        else if (const auto* s = std::get_if<std::string>(&v))
            parts.push_back(*s);
        else
            parts.emplace_back();
    }
    return text::join(parts, ";");
}

// Packs.

std::optional<std::vector<std::shared_ptr<PackInfo>>> PackBox::packs;
// Players who registered before this day have their starter pack window counted from here instead
// of from their registration.
const DateTime PackBox::STARTER_MINTIME{2018, 2, 27};
// Optional filter supplied from outside. While it is empty, list() does not leave out packs for
// want of a price.
std::function<bool(const PackInfo&)> PackBox::hasPrice;

// Reads each pack's contents from pairs like those of the rewards, with its own letters:
// "w5;1;q2;1" is weapon 5 once and weapon skin 2 once. The cnt and items lists grow together, so
// entry k of one belongs to entry k of the other.
void PackBox::parse(const Json& data) {
    const std::size_t n = data.isArray() ? data.size() : 0;
    // The slots stay null until their pack has been read in full, which is why the readers below
    // test each pointer.
    packs = std::vector<std::shared_ptr<PackInfo>>(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Json& e = data.at(i);
        auto value = textAt(e, "value");
        if (!value) throw ParseError("pack without entries");
        const std::vector<std::string> f = text::split(*value, ';');
        auto p = std::make_shared<PackInfo>();
        p->price = strictAt(e, "price");
        p->id = strictAt(e, "id");
        if (auto t = textAt(e, "type")) p->type = parseInt32(*t);
        p->icon = textAt(e, "icon");
        for (std::size_t k = 0; k < f.size() / 2; ++k) {
            const std::string& token = f[2 * k];
            p->cnt.push_back(parseInt32(f[2 * k + 1]));
            const std::int32_t num =
                parseInt32(token.empty() ? std::string_view() : std::string_view(token).substr(1));
            InventarType kind = InventarType::items;
            switch (token[0]) {
                case 'w':
                    kind = InventarType::weapons;
                    break;
                case 'q':
                    kind = InventarType::weaponSkin;
                    break;
                case 'k':
                    kind = InventarType::skin;
                    break;
                case 'c':
                    kind = InventarType::clothes;
                    break;
                default:
                    break;
            }
            p->items.emplace_back(kind, num);
        }
        (*packs)[i] = p;
        // A pack of type 2 sells a single item, and its price replaces the one in the profile's
        // table for that item. Without a profile, or with a number outside the table, the price is
        // not passed on.
        if (p->type == 2) {
            if (p->items.empty()) throw ParseError("a pack of one item without its item");
            GameParamsScript* gps = profile();
            const std::int32_t num = p->items.front().Num;
            if (gps && num >= 0 && static_cast<std::size_t>(num) < gps->inventarItemPrice1.size())
                gps->inventarItemPrice1[static_cast<std::size_t>(num)] = PriceValue(p->price, true);
        }
    }
}

// True as soon as one entry is not yet the player's, so a pack remains available until all of it
// is owned. Entries of kind `items` have no ownership to test: they keep the pack available,
// unless skipitems tells the loop to pass over them. An empty list or an absent profile gives
// false.
bool PackBox::ValidateAll(const std::vector<FastInventar>& items, bool skipitems) {
    const GameParamsScript* gps = profile();
    if (!gps) return false;
    for (const FastInventar& fi : items) {
        switch (static_cast<InventarType>(fi.Type)) {
            case InventarType::weapons:
                if (!weaponOwned(*gps, fi.Num)) return true;
                break;
            case InventarType::weaponSkin:
                if (flag(gps->weaponsSkin, fi.Num) < 1) return true;
                break;
            case InventarType::clothes:
                if (flag(gps->playerIsClothes, fi.Num) < 1) return true;
                break;
            case InventarType::skin:
                if (flag(gps->playerSkins, fi.Num) < 1) return true;
                break;
            case InventarType::items:
                if (!skipitems) return true;
                break;
            default:
                return true;
        }
    }
    return false;
}

// Judges a pack by its first entry alone. Without a profile, without entries, or for a kind not
// listed here the answer is true, where ValidateAll() answers false for the first two.
bool PackBox::ValidateType0(const std::vector<FastInventar>& items) {
    const GameParamsScript* gps = profile();
    if (items.empty() || !gps) return true;
    const FastInventar& fi = items.front();
    switch (static_cast<InventarType>(fi.Type)) {
        case InventarType::weapons:
            return !weaponOwned(*gps, fi.Num);
        case InventarType::weaponSkin:
            return flag(gps->weaponsSkin, fi.Num) < 1;
        case InventarType::skin:
            return flag(gps->playerSkins, fi.Num) <= 0;
        default:
            return true;
    }
}

bool PackBox::ValidateStartePack(const PackInfo& pack, double now) {
    const GameParamsScript* gps = profile();
    if (!gps) return false;
    DateTime regDate = gps->registerTime;
    // Only the comparison with STARTER_MINTIME uses the bare date; the window itself counts from
    // the full registration time. A registration on 10 March 2018 at 15:00 closes on 11 March at
    // 15:00, while one from January 2018 closes on 28 February at 00:00.
    regDate.hour = regDate.minute = regDate.second = regDate.millisecond = 0;
    // The registration is a local time, compared with the UTC clock as stated.
    const double end = regDate < STARTER_MINTIME ? unixFromUtcDate(STARTER_MINTIME) + 86400
                                                 : unixFromUtcDate(gps->registerTime) + 86400;
    if (end - now < 0) return false;
    // Items are skipped, so a starter pack whose weapons, skins and clothes are all owned
    // disappears even if it also holds items.
    return ValidateAll(pack.items, true);
}

// The sign is turned round so that higher types come first. Equal types give 0, which leaves their
// order to the sort.
int PackBox::sortPacks(const PackInfo& x, const PackInfo& y) {
    return -(x.type < y.type ? -1 : x.type > y.type ? 1 : 0);
}

std::vector<std::shared_ptr<PackInfo>> PackBox::list(bool onlyVisible) { return list(onlyVisible, utcNow()); }

// Takes the time as an argument because only starter packs depend on it. Packs without entries are
// dropped before the ownership tests.
std::vector<std::shared_ptr<PackInfo>> PackBox::list(bool onlyVisible, double now) {
    std::vector<std::shared_ptr<PackInfo>> out;
    if (!packs) return out;
    for (const auto& p : *packs) {
        if (!p || p->items.empty()) continue;
        // Packs of type 2 are left out of the visible list; FindPackOfItem() is the way to reach
        // them.
        if (onlyVisible && (p->type == 2 || (hasPrice && !hasPrice(*p)))) continue;
        // The type selects the test: 0 looks at the first entry only, 128 adds the starter window,
        // and other types need at least one entry that is not owned or is of kind `items`.
        const bool ok = p->type == 0     ? ValidateType0(p->items)
                        : p->type == 128 ? ValidateStartePack(*p, now)
                                         : ValidateAll(p->items, false);
        if (ok) out.push_back(p);
    }
    // The sort is stable, so packs of the same type keep their order in the table.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return sortPacks(*a, *b) < 0; });
    return out;
}

// Returns an empty pack rather than null when nothing matches, so the result can be read without a
// test.
std::shared_ptr<PackInfo> PackBox::FindPackOfItem(FastInventar fi) {
    if (packs)
        for (const auto& p : *packs)
            if (p && p->type == 2 && !p->items.empty() && p->items.front().Num == fi.Num) return p;
    return std::make_shared<PackInfo>();
}

// Offers.

std::vector<std::shared_ptr<Offer>> OfferBox::_list;
// These four tables gather the effects of the current offers for quick lookup by number or name.
// The parse() methods of the offers write to them, and init() empties them first.
std::map<std::int32_t, float> OfferBox::weapons;
std::map<std::int32_t, float> OfferBox::items;
BankOffers OfferBox::bank;
std::map<std::string, std::int32_t, std::less<>> OfferBox::special;

// Entries are split by commas, with an optional factor after the equals sign: "w5=0.7,i3" sets
// weapon 5 to 0.7 and item 3 to the default of 0.5. An offer read later overrides an earlier
// factor for the same number.
void OfferDiscount::parse(std::string_view text) {
    for (const std::string& e : text::split(text, ',')) {
        const std::vector<std::string> parts = text::split(e, '=');
        const std::int32_t number = parseInt32(std::string_view(parts[0]).substr(parts[0].empty() ? 0 : 1));
        const float factor = parts.size() > 1 ? parseFloat(parts[1]) : 0.5f;
        if (e.empty()) continue;
        if (e[0] == 'w') {
            OfferBox::weapons[number] = factor;
            list.push_back({InventarType::weapons, number});
        } else if (e[0] == 'i') {
            OfferBox::items[number] = factor;
            list.push_back({InventarType::items, number});
        }
    }
}

// Drops the first character of each entry and enters the remaining number with a factor of 1.
void OfferBank::parse(std::string_view text) {
    for (const std::string& e : text::split(text, ',')) {
        const std::int32_t number = parseInt32(std::string_view(e).substr(e.empty() ? 0 : 1));
        list.push_back(number);
        OfferBox::bank[number] = 1.0f;
    }
}

// What the entries say has no influence: one or more of them set "drop" to 2, and further ones do
// not raise it.
void OfferDrop::parse(std::string_view text) {
    for (std::size_t i = 0; i < text::split(text, ',').size(); ++i) OfferBox::special["drop"] = 2;
}

void OfferBox::init(const Json& data) { init(data, utcNow()); }

void OfferBox::init(const Json& data, double now) {
    // Each login's offers stand alone: an offer of an earlier login no longer counts.
    weapons.clear();
    items.clear();
    bank.clear();
    special.clear();
    // Collected apart from _list, which changes only after all entries have been read.
    std::vector<std::shared_ptr<Offer>> fresh;
    const std::size_t n = data.isArray() ? data.size() : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Json& e = data.at(i);
        const std::int32_t t = strictAt(e, "type");
        std::shared_ptr<Offer> offer;
        // The type decides which parse() reads the params below, so the object has to be of the
        // right class before that call.
        switch (t) {
            case 0:
                offer = std::make_shared<Offer>();
                break;
            case 1:
                offer = std::make_shared<OfferDiscount>();
                break;
            case 2:
                offer = std::make_shared<OfferBank>();
                break;
            case 3:
                offer = std::make_shared<OfferDrop>();
                break;
            default:
                throw ParseError(fmt::format("offer type {} is unknown", t));
        }
        offer->type = t;
        offer->expire = parseDate(textAt(e, "expire").value_or(""));
        // A snapshot taken at login, not a running countdown. It is rounded down rather than
        // towards zero, so 0.4 seconds left gives 0 and 0.4 seconds too late gives -1.
        offer->expireSeconds = truncToInt(std::floor(unixFromUtcDate(offer->expire) - now));
        if (auto p = textAt(e, "params")) offer->parse(*p);
        fresh.push_back(offer);
    }
    _list = std::move(fresh);
}

// Cases.

std::vector<FastInventar> CaseBox::selectGameItems(CaseType t) {
    std::vector<FastInventar> out;
    const InventoryScript* is = inventory();
    // Without this test, asking for `none` would list all the objects that are assigned to no
    // case.
    if (t == CaseType::none || !is) return out;
    // Each result pairs a kind with an index into that kind's own table, so the number means
    // nothing without the kind.
    for (std::size_t i = 0; i < is->weaponSkins.size(); ++i)
        if (is->weaponSkins[i] && is->weaponSkins[i]->caseType == t)
            out.emplace_back(InventarType::weaponSkin, static_cast<std::int32_t>(i));
    for (std::size_t i = 0; i < is->itemDesc.size(); ++i) {
        const auto& d = is->itemDesc[i];
        // Cases and keys have a caseType as well. They are left out here because they would
        // otherwise appear among the contents of the case; Find() looks for the case itself.
        if (d && d->caseType == t && d->itemType != ShopItemType::cases && d->itemType != ShopItemType::keys)
            out.emplace_back(InventarType::items, static_cast<std::int32_t>(i));
    }
    for (std::size_t i = 0; i < is->weaponParams.size(); ++i)
        if (is->weaponParams[i] && is->weaponParams[i]->caseType == t)
            out.emplace_back(InventarType::weapons, static_cast<std::int32_t>(i));
    for (std::size_t i = 0; i < is->skins.size(); ++i)
        if (is->skins[i] && is->skins[i]->caseType == t)
            out.emplace_back(InventarType::skin, static_cast<std::int32_t>(i));
    for (std::size_t i = 0; i < is->dressItems.size(); ++i)
        if (is->dressItems[i] && is->dressItems[i]->caseType == t)
            out.emplace_back(InventarType::clothes, static_cast<std::int32_t>(i));
    return out;
}

// The counterpart of selectGameItems(): gives the first shop item that is the case of this type,
// or NONE if there is none.
FastInventar CaseBox::Find(CaseType t) {
    const InventoryScript* is = inventory();
    if (t == CaseType::none || !is) return FastInventar::NONE;
    for (std::size_t i = 0; i < is->itemDesc.size(); ++i) {
        const auto& d = is->itemDesc[i];
        if (d && d->itemType == ShopItemType::cases && d->caseType == t)
            return {InventarType::items, static_cast<std::int32_t>(i)};
    }
    return FastInventar::NONE;
}

// Clans.

std::optional<std::vector<ClanInfo>> Clans::_list;

// Missing text is tolerated and becomes empty when null, but a null number rejects the clan.
ClanInfo Clans::parseClan(const Json& obj) {
    ClanInfo c;
    c.id = strictAt(obj, "id");
    c.name = textAt(obj, "name").value_or("");
    c.shortName = textAt(obj, "sname").value_or("");
    c.players = strictAt(obj, "players");
    c.frags = strictAt(obj, "frags");
    c.kills = strictAt(obj, "kills");
    c.wins = strictAt(obj, "wins");
    c.loses = strictAt(obj, "loses");
    c.owner = strictAt(obj, "owner");
    c.home = textAt(obj, "home").value_or("");
    return c;
}

std::vector<ClanInfo> Clans::parse(const Json& array) {
    std::vector<ClanInfo> out;
    if (array.isArray())
        for (const Json& e : array.items()) out.push_back(parseClan(e));
    // Kept for checkShortName(). Each call replaces the former list, and data that is not an array
    // leaves an empty list, which still counts as loaded.
    _list = out;
    return out;
}

std::vector<ClanMember> Clans::parseMembers(const Json& array) {
    std::vector<ClanMember> out;
    if (!array.isArray()) return out;
    for (const Json& e : array.items()) {
        ClanMember m;
        m.id = strictAt(e, "player");
        // An entry without "type" is taken as type 1, but a type that is present must not be null.
        m.type = e.contains("type") ? strictAt(e, "type") : 1;
        // A member whose name is null is left out of the list and does not fail it.
        if (e.at("name").isNull()) continue;
        m.name = e.at("name").asText();
        m.uid = textAt(e, "uid").value_or("");
        const std::int32_t k = strictAt(e, "kills");
        const std::int32_t d = strictAt(e, "dead");
        // Kills per death: 12 kills and 8 deaths give 1.5. Without a death the result is 0
        // whatever the kills, which avoids a division by zero.
        m.prc = d < 1 ? 0.0f : static_cast<float>(k) / static_cast<float>(d);
        out.push_back(std::move(m));
    }
    return out;
}

// Serves as a set of clan ids: an id that is present maps to true, an absent one is simply not in
// the map, and duplicates merge.
std::map<std::int32_t, bool> Clans::parseXRef(const Json& array) {
    std::map<std::int32_t, bool> out;
    if (array.isArray())
        for (const Json& e : array.items()) out[strictAt(e, "clan")] = true;
    return out;
}

// Upper and lower case are treated alike, so "ABC" is taken if a clan is called "abc". Until a
// clan list has been parsed each name passes.
bool Clans::checkShortName(std::string_view value) {
    if (!_list) return true;
    const std::string wanted = text::toLower(value);
    for (const ClanInfo& c : *_list)
        if (text::toLower(c.shortName) == wanted) return false;
    return true;
}

// Unlocks.

void ItemUnlock::Parse(const Json& array) {
    // Each entry is a letter and a number, so "m12" unlocks mission 12. Unlocks are only added: an
    // id missing from a later array stays unlocked. Mission unlocks show in the enabled flags
    // after the next updateMissions().
    if (!array.isArray()) return;
    GameParamsScript* gps = profile();
    for (const Json& e : array.items()) {
        const std::string t = e.asText();
        const std::int32_t id = parseInt32(t.empty() ? std::string_view() : std::string_view(t).substr(1));
        if (!gps || t.empty()) continue;
        switch (t[0]) {
            case 'w':
                gps->weaponUnlock.set(id, true);
                break;
            case 's':
                gps->specUnlock.set(id, true);
                break;
            case 'i':
                gps->itemUnlock.set(id, true);
                break;
            case 'm':
                gps->missionUnlock.set(id, true);
                break;
            default:
                break;
        }
    }
}

// Weapon upgrades, skins and ranks.

namespace {
// Limits a level to the last entry of its table: level 9 in a table of five gives 4. An empty
// table gives 0 through the outer max, so callers still have to test for an empty table before
// they read from it.
template <class V>
std::int32_t capIndex(std::int32_t level, const V& table) {
    return std::max(0, std::min(level, static_cast<std::int32_t>(table.size()) - 1));
}
}  // namespace

// Keys name the weapon and the upgrade: "3_1" is the accuracy level of weapon 3, with 0 for
// damage, 2 for DeltaShot and 3 for clip size. A missing key means level 0, so the object has to
// describe all weapons at once; a partial one resets the rest.
void WeaponUpgrade::Parse(const Json& wpu) {
    if (!wpu.isObject()) return;
    for (std::int32_t i = 0; i < weaponCount(); ++i) {
        WeaponParamsObj* w = weapon(i);
        if (!w) continue;
        std::int32_t a[4]{};
        for (int k = 0; k < 4; ++k)
            if (const Json* v = wpu.find(fmt::format("{}_{}", i, k))) {
                if (!v->isInt()) throw ParseError("an upgrade level is no integer");
                a[k] = std::max<std::int32_t>(0, static_cast<std::int32_t>(v->asInt()));
            }
        w->currentDamageIndex = capIndex(a[0], w->Damage);
        w->currentAccuracyIndex = capIndex(a[1], w->AccuracyArray);
        w->currentDeltaShotIndex = capIndex(a[2], w->DeltaShotArray);
        w->currentClipSizeIndex = capIndex(a[3], w->clipSize);
        w->initialAmountIndex = 0;
        // Accuracy and DeltaShot are also held as plain values, which have to be refreshed after
        // their index changes.
        if (!w->AccuracyArray.empty())
            w->Accuracy = w->AccuracyArray[static_cast<std::size_t>(w->currentAccuracyIndex)];
        if (!w->DeltaShotArray.empty())
            w->DeltaShot = w->DeltaShotArray[static_cast<std::size_t>(w->currentDeltaShotIndex)];
        if (!w->initialAmountArray.empty()) w->initialAmount = w->initialAmountArray[0];
    }
}

// The five slots are damage, accuracy, DeltaShot, clip size and initial amount. The first four
// follow the numbering of the keys that Parse() reads. An unknown weapon yields the default
// structure.
WeaponUpgradeData WeaponUpgrade::getUpgradeData(std::int32_t i) {
    WeaponUpgradeData d;
    const WeaponParamsObj* w = weapon(i);
    if (!w) return d;
    const std::int32_t levels = 8;  // the upgrade price table's last dimension
    d.upgradeIndex[0] = w->currentDamageIndex;
    d.upgradeIndex[1] = w->currentAccuracyIndex;
    d.upgradeIndex[2] = w->currentDeltaShotIndex;
    d.upgradeIndex[3] = w->currentClipSizeIndex;
    d.upgradeIndex[4] = w->initialAmountIndex;
    const std::size_t lengths[5] = {w->Damage.size(), w->AccuracyArray.size(), w->DeltaShotArray.size(),
                                    w->clipSize.size(), w->initialAmountArray.size()};
    // The price table bounds the result: a value table with 12 entries reports 7, one with 5
    // entries reports 5.
    for (int k = 0; k < 5; ++k)
        d.upgradeAvail[k] = std::min(static_cast<std::int32_t>(lengths[k]), levels - 1);
    // Generic because the tables may hold different number types. An index outside a table, as
    // with an empty one, gives 0.
    auto valueAt = [&](const auto& table, std::int32_t idx) {
        return idx >= 0 && static_cast<std::size_t>(idx) < table.size()
                   ? static_cast<float>(table[static_cast<std::size_t>(idx)])
                   : 0.0f;
    };
    d.upgradeValue[0] = valueAt(w->Damage, d.upgradeIndex[0]);
    d.upgradeValue[1] = valueAt(w->AccuracyArray, d.upgradeIndex[1]);
    d.upgradeValue[2] = valueAt(w->DeltaShotArray, d.upgradeIndex[2]);
    d.upgradeValue[3] = valueAt(w->clipSize, d.upgradeIndex[3]);
    d.upgradeValue[4] = valueAt(w->initialAmountArray, d.upgradeIndex[4]);
    return d;
}

std::vector<float> WeaponUpgrade::getUpgradeValue(std::int32_t w) {
    const WeaponUpgradeData d = getUpgradeData(w);
    std::vector<float> v(d.upgradeValue, d.upgradeValue + 5);
    // Turns the stored accuracy round, so that a smaller number gives a larger result: 0.01 gives
    // 77.7, and 0.16 gives half of that, as the fourth root of 1/16 is 0.5.
    v[1] = std::pow(1.0f / (v[1] * 100.0f), 0.25f) * 77.7f;
    // Works out as the reciprocal: a stored 0.25 gives 4.
    v[2] = 10.0f / v[2] / 10.0f;
    return v;
}

// Two kinds of keys share the object: "w3" holds the skin chosen for weapon 3, as text, and "s7"
// marks skin 7 as owned.
void WeaponSkins::Parse(const Json& wpu) {
    if (!wpu.isObject()) return;
    GameParamsScript* gps = profile();
    if (!gps) return;
    // Weapons come from the inventory and choices from the profile, so the loop stops at the
    // shorter of the two tables.
    for (std::int32_t i = 0;
         i < weaponCount() && static_cast<std::size_t>(i) < gps->weaponsCurrentSkin.size(); ++i)
        if (const Json* v = wpu.find(fmt::format("w{}", i))) {
            if (!v->isString()) throw ParseError("a chosen weapon skin is no text");
            gps->weaponsCurrentSkin[static_cast<std::size_t>(i)] = parseInt32(v->asString());
        }
    const InventoryScript* is = inventory();
    const std::size_t skins = is ? is->weaponSkins.size() : 0;
    // The mere presence of the key counts, not its value. Ownership is only ever set here, so a
    // skin missing from later data stays owned.
    for (std::size_t j = 0; j < skins && j < gps->weaponsSkin.size(); ++j)
        if (wpu.contains(fmt::format("s{}", j))) gps->weaponsSkin[j] = 1;
}

// The first entry is the weapon's own look with id -1, present even without an inventory or a
// profile. After it come the skins made for weapon w, in table order.
std::vector<WeaponSkinDesc> WeaponSkins::select(std::int32_t w, bool onlyAwail) {
    std::vector<WeaponSkinDesc> out;
    WeaponSkinDesc own;
    own.id = -1;
    if (w >= 0) own.icon = TexureRef::from(Vexa::RM().inventarWeaponsTex[w]);
    out.push_back(own);
    InventoryScript* is = inventory();
    const GameParamsScript* gps = profile();
    if (w < 0 || !is || !gps) return out;
    for (std::size_t j = 0; j < is->weaponSkins.size(); ++j) {
        if (!is->weaponSkins[j]) continue;
        WSkinDescObj& s = is->weaponSkins[j].get();
        // The position in the table serves as the skin's id and is written back into the shared
        // inventory object, not just into the result.
        s.id = static_cast<std::int32_t>(j);
        const bool owned = flag(gps->weaponsSkin, static_cast<std::int32_t>(j)) != 0;
        // An owned skin passes even if it is hidden. One that is not owned passes only when the
        // caller wants all skins and it is not hidden.
        if (!owned && (onlyAwail || s.hidden)) continue;
        if (w >= weaponCount()) continue;
        if (s.weaponParams && s.weaponParams->id == w) {
            WeaponSkinDesc e;
            e.id = static_cast<std::int32_t>(j);
            e.icon = TexureRef::from(Vexa::RM().inventarWeaponsSkinTex[static_cast<int>(j)]);
            out.push_back(e);
        }
    }
    return out;
}

// Gives -1 for an index outside the table, an empty slot and a skin that is tied to no weapon.
std::int32_t WeaponSkins::weaponId(std::int32_t j) {
    InventoryScript* is = inventory();
    if (!is || j < 0 || static_cast<std::size_t>(j) >= is->weaponSkins.size() ||
        !is->weaponSkins[static_cast<std::size_t>(j)])
        return -1;
    const auto& s = is->weaponSkins[static_cast<std::size_t>(j)];
    return s->weaponParams ? s->weaponParams->id : -1;
}

// True while the player's level is too low for the weapon, with one level of leeway: for needLevel
// 5, level 3 is too low, but level 4 passes. Owning or unlocking the weapon lifts the condition.
bool WeaponRang::needParamsUpgrade(std::int32_t w) {
    const GameParamsScript* gps = profile();
    const WeaponParamsObj* p = weapon(w);
    if (!gps || !p) return false;
    if (weaponOwned(*gps, w) || gps->weaponUnlock.ContainsKey(w)) return false;
    return gps->playerLevel + 1 < p->needLevel;
}

// True when a weapon of the same group with a lower order is itself still held back by level and
// not owned. Only weapons at smaller indices are searched, so the position in the table matters as
// well as the order field.
bool WeaponRang::needUnlock(std::int32_t w) {
    const GameParamsScript* gps = profile();
    const WeaponParamsObj* p = weapon(w);
    if (!gps || !p || weaponOwned(*gps, w)) return false;
    for (std::int32_t j = 0; j < w; ++j) {
        const WeaponParamsObj* q = weapon(j);
        if (q && q->weaponGroup == p->weaponGroup && q->order < p->order && !weaponOwned(*gps, j) &&
            needParamsUpgrade(j))
            return true;
    }
    return false;
}

}  // namespace vexa
