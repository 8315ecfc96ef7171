#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Clock.h"
#include "game/account/ClanInfo.h"
#include "game/account/Descriptors.h"
#include "game/account/Inventar.h"

namespace vexa {

class Json;

// Rewards.

/// One reward: type 1 weapon, 0 item, -1 money, -2 the "#" kind (whose id is its position).
struct BonusDesc {
    std::int32_t type = 0;
    std::int32_t id = 0;
    // NOLINTNEXTLINE(modernize-use-nullptr): a false alarm on the defaulted comparison
    auto operator<=>(const BonusDesc&) const = default;
};
using RewardMap = std::map<BonusDesc, std::int32_t>;
using VoidCallback = std::function<void()>;

struct MissionHelper {
    /// Pairs of a token ("w" weapon, "i" or bare number item) and a count; throws on a bad number.
    static RewardMap parseBonus(std::string_view text);
};

struct TaskHelper {
    /// As the mission form, with "$" (money) and "#" tokens keyed by their position.
    static RewardMap parseBonus(std::string_view text);
};

// Missions.

enum class MissionType : std::int32_t {
    reachTheExit = 1,
    holdNSeconds = 2,
    killNMonsters = 3,
    findNitems = 4,
    findNitemsInMSeconds = 5,
    killNMonstersInMSeconds = 6,
    reachTheExitInTime = 7,
    survival = 8,
};

struct MissionDesc {
    std::int32_t id = 0;
    std::string title;
    std::string desc;
    std::string mapId;
    std::int32_t score = 0;  ///< 1 or more: completed
    std::int32_t maxscore = 0;
    std::string ico;
    MissionType type{};
    std::vector<std::int32_t> config;
    std::int32_t gold = 0;
    std::int32_t money = 0;
    std::optional<RewardMap> bonus;
    bool enabled = false;
    bool offline = false;
    std::optional<std::vector<std::int32_t>> wave;
};

struct MissionResult {
    bool firstTime = false;
    std::int32_t endGameMoney = 0;
    std::int32_t endGameGold = 0;
    RewardMap items;
};

class MissionBox {
public:
    static std::vector<MissionDesc> missions;
    static bool isValid;
    static std::vector<VoidCallback> _eventStack;

    static void parse(const Json& data);
    static void init(std::vector<MissionDesc> table);
    static void invalidate() { isValid = false; }
    static std::string GetMissionDesc(const MissionDesc& m);
    static std::vector<std::int32_t> parseMissionParams(std::int32_t kind, std::string_view text);
    static void updateMission(std::int32_t id, std::int32_t value);
    static std::int32_t indexOf(const MissionDesc& m);
    static std::int32_t selectMissionId();
    static MissionDesc selectMission(std::int32_t index);
    static std::vector<MissionDesc> selectMissions(std::int32_t number);
    /// Recomputes which missions are open and the rewards of completed ones.
    static void updateMissions();
    static bool isEnabled(std::int32_t id);
    static MissionDesc FindMissionById(std::int32_t id);
    static MissionDesc RandomMission();
    /// Applies the answer of the mission report (request 667); throws where it does not read.
    static void applyEndAnswer(const Json& answer);
    /// The plural form of a number for the Russian names of seconds, minutes and monsters.
    static std::int32_t form(std::int32_t n);
    static std::string timeText(std::int32_t seconds);

    // used by hud
    /// Reports a finished mission (request 667) with the experience the player had before it;
    /// the answer updates the mission's and the task's score, then reaches `cb` parsed.
    static void End(std::int32_t missionId, std::int32_t score, std::function<void(const Json&)> cb);

private:
    static std::vector<std::int32_t> parsedMoney_;  // the money of each record as the answer gave it
};

// Tasks.

enum class TaskType : std::int32_t {
    gainBonus = 1,
    holdNSeconds = 2,
    killNMonsters = 3,
    killNPlayers = 4,
    killNMonstersInMSeconds = 6,
    buyWeapon = 7,
    buyItem = 8,
    daily3 = 10,
};

/// An entry of a task's parameters or progress: an integer, a text, or absent.
using TaskValue = std::variant<std::monostate, std::int32_t, std::string>;

class TaskDesc {
public:
    std::int32_t id = 0;
    std::string title;
    std::int32_t score = 0;
    std::int32_t episode = 0;
    TaskType type{};
    std::vector<TaskValue> config;
    std::vector<TaskValue> progress;
    std::int32_t gold = 0;
    std::int32_t money = 0;
    std::optional<RewardMap> bonus;
    std::string ico;
    bool enabled = false;
    std::optional<DateTime> dt;  ///< none: the zero date
    bool daily = false;

    bool isCompleted() const;
};

struct TaskStoryDesc {
    std::vector<std::shared_ptr<TaskDesc>> story;
};

class TaskBox {
public:
    static std::vector<std::shared_ptr<TaskDesc>> tasks;
    static bool isValid;
    static std::vector<VoidCallback> _eventStack;

