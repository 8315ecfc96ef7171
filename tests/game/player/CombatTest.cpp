/*
 * Checks the rules for an avatar's damage, death, respawn, ammunition, items, shots and chat, and
 * how a client treats what others send about avatars. The fixtures build on one another: a lone
 * avatar, then a match with shooter and victim, then a HUD on top; in another branch an armed
 * avatar, then a room of one client. Tests set fields directly, call message handlers as if a
 * message had come in, and read the fields, the log or probe components that record calls. The
 * global Vexa state is shared, so the base fixture resets it before and after each test.
 */
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderers.h"
#include "engine/rooms/RoomClient.h"
#include "engine/rooms/RoomNet.h"
#include "engine/rooms/RoomTransport.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/AccountTypes.h"
#include "game/account/Descriptors.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/CoreTypes.h"
#include "game/core/GameUtils.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ResourceManager.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDChat.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/GameTypeControllerBase.h"
#include "game/match/Registration.h"
#include "game/player/DressScript.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerScript.h"
#include "game/player/Registration.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/Registration.h"
#include "game/weapons/WeaponParamsObj.h"
#include "game/weapons/WeaponScript.h"

namespace vexa {
namespace {

/// A mode controller that counts the kills it is told of.
class KillTally : public GameTypeControllerBase {
public:
    std::vector<std::int32_t> teams;
    void TeamKillOther(std::int32_t team, std::int32_t score) override {
        (void)score;
        teams.push_back(team);
    }
};

/// Opens the observed-state hook, which otherwise only the room service calls.
class ObservedAvatar : public PlayerScript {
public:
    using PlayerScript::onObserve;
};

/// A weapon model that keeps the shots handed to it instead of firing them.
class ShotProbe : public WeaponScript {
public:
    // One recorded call. `firstPerson` tells which of the two methods below was called, and
    // `spread` is the model's `accuarcy` at that moment.
    struct Shot {
        bool firstPerson;
        std::int16_t damage;
        float spread;
        glm::vec3 point;
    };
    std::vector<Shot> shots;
    // Replaces the base method without calling it, so no bullet is made and the shot only leaves
    // its record.
    void WeaponShot(Template& bulletGO, glm::vec3 hitPoint, const DamageMessage& dm) override {
        (void)bulletGO;
        shots.push_back({false, dm.damage, accuarcy, hitPoint});
    }
    void PrimaryAttack(std::int32_t numWeapon, glm::vec3 shotPoint, const DamageMessage& dm) override {
        (void)numWeapon;
        shots.push_back({true, dm.damage, accuarcy, shotPoint});
    }
};

/// Hears what the session holder and its children are told.
class TaskProbe : public Component {
public:
    // Binds the message name to the method, so the probe can be reached by a message that is sent
    // by name.
    static void describe(Type<TaskProbe>& type) { type.message("PlayerDie", &TaskProbe::PlayerDie); }
    int deaths = 0;
    void PlayerDie() { ++deaths; }
};

/// A floating label that keeps the texts it is given.
class LabelProbe : public Component {
public:
    static void describe(Type<LabelProbe>& type) { type.message("SetText", &LabelProbe::SetText); }
    // One list for all labels, because the game code makes each label from a template and the test
    // holds no reference to it. A test clears the list before each case.
    static std::vector<std::string>& shown() {
        static std::vector<std::string> texts;
        return texts;
    }
    void SetText(const std::string& text) { shown().push_back(text); }
};

// The registry is shared by the whole process, so the presence of PlayerScript marks it as filled
// and later fixtures return at once. The probes come last, since some of them name a game type as
// their base.
void registerOnce() {
    TypeRegistry& t = types();
    if (t.find<PlayerScript>()) return;
    registerRenderTypes(t);
    registerPhysicsTypes(t);
    registerCoreTypes(t);
    registerAccountTypes(t);
    registerWeaponTypes(t);
    registerMatchTypes(t);
    registerPlayerTypes(t);
    if (!t.find<UIHUD>()) {
        t.add<HUDChat>("HUDChat");
        t.add<UIHUD>("UIHUD");
    }
    t.add<ObservedAvatar, PlayerScript>("ObservedAvatar");
    t.add<KillTally, GameTypeControllerBase>("KillTally");
    t.add<TaskProbe>("TaskProbe");
    t.add<ShotProbe, WeaponScript>("ShotProbe");
    t.add<LabelProbe>("LabelProbe");
}

/// One avatar on its owner's client, outside any room, as the tests of its combat rules need it.
class AvatarTest : public ::testing::Test {
protected:
    // Sets up the global state first, then the session's profile and inventory, then the avatar.
    // The frame lets the new components start before type, health and the other fields are set, so
    // the tests begin from the values written here.
    AvatarTest() {
        registerOnce();
        Vexa::reset();
        Vexa::attach(runtime);
        Object& session = runtime.createObject("Session");
        profile = &session.addComponent<GameParamsScript>();
        inventory = &session.addComponent<InventoryScript>();
        Object& body = runtime.createObject("Avatar");
        avatar = &body.addComponent<PlayerScript>();
        avatar->playerConfig = Ref<PlayerConfig>(&body.addComponent<PlayerConfig>());
        dress = &body.addComponent<DressScript>();
        avatar->dressScript = Ref<DressScript>(dress);
        runtime.frame(1.0 / 60);
        // Type 0 is the avatar on its owner's client; the tests set 1 to treat it as a copy on
        // another client.
        avatar->type = 0;
        avatar->dead = false;
        avatar->health = 100;
        avatar->spawnTime = -100;  // long past the spawn protection
        logHandle = log::addReceiver(
            [this](std::string_view m, std::string_view, LogKind) { logged.emplace_back(m); });
    }
    // The log receiver holds `this`, so it is removed before the members go. Vexa is reset while
    // the runtime it was attached to still exists.
    ~AvatarTest() override {
        log::removeReceiver(logHandle);
        Vexa::reset();
    }

    DamageMessage hitAt(float height, std::int16_t damage, std::int32_t killer = 5) {
        DamageMessage dm;
        dm.damage = damage;
        dm.id_killer = killer;
        dm.weaponType = 0;
        dm.damagePos = avatar->transform().position() + glm::vec3(0, height, 0);
        return dm;
    }
    // `armours` owns the piece and the avatar's code only gets a Ref. Each piece has its own
    // allocation, so its address stays the same when the vector grows.
    Ref<ArmorDescObj> armour(float percent) {
        armours.push_back(std::make_unique<ArmorDescObj>("Armour"));
        armours.back()->armor = percent;
        return Ref<ArmorDescObj>(armours.back().get());
    }
    // The id is the index into the inventory's table, which grows as needed: weapon(2) on an empty
    // table leaves slots 0 and 1 empty. The returned reference stays valid when more weapons are
    // added, since `weapons` holds pointers.
    WeaponParamsObj& weapon(std::int32_t id) {
        weapons.push_back(std::make_unique<WeaponParamsObj>());
        WeaponParamsObj& w = *weapons.back();
        w.id = id;
        if (inventory->weaponParams.size() <= static_cast<std::size_t>(id))
            inventory->weaponParams.resize(static_cast<std::size_t>(id) + 1);
        inventory->weaponParams[static_cast<std::size_t>(id)] = Ref<WeaponParamsObj>(&w);
        return w;
    }

