/*
 * Handles weapons lying in a level and the loot points that produce them. A loot point rolls its
 * contents and network-creates a pick-up; for a weapon, the creation data carries id, skin,
 * ammunition and map-item id, which the drop checks on start before it shows a model. Taking a
 * drop gives the weapon to the player locally, then a room message marks it taken on the clients
 * and its owner removes it. The inventory's weapon table decides which ids exist, so it must be
 * filled before drops start. A cumulative ammunition table and a hover motion for displayed models
 * stand apart from this flow.
 */
#include "game/weapons/WeaponWorld.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/InventoryScript.h"
#include "game/actors/ItemPropsScript.h"
#include "game/core/GameUtils.h"
#include "game/core/ResourceManager.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/NetworkObjectScript.h"
#include "game/match/WorldHolderScript.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/WeaponParamsObj.h"
#include "game/weapons/WeaponScript.h"

namespace vexa {

namespace {

constexpr std::size_t kDataWithChest = 4;
constexpr std::size_t kDataPlain = 3;
constexpr float kCloseChance = 0.2f;   ///< a roll below this closes the point
constexpr float kWeaponChance = 0.7f;  ///< a second roll at or above this puts in a weapon
constexpr std::int32_t kClosedByte = 255;
const char* const kDropTemplate = "WeaponDrop";

Random& randomOf(Runtime& runtime) {
    // The fallback is static, so successive calls continue one sequence instead of restarting from
    // the seed.
    static Random fallback(0x10e7);
    Random* r = runtime.service<Random>();
    return r ? *r : fallback;
}

// Gives null outside a room even when the service exists, so callers need to test just one
// pointer.
RoomNet* roomNetOf(Runtime& runtime) {
    RoomNet* net = runtime.service<RoomNet>();
    return net && net->client().inRoom() ? net : nullptr;
}

/// Removes a networked object on every client, or a local one outside a room.
void removeNetworked(Object& o) {
    // Both a joined room and a NetView are needed for a network destroy; an object lacking either
    // is destroyed locally.
    if (RoomNet* net = roomNetOf(o.runtime()); net && o.getComponent<NetView>())
        net->destroy(o);
    else
        o.destroy();
}

// The table keeps null entries for unused ids, so being in range is not enough: the record must
// exist too. The sign is tested before the cast, which would turn -1 into a huge index.
bool validWeapon(std::int32_t id) {
    const InventoryScript* is = Vexa::IS.tryGet();
    return is && id >= 0 && static_cast<std::size_t>(id) < is->weaponParams.size() &&
           is->weaponParams[static_cast<std::size_t>(id)];
}

bool validSkin(std::int32_t skin) {
    const InventoryScript* is = Vexa::IS.tryGet();
    return is && skin >= 0 && static_cast<std::size_t>(skin) < is->weaponSkins.size() &&
           is->weaponSkins[static_cast<std::size_t>(skin)];
}

// Callers must have checked that both entries exist; nothing is tested here.
void showLook(const std::vector<Ref<Object>>& objects, bool open) {
    objects[0]->setActive(open);
    objects[1]->setActive(!open);
}

}  // namespace

// ---- WeaponWorld ---------------------------------------------------------------------------

void WeaponWorld::describe(Type<WeaponWorld>& type) {
    // Messages are found by these strings: invoke("DestroyDelay") and sendRoomMessage("_Pickup")
    // below must use the same spelling.
    type.field("destroyDelay", &WeaponWorld::destroyDelay)
        .field("_skin", &WeaponWorld::_skin)
        .field("_bullets", &WeaponWorld::_bullets)
        .field("chest", &WeaponWorld::chest)
        .field("boxID", &WeaponWorld::boxID)
        .field("weaponId", &WeaponWorld::weaponId)
        .field("_pickedup", &WeaponWorld::_pickedup)
        .message("DestroyDelay", &WeaponWorld::DestroyDelay)
        .message("DropWeapon", &WeaponWorld::DropWeapon)
        .roomMessage("_Pickup", &WeaponWorld::_Pickup);
}

void WeaponWorld::onStart() {
    // The timer is decided before readData can set chest, so a loot point's drop escapes it only
    // because placeWeapon sets the flag on its copy right after creating it.
    if (isMine() && !chest) invoke("DestroyDelay", destroyDelay);
    Ref<NetView> v = view();
    // A drop without creation data shows nothing here; it waits for a call or message to
    // DropWeapon.
    if (!v || v->data().empty()) return;
    if (!readData(v->data())) return;
    DropWeapon(weaponId);
}

bool WeaponWorld::readData(const Value::List& data) {
    // The data comes from a peer: every entry is checked before it is used.
    if (data.size() < kDataPlain) return false;
    // One entry of another type rejects the whole list before a field has been changed.
    for (const Value& v : data)
        if (!v.isInteger()) return false;
    auto entry = [&](std::size_t i) {
        // Clamping comes before narrowing, so 5000000000 becomes 2147483647, which fails the table
        // check, instead of wrapping round to 705032704, which might look like a real number.
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(data[i].toInt64(), INT32_MIN, INT32_MAX));
    };
    weaponId = entry(0);
    _skin = entry(1);
    // An unknown skin falls back to -1, and the drop then keeps the model's own materials.
    if (_skin != -1 && !validSkin(_skin)) _skin = -1;
    _bullets = std::max(0, entry(2));
    if (data.size() >= kDataWithChest) {
        boxID = entry(3);
        // A drop in a chest must stay where it was placed, so neither gravity nor forces may move
        // it.
        if (auto body = object().getComponent<Rigidbody>()) {
            body->setUseGravity(false);
            body->setKinematic(true);
        }
        chest = true;
        const WorldHolderScript* world = Vexa::WHS.tryGet();
        if (Object* item = world ? world->FindItem(boxID) : nullptr)
            transform().setLocalEulerAngles(item->transform().localEulerAngles() + glm::vec3(90, -90, 0));
    }
    return true;
}

