/*
 * Drives the match controller, its network hub and the mode controllers by hand and checks the
 * state they leave behind. Apart from the last test, which builds a runtime of its own for level
 * decorations, the tests share one fixture: a client alone in an offline room, with the match
 * controller disabled so that a test decides when each step happens. A test typically sets public
 * fields, calls one method or runs a frame, and then reads the stored round results, scores,
 * respawn times or labels. Time comes from the runtime and moves on only with frames, so values
 * read between two frames can be compared exactly; the game's end time follows the real-time clock
 * instead and is given slack.
 */
#include <limits>

#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/actors/RespawnPoints.h"
#include "game/core/Levels.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/hud/HUDValues.h"
#include "game/hud/UIHUD.h"
#include "game/match/SmallMatchComponents.h"
#include "game/match/WorldHolderScript.h"
#include "game/modes/ShooterModes.h"
#include "game/player/PlayerScript.h"
#include "tests/game/match/MatchFixture.h"

namespace vexa::testing {
namespace {

/// One client alone in an offline room, which is the master client, with a profile, an
/// inventory of two kill bonuses and its hub.
struct OfflineMatch : ::testing::Test {
    void SetUp() override {
        // Offline mode has to be on before the room is created, and the frame after it lets the
        // client enter the room. The hub comes last because it is instantiated in that room.
        client.setOfflineMode(true);
        client.createRoom("2solo", RoomOptions{});
        game.frame();
        ASSERT_TRUE(client.inRoom());
        Object& account = game.runtime.createObject("Account");
        gps = Ref<GameParamsScript>(&account.addComponent<GameParamsScript>());
        inventory = Ref<InventoryScript>(&account.addComponent<InventoryScript>());
        // These are static references which the constructor of MatchGame resets, so they can be
        // set only after the game member exists.
        Vexa::GPS = gps;
        Vexa::IS = inventory;
        inventory->bonusParams.resize(2);
        // The second number is the experience a bonus pays and the last one the kills it needs: 30
        // for three kills, 50 for five.
        inventory->bonusParams[0] = {"Triple", 30, 0, BonusVariableType::kills, 3};
        inventory->bonusParams[1] = {"Five", 50, 0, BonusVariableType::kills, 5};
        // There is one counter per entry of bonusParams, at the same index, so both lists need the
        // same length.
        game.bcs->bonusesInRound.assign(2, 0);
        ASSERT_TRUE(game.makeHub());
    }
    void TearDown() override {
        // Special offers and localized tables are static and outlive the fixture. A doubling left
        // here would change the experience expected by later tests.
        OfferBox::special.clear();
        Localize::reset();
    }

    // Creates an avatar that is disabled, so frames do not run its own logic and score and frags
    // keep the values given. It has no tag and no online id until a test sets them.
    Ref<PlayerScript> makeAvatar(int score, int frags) {
        Object& o = game.runtime.createObject("Avatar");
        auto avatar = Ref<PlayerScript>(&o.addComponent<PlayerScript>());
        avatar->setEnabled(false);
        avatar->score = score;
        avatar->frags = frags;
        return avatar;
    }

    // Starting at 100 also lets a last death time of 0 mean long ago: 100 - 0 is more than a delay
    // of 10 s, so such a point is free. With a clock near 0 it would seem to have died just now.
    static Runtime::Options late() {
        Runtime::Options o;
        o.startTime = 100;  // game time well past the shortest respawn delay
        return o;
    }