    Runtime runtime{types()};
    Physics physics{runtime};
    GameParamsScript* profile = nullptr;
    InventoryScript* inventory = nullptr;
    PlayerScript* avatar = nullptr;
    DressScript* dress = nullptr;
    std::vector<std::unique_ptr<ArmorDescObj>> armours;
    std::vector<std::unique_ptr<WeaponParamsObj>> weapons;
    std::vector<std::string> logged;
    int logHandle = 0;
};

// A hit at 1.5 counts for the head and is doubled, 25 to 50, while 1.43 and 2.0 already lie
// outside it. The armour share comes off afterward and the result is cut to a whole number, so 25
// less 30 % is 17.5 and costs 17. Where the struck place is bare, the body armour stands in: a
// head hit of 50 less 30 % is 35.
TEST_F(AvatarTest, HeadShotsDoubleAndTheStruckArmourPieceTakesItsShare) {
    struct Case {
        const char* what;
        float height;
        bool head, body, legs;
        int lost;
    };
    const Case cases[] = {
        {"body, bare", 1.0f, false, false, false, 25},
        {"head, bare", 1.5f, false, false, false, 50},
        {"at the head's start: no head shot", 1.43f, false, false, false, 25},
        {"at the top: no head shot", 2.0f, false, false, false, 25},
        {"head with helmet", 1.5f, true, true, true, 40},          // 50 less 20 %
        {"head, body armour only", 1.5f, false, true, false, 35},  // 50 less 30 %
        {"body armour", 1.0f, true, true, true, 17},               // 25 less 30 %, truncated
        {"legs with leg armour", 0.4f, true, true, true, 22},      // 25 less 10 %
        {"legs, body armour only", 0.4f, false, true, false, 17},
    };
    for (const Case& c : cases) {
        dress->ado = {c.head ? armour(20) : Ref<ArmorDescObj>(), c.body ? armour(30) : Ref<ArmorDescObj>(),
                      c.legs ? armour(10) : Ref<ArmorDescObj>()};
        avatar->health = 100;
        avatar->ApplyDamage(hitAt(c.height, 25));
        EXPECT_EQ(100 - avatar->health, c.lost) << c.what;
    }
}

// The perk applies when the worn set, the piece's set and the weapon's group all agree. The weapon
// type is an index into the weapon table, and a negative one has no group. The first case pins 19
// where exact arithmetic gives 20, so a change to the way the calculation rounds can show here.
TEST_F(AvatarTest, ACompletedSetTakesItsPerkOnlyFromItsWeaponGroup) {
    using Kind = ArmorDescObj::SetKind;
    weapon(0).weaponGroup = WeaponGroup::pistol;
    weapon(1).weaponGroup = WeaponGroup::shotgun;
    Ref<ArmorDescObj> piece = armour(20);
    piece->setKind = Kind::Set2;
    piece->setPerk = ArmorDescObj::SetPerk::pistol;
    piece->perkAmmount = 50;
    struct Case {
        Kind worn;
        int weaponType, result;
    };
    const Case cases[] = {
        {Kind::Set2, 0, 19},   // 50 less 20 %, then less 50 %
        {Kind::Set2, 1, 40},   // another group
        {Kind::Set2, -3, 40},  // a grenade is no weapon of a group
        {Kind::None, 0, 40},   // no completed set
        {Kind::Set1, 0, 40},   // a set of other pieces
    };
    for (const Case& c : cases) {
        dress->setKind = c.worn;
        EXPECT_EQ(avatar->CalcArmorDamage(50, *piece, c.weaponType), c.result)
            << static_cast<int>(c.worn) << " against " << c.weaponType;
    }
}

TEST_F(AvatarTest, SpawnProtectionAndDeathEndTheIntake) {
    avatar->spawnTime = runtime.time();
    avatar->ApplyDamage(hitAt(1, 60));
    EXPECT_EQ(avatar->health, 100) << "inside the protection nothing is taken";

    // Moves the spawn far into the past, which ends the protection. The next two hits then take
    // the health from 100 to 40 and from 40 to death.
    avatar->spawnTime = -100;
    avatar->ApplyDamage(hitAt(1, 60));
    EXPECT_EQ(avatar->health, 40);
    avatar->ApplyDamage(hitAt(1, 60));
    EXPECT_TRUE(avatar->dead);
    EXPECT_EQ(avatar->deadTimes, 1);
    EXPECT_FLOAT_EQ(avatar->nextRespawnTime, runtime.time() + 5);
    const int after = avatar->health;
    avatar->ApplyDamage(hitAt(1, 60));
    EXPECT_EQ(avatar->health, after) << "the dead take no more";
    EXPECT_EQ(avatar->deadTimes, 1);
}

// The counts sit at or next to the largest int32 value, where one more would overflow a signed
// integer. They have to stay at the top instead: the score starts one below it, is raised by a
// kill and ends exactly there.
TEST_F(AvatarTest, CountsThatAPeerSetToTheirTopStayThere) {
    // Another player's game sends its avatar's counts, any value at all.
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    avatar->deadTimes = top;
    avatar->frags = top;
    avatar->score = top - 1;
    avatar->spawnTime = -100;
    avatar->ApplyDamage(hitAt(1, 200));
    ASSERT_TRUE(avatar->dead);
    EXPECT_EQ(avatar->deadTimes, top);
    avatar->YouKilledPlayerFull(0, 12345, 1, 100, false);
    EXPECT_EQ(avatar->frags, top);
    EXPECT_EQ(avatar->score, top);
    avatar->kills = top;
    avatar->YouKilledMonster({}, 100);
    EXPECT_EQ(avatar->kills, top);
    EXPECT_EQ(avatar->score, top);
}

// Killer 0 stands for the world. The avatar's own id is set to 1001, so a death credited to the
// victim would log that number instead, and the expected line would be missing.
TEST_F(AvatarTest, AFallIsCreditedToTheWorldNotToTheVictim) {
    avatar->onlineId = 1001;
    avatar->health = 10;
    avatar->ApplyDamage(hitAt(0.1f, 30, 0));  // a fall: the world is the killer
    ASSERT_TRUE(avatar->dead);
    const std::string expected = "_id_killer = 0_weaponType = 0";
    EXPECT_NE(std::find(logged.begin(), logged.end(), expected), logged.end())
        << "the victim's own claim of a fall must not name him as his killer";
}

// Four samples 0.25 s apart end at time 10, so x 0, 1, 2 and 3 belong to 9.25, 9.5, 9.75 and 10.
// Time 9.875 lies halfway between the last two and gives 2.5; 9.3125 is a quarter of a step past
// the oldest and gives 0.25.
TEST_F(AvatarTest, ThePastPositionBlendsFromTheNewerSampleBackward) {
    for (int i = 0; i < 4; ++i)
        avatar->lagBuffer[static_cast<std::size_t>(i)] = glm::vec3(static_cast<float>(i), 0, 0);
    avatar->lagBufferCnt = 4;
    avatar->lagBufferTime = 10;
    EXPECT_EQ(avatar->GetLagBufferPos(10).x, 3) << "the newest sample's own time gives that sample";
    EXPECT_EQ(avatar->GetLagBufferPos(10.1f).x, 3) << "a later time gives the newest";
    EXPECT_NEAR(avatar->GetLagBufferPos(9.875f).x, 2.5f, 1e-4f);
    EXPECT_NEAR(avatar->GetLagBufferPos(9.75f).x, 2, 1e-4f);
    EXPECT_NEAR(avatar->GetLagBufferPos(9.3125f).x, 0.25f, 1e-4f);
}

TEST_F(AvatarTest, SamplesThatComeLateStillGiveThePositionAtThatTime) {
    // Four regular samples, then none for a second and a half, in which the avatar was moved.
    for (int i = 0; i < 4; ++i)
        avatar->recordLagSample(glm::vec3(0, 0, 0), 10 + 0.25f * static_cast<float>(i));
    avatar->recordLagSample(glm::vec3(50, 0, 0), 12.25f);
    // The sample comes 1.5 s after the one before, which is six intervals: 4 slots plus 6 make 10.
    // The slots in between take the new position, so time 12 already finds 50.
    EXPECT_EQ(avatar->lagBufferCnt, 10) << "one slot for every interval";
    EXPECT_NEAR(avatar->GetLagBufferPos(12).x, 50, 1e-4f) << "a look a little back finds the new place";
    EXPECT_NEAR(avatar->GetLagBufferPos(10.5f).x, 0, 1e-4f) << "a look past the gap finds the old one";

    // Samples on time, and a sample late by less than half an interval, add one slot each.
    avatar->recordLagSample(glm::vec3(50, 0, 0), 12.6f);
    // The 0.35 s since the previous sample count as one interval.
    EXPECT_EQ(avatar->lagBufferCnt, 11);
    // A gap longer than the ring refills it whole, and the first sample fills nothing.
    avatar->recordLagSample(glm::vec3(7, 0, 0), 100);
    EXPECT_EQ(avatar->lagBufferCnt, 11 + 32);
    // Six seconds back is 24 slots, still inside the 32 that were refilled.
    EXPECT_NEAR(avatar->GetLagBufferPos(94).x, 7, 1e-4f);
}

// One avatar writes its observed state into a stream and a second reads it, as the owner and a
// copy on another client would. The sends build on each other, since the copy's previous movement
// sets the limit for the next one.
TEST_F(AvatarTest, TheObservedStateCarriesPitchStanceDeathAndAClampedMove) {
    auto make = [&](const char* name) -> ObservedAvatar& {
        Object& o = runtime.createObject(name);
        auto& p = o.addComponent<ObservedAvatar>();
        p.playerConfig = Ref<PlayerConfig>(&o.addComponent<PlayerConfig>());
        return p;
    };
    ObservedAvatar& owner = make("Owner");
    ObservedAvatar& copy = make("Copy");
    runtime.frame(1.0 / 60);
    owner.type = 0;
    copy.type = 1;
    owner.dead = copy.dead = false;
    copy.moveDir = glm::vec3(0);
    // An empty stream collects what the owner writes; a stream built from those values is read
    // back by the copy. The values are returned so that a test can look at a single field.
    auto send = [&](MessageInfo info = {}) {
        ObservedStream out;
        owner.onObserve(out, info);
        ObservedStream in(out.values());
        copy.onObserve(in, info);
        return out.values();
    };

    struct Pitch {
        float pitch;
        std::uint8_t sent;
        float read;
    };
    // The pitch travels as one byte, shifted up by 90 and cut to a whole number: 10.5 becomes 100
    // and is read back as 10.
    for (const Pitch& p : {Pitch{-90, 0, -90}, Pitch{90, 180, 90}, Pitch{10.5f, 100, 10}}) {
        owner.rotationY = p.pitch;
        const Value::List sent = send();
        ASSERT_GE(sent.size(), 7u);
        EXPECT_EQ(sent[6].get<std::uint8_t>(), p.sent) << p.pitch;
        EXPECT_EQ(copy.rotationY, p.read) << p.pitch;
    }

    // A fast move after standing is held to half the walking speed, the next one to sprinting.
    owner.moveDir = glm::vec3(30, 0, 0);
    owner.controlDown = true;
    owner.transform().setPosition({4, 5, 6});
    send();
    EXPECT_TRUE(copy.controlDown);
    EXPECT_NEAR(glm::length(copy.moveDir), 0.5f * copy.walkSpeed, 1e-4f);
    EXPECT_NEAR(copy.correctPlayerPos.x, 4 + 0.25f * 0.5f * copy.walkSpeed, 1e-4f) << "one interval ahead";
    send();
    EXPECT_NEAR(glm::length(copy.moveDir), copy.sprintSpeed, 1e-4f);

    // The dead bit counts only a second after the copy's spawn.
    owner.dead = true;
    // The copy's life starts now, so a dead bit that arrives this early could still belong to the
    // life before and must not kill it again.
    copy.spawnTime = runtime.time();
    send();
    EXPECT_FALSE(copy.dead) << "within the first second of a life";
    copy.spawnTime = runtime.time() - 2;
    send();
    EXPECT_TRUE(copy.dead);
}

// The remainder of the amount by the clip size goes into the clip and the whole clips into the
// reserve, except that an even division gives one full clip: 45 by 30 splits into 15 and 30, 60 by
// 30 into 30 and 30. A clip size of 0 puts everything in reserve, and an amount of 0 or less still
// loads a full clip.
TEST_F(AvatarTest, APickupSplitsItsAmmunitionByTheFirstClip) {
    struct Case {
        std::int32_t clip, amount, wantClip, wantReserve;
    };
    const Case cases[] = {
        {30, 45, 15, 30}, {30, 60, 30, 30},
        {30, 7, 7, 0},    {30, 0, 30, 0},  // the dropped bomb arrives loaded, with nothing in reserve
        {30, -4, 30, 0},  {0, 20, 0, 20},  // a weapon without a clip keeps it all in reserve
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const PlayerScript::Ammunition a = PlayerScript::splitPickup(c.clip, c.amount);
        EXPECT_EQ(a.clip, c.wantClip) << c.amount << " by " << c.clip;
        EXPECT_EQ(a.reserve, c.wantReserve) << c.amount << " by " << c.clip;
    }
}

// The first value is the number of drops, followed by the weapon ids. The handler must stop at the
// values present and skip id 999. For id 0 half of the pickup amount of 24 is given, 12 units, and
// the clip of 10 takes the remainder 2.
TEST_F(AvatarTest, ALotOfDropReadsOnlyTheIdsThatAreThere) {
    WeaponParamsObj& pistol = weapon(0);
    pistol.clipSize = {10};
    pistol.puckupAmount = 24;
    pistol.weaponGroup = WeaponGroup::pistol;
    // A count far beyond the values sent, and an id outside the table.
    avatar->_GiveLotOfDrop({Value(std::int32_t{100}), Value(std::int32_t{0}), Value(std::int32_t{999})},
                           MessageInfo{});
    ASSERT_GE(avatar->clips.size(), 1u);
    EXPECT_EQ(avatar->clips[0], 2);  // 12 units: 2 in the clip, 10 in reserve
    EXPECT_EQ(avatar->bullets[0], 10);
    EXPECT_EQ(avatar->_inventory[1], FastInventar(InventarType::weapons, 0));
}

// The id stays as it was sent; only the emptied references tell that nothing is held.
TEST_F(AvatarTest, AWeaponIdOutsideTheTableLeavesNothingInHand) {
    avatar->ChangeWeapon(250, -1);
    EXPECT_EQ(avatar->currentWeapon, 250);
    EXPECT_FALSE(avatar->weaponGOScript);
    EXPECT_FALSE(avatar->_cw);
}

TEST_F(AvatarTest, AnItemNotOwnedIsRefusedAndStillStartsThePause) {
    constexpr int kRefused = 2, kUsed = 0;
    // All items start at zero, so the first use fails for want of the item. The second fails only
    // because of the pause, as the profile by then holds two.
    profile->inventarItems.assign(200, 0);
    EXPECT_EQ(avatar->UseItemMagic(3), kRefused);
    profile->inventarItems[3] = 2;
    EXPECT_EQ(avatar->UseItemMagic(3), kRefused) << "the refusal started the 2 s pause";
    const float refusedAt = runtime.time();
    while (runtime.time() < refusedAt + 2.05f) runtime.frame(0.1);
    EXPECT_EQ(avatar->UseItemMagic(3), kUsed);
    EXPECT_EQ(profile->inventarItems[3], 1);
}

TEST_F(AvatarTest, ARefillServesEveryWeaponOfItsKindUpToItsCap) {
    WeaponParamsObj& shotgun = weapon(0);
    shotgun.bulletGroup = BulletGroup::shells;
    shotgun.puckupAmount = 8;
    weapon(1).bulletGroup = BulletGroup::ammo;
    WeaponParamsObj& doubleBarrel = weapon(2);
    doubleBarrel.bulletGroup = BulletGroup::shells;
    doubleBarrel.puckupAmount = 20;
    // The vectors hold the reserve of each weapon by id. Kind 1 reaches ids 0 and 2: with no
    // amount given both get 8, the pickup amount of id 0, although id 2 has 20 of its own. The cap
    // is 100, so 95 plus 50 stops there while 10 plus 50 gives 60.
    struct Case {
        const char* what;
        int kind, amount;
        std::vector<std::int32_t> before, after;
    };
    const Case cases[] = {
        {"an unstated amount is the first weapon's of the kind", 1, 0, {0, 0, 0}, {8, 0, 8}},
        {"the reserve stops at its cap", 1, 50, {95, 0, 10}, {100, 0, 60}},
        {"another kind is left alone", 0, 30, {5, 5, 5}, {5, 35, 5}},
        {"an unknown kind gives nothing", 12, 30, {5, 5, 5}, {5, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        avatar->bullets = c.before;
        avatar->GetNewBullets(c.kind, c.amount);
        EXPECT_EQ(avatar->bullets, c.after);
    }
    avatar->health = 80;
    avatar->armor = 10;
    avatar->maxArmor = 50;
    // Kind 10 is health and 11 armour; the health would be 110 and is held at 100, the armour
    // reaches 40, below its maximum of 50.
    avatar->GetNewBullets(10, 30);
    avatar->GetNewBullets(11, 30);
    EXPECT_EQ(avatar->health, 100) << "health stops at its maximum";
    EXPECT_EQ(avatar->armor, 40);
}

TEST_F(AvatarTest, AReloadNeedsRoomInTheClipAndAmmunitionInReserve) {
    WeaponParamsObj& rifle = weapon(0);
    rifle.UsingBullets = 1;
    // The level in force here is the first, so a full clip is 10 and not 20.
    rifle.clipSize = {10, 20};
    rifle.reloadTime = {1};
    avatar->currentWeapon = 0;
    struct Case {
        const char* what;
        int usingBullets, clip, reserve;
        bool starts;
        int clipAfter, reserveAfter;  ///< once the reload has completed
    };
    // From 3 rounds a clip of 10 wants 7. A reserve of 5 gives all it has, ending at 8 and 0; a
    // reserve of 50 keeps 43.
    const Case cases[] = {
        {"a full clip", 1, 10, 5, false, 10, 5},
        {"an empty reserve", 1, 3, 0, false, 3, 0},
        {"a weapon that takes no ammunition", 0, 3, 5, false, 3, 5},
        {"room and reserve: the reserve fills what it can", 1, 3, 5, true, 8, 0},
        {"the clip fills to its size at the level in force", 1, 3, 50, true, 10, 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rifle.UsingBullets = c.usingBullets;
        avatar->rechargingWeapon = false;
        avatar->clips = {c.clip};
        avatar->bullets = {c.reserve};
        avatar->ReloadGun();
        EXPECT_EQ(avatar->rechargingWeapon, c.starts);
        // Completes the reload by hand, without waiting for reloadTime to pass.
        if (c.starts) avatar->CompleteReload();
        EXPECT_EQ(avatar->clips[0], c.clipAfter);
        EXPECT_EQ(avatar->bullets[0], c.reserveAfter);
    }
}

TEST_F(AvatarTest, SlotsWrapAndTheWheelStepsToTheNextWeapon) {
    // Ten slots, 0 to 9, can be chosen, though the inventory holds eleven entries: -1 wraps to 9
    // and 10 to 0.
    avatar->ChoseFastInventar(-1);
    EXPECT_EQ(avatar->chosenFastInventar, 9);
    avatar->ChoseFastInventar(10);
    EXPECT_EQ(avatar->chosenFastInventar, 0) << "the eleventh slot is never chosen";
    struct Case {
        const char* what;
        std::vector<int> weaponSlots;
        int selected, shift, want;
    };
    // The wheel searches on from the selected slot in the direction of the shift, passes over
    // slots without a weapon and wraps at the ends: from 3 forward with weapons in 1 and 3 it ends
    // at 1.
    const Case cases[] = {
        {"the only weapon is in hand", {3}, 3, 1, 3},
        {"forward past the last slot", {1, 3}, 3, 1, 1},
        {"backward past the first slot", {1, 3}, 1, -1, 3},
        {"backward to the one before", {1, 3, 7}, 7, -1, 3},
        {"from no slot at all", {4}, -1, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        avatar->_inventory.assign(11, FastInventar::NONE);
        for (int s : c.weaponSlots)
            avatar->_inventory[static_cast<std::size_t>(s)] = FastInventar(InventarType::weapons, 40 + s);
        avatar->chosenFastInventar = c.selected;
        avatar->ChoseFastInventarWheel(c.shift);
        EXPECT_EQ(avatar->chosenFastInventar, c.want);
    }
}

TEST_F(AvatarTest, EveryItemUsePausesAllItemsAndItem104PausesThemLonger) {
    constexpr int kRefused = 2, kUsed = 0;
    profile->inventarItems.assign(200, 5);
    // Runs whole frames of 0.1 s until the time has passed, so the wait can be a little longer
    // than asked.
    auto wait = [&](float s) {
        const float until = runtime.time() + s;
        while (runtime.time() < until) runtime.frame(0.1);
    };
    EXPECT_EQ(avatar->UseItemMagic(3), kUsed);
    EXPECT_EQ(avatar->UseItemMagic(3), kRefused) << "twice within 2 s uses it once";
    EXPECT_EQ(avatar->UseItemMagic(4), kRefused) << "the pause holds every item";
    wait(2.05f);
    // The first pause is over, so item 104 is accepted and starts one of 10 s. At 2.05 s item 3 is
    // still refused; after 8 more seconds it is accepted.
    EXPECT_EQ(avatar->UseItemMagic(104), kUsed);
    wait(2.05f);
    EXPECT_EQ(avatar->UseItemMagic(3), kRefused) << "item 104 pauses all items for 10 s";
    wait(8.0f);
    EXPECT_EQ(avatar->UseItemMagic(3), kUsed);

    // The uses left in this life are counted apart from the stock in the profile, so an item can
    // be refused although the profile still has five.
    avatar->inventarItems[5] = {0, 0};  // no uses left in this life
    wait(2.05f);
    EXPECT_EQ(avatar->UseItemMagic(5), kRefused);
    EXPECT_EQ(avatar->UseItemMagic(3), kRefused) << "the refusal still started the pause";
    EXPECT_EQ(profile->inventarItems[5], 5) << "a refused use takes nothing from the profile";
}

/// A victim and a shooter in a match; claims arrive as from another client at a known time.
class ClaimTest : public AvatarTest {
protected:
    // Puts a shooter with id 7 and a victim with id 8 ten metres apart, in a match whose
    // playersInfo ties each id to its avatar. The victim's whole lag buffer holds the place where
    // it stands, so any look back in time gives that place.
    ClaimTest() {
        Object& matchObject = runtime.createObject("Match");
        match = &matchObject.addComponent<BattleControllerScript>();
        match->setEnabled(false);  // the players table stays as the test writes it
        Vexa::BCS = Ref<BattleControllerScript>(match);
        Object& shooterBody = runtime.createObject("Shooter");
        shooter = &shooterBody.addComponent<PlayerScript>();
        shooter->playerConfig = Ref<PlayerConfig>(&shooterBody.addComponent<PlayerConfig>());
        shooter->onlineId = 7;
        shooterBody.transform().setPosition({20, 0, 10});
        avatar->onlineId = 8;
        avatar->transform().setPosition({10, 0, 10});
        avatar->lagBuffer.fill(glm::vec3(10, 0, 10));
        avatar->lagBufferCnt = 4;
        avatar->lagBufferTime = 100;
        match->playersInfo.resize(2);
        match->playersInfo[0].Id = 7;
        match->playersInfo[0].ps = Ref<PlayerScript>(shooter);
        match->playersInfo[1].Id = 8;
        match->playersInfo[1].ps = Ref<PlayerScript>(avatar);
        WeaponParamsObj& rifle = weapon(0);
        rifle.Damage = {30};
        rifle.fatalDistance = 40;
    }
    /// Health lost to one claim sent at room time 100.25, the victim's newest sample a step earlier.
    int lostTo(int killer, std::int16_t weaponType, std::int16_t damage, glm::vec3 from, glm::vec3 hit) {
        // Restores the health first so that each claim is measured alone; 0 lost means the claim
        // was rejected.
        avatar->health = 100;
        MessageInfo info;
        info.sender = 3;  // another client
        info.time = 100.25;
        avatar->_ApplyDamageFull(killer, weaponType, damage, PlayerScript::encodePosXZ(from),
                                 PlayerScript::encodePosXZ(hit), 100, info);
        return 100 - avatar->health;
    }

    BattleControllerScript* match = nullptr;
    PlayerScript* shooter = nullptr;
};

TEST_F(ClaimTest, AnotherClientsClaimMustFitWhereBothPlayersWere) {
    // A claimed hit 6 m from the victim, or a shot from 10 m off the shooter's place, is too far
    // out to be accepted, while the grenade's negative weapon type skips these measurements.
    const glm::vec3 shooterAt(20, 0, 10), victimAt(10, 0, 10);
    EXPECT_EQ(lostTo(7, 0, 25, shooterAt, victimAt), 25) << "a plausible shot";
    EXPECT_EQ(lostTo(99, 0, 25, shooterAt, victimAt), 0) << "no killer avatar";
    EXPECT_EQ(lostTo(7, -3, 25, {60, 0, 60}, victimAt), 25) << "a grenade is not measured";
    EXPECT_EQ(lostTo(7, 0, 25, shooterAt, {16, 0, 10}), 0) << "the victim was not there";
    EXPECT_EQ(lostTo(7, 0, 25, {30, 0, 10}, victimAt), 0) << "the shooter was not there";
    EXPECT_EQ(lostTo(7, 9, 25, shooterAt, victimAt), 0) << "a weapon outside the table";
    EXPECT_EQ(lostTo(7, 0, 35, shooterAt, victimAt), 35) << "inside the full-damage reach";
    // weapons.back() is the rifle, the only weapon made so far. With a reach of 5 m the 10 m shot
    // is beyond it, and there the claim is held to the rifle's 30 damage: 35 is refused, 25
    // passes.
    weapons.back()->fatalDistance = 5;
    EXPECT_EQ(lostTo(7, 0, 35, shooterAt, victimAt), 0) << "more than the weapon deals, beyond its reach";
    EXPECT_EQ(lostTo(7, 0, 25, shooterAt, victimAt), 25) << "beyond the reach, within the damage";
}

TEST_F(ClaimTest, AWallBetweenRejectsTheClaimAndOwnClaimsAreNotChecked) {
    Object& wall = runtime.createObject("Wall");
    wall.setLayer(8);
    // The wall stands at x 15, halfway between the two. The frame below lets physics take it up
    // before the claim's ray is cast.
    wall.transform().setPosition({15, 1, 10});
    wall.addComponent<BoxCollider>().setSize({1, 6, 6});
    runtime.frame(1.0 / 60);
    EXPECT_EQ(lostTo(7, 0, 25, {20, 0, 10}, {10, 0, 10}), 0);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), std::string("Other damage with bad ray?!")), 1);

    avatar->health = 100;
    // A default MessageInfo marks a direct call, so the same wall does not stop this claim.
    avatar->_ApplyDamageFull(7, 0, 25, PlayerScript::encodePosXZ({20, 0, 10}),
                             PlayerScript::encodePosXZ({10, 0, 10}), 100, MessageInfo{});
    EXPECT_EQ(avatar->health, 75) << "a direct call, as outside a room, is not checked";
}

TEST_F(ClaimTest, TheMasterBringsOthersBackOnlyInARoundRestartOrInTheBombMode) {
    struct Case {
        GameType game;
        GameProcess phase;
        bool fromMaster;
        bool back;
    };
    // Outside a restart even the master is refused in an ordinary game, so the phase and not the
    // sender alone decides.
    const Case cases[] = {
        {GameType::shooter, GameProcess::game, false, false},  // a stranger
        {GameType::shooter, GameProcess::game, true, false},
        {GameType::shooter, GameProcess::restart, true, true},
        {GameType::bomb, GameProcess::game, true, true},       // the bomb mode restarts in play
        {GameType::survival, GameProcess::game, false, true},  // cooperative: anyone revives
    };
    for (const Case& c : cases) {
        match->gameType = c.game;
        match->gameMode = gameModeOf(c.game);
        match->setGameProcess(c.phase);
        avatar->dead = true;
        MessageInfo info;
        info.sender = 3;
        info.senderWasMaster = c.fromMaster;
        avatar->_Respawn({1, 2, 3}, info);
        EXPECT_EQ(!avatar->dead, c.back)
            << static_cast<int>(c.game) << " in phase " << static_cast<int>(c.phase);
    }
}

TEST_F(ClaimTest, ARespawnComesBackAtAPointOfItsSideOrElseAtTheFallback) {
    const glm::vec3 red(5, 1, 5), blue(50, 1, 50), anyone(20, 2, 30), fallback(1, 40, 1);
    struct Case {
        const char* what;
        GameType game;
        std::int32_t team;
        std::vector<std::pair<const char*, glm::vec3>> points;
        glm::vec3 back;
    };
    // Team 0 looks for RespawnRed, while teams 1, 2 and 3 share RespawnBlue. When the side has no
    // point, the common Respawn points are next, and a level without any gives a fixed fallback
    // place. Free-for-all does not borrow a team's point.
    const Case cases[] = {
        {"free-for-all", GameType::shooter, -1, {{"Respawn", anyone}, {"RespawnRed", red}}, anyone},
        {"free-for-all without its points", GameType::shooter, -1, {{"RespawnRed", red}}, fallback},
        {"red", GameType::teams, 0, {{"RespawnRed", red}, {"RespawnBlue", blue}, {"Respawn", anyone}}, red},
        {"blue", GameType::teams, 1, {{"RespawnRed", red}, {"RespawnBlue", blue}}, blue},
        {"green", GameType::teams, 2, {{"RespawnRed", red}, {"RespawnBlue", blue}}, blue},
        {"yellow", GameType::teams, 3, {{"RespawnBlue", blue}}, blue},
        {"no point of the side", GameType::teams, 0, {{"RespawnBlue", blue}, {"Respawn", anyone}}, anyone},
        {"no point at all", GameType::teams, 1, {}, fallback},
    };
    for (const Case& c : cases) {
        match->gameType = c.game;
        match->gameMode = gameModeOf(c.game);
        avatar->team = c.team;
        std::vector<Object*> made;
        for (const auto& [tag, at] : c.points) {
            made.push_back(&runtime.createObject(tag));
            made.back()->setTag(tag);
            made.back()->transform().setPosition(at);
        }
        avatar->dead = true;
        avatar->Respawn();
        EXPECT_FALSE(avatar->dead) << c.what;
        EXPECT_EQ(avatar->transform().position(), c.back) << c.what;
        // Takes this case's points away and runs a frame, so that the next case cannot find them
        // by tag.
        for (Object* o : made) runtime.destroy(*o);
        runtime.frame(1.0 / 60);
    }
}

TEST_F(ClaimTest, AfterARespawnTheFirstSlotHoldingAWeaponIsInHand) {
    inventory->fastInventar.fill(FastInventar::NONE);
    // Slot 1 holds an item and is passed over, and of the weapons in slots 3 and 5 the lower slot
    // wins.
    inventory->fastInventar[1] = FastInventar(InventarType::items, 0);
    inventory->fastInventar[3] = FastInventar(InventarType::weapons, 0);
    inventory->fastInventar[5] = FastInventar(InventarType::weapons, 0);
    avatar->canRestoreInventory = false;
    avatar->dead = true;
    avatar->Respawn();
    EXPECT_EQ(avatar->chosenFastInventar, 3);
    EXPECT_EQ(avatar->currentWeapon, 0);

    inventory->fastInventar.fill(FastInventar::NONE);
    avatar->chosenFastInventar = -1;
    avatar->dead = true;
    avatar->Respawn();
    EXPECT_EQ(avatar->chosenFastInventar, -1) << "no weapon in the slots: nothing is chosen";
}

TEST_F(ClaimTest, OnlyThePlayerWhoKilledSeesThePointsOverTheBody) {
    Template label(runtime, "Points",
                   Json::parse(R"({"name": "Points", "components": [{"type": "LabelProbe"}]})"));
    match->pointsText = Ref<Template>(&label);
    struct Case {
        const char* what;
        PlayerScript* local;
        std::int32_t killer;
        std::vector<std::string> shown;
    };
    // `local` is the player this client belongs to and `killer` an online id: 7 is the shooter, 8
    // the victim himself, -1 no player. Only the case where both name the shooter shows a label.
    const Case cases[] = {
        {"the local player killed", shooter, 7, {"+10"}},
        {"another player killed", avatar, 7, {}},
        {"a suicide", avatar, 8, {}},
        {"a hazard, seen by a player", shooter, -1, {}},
        {"a hazard, seen by a spectator", nullptr, -1, {}},
    };
    for (const Case& c : cases) {
        LabelProbe::shown().clear();
        match->ps = c.local ? Ref<PlayerScript>(c.local) : Ref<PlayerScript>();
        // Brings the victim back, so that _Die has a living avatar in each case.
        avatar->dead = false;
        avatar->_Die(c.killer, 10, false, 0, 30, MessageInfo{});
        EXPECT_EQ(LabelProbe::shown(), c.shown) << c.what;
    }
    match->ps = {};
}

TEST_F(ClaimTest, OnlyTheFreeForAllGameBarsTheItemsItDoesNotAllow) {
    auto& holder = runtime.createObject("Items").addComponent<AssetsScript3>();
    holder.gameItemsGO.resize(2);
    Vexa::ASS3 = Ref<AssetsScript3>(&holder);
    // `descs` owns the descriptions while the inventory holds Refs to them, so the two lists are
    // cleared at the end, before `descs` goes.
    std::vector<std::unique_ptr<ItemDescObj>> descs;
    for (bool allowed : {true, false}) {
        descs.push_back(std::make_unique<ItemDescObj>("Item"));
        descs.back()->availInDM = allowed;
        // The same description serves as item and as special item, so index 1 is the barred one in
        // both lists.
        inventory->itemDesc.push_back(Ref<ItemDescObj>(descs.back().get()));
        inventory->specItemDesc.push_back(Ref<ItemDescObj>(descs.back().get()));
    }
    profile->inventarItems.assign(2, 5);
    const FastInventar barredSpec(InventarType::spec, 1);
    // Capture the flag groups with free-for-all, yet it is no free-for-all game.
    for (GameType game : {GameType::shooter, GameType::captureTheFlag, GameType::teams}) {
        match->gameType = game;
        match->gameMode = gameModeOf(game);
        // The profile owns five of each, but a life starts with two of an allowed item and none of
        // a barred one.
        avatar->_RestoreInventory(false, MessageInfo{});
        const bool ffa = game == GameType::shooter;
        EXPECT_EQ(avatar->itemCnt(0, 0), 2) << static_cast<int>(game);
        EXPECT_EQ(avatar->itemCnt(1, 0), ffa ? 0 : 2) << static_cast<int>(game);
        EXPECT_EQ(avatar->canUse(barredSpec), !ffa) << static_cast<int>(game);
    }
    inventory->itemDesc.clear();
    inventory->specItemDesc.clear();
}

/// The match HUD's chat and weapon panel, as the local player sees them.
class HudClaimTest : public ClaimTest {
protected:
    // Wires a HUD into the match and makes the avatar the local player, so the shooter's messages
    // are those of another player. teamColor is indexed by team number.
    HudClaimTest() {
        Object& hudObject = runtime.createObject("HUD");
        hud = &hudObject.addComponent<UIHUD>();
        chat = &hudObject.addComponent<HUDChat>();
        hud->chat = Ref<HUDChat>(chat);
        hud->weapons = Ref<Object>(&runtime.createObject("Weapons"));
        match->hud = Ref<UIHUD>(hud);
        match->teamColor = {Color(1, 0, 0), Color(0, 0, 1), Color(0, 1, 0), Color(1, 1, 0)};
        match->ps = Ref<PlayerScript>(avatar);
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> lines;
        for (const auto& p : chat->mParagraphs) lines.push_back(p.text);
        return lines;
    }
    UIHUD* hud = nullptr;
    HUDChat* chat = nullptr;
};

TEST_F(HudClaimTest, ATeamLineShowsOnlyToItsTeamAndNeedsATeamColour) {
    avatar->team = 1;
    // A team line starts with the team's colour as a hex tag. Team 1 is blue here; the closing tag
    // comes after the text.
    const std::string blue = "[" + GameUtils::HexColor(match->teamColor[1]) + "] [Team]";
    shooter->_ChatTeamMessage("Bob: hi", 1, MessageInfo{});
    shooter->_ChatTeamMessage("Bob: red only", 0, MessageInfo{});
    avatar->team = -1;  // free-for-all: no team, and a peer's line of "no team" names no colour
    // The teams are equal, -1 and -1, so only the missing colour keeps this line out. A sent team
    // number therefore has to be checked before it is used as an index into teamColor.
    shooter->_ChatTeamMessage("Bob: everyone?", -1, MessageInfo{});
    shooter->_ChatTeamMessage("Bob: beyond", 9, MessageInfo{});
    EXPECT_EQ(shown(), (std::vector<std::string>{blue + "Bob: hi[-]"}));
}

TEST_F(HudClaimTest, AnotherPlayersWeaponChangeLeavesTheLocalWeaponPanelOpen) {
    // The panel belongs to this client's player, so the same call closes it for the avatar and
    // leaves it open for a copy.
    shooter->type = 1;
    hud->weapons->setActive(true);
    shooter->ChangeWeapon(0, -1);
    EXPECT_TRUE(hud->weapons->activeSelf()) << "a copy's change";
    avatar->ChangeWeapon(0, -1);
    EXPECT_FALSE(hud->weapons->activeSelf()) << "the local player's own change";
}

TEST_F(AvatarTest, APeersLevelPicksARankBadgeInsideTheTable) {
    Material low, high;
    Vexa::RM().RankTex = {Ref<Material>(&low), Ref<Material>(&high)};
    auto& plate = runtime.createObject("Rank").addComponent<MeshRenderer>();
    avatar->rankPlane = Ref<Renderer>(&plate);
    avatar->type = 1;  // a copy of another player's avatar
    // The level comes from another client and serves as an index, so it is held to the table: -5
    // gives entry 0, and 99 the last entry, 1.
    for (const auto& [level, badge] : {std::pair{-5, &low}, std::pair{1, &high}, std::pair{99, &high}}) {
        avatar->_SynhronizePlayer("Eve", 9, 0, "", 0, 0, level, -1, 0, 0, 0, 0, 1, MessageInfo{});
        EXPECT_EQ(plate.sharedMaterial().tryGet(), badge) << level;
    }
    // The materials are locals of this test and the table is global, so it is emptied before they
    // go.
    Vexa::RM().RankTex.clear();
}

TEST_F(ClaimTest, TeamAndClanWarsCountTheirKillsAndTheTasksHearOfTheDeath) {
    auto& tally = match->object().addComponent<KillTally>();
    match->gameTypeController = Ref<GameTypeControllerBase>(&tally);
    Object& holder = runtime.createObject("Holder");
    holder.addComponent<ObjectsHolderScript>();
    auto& task = runtime.createObject("Task").addComponent<TaskProbe>();
    task.object().setParent(&holder);
    Vexa::OH = holder.getComponent<ObjectsHolderScript>();
    avatar->team = 0;
    shooter->team = 1;
    // The shooter, id 7 of team 1, kills the victim three times. The tally expects team 1 twice,
    // as the free-for-all game does not report to it, while the frags and the task probe count all
    // three.
    for (GameType game : {GameType::teams, GameType::clanwar, GameType::shooter}) {
        match->gameType = game;
        match->gameMode = gameModeOf(game);
        avatar->dead = false;
        avatar->_Die(7, 10, false, 0, 30, MessageInfo{});
        EXPECT_TRUE(avatar->dead);
    }
    EXPECT_EQ(tally.teams, (std::vector<std::int32_t>{1, 1}))
        << "team shooting and the clan war, not free-for-all";
    EXPECT_EQ(task.deaths, 3) << "the task components below the session holder hear every death";
    EXPECT_EQ(shooter->frags, 3);
}

TEST_F(AvatarTest, ACopyGlidesFromAfarWalksWhenNearAndStopsDriftingWhenSilent) {
    avatar->type = 1;  // the same avatar as another client holds it
    auto& controller = avatar->object().addComponent<CharacterController>();
    avatar->controller = Ref<CharacterController>(&controller);
    // Puts the copy in a known state and runs one frame of 0.05 s. `silentFor` dates the last
    // update back, since the copy compares that time with the update interval of 0.25 s.
    auto place = [&](glm::vec3 at, glm::vec3 target, glm::vec3 move, float silentFor, bool grounded) {
        avatar->transform().setPosition(at);
        avatar->correctPlayerPos = target;
        avatar->moveDir = move;
        avatar->lastUpdateTime = runtime.time() - silentFor;
        avatar->grounded = grounded;
        runtime.frame(0.05);
    };
    // Beyond 2 m it glides a fifth of the way (4 updates a second × 0.05 s), through anything.
    place({0, 50, 0}, {10, 50, 0}, glm::vec3(0), 0, true);
    // A fifth of 10 m is 2, and a fifth of the remaining 8 m brings it to 3.6.
    EXPECT_NEAR(avatar->transform().position().x, 2, 1e-4f);
    runtime.frame(0.05);
    EXPECT_NEAR(avatar->transform().position().x, 3.6f, 1e-4f);
    // Nearer, the character controller walks it the same fifth.
    place({0, 50, 0}, {1, 50, 0}, glm::vec3(0), 0, true);
    EXPECT_NEAR(avatar->transform().position().x, 0.2f, 1e-3f);

    // The received movement keeps on only until an update is overdue; in the air it falls.
    place({0, 50, 0}, {0, 50, 0}, {3, 0, 0}, 0, true);
    EXPECT_EQ(avatar->moveDir.x, 3) << "an update within one interval";
    place({0, 50, 0}, {0, 50, 0}, {3, 0, 0}, 0.3f, false);
    EXPECT_EQ(avatar->moveDir.x, 0) << "silent for longer than one interval";
    EXPECT_NEAR(avatar->moveDir.y, -15 * 0.05f, 1e-4f) << "over air it falls";

    // A copy silent for too long is parked out of the way, unless it drives.
    avatar->isDriveTransport = true;
    avatar->Ghetto();
    EXPECT_EQ(avatar->transform().position(), glm::vec3(0, 50, 0));
    avatar->isDriveTransport = false;
    avatar->Ghetto();
    // The target moves along with the avatar; if it stayed, the copy would glide back toward it in
    // the next frames.
    EXPECT_EQ(avatar->transform().position(), glm::vec3(0, -32768, 0));
    EXPECT_EQ(avatar->correctPlayerPos, glm::vec3(0, -32768, 0));
}

TEST_F(AvatarTest, AnIdentityMessageSetsACopyAndTheTabShowsGemsAndStars) {
    auto& crystal = runtime.createObject("Crystal").addComponent<TextMesh>();
    avatar->textCrystal = Ref<TextMesh>(&crystal);
    std::vector<Object*> stars;
    for (int i = 0; i < 4; ++i) {
        stars.push_back(&runtime.createObject("Star"));
        avatar->BountyHuntingStars.push_back(Ref<Object>(stars.back()));
    }
    avatar->playerName = "Me";
    avatar->_SynhronizePlayer("Eve", 9, 2, "2;1;", 3, 4, 5, 1, 6, 70, 8, 9, 2, MessageInfo{});
    EXPECT_EQ(avatar->playerName, "Me") << "the avatar of this client is its own authority";

    avatar->type = 1;
    avatar->_SynhronizePlayer("Eve", 9, 2, "2;1;", 3, 4, 5, 1, 6, 70, 8, 9, 2, MessageInfo{});
    EXPECT_EQ(avatar->playerName, "Eve");
    const std::vector<std::int32_t> copied{
        avatar->playerSkin, avatar->frags, avatar->deadTimes, avatar->level, avatar->team,
        avatar->kills,      avatar->score, avatar->saves,     avatar->gem,   avatar->starSearch};
    EXPECT_EQ(copied, (std::vector<std::int32_t>{2, 3, 4, 5, 1, 6, 70, 8, 9, 2}));
    EXPECT_EQ(avatar->playerClothes, "2;1;");
    // The shorter form keeps the score this client has and clears the rest.
    avatar->_SynhronizePlayerShort("Eve", 9, 2, "2;1;", 3, 4, 5, 1, 6, MessageInfo{});
    // The full form had set the score to 70 and the other three to 8, 9 and 2; the short one
    // carries no value for them.
    EXPECT_EQ(avatar->score, 70);
    EXPECT_EQ(avatar->saves + avatar->gem + avatar->starSearch, 0);

    // Shows 12 and three stars in the scene objects without storing them, so gem stays at the 0
    // left by the short message.
    avatar->_SynhronizePlayerTab(12, 3, MessageInfo{});
    EXPECT_EQ(crystal.text, "12");
    for (std::size_t i = 0; i < stars.size(); ++i) EXPECT_EQ(stars[i]->activeSelf(), i < 3) << i;
    EXPECT_EQ(avatar->gem, 0) << "the tab only shows";
}

TEST_F(AvatarTest, ChatFromTheOwnerIsThrottledAndFromOthersDropped) {
    avatar->object().addComponent<NetView>();  // outside a room its owner reads as player 0
    MessageInfo owner, stranger;
    owner.sender = 0;
    stranger.sender = 3;
    EXPECT_FALSE(avatar->chatFilter(stranger)) << "a line through another player's avatar";
    EXPECT_TRUE(avatar->chatFilter(MessageInfo{})) << "a direct call";
    auto after = [&](float seconds) {
        const float until = runtime.time() + seconds;
        while (runtime.time() < until) runtime.frame(0.05);
    };
    // Three quiet seconds, longer than the 2 s that end a burst, so the count below starts afresh.
    after(3);
    std::vector<bool> shown;
    for (int i = 0; i < 5; ++i) {
        shown.push_back(avatar->chatFilter(owner));
        after(1);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false})) << "three of a burst, then none";
    after(2.5f);
    EXPECT_TRUE(avatar->chatFilter(owner)) << "a pause of 2 s ends the burst";
}

/// An avatar holding a rifle whose model keeps the shots, and the rifle's bullet template.
class ShotTest : public AvatarTest {
protected:
    // Gives the rifle round numbers, except for the damage of 30.7, which shows that a shot
    // carries it cut to 30. The bullet list has one entry, matching weapon id 0.
    ShotTest() {
        rifle.Damage = {30.7f};
        rifle.DeltaShot = 0.5f;
        rifle.Accuracy = 1;
        rifle.AccuracyOffset = 3;
        rifle.Distance = 100;
        auto& assets = runtime.createObject("Assets6").addComponent<AssetsScript6>();
        assets.weaponsBulletPrefab = {Ref<Template>(&bullet)};
        Vexa::ASS6 = Ref<AssetsScript6>(&assets);
        probe = &arm(*avatar);
    }
    // Puts the probe in hand directly, without going through ChangeWeapon, so no real weapon model
    // is needed.
    static ShotProbe& arm(PlayerScript& p) {
        auto& model = p.object().addComponent<ShotProbe>();
        p.weaponGOScript = Ref<WeaponScript>(&model);
        p.currentWeapon = 0;
        return model;
    }
    void wait(float seconds) {
        const float until = runtime.time() + seconds;
        while (runtime.time() < until) runtime.frame(0.05);
    }

