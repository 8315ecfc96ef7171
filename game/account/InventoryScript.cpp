/*
 * Keeps the player's inventory in step with the account server and serves the menu's questions
 * about it. Requests leave through AccountLink with the name of a handler; the handler checks or
 * parses the answer, writes the new balance and tables into the shared profile Vexa::GPS, and
 * sends a message so that listeners refresh. Deadlines arrive in server seconds and are moved to
 * the local clock before they are stored. The rest looks up templates, decides what may be bought,
 * manages the quick slots and builds the menu's player model. onCreate publishes the instance as
 * Vexa::IS, and onStart fills in the starting values.
 */
#include "game/account/InventoryScript.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "common/Signing.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Text.h"
#include "engine/physics/RagdollComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/AccountLink.h"
#include "game/account/DataUtils.h"
#include "game/account/GameParamsScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/GameUtils.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/match/MatchTypes.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {

// One flag for all instances: the starting weapon values are applied once per run, not once per
// scene object.
bool InventoryScript::initialized_ = false;

namespace {

// Null while no profile is registered, so callers can test one pointer instead of the reference.
GameParamsScript* profile() { return Vexa::GPS ? &Vexa::GPS.get() : nullptr; }

/// Splits a "^" record and proves it is the server's own; empty when it is not.
std::optional<std::vector<std::string>> checkedRecord(const std::string& answer) {
    std::vector<std::string> f = text::split(answer, '^');
    GameParamsScript* gps = profile();
    const AccountLink& link = AccountLink::get();
    // Four fields are the least that can be cut up below: two leading fields, the check and the
    // last field. With exactly four, the middle part is empty.
    if (!gps || f.size() < 4 || !link.secret) return std::nullopt;
    const std::size_t n = f.size();
    // The check covers the fields from index 2 up to the one before the check itself. For six
    // fields that is indexes 2 and 3, with the check at 4 and the last field passed separately.
    std::vector<std::string> middle(f.begin() + 2, f.begin() + static_cast<std::ptrdiff_t>(n - 2));
    const std::string expected = signing::recordCheck(gps->playerId, middle, f[n - 1], link.secret());
    if (expected != f[n - 2]) {
        log::warning("A purchase answer failed its check and was dropped");
        return std::nullopt;
    }
    return f;
}

// checkedRecord promises only indexes 0 to 3, so a handler that reads further needs this bound.
// The exception ends up in logErrors, which turns a short answer into a log line.
const std::string& field(const std::vector<std::string>& f, std::size_t i) {
    if (i >= f.size()) throw std::out_of_range("answer field missing");
    return f[i];
}

// Hands the server's seconds over together with the local real time of arrival. Does nothing when
// no clock setter is installed.
void setClock(std::int32_t a) {
    AccountLink& link = AccountLink::get();
    if (link.setServerClock) link.setServerClock(static_cast<double>(static_cast<float>(a)), link.real());
}

template <class T, class F>
void writeList(std::vector<T>& table, const std::string& list, F convert) {
    // Copies by position up to the shorter of the two lengths. With a table of five and the list
    // "3;0", only the first two entries change; surplus list entries are ignored. If convert
    // throws midway, the entries before it stay written.
    const std::vector<std::string> entries = text::split(list, ';');
    for (std::size_t k = 0; k < entries.size() && k < table.size(); ++k) table[k] = convert(entries[k]);
}

// Keeps a malformed answer from throwing out of a message handler. Nothing is rolled back: values
// that the body stored before the exception remain, and the steps after it, such as the closing
// message, are skipped.
void logErrors(std::string_view handler, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        log::error("{}: {}", handler, e.what());
    }
}

}  // namespace

void InventoryScript::BonusParams::describe(Type<BonusParams>& type) {
    type.field("name", &BonusParams::name)
        .field("experience", &BonusParams::experience)
        .field("bonusesCount", &BonusParams::bonusesCount, true)
        .field("bonusVariable", &BonusParams::bonusVariable)
        .field("needForGetBonus", &BonusParams::needForGetBonus);
}

