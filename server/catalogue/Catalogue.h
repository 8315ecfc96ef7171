#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexa::server {

/// Thrown when the catalogue file breaks one of its rules; the text names the entry.
class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One entry of a reward or pack text: a kind letter and number ("w12", "i3", "$") and a count.
struct CatalogueReward {
    std::string token;
    std::int32_t count = 0;
};

struct CatalogueItem {
    std::string name;
    std::int32_t price = 0;  ///< money; 0 for a case, which is sold through its pack
    std::int32_t level = 0;  ///< level needed to buy it
};

struct CatalogueWeapon {
    std::string name;
    std::int32_t price = 0;  ///< for good (tariff 2)
    std::int32_t dayPrice = 0;
    std::int32_t weekPrice = 0;
    std::int32_t level = 0;
};

struct CatalogueSpecItem {
    std::string name;
    std::array<std::int32_t, 3> prices{};  ///< one day, one week, unlimited
    std::int32_t level = 0;
};

/// A garment or a character skin.
struct CatalogueLook {
    std::string name;
    std::int32_t price = 0;
    std::map<std::string, double> bonus;  ///< "health", "armor", "speed", "defend"
};

struct CatalogueWeaponSkin {
    std::int32_t weapon = 0;
    std::int32_t price = 0;
};

/// One level of a character parameter: the level needed, the price and the value there.
struct CatalogueParamLevel {
    std::int32_t needLevel = 0;
    std::int32_t price = 0;
    double value = 0;
};

struct CatalogueBankRow {
    std::int32_t price = 0;  ///< whole real-money price; identifies a browser order
    std::int32_t coins = 0;
    std::int32_t bonus = 0;
};

struct CatalogueVip {
    std::array<std::int32_t, 2> price{};  ///< money; column 1 is used when column 0 is zero
    std::int32_t days = 0;
};

struct CatalogueMission {
    std::int32_t id = 0;
    std::string mapname, desc, ico, mapId, params, bonus, wave;
    std::int32_t maxscore = 0, type = 0, money = 0, gold = 0, online = 0;
};

struct CatalogueTask {
    std::int32_t id = 0;
    std::string name, ico, params, progress, bonus, gift;
    std::int32_t episode = 0, type = 0, money = 0, gold = 0;
    bool daily = false;
};

struct CataloguePack {
    std::int32_t id = 0, type = 0, price = 0;
    std::string icon;
    std::vector<CatalogueReward> contents;
};

struct CatalogueOffer {
    std::int32_t type = 0;
    std::int64_t expire = 0;  ///< Unix seconds
    std::string params;
};

struct CatalogueCase {
    std::int32_t type = 0;            ///< case type, from 1
    std::int32_t item = 0;            ///< the case item
    std::int32_t key = -1;            ///< the key item, or -1 when none is needed
    std::vector<std::string> prizes;  ///< "w5", "q2", "k1", "c3", "i4"
};

/// Limits on what the client may name as its own reward.
struct CatalogueRewards {
    std::vector<std::string> give = {"i13;20", "i28;1"};  ///< request 6 "give"
    std::int32_t givePerDay = 10;
    std::vector<std::int32_t> gold = {5, 25, 50, 150};  ///< request 6 "gold"
    std::int32_t goldPerDay = 10;
    std::vector<std::string> advert;  ///< request 1002 item tokens
    std::int32_t advertCountMax = 1;
    std::int32_t advertPerDay = 10;
    std::int32_t maxMatchExp = 20000;  ///< per report
    std::int32_t maxMatchMoney = 5000;
    std::int32_t maxMatchFrags = 200;
    std::int32_t viralMoney = 2502;
    std::string viralItems = "0;0";  ///< items paid with it: item number and count, pairs of plain numbers
    std::int32_t clanPrice = 10000;
    std::int32_t startMoney = 500;
    std::int32_t startWeapon = 0;  ///< owned for good by a new account and put in its first quick slot
};

/// The shop and the progression that the server sells from: prices, missions, tasks, packs,
/// offers and cases, read once from the catalogue file and checked against its rules.
class Catalogue {
public:
    /// Reads and checks the file; throws CatalogueError naming the entry at fault.
    static Catalogue load(const std::string& path);
    static Catalogue parse(const std::string& text, const std::string& source);

    std::int32_t levels = 0;
    std::int32_t newLevelBonus = 0;
    std::int32_t vipBonus = 0;
    bool sendStat = false;
    std::vector<std::int32_t> unboxPrice;  ///< by case type - 1
    std::vector<CatalogueBankRow> bank;
    std::array<std::array<CatalogueParamLevel, 8>, 5> params{};  ///< health, armor, speed, jump, defend
    std::vector<std::array<std::int32_t, 2>> bonusDays;
    std::vector<CatalogueVip> vip;
    std::vector<CatalogueItem> items;
    std::vector<CatalogueWeapon> weapons;
    std::vector<CatalogueSpecItem> specItems;
    std::vector<CatalogueLook> clothes;
    std::vector<CatalogueLook> skins;
    std::vector<CatalogueWeaponSkin> weaponSkins;
    std::string bullets;  ///< the ammunition row as the client reads it; nothing is sold from it
    std::array<std::array<std::string, 8>, 6> upgrades{};  ///< price texts by stat and level
    std::vector<CatalogueMission> missions;
    std::vector<CatalogueTask> tasks;
    std::vector<CataloguePack> packs;
    std::vector<CatalogueOffer> offers;
    std::vector<CatalogueCase> cases;
    CatalogueRewards rewards;

    /// The "price" array of the login answer.
    std::vector<std::string> priceTexts() const;

    const CatalogueMission* mission(std::int32_t id) const;
    const CatalogueTask* task(std::int32_t id) const;
    const CataloguePack* pack(std::int32_t id) const;
    const CatalogueCase* caseOfItem(std::int32_t item) const;
    /// The level needed for an unlock code ("w5", "s1", "i2"), or nullopt for an unknown one.
    std::optional<std::int32_t> unlockLevel(const std::string& code) const;
    /// Price of an upgrade text such as "300g": the number and whether it is marked as coins.
    static std::int32_t upgradePrice(const std::string& text);

    static constexpr std::int32_t kMaxParamLevel = 7;
};

/// Splits a reward text ("w12;1;$;100") into its pairs; throws CatalogueError when malformed.
std::vector<CatalogueReward> parseRewards(const std::string& text, const std::string& where);

}  // namespace vexa::server
