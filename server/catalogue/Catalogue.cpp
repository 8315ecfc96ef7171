/*
 * Turns a JSON text into a checked Catalogue and writes its prices out as the rows of text that
 * the client reads. Catalogue::parse runs the readers in a fixed order, because later ones check
 * against tables that earlier ones filled: weapon skins against weapons, tasks against missions,
 * cases against opening prices, items and packs. The first broken rule ends loading with a
 * CatalogueError that names the place, so a caller gets a whole Catalogue or none. priceTexts and
 * the lookups then rely on the sizes and tokens checked here.
 */
#include "server/catalogue/Catalogue.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace vexa::server {

namespace {

using nlohmann::json;

// Being noreturn, it lets need end in a call to fail without a return value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw CatalogueError(fmt::format("{}: {}", where, what));
}

// The whole text must be one number that fits 32 bits. "12" and "-3" pass, while "", "+3", " 3",
// "12x" and "3000000000" give nullopt.
std::optional<std::int32_t> toInt(std::string_view text) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Gives one field more than there are separators. getline drops an empty last field, so it is
// added back: "a;b;" gives "a", "b" and "", and an empty text gives one empty field. The result is
// therefore never empty, and callers may take field 0 without a check.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    if (!text.empty() && text.back() == separator) parts.emplace_back();
    if (text.empty()) parts.emplace_back();
    return parts;
}

std::string join(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

/// Reads a field that the entry must have.
template <class T>
T need(const json& entry, const char* key, const std::string& where) {
    // A missing key and a wrong type get separate messages, both with the place of the entry in
    // front.
    auto it = entry.find(key);
    if (it == entry.end()) fail(where, fmt::format("\"{}\" is missing", key));
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        fail(where, fmt::format("\"{}\" has the wrong type", key));
    }
}

// The fallback covers a missing key only; a value of the wrong type, null for an int included,
// still fails in need.
template <class T>
T optional(const json& entry, const char* key, T fallback, const std::string& where) {
    if (!entry.contains(key)) return fallback;
    return need<T>(entry, key, where);
}

/// Texts that travel inside ";", ":" and "*" separated rows must not hold those characters.
void plainText(const std::string& text, const std::string& where) {
    if (text.find_first_of(";:*^\r\n") != std::string::npos) fail(where, "the name holds a separator");
}

// Checks the form alone: "w5" passes and "5", "w" and "w-1" do not. Whether entry 5 exists is not
// looked up here.
bool isEntryToken(const std::string& token) {
    if (token.size() < 2 || std::string("wqkci").find(token[0]) == std::string::npos) return false;
    auto number = toInt(std::string_view(token).substr(1));
    return number && *number >= 0;
}

/// A daily sub-task: a letter from a to e, then the target, or a weapon group digit, ":" and the
/// target (the client reads b3:10 as ten kills with group 3).
bool isDailySubTask(const std::string& text) {
    // For "b3:10" the rest is "3:10": the colon stands at 1, so "3" is the group and "10" the
    // target. "a25" has no colon and is all target, while "b12:5" fails because the group takes
    // one digit.
    if (text.size() < 2 || text[0] < 'a' || text[0] > 'e') return false;
    const std::string_view rest = std::string_view(text).substr(1);
    const auto colon = rest.find(':');
    auto whole = [](std::string_view s) {
        // Nine digits at most keep the number within 32 bits, and the digit test shuts out signs,
        // which toInt would let through.
        return !s.empty() && s.size() <= 9 &&
               std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    };
    if (colon == std::string_view::npos) return whole(rest);
    return whole(rest.substr(0, colon)) && colon == 1 && whole(rest.substr(colon + 1));
}

/// Reads each entry of the array `key` with the place that its errors name, "SOURCE key[k]".
template <class Read>
void eachEntry(const json& root, const char* key, const std::string& source, Read read) {
    // A missing array throws json::exception here, which Catalogue::parse reports under the source
    // name.
    const json& list = root.at(key);
    for (std::size_t k = 0; k < list.size(); ++k) read(list[k], fmt::format("{} {}[{}]", source, key, k));
}