// The message names are the strings that requests pass as their answer handler, for example
// "onBuyVIP" in BuyVIPDone and "BuyPackDone" in giveItem. Renaming one here means changing those
// strings too.
void InventoryScript::describe(Type<InventoryScript>& type) {
    type.field("_needLevelPrice", &InventoryScript::_needLevelPrice, true)
        .field("bonusParams", &InventoryScript::bonusParams, true)
        .message("UpgradeParamDone", &InventoryScript::UpgradeParamDone)
        .message("BuySkinDone", &InventoryScript::BuySkinDone)
        .message("BuyVIPDone", &InventoryScript::BuyVIPDone)
        .message("onBuyVIP", &InventoryScript::onBuyVIP)
        .message("BuyItemDone", &InventoryScript::BuyItemDone)
        .message("BuyClothesDone", &InventoryScript::BuyClothesDone)
        .message("BuyWeaponDone", &InventoryScript::BuyWeaponDone)
        .message("BuySpecItemDone", &InventoryScript::BuySpecItemDone)
        .message("GoldToMoneyDone", &InventoryScript::GoldToMoneyDone)
        .message("AddItemDone", &InventoryScript::AddItemDone)
        .message("PaymentAnswer", &InventoryScript::PaymentAnswer)
        .message("PackAnswer", &InventoryScript::PackAnswer)
        .message("BuyPackDone", &InventoryScript::BuyPackDone)
        .message("BuyWeaponSkinDone", &InventoryScript::BuyWeaponSkinDone)
        .message("UseWeaponSkinDone", &InventoryScript::UseWeaponSkinDone)
        .message("onAssetsLoaded", &InventoryScript::onAssetsLoaded);
}

namespace {

// An empty reference means "not here" and lets the loader go on to the packages, so a number
// outside the table is no error.
Ref<Template> itemFromHolder(int number) {
    if (!Vexa::ASS3 || number < 0) return {};
    const auto& table = Vexa::ASS3->gameItemsGO;
    return static_cast<std::size_t>(number) < table.size() ? table[static_cast<std::size_t>(number)]
                                                           : Ref<Template>();
}
Ref<Template> itemFromPackages(int number) {
    return Vexa::SS ? Vexa::SS->FindItemAsset(number) : Ref<Template>();
}
Ref<Template> weaponFromHolder(int number) {
    return Vexa::ASS6 ? Vexa::RM().charWeaponsGO[number] : Ref<Template>();
}
Ref<Template> weaponFromPackages(int number) {
    return Vexa::SS ? Vexa::SS->FindAsset("WeaponGO", number) : Ref<Template>();
}

}  // namespace

// The order of each pair matters: the loader asks the first function, the holder, before the
// second, the packages.
InventoryScript::InventoryScript()
    : gameItemsGO(&itemFromHolder, &itemFromPackages),
      charWeaponsGO(&weaponFromHolder, &weaponFromPackages) {}

// Looks in the holder, then in the cache of earlier package finds, then in the packages. Only
// successful package finds are cached, so a template that is missing now is searched for again on
// the next call and can appear once its package is there.
Ref<Template> InventoryScript::ObjectLoader::operator[](int number) {
    if (number < 0 || number >= Length) return {};
    if (Ref<Template> own = fromHolder_(number)) return own;
    auto it = hash_.find(number);
    if (it != hash_.end() && it->second) return it->second;
    Ref<Template> found = fromPackages_(number);
    if (found) hash_[number] = found;
    return found;
}

void InventoryScript::onCreate() {
    Vexa::IS = Ref<InventoryScript>(this);
    fastInventar.fill(FastInventar::NONE);
    // A weapon's id is its position in the table, so reordering the table renumbers the weapons.
    // Empty places are skipped but still take up a number.
    for (std::size_t i = 0; i < weaponParams.size(); ++i)
        if (weaponParams[i]) weaponParams[i]->id = static_cast<std::int32_t>(i);
}