void WeaponWorld::DropWeapon(std::int32_t weapon) {
    weaponId = weapon;
    // Cleared first, so that each early return below leaves a drop that shows nothing and cannot
    // be taken. A repeated call also removes the previous model before making the next.
    valid_ = false;
    if (shown_) shown_->destroy();
    shown_ = {};
    if (!validWeapon(weapon)) return;
    Ref<Template> held = Vexa::RM().charWeaponsGO[weapon];
    // The script is read from the template's root, so the model can be found without creating the
    // whole weapon.
    Ref<WeaponScript> script = held ? held->root().getComponent<WeaponScript>() : Ref<WeaponScript>();
    if (!script) return;
    Object* copy = nullptr;
    // A chest shows the shop model, a loose drop the third-person one. A weapon without the model
    // its case needs leaves the drop invalid.
    if (chest) {
        if (script->shopGoPrefab)
            copy = &runtime().instantiate(script->shopGoPrefab.get(), glm::vec3(0), glm::quat(1, 0, 0, 0));
    } else if (script->thirdPersonGO) {
        copy = &runtime().instantiate(script->thirdPersonGO.get());
    }
    if (!copy) return;
    GameUtils::SetLayersRecursively(*copy, GameLayer::Spectator);
    if (_skin != -1)
        if (Ref<Material> skin = Vexa::RM().weaponSkins[_skin])
            for (const Ref<MeshRenderer>& r : copy->getComponentsInChildren<MeshRenderer>(true))
                r->setSharedMaterial(skin);
    // The model's own offset is saved and set again after it is parented, while its rotation is
    // reset to match the drop's.
    const glm::vec3 local = copy->transform().localPosition();
    copy->setParent(&object(), false);
    copy->transform().setLocalPosition(local);
    copy->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    for (const Ref<Collider>& c : copy->getComponentsInChildren<Collider>(true)) c->object().setActive(true);
    shown_ = copy;
    valid_ = true;
}

bool WeaponWorld::canPickup(Ref<PlayerScript> ps) {
    (void)ps;
    // The base rule ignores the player; an override may use it.
    return valid_;
}

void WeaponWorld::Pickup(Ref<PlayerScript> playerScript) {
    if (_pickedup || !valid_ || !playerScript) return;
    playerScript->GetNewWeapon(weaponId, _bullets, _skin);
    // Set at once rather than when the message comes back, so a second call on this client cannot
    // give the weapon twice.
    _pickedup = true;
    if (roomNetOf(runtime())) sendRoomMessage("_Pickup", Target::All);
}