void readBank(Catalogue& c, const json& root, const std::string& source) {
    std::set<std::int32_t> prices;
    eachEntry(root, "bank", source, [&](const json& entry, const std::string& where) {
        CatalogueBankRow row{need<std::int32_t>(entry, "price", where),
                             need<std::int32_t>(entry, "coins", where),
                             need<std::int32_t>(entry, "bonus", where)};
        // insert reports false for a price already seen, so this one condition catches both
        // duplicates and prices below 1.
        if (row.price < 1 || !prices.insert(row.price).second)
            fail(where, "bank prices must be distinct and whole");
        c.bank.push_back(row);
    });
    // priceTexts puts these rows in slots 6 to 11 of its fixed block; a different number would
    // leave gaps or run into the slots behind them.
    if (c.bank.size() != 6) fail(source + " bank", "needs six rows");
}

// The index k ties a name to its row in c.params, and priceTexts labels the rows by the same
// index, so both name lists must keep the same order.
void readParams(Catalogue& c, const json& root, const std::string& source) {
    static const char* kParams[] = {"health", "armor", "speed", "jump", "defend"};
    const json& params = root.at("params");
    for (int k = 0; k < 5; ++k) {
        std::string where = fmt::format("{} params.{}", source, kParams[k]);
        const json& rows = params.at(kParams[k]);
        if (rows.size() != 8) fail(where, "needs eight levels");
        for (int l = 0; l < 8; ++l) {
            std::string at = fmt::format("{}[{}]", where, l);
            c.params[k][l] = {need<std::int32_t>(rows[l], "need", at),
                              need<std::int32_t>(rows[l], "price", at), need<double>(rows[l], "value", at)};
        }
    }
    // Defence is priced from row 3 and valued from row 4, so both must price alike.
    for (int l = 0; l < 8; ++l) {
        // Row 3 is jump and row 4 is defend. Price and needed level must agree at each of the
        // eight levels, while the values may differ.
        if (c.params[3][l].price != c.params[4][l].price ||
            c.params[3][l].needLevel != c.params[4][l].needLevel)
            fail(fmt::format("{} params.jump[{}]", source, l), "must price like params.defend");
    }
}

void readVip(Catalogue& c, const json& root, const std::string& source) {
    eachEntry(root, "vip", source, [&](const json& entry, const std::string& where) {
        c.vip.push_back({need<std::array<std::int32_t, 2>>(entry, "price", where),
                         need<std::int32_t>(entry, "days", where)});
        if (c.vip.back().days < 1) fail(where, "days must be at least 1");
    });
    if (c.vip.size() != 3) fail(source + " vip", "needs three tariffs");
}

// unboxPrice has to be filled here, because readCases later checks each case type against its
// length.
void readPrices(Catalogue& c, const json& root, const std::string& source) {
    c.levels = need<std::int32_t>(root, "levels", source);
    if (c.levels < 1) fail(source + " levels", "must be at least 1");
    c.newLevelBonus = need<std::int32_t>(root, "newLevelBonus", source);
    c.vipBonus = need<std::int32_t>(root, "vipBonus", source);
    c.sendStat = optional<bool>(root, "sendStat", false, source);
    c.unboxPrice = need<std::vector<std::int32_t>>(root, "unboxPrice", source);
    c.bullets = need<std::string>(root, "bullets", source);
    readBank(c, root, source);
    readParams(c, root, source);
    for (const auto& day : root.at("bonusDays"))
        c.bonusDays.push_back(day.get<std::array<std::int32_t, 2>>());
    if (c.bonusDays.size() != 5) fail(source + " bonusDays", "needs five days");
    readVip(c, root, source);
}