void InventoryScript::onStart() {
    // Puts every weapon at upgrade level 0 with the first value of each of its arrays. A parameter
    // whose array is empty keeps the value it already has.
    if (!initialized_) {
        initialized_ = true;
        for (const Ref<WeaponParamsObj>& w : weaponParams) {
            if (!w) continue;
            w->currentDamageIndex = w->currentAccuracyIndex = w->currentDeltaShotIndex =
                w->currentClipSizeIndex = 0;
            if (!w->AccuracyArray.empty()) w->Accuracy = w->AccuracyArray.front();
            if (!w->DeltaShotArray.empty()) w->DeltaShot = w->DeltaShotArray.front();
            if (!w->initialAmountArray.empty()) w->initialAmount = w->initialAmountArray.front();
        }
    }
    Vexa::IS = Ref<InventoryScript>(this);
    if (Vexa::GPS) {
        // Init runs before the copy, so tempClothes starts from the clothes the profile holds once
        // it is set up.
        Vexa::GPS->Init();
        tempClothes = Vexa::GPS->playerClothes;
    }
    // The assets may already be present by now, so readiness is tested here as well as when the
    // message arrives.
    onAssetsLoaded(0);
}

void InventoryScript::onDestroy() {
    // Clears the shared reference only if it still points here; otherwise a late destruction would
    // wipe out the instance that has since taken its place.
    if (Vexa::IS && &Vexa::IS.get() == this) Vexa::IS = {};
}

void InventoryScript::setInventoryPageType(std::int32_t value) {
    // Setting the same page again returns early, which keeps the current selection. A real change
    // drops it: page 4 leaves both items at {4, -1}, where -1 stands for nothing picked.
    if (value == inventoryPageType_) return;
    inventoryPageType_ = value;
    clothesTypeNum = 0;
    selectedInventarItem = {value, -1};
    chosenInventarItem = {value, -1};
}

// Joins the clothes numbers in order, so 3, -1 and 7 give "3;-1;7".
std::string InventoryScript::tempClothesStr() const {
    std::vector<std::string> parts;
    for (std::int32_t c : tempClothes) parts.push_back(std::to_string(c));
    return text::join(parts, ";");
}

// Empties the quick slots whose weapon or item the player no longer has. Slots of other kinds, and
// numbers outside the profile's tables, are left as they are.
void InventoryScript::resetInventory() {
    GameParamsScript* gps = profile();
    if (!gps) return;
    for (FastInventar& slot : fastInventar) {
        // A negative number turns into a huge index here, which is why both tests below check Num
        // >= 0 before n is used.
        const auto n = static_cast<std::size_t>(slot.Num);
        const bool weaponGone = slot.Type == static_cast<std::int32_t>(InventarType::weapons) &&
                                slot.Num >= 0 && n < gps->inventarWeapons.size() &&
                                gps->inventarWeapons[n] <= 0;
        const bool itemGone = slot.Type == static_cast<std::int32_t>(InventarType::items) && slot.Num >= 0 &&
                              n < gps->inventarItems.size() && gps->inventarItems[n] < 1;
        if (weaponGone || itemGone) slot = FastInventar::NONE;
    }
}

// Takes one item off the local count at once and tells the server without naming an answer
// handler. The result is 0 on every path, so the outcome has to be read from inventarItems.
std::int32_t InventoryScript::UseItem(std::int32_t itemNum) {
    GameParamsScript* gps = profile();
    if (!gps || itemNum < 0 || static_cast<std::size_t>(itemNum) >= gps->inventarItems.size()) return 0;
    std::int32_t& count = gps->inventarItems[static_cast<std::size_t>(itemNum)];
    if (count >= 1) {
        --count;
        if (AccountLink::get().request)
            AccountLink::get().request(17, {{"numitem", std::to_string(itemNum)}}, "");
    }
    // Going from 2 to 1 stops here and keeps the quick slots. Going from 1 to 0, or calling with
    // nothing left, continues and removes the item from the slots.
    if (count > 0) return 0;
    count = 0;
    for (int i = 0; i < 10; ++i)
        if (fastInventar[i] == FastInventar(InventarType::items, itemNum))
            fastInventar[i] = FastInventar::NONE;
    return 0;
}

