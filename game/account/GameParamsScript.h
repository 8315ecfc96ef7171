#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/account/ClanInfo.h"
#include "game/account/IntHash.h"
#include "game/account/Inventar.h"

namespace vexa {

/// The game modes; the match code gives the members their names.
enum class GameType : std::int32_t;
/// Per-mode settings asset, read by the match code.
class GamesTypeConfig;

/// Settings of one game mode, set on the profile's object by content.
struct GameTypeConfig {
    GameType gametype{};
    float damegeDelay = 0;
    std::int32_t gameMaxTime = 0;  ///< seconds
    std::int32_t maxPlayers = 0;
    std::int32_t minPlayers = 0;
    Ref<GamesTypeConfig> GameConfig;
    float pointsToMoney = 0;  ///< 0: the session holder's default applies

    /// The mode's settings asset is the mode's own and is set by its code, not read here.
    static void describe(Type<GameTypeConfig>& type);
};

/// The player's profile for the whole run: identity, money, level, what is owned and worn, VIP
/// time, unlocks, clan, the shop's price tables and the chat lines of the match HUD. The login
/// answer fills it and purchase answers change it; it sends no requests.
class GameParamsScript : public Component {
public:
    static void describe(Type<GameParamsScript>& type);

    struct MouseSensParams {
        float Value = 0;
        float Min = 0;
        float Max = 0;
    };

    struct MessagesStruct {
        std::string message;
        Color color;
        float time = 0;  ///< game time
    };

    // Table sizes.
    static constexpr int kItems = 160;
    static constexpr int kWeapons = 100;
    static constexpr int kWeaponSkins = 128;
    static constexpr int kSkins = 32;
    static constexpr int kSpecItems = 20;
    static constexpr int kClothes = 180;
    static constexpr int kBonusColumns = 16;
    static constexpr int kMessages = 16;

    std::vector<GameTypeConfig> gameTypeConfig;

    std::int32_t playerId = 0;
    std::int32_t bonusDay = -1;
    std::vector<std::int32_t> parts;  ///< collected daily-bonus parts

    const std::string& playerName() const { return _playerName; }
    void setPlayerName(std::string name) { _playerName = std::move(name); }

    float mouseSens = 10;
    float mouseSensMin = 0.5f;
    float mouseSensMax = 25;
    MouseSensParams mouseSensMob{8.5f, 0.5f, 10};

    /// The name of the loaded text table.
    const std::string& locale() const { return _locale; }
    /// Loads the text table of that name: built in, or fetched from the content address.
    void SetLocale(const std::string& locale);

    std::int32_t inventarItemsLength = kItems;
    std::vector<std::int32_t> inventarItems;
    std::int32_t playerMoney = 0;
    /// Per weapon id: 0 or less not owned; 1 owned for good; else a deadline in game time.
    std::vector<std::int64_t> inventarWeapons;
    std::vector<std::int32_t> weaponsSkinPrice1 = std::vector<std::int32_t>(kWeaponSkins);
    std::vector<std::int32_t> weaponsSkin = std::vector<std::int32_t>(kWeaponSkins);
    std::vector<std::int32_t> weaponsCurrentSkin = std::vector<std::int32_t>(kWeaponSkins);
    std::int32_t playerHealth = 0;
    std::int32_t playerArmor = 0;
    std::int32_t playerSpeed = 0;
    std::int32_t playerDefend = 0;
    std::int32_t playerExp = 0;
    std::int32_t playerFrags = 0;
    std::int32_t playerDead = 0;
    std::int32_t playerLevel = 0;
    std::vector<std::int32_t> playerSkins = std::vector<std::int32_t>(kSkins);
    std::int32_t playerVoices = 0;  ///< real-money payments made
    float vipEnd = 0;               ///< game time at which VIP ends
    std::int32_t playerSkin = 0;
    /// Per special item: the deadline in game time.
    std::vector<std::int32_t> inventarSpecItems;
    std::vector<std::int32_t> playerIsClothes;
    std::vector<std::int32_t> playerClothes;  ///< worn clothes, -1 none

    // Price tables, filled from the login answer.
    std::vector<PriceValue> inventarItemPrice1;
    std::vector<std::int32_t> weaponsPrice1;
    /// Bank rows: the price in the platform's money, the coins, the bonus coins, the coins given.
    std::array<std::array<float, 4>, 6> exchangeSpec{};
    std::array<float, 16> unboxPrice{};  ///< opening price without a key, by case type - 1
    float newLevelBonus = 0;
    std::array<std::string, 15> BonusTypeCode{"health", "armor", "speed", "defend", "qwe",
                                              "qwe",    "qwe",   "qwe",   "qwe",    "qwe",
                                              "qew",    "qwe",   "qwe",   "qwe",    "qwe"};
    std::vector<std::int32_t> skinPrice;
    std::array<std::array<float, kBonusColumns>, kSkins> skinBonus{};
    std::array<std::array<std::array<float, 5>, 8>, 5> charParamsPrice{};
    std::array<std::array<std::array<std::int32_t, 5>, 3>, 12> bulletsPrice{};
    std::vector<std::array<std::int32_t, 2>> bonusesPrice;
    std::array<std::array<std::int32_t, 2>, 3> vipPrice{};
    std::int32_t vipBonus = 0;
    std::vector<std::array<std::int32_t, 3>> specItemsPrice1;
    std::vector<std::int32_t> clothesPrice;
    std::vector<std::array<float, kBonusColumns>> clothesBonus;
    std::vector<std::array<std::array<PriceValue, 8>, 6>> upgradePrice;

    bool initialized = false;
    std::int32_t SecondsToStartNewRound = 5;
    std::deque<MessagesStruct> MessagesStrs;
    std::deque<MessagesStruct> SystemMessagesStrs;
    float messageTime = 7;

    IntHash weaponUnlock;
    IntHash itemUnlock;
    IntHash specUnlock;
    IntHash missionUnlock;
    std::optional<ClanInfo> clan;
    std::int32_t playerLevelToCreateClan = 15;
    std::int32_t playerLevelToJoinClan = 5;
    std::int32_t clanwarNumPlayers = 10;
    std::int32_t clanOrderLimit = 3;
    std::int32_t minCopyright = 7;
    DateTime registerTime;  ///< device-local date and time of registration

    /// True while the registered profile's VIP end lies after the current game time.
    static bool isVIP();
    /// The worn clothes in decimal joined by ";".
    std::string playerClothesStr() const;

    /// Sizes the profile's arrays, once per run.
    void Init();

    void printMessage(const std::string& str, Color color);
    void printSystemMessage(const std::string& str, Color color);
    void ClearMessages() { MessagesStrs.clear(); }
    void printLog(const std::string& str);

    std::int32_t GetGameTypeIndex(GameType gt) const;
    GameTypeConfig GetGameType(GameType gt) const;

    /// Adds a line to a list of the HUD at game time `now`; exposed for the lists' rules.
    static void addLine(std::deque<MessagesStruct>& list, const std::string& str, Color color, float now,
                        float messageTime);

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    std::string _playerName;
    std::string _locale = "Unknown";
};

}  // namespace vexa