// An entry's place in its array is its number: "w5" means the sixth weapon. Inserting a row in the
// middle therefore renumbers those behind it, for packs, rewards and saved accounts alike.
void readGoods(Catalogue& c, const json& root, const std::string& source) {
    eachEntry(root, "items", source, [&](const json& entry, const std::string& where) {
        c.items.push_back({need<std::string>(entry, "name", where), need<std::int32_t>(entry, "price", where),
                           optional<std::int32_t>(entry, "level", 0, where)});
        plainText(c.items.back().name, where);
    });
    eachEntry(root, "weapons", source, [&](const json& w, const std::string& where) {
        c.weapons.push_back({need<std::string>(w, "name", where), need<std::int32_t>(w, "price", where),
                             need<std::int32_t>(w, "day", where), need<std::int32_t>(w, "week", where),
                             optional<std::int32_t>(w, "level", 0, where)});
        plainText(c.weapons.back().name, where);
        // Price 0 keeps a row out of the shop, for the client's empty rows and weapons that are
        // handed out in play only.
        const CatalogueWeapon& row = c.weapons.back();
        if (row.price < 0 || row.dayPrice < 0 || row.weekPrice < 0) fail(where, "a price is negative");
    });
    eachEntry(root, "specItems", source, [&](const json& entry, const std::string& where) {
        c.specItems.push_back({need<std::string>(entry, "name", where),
                               need<std::array<std::int32_t, 3>>(entry, "prices", where),
                               optional<std::int32_t>(entry, "level", 0, where)});
        plainText(c.specItems.back().name, where);
        // The rent screen shows the first tariff's price and buys the unlimited one.
        if (c.specItems.back().prices[0] != c.specItems.back().prices[2])
            fail(where, "tariffs 0 and 2 must cost the same");
    });
}

// Shared by clothes and skins, which have the same fields. An entry without "bonus" gets an empty
// map, which bonusText turns into no text at all.
void readLooks(const json& root, const char* key, const std::string& source,
               std::vector<CatalogueLook>& out) {
    eachEntry(root, key, source, [&](const json& entry, const std::string& where) {
        out.push_back({need<std::string>(entry, "name", where), need<std::int32_t>(entry, "price", where),
                       optional<std::map<std::string, double>>(entry, "bonus", {}, where)});
        plainText(out.back().name, where);
    });
}

// The bounds check needs c.weapons complete, so readGoods must run first.
void readWeaponLooks(Catalogue& c, const json& root, const std::string& source) {
    eachEntry(root, "weaponSkins", source, [&](const json& entry, const std::string& where) {
        c.weaponSkins.push_back(
            {need<std::int32_t>(entry, "weapon", where), need<std::int32_t>(entry, "price", where)});
        if (c.weaponSkins.back().weapon < 0 ||
            c.weaponSkins.back().weapon >= static_cast<std::int32_t>(c.weapons.size()))
            fail(where, "names no weapon");
    });
    // The client reads the weapon-skin prices strictly, and an empty row is no number.
    if (c.weaponSkins.empty()) fail(source + " weaponSkins", "needs at least one weapon skin");
    const json& upgrades = root.at("upgrades");
    if (upgrades.size() != 6) fail(source + " upgrades", "needs six stats");
    for (std::size_t s = 0; s < 6; ++s) {
        if (upgrades[s].size() != 8) fail(fmt::format("{} upgrades[{}]", source, s), "needs eight levels");
        for (std::size_t l = 0; l < 8; ++l) {
            std::string where = fmt::format("{} upgrades[{}][{}]", source, s, l);
            std::string text = upgrades[s][l].get<std::string>();
            // "15g" passes and "g", "15" and "xg" fail. upgradePrice later drops the last
            // character without looking at it, so the ending has to be right here.
            if (text.size() < 2 || text.back() != 'g' ||
                !toInt(std::string_view(text).substr(0, text.size() - 1)))
                fail(where, "an upgrade price is a number ending in \"g\"");
            c.upgrades[s][l] = text;
        }
    }
}

void readTables(Catalogue& c, const json& root, const std::string& source) {
    readGoods(c, root, source);
    readLooks(root, "clothes", source, c.clothes);
    readLooks(root, "skins", source, c.skins);
    readWeaponLooks(c, root, source);
}

// Extra fields are allowed, but each one must be an integer. Kind 2 needs three: "5;10" has too
// few, and "5;10;" reaches three but fails because its last field is empty.
void checkParams(const std::string& params, std::int32_t type, const std::string& where) {
    // Fields each playable kind reads; missing values would read as 0.
    static const std::map<std::int32_t, std::size_t> kFields = {{1, 1}, {2, 3}, {3, 4},
                                                                {6, 2}, {7, 2}, {8, 2}};
    auto it = kFields.find(type);
    if (it == kFields.end()) fail(where, fmt::format("mission kind {} is not playable", type));
    auto fields = split(params, ';');
    if (fields.size() < it->second) fail(where, fmt::format("kind {} needs {} params", type, it->second));
    for (const auto& f : fields)
        if (!toInt(f)) fail(where, "params must be integers");
}

