/*
 * Signs a player in and builds the framed JSON answer that starts a session. login checks the
 * protocol version and the identity, finds or makes the account, gives it a fresh token, pays the
 * daily bonus and saves it, and only then turns it into the answer through loginBody and the small
 * JSON builders. fitToCatalogue has to run before those builders, because it gives the account's
 * lists the catalogue's lengths. The token goes out twice, in the body for later POSTs and in a
 * cookie for later GETs.
 */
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
constexpr std::size_t kMinGuestSecret = 16;  ///< bytes
constexpr int kBonusDays = 5;
// Positions run from 0 to 28, and 28 is the last one that profileRow fills.
constexpr int kProfileFields = 29;
constexpr std::size_t kClothesSlots = 180;
constexpr std::uint8_t kEmptySlot = 0xff;
constexpr char kWeaponSlot = 4;  ///< a quick slot's kind byte for weapons

// Three bytes become four letters, and '=' fills up a short last group: the single byte 04 gives
// "BA==". The 22 bytes of a quick-slot bar give 32 letters.
std::string base64(const std::string& bytes) {
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to an unsigned byte matters: a char of 0xff could otherwise be negative and set
        // all the higher bits of n.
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
    // A user id that fits none of the three forms gets an empty name, which signInOf refuses.
    if (uid.rfind("mob@", 0) == 0) return "mob";
    if (uid.rfind("gpg@", 0) == 0) return "gpg";
    if (!uid.empty() && std::all_of(uid.begin(), uid.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return "vkapp";
    return {};
}

bool plainUid(const std::string& uid) {
    // '@' has to be allowed because the phone prefixes contain it.
    return !uid.empty() && uid.size() <= kMaxUidLength && std::all_of(uid.begin(), uid.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '@' ||
               c == '_' || c == '-' || c == '.';
    });
}

/// A login field, or "" when it is missing.
std::string field(const Call& call, const char* key) {
    const std::string* value = call.get(key);
    return value ? *value : std::string();
}

/// A guest proves itself by the secret that it signed up with; an account made before guests
/// had secrets takes the first one it is given.
bool provesGuest(Account& a, const std::string& secret) {
    // The account keeps the hash and not the secret. A first secret taken here lives only in
    // memory until login saves the account.
    std::string hash = sha256Hex(secret);
    if (a.secretHash.empty()) {
        a.secretHash = hash;
        return true;
    }
    return signing::sameDigest(a.secretHash, hash);
}

/// A new player's quick-slot bar: every slot empty but the first, which holds the start weapon.
std::string startingQuickSlots(std::size_t weapon) {
    // Each slot is two bytes, a kind and a position. For weapon 3 the bar begins 04 03 ff 00 ff
    // 00, and the rest repeats ff 00.
    std::string slots(kQuickSlots * 2, '\0');
    for (std::size_t i = 0; i < kQuickSlots; ++i) slots[i * 2] = static_cast<char>(kEmptySlot);
    slots[0] = kWeaponSlot;
    // The position has one byte, so the start weapon must lie below 256 in the catalogue.
    slots[1] = static_cast<char>(weapon);
    return slots;
}

/// The answer's frame: the body's length in four bytes, low first, the body and its check.
std::string framed(const std::string& body, const std::string& secret) {
    // The length counts the body alone, without the check that follows it. A body of 300 bytes,
    // 0x12c, starts with 2c 01 00 00.
    std::string frame(4, '\0');
    auto length = static_cast<std::uint32_t>(body.size());
    for (int i = 0; i < 4; ++i)
        frame[static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xff);
    frame += body;
    frame += signing::loginCheck(body, secret);
    return frame;
}

/// The profile row "r": the client reads its fields by position, and the rest stay empty.
ordered_json profileRow(const Account& a) {
    auto s = [](auto v) { return std::to_string(v); };
    std::vector<std::int64_t> specs(a.specItems.begin(), a.specItems.end());
    ordered_json r = ordered_json::array();
    // All positions are filled first, so the assignments below only replace entries and cannot
    // shift one another. Numbers are sent as text.
    for (int i = 0; i < kProfileFields; ++i) r.push_back("");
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
    return r;
}

// Sends JSON null for an empty text, so the client gets "no value" and not an empty string.
ordered_json orNull(const std::string& text) { return text.empty() ? ordered_json() : ordered_json(text); }

ordered_json missionsJson(const Catalogue& c, const Account& a) {
    ordered_json missions = ordered_json::array();
    // The catalogue decides which missions are sent and in what order. One that the player has no
    // score for goes out with 0.
    for (const auto& m : c.missions) {
        auto score = a.missions.count(m.id) ? a.missions.at(m.id) : 0;
        missions.push_back({{"id", m.id},
                            {"mapname", m.mapname},
                            {"desc", m.desc},
                            {"ico", m.ico},
                            {"score", score},
                            {"wave", orNull(m.wave)},
                            {"map_id", m.mapId},
                            {"maxscore", m.maxscore},
                            {"type", m.type},
                            {"params", m.params},
                            {"money", m.money},
                            {"gold", m.gold},
                            {"online", m.online},
                            {"bonus", orNull(m.bonus)}});
    }
    return missions;
}

ordered_json tasksJson(const Catalogue& c, const Account& a) {
    ordered_json tasks = ordered_json::array();
    for (const auto& t : c.tasks) {
        // A task the player has not touched gets a default state. Day 0 stands for no date and is
        // sent as null.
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
            {"bonus", orNull(t.bonus)}};
        if (!t.name.empty()) task["name"] = t.name;
        // The player's own progress comes first and the catalogue's text stands in for it; when
        // both are empty the key is left out.
        std::string progress = state.progress.empty() ? t.progress : state.progress;
        if (!progress.empty()) task["progress"] = progress;
        tasks.push_back(task);
    }
    return tasks;
}

