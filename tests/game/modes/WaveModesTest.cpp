/*
 * Lets the last-player and wave modes run on simulated time and reads their state at chosen
 * moments. OfflineWaves puts one client in an offline room as its master, so it also does the
 * master's work, such as moving the zombie waves on. Tests set the hub's players, end time and
 * process, add the mode component to the hub's object and then run frames. Time accumulates over a
 * test, so the checks depend on all the waits before them.
 */
#include <gtest/gtest.h>

#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "game/modes/BattleRoyale.h"
#include "game/modes/Survival.h"
#include "game/modes/WaveModes.h"
#include "game/player/PlayerScript.h"
#include "tests/game/match/MatchFixture.h"

namespace vexa::testing {
namespace {

/// One client alone in an offline room, its own master client, with its hub.
struct OfflineWaves : ::testing::Test {
    void SetUp() override {
        if (!types().find<BoxCollider>()) registerPhysicsTypes(types());
        client.setOfflineMode(true);
        client.createRoom("asolo", RoomOptions{});
        game.frame();
        ASSERT_TRUE(client.inRoom());
        ASSERT_TRUE(game.makeHub());
    }

    Ref<PlayerScript> makeAvatar(int onlineId) {
        Object& o = game.runtime.createObject("Avatar");
        auto avatar = Ref<PlayerScript>(&o.addComponent<PlayerScript>());
        avatar->setEnabled(false);
        avatar->onlineId = onlineId;
        BattleControllerScript::PlayerInfo row;
        row.Id = onlineId;
        row.ps = avatar;
        row.Score = 0;
        game.bcs->playersInfo.push_back(row);
        return avatar;
    }

    // Counts a second as 60 frames and drops any part of a frame, so 4.5 runs 270 frames.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) game.frame();
    }