// Fields read with need must be present, while the optional ones fall back to empty text. Only
// presence and type are tested here; checkMission judges the values.
CatalogueMission readMission(const json& m, const std::string& where) {
    CatalogueMission mission;
    mission.id = need<std::int32_t>(m, "id", where);
    mission.mapname = optional<std::string>(m, "mapname", "", where);
    mission.desc = optional<std::string>(m, "desc", "", where);
    mission.ico = need<std::string>(m, "ico", where);
    mission.mapId = need<std::string>(m, "map_id", where);
    mission.maxscore = need<std::int32_t>(m, "maxscore", where);
    mission.type = need<std::int32_t>(m, "type", where);
    mission.params = need<std::string>(m, "params", where);
    mission.money = need<std::int32_t>(m, "money", where);
    mission.gold = need<std::int32_t>(m, "gold", where);
    mission.online = need<std::int32_t>(m, "online", where);
    mission.bonus = optional<std::string>(m, "bonus", "", where);
    mission.wave = optional<std::string>(m, "wave", "", where);
    return mission;
}

// An empty bonus is skipped, since parseRewards would refuse it. token[0] can be read without a
// check because parseRewards lets no empty token through.
void checkMission(const CatalogueMission& mission, const std::string& where) {
    checkParams(mission.params, mission.type, where);
    if (!mission.bonus.empty()) {
        for (const auto& reward : parseRewards(mission.bonus, where))
            if (reward.token[0] != 'w' && reward.token[0] != 'i')
                fail(where, "a mission rewards weapons or items");
    }
}

CatalogueTask readTask(const json& t, const std::string& where) {
    CatalogueTask task;
    task.id = need<std::int32_t>(t, "id", where);
    task.name = optional<std::string>(t, "name", "", where);
    task.ico = need<std::string>(t, "ico", where);
    task.episode = need<std::int32_t>(t, "grp_id", where);
    task.daily = optional<bool>(t, "daily", false, where);
    task.type = need<std::int32_t>(t, "type", where);
    task.params = need<std::string>(t, "params", where);
    task.progress = optional<std::string>(t, "progress", "", where);
    task.money = need<std::int32_t>(t, "money", where);
    task.gold = need<std::int32_t>(t, "gold", where);
    task.bonus = optional<std::string>(t, "bonus", "", where);
    task.gift = optional<std::string>(t, "gift", "", where);
    return task;
}

// The three rewards pair with three sub-tasks, so rewards must number exactly three, while params
// may carry further fields. progress may be left empty, but if given it needs at least three
// integers.
void checkDailyTask(const CatalogueTask& task, const std::vector<CatalogueReward>& rewards,
                    const std::string& where) {
    if (task.episode != 0) fail(where, "a daily task has grp_id 0");
    if (split(task.params, ';').size() < 3 || rewards.size() != 3)
        fail(where, "a daily task has three sub-tasks and three rewards");
    for (const auto& sub : split(task.params, ';')) {
        if (sub.empty()) break;
        if (!isDailySubTask(sub))
            fail(where, fmt::format("daily sub-task \"{}\" is not a letter a to e and its target", sub));
    }
    if (!task.progress.empty()) {
        auto fields = split(task.progress, ';');
        if (fields.size() < 3 || std::any_of(fields.begin(), fields.end(), [](auto& f) { return !toInt(f); }))
            fail(where, "a daily task's progress holds at least three integers");
    }
    // Only the first field of the gift is tested: for "w5;1" that is "w5".
    if (!task.gift.empty() && !isEntryToken(split(task.gift, ';')[0])) fail(where, "the gift names no entry");
}

// Only the first field of params is checked, as the target; for "10;3" that is 10.
void checkStoryTask(const CatalogueTask& task, const std::string& where) {
    if (task.episode < 1 || task.episode > 4) fail(where, "story tasks lie in episodes 1 to 4");
    if (task.type != 1 && task.type != 4 && task.type != 7 && task.type != 8)
        fail(where, "story tasks use kinds 1, 4, 7 and 8");
    if (!toInt(split(task.params, ';')[0])) fail(where, "the first param is the target");
}

