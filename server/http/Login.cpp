#include <algorithm>
#include <cstring>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "common/Digest.h"
#include "common/Signing.h"
#include "server/http/Requests.h"

namespace vexa::server {

namespace {

using nlohmann::ordered_json;

constexpr const char* kProtocolVersion = "0.63";
constexpr std::size_t kQuickSlots = 11;
constexpr std::size_t kMaxUidLength = 64;
constexpr std::size_t kPrizeParts = 4;

std::string base64(const std::string& bytes) {
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<std::uint8_t>(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

/// Which phone identity a user id names: guests "mob@", the phone sign-in "gpg@", and digits for
/// the social network's phone application.
std::string phoneNetwork(const std::string& uid) {
    if (uid.rfind("mob@", 0) == 0) return "mob";
    if (uid.rfind("gpg@", 0) == 0) return "gpg";
    if (!uid.empty() && std::all_of(uid.begin(), uid.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return "vkapp";
    return {};
}

bool plainUid(const std::string& uid) {
    return !uid.empty() && uid.size() <= kMaxUidLength && std::all_of(uid.begin(), uid.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '@' ||
               c == '_' || c == '-' || c == '.';
    });
}

}  // namespace

void GameServer::Impl::fitToCatalogue(Account& a) const {
    const Catalogue& c = *catalogue;
    a.items.resize(c.items.size(), 0);
    a.weapons.resize(c.weapons.size(), 0);
    a.specItems.resize(c.specItems.size(), 0);
    a.skins.resize(c.skins.size(), 0);
    a.clothes.resize(c.clothes.size(), 0);
    a.clothesWorn.resize(180, -1);
    a.weaponSkins.resize(c.weaponSkins.size(), 0);
    a.weaponSkinChosen.resize(c.weapons.size(), -1);
    a.upgrades.resize(c.weapons.size(), std::array<std::int32_t, 4>{});
}

Answer GameServer::Impl::login(Call& call) {
    auto field = [&call](const char* key) {
        const std::string* value = call.get(key);
        return value ? *value : std::string();
    };
    if (field("v") != kProtocolVersion) return {"error:v"};
    std::string uid = field("uid");
    std::string sn = field("sn");
    if (!plainUid(uid)) return {"error"};
    // A browser network is named by its script address, a phone's by the user id.
    std::string network = call.network.empty() ? phoneNetwork(uid) : call.network;
    if (network.empty() || sn != (call.network.empty() ? "mobile" : "web")) return {"error"};
    bool guest = network == "mob";
    // Outside networks cannot be asked whether an identity is real, so only the sandbox trusts them.
    if (!guest && !settings.sandbox) return {"error"};
    std::string secretText = field("secret");
    if (guest && secretText.size() < 16) return {"error"};

    std::optional<Account> found = store.byUid(network, uid);
    Account a;
    if (found) {
        a = std::move(*found);
        if (guest) {
            std::string hash = sha256Hex(secretText);
            if (a.secretHash.empty())
                a.secretHash = hash;
            else if (!signing::sameDigest(a.secretHash, hash))
                return {"error"};
        }
        if (a.banned) return {"ban"};
        fitToCatalogue(a);
    } else {
        a.network = network;
        a.uid = uid;
        a.secretHash = guest ? sha256Hex(secretText) : std::string();
        a.registered = call.now;
        a.money = catalogue->rewards.startMoney;
        fitToCatalogue(a);
        auto weapon = static_cast<std::size_t>(catalogue->rewards.startWeapon);
        a.weapons[weapon] = kForGood;
        for (std::size_t k = 0; k < catalogue->skins.size(); ++k)
            if (catalogue->skins[k].price == 0) a.skins[k] = 1;  // the free looks are everyone's
        std::string slots(kQuickSlots * 2, '\0');
        for (std::size_t i = 0; i < kQuickSlots; ++i) slots[i * 2] = static_cast<char>(0xff);
        slots[0] = 4;  // weapons
        slots[1] = static_cast<char>(weapon);
        a.quickSlots = base64(slots);
        store.insert(a);
    }
    a.token = text::randomHex(32);

    // The daily bonus: consecutive days count 1 to 5, then start again.
    std::int64_t today = call.now / kDay;
    int bonusDay = 0;
    if (a.lastLoginDay != today) {
        a.bonusStreak = (a.lastLoginDay == today - 1) ? a.bonusStreak % 5 + 1 : 1;
        const auto& prize = catalogue->bonusDays[static_cast<std::size_t>(a.bonusStreak - 1)];
        a.money += prize[0] != 0 ? prize[0] : prize[1];
        // The prize is drawn in four parts, one for each day after the first of a run.
        if (a.bonusStreak == 1)
            a.bonusParts.clear();
        else if (a.bonusParts.size() < kPrizeParts)
            a.bonusParts.push_back(static_cast<std::int32_t>(a.bonusParts.size()));
        a.lastLoginDay = today;
        bonusDay = a.bonusStreak;
    }
    resetAllowances(a, call.now);
    store.save(a);

    const Catalogue& c = *catalogue;
    auto s = [](auto v) { return std::to_string(v); };
    std::vector<std::int64_t> specs(a.specItems.begin(), a.specItems.end());
    ordered_json r = ordered_json::array();
    for (int i = 0; i < 29; ++i) r.push_back("");
    r[1] = a.name;
    r[4] = text::join(a.items, ";");
    r[5] = s(a.money);
    r[7] = text::join(a.weapons, ";");
    r[8] = fmt::format("{};{};{};{}", a.params[0], a.params[1], a.params[2], a.params[3]);
    r[10] = s(a.exp);
    r[11] = s(a.frags);
    r[12] = s(a.level);
    r[13] = text::join(a.skins, ";");
    r[16] = s(a.payments);
    r[17] = s(a.vipEnd);
    r[18] = s(a.skin);
    r[19] = text::join(specs, ";");
    r[23] = text::join(a.clothes, ";");
    r[24] = text::join(a.clothesWorn, ";");
    r[25] = s(a.registered);
    r[28] = s(a.deaths);

    ordered_json j;
    j["id"] = a.id;
    j["t"] = call.now;
    j["d"] = bonusDay;
    j["r"] = r;
    j["price"] = c.priceTexts();
    j["token"] = a.token;
    ordered_json bp =
        ordered_json::array({a.bonusParts.size() < kPrizeParts ? static_cast<int>(a.bonusParts.size()) : -1});
    for (auto part : a.bonusParts) bp.push_back(part);
    j["bp"] = bp;
    j["sq"] = {{"m", a.socialDone},
               {"c", a.socialCollected ? 1 : 0},
               {"money", c.rewards.viralMoney},
               {"gold", 0},
               {"bonus", c.rewards.viralItems}};

    ordered_json missions = ordered_json::array();
    for (const auto& m : c.missions) {
        auto score = a.missions.count(m.id) ? a.missions.at(m.id) : 0;
        missions.push_back({{"id", m.id},
                            {"mapname", m.mapname},
                            {"desc", m.desc},
                            {"ico", m.ico},
                            {"score", score},
                            {"wave", m.wave.empty() ? ordered_json() : ordered_json(m.wave)},
                            {"map_id", m.mapId},
                            {"maxscore", m.maxscore},
                            {"type", m.type},
                            {"params", m.params},
                            {"money", m.money},
                            {"gold", m.gold},
                            {"online", m.online},
                            {"bonus", m.bonus.empty() ? ordered_json() : ordered_json(m.bonus)}});
    }
    j["mss"] = missions;
    ordered_json tasks = ordered_json::array();
    for (const auto& t : c.tasks) {
        auto state = a.tasks.count(t.id) ? a.tasks.at(t.id) : TaskState{};
        ordered_json task = {
            {"id", t.id},
            {"ico", t.ico},
            {"score", state.score},
            {"dt", state.day ? ordered_json(text::utcText(state.day * kDay)) : ordered_json()},
            {"grp_id", t.episode},
            {"daily", t.daily ? 1 : 0},
            {"type", t.type},
            {"params", t.params},
            {"money", t.money},
            {"gold", t.gold},
            {"bonus", t.bonus.empty() ? ordered_json() : ordered_json(t.bonus)}};
        if (!t.name.empty()) task["name"] = t.name;
        std::string progress = state.progress.empty() ? t.progress : state.progress;
        if (!progress.empty()) task["progress"] = progress;
        tasks.push_back(task);
    }
    j["tss"] = tasks;
    ordered_json packs = ordered_json::array();
    for (const auto& p : c.packs) {
        std::string value;
        for (const auto& entry : p.contents)
            value += fmt::format("{}{};{}", value.empty() ? "" : ";", entry.token, entry.count);
        packs.push_back({{"id", p.id},
                         {"price", p.price},
                         {"type", p.type},
                         {"icon", p.icon.empty() ? ordered_json() : ordered_json(p.icon)},
                         {"value", value}});
    }
    j["pcs"] = packs;
    ordered_json offers = ordered_json::array();
    for (const auto& o : c.offers)
        if (o.expire > call.now)
            offers.push_back({{"type", o.type}, {"expire", text::utcText(o.expire)}, {"params", o.params}});
    j["offer"] = offers;
    j["fi"] = {{"a", a.quickSlots}};
    ordered_json wpu = ordered_json::object();
    for (std::size_t w = 0; w < a.upgrades.size(); ++w) {
        for (std::size_t k = 0; k < 4; ++k)
            if (a.upgrades[w][k] != 0) wpu[fmt::format("{}_{}", w, k)] = a.upgrades[w][k];
        if (a.weaponSkinChosen[w] >= 0) wpu[fmt::format("w{}", w)] = std::to_string(a.weaponSkinChosen[w]);
    }
    for (std::size_t k = 0; k < a.weaponSkins.size(); ++k)
        if (a.weaponSkins[k]) wpu[fmt::format("s{}", k)] = 1;
    j["wpu"] = wpu;
    if (a.clanId != 0) {
        if (auto clan = store.clan(a.clanId)) {
            auto roster = store.roster(clan->id);
            std::int64_t frags = 0, kills = 0, players = 0;
            for (const auto& row : roster) {
                if (!row.member) continue;
                ++players;
                if (auto member = store.byId(row.playerId)) {
                    frags += member->frags;
                    kills += member->frags;
                }
            }
            j["clan"] = {{"id", clan->id},     {"name", clan->name},   {"sname", clan->sname},
                         {"players", players}, {"frags", frags},       {"kills", kills},
                         {"wins", clan->wins}, {"loses", clan->loses}, {"owner", clan->owner},
                         {"home", clan->home}};
        }
    }
    j["unlock"] = a.unlocks;

    std::string json = j.dump();
    std::string frame(4, '\0');
    auto length = static_cast<std::uint32_t>(json.size());
    for (int i = 0; i < 4; ++i)
        frame[static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xff);
    frame += json;
    frame += signing::loginCheck(json, secret);

    Answer answer{frame, "application/octet-stream", {}};
    // GET requests carry no token, so the browser-like cookie store proves them instead.
    answer.headers.emplace_back("Set-Cookie",
                                fmt::format("{}={}; Path=/; HttpOnly; SameSite=Lax", a.id, a.token));
    return answer;
}

}  // namespace vexa::server
