/*
 * Plays a real avatar in a small physics world and checks where it ends up. The fixture lays the
 * floor and creates the level holder and the match controller; spawn then adds a body with its
 * camera. Tests inject key events or set fields, let frames pass at a fixed step, and compare
 * positions and state with the avatar's own speeds. Because the step is fixed, distances follow
 * from simple products of speed and time. Vexa and VexaInput hold static state, so the fixture
 * resets both when it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "apps/shared/Registration.h"
#include "engine/base/Json.h"
#include "engine/input/Input.h"
#include "engine/input/InputFrame.h"
#include "engine/input/TouchController.h"
#include "engine/input/TouchKit.h"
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
#include "game/core/GameUtils.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDChat.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/WorldHolderScript.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerScript.h"
#include "game/player/VexaInput.h"
#include "game/vehicles/TransportScript.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/MagicItem.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {
namespace {

constexpr double kFrame = 1.0 / 60;

/// A flat floor of cubes with a few special cells, a match controller, a level holder and one
/// local avatar standing at the origin, played by the keyboard.
class CubeFloor : public ::testing::Test {
protected:
    // Input and Vexa are attached before any object is created, so that components find them when
    // they start.
    CubeFloor() {
        registerAllTypes(types());
        // The HUD's chat box alone, whose open input the avatar reads.
        if (!types().find<UIHUD>()) {
            types().add<HUDChat>("HUDChat");
            types().add<UIHUD>("UIHUD");
        }
        runtime.setLayerName(GameLayer::Cubes, "Cubes");
        attachInput(runtime, input, kit);
        Vexa::attach(runtime);
        VexaInput::reset();
        Object& floor = runtime.createObject("Floor");
        floor.setLayer(GameLayer::Cubes);
        // The box is 1 high and centred at -0.5, so its top lies at y = 0 and heights can be read
        // as metres above the floor.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>().setSize({200, 1, 200});
        Object& level = runtime.createObject("Level");
        holder = level.addComponent<WorldHolderScript>();
        runtime.createObject("BattleController").addComponent<BattleControllerScript>().tc =
            runtime.createObject("TouchController").addComponent<TouchController>();
        // One frame lets the level and the match controller start before a test adds its avatar.
        frames(1);
    }
    // Runs before the members are destroyed, so the static state is cleared while the runtime
    // still exists.
    ~CubeFloor() override {
        VexaInput::reset();
        Vexa::reset();
    }

    /// Fills a box of cells, corners included, with one kind.
    void cells(glm::ivec3 from, glm::ivec3 to, CubePhys kind) {
        // Sets only the kind of each cell and adds no collider, so the avatar moves through these
        // cells.
        for (int x = from.x; x <= to.x; ++x)
            for (int y = from.y; y <= to.y; ++y)
                for (int z = from.z; z <= to.z; ++z) holder->physAreas.set(x, y, z, kind);
    }

    // The avatar starts a centimetre above the floor, so it does not begin inside the collider.
    PlayerScript& spawn(glm::vec3 at = {0, 0.01f, 0}) {
        Object& body = runtime.createObject("Player");
        body.setTag("Player");
        body.transform().setPosition(at);
        auto& controller = body.addComponent<CharacterController>();
        controller.setRadius(0.4f);
        controller.setHeight(2);
        // A height of 2 around 1.08 spans 0.08 to 2.08, which leaves a small gap under the
        // capsule.
        controller.setCenter({0, 1.08f, 0});
        body.addComponent<PlayerConfig>();
        Object& mount = runtime.createObject("CameraObj");
        mount.setParent(&body, false);
        mount.transform().setLocalPosition({0, 1.7f, 0});
        Object& eye = runtime.createObject("Camera");
        eye.setParent(&mount, false);
        eye.addComponent<Camera>();
        // Added last, so the controller, the settings and the camera are in place when the script
        // starts in the next frame.
        PlayerScript& ps = body.addComponent<PlayerScript>();
        frames(1);
        // Filled after the start, so a test can jump at once.
        ps._stamina = ps.maxStamina;
        return ps;
    }

    // A key stays down until the opposite event is injected. The avatar notices the change only
    // when a frame runs.
    void key(KeyCode code, bool down) { input.inject(InputEvent::keyEvent(code, down)); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.2 s gives 12 frames and 1.1
    // s gives 66.
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    static glm::vec3 at(const PlayerScript& ps) { return ps.transform().position(); }

    TypeRegistry& registry = types();
    Runtime runtime{registry};
    Physics physics{runtime};
    Input input;
    TouchKit kit;
    Ref<WorldHolderScript> holder;
};

TEST_F(CubeFloor, WalkingForwardRunsAtRunSpeedOnTheFloor) {
    PlayerScript& ps = spawn();
    key(KeyCode::W, true);
    seconds(1);
    // After one second the distance in metres equals the speed, with some tolerance for getting
    // going.
    EXPECT_NEAR(at(ps).z, ps.runSpeed, 0.35f);
    EXPECT_NEAR(at(ps).y, 0, 0.1f);
    EXPECT_TRUE(ps.grounded);
    key(KeyCode::W, false);
    // The release takes effect within these frames, so the position is noted only afterwards.
    frames(2);
    const float stopped = at(ps).z;
    seconds(0.5);
    EXPECT_NEAR(at(ps).z, stopped, 0.01f);
}

TEST_F(CubeFloor, OpeningTheChatStopsABackwardWalk) {
    Object& hudObject = runtime.createObject("HUD");
    auto& hud = hudObject.addComponent<UIHUD>();
    auto& chat = hudObject.addComponent<HUDChat>();
    hud.chat = chat;
    // The avatar finds the chat through the match controller's HUD, so the link has to be set
    // here.
    Vexa::BCS->hud = hud;
    PlayerScript& ps = spawn();
    key(KeyCode::S, true);
    seconds(0.5);
    ASSERT_TRUE(ps.controlBackward);
    // The S key stays down to the end, so only the open chat can explain the stop.
    chat.isChat = true;
    frames(2);
    EXPECT_FALSE(ps.controlBackward);
    const float z = at(ps).z;
    seconds(0.5);
    EXPECT_NEAR(at(ps).z, z, 0.01f) << "the avatar stops while its player types";
}

TEST_F(CubeFloor, AJumpReachesAboutOneMetreTwentyAndCostsStamina) {
    PlayerScript& ps = spawn();
    seconds(0.2);
    const float stamina = ps.stamina();
    key(KeyCode::Space, true);
    float top = 0;
    // Ninety frames are 1.5 s, enough to rise and land. The key is let go after the third frame,
    // so one press makes one jump, and the stamina check below would show a second.
    for (int i = 0; i < 90; ++i) {
        frames(1);
        top = std::max(top, at(ps).y);
        if (i == 2) key(KeyCode::Space, false);
    }
    EXPECT_NEAR(top, 1.2f, 0.15f);
    EXPECT_NEAR(at(ps).y, 0, 0.1f) << "landed again";
    EXPECT_NEAR(ps.stamina(), stamina - ps._JUMP_STAMINA_COST, 1e-3f);
}

TEST_F(CubeFloor, WithoutStaminaThereIsNoJump) {
    PlayerScript& ps = spawn();
    ps._stamina = 1;
    ps._staminaTime = runtime.time();
    key(KeyCode::Space, true);
    seconds(0.5);
    // A normal jump reaches 1.2 m and, at a gravity of 15, lasts about 0.8 s. After half a second
    // the avatar would still be more than a metre up, so a jump could not go unnoticed.
    EXPECT_LT(at(ps).y, 0.05f);
}

TEST_F(CubeFloor, CrouchingLowersTheBodyAndWalksSlowly) {
    PlayerScript& ps = spawn();
    key(KeyCode::LeftControl, true);
    key(KeyCode::W, true);
    seconds(1);
    EXPECT_NEAR(ps.controller->height(), 1.5f, 1e-4f);
    EXPECT_NEAR(at(ps).z, ps.walkSpeed, 0.25f);
    key(KeyCode::LeftControl, false);
    frames(2);
    EXPECT_NEAR(ps.controller->height(), 2.0f, 1e-4f);
}

TEST_F(CubeFloor, WaterSlowsAndJumpSwimsUp) {
    cells({-3, 0, -3}, {3, 4, 20}, CubePhys::water);
    PlayerScript& ps = spawn();
    key(KeyCode::W, true);
    seconds(1);
    EXPECT_EQ(ps.typePhys, CubePhys::water);
    // Here 0.5 is the slowdown in water, over one second. In the check of the height below, 0.5 is
    // the time in seconds and 0.6 the share of the jump speed.
    EXPECT_NEAR(at(ps).z, 0.5f * ps.runSpeed, 0.3f);
    key(KeyCode::W, false);
    key(KeyCode::Space, true);
    seconds(0.5);
    EXPECT_NEAR(at(ps).y, 0.5f * 0.6f * ps.jumpSpeed, 0.3f);
}

TEST_F(CubeFloor, ALadderCarriesUpWhileJumpIsHeld) {
    cells({-1, 0, -1}, {1, 6, 1}, CubePhys::ledder);
    PlayerScript& ps = spawn();
    key(KeyCode::Space, true);
    seconds(0.5);
    // Half a second at the full jump speed, without the loss to gravity that a jump has.
    EXPECT_NEAR(at(ps).y, 0.5f * ps.jumpSpeed, 0.3f);
    key(KeyCode::Space, false);
    frames(2);
    const float held = at(ps).y;
    seconds(0.5);
    EXPECT_NEAR(at(ps).y, held, 0.01f) << "a ladder holds the avatar where it is";
}

TEST_F(CubeFloor, IceKeepsTheVelocityAfterTheKeysAreReleased) {
    // The ice begins 3 m ahead, so the avatar first gains its speed on the normal floor.
    cells({-5, 0, 3}, {5, 1, 40}, CubePhys::ice);
    PlayerScript& ps = spawn();
    key(KeyCode::W, true);
    seconds(1);
    // The slide proves nothing unless the avatar has reached the ice, so the test ends here if it
    // has not.
    ASSERT_EQ(ps.typePhys, CubePhys::ice);
    key(KeyCode::W, false);
    const float z = at(ps).z;
    seconds(1);
    EXPECT_NEAR(at(ps).z - z, ps.runSpeed, 0.3f) << "slides on at run speed";
}

TEST_F(CubeFloor, TheJetPackLiftsWhileFuelLasts) {
    PlayerScript& ps = spawn();
    ps.jetPackDressed = true;
    ps.jetPackFuel = 1;
    // J is a switch: a press of one frame turns the pack on, and it stays on after the release.
    key(KeyCode::J, true);
    frames(1);
    key(KeyCode::J, false);
    EXPECT_TRUE(ps.JetPackOn);
    key(KeyCode::Space, true);
    seconds(1.5);
    EXPECT_GT(at(ps).y, 3);
    // Between 0.4 and 0.5 of the fuel goes in 1.5 s, about 0.3 per second of lift.
    EXPECT_LT(ps.jetPackFuel, 0.6f);
    EXPECT_GT(ps.jetPackFuel, 0.5f);
}

TEST_F(CubeFloor, AFallFromSixMetresHurtsAndAShortOneDoesNot) {
    PlayerScript& ps = spawn();
    seconds(3.5);  // past the spawn protection
    // From 3 m the landing speed is sqrt(2 * 15 * 3) = 9.5 m/s, just under the 10 where damage
    // begins.
    ps.transform().setPosition({0, 3, 0});
    seconds(2);
    EXPECT_EQ(ps.health, ps.maxHealth) << "3 m is a safe drop";
    ps.transform().setPosition({0, 6, 0});
    seconds(2);
    // Landing at sqrt(2 * 15 * 6) = 13.4 m/s: 10 per m/s beyond 10.
    EXPECT_NEAR(ps.health, ps.maxHealth - 34, 3);
}

TEST_F(CubeFloor, AFreezeHoldsTheAvatarUntilTheFirstThawIsDue) {
    PlayerScript& ps = spawn();
    ps.rechargingWeapon = true;
    ps.Freeze(FreezeStruct{-1, 3});
    EXPECT_TRUE(ps.freezed);
    EXPECT_FALSE(ps.rechargingWeapon) << "a freeze drops the reload";
    key(KeyCode::W, true);
    seconds(1);
    // A second freeze one second later. If it extended the first, the avatar would be held until 4
    // s, but it is already free at the check after 3.1 s.
    ps.Freeze(FreezeStruct{-1, 3});
    seconds(1);
    EXPECT_NEAR(at(ps).z, 0, 0.01f) << "frozen, the walk key does nothing";
    seconds(1.1);
    EXPECT_FALSE(ps.freezed) << "thawed 3 s after the first freeze";
    // The walk key has been down since the freeze, so the avatar sets off without a new press.
    seconds(0.5);
    EXPECT_GT(at(ps).z, 1);
}

TEST_F(CubeFloor, AFlashInSightBlindsForItsTimeAndOneBehindDoesNot) {
    PlayerScript& ps = spawn();
    const Ray ahead = ps.getCamRay(0);
    ps.ApplyFlash(ahead.origin - ahead.direction * 6.0f);
    // _flashTime is the moment at which the blindness ends, so a value not later than now means
    // the avatar sees.
    EXPECT_LE(ps._flashTime, runtime.time()) << "a flash behind the back does not blind";
    ps.ApplyFlash(ahead.origin + ahead.direction * 6.0f);
    EXPECT_NEAR(ps._flashTime, runtime.time() + PlayerScript::FLASH_DURATION, 0.01f)
        << "a flash in sight blinds";
    seconds(PlayerScript::FLASH_DURATION - 1);
    EXPECT_GT(ps._flashTime, runtime.time()) << "still blind";
    // Together with the wait before, this ends 0.1 s past the duration.
    seconds(1.1);
    EXPECT_LE(ps._flashTime, runtime.time()) << "and then sees again";
}

TEST_F(CubeFloor, AThrowInFirstPersonRaisesTheItemHandsUntilTheWeaponComesBack) {
    Template hands(runtime, "ItemHandsFP", Json::parse(R"({"name": "ItemHandsFP",
        "components": [{"type": "FPSHands"}],
        "children": [{"name": "Pivot", "children": [{"name": "Hand_mesh"}, {"name": "Item"}]}]})"));
    PlayerScript& ps = spawn();
    ps.type = 0;
    ps.firstPersonItemHands = Ref<Template>(&hands);
    MagicGrenade& grenade = runtime.createObject("Grenade").addComponent<MagicGrenade>();
    // Looks the item up anew each time, since the hands come and go during the throw, and gives
    // null while there are none.
    auto item = [&]() -> Object* {
        return ps._firstPersonItemHands
                   ? GameUtils::FindChildRecursively(ps._firstPersonItemHands.get(), "Item")
                   : nullptr;
    };
    // The throw is a routine that moves on as frames pass, so the waits below step through it: the
    // item is gone by 1.1 s, the hands by 2.1 s.
    ps.startRoutine(ps._ThrowGrenade(Ref<MagicGrenade>(&grenade)));
    frames(1);
    ASSERT_TRUE(ps._firstPersonItemHands) << "the hands come up for the throw";
    EXPECT_EQ(ps._firstPersonItemHands->parent(), ps.cameraComp->object().parent()) << "in front of the eye";
    ASSERT_TRUE(item());
    EXPECT_TRUE(item()->activeSelf()) << "holding the grenade";
    seconds(1.1);
    ASSERT_TRUE(ps._firstPersonItemHands);
    EXPECT_FALSE(item()->activeSelf()) << "the grenade has left the hand";
    seconds(1);
    EXPECT_FALSE(ps._firstPersonItemHands) << "the hands are put away";

    ps.view3face = true;
    ps.ShowItemHands(true);
    EXPECT_FALSE(ps._firstPersonItemHands) << "the third-person view shows no first-person hands";
}

/// Three weapons: a scope rifle, an assault rifle that shows its spread, and a knife.
struct Armoury {
    Armoury(Runtime& runtime) {
        sniper.zoom = Zoom::sniper;
        sniper.UsingBullets = 1;
        rifle.zoom = Zoom::standart;
        rifle.UsingBullets = 1;
        rifle.showAccuracy = true;
        rifle.Accuracy = 5;
        runtime.createObject("Profile").addComponent<GameParamsScript>();
        auto& inventory = runtime.createObject("Inventory").addComponent<InventoryScript>();
        // The order gives the numbers used as currentWeapon: 0 for the sniper rifle, 1 for the
        // assault rifle, 2 for the knife. The inventory only refers to the members of this struct,
        // so it has to live as long as frames run.
        inventory.weaponParams = {Ref<WeaponParamsObj>(&sniper), Ref<WeaponParamsObj>(&rifle),
                                  Ref<WeaponParamsObj>(&knife)};
    }
    WeaponParamsObj sniper, rifle, knife;
};

TEST_F(CubeFloor, AimingZoomsAndSlowsTheLookBySight) {
    Armoury armoury(runtime);
    PlayerScript& ps = spawn();
    // The profile's setting is the base: the scope halves it, the assault rifle takes 0.7 of it,
    // and leaving the aim restores it.
    const float sens = Vexa::GPS->mouseSens;
    ps.currentWeapon = 0;
    ps.setAimMode(true);
    EXPECT_EQ(ps.zoom_value, ps.fieldOfViewZoom);
    EXPECT_FLOAT_EQ(ps.sensitivityX, sens * 0.5f);
    EXPECT_FLOAT_EQ(ps.sensitivityY, sens * 0.5f);
    EXPECT_TRUE(ps._sniperMode);
    ps.setAimMode(false);
    EXPECT_EQ(ps.zoom_value, ps.fieldOfView);
    EXPECT_FLOAT_EQ(ps.sensitivityX, sens);
    EXPECT_FALSE(ps._sniperMode);

    ps.currentWeapon = 1;
    ps.setAimMode(true);
    EXPECT_EQ(ps.zoom_value, ps.fieldOfViewAim);
    EXPECT_FLOAT_EQ(ps.sensitivityX, sens * 0.7f);
    ps.setAimMode(false);

    ps.currentWeapon = 2;
    ps.setAimMode(true);
    EXPECT_TRUE(ps.aimMode());
    EXPECT_EQ(ps.zoom_value, ps.fieldOfView) << "a knife only sets the flag";
    // Gives the camera half a second to settle, as its own field of view is checked here and not
    // just the target value.
    frames(30);
    EXPECT_NEAR(ps.cameraComp->fieldOfView, ps.fieldOfView, 0.1f);
}

TEST_F(CubeFloor, TheCameraRayAndWhatTheCameraSees) {
    PlayerScript& ps = spawn();
    const Ray ahead = ps.getCamRay(0), behind = ps.getCamRay(-0.5f);
    EXPECT_NEAR(glm::distance(ahead.origin, behind.origin), 0.5f, 1e-4f);
    // The distance and the part along the view are both 0.5, so the second ray starts straight
    // behind the first and not to the side.
    EXPECT_NEAR(glm::dot(ahead.origin - behind.origin, ahead.direction), 0.5f, 1e-4f);
    // First person never casts: a wall 2 m ahead does not shorten a 100 m shot.
    Object& wall = runtime.createObject("Wall");
    wall.transform().setPosition(ahead.origin + ahead.direction * 2.0f);
    wall.addComponent<BoxCollider>().setSize({4, 4, 0.2f});
    // Lets the new wall enter the physics world, so that a cast would be able to hit it.
    frames(1);
    EXPECT_NEAR(glm::distance(ps.calcShotPoint(ahead.origin, ahead.direction, 100), ahead.origin), 100,
                1e-3f);
    const Camera& camera = *ps.cameraComp;
    EXPECT_TRUE(PlayerScript::InfiniteCameraCanSeePoint(camera, ahead.origin + ahead.direction * 50.0f));
    EXPECT_FALSE(PlayerScript::InfiniteCameraCanSeePoint(camera, ahead.origin - ahead.direction * 5.0f));
}

TEST_F(CubeFloor, TheDeadFollowATeamMateOtherThanTheOneFollowed) {
    PlayerScript& me = spawn();
    PlayerScript& a = spawn({3, 0.01f, 0});
    PlayerScript& b = spawn({6, 0.01f, 0});
    PlayerScript& enemy = spawn({9, 0.01f, 0});
    me.team = a.team = b.team = 0;
    enemy.team = 1;
    auto row = [](PlayerScript& ps) {
        BattleControllerScript::PlayerInfo info;
        info.Team = ps.team;
        info.ps = Ref<PlayerScript>(&ps);
        return info;
    };
    // The enemy stands first in the list, so taking the first row without checking the team would
    // fail.
    Vexa::BCS->playersInfo = {row(enemy), row(a), row(b)};
    me._folow = Ref<Pawn>(&a);
    // The choice is random, so one correct answer would prove little. Picking evenly between both
    // team mates would pass twenty times only about once in a million.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(me.FindTeamMateToFollow(), Ref<Pawn>(&b));
    b.dead = true;
    EXPECT_EQ(me.FindTeamMateToFollow(), Ref<Pawn>(&a)) << "nobody else: the one followed stays";
    me._folow.reset();
    b.dead = false;
    int first = 0;
    for (int i = 0; i < 400; ++i) first += me.FindTeamMateToFollow() == Ref<Pawn>(&a) ? 1 : 0;
    // With 400 even draws the count varies by about 10 around 200, so a margin of 50 almost never
    // fails by chance.
    EXPECT_NEAR(first, 200, 50) << "the first of two team mates half the time";
}

TEST_F(CubeFloor, AutoFireHoldsAtAnEmptyVehicleAndAtTheOneItsPlayerSitsIn) {
    PlayerScript& me = spawn();
    PlayerScript& other = spawn({10, 0.01f, 0});
    const Ray ahead = me.getCamRay(0);
    Object& car = runtime.createObject("Car");
    car.setTag("Transport");
    car.setLayer(15);
    // The car stands 6 m ahead in the line of sight, so the aim rests on it in each case and only
    // the driver changes.
    car.transform().setPosition(ahead.origin + ahead.direction * 6.0f);
    car.addComponent<BoxCollider>().setSize({2, 2, 2});
    TransportScript& vehicle = car.addComponent<TransportScript>();
    frames(1);
    me._autoFire = true;
    struct Case {
        const char* who;
        PlayerScript* driver;
        bool fires;
    };
    for (const Case& c : {Case{"nobody", nullptr, false}, Case{"another player", &other, true},
                          Case{"this player", &me, false}}) {
        // One seat, holding either the driver's object or an empty reference.
        vehicle.driversGO.assign(1, c.driver ? Ref<Object>(&c.driver->object()) : Ref<Object>());
        // The fire control is worked out anew in a frame, so the new driver counts only after one
        // has run.
        frames(1);
        EXPECT_EQ(me.controlFire1, c.fires) << "a vehicle driven by " << c.who;
    }
}

TEST_F(CubeFloor, TheUseButtonShowsForAVehicleInReachOnly) {
    Object& hudObject = runtime.createObject("HUD");
    auto& hud = hudObject.addComponent<UIHUD>();
    hud.useActivity = runtime.createObject("Use");
    Vexa::BCS->hud = hud;
    PlayerScript& me = spawn();
    const Ray ahead = me.getCamRay(0);
    Object& thing = runtime.createObject("Crate");
    thing.setLayer(15);
    // The box is 2 m deep, so with its centre 2 m ahead its near side is 1 m from the eye. Moved
    // to 4 m, the near side is 3 m away and out of reach.
    thing.transform().setPosition(ahead.origin + ahead.direction * 2.0f);
    thing.addComponent<BoxCollider>().setSize({2, 2, 2});
    frames(2);
    EXPECT_FALSE(hud.useActivity->activeSelf()) << "something on the vehicles' layer that is no vehicle";
    thing.setTag("Transport");
    thing.addComponent<TransportScript>();
    frames(2);
    EXPECT_TRUE(hud.useActivity->activeSelf()) << "a vehicle within two metres";
    thing.transform().setPosition(ahead.origin + ahead.direction * 4.0f);
    frames(2);
    EXPECT_FALSE(hud.useActivity->activeSelf()) << "a vehicle out of reach";
}

TEST_F(CubeFloor, NewOptionsReachTheAvatar) {
    auto& holder = runtime.createObject("ObjectsHolder").addComponent<ObjectsHolderScript>();
    Object& hudObject = runtime.createObject("HUD");
    Vexa::BCS->hud = hudObject.addComponent<UIHUD>();
    PlayerScript& ps = spawn();
    // Both options have to be off at first, or the checks at the end would show no change.
    ASSERT_FALSE(ps._autoFire);
    ASSERT_FALSE(kit.leftHanded());
    holder.autofire = true;
    holder.lefthanded = true;
    // Setting the holder's fields is followed by this message, which makes the avatar take them
    // over without a restart.
    Vexa::SendMonoMessage("ApplyConfig");
    EXPECT_TRUE(ps._autoFire) << "the aim assistance follows the option";
    EXPECT_TRUE(kit.leftHanded()) << "the touch controls change hands";
}

TEST_F(CubeFloor, BelowTheWorldTheAvatarDies) {
    PlayerScript& ps = spawn();
    // Waits out the spawn protection, as the fall test does.
    seconds(3.5);
    // The floor reaches only 100 m to each side, so at 500 nothing lies above or below the avatar.
    ps.transform().setPosition({500, -150, 500});
    frames(3);
    EXPECT_LE(ps.health, 0);
}

}  // namespace
}  // namespace vexa