// Missions are read first so that each task id can be checked against theirs: the two kinds share
// one range of ids without overlap.
void readProgression(Catalogue& c, const json& root, const std::string& source) {
    std::set<std::int32_t> missionIds;
    eachEntry(root, "missions", source, [&](const json& entry, const std::string& where) {
        CatalogueMission mission = readMission(entry, where);
        if (mission.id < 1 || !missionIds.insert(mission.id).second)
            fail(where, "mission ids are distinct and start at 1");
        checkMission(mission, where);
        c.missions.push_back(mission);
    });

    std::set<std::int32_t> taskIds;
    std::map<std::int32_t, std::string> lastBonusOfEpisode;
    eachEntry(root, "tasks", source, [&](const json& entry, const std::string& where) {
        CatalogueTask task = readTask(entry, where);
        if (!taskIds.insert(task.id).second) fail(where, "task ids are distinct");
        if (missionIds.count(task.id)) fail(where, fmt::format("task id {} is also a mission id", task.id));
        auto rewards = task.bonus.empty() ? std::vector<CatalogueReward>{} : parseRewards(task.bonus, where);
        if (task.daily) {
            checkDailyTask(task, rewards, where);
        } else {
            checkStoryTask(task, where);
            // Overwritten by each story task, so what remains is the bonus of the episode's last
            // task in file order, whatever the ids are.
            lastBonusOfEpisode[task.episode] = task.bonus;
        }
        c.tasks.push_back(task);
    });
    for (const auto& [episode, bonus] : lastBonusOfEpisode) {
        std::string where = fmt::format("{} episode {}", source, episode);
        // For "i1;5;w3;1" the rewards are i1 and w3, and the second is a weapon, so the episode
        // passes. An empty bonus on the last task already fails inside parseRewards.
        auto rewards = parseRewards(bonus, where);
        if (rewards.size() < 2 || rewards[1].token[0] != 'w')
            fail(where, "the last task's second reward is a weapon");
    }
}

// contents holds at least one reward, because parseRewards refuses an empty value.
void readPacks(Catalogue& c, const json& root, const std::string& source) {
    std::set<std::int32_t> packIds;
    eachEntry(root, "packs", source, [&](const json& entry, const std::string& where) {
        CataloguePack pack;
        pack.id = need<std::int32_t>(entry, "id", where);
        pack.type = need<std::int32_t>(entry, "type", where);
        pack.price = need<std::int32_t>(entry, "price", where);
        pack.icon = optional<std::string>(entry, "icon", "", where);
        pack.contents = parseRewards(need<std::string>(entry, "value", where), where);
        if (!packIds.insert(pack.id).second) fail(where, "pack ids are distinct");
        for (const auto& content : pack.contents)
            if (!isEntryToken(content.token))
                fail(where, fmt::format("\"{}\" needs a kind letter", content.token));
        // The token check above must come first. readCases then reads contents[0] of type-2 packs
        // and counts on this rule.
        if (pack.type == 2 && (pack.contents.size() != 1 || pack.contents[0].token[0] != 'i'))
            fail(where, "a type-2 pack sells exactly one item");
        c.packs.push_back(pack);
    });
}

void readOffers(Catalogue& c, const json& root, const std::string& source) {
    eachEntry(root, "offers", source, [&](const json& entry, const std::string& where) {
        CatalogueOffer offer{need<std::int32_t>(entry, "type", where),
                             need<std::int64_t>(entry, "expire", where),
                             optional<std::string>(entry, "params", "", where)};
        if (offer.type < 0 || offer.type > 3) fail(where, "offer types are 0 to 3");
        // Discount and bank offers list "w5=0.25,i7" and "c100,c200"; the client cannot read less.
        if (offer.type == 1 || offer.type == 2) {
            for (const auto& part : split(offer.params, ',')) {
                // From "w5=0.25" the part before "=" is "w5", and its tail "5" must be a number;
                // "i7" has no "=" and is taken whole. Empty params give one empty part, so a type
                // 1 or 2 offer without params is refused.
                auto number = split(part, '=')[0];
                if (number.size() < 2 || !toInt(std::string_view(number).substr(1)))
                    fail(where, fmt::format("\"{}\" is no entry of a kind letter and a number", part));
            }
        }
        c.offers.push_back(offer);
    });
}