    // Initialised after the base fixture is built, so the inventory is there when weapon(0) writes
    // into its table.
    WeaponParamsObj& rifle = weapon(0);
    Template bullet{runtime, "Bullet", Json::parse(R"({"name": "Bullet", "components": []})")};
    ShotProbe* probe = nullptr;
};

TEST_F(ShotTest, OnlyTheOwnersClientPutsDamageIntoAShotAndACopyKeepsItsOwnPace) {
    const glm::vec3 from(0, 2, 0), at(0, 2, 50);
    avatar->_CreateShot(from, at, 99, MessageInfo{});  // every client shoots its own weapon in hand
    EXPECT_EQ(avatar->lastShotOrigin, from);
    EXPECT_EQ(avatar->lastShotPoint, at);
    EXPECT_EQ(avatar->lastFullShotTime, runtime.time());
    // In third person the shot goes to WeaponShot instead of PrimaryAttack, with the same damage.
    avatar->view3face = true;
    avatar->_CreateShot(from, at, 99, MessageInfo{});

    avatar->type = 1;  // the same avatar as another client holds it
    avatar->_CreateShot(from, at, 99, MessageInfo{});
    avatar->_CreateShotMin(MessageInfo{});  // sooner than the rifle shoots: not shown
    wait(0.55f);
    avatar->_CreateShotMin(MessageInfo{});  // replayed at the last full shot's point

    struct Expect {
        bool firstPerson;
        std::int16_t damage;
    };
    // Five calls leave four shots: first person and third person on the owner's client with the
    // damage of 30, then two on the copy with 0. The copy's short message right after a full one
    // is dropped, as the rifle's 0.5 s must lie between its shots.
    const Expect expected[] = {{true, 30}, {false, 30}, {false, 0}, {false, 0}};
    ASSERT_EQ(probe->shots.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(probe->shots[i].firstPerson, expected[i].firstPerson) << i;
        EXPECT_EQ(probe->shots[i].damage, expected[i].damage) << i;
        EXPECT_EQ(probe->shots[i].point, at) << i;
    }

    // An empty message before any full one replays at the world origin.
    auto& late = runtime.createObject("Late").addComponent<PlayerScript>();
    late.type = 1;
    ShotProbe& lateModel = arm(late);
    late._CreateShotMin(MessageInfo{});
    ASSERT_EQ(lateModel.shots.size(), 1u);
    EXPECT_EQ(lateModel.shots[0].point, glm::vec3(0));
}

// The spread is the accuracy of 1 plus the current offset, and the shot then adds 3 to the offset,
// or 1.5 when aiming, up to 8. From 6 the spread is 7 and the offset stops at 8 instead of 9. A
// weapon with the sniper zoom spreads far more without aiming, 22 at an offset of 2, against 3
// when aimed.
TEST_F(ShotTest, EachShotWidensTheSpreadUpToEightDegreesAndAimingHalvesTheGrowth) {
    struct Case {
        bool aiming;
        Zoom zoom;
        float offset, spread, offsetAfter;
    };
    const Case cases[] = {
        {false, Zoom::no, 0, 1, 3},      {false, Zoom::no, 3, 4, 6},       {false, Zoom::no, 6, 7, 8},
        {false, Zoom::no, 8, 9, 8},      {true, Zoom::no, 0, 1, 1.5f},     {true, Zoom::no, 7.5f, 8.5f, 8},
        {false, Zoom::sniper, 2, 22, 5}, {true, Zoom::sniper, 2, 3, 3.5f},
    };
    for (const Case& c : cases) {
        avatar->_aimMode = c.aiming;
        rifle.zoom = c.zoom;
        avatar->accuracyOffset = c.offset;
        avatar->_CreateShotMin(MessageInfo{});
        ASSERT_FALSE(probe->shots.empty());
        EXPECT_FLOAT_EQ(probe->shots.back().spread, c.spread) << c.aiming << " " << c.offset;
        EXPECT_FLOAT_EQ(avatar->accuracyOffset, c.offsetAfter) << c.aiming << " " << c.offset;
    }
}

/// The same, in a room of this client alone, where shots and chat travel as room messages.
class OfflineRoomTest : public ShotTest {
protected:
    OfflineRoomTest() {
        client.setOfflineMode(true);
        client.createRoom("shots", RoomOptions{});
        runtime.frame(1.0 / 60);
    }
    // Ends the runtime's work while the client, the template and the network layer still exist.
    // They belong to this class and are destroyed before the runtime, which belongs to the base.
    ~OfflineRoomTest() override { runtime.shutdown(); }
    /// An avatar of this client made in the room, which the test drives itself.
    PlayerScript* avatarInRoom() {
        // Goes through the room, so that messages can travel by the avatar's NetView. The caller
        // has to check for null. The script is disabled so that frames do not update it, and type
        // 0 makes it this client's own.
        Object* body = net.instantiate("Avatar", glm::vec3(0), glm::quat(1, 0, 0, 0));
        if (!body) return nullptr;
        PlayerScript* p = body->getComponent<PlayerScript>().tryGet();
        p->setEnabled(false);
        p->type = 0;
        return p;
    }