namespace {

// Folds a negative index, an index past the end and an empty reference into one null result, so
// callers need a single test.
template <class R>
const R* entry(const std::vector<Ref<R>>& table, std::int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= table.size()) return nullptr;
    const Ref<R>& r = table[static_cast<std::size_t>(i)];
    return r ? &r.get() : nullptr;
}

}  // namespace

// Every kind other than items is looked up among the special items. An explicit unlock is enough
// on its own, even without a description; otherwise the level decides.
bool InventoryScript::canBuy(FastInventar fi) const {
    GameParamsScript* gps = profile();
    if (!gps) return false;
    const bool items = fi.Type == static_cast<std::int32_t>(InventarType::items);
    const ItemDescObj* d = entry(items ? itemDesc : specItemDesc, fi.Num);
    const IntHash& unlock = items ? gps->itemUnlock : gps->specUnlock;
    // The player may buy one level ahead: at playerLevel 4 an entry with needLevel 5 passes and
    // one with needLevel 6 does not.
    return unlock[fi.Num] || (d && gps->playerLevel + 1 >= d->needLevel);
}

// Weapons take their level from weaponParams, everything else from the description tables. An
// unknown number gives 0, the same as an entry without a requirement.
std::int32_t InventoryScript::needLevel(FastInventar fi) const {
    if (fi.Type == static_cast<std::int32_t>(InventarType::weapons)) {
        const auto n = static_cast<std::size_t>(fi.Num);
        return fi.Num >= 0 && n < weaponParams.size() && weaponParams[n] ? weaponParams[n]->needLevel : 0;
    }
    const bool items = fi.Type == static_cast<std::int32_t>(InventarType::items);
    const ItemDescObj* d = entry(items ? itemDesc : specItemDesc, fi.Num);
    return d ? d->needLevel : 0;
}

// Tells whether something earlier on the same page still has to be opened first. If items 0, 1 and
// 2 share a page and item 1 cannot be bought, the answer for item 2 is true. The entry's own
// canBuy result plays no part.
bool InventoryScript::needUnlock(FastInventar fi) const {
    const bool items = fi.Type == static_cast<std::int32_t>(InventarType::items);
    const auto& table = items ? itemDesc : specItemDesc;
    const ItemDescObj* self = entry(table, fi.Num);
    if (!self) return false;
    for (std::int32_t i = 0; i < fi.Num; ++i) {
        const ItemDescObj* d = entry(table, i);
        if (!d || d->page != self->page) continue;
        // A hidden item would otherwise hold back those after it. The flag is honoured for items
        // only, not for special items.
        if (items && d->Hidden) continue;
        if (!canBuy({fi.Type, i})) return true;
    }
    return false;
}

