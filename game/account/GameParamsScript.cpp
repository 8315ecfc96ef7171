/*
 * Keeps the player's profile reachable through Vexa::GPS, from creation until that same object is
 * destroyed. On start it overlays stored preferences on the content's settings, including two
 * flags of the object holder. Init must run before code indexes the price and ownership tables it
 * sizes, since those start empty. Text tables come from the built-in package first and otherwise
 * through the account link, and the HUD's two message lists share one set of rules.
 */
#include "game/account/GameParamsScript.h"

#include <fmt/core.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Package.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/account/AccountLink.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"

namespace vexa {

void GameTypeConfig::describe(Type<GameTypeConfig>& type) {
    type.field("gametype", &GameTypeConfig::gametype)
        .field("damegeDelay", &GameTypeConfig::damegeDelay, true)
        .field("gameMaxTime", &GameTypeConfig::gameMaxTime, true)
        .field("maxPlayers", &GameTypeConfig::maxPlayers, true)
        .field("minPlayers", &GameTypeConfig::minPlayers, true)
        .field("pointsToMoney", &GameTypeConfig::pointsToMoney, true);
}

// The strings are the names by which content and message senders reach these members, so renaming
// a member must leave its string alone.
void GameParamsScript::describe(Type<GameParamsScript>& type) {
    type.field("gameTypeConfig", &GameParamsScript::gameTypeConfig, true)
        .field("playerLevelToCreateClan", &GameParamsScript::playerLevelToCreateClan, true)
        .field("playerLevelToJoinClan", &GameParamsScript::playerLevelToJoinClan, true)
        .field("clanwarNumPlayers", &GameParamsScript::clanwarNumPlayers, true)
        .field("clanOrderLimit", &GameParamsScript::clanOrderLimit, true)
        .field("messageTime", &GameParamsScript::messageTime, true)
        .field("SecondsToStartNewRound", &GameParamsScript::SecondsToStartNewRound, true)
        .message("printLog", &GameParamsScript::printLog)
        .message("SetLocale", &GameParamsScript::SetLocale);
}

void GameParamsScript::onCreate() { Vexa::GPS = Ref<GameParamsScript>(this); }

void GameParamsScript::onStart() {
    // Only a root object is handed over here; one with a parent is left to the parent's lifetime.
    if (object().parent() == nullptr) runtime().keepAcrossScenes(object());
    const Preferences* prefs = runtime().service<Preferences>();
    mouseSens = prefs ? prefs->getFloat("mouseSens", mouseSensMob.Value) : mouseSensMob.Value;
    mouseSensMin = mouseSensMob.Min;
    mouseSensMax = mouseSensMob.Max;
    if (Vexa::OH) {
        // Aim assistance steers the view, which fights a mouse: without a touch screen it is off
        // unless the player turned it on.
        const Input* input = runtime().service<Input>();
        // Without an input service the device counts as a touch device, so the content's autofire
        // setting remains the default.
        const bool touch = !input || input->hasTouchScreen();
        const bool aimDefault = Vexa::OH->autofire && touch;
        // A stored choice beats the default, and any stored number other than 1 means off.
        Vexa::OH->autofire = prefs ? prefs->getInt("autoaim", aimDefault ? 1 : 0) == 1 : aimDefault;
        if (prefs) Vexa::OH->lefthanded = prefs->getInt("lefthanded", Vexa::OH->lefthanded ? 1 : 0) == 1;
    }
}

void GameParamsScript::onDestroy() {
    // Clears the registration only if it is still this object's, so destroying an older profile
    // cannot unregister a newer one.
    if (Vexa::GPS && &Vexa::GPS.get() == this) Vexa::GPS = {};
}

void GameParamsScript::SetLocale(const std::string& locale) {
    if (locale == _locale) return;
    AssetLibrary* library = runtime().service<AssetLibrary>();
    Package* builtIn = library ? library->builtIn() : nullptr;
    if (const PackageEntry* entry = builtIn ? builtIn->find(locale, AssetKind::Text) : nullptr) {
        const auto bytes = builtIn->bytes(*entry);
        LocalizeUtils::load(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        // The name changes only after a table is loaded, so a failed fetch can be retried with the
        // same name.
        _locale = locale;
        Vexa::SendMonoMessage("OnLocalize");
        return;
    }
    AccountLink& link = AccountLink::get();
    if (!link.fetchLocale) {
        Vexa::SendMonoMessage("OnLocalize");
        return;
    }
    // The answer may arrive after the profile is gone, so the callback tests this reference before
    // writing to it.
    Ref<GameParamsScript> self(this);
    link.fetchLocale([self, locale](std::optional<std::string> text) {
        if (text && self) {
            LocalizeUtils::load(*text);
            self->_locale = locale;
        }
        // Sent even when no text came, so listeners get their message after either outcome.
        Vexa::SendMonoMessage("OnLocalize");
    });
}

// The comparison is strict: VIP has already ended at the very moment vipEnd is reached.
bool GameParamsScript::isVIP() { return Vexa::GPS && Vexa::GPS->vipEnd > AccountLink::get().now(); }

std::string GameParamsScript::playerClothesStr() const {
    std::string out;
    // Empty slots are written too: slots 12, -1, -1 give "12;-1;-1".
    for (std::size_t i = 0; i < playerClothes.size(); ++i) {
        if (i) out += ';';
        out += std::to_string(playerClothes[i]);
    }
    return out;
}

void GameParamsScript::Init() {
    // A repeated call must not run the assignments below, which would wipe what has been filled in
    // since.
    if (initialized) return;
    inventarItemsLength = kItems;
    inventarItems.assign(kItems, 0);
    inventarItemPrice1.assign(kItems, PriceValue());
    inventarWeapons.assign(kWeapons, 0);
    inventarSpecItems.assign(kSpecItems, 0);
    specItemsPrice1.assign(kSpecItems, {});
    skinPrice.assign(kSkins, 0);
    clothesPrice.assign(kClothes, 0);
    clothesBonus.assign(kClothes, {});
    upgradePrice.assign(kWeapons, {});
    weaponsPrice1.assign(kWeapons, 0);
    playerIsClothes.assign(kClothes, 0);
    // Here -1 marks an empty slot, because 0 is a possible index.
    playerClothes.assign(kClothes, -1);
    weaponsCurrentSkin.assign(kWeaponSkins, -1);
    initialized = true;
}

void GameParamsScript::addLine(std::deque<MessagesStruct>& list, const std::string& str, Color color,
                               float now, float messageTime) {
    // Only the newest line is compared, so a repeat is accepted once another text has come
    // between.
    if (!list.empty() && list.back().message == str && now - list.back().time < messageTime) return;
    // White lines are stamped ahead by messageTime, which also lengthens their repeat check. With
    // messageTime 7, a white line added at 10 is stamped 17 and blocks its repeat until 24;
    // another colour blocks it until 17.
    list.push_back({str, color, color == Color::white() ? now + messageTime : now});
    // One line is added per call, so dropping a single oldest line is enough to hold the limit.
    if (list.size() > static_cast<std::size_t>(kMessages)) list.pop_front();
}

void GameParamsScript::printMessage(const std::string& str, Color color) {
    addLine(MessagesStrs, str, color, AccountLink::get().now(), messageTime);
}

void GameParamsScript::printSystemMessage(const std::string& str, Color color) {
    addLine(SystemMessagesStrs, str, color, AccountLink::get().now(), messageTime);
}

void GameParamsScript::printLog(const std::string& str) { log::info(str); }

std::int32_t GameParamsScript::GetGameTypeIndex(GameType gt) const {
    // If a mode is listed twice, the first entry wins.
    for (std::size_t i = 0; i < gameTypeConfig.size(); ++i)
        if (gameTypeConfig[i].gametype == gt) return static_cast<std::int32_t>(i);
    return -1;
}

GameTypeConfig GameParamsScript::GetGameType(GameType gt) const {
    const std::int32_t i = GetGameTypeIndex(gt);
    // A mode that is not listed yields a default entry with zero limits, so callers needing to
    // tell the difference should check the index for -1. The result is a copy; changing it does
    // not alter the profile.
    return i < 0 ? GameTypeConfig{} : gameTypeConfig[static_cast<std::size_t>(i)];
}

}  // namespace vexa