    // The clock given to the client stands still at 0; the tests measure with the runtime's time.
    RoomClient client{[] { return 0.0; }, makeWebSocketTransport};
    Template avatarTemplate{runtime, "Avatar", Json::parse(R"({"name": "Avatar", "components": [
        {"type": "NetView"}, {"type": "PlayerScript"}, {"type": "PlayerConfig"}]})")};
    RoomNet net{runtime, client,
                [this](std::string_view name) { return name == "Avatar" ? &avatarTemplate : nullptr; }};
};

TEST_F(OfflineRoomTest, HeldFireSendsAFullShotOnlyWhenItsPlaceMovesOrASecondHasPassed) {
    ASSERT_TRUE(client.inRoom());
    PlayerScript* made = avatarInRoom();
    ASSERT_NE(made, nullptr);
    PlayerScript& shooter = *made;
    ShotProbe& model = arm(shooter);

    struct Step {
        float after;
        glm::vec3 from, direction;
        bool full;
    };
    // At the rifle's distance of 100 m, a sideways part of 0.03 moves the shot point by about 3 m.
    const glm::vec3 eye(0, 2, 0), ahead(0, 0, 1), aside = glm::normalize(glm::vec3(0.03f, 0, 1));
    const glm::vec3 stepped = eye + glm::vec3(1.5f, 0, 0);
    // Aims from the new origin at the same far point, so this step changes the origin by 1.5 m and
    // leaves the point nearly alone.
    const glm::vec3 sameTarget = glm::normalize(eye + aside * rifle.Distance - stepped);
    // Times are counted from the step before: the fourth step comes 0.3 + 0.3 + 0.5 = 1.1 s after
    // the first full shot, which is over the limit of one second.
    const Step steps[] = {
        {0, eye, ahead, true},                              // the first shot
        {0.3f, eye, ahead, false},                          // held on a still target
        {0.3f, eye + glm::vec3(0.8f, 0, 0), ahead, false},  // moved by less than 1
        {0.5f, eye, ahead, true},                           // a second since the last full one
        {0.1f, eye, aside, true},                           // the shot point moved 3 m
        {0.1f, stepped, sameTarget, true},                  // the origin moved, the point hardly
    };
    glm::vec3 fullPoint(0);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        wait(s.after);
        shooter.CreateShot(s.from, s.direction, 0);
        EXPECT_EQ(shooter.lastFullShotTime == runtime.time(), s.full) << i;
        // A short message carries no place and is shown at the last full shot's point, so the
        // expected point changes only here.
        if (s.full) fullPoint = s.from + s.direction * rifle.Distance;
        ASSERT_EQ(model.shots.size(), i + 1) << "every message is replayed on the sender too";
        EXPECT_NEAR(glm::distance(model.shots[i].point, fullPoint), 0, 1e-4f) << i;
    }
}

