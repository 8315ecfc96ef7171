// The avatar's side of its weapons: the model in hand, clips and reserves, reloading, pick-ups
// and drops, and the reload and empty-clip sounds heard on every client.
#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationComponents.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/core/GameUtils.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDAim.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/WeaponParamsObj.h"
#include "game/weapons/WeaponScript.h"

namespace vexa {

namespace {

constexpr int kChosenSkin = -2;  ///< a skin argument that asks for the player's chosen skin
constexpr int kHealthRefill = 10, kArmorRefill = 11;
// RestoreBullets compares these group numbers, 0 to 3, directly with a weapon's bulletGroup, so
// the order matters.
constexpr int kRestoredGroups = 4;  ///< ammo, shells, rockets and rifle rounds

// Throws std::out_of_range for an id outside the table; a negative id becomes a huge index and
// throws as well. Callers therefore check the weapon and run sizeAmmunition first.
std::int32_t& at(std::vector<std::int32_t>& table, int id) { return table.at(static_cast<std::size_t>(id)); }

}  // namespace

void PlayerScript::describeWeapons(Type<PlayerScript>& type) {
    type.message("ReloadGun", &PlayerScript::ReloadGun)
        .message("RestoreHealth", &PlayerScript::RestoreHealth)
        .roomMessage("_CreateRechargeSound", &PlayerScript::_CreateRechargeSound)
        .roomMessage("_CreateEmptyClipEvent", &PlayerScript::_CreateEmptyClipEvent)
        .roomMessage("_GiveLotOfDrop", &PlayerScript::_GiveLotOfDrop);
}

Ref<Object> PlayerScript::weaponGO() const {
    return weaponGOScript ? Ref<Object>(weaponGOScript->object()) : Ref<Object>();
}

// Makes room for each known weapon id. The tables grow but never shrink here, so counts already
// held survive and new entries start at 0.
void PlayerScript::sizeAmmunition() {
    const auto n = static_cast<std::size_t>(std::max(0, combat::weaponCount()));
    if (clips.size() < n) clips.resize(n, 0);
    if (bullets.size() < n) bullets.resize(n, 0);
}

// Puts away the weapon in hand and builds the model of the new one. It runs for the local player
// and for copies, which get here from readObserved when the owner's weapon or skin differs from
// theirs.
void PlayerScript::ChangeWeapon(int numWeapon, int numSkin) {
    // Done even when nothing changes below, so a shot trigger still waiting does not play later.
    if (anim) anim->ResetTrigger("Shoot");
    if (numWeapon == currentWeapon && numSkin == currentWeaponSkin) return;
    UIHUD* hud = combat::hud();
    // The HUD belongs to the local player: another avatar's weapon change leaves it alone.
    const bool own = type == 0;
    // In a seat that takes the weapon away, the change is dropped before the new id is recorded.
    if (inSeatWithoutOwnWeapon()) {
        if (own && hud && hud->weapons) hud->weapons->setActive(false);
        return;
    }
    if (own && hud && hud->weapons) hud->weapons->setActive(false);
    setAimMode(false);
    if (numSkin == kChosenSkin && numWeapon != -1 && own && Vexa::GPS) {
        // The chosen skin is looked up by weapon id; an id beyond the list falls back to -1.
        const auto& chosen = Vexa::GPS->weaponsCurrentSkin;
        numSkin = numWeapon >= 0 && static_cast<std::size_t>(numWeapon) < chosen.size()
                      ? chosen[static_cast<std::size_t>(numWeapon)]
                      : -1;
    }
    currentWeaponSkin = numSkin;
    currentWeapon = numWeapon;
    // A reload belongs to the weapon that was in hand, so changing weapons abandons it.
    rechargingWeapon = false;
    if (own && hud && !hud->recharge.empty() && hud->recharge[0]) hud->recharge[0]->object().setActive(false);

    if (weaponGOScript) {
        WeaponScript& old = weaponGOScript.get();
        // RedrawWeapon may have hung the third-person part on the avatar's hand. It goes back
        // under its model first, so that destroying the model removes it too; otherwise the old
        // weapon would stay in the hand.
        if (old.thirdPersonGO) old.thirdPersonGO->setParent(&old.object(), false);
        old.object().destroy();
        weaponGOScript = {};
    }
    if (dead) return;

    // An id from the network outside the weapon table, or without a model, leaves nothing in hand.
    _cw = {};
    WeaponParamsObj* w = combat::weapon(numWeapon);
    Ref<Template> model = w && numWeapon < Vexa::RM().charWeaponsGO.Length()
                              ? Vexa::RM().charWeaponsGO[numWeapon]
                              : Ref<Template>();
    if (w && model) {
        _cw = Ref<WeaponParamsObj>(w);
        Object& made = runtime().instantiate(model.get(), glm::vec3(0), glm::quat(1, 0, 0, 0));
        // The script may sit on a child of the template. If there is none, the new object is
        // destroyed below, since nothing would hold on to it.
        weaponGOScript = made.getComponentInChildren<WeaponScript>(true);
        if (weaponGOScript) {
            weaponGOScript->owner = Ref<Pawn>(this);
            weaponGOScript->weaponId = numWeapon;
            weaponGOScript->accuarcy = w->Accuracy;
            weaponGOScript->fatalDistance = w->fatalDistance;
            weaponGOScript->SetView(view3face);
            weaponGOScript->Show();
        } else {
            made.destroy();
        }
        if (anim) anim->SetInteger("Weapon", w->weaponType);
    }
    // Automatic fire needs both the player's setting and a weapon that supports it.
    _autoFire = Vexa::OH && Vexa::OH->autofire;
    if (_cw && !_cw->autoFire) _autoFire = false;
    // A sniper weapon has no crosshair in the hand.
    if (own && currentWeapon != -1 && hud && hud->crosshair)
        hud->crosshair->object().setActive(!(_cw && _cw->zoom == Zoom::sniper));
    RedrawWeapon();
}

// The slot number may come from outside the list, and a slot may hold something other than a
// weapon; in both cases the present weapon stays.
void PlayerScript::ChangeWeaponSlot(int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= _inventory.size()) return;
    const FastInventar& entry = _inventory[static_cast<std::size_t>(slot)];
    if (entry.Type == static_cast<std::int32_t>(InventarType::weapons)) ChangeWeapon(entry.Num, kChosenSkin);
}

