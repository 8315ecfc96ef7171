#include <algorithm>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "common/Signing.h"
#include "server/http/Requests.h"

namespace vexa::server {

namespace {

using json = nlohmann::ordered_json;  // answers keep their keys in the order written

constexpr std::int64_t kMaxCount = 1000;  ///< usable items bought in one request
constexpr std::size_t kQuickSlotBytes = 22;
constexpr std::int32_t kUnlockPricePerLevel = 1000;
constexpr std::int32_t kMissionUnlockPrice = 1000;
constexpr std::size_t kMaxNameBytes = 64;

template <class T>
bool inTable(std::optional<std::int64_t> index, const std::vector<T>& table) {
    return index && *index >= 0 && *index < static_cast<std::int64_t>(table.size());
}

bool isOwned(std::int64_t expiry, std::int64_t now) { return expiry == kForGood || expiry > now; }

bool unlocked(const Account& a, const std::string& code) {
    return std::find(a.unlocks.begin(), a.unlocks.end(), code) != a.unlocks.end();
}

/// The shop's rule: an entry may be bought one level early, or at any level once unlocked.
bool levelAllows(const Account& a, std::int32_t needLevel, const std::string& code) {
    return a.level + 1 >= needLevel || unlocked(a, code);
}

std::int64_t extend(std::int64_t expiry, std::int64_t seconds, std::int64_t now) {
    if (expiry == kForGood) return kForGood;
    return std::min(std::max(expiry, now) + seconds, kFarTime);
}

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
        if (padding) return std::nullopt;
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xff);
        }
    }
    if (in.size() % 4 != 0) return std::nullopt;
    return out;
}

}  // namespace

std::string GameServer::Impl::record(const Account& a, const std::string& status, const std::string& list,
                                     std::int64_t vipEnd, bool withParams) const {
    std::string time = std::to_string(clock());
    std::vector<std::string> fields = {std::to_string(a.money), std::to_string(vipEnd), list};
    fields.push_back(
        withParams ? fmt::format("{};{};{};{}", a.params[0], a.params[1], a.params[2], a.params[3]) : "");
    std::string check = signing::recordCheck(a.id, fields, time, secret);
    return fmt::format("{}^0^{}^{}^{}^{}^{}^{}", status, fields[0], fields[1], fields[2], fields[3], check,
                       time);
}

bool GameServer::Impl::grant(Account& a, const std::string& token, std::int32_t count, std::int64_t now) {
    if (token.size() < 2 || count < 0) return false;
    auto number = text::toInt(std::string_view(token).substr(1));
    if (!number || *number < 0) return false;
    auto n = static_cast<std::size_t>(*number);
    switch (token[0]) {
        case 'i':
            if (n >= a.items.size()) return false;
            a.items[n] += std::max(1, count);
            return true;
        case 'w':
            if (n >= a.weapons.size()) return false;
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
        default:
            (void)now;
            return false;
    }
}

std::string GameServer::Impl::packAnswer(const Account& a, std::int64_t now) const {
    json w = json::array();
    for (auto v : a.weapons) w.push_back(v);
    json j = {{"t", std::to_string(now)}, {"i", a.items}, {"w", w}, {"s", a.skins}, {"c", a.clothes}};
    return j.dump();
}