TEST_F(OfflineRoomTest, ThePlayersOwnLinesAlwaysShowAndAnEmptyTextIsNotSent) {
    ASSERT_TRUE(client.inRoom());
    PlayerScript* me = avatarInRoom();
    ASSERT_NE(me, nullptr);
    auto& match = runtime.createObject("Match").addComponent<BattleControllerScript>();
    match.setEnabled(false);
    Vexa::BCS = Ref<BattleControllerScript>(&match);
    Object& hudObject = runtime.createObject("HUD");
    auto& hud = hudObject.addComponent<UIHUD>();
    auto& chat = hudObject.addComponent<HUDChat>();
    hud.chat = Ref<HUDChat>(&chat);
    match.hud = Ref<UIHUD>(&hud);
    match.teamColor = {Color(1, 0, 0), Color(0, 0, 1)};
    match.ps = Ref<PlayerScript>(me);
    me->playerName = "Bob";
    me->team = 1;

    // Five lines at once are more than the three the throttle lets through in a burst, so this
    // shows that the player's own lines pass by it.
    for (int i = 0; i < 5; ++i) me->ChatPlayerMessage("hi", false);
    me->ChatMessage("");
    me->ChatPlayerMessage("us", true);
    me->ChatTeamMessage("", 1);
    std::vector<std::string> shown;
    for (const auto& p : chat.mParagraphs) shown.push_back(p.text);
    std::vector<std::string> expected(5, "Bob: hi");
    expected.push_back("[" + GameUtils::HexColor(match.teamColor[1]) + "] [Team]Bob: us[-]");
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(me->_lastNNChatMsg, 0) << "this client's own lines leave the throttle alone";
}

