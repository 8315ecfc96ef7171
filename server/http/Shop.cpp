/*
 * Sells, rents, equips and gives away belongings, with shop choosing the method by the request
 * code. A purchase checks the table index, the price, level or ownership, and only then calls
 * spend and changes the account, so a refusal leaves the account as it was. Many answers are built
 * by record, which adds a check value over the fields and therefore has to run after the change.
 * grant turns a reward token into a belonging for this code and for Progress.cpp. redeemReceipt
 * works the other way round: it applies the product first and restores a copy of the account on
 * failure.
 */
#include <algorithm>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "common/Signing.h"
#include "server/http/Requests.h"

namespace vexa::server {

namespace {

using json = nlohmann::ordered_json;  // answers keep their keys in the order written

constexpr std::int64_t kMaxCount = 1000;  ///< usable items bought in one request
// The size after decoding, not that of the base64 text.
constexpr std::size_t kQuickSlotBytes = 22;
// An entry of level 12 costs 12000 to unlock.
constexpr std::int32_t kUnlockPricePerLevel = 1000;
constexpr std::int32_t kMissionUnlockPrice = 1000;
// Counted in bytes, so 32 letters of two bytes each fill it.
constexpr std::size_t kMaxNameBytes = 64;
constexpr std::size_t kMaxReceiptBytes = 8192;
constexpr std::size_t kWeaponStats = 4;
constexpr const char* kBadRequest = R"({"error":"bad request"})";

/// A rent's tariffs, as requests number them.
constexpr std::int64_t kTariffDay = 0;
constexpr std::int64_t kTariffWeek = 1;
constexpr std::int64_t kTariffForever = 2;

// Refuses a missing, negative or too large index, comparing as signed so that -1 is not taken for
// a huge number. It must come first in a condition, since slot dereferences the optional unchecked
// and the table is then indexed with the result.
template <class T>
bool inTable(std::optional<std::int64_t> index, const std::vector<T>& table) {
    return index && *index >= 0 && *index < static_cast<std::int64_t>(table.size());
}

// Relies on the three tariffs being 0, 1 and 2 without a gap; rentSpecItem also uses the number as
// an index into prices.
bool validTariff(std::optional<std::int64_t> tariff) {
    return tariff && *tariff >= kTariffDay && *tariff <= kTariffForever;
}

/// A table index from a request, once inTable() has checked it.
std::size_t slot(std::optional<std::int64_t> index) { return static_cast<std::size_t>(*index); }

// An empty list allows nothing.
template <class T, class V>
bool listed(const std::vector<T>& allowed, const V& value) {
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

/// Takes the price when the account can pay it.
bool spend(Account& a, std::int64_t price) {
    // Callers put this call last in their conditions, so nothing is taken when another check
    // fails. A price of 0 goes through without a change, which openCase uses; the price must not
    // be negative, as that would add money.
    if (a.money < price) return false;
    a.money -= price;
    return true;
}

// kForGood is the marker 1 and not a time, so it has to be tested apart from the comparison. An
// expiry equal to now has run out.
bool isOwned(std::int64_t expiry, std::int64_t now) { return expiry == kForGood || expiry > now; }

bool unlocked(const Account& a, const std::string& code) { return listed(a.unlocks, code); }

/// The shop's rule: an entry may be bought one level early, or at any level once unlocked.
bool levelAllows(const Account& a, std::int32_t needLevel, const std::string& code) {
    // At level 4 an entry of level 5 is open, and one of level 6 needs its code in unlocks.
    return a.level + 1 >= needLevel || unlocked(a, code);
}

// Time left is kept and a lapsed expiry starts from now: with now 1000 and 100 seconds added, 1500
// becomes 1600 and 0 becomes 1100.
std::int64_t extend(std::int64_t expiry, std::int64_t seconds, std::int64_t now) {
    // Without this line the marker 1 would look long expired, and a permanent entry would turn
    // into a rented one.
    if (expiry == kForGood) return kForGood;
    return std::min(std::max(expiry, now) + seconds, kFarTime);
}

/// The expiry after renting for a tariff; `forever` is what the unlimited tariff writes.
std::int64_t rent(std::int64_t expiry, std::int64_t tariff, std::int64_t forever, std::int64_t now) {
    // buyWeapon passes kForGood as forever and rentSpecItem passes kFarTime, so each list keeps
    // its own mark for unlimited.
    if (tariff == kTariffForever) return forever;
    return extend(expiry, (tariff == kTariffWeek ? 7 : 1) * kDay, now);
}

// Collects six bits a character and gives out a byte whenever eight are there. TQ== carries 12
// bits: one byte, M, comes out and the last four are dropped. Empty input gives an empty string,
// not nullopt.
std::optional<std::string> decodeBase64(const std::string& in) {
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    std::size_t padding = 0;
    for (char ch : in) {
        int v;
        if (ch >= 'A' && ch <= 'Z')
            v = ch - 'A';
        else if (ch >= 'a' && ch <= 'z')
            v = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9')
            v = ch - '0' + 52;
        else if (ch == '+')
            v = 62;
        else if (ch == '/')
            v = 63;
        else if (ch == '=') {
            ++padding;
            continue;
        } else
            return std::nullopt;
        // Data after the padding has begun is refused.
        if (padding) return std::nullopt;
        // Older bits may be shifted out of the 32, because at most the lowest 12 are still to be
        // read.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xff);
        }
    }
    // Text without its padding fails here, after the loop has accepted its characters.
    if (in.size() % 4 != 0) return std::nullopt;
    return out;
}

}  // namespace

// Joins status, a fixed 0, money, vipEnd, the list, the parameters, the check and the time with ^,
// so the list must not contain that character itself.
std::string GameServer::Impl::record(const Account& a, const std::string& status, const std::string& list,
                                     std::int64_t vipEnd, bool withParams) const {
    std::string time = std::to_string(clock());
    std::vector<std::string> fields = {std::to_string(a.money), std::to_string(vipEnd), list};
    // Left empty without parameters, so that the later fields keep their places.
    fields.push_back(
        withParams ? fmt::format("{};{};{};{}", a.params[0], a.params[1], a.params[2], a.params[3]) : "");
    // Computed over the same strings that are sent, so a field has to be changed before this line
    // and not in the format call below. The account id goes into it too, though the answer does
    // not show it.
    std::string check = signing::recordCheck(a.id, fields, time, secret);
    return fmt::format("{}^0^{}^{}^{}^{}^{}^{}", status, fields[0], fields[1], fields[2], fields[3], check,
                       time);
}

// A token is a letter for the kind and a number for the place: i12 with count 3 adds three to
// items[12]. False means that the account was not touched, which callers use to leave out the
// reward or refuse the request.
bool GameServer::Impl::grant(Account& a, const std::string& token, std::int32_t count, std::int64_t now) {
    if (token.size() < 2 || count < 0) return false;
    auto number = text::toInt(std::string_view(token).substr(1));
    if (!number || *number < 0) return false;
    auto n = static_cast<std::size_t>(*number);
    switch (token[0]) {
        case 'i':
            if (n >= a.items.size()) return false;
            // A count of 0 still gives one. The other kinds ignore the count.
            a.items[n] += std::max(1, count);
            return true;
        case 'w':
            if (n >= a.weapons.size()) return false;
            // Also turns a running rent into ownership for good.
            a.weapons[n] = kForGood;
            return true;
        case 'q':
            if (n >= a.weaponSkins.size()) return false;
            a.weaponSkins[n] = 1;
            return true;
        case 'k':
            if (n >= a.skins.size()) return false;
            a.skins[n] = 1;
            return true;
        case 'c':
            if (n >= a.clothes.size()) return false;
            a.clothes[n] = 1;
            return true;
        // A letter without a case is refused. The cast only marks now as unused, since no kind of
        // reward here depends on the time.
        default:
            (void)now;
            return false;
    }
}

std::string GameServer::Impl::packAnswer(const Account& a, std::int64_t now) const {
    json w = json::array();
    for (auto v : a.weapons) w.push_back(v);
    // The time goes out as a string, the lists as arrays.
    json j = {{"t", std::to_string(now)}, {"i", a.items}, {"w", w}, {"s", a.skins}, {"c", a.clothes}};
    return j.dump();
}

// Reads a number, a dot and a kind. The number means something else for each kind: the coins of a
// bank row, what c.pack looks up, or a row in the VIP table.
bool GameServer::Impl::redeemProduct(Account& a, const std::string& product, std::int64_t now) {
    const Catalogue& c = *catalogue;
    // The first dot splits, so 500.gold.coins has the kind gold.coins with its own dot kept.
    auto dot = product.find('.');
    auto number = text::toInt(std::string_view(product).substr(0, dot));
    // Without a dot, substr took the whole text above; this test refuses it even when it is a
    // number.
    if (dot == std::string::npos || !number) return false;
    std::string kind = product.substr(dot + 1);
    if (kind == "gold.coins" || kind == "gold.coins.offer") {
        for (const auto& row : c.bank) {
            if (row.coins == *number) {
                // The bank promises twice the coins for a player's first real-money payment.
                const std::int32_t given = row.coins + row.bonus;
                // A row of 500 coins and 50 bonus pays 1100 the first time and 550 afterwards.
                // payments also counts packs and VIP, so either of those uses up the doubling.
                a.money += a.payments < 1 ? 2 * given : given;
                ++a.payments;
                return true;
            }
        }
        return false;
    }
    if (kind == "pack") {
        const CataloguePack* pack = c.pack(static_cast<std::int32_t>(*number));
        if (!pack) return false;
        for (const auto& entry : pack->contents) grant(a, entry.token, entry.count, now);
        ++a.payments;
        return true;
    }
    if (kind == "vip") {
        if (*number < 0 || *number >= static_cast<std::int64_t>(c.vip.size())) return false;
        // VIP time that is still running is lengthened, not replaced.
        a.vipEnd = extend(a.vipEnd, c.vip[static_cast<std::size_t>(*number)].days * kDay, now);
        ++a.payments;
        return true;
    }
    return false;
}

/// A rewarded video's gift: only the listed ones, a few times a day.
Answer GameServer::Impl::giveVideoGift(Call& call, Account& a, const std::string& give) {
    const CatalogueRewards& rewards = catalogue->rewards;
    // The whole text, token and count together, must match a listed entry, so a listed token with
    // another count is refused.
    if (!listed(rewards.give, give) || a.givenToday >= rewards.givePerDay) return {"0"};
    auto parts = text::split(give, ';');
    auto count = parts.size() == 2 ? text::toInt(parts[1]) : std::nullopt;
    if (!count || !grant(a, parts[0], static_cast<std::int32_t>(*count), call.now)) return {"0"};
    // Counted only after grant succeeded, so a failed gift costs no allowance.
    ++a.givenToday;
    return {"1"};
}

/// Money from a rewarded video, or the end-of-match offer to double the match's money, once.
Answer GameServer::Impl::giveGold(Call& call, Account& a) {
    const CatalogueRewards& rewards = catalogue->rewards;
    auto gold = call.integer("gold");
    if (!gold || *gold <= 0) return {"0"};
    // Stands before the daily limit, so doubling uses up none of goldToday. As gold is above 0
    // here, an offer already taken, which is 0, can never match.
    if (*gold == a.unclaimedMatchMoney) {
        a.money += *gold;
        a.unclaimedMatchMoney = 0;
        return {"1"};
    }
    if (!listed(rewards.gold, *gold) || a.goldToday >= rewards.goldPerDay) return {"0"};
    a.money += *gold;
    ++a.goldToday;
    return {"1"};
}

/// Request 6 carries a video's gift, its gold, or else a purchase of usable items.
Answer GameServer::Impl::buyItems(Call& call, Account& a) {
    // The presence of give is tested first, then gold, and a request with either never reaches the
    // purchase.
    if (const std::string* give = call.get("give")) return giveVideoGift(call, a, *give);
    if (call.get("gold")) return giveGold(call, a);
    const Catalogue& c = *catalogue;
    // Builds the list when called, so the final answer shows the new counts.
    auto answer = [&a, this](const char* status) {
        return Answer{record(a, status, text::join(a.items, ";"))};
    };
    auto item = call.integer("itemnum");
    auto count = call.integer("itemscount");
    if (!inTable(item, c.items) || !count || *count < 1 || *count > kMaxCount) return answer("1");
    const auto& desc = c.items[slot(item)];
    // Widened before the multiplication, so that a price times up to 1000 does not overflow.
    std::int64_t price = static_cast<std::int64_t>(desc.price) * *count;
    // A price below 1 marks an entry that is not for sale.
    if (desc.price < 1 || !levelAllows(a, desc.level, fmt::format("i{}", *item)) || !spend(a, price))
        return answer("1");
    a.items[slot(item)] += static_cast<std::int32_t>(*count);
    return answer("0");
}

/// Request 7 buys a weapon for good; request 27 for the tariff that it names.
Answer GameServer::Impl::buyWeapon(Call& call, Account& a) {
    const Catalogue& c = *catalogue;
    auto answer = [&a, this](const char* status) {
        return Answer{record(a, status, text::join(a.weapons, ";"))};
    };
    auto weapon = call.integer("weaponnum");
    // Request 7 never reads tarif; it counts as the unlimited tariff and so shares the price and
    // rent steps below.
    auto tariff = call.code == 7 ? std::optional<std::int64_t>(kTariffForever) : call.integer("tarif");
    if (!inTable(weapon, c.weapons) || !validTariff(tariff)) return answer("1");
    auto w = slot(weapon);
    const auto& desc = c.weapons[w];
    std::int64_t price = *tariff == kTariffForever ? desc.price
                         : *tariff == kTariffWeek  ? desc.weekPrice
                                                   : desc.dayPrice;
    // A weapon owned for good is refused, while a rented one can be extended or bought outright.
    if (price < 1 || a.weapons[w] == kForGood || !levelAllows(a, desc.level, fmt::format("w{}", w)) ||
        !spend(a, price))
        return answer("1");
    a.weapons[w] = rent(a.weapons[w], *tariff, kForGood, call.now);
    return answer("0");
}

/// Request 9 raises a character parameter; request 34 does it at twice the price, at any level.
Answer GameServer::Impl::buyParam(Call& call, Account& a) {
    const Catalogue& c = *catalogue;
    auto param = call.integer("paramnum");
    if (!param || *param < 0 || *param > 3) return {record(a, "1", "")};
    auto p = slot(param);
    std::int32_t level = a.params[p];
    // The level is also the index of the row to buy from, so the top level must be caught before
    // the table is read. At level 2 the code reads row 2 and then stores 3.
    if (level >= Catalogue::kMaxParamLevel) return {record(a, "1", "")};
    // Defence is priced from the fourth row, like every parameter from the row of its number.
    const auto& row = c.params[p][static_cast<std::size_t>(level)];
    std::int64_t price = call.code == 34 ? 2 * static_cast<std::int64_t>(row.price) : row.price;
    // Request 34 skips the level test; it pays 600 where request 9 pays 300.
    if ((call.code == 9 && a.level < row.needLevel) || !spend(a, price)) return {record(a, "1", "")};
    a.params[p] = level + 1;
    return {record(a, "0", "")};
}

/// Request 10 buys a character skin, request 30 a garment.
Answer GameServer::Impl::buyLook(Call& call, Account& a) {
    // Both kinds share one path: owned and table are references to the pair of lists for the
    // request, so writing owned changes the account.
    bool skin = call.code == 10;
    auto number = call.integer(skin ? "skinnum" : "clothesnum");
    auto& owned = skin ? a.skins : a.clothes;
    const auto& table = skin ? catalogue->skins : catalogue->clothes;
    auto answer = [&](const char* status) { return Answer{record(a, status, text::join(owned, ";"))}; };
    // inTable has to be tested first, since the other tests index with the number. owned must be
    // at least as long as the catalogue's table.
    if (!inTable(number, table) || owned[slot(number)] != 0 || table[slot(number)].price < 1 ||
        !spend(a, table[slot(number)].price))
        return answer("1");
    owned[slot(number)] = 1;
    return answer("0");
}

// Answers 0; for a refused name, and 1; followed by the name for an accepted one. The name is not
// compared with those of other players.
Answer GameServer::Impl::rename(Call& call, Account& a) {
    const std::string* name = call.get("newname");
    // A name travels inside ";" and "^" separated answers; markup is allowed.
    if (!name || name->empty() || name->size() > kMaxNameBytes ||
        name->find_first_of(";^") != std::string::npos || !text::cleanUtf8(*name))
        return {"0;"};
    a.name = *name;
    return {"1;" + a.name};
}

// Takes one away from the account; what the item does is not decided here.
Answer GameServer::Impl::useItem(Call& call, Account& a) {
    auto item = call.integer("numitem");
    if (!inTable(item, a.items) || a.items[slot(item)] < 1) return {"cannotUseItem"};
    a.items[slot(item)] -= 1;
    return {"1"};
}

/// A POST asks for the VIP status; a GET buys the tariff that it names.
Answer GameServer::Impl::buyVip(Call& call, Account& a) {
    // Passes vipEnd and leaves the parameters out. Nothing changes on this path.
    if (call.post) return {record(a, "0", "", a.vipEnd, false)};
    auto tariff = call.integer("vipnum");
    if (!inTable(tariff, catalogue->vip)) return {"0"};
    const auto& vip = catalogue->vip[slot(tariff)];
    // The first price counts unless it is 0: prices of 0 and 500 cost 500.
    std::int64_t price = vip.price[0] != 0 ? vip.price[0] : vip.price[1];
    if (price < 1 || !spend(a, price)) return {"0"};
    a.vipEnd = extend(a.vipEnd, vip.days * kDay, call.now);
    return {"1"};
}

/// Wears an owned skin; skin 0 is everyone's.
Answer GameServer::Impl::chooseSkin(Call& call, Account& a) {
    // A skin that is not owned leaves the old choice in place, and the answer is empty either way.
    auto skin = call.integer("skinnum");
    if (inTable(skin, a.skins) && (a.skins[slot(skin)] != 0 || *skin == 0))
        a.skin = static_cast<std::int32_t>(*skin);
    return {""};
}

/// Wears the listed garments, one a slot; a slot whose entry is not owned is left bare.
Answer GameServer::Impl::wearClothes(Call& call, Account& a) {
    const std::string* list = call.get("clothes");
    if (!list) return {""};
    auto entries = text::split(*list, ';');
    // The place in the list is the slot. With 3;9, where only 3 is owned, slot 0 wears 3 and every
    // other slot becomes -1, including those past the end of the list.
    for (std::size_t k = 0; k < a.clothesWorn.size(); ++k) {
        auto number = k < entries.size() ? text::toInt(entries[k]) : std::nullopt;
        a.clothesWorn[k] = (inTable(number, a.clothes) && a.clothes[slot(number)] != 0)
                               ? static_cast<std::int32_t>(*number)
                               : -1;
    }
    return {""};
}

Answer GameServer::Impl::rentSpecItem(Call& call, Account& a) {
    const Catalogue& c = *catalogue;
    auto answer = [&a, this](const char* status) {
        // Copied because text::join takes a vector.
        std::vector<std::int64_t> list(a.specItems.begin(), a.specItems.end());
        return Answer{record(a, status, text::join(list, ";"))};
    };
    auto item = call.integer("specitemnum");
    auto tariff = call.integer("tarif");
    if (!inTable(item, c.specItems) || !validTariff(tariff)) return answer("1");
    auto n = slot(item);
    std::int64_t price = c.specItems[n].prices[slot(tariff)];
    // kFarTime is the forever mark here, so an entry that has reached it cannot be extended or
    // paid for again.
    if (price < 1 || a.specItems[n] >= kFarTime ||
        !levelAllows(a, c.specItems[n].level, fmt::format("s{}", n)) || !spend(a, price))
        return answer("1");
    a.specItems[n] = rent(a.specItems[n], *tariff, kFarTime, call.now);
    return answer("0");
}

/// Buys the right to an entry before its level: a mission for a set price, else by its level.
Answer GameServer::Impl::buyUnlock(Call& call, Account& a) {
    const Catalogue& c = *catalogue;
    const std::string* code = call.get("itemCode");
    if (!code) return {"0"};
    std::optional<std::int32_t> price;
    // The code m12 is mission 12 at the fixed price. A code that starts with m never falls through
    // to unlockLevel, even when the mission is unknown.
    if (!code->empty() && (*code)[0] == 'm') {
        auto mission = text::toInt(std::string_view(*code).substr(1));
        if (mission && c.mission(static_cast<std::int32_t>(*mission))) price = kMissionUnlockPrice;
    } else if (auto level = c.unlockLevel(*code)) {
        price = *level * kUnlockPricePerLevel;
    }
    if (!price) return {"0"};
    // An entry already unlocked costs nothing and is not added twice; the answer is the same list.
    if (!unlocked(a, *code)) {
        if (!spend(a, *price)) return {"0"};
        a.unlocks.push_back(*code);
    }
    return {json(a.unlocks).dump()};
}

/// Keeps the quick-slot bar as the client sent it, when it has the bar's size.
Answer GameServer::Impl::saveQuickSlots(Call& call, Account& a) {
    const std::string* data = call.get("data");
    // Decoded only to check the size; the base64 text itself is stored. Text that fails the check
    // leaves the old bar in place.
    auto bytes = data ? decodeBase64(*data) : std::nullopt;
    if (bytes && bytes->size() == kQuickSlotBytes) a.quickSlots = *data;
    return {""};
}

/// Raises one of an owned weapon's four stats a level.
Answer GameServer::Impl::upgradeWeapon(Call& call, Account& a) {
    const Catalogue& c = *catalogue;
    auto weapon = call.integer("weapon");
    auto stat = call.integer("q");
    if (!inTable(weapon, c.weapons) || !stat || *stat < 0 || *stat >= static_cast<std::int64_t>(kWeaponStats))
        return {kBadRequest};
    auto w = slot(weapon);
    auto q = slot(stat);
    std::int32_t level = a.upgrades[w][q];
    // A rented weapon counts as owned while its time lasts.
    if (!isOwned(a.weapons[w], call.now)) return {R"({"error":"not owned"})"};
    if (level >= Catalogue::kMaxParamLevel) return {R"({"error":"top level"})"};
    // The row of the present level sets the price, so the top level has to be ruled out before
    // this line.
    std::int64_t price = Catalogue::upgradePrice(c.upgrades[q][static_cast<std::size_t>(level)]);
    if (!spend(a, price)) return {R"({"error":"money"})"};
    a.upgrades[w][q] = level + 1;
    // Answers every weapon's stats, not only the changed one, under keys such as 12_3 for weapon
    // 12 and stat 3.
    json wp = json::object();
    for (std::size_t k = 0; k < a.upgrades.size(); ++k)
        for (std::size_t s = 0; s < kWeaponStats; ++s) wp[fmt::format("{}_{}", k, s)] = a.upgrades[k][s];
    // The money pair holds the price paid and the new total.
    return {json{{"money", {price, a.money}}, {"wp", wp}}.dump()};
}

Answer GameServer::Impl::buyWeaponSkin(Call& call, Account& a) {
    auto weapon = call.integer("weaponId");
    auto index = call.integer("index");
    if (!inTable(weapon, catalogue->weapons) || !index || !inTable(index, catalogue->weaponSkins))
        return {kBadRequest};
    auto k = slot(index);
    const auto& skin = catalogue->weaponSkins[k];
    // The skin must belong to the weapon named in the request, and one already owned is not sold
    // twice.
    if (skin.weapon != *weapon || a.weaponSkins[k] != 0 || skin.price < 1 || !spend(a, skin.price))
        return {R"({"error":"refused"})"};
    a.weaponSkins[k] = 1;
    return {"{}"};
}

/// Shows an owned skin on a weapon; a negative index takes the skin off.
Answer GameServer::Impl::chooseWeaponSkin(Call& call, Account& a) {
    auto weapon = call.integer("weaponId");
    auto index = call.integer("index");
    if (!inTable(weapon, catalogue->weapons) || !index) return {""};
    auto w = slot(weapon);
    // A skin that is not owned, or belongs to another weapon, leaves the present choice unchanged.
    if (*index < 0)
        a.weaponSkinChosen[w] = -1;
    else if (inTable(index, catalogue->weaponSkins) &&
             catalogue->weaponSkins[slot(index)].weapon == *weapon && a.weaponSkins[slot(index)] != 0)
        a.weaponSkinChosen[w] = static_cast<std::int32_t>(*index);
    return {""};
}

/// A store's receipt for a product. Store receipts cannot be verified from here, so only the
/// sandbox's stand-in store is trusted; a receipt pays once.
Answer GameServer::Impl::redeemReceipt(Call& call, Account& a) {
    const std::string* receipt = call.get("object");
    const std::string* product = call.get("item");
    if (!settings.sandbox) return {"not accepted"};
    if (!receipt || receipt->empty() || receipt->size() > kMaxReceiptBytes || !product)
        return {"invalid receipt"};
    // redeemProduct changes the account before store.redeem has accepted the receipt, so both
    // failures put this copy back. Without it a refused receipt would keep its reward.
    Account before = a;
    if (!redeemProduct(a, *product, call.now)) {
        a = before;
        return {"invalid receipt"};
    }
    // Comes after the product, so that a receipt sent with an unknown product is not used up.
    if (!store.redeem(*receipt, a.id, *product, call.now)) {
        a = before;
        return {"already redeemed"};
    }
    return {"ok"};
}

/// Opens a case with its key, or for money without one, and hands out one of its prizes.
Answer GameServer::Impl::openCase(Call& call, Account& a) {
    const Catalogue& c = *catalogue;
    auto box = call.integer("box_id");
    const CatalogueCase* found =
        inTable(box, a.items) ? c.caseOfItem(static_cast<std::int32_t>(*box)) : nullptr;
    if (!found || a.items[static_cast<std::size_t>(found->item)] < 1) return {"{}"};
    // A negative key means that the case needs none; hasKey is then false, but the price below is
    // still 0.
    bool hasKey = found->key >= 0 && a.items[static_cast<std::size_t>(found->key)] >= 1;
    // Money is asked only when a key exists and the player lacks it. Types count from 1, so type 2
    // reads unboxPrice[1].
    std::int64_t price =
        (found->key >= 0 && !hasKey) ? c.unboxPrice[static_cast<std::size_t>(found->type - 1)] : 0;
    if (!spend(a, price)) return {"{}"};
    a.items[static_cast<std::size_t>(found->item)] -= 1;
    // Eight hex digits give a 32-bit number: 0000000a is 10, and with four prizes 10 % 4 picks
    // index 2. A case must have at least one prize.
    auto pick = static_cast<std::size_t>(std::stoull(text::randomHex(8), nullptr, 16) % found->prizes.size());
    const std::string& prize = found->prizes[pick];
    grant(a, prize, 1, call.now);
    return {json{{"arr", prize + ";1"}}.dump()};
}

/// Items for watching an advert, from the listed ones, a few times a day; answers the belongings.
Answer GameServer::Impl::advertReward(Call& call, Account& a) {
    const CatalogueRewards& rewards = catalogue->rewards;
    auto item = call.integer("item");
    auto count = call.integer("cnt");
    // Written as a token so that it can be looked up in the advert list and then handed to grant:
    // item 5 becomes i5.
    std::string token = item ? fmt::format("i{}", *item) : std::string();
    if (item && count && *count >= 1 && *count <= rewards.advertCountMax &&
        a.advertsToday < rewards.advertPerDay && listed(rewards.advert, token) &&
        grant(a, token, static_cast<std::int32_t>(*count), call.now))
        ++a.advertsToday;
    // Sent whether or not anything was granted.
    return {packAnswer(a, call.now)};
}

// Where codes share a case, the method tells them apart again through call.code, so adding a code
// to such a pair needs a change in both places.
Answer GameServer::Impl::shop(Call& call, Account& a) {
    switch (call.code) {
        case 6:
            return buyItems(call, a);
        case 7:
        case 27:
            return buyWeapon(call, a);
        case 8:
            // Money appears twice, and the answer is built without record.
            return {fmt::format("0^0^{}^{}^0^{}", a.money, a.money, call.now)};
        case 9:
        case 34:
            return buyParam(call, a);
        case 10:
        case 30:
            return buyLook(call, a);
        case 11:
            return {record(a, "0", "")};
        case 12:
            return rename(call, a);
        case 17:
            return useItem(call, a);
        case 23:
            return buyVip(call, a);
        case 26:
            return chooseSkin(call, a);
        case 28:
            return rentSpecItem(call, a);
        case 31:
            return wearClothes(call, a);
        case 36:
            return buyUnlock(call, a);
        case 668:
            return saveQuickSlots(call, a);
        case 700:
            return upgradeWeapon(call, a);
        case 701:
            return buyWeaponSkin(call, a);
        case 702:
            return chooseWeaponSkin(call, a);
        case 903:
            return redeemReceipt(call, a);
        case 910:
            return openCase(call, a);
        case 1001:
            return {packAnswer(a, call.now)};
        case 1002:
            return advertReward(call, a);
        // A code without a case leaves the account alone.
        default:
            return {"error"};
    }
}

}  // namespace vexa::server