void WeaponWorld::_Pickup(const MessageInfo& info) {
    (void)info;
    // Reports state 0, empty, for the loot point that held the drop; a boxID of 0 means there was
    // none.
    if (boxID != 0)
        if (BattleControllerScript* bcs = Vexa::BCS.tryGet(); bcs && bcs->NO)
            bcs->NO->ChangeItemState(boxID, 0);
    _pickedup = true;
    // The message reaches the other clients too, so the removal is left to the owner.
    if (isMine()) removeNetworked(object());
}

void WeaponWorld::DestroyDelay() {
    if (isMine()) removeNetworked(object());
}

// ---- TestRespawnWeapons ----------------------------------------------------------------------

void TestRespawnWeapons::describe(Type<TestRespawnWeapons>& type) {
    type.field("weapons", &TestRespawnWeapons::weapons)
        .field("items", &TestRespawnWeapons::items)
        .field("numWeapon", &TestRespawnWeapons::numWeapon)
        .field("objects", &TestRespawnWeapons::objects)
        .message("SetState", &TestRespawnWeapons::SetState)
        .message("SetStateClose", &TestRespawnWeapons::SetStateClose)
        .message("SetWeaponForBattleRoyale", &TestRespawnWeapons::SetWeaponForBattleRoyale)
        .message("ChangeItemState", &TestRespawnWeapons::ChangeItemState);
}

void TestRespawnWeapons::onStart() { Init(); }

void TestRespawnWeapons::Init() {
    // SetState and ChangeItemState call this as well as onStart, so the map item is looked up even
    // if one of them runs first.
    if (initialized) return;
    IPS = object().getComponent<ItemPropsScript>();
    initialized = true;
}

std::int32_t TestRespawnWeapons::itemIndexFor(float v) {
    static constexpr float kBounds[] = {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.95f};
    // The first bound not below v wins, and bounds are inclusive: 0.2 gives 0, 0.25 gives 1, 0.95
    // gives 8 and 0.96 falls through to 9.
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(std::size(kBounds)); ++k)
        if (v <= kBounds[k]) return k;
    return 9;
}

Object* TestRespawnWeapons::placeWeapon() {
    RoomNet* net = roomNetOf(runtime());
    if (!net || weapons.empty()) return nullptr;
    numWeapon = randomOf(runtime()).range(0, static_cast<int>(weapons.size()));
    const std::int32_t id = weapons[static_cast<std::size_t>(numWeapon)];
    const InventoryScript* is = Vexa::IS.tryGet();
    const WeaponParamsObj* w =
        validWeapon(id) ? is->weaponParams[static_cast<std::size_t>(id)].tryGet() : nullptr;
    const std::int32_t amount = w ? w->puckupAmount : 0;
    const std::int32_t box = IPS ? IPS->id : 0;
    // Sending four entries is what makes readData treat the drop as a chest drop on the receiving
    // clients; -1 means no skin.
    Object* drop = net->instantiate(kDropTemplate, transform().position(), glm::quat(1, 0, 0, 0), 0,
                                    {Value(id), Value(std::int32_t{-1}), Value(amount), Value(box)});
    if (!drop) return nullptr;
    if (auto body = drop->getComponent<Rigidbody>()) body->setUseGravity(false);
    if (auto ww = drop->getComponent<WeaponWorld>()) ww->chest = true;
    dropGO = drop;
    return drop;
}

void TestRespawnWeapons::SetState() {
    Init();
    if (state == State::Open && !dropGO) state = State::empty;
    Random& random = randomOf(runtime());
    // Two independent rolls decide the outcome: 20 % close the point, and of the remaining 80 %
    // three in ten ask for a weapon and seven in ten for an item. For a point holding nothing that
    // makes 24 % weapon and 56 % item.
    if (random.value() < kCloseChance) {
        state = State::closed;
        return;
    }
    state = State::Open;
    // A point that still holds a pick-up becomes Open but gets no second one.
    if (dropGO) return;
    if (objects.size() >= 2 && objects[0] && objects[1]) showLook(objects, true);
    if (random.value() >= kWeaponChance) {
        placeWeapon();
        return;
    }
    numWeapon = itemIndexFor(random.value());
    // The rolled index can lie beyond a short item list or hit an unset entry; the point then
    // stays Open with nothing in it.
    if (static_cast<std::size_t>(numWeapon) >= items.size() || !items[static_cast<std::size_t>(numWeapon)])
        return;
    RoomNet* net = roomNetOf(runtime());
    if (!net) return;
    const std::int32_t box = IPS ? IPS->id : 0;
    dropGO = net->instantiate(items[static_cast<std::size_t>(numWeapon)]->name(), transform().position(),
                              transform().rotation(), 0, {Value(box)});
}

