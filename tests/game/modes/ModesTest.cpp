/*
 * Runs the mode components against a real hub: flags, captured points, bombs and the survival
 * rescue. OfflineModes puts a single client in an offline room, so a change sent through the hub's
 * NO comes back to the same client, and a few frames must pass before its effect is read. Handlers
 * whose names start with an underscore are called directly with a default MessageInfo, as if the
 * message had just arrived. Avatars and several components are disabled, so the tests drive them
 * by hand. The rescue test builds its own client outside any room.
 */
#include "engine/base/Files.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "game/account/GameParamsScript.h"
#include "game/actors/ItemPropsScript.h"
#include "game/core/GameUtils.h"
#include "game/core/Localize.h"
#include "game/modes/BombMode.h"
#include "game/modes/CaptureTheFlag.h"
#include "game/modes/Domination.h"
#include "game/modes/Survival.h"
#include "game/player/PlayerScript.h"
#include "game/world/VexaStream.h"
#include "tests/TestPaths.h"
#include "tests/game/match/MatchFixture.h"

namespace vexa::testing {
namespace {

/// One client alone in an offline room, its own master client, with its hub.
struct OfflineModes : ::testing::Test {
    void SetUp() override {
        // The type registry outlives a single test, so the physics types are added once and found
        // by the later tests.
        if (!types().find<BoxCollider>()) registerPhysicsTypes(types());
        client.setOfflineMode(true);
        client.createRoom("6solo", RoomOptions{});
        // The room is checked after a frame has run, and the hub is built once the client is
        // inside.
        game.frame();
        ASSERT_TRUE(client.inRoom());
        ASSERT_TRUE(game.makeHub());
        game.bcs->teamColor = {Color(1, 0, 0), Color(0, 0, 1), Color(0, 1, 0), Color(1, 1, 0)};
    }

    Ref<PlayerScript> makeAvatar(int team, int onlineId, bool local) {
        Object& o = game.runtime.createObject("Avatar");
        if (local) o.setLayer(GameLayer::ThisPlayer);
        o.addComponent<BoxCollider>();
        auto avatar = Ref<PlayerScript>(&o.addComponent<PlayerScript>());
        // Disabled before its first frame, so the avatar's own update does not interfere; the
        // tests call its methods and set its fields directly.
        avatar->setEnabled(false);
        avatar->team = team;
        avatar->onlineId = onlineId;
        // The row ties the online id to the avatar. Flag changes name a carrier by that id alone,
        // so the id here must match the one a test passes to ChangeFlagState.
        BattleControllerScript::PlayerInfo row;
        row.Id = onlineId;
        row.Team = team;
        row.ps = avatar;
        game.bcs->playersInfo.push_back(row);
        return avatar;
    }

    /// A flag of the team with its cloth and touch trigger, as the level item holds it.
    Ref<FlagScript> makeFlag(int team) {
        Object& base = game.runtime.createObject("Base");
        base.setTag("Flag");
        Object& holder = game.runtime.createObject("Holder");
        holder.setParent(&base, false);
        Object& cloth = game.runtime.createObject("Cloth");
        cloth.setParent(&holder, false);
        auto flag = Ref<FlagScript>(&base.addComponent<FlagScript>());
        flag->team = team;
        flag->flag = Ref<Object>(&cloth);
        flag->flagBase = Ref<Object>(&holder);
        // Far longer than the few frames a test runs, so a dropped flag is still lying there when
        // its state is read.
        flag->dropTimeToReturn = 1000;
        return flag;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) game.frame();
    }