    RoomClient client{testClock, makeWebSocketTransport};
    MatchGame game{client};
};

TEST_F(OfflineWaves, BattleRoyaleAloneWinsFiveSecondsAfterTheChecksBegin) {
    game.bcs->gameType = GameType::BattleRoyale;
    game.bcs->ps = makeAvatar(1001);
    // Put far ahead, so the match clock cannot end the game before the rule under test does.
    game.bcs->gameEndTime = 1000000;
    auto& br = game.bcs->object().addComponent<BattleRoyale>();
    game.bcs->gameTypeController = Ref<GameTypeControllerBase>(&br);
    game.bcs->setGameProcess(GameProcess::game);
    game.frame();
    EXPECT_FALSE(br.canRespawn());
    EXPECT_FALSE(client.roomOpen()) << "the room closes to newcomers at the start";
    // The timeline adds up: at about 4.5 s nothing has been checked, at 5.5 s the lone player is
    // noticed and _state becomes 1, and at 11 s the 5 s wait is over and the win is recorded.
    seconds(4.5);
    EXPECT_EQ(br._state, 0) << "nothing is checked before timeToCheckStartRound";
    seconds(1);
    EXPECT_EQ(br._state, 1);
    EXPECT_EQ(game.bcs->gameProcess(), GameProcess::game) << "the end waits 5 s";
    seconds(5.5);
    EXPECT_EQ(game.bcs->_lastEndGameType, EndGameType::win);
    EXPECT_EQ(game.bcs->bonusCounters.firstPlace(), 1);
}

TEST_F(OfflineWaves, BattleRoyaleLosesWhenItsOwnAvatarDiesWhileAnotherLives) {
    game.bcs->gameType = GameType::BattleRoyale;
    game.bcs->ps = makeAvatar(1001);
    makeAvatar(1002);
    game.bcs->gameEndTime = 1000000;
    auto& br = game.bcs->object().addComponent<BattleRoyale>();
    game.bcs->setGameProcess(GameProcess::game);
    seconds(6);
    EXPECT_EQ(br._state, 0) << "two living players: nothing ends";
    // The other avatar is still alive, so this client loses without taking first place.
    game.bcs->ps->dead = true;
    seconds(6);
    EXPECT_EQ(game.bcs->_lastEndGameType, EndGameType::lose);
    EXPECT_EQ(game.bcs->bonusCounters.firstPlace(), 0);
}

TEST_F(OfflineWaves, BattleRoyaleReadsAZoneStartOutsideItsTableAsTheFirst) {
    // The table has no entry 9, so the room's value must not be used as an index; the zone falls
    // back to entry 0.
    client.setRoomProperties({{"def", Value(std::int32_t{9})}});
    game.frame();
    auto& br = game.bcs->object().addComponent<BattleRoyale>();
    game.frame();
    EXPECT_EQ(br.DefaultCubeParams, 0);
}

TEST_F(OfflineWaves, SurvivalShowsTheStandingAndCountsTheClockWithoutAnAvatar) {
    game.bcs->gameType = GameType::survival;
    game.bcs->currentNumPlayers = 1;
    // The end is given in whole seconds of the real-time clock, not as a length, so 100 is added
    // to the present moment.
    game.bcs->gameEndTime = static_cast<std::int32_t>(game.runtime.realtimeSinceStartup()) + 100;
    auto& survival = game.bcs->object().addComponent<Survival>();
    game.bcs->setGameProcess(GameProcess::game);
    // A spectator: the clock and the rest go on, the standing is skipped.
    seconds(1.5);
    EXPECT_EQ(survival.MaxLocalMonster, 30);
    EXPECT_EQ(game.bcs->gameProcess(), GameProcess::game);
}

TEST_F(OfflineWaves, SurvivalEndsLostWhenEveryPlayerIsDead) {
    game.bcs->gameType = GameType::survival;
    game.bcs->ps = makeAvatar(1001);
    game.bcs->currentNumPlayers = 1;
    // One dead out of one player means nobody is left, and the loss comes within 0.1 s although
    // the clock still has about 100 s to run.
    game.bcs->currentNumDeadPlayers = 1;
    game.bcs->gameEndTime = static_cast<std::int32_t>(game.runtime.realtimeSinceStartup()) + 100;
    game.bcs->object().addComponent<Survival>();
    game.bcs->setGameProcess(GameProcess::game);
    seconds(0.1);
    EXPECT_EQ(game.bcs->_lastEndGameType, EndGameType::lose);
}

TEST_F(OfflineWaves, ZombieMasterRunsTheWaveCycle) {
    game.bcs->currentNumPlayers = 1;
    auto& zombies = game.bcs->object().addComponent<ZombieMod>();
    game.frame();
    // This client is its room's master: it moves on to the pause before wave 0.
    seconds(0.2);
    EXPECT_EQ(zombies.state(), ZombieMod::State::prewave);
    // The first wave starts 1 s after the first step; with no monster kind it ends at once.
    seconds(1.5);
    EXPECT_EQ(zombies.survivalWaveNum, 1);
    // The end of a wave holds 5 s, then the next pause lasts 15 s.
    seconds(6);
    EXPECT_EQ(zombies.state(), ZombieMod::State::prewave);
    // About 7.7 s have passed. The wave ended near 1 s and its hold near 6 s, so the 15 s pause
    // runs to about 21 s and leaves some 13.
    EXPECT_GT(zombies.nextWaveTime - game.runtime.time(), 10);
}

TEST_F(OfflineWaves, HordeRaisesItsWaveEveryMinuteAndEndsAtTheAvatarsDeath) {
    game.bcs->ps = makeAvatar(1001);
    game.bcs->setGameProcess(GameProcess::game);
    auto& horde = game.bcs->object().addComponent<HordeController>();
    // Just over one minute, enough for a single raise of the wave and far too short for a second.
    seconds(61.5);
    EXPECT_EQ(horde.wave, 2);
    // Death reaches the mode as a message sent by name to the hub's object, so the avatar itself
    // need not die here.
    game.bcs->object().sendMessage("PlayerDie");
    EXPECT_TRUE(horde.playerDead);
    EXPECT_EQ(game.bcs->_lastEndGameType, EndGameType::lose);
}

}  // namespace
}  // namespace vexa::testing
