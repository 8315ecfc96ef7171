// Triggers with their wires and decorations, hinged doors, and the path mover's sums.
#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationComponents.h"
#include "engine/animation/AnimationJson.h"
#include "engine/base/Json.h"
#include "engine/navigation/NavComponents.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Transform.h"
#include "game/actors/DoorScript.h"
#include "game/actors/ItemPropsScript.h"
#include "game/actors/PathFinderMoveScript.h"
#include "game/actors/TriggerScript.h"
#include "game/world/WireScript.h"
#include "tests/game/missions/GameFixture.h"

namespace vexa::testing {
namespace {

class Triggers : public GameTest {
protected:
    // The seventh parameter is the way of firing, 1 for touch and 2 for the use key, so triggers
    // made here answer to touch. The recorder sits on the trigger's own object to hear its
    // SetState, and the field follows the trigger made last.
    TriggerScript& trigger(TriggerType kind, int state = 0) {
        auto& t = make<TriggerScript>("Trigger");
        recorder = &t.object().addComponent<Recorder>();
        t.SetParameters(3, 1, 4, static_cast<int>(kind), state, 0, 1, 0, 7);
        return t;
    }
    // Each wire gets the same target cube, which only the coords kind uses, and a target object
    // that may be null. The delay counts fifths of a second, so 10 means 2 s. A wire plays only
    // because it is listed in the trigger's wires.
    map::WireScript& wire(TriggerScript& from, map::TriggerTargetType kind, Object* target, float delay) {
        auto& w = make<map::WireScript>("Wire");
        w.targetType = kind;
        w.targetObj = Ref<Object>(target);
        w.targetCube = map::Int3(5, 2, 9);
        w.delay = delay;
        from.wires.emplace_back(&w);
        return w;
    }
    Recorder* recorder = nullptr;
};

TEST_F(Triggers, EachKindSetsItsStateAndSendsItsCommand) {
    struct Case {
        TriggerType kind;
        int from, to;
        std::string command;
    };
    // Only on_off, on and off have a command for their wires. Teleport and exit leave the state as
    // it was, while onByTime and period change it without a command.
    for (const Case& c : std::vector<Case>{{TriggerType::on_off, 0, 1, "Command_Toggle"},
                                           {TriggerType::on_off, 1, 0, "Command_Toggle"},
                                           {TriggerType::on, 0, 1, "Command_On"},
                                           {TriggerType::off, 1, 0, "Command_Off"},
                                           {TriggerType::teleport, 1, 1, ""},
                                           {TriggerType::exit, 0, 0, ""},
                                           {TriggerType::onByTime, 0, 1, ""},
                                           {TriggerType::period, 1, 0, ""}}) {
        EXPECT_EQ(TriggerScript::nextState(c.kind, c.from), c.to) << static_cast<int>(c.kind);
        EXPECT_EQ(TriggerScript::commandOf(c.kind), c.command) << static_cast<int>(c.kind);
    }
}

// The state starts at 0, and each firing that gets through flips it and reports the new value: 1,
// then 0, then 1. The call that is held back leaves no entry and is not made up for later. Each
// 0.6 s pause is there to outlast the half second.
TEST_F(Triggers, FiringsTellTheDecorationsAndAreHeldBackForHalfASecond) {
    advance(1);
    TriggerScript& t = trigger(TriggerType::on_off);
    t.TriggerToggleLocal({});
    t.TriggerToggleLocal({});  // at once: held back
    advance(0.6);
    t.Command_Off();  // any command fires it the same way
    advance(0.6);
    t.Command_On();
    EXPECT_EQ(recorder->states, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(t.state, 1);
}

TEST_F(Triggers, AWirePlaysAfterItsDelayAndOnlyWhereItsKindHasATarget) {
    advance(1);
    TriggerScript& t = trigger(TriggerType::on_off);
    auto& area = make<Recorder>("Area");
    wire(t, map::TriggerTargetType::AA, &area.object(), 10);     // 2 s
    wire(t, map::TriggerTargetType::coords, &area.object(), 0);  // a cube: no teleport kind
    wire(t, map::TriggerTargetType::trigger, nullptr, 0);        // target missing
    t.TriggerToggleLocal({});
    // The checks at 1.9 s and 2.1 s enclose the 2 s delay. The single "toggle" also shows that the
    // coords wire sent no command to the same area.
    advance(1.9);
    EXPECT_TRUE(area.commands.empty());
    advance(0.2);
    EXPECT_EQ(area.commands, (std::vector<std::string>{"toggle"}));
    EXPECT_TRUE(area.teleports.empty());
}

TEST_F(Triggers, ATeleportMovesOnlyTheAvatarThatFiredIt) {
    advance(1);
    BattleControllerScript& bcs = match(GameType::shooter);
    PlayerScript& ps = avatar(bcs);
    auto& seen = ps.object().addComponent<Recorder>();
    TriggerScript& t = trigger(TriggerType::teleport);
    auto& area = make<Recorder>("Area");
    wire(t, map::TriggerTargetType::coords, nullptr, 0);
    wire(t, map::TriggerTargetType::AA, &area.object(), 0);  // a teleport commands nothing
    // An empty Ref stands for a firing without a player. It still counts as a firing, so the test
    // waits 0.6 s before the next one.
    t.TriggerToggleLocal({});                                // fired by a wire: nobody to move
    frames(2);
    EXPECT_TRUE(seen.teleports.empty());
    advance(0.6);
    // The helper made a touch trigger, which the use key would not fire, so the press condition is
    // set by hand before Activate.
    t.condActivate = 2;
    t.cond1_press = true;
    t.Activate(Ref<PlayerScript>(&ps));
    // The wire plays during a later frame even with a delay of 0, so the result is read after two
    // frames.
    frames(2);
    ASSERT_EQ(seen.teleports.size(), 1u);
    EXPECT_EQ(seen.teleports[0], glm::vec3(5, 2, 9));
    EXPECT_TRUE(area.commands.empty());
}

TEST_F(Triggers, AnExitEndsAMissionOnlyForALivingPlayer) {
    advance(1);
    BattleControllerScript& bcs = match(GameType::mission);
    auto& heard = bcs.object().addComponent<Recorder>();
    PlayerScript& ps = avatar(bcs);
    TriggerScript& t = trigger(TriggerType::exit);
    ps.dead = true;
    // A dead player's attempt does not start the half-second hold: the living player's call
    // follows with no time between and gets through.
    t.TriggerToggleLocal(Ref<PlayerScript>(&ps));
    EXPECT_EQ(heard.exits, 0);
    ps.dead = false;
    t.TriggerToggleLocal(Ref<PlayerScript>(&ps));
    EXPECT_EQ(heard.exits, 1);
    // The whole 100 comes from the one exit that counted.
    EXPECT_EQ(ps.score, 100);
    advance(0.6);
    t.TriggerToggleLocal({});  // by a wire: only the message
    EXPECT_EQ(heard.exits, 1);
    bcs.gameType = GameType::shooter;
    advance(0.6);
    t.TriggerToggleLocal(Ref<PlayerScript>(&ps));  // outside a mission: only the message
    EXPECT_EQ(heard.exits, 1);
}

TEST_F(Triggers, TheUseKeyNeedsThePressConditionAndTheKeys) {
    advance(1);
    BattleControllerScript& bcs = match(GameType::shooter);
    PlayerScript& ps = avatar(bcs);
    TriggerScript& t = trigger(TriggerType::on);  // touch only
    // The refused press starts no hold either, so the next Activate needs no pause.
    t.Activate(Ref<PlayerScript>(&ps));
    EXPECT_TRUE(recorder->states.empty());
    t.SetParameters(3, 1, 4, 1, 0, 0, 2, 1, 7);  // press, red key
    t.Activate(Ref<PlayerScript>(&ps));
    EXPECT_EQ(recorder->states, std::vector<int>{1});
}

class TouchedTriggers : public Triggers {
protected:
    // Physics is destroyed before the base destructor runs, so the runtime has to be shut down
    // here, while its colliders still have a physics world.
    ~TouchedTriggers() override { runtime.shutdown(); }
    Physics physics{runtime};
};

// The avatar starts at z = 0 and the trigger stands at z = 4 on the same line. PlayerScript is
// disabled by the helper, so the test moves the body itself.
TEST_F(TouchedTriggers, ATriggerLoadedFromItsRecordFiresWhenTheAvatarWalksIntoIt) {
    advance(1);
    BattleControllerScript& bcs = match(GameType::mission);
    auto& heard = bcs.object().addComponent<Recorder>();
    PlayerScript& ps = avatar(bcs);
    ps.transform().setPosition(glm::vec3(3, 1, 0));
    auto& body = ps.object().addComponent<CharacterController>();
    // A saved level keeps the record's fields only: the copy is made from them alone.
    TriggerScript& original = trigger(TriggerType::exit);  // touch, no keys
    original.transform().setPosition(glm::vec3(3, 1, 4));
    original.object().addComponent<BoxCollider>().setTrigger(true);
    Object& loaded = runtime.instantiate(original.object());
    // With the original gone, only the copy can end the mission. The fixture's recorder belonged
    // to the original, so it must not be used from here on.
    runtime.destroy(original.object());
    frames(2);
    ASSERT_TRUE(loaded.getComponent<TriggerScript>());
    // At 0.1 a step, 60 steps cover 6 units, enough to pass the trigger at 4. The loop stops at
    // the first exit heard, and the limit keeps a trigger that never fires from hanging the test.
    for (int i = 0; i < 60 && heard.exits == 0; ++i) {
        body.move(glm::vec3(0, 0, 0.1f));
        frames(1);
    }
    EXPECT_EQ(heard.exits, 1) << "walking through the exit ends the mission";
}

// The copy gets its cube from the recorded fields alone. A targetCube missing from them would come
// back as its default, and the teleport would lose its destination.
TEST_F(Triggers, ATeleportWireLoadedFromItsRecordKeepsItsTargetCube) {
    TriggerScript& t = trigger(TriggerType::teleport);
    map::WireScript& original = wire(t, map::TriggerTargetType::coords, nullptr, 0);
    Object& loaded = runtime.instantiate(original.object());
    ASSERT_TRUE(loaded.getComponent<map::WireScript>());
    EXPECT_EQ(loaded.getComponent<map::WireScript>()->targetCube, map::Int3(5, 2, 9));
}

TEST_F(Triggers, TheLeverAndTheLampFollowTheTriggersState) {
    advance(1);
    TriggerScript& t = trigger(TriggerType::on_off);
    Object& lever = runtime.createObject("Lever");
    // The lever and the lamp are children of the trigger's object, which is how its state reaches
    // them. Nothing else links them to it.
    lever.setParent(&t.object(), false);
    auto clip = [](const char* name) {
        return std::make_shared<const AnimationClip>(
            clipFromJson(Json::parse(std::string(R"({"name": ")") + name +
                                     R"(", "length": 0.5, "tracks": {"": {"r": [0, 0, 0, 0]}}})")));
    };
    AnimationClipAsset on{"leverOn", clip("leverOn")}, off{"leverOff", clip("leverOff")};
    auto& player = lever.addComponent<Animation>();
    player.clips = {Ref<AnimationClipAsset>(&on), Ref<AnimationClipAsset>(&off)};
    auto& animation = lever.addComponent<TriggerAnimation>();
    // These names have to match the clips given to the Animation, since the clip is chosen by
    // name.
    animation.animationON = "leverOn";
    animation.animationOFF = "leverOff";
    Object& lamp = runtime.createObject("Lamp");
    lamp.setParent(&t.object(), false);
    auto& renderer = lamp.addComponent<MeshRenderer>();
    Material lit, dark;
    auto& material = lamp.addComponent<TriggerChangeMaterial>();
    material.onMaterial = Ref<Material>(&lit);
    material.offMaterial = Ref<Material>(&dark);

    t.TriggerToggleLocal({});
    // Checked with no frame in between: the decorations change within the firing call itself.
    EXPECT_TRUE(player.IsPlaying("leverOn"));
    EXPECT_EQ(renderer.sharedMaterial().tryGet(), &lit);
    advance(0.6);
    t.TriggerToggleLocal({});
    EXPECT_TRUE(player.IsPlaying("leverOff"));
    EXPECT_EQ(renderer.sharedMaterial().tryGet(), &dark);
}

// ---- Doors ------------------------------------------------------------------------------------

class Doors : public GameTest {
protected:
    // The obstacle and the item properties sit on the root beside the DoorScript, and the wing is
    // its child. Tests run one frame after this call before they use IPS or Obstacle.
    DoorScript& door() {
        Object& root = runtime.createObject("Door");
        auto& props = root.addComponent<ItemPropsScript>();
        props.id = 42;
        root.addComponent<NavMeshObstacle>();
        wing = &runtime.createObject("Wing");
        wing->setParent(&root, false);
        auto& d = root.addComponent<DoorScript>();
        d.door = Ref<Object>(wing);
        return d;
    }
    // The middle Euler angle stays between -90 and 90 degrees. That covers the three positions of
    // a single wing, but could not show the 180 that a double door needs.
    float wingYaw() const { return glm::degrees(glm::eulerAngles(wing->transform().localRotation()).y); }
    Object* wing = nullptr;
};

TEST_F(Doors, StatesTurnTheWingAndSwitchTheObstacle) {
    DoorScript& d = door();
    frames(1);
    struct Case {
        int state;
        float yaw;
        bool blocks;
    };
    // Opening comes first so that state 0 has something to undo. The obstacle blocks only while
    // the door is closed, whichever way it opened.
    for (const Case& c : std::vector<Case>{{1, -90, false}, {0, 0, true}, {2, 90, false}}) {
        d.ChangeItemState(c.state);
        EXPECT_EQ(d.IPS->state, c.state);
        EXPECT_NEAR(wingYaw(), c.yaw, 0.01f) << c.state;
        EXPECT_EQ(d.Obstacle->enabled(), c.blocks) << c.state;
    }
    // An unknown state is stored all the same, and the wing stays at the 90 degrees of state 2.
    d.ChangeItemState(3);  // kept, turns nothing
    EXPECT_EQ(d.IPS->state, 3);
    EXPECT_NEAR(wingYaw(), 90, 0.01f);
}

TEST_F(Doors, ADoubleDoorTurnsBothWingsAndNeedsThemBoth) {
    Object& root = runtime.createObject("DoubleDoor");
    root.addComponent<ItemPropsScript>().id = 43;
    root.addComponent<NavMeshObstacle>();
    Object& left = runtime.createObject("Left");
    Object& right = runtime.createObject("Right");
    left.setParent(&root, false);
    right.setParent(&root, false);
    auto& d = root.addComponent<DoorDoubleScript>();
    EXPECT_EQ(d.doorStrength, 15);
    d.doorLeft = Ref<Object>(&left);
    frames(1);
    d.ChangeItemState(1);  // one wing missing: stored, nothing turns
    EXPECT_EQ(d.IPS->state, 1);
    EXPECT_TRUE(d.Obstacle->enabled());
    // The wing is assigned after the first frame and still takes part, so the wings are read at
    // each change and not just at the start.
    d.doorRight = Ref<Object>(&right);
    auto yaw = [](const Object& wing) {
        // Measured as a turn about the up axis, so 270 and -90 read alike.
        const glm::vec3 forward = wing.transform().localRotation() * glm::vec3(0, 0, 1);
        return glm::degrees(std::atan2(forward.x, forward.z));
    };
    struct Case {
        int state;
        float left, right;
        bool blocks;
    };
    // The first row repeats state 1, which is already stored, and still has to turn both wings: an
    // equal state is not skipped. Closed, the right wing is the left one turned by 180; open, both
    // point the same way.
    for (const Case& c : std::vector<Case>{{1, -90, -90, false}, {0, 0, 180, true}, {2, 90, 90, false}}) {
        d.ChangeItemState(c.state);
        EXPECT_NEAR(yaw(left), c.left, 0.01f) << c.state;
        // The remainder folds the difference into -180 to 180, so a measured -180 matches the
        // expected 180.
        EXPECT_NEAR(std::remainder(yaw(right) - c.right, 360.0f), 0, 0.01f) << c.state;
        EXPECT_EQ(d.Obstacle->enabled(), c.blocks) << c.state;
    }
}

TEST_F(Doors, APlayerOpensAwayFromHimselfAndClosesFromEitherSide) {
    // The arguments are the present state and the player's position as seen from the door. A
    // closed door picks 1 or 2 by the sign of x, and an open one goes to 0 from either side.
    EXPECT_EQ(DoorScript::chooseState(0, {1, 0, 0}), 1);
    EXPECT_EQ(DoorScript::chooseState(0, {-1, 0, 0}), 2);
    EXPECT_EQ(DoorScript::chooseState(2, {1, 0, 0}), 0);
    DoorScript& d = door();
    frames(1);
    auto& ps = make<PlayerScript>("Player");
    ps.setEnabled(false);
    ps.transform().setPosition({3, 0, 0});
    d.Activate(Ref<PlayerScript>(&ps));  // no hub here: applied at once
    EXPECT_EQ(d.IPS->state, 1);
    ps.transform().setPosition({-3, 0, 0});
    d.Activate(Ref<PlayerScript>(&ps));
    EXPECT_EQ(d.IPS->state, 0);
}

TEST_F(Doors, AWeakDoorNeverYieldsToMonsters) {
    DoorScript& d = door();
    frames(1);
    auto& monster = make<PlayerScript>("Monster");
    monster.setEnabled(false);
    d.doorStrength = 1;
    for (int i = 0; i < 50; ++i) d.MonsterHit(Ref<Pawn>(&monster));
    EXPECT_EQ(d.IPS->state, 0);
    d.doorStrength = 3;
    int opened = 0;
    for (int i = 0; i < 300; ++i) {
        d.MonsterHit(Ref<Pawn>(&monster));
        // The door is closed again after each opening, so that each hit meets a closed door and
        // counts as a separate try.
        if (d.IPS->state != 0) ++opened, d.ChangeItemState(0);
    }
    // An opening chance of one in three gives about 100 openings in 300 hits, with a standard
    // deviation near 8. The bounds lie almost five deviations away, so bad luck should hardly ever
    // fail the test.
    EXPECT_GT(opened, 60);
    EXPECT_LT(opened, 140);
}

// ---- Path mover -------------------------------------------------------------------------------

class PathMoverGround : public GameTest {
protected:
    PathMoverGround() {
        Object& floor = runtime.createObject("Floor");
        // The box is 1 high and centred at -0.5, so its top, the ground, lies at y = 0, and a
        // mover's height is also its drop.
        floor.transform().setPosition(glm::vec3(0, -0.5f, 0));
        floor.addComponent<BoxCollider>().setSize(glm::vec3(20, 1, 20));
        mover = &make<PathFinderMoveScript>("Mover");
        frames(1);
    }
    // Shut down here for the same reason as in TouchedTriggers: physics goes away before the base
    // destructor runs.
    ~PathMoverGround() override { runtime.shutdown(); }
    Physics physics{runtime};
    PathFinderMoveScript* mover = nullptr;
};

TEST_F(PathMoverGround, AStepOfOneIsSteppedDownButAHigherDropStartsATimedFall) {
    // The limit itself still counts as a step: a drop of exactly 1 is taken at once and the
    // sideways move is kept.
    mover->transform().setPosition(glm::vec3(0, 1, 0));  // exactly one above the ground
    mover->Translate(glm::vec3(1, 0, 0));
    EXPECT_FALSE(mover->flagFall);
    EXPECT_NEAR(mover->transform().position().y, 0, 1e-4f);
    EXPECT_NEAR(mover->transform().position().x, 1, 1e-4f);

    mover->transform().setPosition(glm::vec3(0, 1.8f, 0));
    mover->Translate(glm::vec3(1, 0, 0));
    EXPECT_TRUE(mover->flagFall);
    EXPECT_NEAR(mover->transform().position().x, 0, 1e-4f) << "a falling mover does not walk on";
    // The fall is planned with a starting speed of 4, the first argument, over the full 1.8 drop.
    // The two flag times bound it on the clock.
    EXPECT_NEAR(mover->flagTimeTo - mover->flagTimeFrom,
                PathFinderMoveScript::fallTime(4, physics.world().gravity().y, 1.8f), 0.02f);
}

TEST(PathMover, FallTimeAndCostsFollowTheirFormulas) {
    // From rest a 3 m fall under 15 m/s² takes sqrt(2 h / g).
    EXPECT_NEAR(PathFinderMoveScript::fallTime(0, -15, 3), std::sqrt(2 * 3 / 15.0), 1e-5);
    // Starting at 4 m/s it is shorter.
    EXPECT_NEAR(PathFinderMoveScript::fallTime(4, -15, 3), (std::sqrt(16 + 90.0) - 4) / 15, 1e-5);
    // Ten for each cell along each axis: from 1, 2, 3 to 4, 0, 3 is 3 + 2 + 0 = 5 cells, so 50.
    // The element value below is the plain sum of its two costs.
    EXPECT_EQ(PathFinderMoveScript::GetDistToTarget(1, 2, 3, 4, 0, 3), 50);
    EXPECT_EQ(PathFinderMoveScript::GetElementValue(2, 5), 7);
}

}  // namespace
}  // namespace vexa::testing