    // Must stay declared before game, which is built from a reference to it. Members are destroyed
    // in reverse order, so the client outlives the game.
    RoomClient client{testClock, makeWebSocketTransport};
    MatchGame game{client};
};

TEST_F(OfflineModes, FlagChangesReachOnlyTheFlagOfTheirTeamAndMarkTheCarrier) {
    game.bcs->gameType = GameType::captureTheFlag;
    Ref<FlagScript> red = makeFlag(0), blue = makeFlag(1);
    Ref<PlayerScript> taker = makeAvatar(1, 1001, true);
    frames(2);
    // The arguments are the team that owns the flag, its new state and the online id of the player
    // concerned. Here a blue player, team 1, takes red's flag.
    game.bcs->NO->ChangeFlagState(0, FlagState::captured, 1001);
    frames(3);
    EXPECT_EQ(red->flagState.state, FlagState::captured);
    EXPECT_EQ(red->flagState.playerCaptured, 1001);
    // Both flags hear of the change, so each has to compare the team with its own; blue's must
    // stay untouched.
    EXPECT_EQ(blue->flagState.state, FlagState::onBase);
    EXPECT_TRUE(taker->carryingTheFlag);
    // Death drops it where the carrier was and names him; the mark goes with it.
    taker->type = 0;  // the avatar of this client
    taker->LoseFlag(FlagState::dropped);
    frames(3);
    EXPECT_EQ(red->flagState.state, FlagState::dropped);
    EXPECT_FALSE(taker->carryingTheFlag);
    EXPECT_EQ(blue->flagState.state, FlagState::onBase);
}

TEST_F(OfflineModes, ACarrierWhoLeavesDropsTheFlagOnEveryClient) {
    game.bcs->gameType = GameType::captureTheFlag;
    Ref<FlagScript> red = makeFlag(0);
    Ref<PlayerScript> carrier = makeAvatar(1, 1002, false);
    carrier->type = 1;  // another player's avatar, as this client holds it
    frames(2);
    game.bcs->NO->ChangeFlagState(0, FlagState::captured, 1002);
    frames(3);
    // Without a flag that is really being carried, the drop checked below would prove nothing.
    ASSERT_EQ(red->flagState.state, FlagState::captured);
    // He leaves: his avatar goes from this client too, and the flag must not go with it.
    carrier->object().destroy();
    frames(3);
    EXPECT_EQ(red->flagState.state, FlagState::dropped);
    EXPECT_TRUE(red->flag) << "the flag stays in the level";
}

TEST_F(OfflineModes, ReturningOwnFlagByTouchKeepsTheReturnersEnemyFlag) {
    game.bcs->gameType = GameType::captureTheFlag;
    Ref<FlagScript> red = makeFlag(0), blue = makeFlag(1);
    Ref<PlayerScript> redPlayer = makeAvatar(0, 1001, true);
    makeAvatar(1, 1002, false);
    frames(2);
    // Sets up a crossed capture: each side carries the other's flag. The red player then has a
    // carrying mark that belongs to blue's flag, while his own flag is the one that will lie on
    // the ground.
    game.bcs->NO->ChangeFlagState(1, FlagState::captured, 1001);  // red carries blue's flag
    game.bcs->NO->ChangeFlagState(0, FlagState::captured, 1002);
    frames(3);
    game.bcs->NO->ChangeFlagState(0, FlagState::dropped, 1002);  // blue's carrier drops red's flag
    frames(3);
    ASSERT_TRUE(redPlayer->carryingTheFlag);
    ASSERT_EQ(red->flagState.state, FlagState::dropped);
    // The touch is handed over directly with the player's collider, so no physics step has to
    // bring the two together.
    red->MyOnCollisionEnter(redPlayer->object().getComponent<Collider>());
    frames(3);
    EXPECT_EQ(red->flagState.state, FlagState::onBase);
    // A flag on its base has no carrier, which is written as id 0.
    EXPECT_EQ(red->flagState.playerCaptured, 0);
    // Returning red's flag must not clear the mark of whoever touched it, because that mark stands
    // for blue's flag, still held by 1001.
    EXPECT_TRUE(redPlayer->carryingTheFlag);
    EXPECT_EQ(blue->flagState.playerCaptured, 1001);
}

TEST_F(OfflineModes, CapturesScoreOnlyForATeamInTheTables) {
    auto& ctf = game.bcs->object().addComponent<CaptureTheFlagController>();
    game.bcs->gameTypeController = Ref<GameTypeControllerBase>(&ctf);
    const MessageInfo direct;
    // The team number indexes a table of four scores, so numbers just below it, just past it and
    // far past it must all leave the table as it was.
    for (int team : {-1, 4, 1 << 20}) game.bcs->NO->_FlagCaptured(1, team, 0, direct);
    EXPECT_EQ(game.bcs->teamScore, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    game.bcs->NO->_FlagCaptured(1, 1, 0, direct);
    EXPECT_EQ(game.bcs->teamScore, (std::array<std::int32_t, 4>{0, 1, 0, 0}));
}

TEST_F(OfflineModes, PointOwnerChangesCheckTheTeamAndEndACompletedCapture) {
    Object& item = game.runtime.createObject("Item");
    // The point is addressed by the id of the item that is its parent, not by an id of its own,
    // which is why the messages below carry 77.
    item.addComponent<ItemPropsScript>().id = 77;
    Object& pointObject = game.runtime.createObject("Point");
    pointObject.setTag("DominatingPoint");
    pointObject.setParent(&item, false);
    auto point = Ref<DominatingPointScript>(&pointObject.addComponent<DominatingPointScript>());
    const MessageInfo direct;
    game.bcs->NO->_ChangeDominatingPointState(77, 1, direct);
    EXPECT_EQ(point->teamCaptured(), 1);
    game.bcs->NO->_ChangeDominatingPointState(77, 9, direct);  // not a team: ignored
    EXPECT_EQ(point->teamCaptured(), 1);
    game.bcs->NO->_ChangeDominatingPointState(78, 0, direct);  // another point
    EXPECT_EQ(point->teamCaptured(), 1);
    // Unlike 9, the value -1 is accepted: it is how a point goes back to belonging to nobody.
    game.bcs->NO->_ChangeDominatingPointState(77, -1, direct);
    EXPECT_EQ(point->teamCaptured(), -1);

    // A capture that has come back ends this client's attempt, so no endless retaking follows.
    Ref<PlayerScript> capturer = makeAvatar(0, 1001, true);
    // Stages a capture in progress by team 0 with 3 seconds to go. Two frames are far shorter than
    // that, so it is the owner change, and not the timer running out, that must clear _dominant.
    point->_dominant = capturer;
    point->_dominatingEnd = game.runtime.time() + 3;
    game.bcs->NO->_ChangeDominatingPointState(77, 0, direct);
    frames(2);
    EXPECT_FALSE(point->_dominant);
}

TEST_F(OfflineModes, BombRoundRestartWithoutAnAvatarWaitsOnTheTeamChoice) {
    auto& bomb = game.bcs->object().addComponent<BombController>();
    game.bcs->gameTypeController = Ref<GameTypeControllerBase>(&bomb);
    game.bcs->setGameProcess(GameProcess::game);
    // No avatar is set yet, so the restart has nobody to put back into play and the process falls
    // back to start. Once ps is set, the same call leads to game.
    bomb.RespawnAll();
    EXPECT_EQ(game.bcs->gameProcess(), GameProcess::start);
    game.bcs->ps = makeAvatar(0, 1001, true);
    bomb.RespawnAll();
    EXPECT_EQ(game.bcs->gameProcess(), GameProcess::game);
    // A client whose match has ended by the score plays no later round.
    bomb._matchOver = true;
    game.bcs->setGameProcess(GameProcess::end);
    bomb.EndRoundAndRestart();
    EXPECT_EQ(game.bcs->gameProcess(), GameProcess::end);
}

TEST_F(OfflineModes, BombSitesKeepTheirCellAndBombsNeedADefender) {
    Object& site = game.runtime.createObject("Site");
    auto& record = site.addComponent<BombRespawnScript>();
    record.x = 300, record.y = 4, record.z = 44;
    // A site takes exactly three bytes, one for each coordinate, so the buffer has no room to
    // spare. A coordinate keeps its low 8 bits: 300 is read back as 300 - 256 = 44.
    std::vector<std::uint8_t> bytes(3);
    VexaStream out{std::span<std::uint8_t>(bytes)};
    record.SaveMap(out);
    BombRespawnScript read;
    VexaStream in{std::span<std::uint8_t>(bytes)};
    read.LoadMap(in);
    EXPECT_EQ(read.x, 300 & 0xFF);
    EXPECT_EQ(read.y, 4);
    EXPECT_EQ(read.z, 44);

    Object& bombObject = game.runtime.createObject("Bomb");
    auto& bomb = bombObject.addComponent<BombScript>();
    bomb.setEnabled(false);
    Ref<PlayerScript> red = makeAvatar(0, 1001, true), blue = makeAvatar(1, 1002, false);
    // The two roles are opposite: blue, team 1, may act on a planted bomb, and red, team 0, may
    // pick one up.
    EXPECT_TRUE(bomb.CanActivate(*blue));
    EXPECT_FALSE(bomb.CanActivate(*red));
    EXPECT_TRUE(bomb.canPickup(red));
    EXPECT_FALSE(bomb.canPickup(blue));
    EXPECT_EQ(bomb.weaponId, BombController::BOMB_ID);
    // Being on the right side is not enough; a bomb that is no longer armed refuses blue as well.
    bomb.armed = false;
    EXPECT_FALSE(bomb.CanActivate(*blue));
}

TEST_F(OfflineModes, PlantedAndDroppedBombsStartAsTheirKindAsks) {
    auto& mode = game.bcs->object().addComponent<BombController>();
    mode.setEnabled(false);
    game.bcs->gameTypeController = Ref<GameTypeControllerBase>(&mode);
    struct Case {
        const char* what;
        bool planted;
    };
    for (const Case& c : {Case{"planted", true}, Case{"dropped", false}}) {
        SCOPED_TRACE(c.what);
        // The mode lives through both cases, so its counter is compared with the value before the
        // case and not with a fixed number.
        const std::int32_t announced = mode._bombPlantedCnt;
        Object& bombObject = game.runtime.createObject("Bomb");
        Object& lamp = game.runtime.createObject("Lamp");
        lamp.setParent(&bombObject, false);
        auto& bomb = bombObject.addComponent<BombScript>();
        // These fields are set before the bomb's first frame, since its kind decides how it
        // starts: a planted one lights the lamp and is announced, a dropped one gets a trigger to
        // be picked up by.
        bomb.activated = c.planted;
        bomb.activatedGO = Ref<Object>(&lamp);
        frames(3);
        const glm::quat pose(glm::radians(glm::vec3(-90, 0, 0)));
        // A quaternion and its negative describe the same rotation, so the size of the dot product
        // is compared: 1 means the same pose, whatever the sign.
        EXPECT_NEAR(std::abs(glm::dot(bombObject.transform().rotation(), pose)), 1.0f, 1e-4f);
        EXPECT_EQ(lamp.activeSelf(), c.planted);
        EXPECT_EQ(mode._bombPlantedCnt, announced + (c.planted ? 1 : 0))
            << "only a planted bomb is announced";
        Object* trigger = bombObject.findChild("dropTrigger");
        EXPECT_EQ(trigger != nullptr, !c.planted) << "only a dropped bomb is a pick-up";
        if (trigger) {
            Ref<SphereCollider> sphere = trigger->getComponent<SphereCollider>();
            ASSERT_TRUE(sphere);
            EXPECT_TRUE(sphere->isTrigger());
        }
    }
}

// The limit lies between an upward part of 0.9 and one of 0.95, so a floor tilted by about 18
// degrees still takes the bomb and one tilted by about 26 does not. Walls and ceilings fail too.
TEST_F(OfflineModes, TheBombNeedsAFloorThatFacesUp) {
    struct Case {
        glm::vec3 normal;
        bool up;
    };
    for (const Case& c : {Case{{0, 1, 0}, true}, Case{{0, 0.95f, 0.31f}, true}, Case{{0, 0.9f, 0.44f}, false},
                          Case{{1, 0, 0}, false}, Case{{0, -1, 0}, false}})
        EXPECT_EQ(WeaponBomb::facesUp(c.normal), c.up) << c.normal.y << " " << c.normal.z;
}

TEST_F(OfflineModes, TheBombIsLaidByHoldingFireNearASiteForItsWholeTime) {
    auto& mode = game.bcs->object().addComponent<BombController>();
    mode.setEnabled(false);
    game.bcs->gameTypeController = Ref<GameTypeControllerBase>(&mode);
    game.bcs->setGameProcess(GameProcess::game);
    Object& site = game.runtime.createObject("Site");
    site.transform().setPosition(glm::vec3(10, 0, 10));
    mode.bombPlant.emplace_back(&site);
    Ref<PlayerScript> carrier = makeAvatar(0, 1001, true);
    Object& held = game.runtime.createObject("BombGO");
    auto& bomb = held.addComponent<WeaponBomb>();
    // With its own update off, the laying advances through the Lay calls below and nothing else.
    bomb.setEnabled(false);
    bomb.owner = Ref<Pawn>(carrier.tryGet());
    // Both places lie by the site at x = 10: the bomb's spot is 0.5 away and the player stands 1
    // away, which is 0.5 from the spot and well inside the 2.2 he may walk.
    const glm::vec3 floor(10.5f, 0, 10), near(11, 0, 10);
    // Runs frames and calls Lay after each, as held fire would. Returns true as soon as the bomb
    // is laid, and false if the time passes first, so a false result alone does not tell whether
    // the laying was cancelled; _init does.
    auto holdFor = [&](float seconds, glm::vec3 at, bool fire = true) {
        const float until = game.runtime.time() + seconds;
        while (game.runtime.time() < until) {
            game.frame();
            if (bomb.Lay(fire, at)) return true;
        }
        return false;
    };

    // Letting go just before the end cancels; a new press starts again from nothing.
    ASSERT_TRUE(bomb.BeginLaying(floor));
    EXPECT_FALSE(bomb.BeginLaying(floor));  // one laying at a time
    EXPECT_FALSE(holdFor(4.9f, near));
    EXPECT_TRUE(bomb._init);
    EXPECT_FALSE(bomb.Lay(false, near));
    EXPECT_FALSE(bomb._init);

    // Walking more than 2.2 away from the spot cancels.
    ASSERT_TRUE(bomb.BeginLaying(floor));
    EXPECT_FALSE(bomb.Lay(true, floor + glm::vec3(2.3f, 0, 0)));
    EXPECT_FALSE(bomb._init);

    // So does the round's end, which closes the sites.
    ASSERT_TRUE(bomb.BeginLaying(floor));
    game.bcs->setGameProcess(GameProcess::end);
    EXPECT_FALSE(bomb.Lay(true, near));
    EXPECT_FALSE(bomb._init);
    // The process must be back at game before the last attempt, or the closed sites would stop
    // that one too.
    game.bcs->setGameProcess(GameProcess::game);

    // Five seconds of held fire by the site lay it, and the laying is over.
    ASSERT_TRUE(bomb.BeginLaying(floor));
    EXPECT_TRUE(holdFor(5.1f, near));
    EXPECT_FALSE(bomb._init);
    // This place is 3 from the only site.
    EXPECT_FALSE(mode.canPlant(glm::vec3(13, 0, 10)));  // a site reaches less than 2
}

/// A floating text that keeps what it was told to show.
class TextProbe : public Component {
public:
    static void describe(Type<TextProbe>& type) { type.message("SetText", &TextProbe::SetText); }
    void SetText(const Arg& what) {
        // The text may come alone or inside a list of settings, where it is the fifth element. A
        // list of four or fewer falls through to the plain conversion.
        const bool list = what.isList() && what.toList().size() > 4;
        shown = list ? what.toList()[4].toText() : what.toText();
    }
    std::string shown;
};

TEST(SurvivalRescue, ALivingPlayersTouchBringsTheFallenBackAtHisMarker) {
    registerMatchTestTypes();
    if (!types().find<BoxCollider>()) registerPhysicsTypes(types());
    if (!types().find<TextProbe>()) types().add<TextProbe>("TextProbe");
    RoomClient client{testClock, makeWebSocketTransport};
    MatchGame game{client};  // in no room: every room message goes straight to its receiver
    // The language table is shared by the whole process, so it is cleared before loading and again
    // at the end, to leave nothing for other tests.
    Localize::reset();
    const auto english = files::read(sourceDir() + "/content/builtin/en_US.txt");
    ASSERT_TRUE(english);
    LocalizeUtils::load(std::string(english->begin(), english->end()));
    game.bcs->gameType = GameType::survival;
    game.bcs->gameMode = GameMode::cooperative;
    Template label(game.runtime, "Points",
                   Json::parse(R"({"name": "Points", "components": [{"type": "TextProbe"}]})"));
    // The floating text is replaced by a template holding just a TextProbe, so the label the
    // rescue creates can be found and read afterwards.
    game.bcs->pointsText = Ref<Template>(&label);
    auto avatar = [&](const char* name, bool dead) {
        Object& o = game.runtime.createObject("Player");
        o.setTag("Player");
        o.addComponent<BoxCollider>();
        auto& ps = o.addComponent<PlayerScript>();
        ps.setEnabled(false);
        ps.playerName = name;
        ps.dead = dead;
        return Ref<PlayerScript>(&ps);
    };
    Ref<PlayerScript> fallen = avatar("Bob", true);
    // The rescuer starts dead as well, so that the first touch can show it has no effect; he is
    // also the local player, whose counters are checked.
    Ref<PlayerScript> rescuer = avatar("Ann", true);
    game.bcs->ps = rescuer;
    Object& marker = game.runtime.createObject("Marker");
    marker.transform().setPosition({5, 1, 7});
    auto& cross = marker.addComponent<SurvivalRespawnScript>();
    // The marker has to know whom it stands for before anyone touches it; the touching collider
    // identifies the rescuer alone.
    cross.SetPlayerGO(Ref<Object>(&fallen->object()));
    game.frame();
    const Ref<Collider> touch = rescuer->object().getComponent<BoxCollider>();

    ComponentCallbacks::triggerEnter(cross, touch);
    EXPECT_TRUE(fallen->dead) << "a dead player's touch does nothing";

    rescuer->dead = false;
    ComponentCallbacks::triggerEnter(cross, touch);
    EXPECT_FALSE(fallen->dead);
    EXPECT_EQ(fallen->transform().position(), glm::vec3(5, 1, 7)) << "he comes back where the marker lies";
    EXPECT_EQ(game.bcs->bonusCounters.saves(), 1);
    EXPECT_EQ(rescuer->saves, 1);
    const auto labels = game.runtime.findAll<TextProbe>();
    // A single label also shows that the earlier touch by the dead player created none.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->shown, "You saved Bob");
    // The label floats 2 above the marker: y goes from 1 to 3, while x and z stay.
    EXPECT_EQ(labels[0]->transform().position(), glm::vec3(5, 3, 7));
    // The marker is looked up after one more frame, which gives its removal time to take effect.
    game.frame();
    EXPECT_FALSE(game.runtime.find("Marker")) << "the marker goes once used";
    Localize::reset();
}

}  // namespace
}  // namespace vexa::testing