    // The client is declared before the game because the game is built on a reference to it.
    // Members are destroyed in reverse order, so the runtime shuts down while the client still
    // exists.
    RoomClient client{testClock, makeWebSocketTransport};
    MatchGame game{client, late()};
    Ref<GameParamsScript> gps;
    Ref<InventoryScript> inventory;
};

TEST_F(OfflineMatch, SessionTotalsAreThePlainSumsOfTheStoredRounds) {
    // Deliberately different from the 1000 stored in the rounds, so the check of playerExp below
    // shows which of the two the session total takes.
    gps->playerExp = 5000;
    auto round = [](int exp, int frags, int money, int newLevel, EndGameType type) {
        EndGameStats s(1000, exp, 10, frags, 300, money, 2, newLevel, {0, 0}, 1);
        s.endGameType = type;
        return s;
    };
    // The last stored round and the call both say exit, yet the total must come out as a win. The
    // sums are 120 + 80 experience, 3 + 2 frags and 60 + 40 money.
    game.bcs->_egs = {round(120, 3, 60, 3, EndGameType::lose), round(80, 2, 40, 4, EndGameType::exit)};
    const EndGameStats s =
        game.bcs->CalcGameStats(EndGameType::exit, BattleControllerScript::StateProcess::endSession);
    EXPECT_EQ(s.deltaExp, 200) << "no bonus, VIP share or doubling is added again";
    EXPECT_EQ(s.deltaFrags, 5);
    EXPECT_EQ(s.deltaKills, 2);
    EXPECT_EQ(s.deltaMoney, 100);
    EXPECT_EQ(s.playerExp, 1000) << "the before-values are those of the first stored round";
    EXPECT_EQ(s.playerMoney1, 300);
    EXPECT_EQ(s.newLevel, 4) << "the level is that of the last stored round";
    EXPECT_EQ(s.endGameType, EndGameType::win) << "a session with a played round counts as won";
    // Summing up the session also consumes the stored rounds, so they cannot be counted a second
    // time.
    EXPECT_TRUE(game.bcs->_egs.empty());
}

TEST_F(OfflineMatch, NewLevelIsTheLevelOfTheExperienceActuallyAdded) {
    *Localize::table("RankName") = std::vector<std::string>(30, "rank");
    // Places the player 150 short of a threshold. The plain 100 from the score would still leave
    // 50 missing, while the doubled 200 passes it by 50, so a level computed before the doubling
    // would be too low.
    gps->playerExp = Levels::GetExp(2) - 150;
    gps->playerLevel = 1;
    game.bcs->ps = makeAvatar(100, 0);
    OfferBox::special["drop"] = 2;  // doubles the experience after the level was once computed
    const EndGameStats s =
        game.bcs->CalcGameStats(EndGameType::win, BattleControllerScript::StateProcess::round);
    EXPECT_EQ(s.deltaExp, 200);
    EXPECT_EQ(s.newLevel, Levels::GetLevel(gps->playerExp + 200));
    EXPECT_NE(s.newLevel, Levels::GetLevel(gps->playerExp + 100)) << "the case tells the two rules apart";
}

TEST_F(OfflineMatch, EndedRoundIsStoredAndItsBonusesAreNotReportedAfterARestart) {
    game.bcs->ps = makeAvatar(10, 6);
    // Two kills stay below both thresholds. The jump from 2 to 6 passes 3 and 5 without ever
    // equalling them, so the counter has to compare the old and new values, not test for equality.
    game.bcs->bonusCounters.setKills(2);
    game.bcs->bonusCounters.setKills(6);
    EXPECT_EQ(game.bcs->bonusesInRound, (std::vector<std::int32_t>{1, 1}))
        << "one jump crosses both thresholds";
    game.bcs->bonusCounters.setKills(0);
    EXPECT_EQ(game.bcs->bonusesInRound, (std::vector<std::int32_t>{1, 1})) << "a reset awards nothing";

    // A restart clears the bonus counters only once a finished round has stored them. This first
    // call comes before any EndGame, so the counts must survive it; the same call at the end of
    // the test clears them.
    game.bcs->RoundRestarted();
    EXPECT_EQ(game.bcs->bonusesInRound, (std::vector<std::int32_t>{1, 1})) << "nothing was reported yet";

    game.bcs->setGameProcess(GameProcess::game);
    game.bcs->EndGame(EndGameType::win);
    ASSERT_EQ(game.bcs->_egs.size(), 1u);
    EXPECT_EQ(game.bcs->_egs[0].bonuses, (std::vector<std::int32_t>{1, 1}));
    // The score of 10 plus both bonuses gives 90. No special offer is set in this test, so nothing
    // is doubled.
    EXPECT_EQ(game.bcs->_egs[0].deltaExp, 10 + 30 + 50);
    EXPECT_EQ(game.bcs->_egs[0].win, 1);
    EXPECT_EQ(game.bcs->gameProcess(), GameProcess::end);
    EXPECT_EQ(game.bcs->bonusesInRound, (std::vector<std::int32_t>{1, 1}))
        << "the rewards dialog still reads them";

    game.bcs->RoundRestarted();
    EXPECT_EQ(game.bcs->bonusesInRound, (std::vector<std::int32_t>{0, 0}));
}

TEST_F(OfflineMatch, PlayersTableKeepsARowOfAnUnknownTeamButDoesNotCountIt) {
    // The team travels as the player property "t". It is published and a frame is run before the
    // table is rebuilt from the room's players.
    client.localProperties().push_back({"t", Value(std::int32_t(9))});
    client.publishLocalProperties();
    game.frame();
    game.bcs->RefreshPlayersTable();
    ASSERT_EQ(game.bcs->playersInfo.size(), 1u);
    EXPECT_EQ(game.bcs->playersInfo[0].Team, 9);
    // All counters must stay at zero, which also rules out that the unknown team is folded into
    // one of the real ones.
    for (std::int32_t n : game.bcs->playersInTeam) EXPECT_EQ(n, 0);
}

TEST_F(OfflineMatch, VehicleCheckFreesOnlyAPointMarkedAsServed) {
    Object& levelObject = game.runtime.createObject("Level");
    auto level = Ref<WorldHolderScript>(&levelObject.addComponent<WorldHolderScript>());
    Object& recent = game.runtime.createObject("RecentDeath");
    auto recentPoint = Ref<TransportRespawnScript>(&recent.addComponent<TransportRespawnScript>());
    Object& marked = game.runtime.createObject("Marked");
    auto markedPoint = Ref<TransportRespawnScript>(&marked.addComponent<TransportRespawnScript>());
    // Both points must exist before this frame, since that is when the holder fills its list.
    game.frame();  // the level holder collects its points
    ASSERT_EQ(level->transportRespawnS.size(), 2u);
    const float now = game.runtime.time();
    recentPoint->transportLastDieTime = now - 3;  // died 3 s ago, 10 s delay
    // A served point is marked by a death time far in the future, so the time since death is
    // negative and no delay can run out. Clearing the mark to 0 makes the point due again.
    markedPoint->transportLastDieTime = now + 999999;

    game.bcs->TransportRespawnTick();
    EXPECT_FLOAT_EQ(recentPoint->transportLastDieTime, now - 3) << "the delay of a recent death still runs";
    EXPECT_FLOAT_EQ(markedPoint->transportLastDieTime, 0) << "a served mark without a vehicle is cleared";
}

TEST_F(OfflineMatch, TheMasterAnswersRespawnRequestsByThePointsDelay) {
    Object& levelObject = game.runtime.createObject("Level");
    auto level = Ref<WorldHolderScript>(&levelObject.addComponent<WorldHolderScript>());
    auto monsterPoint = Ref<MonsterRespawnScript>(
        &game.runtime.createObject("MonsterPoint").addComponent<MonsterRespawnScript>());
    auto vehiclePoint = Ref<TransportRespawnScript>(
        &game.runtime.createObject("VehiclePoint").addComponent<TransportRespawnScript>());
    // The delay is fixed at 10 s so that the ages used below, 3 s and 11 s, fall on either side of
    // it.
    monsterPoint->secToRespawn[0] = 10;
    vehiclePoint->secToRespawn[0] = 10;
    // The id differs from the point's index in the level's list, which is 0. Requests use the
    // index and death messages the id, so mixing the two up would show.
    vehiclePoint->id = 42;
    game.frame();  // the level holder collects its points
    ASSERT_EQ(level->monsterLastDieTime.size(), 1u);
    ASSERT_EQ(level->transportRespawnS.size(), 1u);
    const float now = game.runtime.time();
    const float occupied = now + 999999;
    // Monster death times live in a list of the level, vehicle death times in the point itself.
    // This reference into the list holds only as long as the list is not resized.
    float& monsterDied = level->monsterLastDieTime[0];
    float& vehicleDied = vehiclePoint->transportLastDieTime;
    auto hub = game.bcs->NO;

    // Died 3 s ago with a delay of 10 s: still alive, and occupied until a death message.
    monsterDied = now - 3;
    vehicleDied = now - 3;
    // Only 3 of the 10 seconds have passed, so the master answers that the creature or vehicle is
    // still alive, and that answer marks the point as occupied. The hub calls take effect before
    // they return; no frame is needed before the checks.
    hub->RequestToRespawnMonster(0);
    hub->RequestToRespawnTransport(0);
    EXPECT_FLOAT_EQ(monsterDied, occupied);
    EXPECT_FLOAT_EQ(vehicleDied, occupied);
    hub->MonsterDead(0);
    hub->TransportDead(42);  // a vehicle names its point by the point's id
    EXPECT_FLOAT_EQ(monsterDied, now) << "a death starts the delay";
    EXPECT_FLOAT_EQ(vehicleDied, now);

    // The delay has passed, but with no avatar in the scene no monster is ordered.
    monsterDied = now - 11;
    hub->RequestToRespawnMonster(0);
    // The time must stay as it was. Marking the point without having ordered a monster would block
    // it until a death that never comes.
    EXPECT_FLOAT_EQ(monsterDied, now - 11) << "the next request asks again";
    // An order names another client's avatar: the point is marked here too.
    Ref<PlayerScript> avatar = makeAvatar(0, 0);
    // The request looks at the scene at the moment of the call, so the tag and the online id have
    // to be set before it.
    avatar->object().setTag("Player");
    avatar->onlineId = 12345;
    hub->RequestToRespawnMonster(0);
    EXPECT_FLOAT_EQ(monsterDied, occupied);

    // Points that do not exist are ignored.
    hub->RequestToRespawnMonster(1);
    hub->RequestToRespawnTransport(1);
    hub->TransportDead(7);
    EXPECT_FLOAT_EQ(vehicleDied, now);
}

TEST_F(OfflineMatch, DirectCallsOutsideTheChecksStillWork) {
    auto hub = game.bcs->NO;
    // The first argument is the amount and the second the team's index: 3 points go to index 2.
    // Index 7 lies outside the four scores and must be dropped.
    hub->_ChangeTeamScore(3, 2, MessageInfo{});
    hub->_ChangeTeamScore(3, 7, MessageInfo{});
    EXPECT_EQ(game.bcs->teamScore, (std::array<std::int32_t, 4>{0, 0, 3, 0}));
    hub->_SendGameParams(50, MessageInfo{});
    // The message carries the seconds left, while the end time is kept as a whole number on the
    // real-time clock. The tolerance of 1.5 covers the rounding and the time the call takes.
    EXPECT_NEAR(game.bcs->gameEndTime - game.runtime.realtimeSinceStartup(), 50, 1.5);

    // Numbers no clock or score can hold change nothing, and scores saturate.
    const std::int32_t endTime = game.bcs->gameEndTime;
    hub->_SendGameParams(std::numeric_limits<float>::quiet_NaN(), MessageInfo{});
    hub->_SendGameParams(std::numeric_limits<float>::infinity(), MessageInfo{});
    // Finite, but far beyond a 32-bit integer. Converting such a float is undefined in C++, so the
    // range has to be checked before the cast, as for the two values above.
    hub->_SendGameParams(3e38f, MessageInfo{});
    EXPECT_EQ(game.bcs->gameEndTime, endTime);
    hub->_ChangeTeamScore(std::numeric_limits<std::int32_t>::max(), 0, MessageInfo{});
    // The first call already brings the score from 0 to the maximum. A plain addition here would
    // overflow a signed integer, so the sum has to be clamped.
    hub->_ChangeTeamScore(std::numeric_limits<std::int32_t>::max(), 0, MessageInfo{});
    EXPECT_EQ(game.bcs->teamScore[0], std::numeric_limits<std::int32_t>::max());

    // Respawn points a peer names outside the level's lists change nothing.
    Object& levelObject = game.runtime.createObject("Level");
    auto level = Ref<WorldHolderScript>(&levelObject.addComponent<WorldHolderScript>());
    // The list is filled directly, without points or a frame. With one entry, 0 is the only valid
    // index.
    level->monsterLastDieTime = {5};
    // One id below the range, one just past its end and one far outside. A check of the upper
    // bound alone would let -1 through.
    for (std::int32_t id : {-1, 1, 1 << 30}) {
        hub->_MonsterAlifeYet(id, MessageInfo{});
        hub->_OrderToCreateMonster(id, 0, MessageInfo{});
        hub->_MonsterDead(id, MessageInfo{});
        hub->_TransportAlifeYet(id, MessageInfo{});
    }
    EXPECT_EQ(level->monsterLastDieTime, std::vector<float>{5});
    // The valid index still works, which shows that the calls above were dropped for their ids and
    // not because the message does nothing here.
    hub->_MonsterDead(0, MessageInfo{});
    EXPECT_FLOAT_EQ(level->monsterLastDieTime[0], game.runtime.time());
}

TEST_F(OfflineMatch, ARoundRestartShowsItsResultAndRestartsOnlyAModeOfRounds) {
    // The HUD's system messages alone, without the rest of the HUD's kinds.
    if (!types().find<SystemMessages>()) types().add<SystemMessages>("SystemMessages");
    // The type registry is shared by the tests of one process, so a type is added only if an
    // earlier test has not done so.
    if (!types().find<UIHUD>()) types().add<UIHUD>("UIHUD");
    Object& hudObject = game.runtime.createObject("HUD");
    auto hud = Ref<UIHUD>(&hudObject.addComponent<UIHUD>());
    hud->sm = Ref<SystemMessages>(&hudObject.addComponent<SystemMessages>());
    game.bcs->hud = hud;
    // Serves as a marker in the queue: if it is still there after the call, no result was shown.
    const SystemMessages::EntryDelay before{1, "before", glm::vec4(0.5f)};
    // Reads the last entry, so the list must not be empty when this is called.
    auto shown = [&] { return hud->sm->_list.back(); };

    // A mode without rounds is left alone: no result and no restart.
    game.bcs->gameTypeController =
        Ref<GameTypeControllerBase>(&game.bcs->object().addComponent<GameTypeControllerBase>());
    game.bcs->setGameProcess(GameProcess::game);
    hud->sm->_list = {before};
    game.bcs->NO->_RoundRestart(2, MessageInfo{});
    EXPECT_EQ(shown().text, "before") << "a mode without rounds shows no round result";
    EXPECT_EQ(game.bcs->gameProcess(), GameProcess::game);

    // RecordingMode derives from RoundGameType, and that makes it a mode of rounds for the
    // controller, unlike the plain base controller above.
    auto rounds = Ref<RecordingMode>(&game.bcs->object().addComponent<RecordingMode>());
    game.bcs->gameTypeController = rounds.template as<GameTypeControllerBase>();
    struct Case {
        // Flag 2 stands for blue and 1 for red; 0 and 3 both give the text for no survivors in
        // white. Any result outside these, here 4, shows nothing but still restarts the round.
        std::int32_t endFlag;
        bool shows;
        std::string text;
        glm::vec4 colour;
    };
    const Case cases[] = {
        {2, true, Localize::text("BCS_blue_win"), {0, 0, 1, 1}},
        {1, true, Localize::text("BCS_red_win"), {1, 0, 0, 1}},
        {3, true, Localize::text("BCS_endGame_noSuvivours"), {1, 1, 1, 1}},
        {0, true, Localize::text("BCS_endGame_noSuvivours"), {1, 1, 1, 1}},
        {4, false, "before", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endFlag);
        // Each pass leaves the process at restart, so it is put back to game before the next one.
        game.bcs->setGameProcess(GameProcess::game);
        hud->sm->_list = {before};
        game.bcs->NO->_RoundRestart(c.endFlag, MessageInfo{});
        // For flags 0 to 3 a single entry means the marker was replaced, not followed, by the
        // result. For flag 4 the single entry is the marker itself.
        ASSERT_EQ(hud->sm->_list.size(), 1u) << "the queue is emptied first";
        EXPECT_EQ(shown().text, c.text);
        if (c.shows) {
            EXPECT_EQ(shown().color, c.colour);
            EXPECT_FLOAT_EQ(shown().time, 10);
        }
        EXPECT_EQ(game.bcs->gameProcess(), GameProcess::restart) << "the round restarts";
    }
}

TEST_F(OfflineMatch, TeamModesEndByScoreOrClockAndTiesLose) {
    struct Case {
        const char* what;
        bool bounty;
        std::array<std::int32_t, 4> scores;
        int team;
        bool clockOut;
        bool ends;
        // Looked at only when the case ends the game.
        int win;
    };
    const Case cases[] = {
        {"red reaches the limit", false, {250, 10, 0, 0}, 0, false, true, 1},
        {"blue sees red reach it", false, {250, 10, 0, 0}, 1, false, true, 0},
        {"249 plays on", false, {249, 10, 0, 0}, 0, false, false, 0},
        {"a draw at time-out", false, {0, 0, 0, 0}, 0, true, true, 0},
        {"bounty ignores the limit", true, {300, 0, 0, 0}, 0, false, false, 0},
        {"bounty at time-out", true, {3, 1, 0, 0}, 0, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& bcs = *game.bcs;
        // The cases share one controller, so rounds stored by the previous case are dropped;
        // otherwise the size check and index 0 below would refer to an older result.
        bcs._egs.clear();
        bcs.ps = makeAvatar(0, 0);
        bcs.ps->team = c.team;
        bcs.teamScore = c.scores;
        const auto now = static_cast<std::int32_t>(game.runtime.realtimeSinceStartup());
        // The end time is in whole seconds: one second back counts as run out, and 100 ahead
        // cannot be reached during the test.
        bcs.gameEndTime = c.clockOut ? now - 1 : now + 100;
        bcs.setGameProcess(GameProcess::game);
        Object& o = game.runtime.createObject("Mode");
        TeamShooterController* mode =
            c.bounty ? &o.addComponent<BountyHuntingGame>() : &o.addComponent<TeamShooterController>();
        // The mode is disabled and ticked once by hand, so the outcome belongs to exactly one
        // evaluation of score and clock.
        mode->setEnabled(false);
        // This counter keeps growing over the cases, so only its difference is compared. It rises
        // by one for a win and stays the same for a loss or a draw.
        const int winners = bcs.bonusCounters.winnerTeam();
        mode->UpdateTick();
        EXPECT_EQ(bcs.gameProcess() == GameProcess::end, c.ends);
        if (c.ends) {
            ASSERT_EQ(bcs._egs.size(), 1u);
            EXPECT_EQ(bcs._egs[0].win, c.win);
            EXPECT_EQ(bcs.bonusCounters.winnerTeam() - winners, c.win);
        }
        game.runtime.destroy(o);
    }
}

TEST_F(OfflineMatch, TheTeamPanelNamesTheScoreThatEndsTheGame) {
    if (!types().find<UILabel>()) registerUiTypes(types());
    if (!types().find<UIHUD>()) types().add<UIHUD>("UIHUD");
    if (!types().find<HUDValue>()) types().add<HUDValue>("HUDValue");
    if (!types().find<HUDStatus>()) types().add<HUDStatus>("HUDStatus");
    auto& bcs = *game.bcs;
    Object& hudObject = game.runtime.createObject("HUD");
    UIHUD& hud = hudObject.addComponent<UIHUD>();
    Object& cell = game.runtime.createObject("Goal");
    HUDValue& goal = cell.addComponent<HUDValue>();
    // The mode reaches the label through the HUD's current status panel, the panel's list of
    // values and the value's label. All these links must be in place before Initialize runs.
    goal.lable = Ref<UILabel>(&cell.addComponent<UILabel>());
    goal.lable->setText("-");
    HUDStatus& panel = cell.addComponent<HUDStatus>();
    panel.values = {Ref<HUDValue>(&goal)};
    hud.curstat = Ref<HUDStatus>(&panel);
    bcs.hud = Ref<UIHUD>(&hud);
    for (GameType type : {GameType::teams, GameType::clanwar, GameType::BountyHunting}) {
        bcs.gameType = type;
        // Both the cached value and the text are cleared, so the 250 written for one mode cannot
        // pass for the result of the next.
        goal._cachedValue.reset();
        goal.lable->setText("-");
        Object& o = game.runtime.createObject("Mode");
        TeamShooterController* mode = type == GameType::BountyHunting
                                          ? &o.addComponent<BountyHuntingGame>()
                                          : &o.addComponent<TeamShooterController>();
        mode->Initialize();
        // Initialize writes the limit at once. A bounty game does not end by score, so it leaves
        // the placeholder alone.
        EXPECT_EQ(goal.lable->text(), type == GameType::BountyHunting ? "-" : "250")
            << static_cast<int>(type);
        game.runtime.destroy(o);
    }
}

TEST_F(OfflineMatch, FreeForAllEndsAsAWinWithThePlaceOfTheLocalPlayer) {
    auto& bcs = *game.bcs;
    bcs.ps = makeAvatar(0, 3);
    // The local player's place is found by matching this id against the rows of the table.
    bcs.ps->onlineId = 7;
    auto row = [](std::int32_t id) {
        BattleControllerScript::PlayerInfo r;
        r.Id = id;
        return r;
    };
    struct Case {
        std::vector<std::int32_t> ids;  ///< the table, best first
        int first, second;
    };
    // Alone in the table, the player earns no place. With two rows, position 0 counts as a first
    // place and position 1 as a second.
    const Case cases[] = {{{7}, 0, 0}, {{7, 3}, 1, 0}, {{3, 7}, 0, 1}};
    for (const Case& c : cases) {
        bcs._egs.clear();
        bcs.playersInfo.clear();
        for (std::int32_t id : c.ids) bcs.playersInfo.push_back(row(id));
        const int first = bcs.bonusCounters.firstPlace(), second = bcs.bonusCounters.secondPlace();
        bcs.gameEndTime = static_cast<std::int32_t>(game.runtime.realtimeSinceStartup()) - 1;
        bcs.setGameProcess(GameProcess::game);
        Object& o = game.runtime.createObject("Mode");
        o.addComponent<ShooterController>();
        // Here the mode stays enabled, so the frame itself runs its check and finds the clock run
        // out.
        game.frame();
        ASSERT_EQ(bcs._egs.size(), 1u) << c.ids.size() << " players";
        EXPECT_EQ(bcs._egs[0].win, 1) << "free-for-all always ends as a win";
        EXPECT_EQ(bcs.bonusCounters.firstPlace() - first, c.first);
        EXPECT_EQ(bcs.bonusCounters.secondPlace() - second, c.second);
        game.runtime.destroy(o);
        // An enabled mode that lingered would also act on the next case, so a frame runs after its
        // destruction before a new game is set up.
        game.frame();
    }
}

TEST_F(OfflineMatch, AMapChangeRaisesTheRoundAndOthersFollowEitherKey) {
    Object& holder = game.runtime.createObject("ObjectsHolder");
    auto oh = Ref<ObjectsHolderScript>(&holder.addComponent<ObjectsHolderScript>());
    oh->tempMap = std::make_shared<ObjectsHolderScript::TempMap>();
    oh->tempMap->GameType = GameType::survival;  // survival keeps the map
    // Removes the wait before the new round, so a few frames are enough for the change to take
    // effect.
    gps->SecondsToStartNewRound = 0;
    game.bcs->gameType = GameType::survival;
    // Gives -1 if the property is missing or not an integer, so a round that was never published
    // cannot be mistaken for round 0.
    auto round = [&] {
        const Value* r = rooms::findProperty(client.roomProperties(), "round");
        return r && r->isInteger() ? r->toInt64() : -1;
    };

    oh->AutoNextMap();
    EXPECT_EQ(round(), 1);
    EXPECT_EQ(rooms::findProperty(client.roomProperties(), "m")->toInt64(), 0) << "the map stayed";
    // Stops what AutoNextMap started on this object. If it went on running, it could end the game
    // in the frames below and hide which message caused it.
    oh->stopAllRoutines();

    // Another client hears of the change: an unchanged map alone is no change, a new round is.
    game.bcs->setGameProcess(GameProcess::game);
    // The changed properties arrive as a flat list of key and value in turn. Map 0 is the one the
    // room already has.
    holder.sendMessage("OnRoomPropertiesChanged", Arg(Arg::List{Arg("m"), Arg(std::int64_t(0))}));
    // The reaction may take several frames, so checking at once would prove little about a game
    // that is expected to go on.
    for (int i = 0; i < 5; ++i) game.frame();
    EXPECT_EQ(game.bcs->gameProcess(), GameProcess::game);
    holder.sendMessage("OnRoomPropertiesChanged", Arg(Arg::List{Arg("round"), Arg(std::int64_t(2))}));
    for (int i = 0; i < 5; ++i) game.frame();
    EXPECT_EQ(game.bcs->gameProcess(), GameProcess::end) << "the round change ended the running game";
}

TEST(LevelDecorations, TorchFlickersBillboardFacesTheCameraAndSpinnerTurnsEachFrame) {
    registerMatchTestTypes();
    if (!types().find<Light>()) registerRenderTypes(types());
    Runtime runtime(types());
    runtime.loadSceneNow("Level", Json::parse(R"({"objects": [
        {"name": "Eye", "tag": "MainCamera", "position": [0, 0, 10], "components": [{"type": "Camera"}]},
        {"name": "Torch", "components": [{"type": "Light"}, {"type": "TorchLightScript"}]},
        {"name": "Sign", "components": [{"type": "BillboardScript"}]},
        {"name": "Hidden", "layer": 14, "components": [{"type": "BillboardScript"}]},
        {"name": "Fan", "components": [{"type": "RotationPerFrame", "rotPerFrame": [0, 10, 0]}]}]})"));
    // Returns null when no object has the name, and callers use the result unchecked, so the names
    // must match those in the scene.
    auto find = [&](std::string_view name) {
        Object* found = nullptr;
        runtime.forEachObject(false, [&](Object& o) {
            if (o.name() == name) found = &o;
        });
        return found;
    };
    auto torch = find("Torch")->getComponent<TorchLightScript>();
    // At time 0 the torch is at 1.2, the middle of the range from 0.8 to 1.6 that the loop checks.
    EXPECT_FLOAT_EQ(torch->intensityAt(0), 1.2f);
    for (int i = 0; i < 36; ++i) {
        runtime.frame(1.0 / 10);
        const float intensity = find("Torch")->getComponent<Light>()->intensity();
        EXPECT_GE(intensity, 0.8f);
        EXPECT_LE(intensity, 1.6f);
    }
    // The sign stands at the origin and the camera at z = 10, so the direction towards the camera
    // is (0, 0, 1).
    EXPECT_NEAR(glm::dot(find("Sign")->transform().forward(), glm::vec3(0, 0, 1)), 1, 1e-4)
        << "the sign looks at the camera";
    EXPECT_FALSE(find("Hidden")->getComponent<BillboardScript>()->enabled())
        << "an editor object never turns";
    EXPECT_NEAR(glm::dot(find("Fan")->transform().forward(), glm::vec3(0, 0, 1)), 1, 1e-3)
        << "36 turns of ten degrees go full circle";
    // A fan that never turned would pass the full-circle check as well. One more frame must leave
    // it ten degrees off, where the dot product is about 0.985.
    runtime.frame(1.0 / 10);
    EXPECT_NEAR(glm::dot(find("Fan")->transform().forward(), glm::vec3(0, 0, 1)),
                std::cos(glm::radians(10.0f)), 1e-3);
    // No MatchGame owns this runtime, so the shutdown its destructor would do is called here.
    runtime.shutdown();
}

}  // namespace
}  // namespace vexa::testing