void TestRespawnWeapons::SetStateClose() {
    // Empty and already closed points are left as they are.
    if (state != State::Open) return;
    if (dropGO) removeNetworked(dropGO.get());
    dropGO = {};
    state = State::closed;
}

void TestRespawnWeapons::SetWeaponForBattleRoyale() { placeWeapon(); }

void TestRespawnWeapons::ChangeItemState(std::int32_t _state) {
    Init();
    // Without both looks the call is ignored entirely, and state keeps its old value.
    if (objects.size() < 2 || !objects[0] || !objects[1]) return;
    // Empty and Open share the open look. Values other than these two and the two closed forms
    // change nothing.
    if (_state == 0 || _state == 1) {
        state = static_cast<State>(_state);
        showLook(objects, true);
    } else if (_state == -1 || _state == kClosedByte) {
        state = State::closed;
        showLook(objects, false);
    }
}

// ---- BulletsRespawnScript --------------------------------------------------------------------

void BulletsRespawnScript::describe(Type<BulletsRespawnScript>& type) {
    type.field("prerespawnDelay", &BulletsRespawnScript::prerespawnDelay)
        .field("respawnPeriod", &BulletsRespawnScript::respawnPeriod)
        .field("respawnGO", &BulletsRespawnScript::respawnGO)
        .field("respawnRandomWeight", &BulletsRespawnScript::respawnRandomWeight)
        .field("respawnNumBullets", &BulletsRespawnScript::respawnNumBullets)
        .field("respawnAmountOfBullets", &BulletsRespawnScript::respawnAmountOfBullets);
}

void BulletsRespawnScript::onStart() {
    IPS = object().root().getComponent<ItemPropsScript>();
    if (!NO)
        if (BattleControllerScript* bcs = Vexa::BCS.tryGet()) NO = bcs->NO;
    // The table has one more entry than there are weights, so entry i and entry i + 1 bound the
    // range of template i. Weights 1, 3, 2 give 0, 1, 4, 6 and a sum of 6.
    respawnRandomRange.assign(respawnRandomWeight.size() + 1, 0.0f);
    float sum = 0;
    for (std::size_t i = 0; i < respawnRandomWeight.size(); ++i) {
        sum += respawnRandomWeight[i];
        respawnRandomRange[i + 1] = sum;
    }
    respawnSumWeight = sum;
    nextRespawnTime = 0;
    initialized = true;
}

// ---- WeaponOnTheMapScript --------------------------------------------------------------------

void WeaponOnTheMapScript::describe(Type<WeaponOnTheMapScript>& type) {
    type.field("flyingHeightAmp", &WeaponOnTheMapScript::flyingHeightAmp)
        .field("flyingHeightPeriod", &WeaponOnTheMapScript::flyingHeightPeriod)
        .field("flyingRotationSpeed", &WeaponOnTheMapScript::flyingRotationSpeed)
        .field("height", &WeaponOnTheMapScript::height);
}

float WeaponOnTheMapScript::heightAt(float t) const {
    // A period of zero would divide by zero, so the model then rests at its base height.
    if (flyingHeightPeriod <= 0) return height;
    // With the defaults the model is at 0.5 at time 0, 0.7 at 0.5 s and 0.3 at 1.5 s.
    return height + flyingHeightAmp * std::sin(2 * std::numbers::pi_v<float> * t / flyingHeightPeriod);
}

void WeaponOnTheMapScript::onUpdate() {
    // The position is computed from game time rather than added up, so the hover cannot drift; x
    // and z are held at 0.
    transform().setLocalPosition(glm::vec3(0, heightAt(runtime().time()), 0));
    const glm::quat turn = glm::angleAxis(flyingRotationSpeed * runtime().deltaTime(), glm::vec3(0, 1, 0));
    // The turn is multiplied on the left, so it goes round the world's vertical axis however the
    // model is tilted.
    transform().setRotation(turn * transform().rotation());
}

}  // namespace vexa