// Runs after readPacks and readGoods, as it checks each case against the packs and the items.
void readCases(Catalogue& c, const json& root, const std::string& source) {
    eachEntry(root, "cases", source, [&](const json& entry, const std::string& where) {
        CatalogueCase box{need<std::int32_t>(entry, "type", where), need<std::int32_t>(entry, "item", where),
                          optional<std::int32_t>(entry, "key", -1, where),
                          need<std::vector<std::string>>(entry, "prizes", where)};
        // Case types count from 1, so with three opening prices the types 1 to 3 are valid.
        if (box.type < 1 || box.type > static_cast<std::int32_t>(c.unboxPrice.size()))
            fail(where, "the case type needs an opening price");
        if (box.item < 0 || box.item >= static_cast<std::int32_t>(c.items.size()))
            fail(where, "the case item is no item");
        // Only the upper end is tested, because -1 stands for a case that names no key.
        if (box.key >= static_cast<std::int32_t>(c.items.size())) fail(where, "the key is no item");
        if (box.prizes.empty()) fail(where, "a case needs prizes");
        for (const auto& prize : box.prizes)
            if (!isEntryToken(prize))
                fail(where, fmt::format("prize \"{}\" is no weapon, skin, garment or item", prize));
        // Only cases cost real money, each through a single-item pack.
        bool sold = std::any_of(c.packs.begin(), c.packs.end(), [&](const CataloguePack& p) {
            // Compared as text, so a pack must spell the item as "i7"; "i07" would pass the token
            // check but not match.
            return p.type == 2 && p.contents[0].token == fmt::format("i{}", box.item);
        });
        if (!sold) fail(where, "the case item needs a type-2 pack");
        c.cases.push_back(box);
    });
    // Has to wait until all cases are read, since an item's price may be below 1 only if some case
    // uses it.
    for (std::size_t k = 0; k < c.items.size(); ++k) {
        bool isCase = std::any_of(c.cases.begin(), c.cases.end(),
                                  [&](auto& b) { return b.item == static_cast<std::int32_t>(k); });
        if (c.items[k].price < 1 && !isCase)
            fail(fmt::format("{} items[{}]", source, k), "only cases go without a money price");
    }
}

void readSales(Catalogue& c, const json& root, const std::string& source) {
    readPacks(c, root, source);
    readOffers(c, root, source);
    readCases(c, root, source);
}

// Without a "rewards" object the defaults of CatalogueRewards stay in place.
void readRewards(Catalogue& c, const json& root, const std::string& source) {
    if (!root.contains("rewards")) return;
    const json& r = root.at("rewards");
    std::string where = source + " rewards";
    CatalogueRewards& out = c.rewards;
    // The current value serves as the fallback, so a key left out keeps its default; the field's
    // own type decides what the JSON must hold.
    out.give = optional(r, "give", out.give, where);
    out.givePerDay = optional(r, "givePerDay", out.givePerDay, where);
    out.gold = optional(r, "gold", out.gold, where);
    out.goldPerDay = optional(r, "goldPerDay", out.goldPerDay, where);
    out.advert = optional(r, "advert", out.advert, where);
    out.advertCountMax = optional(r, "advertCountMax", out.advertCountMax, where);
    out.advertPerDay = optional(r, "advertPerDay", out.advertPerDay, where);
    out.maxMatchExp = optional(r, "maxMatchExp", out.maxMatchExp, where);
    out.maxMatchMoney = optional(r, "maxMatchMoney", out.maxMatchMoney, where);
    out.maxMatchFrags = optional(r, "maxMatchFrags", out.maxMatchFrags, where);
    out.viralMoney = optional(r, "viralMoney", out.viralMoney, where);
    out.viralItems = optional(r, "viralItems", out.viralItems, where);
    out.clanPrice = optional(r, "clanPrice", out.clanPrice, where);
    out.startMoney = optional(r, "startMoney", out.startMoney, where);
    out.startWeapon = optional(r, "startWeapon", out.startWeapon, where);
    if (out.startWeapon < 0 || out.startWeapon >= static_cast<std::int32_t>(c.weapons.size()))
        fail(where, "startWeapon names no weapon");
    // The client reads these as plain number pairs, and fails on anything else, even on nothing.
    auto viral = parseRewards(out.viralItems, where);
    if (viral.empty()) fail(where, "viralItems needs at least one pair");
    for (const auto& reward : viral) {
        // The token must be a bare item number here: "3;1" names item 3, while "i3;1", the form
        // used in packs, is refused.
        auto item = toInt(reward.token);
        if (!item || *item < 0 || *item >= static_cast<std::int32_t>(c.items.size()) || reward.count < 0)
            fail(where, fmt::format("viralItems names no item: \"{}\"", reward.token));
    }
}