// Attaches the present model to suit the view and dresses it. It can be called again without
// building a new model, for instance after the view has changed.
void PlayerScript::RedrawWeapon() {
    if (!weaponGOScript) return;
    WeaponScript& model = weaponGOScript.get();
    // The model hangs beside the camera, under the same parent, so it turns with the player's
    // sight.
    if (cameraComp && cameraComp->object().parent()) {
        model.object().setParent(cameraComp->object().parent(), false);
        model.transform().setLocalPosition(glm::vec3(0));
    }
    model.SetView(view3face);
    // In third person the weapon is moved to the avatar's hand and drawn in the normal layer; in
    // first person it gets a layer of its own.
    if (view3face) {
        if (model.thirdPersonGO && weaponObjHand) {
            model.thirdPersonGO->setParent(&weaponObjHand.get(), false);
            model.thirdPersonGO->transform().setLocalPosition(glm::vec3(0));
            model.thirdPersonGO->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
            GameUtils::SetLayersRecursively(model.thirdPersonGO.get(), "Default");
        }
    } else if (model.firstPersonGO) {
        GameUtils::SetLayersRecursively(model.firstPersonGO.get(), "FPSWeapon");
    }
    model.DressSkin(playerSkin, team);
    // What follows belongs to the HUD, so a copy stops here.
    if (type != 0) return;
    DrawAims();
    UIHUD* hud = combat::hud();
    if (!hud || !_cw) return;
    // The reload button is offered for a weapon that is not melee and whose first reload time is
    // above 0.
    const bool reloads =
        _cw->weaponGroup != WeaponGroup::melee && !_cw->reloadTime.empty() && _cw->reloadTime[0] > 0;
    if (hud->touchReload) hud->touchReload->setActive(reloads);
    if (hud->zoom) hud->zoom->object().setActive(_cw->zoom != Zoom::no && !isDriveTransport);
}

