// Requests whose fields the server client builds from its callers' arguments and whose answers it
// applies to the profile itself: items and gold, the player's name, the quick slots, weapon
// upgrades and weapon skins.

#include <string>

#include "engine/base/Base64.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/scene/Object.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/account/Inventar.h"
#include "game/account/InventoryScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"

namespace vexa {

namespace {

// Shared by three requests that differ in their fields: BuyItem sends itemnum and itemscount,
// giveItem sends give, and giveGold sends gold.
constexpr int kBuyItem = 6;
constexpr int kGoldToMoney = 11;
constexpr int kNewName = 12;
constexpr int kQuickSlots = 668;
constexpr int kUpgradeWeapon = 700;
constexpr int kBuyWeaponSkin = 701;
constexpr int kUseWeaponSkin = 702;

std::string n(int v) { return std::to_string(v); }

// Throws when no profile is loaded, so callers need no null check. Thrown inside an answer
// callback, the exception ends in postRoutine's catch and is logged; thrown before Request, as in
// BuyWeaponSkin, it reaches the caller and nothing is sent.
GameParamsScript& profile() {
    if (!Vexa::GPS) throw std::runtime_error("no profile");
    return Vexa::GPS.get();
}

}  // namespace

void ServerScript::BuyItem(int numItem, int itemsCount, Ref<Object> go, std::string method) {
    Request(kBuyItem, {{"itemnum", n(numItem)}, {"itemscount", n(itemsCount)}},
            [go, method](const std::string& answer) {
                // The reference is tested when the answer arrives, which may be many frames after
                // the call. The answer is passed on unread, so the receiving method has to tell
                // success from refusal.
                if (go) go->sendMessage(method, Arg(answer));
            });
}

void ServerScript::giveItem(FastInventar fi, int cnt, VoidCallback cb) {
    // Item and count travel in one field, joined by a semicolon. Any answer other than exactly "1"
    // leaves the inventory unchanged and skips cb.
    Request(kBuyItem, {{"give", fi.ToString() + ";" + n(cnt)}}, [fi, cnt, cb](const std::string& answer) {
        if (answer != "1") return;
        if (Vexa::IS) Vexa::IS->GiveItem(fi, cnt);
        if (cb) cb();
    });
}

void ServerScript::giveGold(int gold) {
    // Only gold the server granted is added, so that the shown money stays the server's.
    Request(kBuyItem, {{"gold", n(gold)}}, [gold](const std::string& answer) {
        if (answer == "1") profile().playerMoney += gold;
    });
}

void ServerScript::GoldToMoney(int numGold, Ref<Object> go, std::string method) {
    Request(kGoldToMoney, {{"numgold", n(numGold)}}, [go, method](const std::string& answer) {
        if (go) go->sendMessage(method, Arg(answer));
    });
}

void ServerScript::SaveNewName(int /*id*/, std::string newName) {
    Request(kNewName, {{"newname", std::move(newName)}}, [](const std::string& answer) {
        const auto parts = text::split(answer, ';');
        // An accepted name comes back as "1;Bob", and the profile takes the server's spelling, not
        // the one typed. The size check comes first because a refusal may hold a single part.
        if (parts.size() > 1 && parts[0] == "1") profile().setPlayerName(parts[1]);
        // Sent for refusals too, with the whole answer, so the listener has to look at the first
        // part itself.
        Vexa::SendMonoMessage("UpdateName", {Arg(answer)});
    });
}

// Packs each slot into two bytes, in slot order, then encodes them as text for a form field. Three
// slots give 6 bytes and so 8 base64 characters. The position in the span is the slot's identity,
// so empty slots must not be dropped before the call.
std::string ServerScript::fastInventoryData(std::span<const FastInventar> inventory) {
    std::string bytes;
    for (const FastInventar& slot : inventory) {
        std::uint8_t pair[2];
        slot.toBytes(pair);
        bytes.push_back(static_cast<char>(pair[0]));
        bytes.push_back(static_cast<char>(pair[1]));
    }
    return base64::encode(bytes);
}

void ServerScript::SaveFastInventory(std::span<const FastInventar> inventory, ServerCallback /*cb*/) {
    Request(kQuickSlots,
            {{"type", "0"}, {"data", fastInventoryData(inventory)}, {"id", n(static_cast<int>(serverId()))}},
            [](const std::string& answer) { log::info("{}", answer); });
}

void ServerScript::UpgradeWeapon(int bt, int q, JSONServerCallback upgradeWeaponDone) {
    Request(kUpgradeWeapon, {{"weapon", n(bt)}, {"q", n(q)}}, [upgradeWeaponDone](const std::string& answer) {
        const Json data = Json::parse(answer);
        if (!data.isObject()) throw std::runtime_error("weapon upgrade answer is not an object");
        if (data.contains("error")) return;
        // The balance is replaced by the second element of money, not reduced by a price: an
        // answer with "money":[5,120] leaves 120. The upgrades are parsed next, so the callback
        // sees both the new balance and the new upgrades. An error answer returns earlier and the
        // callback is not run.
        profile().playerMoney = static_cast<std::int32_t>(data.at("money").at(1).asInt());
        WeaponUpgrade::Parse(data.at("wp"));
        if (upgradeWeaponDone) upgradeWeaponDone(data.at("wp"));
    });
}

void ServerScript::BuyWeaponSkin(int weaponId, int index, Ref<Object> gameObject, std::string p) {
    const auto& prices = profile().weaponsSkinPrice1;
    // Read before sending and captured, so a price table changed in the meantime does not alter
    // what is deducted. An index outside the table counts as 0 here.
    const std::int32_t price =
        index >= 0 && static_cast<std::size_t>(index) < prices.size() ? prices[index] : 0;
    Request(kBuyWeaponSkin, {{"weaponId", n(weaponId)}, {"index", n(index)}},
            [index, price, gameObject, p](const std::string& answer) {
                const Json data = Json::parse(answer);
                if (!data.isObject()) throw std::runtime_error("weapon skin answer is not an object");
                if (data.contains("error")) return;
                GameParamsScript& gps = profile();
                // The bounds-checked write stands before the deduction: a bad index throws here
                // and the money stays untouched.
                gps.weaponsSkin.at(static_cast<std::size_t>(index)) = 1;
                gps.playerMoney -= price;
                if (gameObject) gameObject->sendMessage(p);
            });
    if (gameObject) gameObject->sendMessage(p);
}

void ServerScript::UseWeaponSkin(int weaponId, int index, Ref<Object> gameObject, std::string p) {
    auto& chosen = profile().weaponsCurrentSkin;
    // Applied at once, without waiting for the answer. Every negative index is stored as -1, while
    // the request carries the number as given: -5 is stored as -1 and sent as "-5". A weaponId
    // outside the list throws before anything is sent.
    chosen.at(static_cast<std::size_t>(weaponId)) = index < 0 ? -1 : index;
    Request(kUseWeaponSkin, {{"weaponId", n(weaponId)}, {"index", n(index)}},
            [gameObject, p](const std::string&) {
                if (gameObject) gameObject->sendMessage(p);
            });
}

}  // namespace vexa