TEST(ClothesText, ReadsSkinTeamAndUpToSevenClothes) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t skin, team;
        std::vector<std::int32_t> clothes;
    };
    // The text is skin, team, then clothes, split at semicolons. An empty or unreadable piece of
    // clothing counts as 0, so "5;1;" has one entry; an unreadable skin or a missing team makes
    // the whole text invalid. Eight clothes are cut to seven.
    const Case cases[] = {
        {"5;1;", true, 5, 1, {0}},
        {"5;0;12;x;-1", true, 5, 0, {12, 0, -1}},
        {"2;-1;1;2;3;4;5;6;7;8", true, 2, -1, {1, 2, 3, 4, 5, 6, 7}},
        {"x;1;4", false, 0, 0, {}},
        {"3", false, 0, 0, {}},
    };
    for (const Case& c : cases) {
        const auto parsed = ClothesText::parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->skin, c.skin) << c.text;
        EXPECT_EQ(parsed->team, c.team) << c.text;
        EXPECT_EQ(parsed->clothes, c.clothes) << c.text;
    }
}

TEST(ArmourSet, OnlyThreeMatchingPiecesCompleteASet) {
    using Kind = ArmorDescObj::SetKind;
    ArmorDescObj a("a"), b("b"), c("c"), other("d");
    a.setKind = b.setKind = c.setKind = Kind::Set3;
    other.setKind = Kind::Set2;
    EXPECT_EQ(DressScript::completedSet({&a, &b, &c}, 3), Kind::Set3);
    EXPECT_EQ(DressScript::completedSet({&a, &other, &c}, 3), Kind::None);
    // Two matching pieces with a null third are not enough, even with 2 as the last argument.
    EXPECT_EQ(DressScript::completedSet({&a, &b, nullptr}, 2), Kind::None);

    // Helmets, vests and boots are the three armour places; nothing else wears armour.
    const std::pair<DressGroup, int> places[] = {
        {DressGroup::head, 0},     {DressGroup::body, 1},  {DressGroup::foot, 2}, {DressGroup::spine, -1},
        {DressGroup::forearm, -1}, {DressGroup::nimb, -1}, {DressGroup::hand, -1}};
    for (const auto& [group, place] : places)
        EXPECT_EQ(DressScript::armourPlace(group), place) << static_cast<int>(group);
}