// Begins a reload: sets the flag and the start time and plays the sound. The rounds are moved
// later, in CompleteReload, so a reload broken off before that costs nothing.
void PlayerScript::ReloadGun() {
    if (rechargingWeapon) return;
    setAimMode(false);
    const WeaponParamsObj* w = combat::weapon(currentWeapon);
    if (!w || w->UsingBullets <= 0) return;
    sizeAmmunition();
    // Nothing to do with a full clip or an empty reserve. The tables were sized just above, so the
    // lookup by currentWeapon stays within them.
    if (at(clips, currentWeapon) >= w->clipSizeNow() || at(bullets, currentWeapon) < 1) return;
    rechargingWeapon = true;
    rechargingWeaponStart = runtime().time();
    CreateRechargeSound(currentWeapon);
    if (BattleControllerScript* bcs = combat::match(); bcs && bcs->tutorialGO)
        bcs->tutorialGO->sendMessage("ReloadedGun");
}

void PlayerScript::CompleteReload() {
    const WeaponParamsObj* w = combat::weapon(currentWeapon);
    if (!w) return;
    // Has to come before the two references are taken, because a resize would leave them dangling.
    sizeAmmunition();
    std::int32_t& clip = at(clips, currentWeapon);
    std::int32_t& reserve = at(bullets, currentWeapon);
    // Moves what fits, limited by what is left: a clip size of 30 with 12 loaded and 10 in reserve
    // moves 10 and ends at 22 and 0. The max with 0 keeps an overfull clip from flowing back into
    // the reserve.
    const std::int32_t moved = std::max(0, std::min(w->clipSizeNow() - clip, reserve));
    clip += moved;
    reserve -= moved;
}

void PlayerScript::CreateRechargeSound(int numWeapon) {
    if (combat::room(runtime()))
        sendRoomMessage("_CreateRechargeSound", Target::All, {Value(std::int32_t{numWeapon})});
    else
        _CreateRechargeSound(numWeapon, MessageInfo{});
}

// The sound comes from the model this client shows in the avatar's hand, not from the id in the
// message; with no model there is no sound.
void PlayerScript::_CreateRechargeSound(std::int32_t numWeapon, const MessageInfo& info) {
    (void)numWeapon, (void)info;
    if (weaponGOScript) weaponGOScript->WeaponReloadSound();
}

void PlayerScript::CreateEmptyClipEvent(int numWeapon) {
    if (combat::room(runtime()))
        sendRoomMessage("_CreateEmptyClipEvent", Target::All, {Value(std::int32_t{numWeapon})});
    else
        _CreateEmptyClipEvent(numWeapon, MessageInfo{});
}

// Like the reload sound, this plays on the local model and ignores the id.
void PlayerScript::_CreateEmptyClipEvent(std::int32_t numWeapon, const MessageInfo& info) {
    (void)numWeapon, (void)info;
    if (weaponGOScript) weaponGOScript->WeaponEmptyClip();
}

PlayerScript::Ammunition PlayerScript::splitPickup(std::int32_t firstClip, std::int32_t amount) {
    // An empty pick-up (the dropped bomb) still arrives loaded; a weapon without a clip keeps all
    // of it in reserve.
    if (amount <= 0) return {std::max(0, firstClip), 0};
    if (firstClip <= 0) return {0, amount};
    // The odd rounds go into the clip and whole clips into the reserve: with a clip of 30, 70
    // rounds become 10 and 60. An even split would leave the clip empty, so 60 rounds become 30
    // and 30.
    std::int32_t clip = amount % firstClip;
    if (clip == 0) clip = firstClip;
    return {clip, amount - clip};
}

