// The avatar's quick slots: choosing a slot, using usable items with their per-life counts and
// pauses, placing special items once a life, the grenade throw and the touch of pick-ups.
#include <algorithm>

#include "engine/animation/AnimationComponents.h"
#include "engine/base/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/actors/ItemPropsScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/GameUtils.h"
#include "game/core/Vexa.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/SmallMatchComponents.h"
#include "game/match/WorldHolderScript.h"
#include "game/player/DressScript.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/MagicItem.h"
#include "game/weapons/WeaponParamsObj.h"
#include "game/weapons/WeaponScript.h"
#include "game/weapons/WeaponWorld.h"

namespace vexa {

namespace {

constexpr int kSelectable = 10;  ///< slots 0..9 can be chosen; the eleventh never
// Two turns of the ten slots. The bound ends the wheel's search when coming back to the start
// cannot, as with a chosen slot of -1, which no wrapped slot ever equals.
constexpr int kWheelSteps = 20;
constexpr int kLongPauseItem = 104;                ///< this item stops every item use for longer
constexpr float kLongPauseExtra = 8;               ///< seconds added to the pause for it
// Covers the two waits of one second in _ThrowGrenade with 0.2 seconds to spare.
constexpr float kGrenadeShotBlock = 2.2f;          ///< seconds without shots around a throw
constexpr float kPlaceHandsTime = 0.8f;            ///< seconds the hands take to set an item down
constexpr const char* kItemHands = "ItemHandsFP";  ///< the first-person hands of items, by name
constexpr const char* kItemInHand = "Item";        ///< the held item among the hands' parts
constexpr float kFloorRayShare = 0.6f;             ///< of the controller's height, below its centre

// The numbers matter: UseItemMagic hands on the inventory's own answer as an int, and DoUseMagic
// goes on for 0 alone.
enum class UseAnswer { used = 0, refused = 2 };

bool is(const FastInventar& slot, InventarType kind) { return slot.Type == static_cast<std::int32_t>(kind); }

// Gives null for an index outside the list as well as for an empty entry, so callers need a single
// test.
Template* itemTemplate(int n) {
    const AssetsScript3* holder = Vexa::ASS3.tryGet();
    if (!holder || n < 0 || static_cast<std::size_t>(n) >= holder->gameItemsGO.size()) return nullptr;
    return holder->gameItemsGO[static_cast<std::size_t>(n)].tryGet();
}

Template* specTemplate(int n) {
    const AssetsScript3* holder = Vexa::ASS3.tryGet();
    if (!holder || n < 0 || static_cast<std::size_t>(n) >= holder->specItemsGO.size()) return nullptr;
    return holder->specItemsGO[static_cast<std::size_t>(n)].tryGet();
}

// Without a description or a listed count the answer is 0, and UseItemMagic then refuses the item
// for the whole life.
int usesPerLife(const ItemDescObj* d) { return d && !d->maxUseCnt.empty() ? d->maxUseCnt.front() : 0; }

}  // namespace

// The room message names must equal the strings sent by DoUseMagic and RestoreInventory.
void PlayerScript::describeItems(Type<PlayerScript>& type) {
    type.message("DoThrow", &PlayerScript::DoThrow)
        .message("PickupItemTrigger", &PlayerScript::PickupItemTrigger)
        .roomMessage("_UseItemMagic", &PlayerScript::_UseItemMagic)
        .roomMessage("_RestoreInventory", &PlayerScript::_RestoreInventory);
}

void PlayerScript::ChoseFastInventar(int num) {
    // Steps past either end come round: -1 becomes 9 and 10 becomes 0.
    if (num < 0) num += kSelectable;
    if (num >= kSelectable) num = 0;
    // A slot beyond the inventory's size reads as NONE; it then does nothing but still becomes the
    // chosen one.
    const FastInventar slot = static_cast<std::size_t>(num) < _inventory.size()
                                  ? _inventory[static_cast<std::size_t>(num)]
                                  : FastInventar::NONE;
    if (is(slot, InventarType::items)) {
        DoUseMagic(slot.Num);
    } else if (is(slot, InventarType::spec)) {
        DoUseSpec(slot.Num);
    } else if (is(slot, InventarType::weapons)) {
        if (chosenFastInventar != -1 && chosenFastInventar != num && type == 0)
            if (UIHUD* hud = combat::hud()) hud->ChoseWeapon(num);
        // A weapon picked up in this life hands its stored value to ChangeWeapon; without an entry
        // -2 is passed, as it also is at death.
        auto picked = _weaponPickup.find(slot.Num);
        ChangeWeapon(slot.Num, picked != _weaponPickup.end() ? picked->second : -2);
    }
    // Set last, because the HUD test above compares the new slot with the previous one.
    chosenFastInventar = num;
}

// Skips slots that hold no weapon. With weapons in 2 and 5 and slot 2 chosen, a shift of 1 passes
// 3 and 4 and stops at 5, and a shift of -1 reaches 5 by way of 1, 0, 9, 8, 7 and 6.
void PlayerScript::ChoseFastInventarWheel(int shift) {
    auto wrap = [](int n) {
        if (n < 0) n += kSelectable;
        return n >= kSelectable ? 0 : n;
    };
    int slot = chosenFastInventar + shift;
    for (int step = 0; step < kWheelSteps; ++step) {
        slot = wrap(slot);
        if (static_cast<std::size_t>(slot) < _inventory.size() &&
            is(_inventory[static_cast<std::size_t>(slot)], InventarType::weapons))
            break;
        // Back at the start without finding another weapon: the choice stays and nothing is used.
        if (slot == chosenFastInventar) return;
        slot += shift;
    }
    // When the steps run out, the slot has already been advanced once more and may be outside 0 to
    // 9, so it is wrapped again.
    slot = wrap(slot);
    if (slot != chosenFastInventar) ChoseFastInventar(slot);
}

// Takes the first item slot whose template carries a grenade and stops there, even if its use is
// then refused; later grenade slots are not tried.
void PlayerScript::UseGrenade() {
    for (int i = 0; i < kSelectable && static_cast<std::size_t>(i) < _inventory.size(); ++i) {
        const FastInventar& slot = _inventory[static_cast<std::size_t>(i)];
        if (!is(slot, InventarType::items)) continue;
        Template* t = itemTemplate(slot.Num);
        if (t && t->root().getComponent<MagicGrenade>()) {
            DoUseMagic(slot.Num);
            return;
        }
    }
}

void PlayerScript::DoUseMagic(int fastInvNum) {
    Template* t = itemTemplate(fastInvNum);
    Ref<ItemPropsScript> props = t ? t->root().getComponent<ItemPropsScript>() : Ref<ItemPropsScript>();
    // Asked before UseItemMagic, which spends a use and starts the pause; an item that cannot be
    // set down here therefore costs nothing.
    if (!CanPlace(props)) return;
    if (UseItemMagic(fastInvNum) != static_cast<int>(UseAnswer::used)) return;
    if (combat::room(runtime()))
        sendRoomMessage("_UseItemMagic", Target::All, {Value(std::int32_t{fastInvNum})});
    if (!t) return;
    // A grenade is not used at this moment: the routine does that after the throwing motion. Other
    // items are used at once, and the hands are shown only if the use produced something.
    if (Ref<MagicGrenade> grenade = t->root().getComponent<MagicGrenade>()) {
        if (anim) anim->SetTrigger("IsGrenade");
        startRoutine(_ThrowGrenade(grenade));
        return;
    }
    if (Ref<MagicItem> item = t->root().getComponent<MagicItem>()) {
        if (item->Use(Ref<PlayerScript>(this))) startRoutine(_PlaceWithHands());
    }
}

void PlayerScript::DoUseSpec(int fastInvNum) {
    // The mark means the item is spent for this life. DoUseSpec sets it after a placement, and
    // _RestoreInventory sets it in advance for items the game bars.
    if (inventarSpec[fastInvNum]) return;
    Template* t = specTemplate(fastInvNum);
    Ref<ItemPropsScript> props = t ? t->root().getComponent<ItemPropsScript>() : Ref<ItemPropsScript>();
    if (!CanPlace(props)) return;
    const GameParamsScript* gps = Vexa::GPS.tryGet();
    const bool held = gps && fastInvNum >= 0 &&
                      static_cast<std::size_t>(fastInvNum) < gps->inventarSpecItems.size() &&
                      gps->inventarSpecItems[static_cast<std::size_t>(fastInvNum)] > 0;
    // Stricter than CanPlace, which lets items that need no floor through in mid-air: a special
    // item always needs the avatar on the ground.
    if (!grounded || !t || !held) return;
    Ref<MagicItem> item = t->root().getComponent<MagicItem>();
    // Asked of the item before anything changes, so a refusal here does not mark it as spent.
    if (!item || !item->canUse(Ref<PlayerScript>(this))) return;
    if (ownedSpec.size() <= static_cast<std::size_t>(fastInvNum))
        ownedSpec.resize(static_cast<std::size_t>(fastInvNum) + 1);
    Object* placed = item->Use(Ref<PlayerScript>(this));
    // The placed object is remembered so that _RestoreInventory can renew it in a cooperative
    // game.
    ownedSpec[static_cast<std::size_t>(fastInvNum)] = placed ? Ref<Object>(placed) : Ref<Object>();
    inventarSpec.set(fastInvNum, true);
}

// Two pauses apply, one shared by all items and one kept in the item's own entry, and both must
// have passed. With an entry the item needs a use left in this life and one owned in the profile;
// without an entry ownership is enough.
int PlayerScript::UseItemMagic(int itemNum) {
    const float now = runtime().time();
    if (now < _nextItemUse) return static_cast<int>(UseAnswer::refused);
    auto entry = inventarItems.find(itemNum);
    if (entry != inventarItems.end() && now < entry->second.nextUse)
        return static_cast<int>(UseAnswer::refused);
    _nextItemUse = now + ITEM_USE_TIMEOUT + (itemNum == kLongPauseItem ? kLongPauseExtra : 0);
    // The avatar keeps its own count of this life's uses, and the profile the items owned: one
    // owned none of cannot be used, whatever this life's count says.
    const GameParamsScript* gps = Vexa::GPS.tryGet();
    const bool owned = gps && itemNum >= 0 && static_cast<std::size_t>(itemNum) < gps->inventarItems.size() &&
                       gps->inventarItems[static_cast<std::size_t>(itemNum)] >= 1;
    if (entry != inventarItems.end()) {
        if (entry->second.cnt < 1 || !owned) return static_cast<int>(UseAnswer::refused);
        // The entry gets the same end of pause as the shared one and loses one use: 3 left becomes
        // 2.
        entry->second = {_nextItemUse, entry->second.cnt - 1};
    } else if (!owned) {
        return static_cast<int>(UseAnswer::refused);
    }
    // The profile's inventory has the last word, and its answer goes back unchanged; without an
    // inventory the use simply succeeds.
    return Vexa::IS ? Vexa::IS->UseItem(itemNum) : static_cast<int>(UseAnswer::used);
}

void PlayerScript::_UseItemMagic(std::int32_t id_item, const MessageInfo& info) { (void)id_item, (void)info; }

// The smaller of what the profile owns and what this life allows: 5 owned with 3 uses left gives
// 3, 2 owned gives 2. Before the first restore it is 0, since this life's counts do not exist yet.
int PlayerScript::itemCnt(int itemNum, int itemNN) {
    (void)itemNN;
    if (!restoredOnce_) return 0;
    const GameParamsScript* gps = Vexa::GPS.tryGet();
    int count = gps && itemNum >= 0 && static_cast<std::size_t>(itemNum) < gps->inventarItems.size()
                    ? gps->inventarItems[static_cast<std::size_t>(itemNum)]
                    : 0;
    if (auto entry = inventarItems.find(itemNum); entry != inventarItems.end())
        count = std::min(count, entry->second.cnt);
    return count;
}

// Items are judged here by their pause and not by the uses left, which itemCnt reports; the other
// kinds by their spent mark.
bool PlayerScript::canUse(const FastInventar& fi) {
    if (is(fi, InventarType::items)) return nextItemUse(fi.Num) <= runtime().time();
    return !inventarSpec[fi.Num];
}

float PlayerScript::nextItemUse(int itemNum) {
    if (!restoredOnce_) return 0;
    if (auto entry = inventarItems.find(itemNum); entry != inventarItems.end()) return entry->second.nextUse;
    return _nextItemUse;
}

bool PlayerScript::CanPlace(Ref<ItemPropsScript> ips) {
    // An item without properties, a magic item or one not meant for the floor has no placing rule,
    // so the checks below are skipped for it.
    if (!ips || ips->magicItem || ips->placeType != ItemPlaceType::onFloor) return true;
    if (!grounded) return false;
    if (WorldHolderScript* world = Vexa::WHS.tryGet(); world && !world->canMount(transform().position()))
        return false;
    Physics* physics = Physics::of(runtime());
    if (!physics || !controller) return false;
    const glm::vec3 from = transform().position() + controller->center();
    // The ray starts at the controller's centre, so 0.6 of the height reaches a little below the
    // feet: at a height of 2 it runs 1.2 down, 0.2 past the 1.0 to the sole.
    auto hit = physics->raycast(from, glm::vec3(0, -1, 0), kFloorRayShare * controller->height(),
                                GameLayerMask::solid);
    if (!hit) return false;
    // A hit can come without a collider, hence the empty name.
    log::info("Put on: {}", hit->collider ? hit->collider->object().name() : std::string());
    return true;
}

// The supplies are kept on the owner's copy, so a call on another client is passed to the owner's
// machine; without a room it is carried out directly.
void PlayerScript::RestoreInventory(bool _renew) {
    if (combat::room(runtime()))
        sendRoomMessage("_RestoreInventory", Target::Owner, {Value(_renew)});
    else
        _RestoreInventory(_renew, MessageInfo{});
}

void PlayerScript::_RestoreInventory(bool renew, const MessageInfo& info) {
    (void)info;
    // Counts, spent marks and picked-up weapons belong to one life and go together. ownedSpec is
    // left alone, because objects already placed may still stand.
    inventarItems.clear();
    inventarSpec.clear();
    _weaponPickup.clear();
    // From here on itemCnt and nextItemUse read the entries made below instead of answering 0.
    restoredOnce_ = true;
    const InventoryScript* is = Vexa::IS.tryGet();
    const AssetsScript3* holder = Vexa::ASS3.tryGet();
    // Only the free-for-all game bars the items it does not allow; the other games of the
    // shooter grouping (capture the flag among them) keep them.
    const bool freeForAll = combat::gameType() == GameType::shooter;
    const std::size_t items = holder ? holder->gameItemsGO.size() : 0;
    for (std::size_t n = 0; n < items; ++n) {
        const ItemDescObj* d = is && n < is->itemDesc.size() ? is->itemDesc[n].tryGet() : nullptr;
        const bool barred = freeForAll && !(d && d->availInDM);
        // Each template gets an entry, even a barred or undescribed one: a count of 0 makes
        // UseItemMagic refuse it, whereas a missing entry would let ownership alone decide. A next
        // use of 0 clears the old pause.
        inventarItems[static_cast<std::int32_t>(n)] = {0, barred ? 0 : usesPerLife(d)};
    }
    if (is) {
        if (freeForAll)
            for (std::size_t n = 0; n < is->specItemDesc.size(); ++n) {
                const ItemDescObj* d = is->specItemDesc[n].tryGet();
                // Marking a barred special item as already spent is enough to stop it, since
                // DoUseSpec returns on that mark.
                if (!(d && d->availInDM)) inventarSpec.set(static_cast<std::int32_t>(n), true);
            }
        // Grows and never shrinks, so references to placed objects keep their index.
        if (ownedSpec.size() < is->specItemDesc.size()) ownedSpec.resize(is->specItemDesc.size());
    }
    if (combat::gameMode() == GameMode::cooperative)
        for (std::size_t n = 0; n < ownedSpec.size(); ++n)
            if (ownedSpec[n]) {
                // An item still standing counts as this life's use and is renewed in place, so the
                // player cannot set a second one beside it.
                inventarSpec.set(static_cast<std::int32_t>(n), true);
                ownedSpec[n]->sendMessage("Renew");
            }
    // Ammunition and stamina are refilled on the owner's copy alone.
    if (type != 0) return;
    if (renew) {
        // Comes before the loop, which writes bullets and clips by weapon id and needs room for
        // each id.
        sizeAmmunition();
        for (std::int32_t id = 0; id < combat::weaponCount(); ++id)
            if (const WeaponParamsObj* w = combat::weapon(id)) {
                bullets[static_cast<std::size_t>(id)] = w->initialAmount;
                clips[static_cast<std::size_t>(id)] = w->clipSizeNow();
            }
        _stamina = maxStamina;
    }
    if (combat::gameMode() == GameMode::cooperative) canRestoreInventory = false;
}

// Second 0 puts the weapon away and shows the hands, second 1 uses the grenade, second 2 brings
// the weapon back. Shots stay blocked until 2.2.
Routine PlayerScript::_ThrowGrenade(Ref<MagicGrenade> mgs) {
    // Kept in a member because DoThrow, which arrives as a message without arguments, needs the
    // same grenade.
    _mgs = mgs;
    nextShotTime = runtime().time() + kGrenadeShotBlock;
    setAimMode(false);
    if (weaponGOScript) weaponGOScript->Holster();
    ShowItemHands(true);
    co_await seconds(1);
    // The player may have died during the wait, so this is tested again; a dead avatar does not
    // throw.
    if (!dead && _mgs) _mgs->Use(Ref<PlayerScript>(this));
    ReleaseItemInHands();
    co_await seconds(1);
    HideItemHands();
    if (weaponGOScript) weaponGOScript->Show();
}

// Shows the hands for the owner in first person only, and needs a camera with a parent to hang
// them on. In every other case it returns without touching the weapon, and the routines that
// called it carry on.
void PlayerScript::ShowItemHands(bool holding) {
    if (type != 0 || view3face || dead || !cameraComp || !cameraComp->object().parent()) return;
    // The template is loaded by name once and kept, while the object made from it lasts for a
    // single use.
    if (!firstPersonItemHands && Vexa::attached()) firstPersonItemHands = Vexa::Load<Template>(kItemHands);
    if (!firstPersonItemHands) return;
    if (!_firstPersonItemHands) {
        Object& made = runtime().instantiate(firstPersonItemHands.get(), glm::vec3(0), glm::quat(1, 0, 0, 0));
        made.setParent(cameraComp->object().parent(), false);
        // Set after the parent, so that zero means the place of the camera's parent and not the
        // world's origin.
        made.transform().setLocalPosition(glm::vec3(0));
        made.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        GameUtils::SetLayersRecursively(made, "FPSWeapon");
        _firstPersonItemHands = Ref<Object>(&made);
    }
    Object& hands = _firstPersonItemHands.get();
    hands.setActive(true);
    // The held item shows for a throw and stays hidden when something is set down, as both uses
    // share one pair of hands.
    if (Object* item = GameUtils::FindChildRecursively(hands, kItemInHand)) item->setActive(holding);
    if (weaponGOScript) weaponGOScript->HideWeapon(true);
    if (Ref<FPSHands> h = hands.getComponent<FPSHands>()) {
        h->DressSkin(playerSkin, team);
        h->Throw();
    }
}

// Hides just the item at the moment of the throw; the hands stay for the rest of the motion until
// HideItemHands.
void PlayerScript::ReleaseItemInHands() {
    if (!_firstPersonItemHands) return;
    if (Object* item = GameUtils::FindChildRecursively(_firstPersonItemHands.get(), kItemInHand))
        item->setActive(false);
}

// Clearing the reference makes the next ShowItemHands build new hands. The weapon is shown again
// even if no hands were made, so this may follow a ShowItemHands that returned early.
void PlayerScript::HideItemHands() {
    if (_firstPersonItemHands) {
        _firstPersonItemHands->destroy();
        _firstPersonItemHands = Ref<Object>();
    }
    if (weaponGOScript) weaponGOScript->HideWeapon(false);
}

Routine PlayerScript::_PlaceWithHands() {
    ShowItemHands(false);
    co_await seconds(kPlaceHandsTime);
    HideItemHands();
}

void PlayerScript::DoThrow() {
    if (!view3face) return;
    if (_throwGO) _throwGO->destroy();
    if (_mgs) _mgs->Use(Ref<PlayerScript>(this));
}

void PlayerScript::PickupItemTrigger() {
    if (!_touchWeapon) return;
    _touchWeapon->Pickup(Ref<PlayerScript>(this));
    activity = PlayerActivity::None;
    // Cleared after the pick-up, which still needs the reference; a second message for the same
    // touch then does nothing.
    _touchWeapon = {};
}

void PlayerScript::onTriggerEnter(Ref<Collider> other) {
    if (!other) return;
    // Searched upwards through the parents, because the collider that was touched may be a child
    // of the drop.
    if (Ref<WeaponWorld> drop = other->object().getComponentInParent<WeaponWorld>()) {
        // A drop this avatar may not take, or the weapon already in hand, ends the contact here.
        if (!drop->canPickup(Ref<PlayerScript>(this)) || drop->weaponId == currentWeapon) return;
        activity = PlayerActivity::Pickup;
        _touchWeapon = drop;
    }
    if (Ref<NetworkItem> pickup = other->object().getComponent<NetworkItem>())
        pickup->OnTouch(Ref<PlayerScript>(this));
}

void PlayerScript::onTriggerExit(Ref<Collider> other) {
    if (activity == PlayerActivity::Pickup) activity = PlayerActivity::None;
    // Leaving some other trigger keeps the remembered drop: it is forgotten only when the
    // collider's root is that very object.
    if (_touchWeapon && other && &_touchWeapon->object() == &other->object().root()) _touchWeapon = {};
}

}  // namespace vexa