ordered_json packsJson(const Catalogue& c) {
    ordered_json packs = ordered_json::array();
    for (const auto& p : c.packs) {
        // The contents become one flat list of tokens and counts: two of "a" and one of "b" give
        // "a;2;b;1".
        std::string value;
        for (const auto& entry : p.contents)
            value += fmt::format("{}{};{}", value.empty() ? "" : ";", entry.token, entry.count);
        packs.push_back(
            {{"id", p.id}, {"price", p.price}, {"type", p.type}, {"icon", orNull(p.icon)}, {"value", value}});
    }
    return packs;
}

/// "wpu": each weapon's raised stats and chosen skin, and the weapon skins owned.
ordered_json weaponLooksJson(const Account& a) {
    // Only what differs from the default is sent: "3_1" is stat 1 of weapon 3, "w3" the skin
    // chosen for that weapon, and "s7" an owned skin. The loop indexes weaponSkinChosen by the
    // length of upgrades, so both must have been sized by fitToCatalogue.
    ordered_json wpu = ordered_json::object();
    for (std::size_t w = 0; w < a.upgrades.size(); ++w) {
        for (std::size_t k = 0; k < a.upgrades[w].size(); ++k)
            if (a.upgrades[w][k] != 0) wpu[fmt::format("{}_{}", w, k)] = a.upgrades[w][k];
        if (a.weaponSkinChosen[w] >= 0) wpu[fmt::format("w{}", w)] = std::to_string(a.weaponSkinChosen[w]);
    }
    for (std::size_t k = 0; k < a.weaponSkins.size(); ++k)
        if (a.weaponSkins[k]) wpu[fmt::format("s{}", k)] = 1;
    return wpu;
}

}  // namespace