// Sets the weapon's ammunition to the contents of the pick-up instead of adding to it, and
// replaces whatever weapon held the same slot.
void PlayerScript::GetNewWeapon(int weaponType, int bulletsAmount, int skin) {
    const WeaponParamsObj* w = combat::weapon(weaponType);
    if (!w) return;
    sizeAmmunition();
    // A weapon with no clip sizes counts as having no clip, so its rounds all land in the reserve.
    const Ammunition a = splitPickup(w->clipSize.empty() ? 0 : w->clipSize[0], bulletsAmount);
    at(clips, weaponType) = a.clip;
    at(bullets, weaponType) = a.reserve;
    // HasWeaponPickup answers from this table.
    _weaponPickup[weaponType] = skin;
    const int slot = invSlotOfWeapon(weaponType);
    if (static_cast<std::size_t>(slot) < _inventory.size())
        _inventory[static_cast<std::size_t>(slot)] = FastInventar(InventarType::weapons, weaponType);
    ChoseFastInventar(slot);
}

// A bulletsType below 10 names an ammunition group, and each weapon that uses the group is topped
// up, whether or not the player carries it. The two refill numbers raise health or armour instead;
// any other number does nothing.
void PlayerScript::GetNewBullets(int bulletsType, int bulletsAmount) {
    if (bulletsType < 10) {
        sizeAmmunition();
        for (std::int32_t id = 0; id < combat::weaponCount(); ++id) {
            const WeaponParamsObj* w = combat::weapon(id);
            if (!w || static_cast<int>(w->bulletGroup) != bulletsType) continue;
            // The first weapon of the kind decides an unstated amount for all that follow.
            if (bulletsAmount == 0) bulletsAmount = w->puckupAmount;
            // The reserve stops at the weapon's limit: 80 rounds plus 30 with a maximum of 90
            // gives 90.
            at(bullets, id) = std::min(at(bullets, id) + bulletsAmount, w->maxAmount);
        }
    } else if (bulletsType == kHealthRefill) {
        health = std::min(health + bulletsAmount, maxHealth);
    } else if (bulletsType == kArmorRefill) {
        armor = std::min(armor + bulletsAmount, maxArmor);
    }
}

// The string holds two characters per ammunition group, in group order. Without the ServerScript
// that decodes them nothing is restored.
void PlayerScript::RestoreBullets(const std::string& bulletsToRestore) {
    const ServerScript* ss = Vexa::SS.tryGet();
    if (!ss) return;
    sizeAmmunition();
    for (int g = 0; g < kRestoredGroups; ++g) {
        const std::size_t from = static_cast<std::size_t>(g) * 2;
        // A short string ends the loop early: five characters cover groups 0 and 1, and the odd
        // one is ignored.
        if (from + 2 > bulletsToRestore.size()) break;
        const int amount = ss->DecodeServerCode(std::string_view(bulletsToRestore).substr(from, 2));
        for (std::int32_t id = 0; id < combat::weaponCount(); ++id) {
            const WeaponParamsObj* w = combat::weapon(id);
            // A weapon receives no more than the size of one pick-up, however large the decoded
            // amount is.
            if (w && static_cast<int>(w->bulletGroup) == g)
                at(bullets, id) += std::min(w->puckupAmount, amount);
        }
    }
}

// Slot 0 serves the weapons of the remaining groups and is also the answer for an unknown id.
int PlayerScript::invSlotOfWeapon(int weaponType) {
    const WeaponParamsObj* w = combat::weapon(weaponType);
    if (!w) return 0;
    switch (w->weaponGroup) {
        case WeaponGroup::melee:
            return 2;
        case WeaponGroup::pistol:
            return 1;
        case WeaponGroup::special:
            return 6;
        default:
            return 0;
    }
}

void PlayerScript::RemoveWeapon(int p) {
    const int slot = invSlotOfWeapon(p);
    if (static_cast<std::size_t>(slot) < _inventory.size())
        _inventory[static_cast<std::size_t>(slot)] = FastInventar::NONE;
    // Losing the weapon in hand switches to slot 0. If that slot holds no weapon, ChangeWeaponSlot
    // changes nothing.
    if (p == currentWeapon) ChangeWeaponSlot(0);
}