bool GameServer::Impl::redeemProduct(Account& a, const std::string& product, std::int64_t now) {
    const Catalogue& c = *catalogue;
    auto dot = product.find('.');
    auto number = text::toInt(std::string_view(product).substr(0, dot));
    if (dot == std::string::npos || !number) return false;
    std::string kind = product.substr(dot + 1);
    if (kind == "gold.coins" || kind == "gold.coins.offer") {
        for (const auto& row : c.bank) {
            if (row.coins == *number) {
                // The bank promises twice the coins for a player's first real-money payment.
                const std::int32_t given = row.coins + row.bonus;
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
        a.vipEnd = extend(a.vipEnd, c.vip[static_cast<std::size_t>(*number)].days * kDay, now);
        ++a.payments;
        return true;
    }
    return false;
}

Answer GameServer::Impl::shop(Call& call, Account& a) {
    const Catalogue& c = *catalogue;
    const std::int64_t now = call.now;
    auto itemsList = [&] { return text::join(a.items, ";"); };
    auto weaponsList = [&] { return text::join(a.weapons, ";"); };

    switch (call.code) {
        case 6: {
            if (const std::string* give = call.get("give")) {
                // A rewarded video's gift: only the listed ones, a few times a day.
                const auto& allowed = c.rewards.give;
                if (std::find(allowed.begin(), allowed.end(), *give) == allowed.end() ||
                    a.givenToday >= c.rewards.givePerDay)
                    return {"0"};
                auto parts = text::split(*give, ';');
                auto count = parts.size() == 2 ? text::toInt(parts[1]) : std::nullopt;
                if (!count || !grant(a, parts[0], static_cast<std::int32_t>(*count), now)) return {"0"};
                ++a.givenToday;
                return {"1"};
            }
            if (call.get("gold")) {
                auto gold = call.integer("gold");
                if (!gold || *gold <= 0) return {"0"};
                if (*gold == a.unclaimedMatchMoney) {
                    a.money += *gold;  // the end-of-match offer to double the match's money, once
                    a.unclaimedMatchMoney = 0;
                    return {"1"};
                }
                const auto& allowed = c.rewards.gold;
                if (std::find(allowed.begin(), allowed.end(), *gold) == allowed.end() ||
                    a.goldToday >= c.rewards.goldPerDay)
                    return {"0"};
                a.money += *gold;
                ++a.goldToday;
                return {"1"};
            }
            auto item = call.integer("itemnum");
            auto count = call.integer("itemscount");
            if (!inTable(item, c.items) || !count || *count < 1 || *count > kMaxCount)
                return {record(a, "1", itemsList())};
            const auto& desc = c.items[static_cast<std::size_t>(*item)];
            std::int64_t price = static_cast<std::int64_t>(desc.price) * *count;
            if (desc.price < 1 || !levelAllows(a, desc.level, fmt::format("i{}", *item)) || a.money < price)
                return {record(a, "1", itemsList())};
            a.money -= price;
            a.items[static_cast<std::size_t>(*item)] += static_cast<std::int32_t>(*count);
            return {record(a, "0", itemsList())};
        }
        case 7:
        case 27: {
            auto weapon = call.integer("weaponnum");
            auto tariff = call.code == 7 ? std::optional<std::int64_t>(2) : call.integer("tarif");
            if (!inTable(weapon, c.weapons) || !tariff || *tariff < 0 || *tariff > 2)
                return {record(a, "1", weaponsList())};
            auto w = static_cast<std::size_t>(*weapon);
            const auto& desc = c.weapons[w];
            std::int64_t price = *tariff == 2 ? desc.price : *tariff == 1 ? desc.weekPrice : desc.dayPrice;
            if (price < 1 || a.weapons[w] == kForGood || !levelAllows(a, desc.level, fmt::format("w{}", w)) ||
                a.money < price)
                return {record(a, "1", weaponsList())};
            a.money -= price;
            a.weapons[w] = *tariff == 2 ? kForGood : extend(a.weapons[w], (*tariff == 1 ? 7 : 1) * kDay, now);
            return {record(a, "0", weaponsList())};
        }
        case 8:
            return {fmt::format("0^0^{}^{}^0^{}", a.money, a.money, now)};
        case 9:
        case 34: {
            auto param = call.integer("paramnum");
            if (!param || *param < 0 || *param > 3) return {record(a, "1", "")};
            auto p = static_cast<std::size_t>(*param);
            std::int32_t level = a.params[p];
            if (level >= Catalogue::kMaxParamLevel) return {record(a, "1", "")};
            // Defence is priced from the fourth row, like every parameter from the row of its number.
            const auto& row = c.params[p][static_cast<std::size_t>(level)];
            std::int64_t price = call.code == 34 ? 2 * static_cast<std::int64_t>(row.price) : row.price;
            if ((call.code == 9 && a.level < row.needLevel) || a.money < price) return {record(a, "1", "")};
            a.money -= price;
            a.params[p] = level + 1;
            return {record(a, "0", "")};
        }
        case 10:
        case 30: {
            bool skin = call.code == 10;
            auto number = call.integer(skin ? "skinnum" : "clothesnum");
            auto& owned = skin ? a.skins : a.clothes;
            const auto& table = skin ? c.skins : c.clothes;
            if (!inTable(number, table) || owned[static_cast<std::size_t>(*number)] != 0 ||
                table[static_cast<std::size_t>(*number)].price < 1 ||
                a.money < table[static_cast<std::size_t>(*number)].price)
                return {record(a, "1", text::join(owned, ";"))};
            a.money -= table[static_cast<std::size_t>(*number)].price;
            owned[static_cast<std::size_t>(*number)] = 1;
            return {record(a, "0", text::join(owned, ";"))};
        }
        case 11:
            return {record(a, "0", "")};
        case 12: {
            const std::string* name = call.get("newname");
            // A name travels inside ";" and "^" separated answers; markup is allowed.
            if (!name || name->empty() || name->size() > kMaxNameBytes ||
                name->find_first_of(";^") != std::string::npos || !text::cleanUtf8(*name))
                return {"0;"};
            a.name = *name;
            return {"1;" + a.name};
        }
        case 17: {
            auto item = call.integer("numitem");
            if (!inTable(item, a.items) || a.items[static_cast<std::size_t>(*item)] < 1)
                return {"cannotUseItem"};
            a.items[static_cast<std::size_t>(*item)] -= 1;
            return {"1"};
        }
        case 23: {
            if (call.post) return {record(a, "0", "", a.vipEnd, false)};
            auto tariff = call.integer("vipnum");
            if (!inTable(tariff, c.vip)) return {"0"};
            const auto& vip = c.vip[static_cast<std::size_t>(*tariff)];
            std::int64_t price = vip.price[0] != 0 ? vip.price[0] : vip.price[1];
            if (price < 1 || a.money < price) return {"0"};
            a.money -= price;
            a.vipEnd = extend(a.vipEnd, vip.days * kDay, now);
            return {"1"};
        }
        case 26: {
            auto skin = call.integer("skinnum");
            if (inTable(skin, a.skins) && (a.skins[static_cast<std::size_t>(*skin)] != 0 || *skin == 0))
                a.skin = static_cast<std::int32_t>(*skin);
            return {""};
        }
        case 31: {
            const std::string* list = call.get("clothes");
            if (!list) return {""};
            auto entries = text::split(*list, ';');
            for (std::size_t k = 0; k < a.clothesWorn.size(); ++k) {
                auto number = k < entries.size() ? text::toInt(entries[k]) : std::nullopt;
                a.clothesWorn[k] =
                    (inTable(number, a.clothes) && a.clothes[static_cast<std::size_t>(*number)] != 0)
                        ? static_cast<std::int32_t>(*number)
                        : -1;
            }
            return {""};
        }
        case 28: {
            auto item = call.integer("specitemnum");
            auto tariff = call.integer("tarif");
            std::vector<std::int64_t> list(a.specItems.begin(), a.specItems.end());
            if (!inTable(item, c.specItems) || !tariff || *tariff < 0 || *tariff > 2)
                return {record(a, "1", text::join(list, ";"))};
            auto n = static_cast<std::size_t>(*item);
            std::int64_t price = c.specItems[n].prices[static_cast<std::size_t>(*tariff)];
            if (price < 1 || a.specItems[n] >= kFarTime ||
                !levelAllows(a, c.specItems[n].level, fmt::format("s{}", n)) || a.money < price)
                return {record(a, "1", text::join(list, ";"))};
            a.money -= price;
            a.specItems[n] =
                *tariff == 2 ? kFarTime : extend(a.specItems[n], (*tariff == 1 ? 7 : 1) * kDay, now);
            list.assign(a.specItems.begin(), a.specItems.end());
            return {record(a, "0", text::join(list, ";"))};
        }
        case 36: {
            const std::string* code = call.get("itemCode");
            auto answerList = [&] { return json(a.unlocks).dump(); };
            if (!code) return {"0"};
            std::optional<std::int32_t> price;
            if (!code->empty() && (*code)[0] == 'm') {
                auto mission = text::toInt(std::string_view(*code).substr(1));
                if (mission && c.mission(static_cast<std::int32_t>(*mission))) price = kMissionUnlockPrice;
            } else if (auto level = c.unlockLevel(*code)) {
                price = *level * kUnlockPricePerLevel;
            }
            if (!price) return {"0"};
            if (unlocked(a, *code)) return {answerList()};
            if (a.money < *price) return {"0"};
            a.money -= *price;
            a.unlocks.push_back(*code);
            return {answerList()};
        }
        case 668: {
            const std::string* data = call.get("data");
            auto bytes = data ? decodeBase64(*data) : std::nullopt;
            if (bytes && bytes->size() == kQuickSlotBytes) a.quickSlots = *data;
            return {""};
        }
        case 700: {
            auto weapon = call.integer("weapon");
            auto stat = call.integer("q");
            if (!inTable(weapon, c.weapons) || !stat || *stat < 0 || *stat > 3)
                return {R"({"error":"bad request"})"};
            auto w = static_cast<std::size_t>(*weapon);
            auto q = static_cast<std::size_t>(*stat);
            std::int32_t level = a.upgrades[w][q];
            if (!isOwned(a.weapons[w], now)) return {R"({"error":"not owned"})"};
            if (level >= Catalogue::kMaxParamLevel) return {R"({"error":"top level"})"};
            std::int64_t price = Catalogue::upgradePrice(c.upgrades[q][static_cast<std::size_t>(level)]);
            if (a.money < price) return {R"({"error":"money"})"};
            a.money -= price;
            a.upgrades[w][q] = level + 1;
            json wp = json::object();
            for (std::size_t k = 0; k < a.upgrades.size(); ++k)
                for (std::size_t s = 0; s < 4; ++s) wp[fmt::format("{}_{}", k, s)] = a.upgrades[k][s];
            return {json{{"money", {price, a.money}}, {"wp", wp}}.dump()};
        }
        case 701:
        case 702: {
            auto weapon = call.integer("weaponId");
            auto index = call.integer("index");
            if (!inTable(weapon, c.weapons) || !index)
                return {call.code == 701 ? R"({"error":"bad request"})" : ""};
            auto w = static_cast<std::size_t>(*weapon);
            if (call.code == 702) {
                if (*index < 0)
                    a.weaponSkinChosen[w] = -1;
                else if (inTable(index, c.weaponSkins) &&
                         c.weaponSkins[static_cast<std::size_t>(*index)].weapon == *weapon &&
                         a.weaponSkins[static_cast<std::size_t>(*index)] != 0)
                    a.weaponSkinChosen[w] = static_cast<std::int32_t>(*index);
                return {""};
            }
            if (!inTable(index, c.weaponSkins)) return {R"({"error":"bad request"})"};
            auto k = static_cast<std::size_t>(*index);
            const auto& skin = c.weaponSkins[k];
            if (skin.weapon != *weapon || a.weaponSkins[k] != 0 || skin.price < 1 || a.money < skin.price)
                return {R"({"error":"refused"})"};
            a.money -= skin.price;
            a.weaponSkins[k] = 1;
            return {"{}"};
        }
        case 903: {
            // Store receipts cannot be verified from here, so only the sandbox's stand-in store is trusted.
            const std::string* receipt = call.get("object");
            const std::string* product = call.get("item");
            if (!settings.sandbox) return {"not accepted"};
            if (!receipt || receipt->empty() || receipt->size() > 8192 || !product)
                return {"invalid receipt"};
            Account before = a;
            if (!redeemProduct(a, *product, now)) {
                a = before;
                return {"invalid receipt"};
            }
            if (!store.redeem(*receipt, a.id, *product, now)) {
                a = before;
                return {"already redeemed"};
            }
            return {"ok"};
        }
        case 910: {
            auto box = call.integer("box_id");
            const CatalogueCase* found =
                inTable(box, a.items) ? c.caseOfItem(static_cast<std::int32_t>(*box)) : nullptr;
            if (!found || a.items[static_cast<std::size_t>(found->item)] < 1) return {"{}"};
            bool hasKey = found->key >= 0 && a.items[static_cast<std::size_t>(found->key)] >= 1;
            std::int64_t price =
                (found->key >= 0 && !hasKey) ? c.unboxPrice[static_cast<std::size_t>(found->type - 1)] : 0;
            if (a.money < price) return {"{}"};
            a.money -= price;
            a.items[static_cast<std::size_t>(found->item)] -= 1;
            std::size_t pick =
                static_cast<std::size_t>(std::stoull(text::randomHex(8), nullptr, 16) % found->prizes.size());
            const std::string& prize = found->prizes[pick];
            grant(a, prize, 1, now);
            return {json{{"arr", prize + ";1"}}.dump()};
        }
        case 1001:
            return {packAnswer(a, now)};
        case 1002: {
            auto item = call.integer("item");
            auto count = call.integer("cnt");
            std::string token = item ? fmt::format("i{}", *item) : std::string();
            const auto& allowed = c.rewards.advert;
            if (item && count && *count >= 1 && *count <= c.rewards.advertCountMax &&
                a.advertsToday < c.rewards.advertPerDay &&
                std::find(allowed.begin(), allowed.end(), token) != allowed.end() &&
                grant(a, token, static_cast<std::int32_t>(*count), now))
                ++a.advertsToday;
            return {packAnswer(a, now)};
        }
        default:
            return {"error"};
    }
}

}  // namespace vexa::server