void GameServer::Impl::fitToCatalogue(Account& a) const {
    const Catalogue& c = *catalogue;
    // resize keeps the entries that are there, fills new ones with the given value and cuts off
    // any surplus: 40 stored items against a catalogue of 42 gain two zeros. Entries are tied to
    // the catalogue by position alone, so inserting or reordering rows there would change what a
    // player owns.
    a.items.resize(c.items.size(), 0);
    a.weapons.resize(c.weapons.size(), 0);
    a.specItems.resize(c.specItems.size(), 0);
    a.skins.resize(c.skins.size(), 0);
    a.clothes.resize(c.clothes.size(), 0);
    // Here -1 means that nothing is worn or chosen, because 0 is a valid position.
    a.clothesWorn.resize(kClothesSlots, -1);
    a.weaponSkins.resize(c.weaponSkins.size(), 0);
    a.weaponSkinChosen.resize(c.weapons.size(), -1);
    a.upgrades.resize(c.weapons.size(), std::array<std::int32_t, 4>{});
}

std::optional<SignIn> GameServer::Impl::signInOf(const Call& call) const {
    SignIn who;
    who.uid = field(call, "uid");
    if (!plainUid(who.uid)) return std::nullopt;
    // A browser network is named by its script address, a phone's by the user id.
    who.network = call.network.empty() ? phoneNetwork(who.uid) : call.network;
    // "sn" must agree with the script that was called: "mobile" where the script has no network
    // name, "web" where it has one.
    if (who.network.empty() || field(call, "sn") != (call.network.empty() ? "mobile" : "web"))
        return std::nullopt;
    who.guest = who.network == "mob";
    // Outside networks cannot be asked whether an identity is real, so only the sandbox trusts them.
    if (!who.guest && !settings.sandbox) return std::nullopt;
    who.secret = field(call, "secret");
    // Checked before any account is looked up, so a short secret can neither open a guest account
    // nor become the first one of an older account.
    if (who.guest && who.secret.size() < kMinGuestSecret) return std::nullopt;
    return who;
}

Account GameServer::Impl::newAccount(const SignIn& who, std::int64_t now) {
    const Catalogue& c = *catalogue;
    Account a;
    a.network = who.network;
    a.uid = who.uid;
    a.secretHash = who.guest ? sha256Hex(who.secret) : std::string();
    a.registered = now;
    a.money = c.rewards.startMoney;
    // Has to come before the weapon and the skins are set, since both are written by catalogue
    // position.
    fitToCatalogue(a);
    auto weapon = static_cast<std::size_t>(c.rewards.startWeapon);
    a.weapons[weapon] = kForGood;
    for (std::size_t k = 0; k < c.skins.size(); ++k)
        if (c.skins[k].price == 0) a.skins[k] = 1;  // the free looks are everyone's
    a.quickSlots = base64(startingQuickSlots(weapon));
    store.insert(a);
    return a;
}

/// The daily bonus: consecutive days count 1 to 5, then start again. Answers the day paid, or 0.
int GameServer::Impl::payDailyBonus(Account& a, std::int64_t now) const {
    std::int64_t today = now / kDay;
    // A second login on the same day pays nothing and leaves the run as it was.
    if (a.lastLoginDay == today) return 0;
    // After day 3 comes 3 % 5 + 1 = 4, and after day 5 comes 5 % 5 + 1 = 1; a skipped day also
    // leads back to 1. The result lies from 1 to 5, so the catalogue must hold five bonus days for
    // the index below.
    a.bonusStreak = (a.lastLoginDay == today - 1) ? a.bonusStreak % kBonusDays + 1 : 1;
    const auto& prize = catalogue->bonusDays[static_cast<std::size_t>(a.bonusStreak - 1)];
    // The second amount is paid only when the first is 0.
    a.money += prize[0] != 0 ? prize[0] : prize[1];
    // The prize is drawn in four parts, one for each day after the first of a run.
    if (a.bonusStreak == 1)
        a.bonusParts.clear();
    else if (a.bonusParts.size() < kPrizeParts)
        a.bonusParts.push_back(static_cast<std::int32_t>(a.bonusParts.size()));
    a.lastLoginDay = today;
    return a.bonusStreak;
}