// Leaves a pick-up in the room at the avatar's hand. It neither empties the slot nor lowers the
// ammunition; that is up to the caller. Weapons of the special group are not dropped.
void PlayerScript::DropWeapon(int weapon) {
    const WeaponParamsObj* w = combat::weapon(weapon);
    if (!w || w->weaponGroup == WeaponGroup::special) return;
    RoomNet* net = runtime().service<RoomNet>();
    // Without the drop's template in the loaded content nothing is dropped.
    if (!net || !combat::hasNetTemplate("WeaponDrop")) return;
    sizeAmmunition();
    // The hand bone is searched by the name the animator gives, or by a fixed name without one. If
    // it isn't found, the drop appears at the avatar's own place.
    const Object* hand = anim && !anim->rightHand.empty()
                             ? GameUtils::FindChildRecursively(anim->object(), anim->rightHand)
                             : GameUtils::FindChildRecursively(object(), "Bip001 R Hand");
    const Transform& from = hand ? hand->transform() : transform();
    // The payload is the weapon, its skin, and clip and reserve as one sum; splitPickup divides
    // such a sum again when a weapon is picked up.
    net->instantiate("WeaponDrop", from.position(), from.rotation(), 0,
                     {Value(std::int32_t{weapon}), Value(std::int32_t{currentWeaponSkin}),
                      Value(std::int32_t{at(clips, weapon) + at(bullets, weapon)})});
}

// The list starts with the count, followed by the weapon ids, and goes to the avatar's owner,
// whose instance holds the inventory that counts.
void PlayerScript::GiveLotOfDrop(const std::vector<FastInventar>& weapons) {
    Value::List list{Value(static_cast<std::int32_t>(weapons.size()))};
    for (const FastInventar& w : weapons) list.emplace_back(std::int32_t{w.Num});
    if (combat::room(runtime())) {
        sendRoomMessage("_GiveLotOfDrop", Target::Owner, {Value(list)});
    } else {
        _GiveLotOfDrop(list, MessageInfo{});
    }
}

void PlayerScript::_GiveLotOfDrop(const Value::List& dataArray, const MessageInfo& info) {
    (void)info;
    if (dataArray.empty() || !dataArray[0].isInteger()) return;
    // Read only the ids that are there, whatever count a peer claims.
    const auto claimed = static_cast<std::size_t>(std::max<std::int64_t>(0, dataArray[0].toInt64()));
    // A claimed count of 5 followed by two ids reads two. The empty list was refused above, so
    // size() - 1 cannot wrap around.
    const std::size_t n = std::min(claimed, dataArray.size() - 1);
    for (std::size_t i = 1; i <= n; ++i) {
        if (!dataArray[i].isInteger()) continue;
        const auto id = static_cast<std::int32_t>(dataArray[i].toInt64());
        // Ids that name no known weapon are skipped, and the rest of the list is still handed out.
        const WeaponParamsObj* w = combat::weapon(id);
        if (!w) continue;
        // Gives half a normal pick-up, rounded up: an amount of 15 becomes 8 rounds.
        GetNewWeapon(id, static_cast<int>(std::ceil(w->puckupAmount * 0.5)), -1);
    }
}

// Tells whether GetNewWeapon has recorded this id. RemoveWeapon leaves the record in place, so the
// answer is not the same as having the weapon in a slot.
bool PlayerScript::HasWeaponPickup(int id) const { return _weaponPickup.count(id) != 0; }

// Fills both values to their maximum at once, unlike GetNewBullets, which adds an amount; the
// notice appears just when the account object exists.
void PlayerScript::RestoreHealth() {
    health = maxHealth;
    armor = maxArmor;
    if (Vexa::GPS) Vexa::GPS->printMessage(Localize::text("ps_health_and_armor_restored"), Color{0, 1, 0, 1});
}

}  // namespace vexa