// The name and colon come out even for an empty text, so whoever sends chat has to stop empty
// lines earlier.
TEST(ChatLine, NamesTheDeadAndKeepsAnEmptyText) {
    EXPECT_EQ(PlayerScript::chatLine("Bob", true, "hi"), "Bob(RIP): hi");
    EXPECT_EQ(PlayerScript::chatLine("Bob", false, ""), "Bob: ");
}

TEST(AvatarMessages, OnlyTheOwnerSpeaksForItsAvatar) {
    registerOnce();
    const TypeInfo* info = types().find<PlayerScript>();
    ASSERT_NE(info, nullptr);
    struct Case {
        const char* message;
        std::size_t args;
        From from;
    };
    // Damage claims, respawns and chat check their senders themselves; a forged shot, state or
    // death would otherwise act in another player's name.
    const Case cases[] = {
        {"_CreateShot", 3, From::owner},
        {"_CreateShotMin", 0, From::owner},
        {"_PlayerDressSkin", 2, From::owner},
        {"_SynhronizePlayer", 13, From::owner},
        {"_SynhronizePlayer", 9, From::owner},
        {"_SynhronizePlayerTab", 2, From::owner},
        {"_Die", 5, From::owner},
        {"_ApplyDamage", 4, From::anyone},
        {"_ApplyDamage2", 5, From::anyone},
        {"_Respawn", 1, From::anyone},
        {"_ChatMessage", 1, From::anyone},
        {"_GiveLotOfDrop", 1, From::anyone},
    };
    for (const Case& c : cases) {
        // Messages are looked up by name and argument count, since _SynhronizePlayer exists with
        // 13 and with 9 arguments and each form has an entry with its own sender rule.
        const auto [owner, entry] = info->findRoomMessage(c.message, c.args);
        ASSERT_NE(entry, nullptr) << c.message;
        EXPECT_EQ(entry->from, c.from) << c.message;
    }
}

}  // namespace
}  // namespace vexa
