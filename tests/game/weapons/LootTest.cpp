/*
 * Puts a local avatar with two weapons into a scene outside any room and checks how things lying
 * in a match are shown, taken and used. The fixture links what the pickups look up: the weapon
 * table in the inventory, the match controller in Vexa::BCS and the avatar in the controller's ps
 * field. A dropped weapon goes through readData, which takes the creation data, DropWeapon, which
 * puts the model up, and Pickup, which hands over the ammunition. Loot points and usable items are
 * driven by messages or direct calls, with frames stepped where components start or objects are
 * removed.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Json.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/AccountTypes.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/actors/ItemPropsScript.h"
#include "game/actors/Registration.h"
#include "game/core/CoreTypes.h"
#include "game/core/GameUtils.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/Registration.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerScript.h"
#include "game/player/Registration.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/MagicItem.h"
#include "game/weapons/Registration.h"
#include "game/weapons/WeaponParamsObj.h"
#include "game/weapons/WeaponScript.h"
#include "game/weapons/WeaponWorld.h"

namespace vexa {
namespace {

/// Records the freezes its object is sent.
class FreezeProbe : public Component {
public:
    static void describe(Type<FreezeProbe>& type) { type.message("Freeze", &FreezeProbe::Freeze); }
    std::vector<FreezeStruct> freezes;
    // Keeps a copy, since the struct is passed by reference and belongs to the sender.
    void Freeze(FreezeStruct& fs) { freezes.push_back(fs); }
};

void registerOnce() {
    TypeRegistry& t = types();
    // The probe is registered last, so finding it means that the whole list below has already run
    // in this process.
    if (t.find<FreezeProbe>()) return;
    registerRenderTypes(t);
    registerPhysicsTypes(t);
    registerRoomTypes(t);
    registerCoreTypes(t);
    registerAccountTypes(t);
    registerActorTypes(t);
    registerWeaponTypes(t);
    registerMatchTypes(t);
    registerPlayerTypes(t);
    t.add<FreezeProbe>("FreezeProbe");
}

/// The local avatar of a match, outside any room, with a small weapon table.
class LootTest : public ::testing::Test {
protected:
    // Builds the scene in dependency order: globals first, then the session with its weapon table,
    // the match and the avatar. The two weapons come last because weapon() writes into the
    // inventory.
    LootTest() {
        registerOnce();
        Vexa::reset();
        Vexa::attach(runtime);
        Object& session = runtime.createObject("Session");
        session.addComponent<GameParamsScript>();
        inventory = &session.addComponent<InventoryScript>();
        Object& matchObject = runtime.createObject("Match");
        match = &matchObject.addComponent<BattleControllerScript>();
        // Switched off before the first frame is stepped; it is still reachable through Vexa::BCS.
        match->setEnabled(false);
        Vexa::BCS = Ref<BattleControllerScript>(match);
        Object& body = runtime.createObject("Avatar");
        avatar = &body.addComponent<PlayerScript>();
        avatar->playerConfig = Ref<PlayerConfig>(&body.addComponent<PlayerConfig>());
        // Lets the new components start. The avatar's fields are set after this frame, so the
        // values below replace whatever starting up left in them.
        runtime.frame(1.0 / 60);
        avatar->type = 0;
        avatar->dead = false;
        // Tests compare against this id: 8 is the local player, and other numbers such as 9 or 99
        // stand for somebody else.
        avatar->onlineId = 8;
        avatar->team = 1;
        match->ps = Ref<PlayerScript>(avatar);
        // Ids 0 and 1 are also the positions in the avatar's bullets and clips that the tests
        // read.
        rifle = &weapon(0, BulletGroup::rifle, 30);
        shotgun = &weapon(1, BulletGroup::shells, 8);
    }
    ~LootTest() override {
        // The resource table is reached through a global and refers to templates owned by this
        // fixture, so its entries are removed before those templates are destroyed.
        Vexa::RM().charWeaponsGO.hash.clear();
        Vexa::reset();
    }

    // Adds a weapon to the inventory's table at the index given by its id, which must not be
    // negative. The maximum of 500 lies far above what the tests hand out, so the amounts they
    // expect are not cut by it.
    WeaponParamsObj& weapon(std::int32_t id, BulletGroup group, std::int32_t pickup) {
        // Held by pointer, so the address given to the inventory stays the same when the vector
        // grows.
        weapons.push_back(std::make_unique<WeaponParamsObj>());
        WeaponParamsObj& w = *weapons.back();
        w.id = id;
        w.bulletGroup = group;
        w.puckupAmount = pickup;
        w.maxAmount = 500;
        w.clipSize = {10};
        // Grows the table to id + 1 entries; id 1 needs two. A skipped id would be left as an
        // empty reference.
        if (inventory->weaponParams.size() <= static_cast<std::size_t>(id))
            inventory->weaponParams.resize(static_cast<std::size_t>(id) + 1);
        inventory->weaponParams[static_cast<std::size_t>(id)] = Ref<WeaponParamsObj>(&w);
        return w;
    }
    Template& templateOf(const std::string& text) {
        templates.push_back(std::make_unique<Template>(runtime, "T", Json::parse(text)));
        return *templates.back();
    }
    /// Gives weapon `id` a held model whose third-person look has a switched-off collider.
    void heldModel(std::int32_t id) {
        // The height of 0.25 and the inactive Grip are there to be checked later: the offset
        // should survive in the drop and the collider should be switched on.
        Template& t = templateOf(R"({"name": "GunGO", "components": [{"type": "WeaponScript"}],
            "children": [{"name": "Third", "position": [0, 0.25, 0], "children": [
              {"name": "Grip", "active": false, "components": [{"type": "BoxCollider"}]}]}]})");
        // The weapon script points at a child of its own template, which is the part that a drop
        // displays.
        t.root().getComponent<WeaponScript>()->thirdPersonGO = Ref<Object>(t.root().findChild("Third"));
        Vexa::RM().charWeaponsGO.hash[id] = Ref<Template>(&t);
    }
    WeaponWorld& drop() {
        // Yields a drop that has no weapon yet; it becomes valid through readData followed by
        // DropWeapon.
        Object& o = runtime.createObject("WeaponDrop");
        return o.addComponent<WeaponWorld>();
    }

    Runtime runtime{types()};
    Physics physics{runtime};
    // These three point at components owned by the runtime, so they are usable for as long as
    // their objects exist there.
    InventoryScript* inventory = nullptr;
    BattleControllerScript* match = nullptr;
    PlayerScript* avatar = nullptr;
    WeaponParamsObj* rifle = nullptr;
    WeaponParamsObj* shotgun = nullptr;
    std::vector<std::unique_ptr<WeaponParamsObj>> weapons;
    std::vector<std::unique_ptr<Template>> templates;
};

// ---- Dropped weapons -----------------------------------------------------------------------------

TEST_F(LootTest, ADroppedWeaponShowsItsModelAndIsTakenOnce) {
    heldModel(1);
    WeaponWorld& d = drop();
    // The entries are, in order, the weapon id, the skin with -1 for none, and the rounds it
    // carries. A fourth, optional one names a chest.
    ASSERT_TRUE(d.readData({Value(std::int32_t{1}), Value(std::int32_t{-1}), Value(std::int32_t{12})}));
    d.DropWeapon(d.weaponId);
    ASSERT_TRUE(d.valid());
    ASSERT_TRUE(d.shown());
    EXPECT_EQ(d.shown()->parent(), &d.object());
    EXPECT_FLOAT_EQ(d.shown()->transform().localPosition().y, 0.25f);
    EXPECT_EQ(d.shown()->layer(), GameLayer::Spectator);
    EXPECT_TRUE(d.shown()->findChild("Grip")->activeSelf()) << "the model's colliders are switched on";
    EXPECT_TRUE(d.canPickup(Ref<PlayerScript>(avatar)));

    d.Pickup(Ref<PlayerScript>(avatar));
    EXPECT_TRUE(d._pickedup);
    // The sum is compared because the rounds may be split between clip and reserve: the clip holds
    // 10 and the drop carries 12.
    EXPECT_EQ(avatar->clips.at(1) + avatar->bullets.at(1), 12);
    // Both counts are cleared so that a second grant would show up as something other than 0.
    avatar->bullets.at(1) = 0;
    avatar->clips.at(1) = 0;
    d.Pickup(Ref<PlayerScript>(avatar));
    EXPECT_EQ(avatar->clips.at(1) + avatar->bullets.at(1), 0)
        << "a second pick-up on the same client is ignored";
}

// Runs good and malformed creation data through the same steps. A rejected drop must show nothing,
// refuse canPickup and also ignore a direct Pickup.
TEST_F(LootTest, APeersCreationDataIsCheckedBeforeUse) {
    heldModel(1);
    struct Case {
        const char* what;
        Value::List data;
        bool shows;
        std::int32_t skin;
    };
    // The table holds ids 0 and 1, and a model is registered for 1 alone, so id 0 covers a known
    // weapon that cannot be shown. A bad skin is not fatal: it falls back to -1 and the drop still
    // appears.
    const std::vector<Case> cases = {
        {"a weapon of the table",
         {Value(std::int32_t{1}), Value(std::int32_t{-1}), Value(std::int32_t{5})},
         true,
         -1},
        {"an id outside the table",
         {Value(std::int32_t{40}), Value(std::int32_t{-1}), Value(std::int32_t{5})},
         false,
         -1},
        {"a negative id",
         {Value(std::int32_t{-7}), Value(std::int32_t{-1}), Value(std::int32_t{5})},
         false,
         -1},
        {"a weapon without a model",
         {Value(std::int32_t{0}), Value(std::int32_t{-1}), Value(std::int32_t{5})},
         false,
         -1},
        {"a skin outside the skin table",
         {Value(std::int32_t{1}), Value(std::int32_t{99}), Value(std::int32_t{5})},
         true,
         -1},
        {"too few entries", {Value(std::int32_t{1}), Value(std::int32_t{-1})}, false, -1},
        {"a text in place of a number",
         {Value(std::string("1")), Value(std::int32_t{-1}), Value(std::int32_t{5})},
         false,
         -1},
    };
    for (const Case& c : cases) {
        WeaponWorld& d = drop();
        // DropWeapon runs only on data that readData accepted. The checks below look at the
        // outcome, so it does not matter which of the two steps turned a case down.
        if (d.readData(c.data)) d.DropWeapon(d.weaponId);
        EXPECT_EQ(d.valid(), c.shows) << c.what;
        EXPECT_EQ(bool(d.shown()), c.shows) << c.what;
        EXPECT_EQ(d._skin, c.skin) << c.what;
        if (!c.shows) {
            EXPECT_FALSE(d.canPickup(Ref<PlayerScript>(avatar))) << c.what;
            // Pickup is called although canPickup said no, to show that it does its own check and
            // leaves the weapon in hand as it was.
            const int before = avatar->currentWeapon;
            d.Pickup(Ref<PlayerScript>(avatar));
            EXPECT_FALSE(d._pickedup) << c.what;
            EXPECT_EQ(avatar->currentWeapon, before) << c.what;
        }
    }
}

TEST_F(LootTest, AChestIdThatNamesNoMapItemLeavesTheDropsTurnAlone) {
    heldModel(1);
    WeaponWorld& d = drop();
    // A turn of 30 degrees is set first, so that a reset or replaced rotation would be noticed.
    d.transform().setLocalEulerAngles({0, 30, 0});
    const glm::quat before = d.transform().localRotation();
    ASSERT_TRUE(d.readData({Value(std::int32_t{1}), Value(std::int32_t{-1}), Value(std::int32_t{5}),
                            Value(std::int32_t{123456})}));
    EXPECT_TRUE(d.chest);
    EXPECT_EQ(d.boxID, 123456);
    // For unit quaternions a dot product of 1 means the same rotation. The id is still stored and
    // the drop still counts as coming from a chest.
    EXPECT_NEAR(glm::dot(before, d.transform().localRotation()), 1.0f, 1e-5f);
}

// ---- Loot points ---------------------------------------------------------------------------------

TEST_F(LootTest, ARollPicksItemsByTheirShares) {
    struct Case {
        float v;
        std::int32_t item;
    };
    // The upper end of a share belongs to it: 0.2 still gives item 0 while 0.21 gives item 1, and
    // 0.95 gives 8 while 0.96 gives 9. Both ends of the range, 0 and 1, yield a valid item.
    for (const Case c : {Case{0.0f, 0}, Case{0.2f, 0}, Case{0.21f, 1}, Case{0.3f, 1}, Case{0.55f, 4},
                         Case{0.9f, 7}, Case{0.91f, 8}, Case{0.95f, 8}, Case{0.96f, 9}, Case{1.0f, 9}})
        EXPECT_EQ(TestRespawnWeapons::itemIndexFor(c.v), c.item) << c.v;
}

TEST_F(LootTest, TheHubsStatesOpenEmptyOrCloseAPoint) {
    Object& point = runtime.createObject("LootPoint");
    Object& open = runtime.createObject("Open");
    Object& closed = runtime.createObject("Closed");
    auto& box = point.addComponent<TestRespawnWeapons>();
    // The order matters: the first entry is the open look and the second the closed one.
    box.objects = {Ref<Object>(&open), Ref<Object>(&closed)};
    struct Case {
        std::int32_t sent;
        TestRespawnWeapons::State state;
        bool openShown;
    };
    // The cases share one point and run in order. 255 follows the empty state, so it has to close
    // the point itself, while 7 follows a closed one and must leave it closed. Empty still
    // displays the open look.
    const std::vector<Case> cases = {
        {1, TestRespawnWeapons::State::Open, true},    {-1, TestRespawnWeapons::State::closed, false},
        {0, TestRespawnWeapons::State::empty, true},   {255, TestRespawnWeapons::State::closed, false},
        {7, TestRespawnWeapons::State::closed, false},  // unknown values change nothing
    };
    for (const Case& c : cases) {
        point.sendMessage("ChangeItemState", Arg(c.sent));
        EXPECT_EQ(box.state, c.state) << c.sent;
        EXPECT_EQ(open.activeSelf(), c.openShown) << c.sent;
        EXPECT_EQ(closed.activeSelf(), !c.openShown) << c.sent;
    }
    // With one look left, a state that would otherwise open the point must have no effect.
    box.objects.pop_back();
    box.ChangeItemState(1);
    EXPECT_EQ(box.state, TestRespawnWeapons::State::closed) << "a point with one look object ignores states";
}

TEST_F(LootTest, ClosingAPointRemovesItsDropOnlyWhileOpen) {
    Object& point = runtime.createObject("LootPoint");
    auto& box = point.addComponent<TestRespawnWeapons>();
    Object& lying = runtime.createObject("Drop");
    box.dropGO = Ref<Object>(&lying);
    // The closed case is tried first because the drop has to survive it to be there for the open
    // case.
    box.state = TestRespawnWeapons::State::closed;
    box.SetStateClose();
    runtime.frame(1.0 / 60);
    EXPECT_TRUE(box.dropGO) << "a closed point keeps the weapon still lying in it";
    box.state = TestRespawnWeapons::State::Open;
    box.SetStateClose();
    // The removal is checked after a frame, which gives a destroyed object time to leave the scene
    // and clear the reference.
    runtime.frame(1.0 / 60);
    EXPECT_FALSE(box.dropGO);
    EXPECT_EQ(box.state, TestRespawnWeapons::State::closed);
}

TEST_F(LootTest, AnAmmunitionPointPreparesItsRunningWeights) {
    Object& point = runtime.createObject("AmmoPoint");
    auto& ammo = point.addComponent<BulletsRespawnScript>();
    ammo.respawnRandomWeight = {2, 1, 0.5f};
    runtime.frame(1.0 / 60);
    EXPECT_EQ(ammo.respawnRandomRange, (std::vector<float>{0, 2, 3, 3.5f}));
    EXPECT_FLOAT_EQ(ammo.respawnSumWeight, 3.5f);
    EXPECT_TRUE(ammo.initialized);
}

TEST_F(LootTest, ADisplayedPickupHoversAroundItsHeight) {
    // Needs no scene object, since the height is worked out from the component's own fields and
    // the given time.
    WeaponOnTheMapScript w;
    EXPECT_FLOAT_EQ(w.heightAt(0), 0.5f);
    // The swing is 0.2 around a middle of 0.5, so the top is 0.7 and, at three quarters of the
    // period, the bottom is 0.3.
    EXPECT_NEAR(w.heightAt(0.5f), 0.7f, 1e-5f);  // a quarter of the 2 s period: the top
    EXPECT_NEAR(w.heightAt(1.5f), 0.3f, 1e-5f);
    // A period of zero cannot be divided by; the item then rests at its middle height.
    w.flyingHeightPeriod = 0;
    EXPECT_FLOAT_EQ(w.heightAt(0.5f), 0.5f);
}

// ---- Usable items ------------------------------------------------------------------------------

TEST_F(LootTest, PickupsGiveWhatTheyCarry) {
    Object& kitObject = runtime.createObject("AmmoKit");
    auto& kit = kitObject.addComponent<MagicAmmoKit>();
    // The groups are listed in the opposite order to the weapon ids, so the amounts have to be
    // matched by group and not by position.
    kit.bulletGroup = {BulletGroup::shells, BulletGroup::rifle};
    kit.Use(Ref<PlayerScript>(avatar));
    EXPECT_EQ(avatar->bullets.at(0), 30) << "each group gets its weapons' pick-up amount";
    EXPECT_EQ(avatar->bullets.at(1), 8);

    Object& boxObject = runtime.createObject("Ammo");
    auto& box = boxObject.addComponent<MagicAmmo>();
    box.bulletGroup = BulletGroup::shells;
    box.amount = 5;
    box.Use(Ref<PlayerScript>(avatar));
    // Builds on the kit used above: 8 shells plus the 5 in this box.
    EXPECT_EQ(avatar->bullets.at(1), 13);

    Object& healthObject = runtime.createObject("Health");
    auto& health = healthObject.addComponent<MagicHealth>();
    health.amount = 40;
    // 80 plus 40 would come to 120; the avatar is expected to end at maxHealth.
    avatar->health = 80;
    health.Use(Ref<PlayerScript>(avatar));
    EXPECT_EQ(avatar->health, avatar->maxHealth) << "health stops at the maximum";
}

TEST_F(LootTest, AnAmmunitionPackRefillsOnlyThePlayerWhoSetItDownAndGoes) {
    runtime.createObject("Server").addComponent<ServerScript>();
    // Reads the reserve for a weapon id and counts an id beyond the end of the vector as 0, so it
    // can be used before the avatar has been given ammunition.
    auto ammo = [&](std::size_t id) { return id < avatar->bullets.size() ? avatar->bullets[id] : 0; };
    struct Case {
        const char* what;
        bool ours;
        int rifle, shells;  ///< what this client's player gains
    };
    const Case cases[] = {{"set down by this client's player", true, 30, 8},
                          {"another player's pack", false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object& pack = runtime.createObject("AmmoPack");
        auto& restore = pack.addComponent<MagicBullets>();
        // The gains expected above are the table's pick-up amounts, 30 and 8, even though larger
        // figures appear in this list.
        restore.bulletsToRestore = {24, 12, 0, 60};
        // Two ways to name the owner: the SetOwner message with the player, or SetParameters with
        // an online id. The id used for the other player is 9, which is not the avatar's 8.
        if (c.ours)
            pack.sendMessage("SetOwner", Arg(Ref<PlayerScript>(avatar)));
        else
            restore.SetParameters(avatar->onlineId + 1);
        // Gains are measured as differences, because the second case starts with the ammunition
        // won in the first.
        const int rifleBefore = ammo(0), shellsBefore = ammo(1);
        runtime.frame(1.0 / 60);
        EXPECT_EQ(ammo(0) - rifleBefore, c.rifle) << "each gun gets at most its pick-up amount";
        EXPECT_EQ(ammo(1) - shellsBefore, c.shells);
        Ref<Object> left(&pack);
        // Seventy frames at 60 per second are about 1.17 s, enough to pass the pack's one second
        // of life.
        for (int i = 0; i < 70; ++i) runtime.frame(1.0 / 60);
        EXPECT_FALSE(left) << "the pack is gone after a second";
    }
}

TEST_F(LootTest, AFloorItemNeedsOpenAirOrTheLevelBelowTheSpot) {
    Object& itemObject = runtime.createObject("MineItem");
    auto& props = itemObject.addComponent<ItemPropsScript>();
    props.placeType = ItemPlaceType::onFloor;
    auto& item = itemObject.addComponent<MagicItem>();
    // The avatar stands at y = 2, and there is no collider in the scene yet, so the first check
    // sees nothing below.
    avatar->transform().setPosition({0, 2, 0});
    EXPECT_TRUE(item.canUse(Ref<PlayerScript>(avatar))) << "nothing within 4 units below";

    Object& under = runtime.createObject("Under");
    // The slab's top is at y = 0.25, 1.75 below the avatar and so within the 4 units looked at.
    // From here on the answer depends on the slab's layer.
    under.transform().setPosition({0, 0, 0.5f});
    under.addComponent<BoxCollider>().setSize({2, 0.5f, 2});
    struct Case {
        int layer;
        bool usable;
    };
    for (const Case c : {Case{GameLayer::Cubes, true}, Case{0, true}, Case{GameLayer::Item, false},
                         Case{GameLayer::Player, false}}) {
        under.setLayer(c.layer);
        // A frame is stepped after the layer change, before the spot is examined again.
        runtime.frame(1.0 / 60);
        EXPECT_EQ(item.canUse(Ref<PlayerScript>(avatar)), c.usable) << c.layer;
    }
}

TEST_F(LootTest, AFreezeAreaSparesOnlyTheShooter) {
    // Turns an object into a possible victim: a place, a collider for the area to find and a probe
    // to record the freeze.
    auto probed = [&](Object& o, glm::vec3 at) -> FreezeProbe& {
        o.transform().setPosition(at);
        o.addComponent<SphereCollider>();
        return o.addComponent<FreezeProbe>();
    };
    FreezeProbe& shooter = probed(avatar->object(), {0.5f, 0, 0});
    FreezeProbe& mate = probed(runtime.createObject("Mate"), {-0.5f, 0, 0});
    FreezeProbe& far = probed(runtime.createObject("Far"), {9, 0, 0});
    // The victims are in place before the area is created, so its first frame can already find
    // them.
    runtime.frame(1.0 / 60);
    Object& area = runtime.createObject("FreezeArea");
    auto& freeze = area.addComponent<MagicFreezeScript>();
    DamageMessage dm;
    // The shooter is recognised by online id. Both near objects are half a unit from the centre,
    // so that id, not the distance, is what spares the avatar.
    dm.id_killer = avatar->onlineId;
    dm.team = 1;
    // Sent before the frame below, in which the area acts, so it knows by then whom to spare and
    // which team to pass on.
    area.sendMessage("SetDamageParam", Arg::byReference(dm));
    runtime.frame(1.0 / 60);
    EXPECT_TRUE(shooter.freezes.empty());
    ASSERT_EQ(mate.freezes.size(), 1u);
    EXPECT_EQ(mate.freezes[0].team, 1) << "a team mate is frozen too, with the shooter's team";
    EXPECT_FLOAT_EQ(mate.freezes[0].freezeTime, freeze.freezeTime);
    EXPECT_TRUE(far.freezes.empty());
}

TEST_F(LootTest, AReusableKitServesFourTimesAndHidesAKitEachTime) {
    Object& kitObject = runtime.createObject("HealthKit");
    auto& kit = kitObject.addComponent<ReusableMagicHelth>();
    kit.amount = 25;
    // The fourth use destroys the kit, so its end is observed through this reference and not
    // through the plain one.
    const Ref<ReusableMagicHelth> held(&kit);
    std::vector<Object*> looks;
    for (int i = 0; i < 4; ++i) {
        looks.push_back(&runtime.createObject("Kit"));
        kit.helthKits.emplace_back(looks.back());
    }
    runtime.frame(1.0 / 60);
    avatar->health = 10;
    // Use takes the id of the player who used the kit. The count drops for whoever that is, but
    // healing happens just when the id is the local avatar's: 10 + 25 = 35.
    kit.Use(avatar->onlineId);
    EXPECT_EQ(avatar->health, 35);
    EXPECT_FALSE(looks[3]->activeSelf());
    kit.Use(99);  // another player's use lowers the count here too, and heals nobody here
    EXPECT_EQ(avatar->health, 35);
    EXPECT_FALSE(looks[2]->activeSelf());
    kit.Use(avatar->onlineId);
    EXPECT_EQ(kit.CountUse, 1);
    // The looks disappear from the last to the first: one use hides index 3, two hide index 2, and
    // after three the kit at index 0 remains.
    EXPECT_TRUE(looks[0]->activeSelf()) << "the third use leaves one kit visible";
    kit.Use(avatar->onlineId);
    runtime.frame(1.0 / 60);
    EXPECT_FALSE(held) << "the fourth use removes it";
}

// Both calls name the avatar's id; what differs is the sender. A request from sender 3 leaves the
// count at 4, while a default MessageInfo, as in a local call, lowers it to 3.
TEST_F(LootTest, AKitTakesUseRequestsOnlyForTheSendersOwnAvatar) {
    Object& kitObject = runtime.createObject("HealthKit");
    auto& kit = kitObject.addComponent<ReusableMagicHelth>();
    runtime.frame(1.0 / 60);
    MessageInfo fromPeer;
    fromPeer.sender = 3;  // no room: the view it names belongs to nobody it could be
    kit._activate(avatar->onlineId, fromPeer);
    EXPECT_EQ(kit.CountUse, 4);
    kit._activate(avatar->onlineId, MessageInfo{});
    EXPECT_EQ(kit.CountUse, 3) << "a direct call passes";
}

}  // namespace
}  // namespace vexa