// Each pair starts with its own ";", so the text can be appended to a row as it is, and an empty
// map adds nothing. The map keeps the codes sorted, which keeps the output the same between runs.
std::string bonusText(const std::map<std::string, double>& bonus) {
    std::string out;
    for (const auto& [code, value] : bonus) out += fmt::format(";{}={}", code, value);
    return out;
}

}  // namespace

// Reads pairs of token and count: "w5;1;i2;10" gives {w5, 1} and {i2, 10}. An empty text splits
// into one field, which is odd, so it fails; callers with an optional bonus must test for that
// first. The kind letter and the sign of the count are left to the caller.
std::vector<CatalogueReward> parseRewards(const std::string& text, const std::string& where) {
    auto fields = split(text, ';');
    if (fields.size() % 2 != 0)
        fail(where, fmt::format("reward text \"{}\" has an odd number of fields", text));
    std::vector<CatalogueReward> out;
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        auto count = toInt(fields[i + 1]);
        if (fields[i].empty() || !count) fail(where, fmt::format("reward text \"{}\" is malformed", text));
        out.push_back({fields[i], *count});
    }
    return out;
}

// The path becomes the source name, so it stands in front of each error message.
Catalogue Catalogue::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CatalogueError(fmt::format("{}: cannot be read", path));
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

// The order of these calls matters: readTables fills the weapons and items that readSales and
// readRewards check against, and readPrices the opening prices that readCases needs. JSON errors
// without a place of their own, such as a missing top-level array, are reported under the source
// alone.
Catalogue Catalogue::parse(const std::string& text, const std::string& source) {
    json root;
    try {
        // The last two arguments make syntax errors throw and let the file hold comments.
        root = json::parse(text, nullptr, true, true);
    } catch (const json::exception& e) {
        fail(source, e.what());
    }
    Catalogue c;
    try {
        readPrices(c, root, source);
        readTables(c, root, source);
        readProgression(c, root, source);
        readSales(c, root, source);
        readRewards(c, root, source);
    } catch (const json::exception& e) {
        fail(source, e.what());
    }
    return c;
}