Answer GameServer::Impl::login(Call& call) {
    // The version is compared first, and exactly, so an unsuitable client gets its own answer
    // before its identity is looked at.
    if (field(call, "v") != kProtocolVersion) return {"error:v"};
    std::optional<SignIn> who = signInOf(call);
    if (!who) return {"error"};
    Account a;
    if (std::optional<Account> found = store.byUid(who->network, who->uid)) {
        a = std::move(*found);
        if (who->guest && !provesGuest(a, who->secret)) return {"error"};
        if (a.banned) return {"ban"};
        fitToCatalogue(a);
    } else {
        a = newAccount(*who, call.now);
    }
    // Each login replaces the token, so requests and room entries that still use the previous one
    // are refused from then on.
    a.token = text::randomHex(32);
    int bonusDay = payDailyBonus(a, call.now);
    resetAllowances(a, call.now);
    // One save covers the token, the bonus, the allowances and a guest's first secret.
    store.save(a);

    // The cookie added below is named after the account id, which is the name that scriptWork
    // looks for when it checks a GET.
    Answer answer{framed(loginBody(a, call.now, bonusDay), secret), "application/octet-stream", {}};
    // GET requests carry no token, so the browser-like cookie store proves them instead.
    answer.headers.emplace_back("Set-Cookie",
                                fmt::format("{}={}; Path=/; HttpOnly; SameSite=Lax", a.id, a.token));
    return answer;
}

std::string GameServer::Impl::loginBody(const Account& a, std::int64_t now, int bonusDay) {
    const Catalogue& c = *catalogue;
    ordered_json j;
    j["id"] = a.id;
    j["t"] = now;
    j["d"] = bonusDay;
    j["r"] = profileRow(a);
    j["price"] = c.priceTexts();
    j["token"] = a.token;
    // The first entry is the number of parts so far, or -1 once all four are there, and the parts
    // follow. Day 3 of a run sends [2,0,1] and day 5 sends [-1,0,1,2,3].
    ordered_json bp =
        ordered_json::array({a.bonusParts.size() < kPrizeParts ? static_cast<int>(a.bonusParts.size()) : -1});
    for (auto part : a.bonusParts) bp.push_back(part);
    j["bp"] = bp;
    j["sq"] = {{"m", a.socialDone},
               {"c", a.socialCollected ? 1 : 0},
               {"money", c.rewards.viralMoney},
               {"gold", 0},
               {"bonus", c.rewards.viralItems}};
    j["mss"] = missionsJson(c, a);
    j["tss"] = tasksJson(c, a);
    j["pcs"] = packsJson(c);
    ordered_json offers = ordered_json::array();
    // An offer that ends in this very second already counts as over.
    for (const auto& o : c.offers)
        if (o.expire > now)
            offers.push_back({{"type", o.type}, {"expire", text::utcText(o.expire)}, {"params", o.params}});
    j["offer"] = offers;
    j["fi"] = {{"a", a.quickSlots}};
    j["wpu"] = weaponLooksJson(a);
    if (a.clanId != 0) {
        // A clan id that the store no longer knows leaves the key out, as if the player had no
        // clan.
        if (auto clan = store.clan(a.clanId)) {
            ClanTotals totals = clanTotals(*clan);
            j["clan"] = {{"id", clan->id},        {"name", clan->name},
                         {"sname", clan->sname},  {"players", totals.players},
                         {"frags", totals.frags}, {"kills", totals.frags},
                         {"wins", clan->wins},    {"loses", clan->loses},
                         {"owner", clan->owner},  {"home", clan->home}};
        }
    }
    j["unlock"] = a.unlocks;
    // dump throws on text that is not valid UTF-8, so a broken name in the account or the
    // catalogue would make the whole login fail.
    return j.dump();
}

}  // namespace vexa::server