// Changes only the local profile and sends no request. The meaning of cnt follows the kind: pieces
// for items, days for weapons and special items, and ignored for skins and clothes, which are
// flags. Numbers outside a table have no effect.
void InventoryScript::GiveItem(FastInventar fi, std::int32_t cnt) {
    GameParamsScript* gps = profile();
    if (!gps || fi.Num < 0) return;
    const auto n = static_cast<std::size_t>(fi.Num);
    const float now = AccountLink::get().now();
    switch (static_cast<InventarType>(fi.Type)) {
        case InventarType::items:
            if (n < gps->inventarItems.size()) gps->inventarItems[n] += std::max(1, cnt);
            break;
        case InventarType::weapons:
            if (n >= gps->inventarWeapons.size()) break;
            // A count of -1 stores the plain value 1 instead of a deadline. Otherwise days become
            // seconds, so 7 adds 604,800. The table holds wider integers than TimeAdd is given,
            // hence the narrowing.
            if (cnt == -1)
                gps->inventarWeapons[n] = 1;
            else
                gps->inventarWeapons[n] =
                    DataUtils::TimeAdd(wrap32(gps->inventarWeapons[n]), cnt * 86400, now);
            break;
        case InventarType::weaponSkin:
            if (n < gps->weaponsSkin.size()) gps->weaponsSkin[n] = 1;
            break;
        case InventarType::spec:
            // At least one day is added, even for a count of 0 or less.
            if (n < gps->inventarSpecItems.size())
                gps->inventarSpecItems[n] =
                    DataUtils::TimeAdd(gps->inventarSpecItems[n], std::max(1, cnt) * 86400, now);
            break;
        case InventarType::skin:
            if (n < gps->playerSkins.size()) gps->playerSkins[n] = 1;
            break;
        case InventarType::clothes:
            if (n < gps->playerIsClothes.size()) gps->playerIsClothes[n] = 1;
            break;
        default:
            break;
    }
}

// Unlike GiveItem, which differs only in its capital letter, this asks the server. The profile
// changes when the answer reaches BuyPackDone.
void InventoryScript::giveItem(std::int32_t i, std::int32_t cnt) {
    if (AccountLink::get().request)
        AccountLink::get().request(1002, {{"item", std::to_string(i)}, {"cnt", std::to_string(cnt)}},
                                   "BuyPackDone");
}

std::int32_t InventoryScript::putToFastInvetar(FastInventar item) {
    // Sends the whole row of slots, so it must run after the row has been changed.
    auto save = [this] {
        if (AccountLink::get().request)
            AccountLink::get().request(
                668, {{"type", "0"}, {"data", ServerScript::fastInventoryData(fastInventar)}}, "");
    };
    // Looks for the item itself before looking for a free slot, so an item already in the row is
    // not entered twice. Its index is returned and the row is still saved.
    for (std::size_t i = 0; i < fastInventar.size(); ++i)
        if (fastInventar[i] == item) {
            save();
            return static_cast<std::int32_t>(i);
        }
    // Either half being -1 marks a slot as free, so {4, -1}, the form setInventoryPageType uses
    // for an empty choice, counts as free as well as NONE.
    for (std::size_t i = 0; i < fastInventar.size(); ++i)
        if (fastInventar[i].Type == -1 || fastInventar[i].Num == -1) {
            fastInventar[i] = item;
            save();
            return static_cast<std::int32_t>(i);
        }
    return 0;
}

// Returns true when the chosen item is not in the row. Otherwise it empties the first slot holding
// that item, in the caller's own array, and returns false.
bool InventoryScript::checkDublicate(std::array<FastInventar, kFastSlots>& slots) const {
    for (int i = 0; i < 10; ++i)
        if (slots[i] == chosenInventarItem) {
            slots[i] = FastInventar::NONE;
            return false;
        }
    return true;
}