    static void parse(const Json& data);
    static std::vector<TaskValue> parseTaskParams(std::int32_t kind, std::string_view text);
    /// Up to four story tasks and at most one daily task; `now` is the device's local time.
    static std::vector<std::shared_ptr<TaskDesc>> selectTasks();
    static std::vector<std::shared_ptr<TaskDesc>> selectTasks(double nowUnix);
    static void updateTask(std::int32_t id, std::int32_t value);
    static TaskStoryDesc FindStory(std::int32_t episode);
    static std::shared_ptr<TaskDesc> FindTaskById(std::int32_t id);
    static bool isMenuTask(TaskType type);
    static void invalidate() { isValid = false; }
    static std::string EncodeProgress(const std::vector<TaskValue>& p);
};

// Packs.

class PackInfo {
public:
    std::int32_t id = 0;
    std::int32_t type = 0;  ///< 0 plain, 2 one item as a pack, 128 starter
    std::int32_t price = 0;
    std::optional<std::string> icon;
    std::vector<std::int32_t> cnt;
    std::vector<FastInventar> items;
};

class PackBox {
public:
    static std::optional<std::vector<std::shared_ptr<PackInfo>>> packs;
    static const DateTime STARTER_MINTIME;
    /// Whether the platform can price a pack; none leaves every pack priced.
    static std::function<bool(const PackInfo&)> hasPrice;

    static void parse(const Json& data);
    static std::vector<std::shared_ptr<PackInfo>> list(bool onlyVisible);
    static std::vector<std::shared_ptr<PackInfo>> list(bool onlyVisible, double utcNow);
    static bool ValidateAll(const std::vector<FastInventar>& items, bool skipitems);
    static bool ValidateType0(const std::vector<FastInventar>& items);
    static bool ValidateStartePack(const PackInfo& pack, double utcNow);
    static int sortPacks(const PackInfo& x, const PackInfo& y);
    static std::shared_ptr<PackInfo> FindPackOfItem(FastInventar fi);
};

// Offers.

class Offer {
public:
    virtual ~Offer() = default;
    std::int32_t type = 0;
    DateTime expire;
    std::int32_t expireSeconds = 0;
    virtual void parse(std::string_view text) { (void)text; }
};

struct OfferItem {
    InventarType type = InventarType::none;
    std::int32_t id = 0;
};

class OfferDiscount : public Offer {
public:
    std::vector<OfferItem> list;
    void parse(std::string_view text) override;
};

class OfferBank : public Offer {
public:
    std::vector<std::int32_t> list;
    void parse(std::string_view text) override;
};

class OfferDrop : public Offer {
public:
    std::vector<std::int32_t> list;
    void parse(std::string_view text) override;
};

/// The bank rows on offer: a map from a row index to 1.0 that keeps its keys in the order the
/// offers listed them, since the bank offer's dialog shows the first one listed.
class BankOffers {
public:
    float& operator[](std::int32_t row) {
        const auto [at, fresh] = values_.try_emplace(row, 0.0f);
        if (fresh) order_.push_back(row);
        return at->second;
    }
    std::size_t count(std::int32_t row) const { return values_.count(row); }
    std::size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    void clear() {
        values_.clear();
        order_.clear();
    }
    /// The rows in the order they were first put on offer.
    const std::vector<std::int32_t>& keys() const { return order_; }

private:
    std::map<std::int32_t, float> values_;
    std::vector<std::int32_t> order_;
};

class OfferBox {
public:
    static std::vector<std::shared_ptr<Offer>> _list;
    static std::map<std::int32_t, float> weapons;
    static std::map<std::int32_t, float> items;
    static BankOffers bank;
    static std::map<std::string, std::int32_t, std::less<>> special;

    /// Replaces the offers with those of a login answer; the tables hold only their effects.
    static void init(const Json& data);
    static void init(const Json& data, double utcNow);
    static const std::vector<std::shared_ptr<Offer>>& list() { return _list; }
    template <class T>
    static std::shared_ptr<T> find() {
        for (const auto& o : _list)
            if (auto t = std::dynamic_pointer_cast<T>(o)) return t;
        return nullptr;
    }
};

// Cases, clans and unlocks.

struct CaseBox {
    static std::vector<FastInventar> selectGameItems(CaseType t);
    static FastInventar Find(CaseType t);
};

class ClanMember {
public:
    std::int32_t id = 0;
    std::string name;
    std::string uid;
    float prc = 0;  ///< kills per death
    std::int32_t type = 0;
};

class Clans {
public:
    static std::optional<std::vector<ClanInfo>> _list;
    static ClanInfo parseClan(const Json& obj);
    static std::vector<ClanInfo> parse(const Json& array);
    static std::vector<ClanMember> parseMembers(const Json& array);
    static std::map<std::int32_t, bool> parseXRef(const Json& array);
    static bool checkShortName(std::string_view value);
};

struct ItemUnlock {
    static void Parse(const Json& array);
};

// Weapon upgrades, skins and ranks.

class WeaponUpgradeData {
public:
    std::int32_t upgradeIndex[5]{};
    float upgradeValue[5]{};
    std::int32_t upgradeAvail[5]{};
};

struct WeaponUpgrade {
    static void Parse(const Json& wpu);
    static WeaponUpgradeData getUpgradeData(std::int32_t w);
    static std::vector<float> getUpgradeValue(std::int32_t w);
};

struct WeaponSkins {
    static void Parse(const Json& wpu);
    static std::vector<WeaponSkinDesc> select(std::int32_t w, bool onlyAwail);
    static std::int32_t weaponId(std::int32_t j);
};

struct WeaponRang {
    static bool needParamsUpgrade(std::int32_t w);
    static bool needUnlock(std::int32_t w);
};

}  // namespace vexa
