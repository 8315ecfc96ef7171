// The mission controllers: the monster spawner's choice, the clocks and the ways a mission ends.
#include "game/account/Catalogues.h"
#include "game/actors/RespawnPoints.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/match/NetworkObjectScript.h"
#include "game/match/WorldHolderScript.h"
#include "game/modes/Missions.h"
#include "tests/game/missions/GameFixture.h"

namespace vexa::testing {
namespace {

using MonsterDesc = ObjectsHolderScript::MonsterDesc;

// Builds one row of the monster table. An entry's position in waveCount is the wave number and its
// value is that wave's count, so kind({0, 1, 0}) takes part in wave 1 only. The other fields keep
// their defaults.
MonsterDesc kind(std::vector<int> waveCount) {
    MonsterDesc d;
    d.waveCount = std::move(waveCount);
    return d;
}

TEST(MissionSpawner, PicksAKindOfTheWaveAndSkipsKindsWhoseListStopsShort) {
    Random random(3);
    // Wave 1 has a count only in row 0. Wave 2 has one only in row 1, because row 2's list ends at
    // index 1. Wave 3 lies past the end of every list, so the answer is -1.
    const std::vector<MonsterDesc> table{kind({0, 1, 0}), kind({0, 0, 2}), kind({0, 0})};
    EXPECT_EQ(mission::chooseMonsterKind(table, 1, -1, random), 1);   // a kind given
    EXPECT_EQ(mission::chooseMonsterKind(table, 7, -1, random), -1);  // beyond the table
    // The chooser takes a random source, so a single call could be right by luck. Twenty calls
    // show that the answer stays fixed when only one row qualifies.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(mission::chooseMonsterKind(table, -1, 1, random), 0);
        EXPECT_EQ(mission::chooseMonsterKind(table, -1, 2, random), 1);  // kind 2 has no wave 2
        EXPECT_EQ(mission::chooseMonsterKind(table, -1, 3, random), -1);
        // Types below -1 draw a wave of 1 to 4 whatever the wave says.
        const int drawn = mission::chooseMonsterKind(table, -2, 3, random);
        // A drawn wave of 1 gives row 0, 2 gives row 1, and 3 or 4 give -1. Row 2 can't come up,
        // as its counts are all zero.
        EXPECT_TRUE(drawn == -1 || drawn == 0 || drawn == 1);
    }
}

TEST(MissionSpawner, ClocksAndTheWaitText) {
    // The clock drops the fraction instead of rounding, and a time below zero shows as 0.
    EXPECT_EQ(mission::clockSeconds(9.9f), 9);
    EXPECT_EQ(mission::clockSeconds(-3), 0);
    // The wait text rounds halves to the even number, unlike clockSeconds: 2.5 becomes 2 while 3.5
    // becomes 4. Plain half-up rounding would give 3 in the first case.
    EXPECT_EQ(MissionExitInTime::waitText(2.5f), "Ожидаем игроков 2");
    EXPECT_EQ(MissionExitInTime::waitText(3.5f), "Ожидаем игроков 4");
    LocalizeUtils::load("key;value\nmission_wait_players;Waiting for players\n");  // in the player's language
    EXPECT_EQ(MissionExitInTime::waitText(2.5f), "Waiting for players 2");
    // The loaded words are shared state, so they are dropped here and don't reach later tests.
    Localize::reset();
    EXPECT_EQ(mission::configAt({4, 5}, 1), 5);
    // An index past the end of the configuration reads as 0, so a short list needs no padding by
    // the caller.
    EXPECT_EQ(mission::configAt({4, 5}, 6), 0);
}

class Missions : public GameTest {
protected:
    // Sets the mission that a controller will find through Vexa::OH, so call it before
    // addMissionController. Each call makes a new holder and a new map, which lets the looped
    // tests start every case with fresh data.
    void mission(MissionType type, std::vector<int> config, int id = 3) {
        holder = &make<ObjectsHolderScript>("Holder");
        Vexa::OH = Ref<ObjectsHolderScript>(holder);
        holder->tempMap = std::make_shared<ObjectsHolderScript::TempMap>();
        holder->tempMap->missionId = id;
        holder->tempMap->missionType = type;
        holder->tempMap->missionConfig = std::move(config);
        // One kind with a monster in each of waves 0 to 4, so any wave drawn from 1 to 4 finds
        // something to spawn.
        holder->monsterPrefabName = {kind({1, 1, 1, 1, 1})};
    }
    ObjectsHolderScript* holder = nullptr;
};

TEST_F(Missions, EachKindGetsItsController) {
    mission(MissionType::reachTheExit, {0, 0, 0, 0, 0, 0});
    Object& host = runtime.createObject("Host");
    EXPECT_TRUE(addMissionController(host, MissionType::holdNSeconds).as<MissionHoldNSecond>());
    EXPECT_TRUE(addMissionController(host, MissionType::killNMonsters).as<MissionKillNMonsters>());
    EXPECT_TRUE(
        addMissionController(host, MissionType::killNMonstersInMSeconds).as<MissionKillMonstersInTime>());
    // Survival has no controller of its own here: it gets the one used for reaching the exit.
    EXPECT_TRUE(addMissionController(host, MissionType::survival).as<MissionReachTheExit>());
    auto timed = addMissionController(host, MissionType::reachTheExitInTime);
    ASSERT_TRUE(timed.as<MissionExitInTime>());
    // The timed exit waits for players, and still keeps the base's set-up.
    EXPECT_TRUE(timed->syncStart);
}

// The activators are matched by mission id. Each object starts in the state opposite to the one
// its own activator would give it, so a change can only come from that activator. No frame runs in
// between: adding the controller is enough.
TEST_F(Missions, TheMissionsOwnObjectsComeAndGo) {
    Object& shown = runtime.createObject("Shown");
    shown.setActive(false);
    Object& hidden = runtime.createObject("Hidden");
    auto& mine = make<MissionActivator>("Mine");
    mine.mission = 3;
    mine.enableObjects = {Ref<Object>(&shown)};
    mine.disableObjects = {Ref<Object>(&hidden)};
    Object& other = runtime.createObject("Other");
    other.setActive(false);
    auto& theirs = make<MissionActivator>("Theirs");
    theirs.mission = 4;
    theirs.enableObjects = {Ref<Object>(&other)};
    // The id is left at its default of 3, which matches the first activator and not the second,
    // whose mission is 4.
    mission(MissionType::reachTheExitInTime, {0, 30, 0, 0, 0, 0});
    addMissionController(runtime.createObject("Host"), MissionType::reachTheExitInTime);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_FALSE(other.activeSelf());
}

TEST_F(Missions, WithoutSpawnPointsNoMonsterIsMadeAndTheRunIsStamped) {
    mission(MissionType::holdNSeconds, {0, 60, -1, 0, 0, 0});
    auto& base = make<MissionBase>("Base");
    // Moves the clock on first, so that a stamp left from the start would fall well outside the
    // 1e-4 tolerance.
    advance(3);
    base.SpawnMonsters(-1, 1);
    // The time is stamped even though nothing could be spawned, so a failed attempt still counts
    // as a check.
    EXPECT_NEAR(base.lastCheckMonstersTime, runtime.time(), 1e-4);
    EXPECT_TRUE(runtime.findAllWithTag("Monster").empty());
}

TEST_F(Missions, AnExitWinsOnlyForALivingPlayer) {
    mission(MissionType::reachTheExit, {0, 0, 0, 0, 0, 0});
    BattleControllerScript& bcs = match();
    PlayerScript& ps = avatar(bcs);
    auto controller = addMissionController(bcs.object(), MissionType::reachTheExit);
    bcs.setGameProcess(GameProcess::game);
    ps.dead = true;
    // The same message is sent twice and only the dead flag differs. The refused attempt leaves
    // the mission running, and the later one by the living player still ends it, without a frame
    // in between.
    bcs.object().sendMessage("TriggerExitReached");
    EXPECT_EQ(bcs.gameProcess(), GameProcess::game);
    ps.dead = false;
    bcs.object().sendMessage("TriggerExitReached");
    EXPECT_EQ(bcs.gameProcess(), GameProcess::end);
}

TEST_F(Missions, KillsCountForTheLocalPlayerOnlyUntilTheTarget) {
    // The first entry is the target of 2 kills, and the second becomes the controller's aliveLimit
    // of 3.
    mission(MissionType::killNMonsters, {2, 3, -1, 1, 0, 0});
    BattleControllerScript& bcs = match();
    PlayerScript& ps = avatar(bcs);
    auto& other = make<PlayerScript>("Other");
    other.setEnabled(false);
    auto controller =
        addMissionController(bcs.object(), MissionType::killNMonsters).as<MissionKillNMonsters>();
    bcs.setGameProcess(GameProcess::game);
    frames(2);
    EXPECT_EQ(controller->aliveLimit, 3);
    // The other player's kill is ignored, so the count is 1 after both messages and the match goes
    // on. The local player's next kill makes it 2, which meets the target.
    bcs.object().sendMessage("KilledMonster", Arg(Ref<PlayerScript>(&other)));
    bcs.object().sendMessage("KilledMonster", Arg(Ref<PlayerScript>(&ps)));
    frames(1);
    EXPECT_EQ(controller->monsterKilled, 1);
    EXPECT_EQ(bcs.gameProcess(), GameProcess::game);
    bcs.object().sendMessage("KilledMonster", Arg(Ref<PlayerScript>(&ps)));
    frames(1);
    EXPECT_EQ(bcs.gameProcess(), GameProcess::end);
}

TEST_F(Missions, HoldingOutWinsAliveAndLosesDead) {
    for (bool dies : {false, true}) {
        // The second entry is the time to hold, 2 seconds. Advancing by 2.2 passes it, so both
        // runs are over when checked and only the kind of ending tells them apart.
        mission(MissionType::holdNSeconds, {0, 2, -1, 0, 0, 0});
        BattleControllerScript& bcs = match();
        avatar(bcs);
        addMissionController(bcs.object(), MissionType::holdNSeconds);
        bcs.setGameProcess(GameProcess::game);
        frames(1);
        if (dies) bcs.object().sendMessage("PlayerDie");
        advance(2.2);
        EXPECT_EQ(bcs.gameProcess(), GameProcess::end) << dies;
        EXPECT_EQ(bcs._lastEndGameType, dies ? EndGameType::lose : EndGameType::win);
        // The match must be gone before the next pass builds its own, and the frame lets the
        // removal finish.
        runtime.destroy(bcs.object());
        frames(1);
    }
}

TEST_F(Missions, TheExitMissionsBudgetStopsTheLevelBringingMonstersBack) {
    struct Case {
        int budget;
        double seconds;  // checks run a little after every 2 s
        int left;
    } cases[] = {{0, 5, 0}, {2, 5, -1}, {5, 2.5, 2}, {5, 5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budget);
        mission(MissionType::reachTheExit, {c.budget, 0, 0, 0, 0, 0});
        BattleControllerScript& bcs = match();
        bcs.NO = Ref<NetworkObjectScript>(&make<NetworkObjectScript>("Hub"));
        auto& level = make<WorldHolderScript>("Level");
        // Three points whose monsters are due back; with nobody to own them none comes, so every
        // check asks again while the budget lasts.
        for (int i = 0; i < 3; ++i) make<MonsterRespawnScript>("Point").secToRespawn[0] = 1;
        auto controller =
            addMissionController(bcs.object(), MissionType::reachTheExit).as<MissionReachTheExit>();
        controller->lastMonsterCheck = runtime.time();  // the clock runs on from the case before
        bcs.setGameProcess(GameProcess::game);
        frames(1);
        // Makes sure the level has found all three points. With fewer, the expected remainders
        // would not hold.
        ASSERT_EQ(level.monsterRespawnS.size(), 3u);
        advance(c.seconds);
        EXPECT_EQ(controller->frags, c.left);
        runtime.destroy(bcs.object());
        runtime.destroy(level.object());
        runtime.destroy(bcs.NO->object());
        // Points left over from one case would add to the next one's three and use up its budget
        // faster.
        for (const auto& p : runtime.findAll<MonsterRespawnScript>()) runtime.destroy(p->object());
        frames(1);
    }
}

}  // namespace
}  // namespace vexa::testing