Ref<Object> InventoryScript::GetPlayerModel() {
    if (!Vexa::ASS5 || !Vexa::ASS5->playerModel) return {};
    Object& model = runtime().instantiate(Vexa::ASS5->playerModel.get(), glm::vec3(0), glm::quat(1, 0, 0, 0));
    // Kinematic bodies are not moved by gravity or forces, so the limbs stay under the control of
    // the animation.
    for (const Ref<Rigidbody>& body : model.getComponentsInChildren<Rigidbody>(true))
        body->setKinematic(true);
    for (const char* name : {"CameraObj", "TextName"})
        if (Object* child = model.findChild(name)) child->setActive(false);
    // The menu model neither plays, nor speaks to the room, nor hears. The avatar's own
    // component goes before it starts, by name, as the avatar lives above the account.
    if (const TypeInfo* avatar = runtime().types().find("PlayerScript")) {
        // The components are collected first and destroyed afterwards, so that the objects'
        // component lists do not change while they are being walked.
        std::vector<Ref<Component>> doomed;
        model.visit(true, [&](const Object& o) {
            for (std::size_t i = 0; i < o.componentCount(); ++i)
                if (o.componentAt(i).type().isA(*avatar)) doomed.emplace_back(&o.componentAt(i));
            return true;
        });
        for (const Ref<Component>& c : doomed) {
            c->setEnabled(false);  // so that it does not start before it goes
            destroy(c.get());
        }
    }
    for (const Ref<NetView>& view : model.getComponentsInChildren<NetView>(true)) destroy(view.get());
    for (const Ref<RagdollSwitch>& ragdoll : model.getComponentsInChildren<RagdollSwitch>(true))
        destroy(ragdoll.get());
    for (const Ref<AudioListener>& ear : model.getComponentsInChildren<AudioListener>(true))
        destroy(ear.get());
    if (auto animator = model.getComponent<Animator>()) animator->setController(Vexa::ASS5->rta);
    // The menu's head-follow component belongs to the interface, which is built above the account.
    if (const TypeInfo* follow = runtime().types().find("MenuPlayerFolow")) model.addComponent(*follow);
    GameUtils::SetChildLayersRecursively(model, "MenuRoom");
    return Ref<Object>(&model);
}

// Sets isReady only once ASS2 is there. An early call does no harm, and nothing here sets the flag
// back.
void InventoryScript::onAssetsLoaded(std::int32_t) {
    if (Vexa::ASS2) isReady = true;
}

// Purchase answers.

void InventoryScript::UpgradeParamDone(const std::string& answer) {
    // Field 2 is the new balance and field 5 the four levels, in the order health, armor, speed,
    // defend.
    log::info(answer);
    auto f = checkedRecord(answer);
    if (!f) return;
    logErrors("UpgradeParamDone", [&] {
        GameParamsScript& gps = *profile();
        gps.playerMoney = parseInt32(field(*f, 2));
        const std::vector<std::string> p = text::split(field(*f, 5), ';');
        // Tested before the first level is written, so a short list leaves all four levels
        // unchanged. The balance has been stored by then.
        if (p.size() < 4) throw std::out_of_range("parameter levels missing");
        gps.playerHealth = parseInt32(p[0]);
        gps.playerArmor = parseInt32(p[1]);
        gps.playerSpeed = parseInt32(p[2]);
        gps.playerDefend = parseInt32(p[3]);
        AccountLink::get().send("UpgradeParamRecountBonuces");
    });
}

void InventoryScript::BuySkinDone(const std::string& answer) {
    // A dropped record ends the handler before anything changes. A result also means that the
    // profile exists, which is why the body may dereference profile() without a test.
    auto f = checkedRecord(answer);
    if (!f) return;
    logErrors("BuySkinDone", [&] {
        GameParamsScript& gps = *profile();
        gps.playerMoney = parseInt32(field(*f, 2));
        writeList(gps.playerSkins, field(*f, 4), [](const std::string& s) { return parseInt32(s); });
        // The worn skin stays as it is: buying one does not put it on.
        AccountLink::get().send("UpdateChar");
    });
}

// Only starts the exchange: request 23 brings the record that onBuyVIP reads.
void InventoryScript::BuyVIPDone() {
    if (AccountLink::get().request) AccountLink::get().request(23, {}, "onBuyVIP");
}

void InventoryScript::onBuyVIP(const std::string& answer) {
    auto f = checkedRecord(answer);
    if (!f) return;
    logErrors("onBuyVIP", [&] {
        GameParamsScript& gps = *profile();
        gps.playerMoney = parseInt32(field(*f, 2));
        const std::int32_t a = parseInt32(f->back());
        setClock(a);
        // Field 3 and the last field are both server seconds, and only their difference is carried
        // over to the local clock. With an end of 4600, a server time of 1000 and a local time of
        // 50, vipEnd becomes 3650.
        gps.vipEnd = AccountLink::get().now() + static_cast<float>(parseInt32(field(*f, 3)) - a);
        AccountLink::get().send("EventBuyVIPDone");
    });
}