// The position of a row is its meaning. The first 20 slots are fixed, and those not set here stay
// empty; the goods follow, one row per entry, so their positions depend on the table sizes. With 2
// items the first weapon is row 22. A row added in between shifts everything after it.
std::vector<std::string> Catalogue::priceTexts() const {
    std::vector<std::string> p(20);
    std::vector<std::string> parts;
    for (auto v : unboxPrice) parts.push_back(std::to_string(v));
    p[2] = join(parts, ";");
    p[3] = std::to_string(newLevelBonus);
    // Six rows, as readBank demands, fill slots 6 to 11.
    for (std::size_t g = 0; g < bank.size(); ++g)
        p[6 + g] = fmt::format("{};{};{}", bank[g].price, bank[g].coins, bank[g].bonus);
    parts.clear();
    static const char* kLabels[] = {"health", "armor", "speed", "jump", "defend"};
    // A level with needLevel 2, price 50 and value 1.5 becomes "2;0;50;0;1.5". Each label is
    // followed by its eight levels, and ":" separates them all.
    for (int k = 0; k < 5; ++k) {
        parts.push_back(kLabels[k]);
        // Column 1 stays zero so that the price shows as coins from column 2.
        for (const auto& level : params[k])
            parts.push_back(fmt::format("{};0;{};0;{}", level.needLevel, level.price, level.value));
    }
    p[13] = join(parts, ":");
    p[15] = sendStat ? "1" : "0";
    parts.clear();
    for (const auto& day : bonusDays) parts.push_back(fmt::format("{}:{}", day[0], day[1]));
    p[16] = join(parts, ";");
    parts.clear();
    for (const auto& tariff : vip) parts.push_back(fmt::format("{}:{}", tariff.price[0], tariff.price[1]));
    p[17] = join(parts, ";");
    p[18] = std::to_string(vipBonus);
    // From here on rows are appended, in the order items, weapons, special items, clothes. The
    // counts in the last row follow the same order, and both must change together.
    for (const auto& item : items) p.push_back(fmt::format("{};{};0", item.name, item.price));
    for (const auto& w : weapons)
        p.push_back(fmt::format("{};{};{};{};{};0;0", w.name, w.price, w.dayPrice, w.weekPrice, w.level));
    for (const auto& s : specItems)
        p.push_back(fmt::format("{};{};{};{}", s.name, s.prices[0], s.prices[1], s.prices[2]));
    for (const auto& look : clothes)
        p.push_back(fmt::format("{};{};0;0{}", look.name, look.price, bonusText(look.bonus)));
    p.push_back(bullets);
    parts.clear();
    for (const auto& look : skins)
        parts.push_back(fmt::format("{};{};0;0{}", look.name, look.price, bonusText(look.bonus)));
    // All skins share one row, separated by "*", because ";" already separates the fields within a
    // skin.
    p.push_back(join(parts, "*"));
    std::vector<std::string> lines;
    // Builds one line per stat, such as "u0:5g:10g" and so on for eight levels. The same block is
    // then repeated once per weapon, joined by ";", since all weapons share one upgrade table.
    for (std::size_t s = 0; s < upgrades.size(); ++s)
        lines.push_back(fmt::format(
            "u{}:{}", s, join(std::vector<std::string>(upgrades[s].begin(), upgrades[s].end()), ":")));
    std::string oneWeapon = join(lines, "\n");
    p.push_back(join(std::vector<std::string>(weapons.size(), oneWeapon), ";"));
    parts.clear();
    for (const auto& skin : weaponSkins) parts.push_back(std::to_string(skin.price));
    p.push_back(join(parts, ";"));
    // These counts, together with the fixed 20, give the row at which each block of goods starts.
    p.push_back(fmt::format("0;{};{};{};{}", items.size(), weapons.size(), specItems.size(), clothes.size()));
    return p;
}

// The pointer refers into the vector, so it holds only while this Catalogue lives and its missions
// are not changed; task, pack and caseOfItem work alike.
const CatalogueMission* Catalogue::mission(std::int32_t id) const {
    for (const auto& m : missions)
        if (m.id == id) return &m;
    return nullptr;
}

const CatalogueTask* Catalogue::task(std::int32_t id) const {
    for (const auto& t : tasks)
        if (t.id == id) return &t;
    return nullptr;
}

const CataloguePack* Catalogue::pack(std::int32_t id) const {
    for (const auto& p : packs)
        if (p.id == id) return &p;
    return nullptr;
}

const CatalogueCase* Catalogue::caseOfItem(std::int32_t item) const {
    for (const auto& b : cases)
        if (b.item == item) return &b;
    return nullptr;
}

// With six weapons "w5" gives the level of the last one and "w6" gives nullopt, as do codes that
// are too short, hold no number or start with another letter. A level of 0 is a real answer and
// differs from nullopt.
std::optional<std::int32_t> Catalogue::unlockLevel(const std::string& code) const {
    if (code.size() < 2) return std::nullopt;
    auto number = toInt(std::string_view(code).substr(1));
    if (!number || *number < 0) return std::nullopt;
    auto n = static_cast<std::size_t>(*number);
    switch (code[0]) {
        case 'w':
            return n < weapons.size() ? std::optional(weapons[n].level) : std::nullopt;
        case 'i':
            return n < items.size() ? std::optional(items[n].level) : std::nullopt;
        case 's':
            return n < specItems.size() ? std::optional(specItems[n].level) : std::nullopt;
        default:
            return std::nullopt;
    }
}

// "15g" gives 15. The last character is dropped whatever it is, and text that leaves no number,
// the empty one included, gives 0.
std::int32_t Catalogue::upgradePrice(const std::string& text) {
    return toInt(std::string_view(text).substr(0, text.empty() ? 0 : text.size() - 1)).value_or(0);
}

}  // namespace vexa::server