void InventoryScript::BuyItemDone(const std::string& answer) {
    auto f = checkedRecord(answer);
    // A first field of "1" ends the handler with balance, items and clock untouched.
    if (!f || (*f)[0] == "1") return;
    logErrors("BuyItemDone", [&] {
        GameParamsScript& gps = *profile();
        gps.playerMoney = parseInt32(field(*f, 2));
        writeList(gps.inventarItems, field(*f, 4), [](const std::string& s) { return parseInt32(s); });
        setClock(parseInt32(f->back()));
        AccountLink::get().send("ItemsCubesUpdate");
    });
}

void InventoryScript::BuyClothesDone(const std::string& answer) {
    auto f = checkedRecord(answer);
    if (!f) return;
    logErrors("BuyClothesDone", [&] {
        GameParamsScript& gps = *profile();
        gps.playerMoney = parseInt32(field(*f, 2));
        // Field 4 holds one flag per clothes number, matched by position.
        writeList(gps.playerIsClothes, field(*f, 4), [](const std::string& s) { return parseInt32(s); });
        setClock(parseInt32(f->back()));
        AccountLink::get().send("UpdateChar");
    });
}

void InventoryScript::BuyWeaponDone(const std::string& answer) {
    auto f = checkedRecord(answer);
    if (!f) return;
    logErrors("BuyWeaponDone", [&] {
        GameParamsScript& gps = *profile();
        gps.playerMoney = parseInt32(field(*f, 2));
        // Held in 64 bits because adding 10,000,000 to a large server time could overflow a 32-bit
        // integer.
        const std::int64_t a = parseInt32(f->back());
        const std::int64_t T = truncToInt(AccountLink::get().now());
        writeList(gps.inventarWeapons, field(*f, 4), [&](const std::string& s) {
            std::int64_t v = parseInt32(s);
            // The value 1 is a mark, not a time: it becomes a deadline 10,000,000 seconds ahead,
            // about 115 days.
            if (v == 1) v = a + 10'000'000;
            // Moves a server deadline to local time: with T 50 and a 1000, 4600 becomes 3650. A
            // weapon not owned, sent as 0, becomes -950, which resetInventory counts as gone.
            return T + v - a;
        });
        setClock(static_cast<std::int32_t>(a));
        AccountLink::get().send("WeaponsUpdate");
    });
}

void InventoryScript::BuySpecItemDone(const std::string& answer) {
    auto f = checkedRecord(answer);
    if (!f) return;
    logErrors("BuySpecItemDone", [&] {
        GameParamsScript& gps = *profile();
        gps.playerMoney = parseInt32(field(*f, 2));
        const std::int32_t a = parseInt32(f->back());
        const std::int32_t T = truncToInt(AccountLink::get().now());
        // The same shift as for weapons, but in 32 bits with wrapping sums and with no special
        // meaning for 1.
        writeList(gps.inventarSpecItems, field(*f, 4),
                  [&](const std::string& s) { return wrappingAdd(T, wrappingAdd(parseInt32(s), -a)); });
        setClock(a);
        AccountLink::get().send("ItemsCubesUpdate");
    });
}

void InventoryScript::GoldToMoneyDone(const std::string& answer) {
    logErrors("GoldToMoneyDone", [&] {
        const std::vector<std::string> f = text::split(answer, '^');
        // Only the balance in field 2 is used. A shorter answer raises in field() and leaves the
        // money as it was.
        if (GameParamsScript* gps = profile()) gps->playerMoney = parseInt32(field(f, 2));
    });
}

void InventoryScript::AddItemDone(const std::string& answer) {
    logErrors("AddItemDone", [&] {
        const std::vector<std::string> f = text::split(answer, '^');
        GameParamsScript* gps = profile();
        // Anything but 0 in the first field leaves the items alone. The list sits in field 2 here,
        // not in field 4 as in the purchase records.
        if (!gps || parseInt32(field(f, 0)) != 0) return;
        writeList(gps->inventarItems, field(f, 2), [](const std::string& s) { return parseInt32(s); });
    });
}

// Counts one more voice locally, then asks for the balance with request 8, whose answer goes to
// GetPlayerMoneyDone.
void InventoryScript::PaymentAnswer() {
    if (GameParamsScript* gps = profile()) gps->playerVoices += 1;
    log::info("InventoryScript PaymentAnswer");
    if (AccountLink::get().request) AccountLink::get().request(8, {}, "GetPlayerMoneyDone");
}

void InventoryScript::PackAnswer() {
    log::info("InventoryScript PackAnswer");
    // The answer carries whole tables, so BuyPackDone overwrites the entries instead of adding to
    // them.
    if (AccountLink::get().request) AccountLink::get().request(1001, {}, "BuyPackDone");
}

void InventoryScript::BuyPackDone(const std::string& response) {
    if (response.empty()) return;
    logErrors("BuyPackDone", [&] {
        GameParamsScript& gps = *profile();
        AccountLink& link = AccountLink::get();
        const Json json = Json::parse(response);
        // The clock is set before anything else because serverTime() is read further down to
        // convert the weapon deadlines. Without "t" the clock stays as it is.
        if (const Json* t = json.find("t"); t && !t->isNull()) {
            if (link.setServerClock)
                link.setServerClock(static_cast<double>(parseInt64(t->asText())), link.real());
        }
        const std::int64_t T = truncToInt(link.now());
        const Json::Array& items = json.at("i").items();
        // Three limits apply: the answer's length, the profile's own inventarItemsLength and the
        // real size of the table.
        for (std::size_t k = 0; k < items.size() && k < static_cast<std::size_t>(gps.inventarItemsLength) &&
                                k < gps.inventarItems.size();
             ++k)
            gps.inventarItems[k] = parseInt32(items[k].asText());
        const Json::Array& weapons = json.at("w").items();
        // Falls back to 0 when no server clock is installed.
        const std::int64_t serverSeconds = link.serverTime ? truncToLong(link.serverTime()) : 0;
        for (std::size_t k = 0; k < weapons.size() && k < gps.inventarWeapons.size(); ++k) {
            const std::int64_t v = parseInt64(weapons[k].asText());
            // The same conversion as in BuyWeaponDone, with the link's server time in place of a
            // field from the answer. With T 200 and a server time of 4000, a deadline of 5000
            // becomes 1200.
            gps.inventarWeapons[k] = v == 1 ? T + 10'000'000 : v + T - serverSeconds;
        }
        const Json::Array& skins = json.at("s").items();
        for (std::size_t k = 0; k < skins.size() && k < gps.playerSkins.size(); ++k)
            gps.playerSkins[k] = parseInt32(skins[k].asText());
        const Json::Array& clothes = json.at("c").items();
        for (std::size_t k = 0; k < clothes.size() && k < gps.playerIsClothes.size(); ++k)
            gps.playerIsClothes[k] = parseInt32(clothes[k].asText());
        // Sent after all four tables are written, so listeners do not see a half-updated profile.
        // An exception above skips these messages.
        link.send("ItemsCubesUpdate");
        link.send("WeaponsUpdate");
        link.send("NotifyUpdate");
    });
}

// Writes nothing to the profile; it only makes the listeners read the weapon data again.
void InventoryScript::BuyWeaponSkinDone() {
    AccountLink::get().send("WeaponsUpdate");
    AccountLink::get().send("NotifyUpdate");
}

void InventoryScript::UseWeaponSkinDone() {
    AccountLink::get().send("WeaponsUpdate");
    AccountLink::get().send("NotifyUpdate");
}

}  // namespace vexa
