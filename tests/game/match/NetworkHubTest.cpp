#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/net/WebClient.h"
#include "game/account/GameParamsScript.h"
#include "game/actors/ItemPropsScript.h"
#include "game/core/AuxFunc.h"
#include "game/core/ServerScript.h"
#include "game/weapons/WeaponWorld.h"

#include "tests/game/match/MatchFixture.h"

namespace vexa::testing {
namespace {

/// A room of three: `master` (a bare client that created it), the game under test, and `peer`,
/// another bare client. The bare clients speak to the game's hub by its view id.
struct HubRoom : ::testing::Test {
    void SetUp() override {
        master.connect();
        peer.connect();
        ASSERT_TRUE(runMatch(game, {&master, &peer},
                             [&] { return master.client.inLobby() && peer.client.inLobby(); }));
        master.client.createRoom("4hub", RoomOptions{});
        ASSERT_TRUE(runMatch(game, {&master, &peer}, [&] { return master.client.inRoom(); }));
        gameClient.connect(server.roomsUrl(), credentialsOf(2));
        ASSERT_TRUE(runMatch(game, {&master, &peer}, [&] { return gameClient.inLobby(); }));
        gameClient.joinRoom("4hub");
        peer.client.joinRoom("4hub");
        ASSERT_TRUE(runMatch(game, {&master, &peer}, [&] {
            return gameClient.inRoom() && peer.client.inRoom() && gameClient.players().size() == 3;
        }));
        hub = game.makeHub();
        ASSERT_TRUE(hub);
        hubId = hub->view()->id();
        ASSERT_TRUE(runMatch(game, {&master, &peer},
                             [&] { return master.client.view(hubId) && peer.client.view(hubId); }));
        mode = Ref<RecordingMode>(&game.bcs->object().addComponent<RecordingMode>());
        game.bcs->gameTypeController = mode.template as<GameTypeControllerBase>();
        game.bcs->setGameProcess(GameProcess::game);
    }

    RoomCredentials credentialsOf(int n) {
        Guest g = signIn(server, n);
        RoomCredentials c;
        c.version = "1.0";
        c.id = g.id;
        c.uid = g.uid;
        c.token = g.token;
        c.v = "1.0";
        return c;
    }

    /// Sends from a bare client on the game's hub, then a marker the hub takes from anyone, and
    /// waits for the marker: whatever came before it has been handled by then.
    void sendThenMark(TestClient& from, const std::string& name, Value::List args) {
        const int before = game.bcs->teamScore[3];
        from.client.sendMessage(hubId, name, Target::All, std::move(args));
        from.client.sendMessage(hubId, "_ChangeTeamScore", Target::All,
                                {Value(std::int32_t(1)), Value(std::int32_t(3))});
        ASSERT_TRUE(runMatch(game, {&master, &peer}, [&] { return game.bcs->teamScore[3] == before + 1; }));
    }

    float secondsLeft() {
        return static_cast<float>(game.bcs->gameEndTime) -
               static_cast<float>(game.runtime.realtimeSinceStartup());
    }

    ServerProcess server;
    TestClient master{server, 1};
    TestClient peer{server, 3};
    RoomClient gameClient{testClock, makeWebSocketTransport};
    MatchGame game{gameClient};
    Ref<NetworkObjectScript> hub;
    Ref<RecordingMode> mode;
    std::int32_t hubId = 0;
};

TEST_F(HubRoom, MasterMessagesAreTakenOnlyFromTheMasterClient) {
    const std::int32_t endTime = game.bcs->gameEndTime;
    sendThenMark(peer, "_SendGameParams", {Value(5.0f)});
    sendThenMark(peer, "_SendGameParams_Teams",
                 {Value(std::int32_t(9)), Value(std::int32_t(9)), Value(std::int32_t(0)),
                  Value(std::int32_t(0)), Value(5.0f)});
    sendThenMark(peer, "_RoundRestart", {Value(std::int32_t(4))});
    EXPECT_EQ(game.bcs->teamScore[0], 0) << "a forged score from a peer is dropped";
    EXPECT_EQ(game.bcs->gameEndTime, endTime) << "a forged end time from a peer is dropped";
    EXPECT_EQ(game.bcs->gameProcess(), GameProcess::game) << "a forged round restart is dropped";

    // The master sends through the hub of another client, and is believed.
    const auto& s = game.bcs->teamScore;
    sendThenMark(master, "_SendGameParams_Teams",
                 {Value(std::int32_t(7)), Value(std::int32_t(2)), Value(s[2]), Value(s[3]), Value(100.0f)});
    EXPECT_EQ(game.bcs->teamScore[0], 7);
    EXPECT_EQ(game.bcs->teamScore[1], 2);
    EXPECT_NEAR(secondsLeft(), 100, 1.5);
    sendThenMark(master, "_RoundRestart", {Value(std::int32_t(4))});
    EXPECT_EQ(game.bcs->gameProcess(), GameProcess::restart);
}

TEST_F(HubRoom, OnlyTheMasterClientOrdersAMonster) {
    // The game knows one network template, the hub's own; an ordered "monster" of it is counted.
    auto madeHere = [&] {
        int n = 0;
        for (std::int32_t id : gameClient.viewIds())
            if (const RoomView* v = gameClient.view(id); v && v->isMine) ++n;
        return n;
    };
    const int before = madeHere();
    sendThenMark(peer, "_SpawnMonster", {Value("NetworkObject"), Value(glm::vec3(1, 2, 3))});
    EXPECT_EQ(madeHere(), before) << "a peer's order to create a monster is dropped";
    sendThenMark(master, "_SpawnMonster", {Value("NetworkObject"), Value(glm::vec3(1, 2, 3))});
    ASSERT_EQ(madeHere(), before + 1) << "the master client's order creates it here";
}

TEST_F(HubRoom, ARestartThatComesBeforeTheModeIsPlayedOnceTheModeIsThere) {
    // As for a joiner whose level is still loading when the buffered restart is replayed to him.
    game.bcs->gameTypeController.reset();
    sendThenMark(master, "_RoundRestart", {Value(std::int32_t(4))});
    EXPECT_EQ(game.bcs->gameProcess(), GameProcess::game);
    game.bcs->gameTypeController = mode.template as<GameTypeControllerBase>();
    ASSERT_TRUE(runMatch(game, {&master, &peer}, [&] {
        return game.bcs->gameProcess() == GameProcess::restart;
    })) << "the restart was lost";
    // It is played once.
    ASSERT_TRUE(
        runMatch(game, {&master, &peer}, [&] { return game.bcs->gameProcess() == GameProcess::game; }));
    for (int i = 0; i < 30; ++i) game.frame();
    EXPECT_EQ(game.bcs->gameProcess(), GameProcess::game);
}

TEST_F(HubRoom, NumbersAndNamesFromPeersAreChecked) {
    sendThenMark(peer, "_ChangeTeamScore", {Value(std::int32_t(5)), Value(std::int32_t(4))});
    sendThenMark(peer, "_ChangeTeamScore", {Value(std::int32_t(5)), Value(std::int32_t(-1))});
    EXPECT_EQ(game.bcs->teamScore[0] + game.bcs->teamScore[1] + game.bcs->teamScore[2], 0)
        << "a team outside 0 to 3 changes nothing";
    sendThenMark(peer, "_ChangeTeamScore", {Value(std::int32_t(-2)), Value(std::int32_t(1))});
    EXPECT_EQ(game.bcs->teamScore[1], -2) << "any player may score, also negatively";

    sendThenMark(peer, "_SendNetMessage", {Value("ExitGame")});
    EXPECT_EQ(mode->exits, 0) << "a peer's text may name only the bomb's message";
    EXPECT_TRUE(gameClient.inRoom());
    sendThenMark(peer, "_SendNetMessage", {Value("BombPlanted")});
    EXPECT_EQ(mode->bombPlanted, 1);
}

TEST_F(HubRoom, EitherIdNamesAPlayer) {
    const RoomPlayer* p = nullptr;
    for (const RoomPlayer& candidate : gameClient.players())
        if (candidate.actor == peer.client.localActor()) p = &candidate;
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->name, p->userId);
    const auto byName = NetworkObjectScript::actorsNamed(p->name);
    const auto byId = NetworkObjectScript::actorsNamed(p->userId);
    EXPECT_EQ(byName, std::vector<std::int32_t>{p->actor});
    EXPECT_EQ(byId, std::vector<std::int32_t>{p->actor});
    EXPECT_TRUE(NetworkObjectScript::actorsNamed("nobody").empty());
}

TEST_F(HubRoom, AKickCarriesTheProofOfTheServiceUserIdWhicheverIdNamedThePlayer) {
    // The game server checks the proof against the kicked account's game id, the room's user id.
    Object& serverObject = game.runtime.createObject("Server");
    auto ss = Ref<ServerScript>(&serverObject.addComponent<ServerScript>());
    ss->secret_token = "moderator-token";
    const RoomPlayer* p = nullptr;
    for (const RoomPlayer& candidate : gameClient.players())
        if (candidate.actor == peer.client.localActor()) p = &candidate;
    ASSERT_NE(p, nullptr);
    const std::string proof = AuxFunc::GetMD5(p->userId + "moderator-token");
    for (const std::string& named : {p->name, p->userId}) {
        SCOPED_TRACE(named);
        peer.recorder.lines.clear();
        hub->KickPlayer(named);
        auto kicked = [&] {
            for (const std::string& line : peer.recorder.lines)
                if (line.rfind("message _KickPlayer", 0) == 0) return true;
            return false;
        };
        ASSERT_TRUE(runMatch(game, {&master, &peer}, kicked));
        for (const std::string& line : peer.recorder.lines) {
            if (line.rfind("message _KickPlayer", 0) == 0) {
                EXPECT_NE(line.find(proof), std::string::npos) << line;
            }
        }
    }
    EXPECT_FALSE(master.recorder.has("message _KickPlayer on NetworkObject")) << "nobody else is kicked";
}

/// Server settings that make the first accounts moderators, so that the game under test may ban.
std::string writeModerators() {
    const std::string path =
        ::testing::TempDir() + "vexa-hub-moderators-" + std::to_string(getpid()) + ".json";
    std::ofstream(path) << R"({"moderators": [1, 2, 3, 4, 5, 6, 7, 8]})";
    return path;
}

/// A room that the game under test made, so that it is the master client, and two bare clients
/// that join it later, each with its hub.
struct MasterRoom : ::testing::Test {
    ~MasterRoom() override { std::filesystem::remove(settingsPath); }

    void SetUp() override {
        guest = signIn(server, 2);
        gameClient.connect(server.roomsUrl(),
                           RoomCredentials{"1.0", guest.id, guest.uid, guest.token, "1.0"});
        other.connect();
        newcomer.connect();
        ASSERT_TRUE(
            run([&] { return gameClient.inLobby() && other.client.inLobby() && newcomer.client.inLobby(); }));
        gameClient.createRoom("1master", RoomOptions{});
        ASSERT_TRUE(run([&] { return gameClient.inRoom(); }));
        ASSERT_TRUE(gameClient.isMaster());
    }

    bool run(const std::function<bool()>& done) { return runMatch(game, {&other, &newcomer}, done); }

    /// Joins the room, makes the client's hub and lets the game start its copy; the hub's view id.
    std::int32_t joinWithHub(TestClient& c) {
        c.client.joinRoom("1master");
        EXPECT_TRUE(run([&] { return c.client.inRoom(); }));
        const std::int32_t id = c.client.instantiate("NetworkObject", {}, {})->id;
        EXPECT_TRUE(run([&] { return gameClient.view(id) != nullptr; }));
        // The copy starts at the frame after it is made.
        for (int i = 0; i < 3; ++i) game.frame();
        return id;
    }

    /// Waits until `c` has what the game's own hub sends after now, so that whatever the game sent
    /// `c` before has arrived.
    void flushTo(TestClient& c) {
        const std::string marker = "message _ChangeTeamScore on NetworkObject 0 3";
        own->ChangeTeamScore(0, 3);
        ASSERT_TRUE(run([&] { return c.recorder.has(marker); }));
    }

    static bool anyLine(const TestClient& c, const std::string& prefix) {
        for (const std::string& line : c.recorder.lines)
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }

    /// Lets the game sign its requests to the game server as its own account.
    void connectGameServer() {
        settings.phpServer = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
        settings.passPhrase = kPassPhrase;
        game.runtime.provide(settings);
        game.runtime.provide(web);
        game.runtime.addHook(Stage::outside, [this] { web.poll(); });
        Object& account = game.runtime.createObject("Account");
        auto gps = Ref<GameParamsScript>(&account.addComponent<GameParamsScript>());
        gps->playerId = static_cast<std::int32_t>(guest.id);
        Vexa::GPS = gps;
        Object& serverObject = game.runtime.createObject("Server");
        serverObject.addComponent<ServerScript>().secret_token = guest.token;
        game.frame();
    }

    std::string settingsPath = writeModerators();
    ServerProcess server{{"--settings", settingsPath}};
    ClientSettings settings;
    WebClient web;
    RoomClient gameClient{testClock, makeWebSocketTransport};
    MatchGame game{gameClient};
    TestClient other{server, 3}, newcomer{server, 4};
    Guest guest;
    Ref<NetworkObjectScript> own;
};

TEST_F(MasterRoom, OnlyANewcomerToAZombieRoomGetsTheMastersBoxStates) {
    if (!types().find<ItemPropsScript>()) types().add<ItemPropsScript>("ItemPropsScript");
    if (!types().find<TestRespawnWeapons>()) types().add<TestRespawnWeapons>("TestRespawnWeapons");
    for (std::int32_t id : {7, 3}) {
        Object& o = game.runtime.createObject("Box");
        o.addComponent<ItemPropsScript>().id = id;
        o.addComponent<TestRespawnWeapons>().state =
            id == 3 ? TestRespawnWeapons::State::closed : TestRespawnWeapons::State::Open;
    }
    own = game.makeHub();
    ASSERT_TRUE(own);
    game.frame();
    EXPECT_EQ(own->boxStates(), (std::vector<std::uint8_t>{255, 1})) << "by map-item id; closed reads 255";

    // Another game type sends nothing at a hub's start.
    game.bcs->gameType = GameType::teams;
    joinWithHub(other);
    // In the zombie mode the master answers the newcomer's hub, to its owner alone.
    game.bcs->gameType = GameType::zombiemod;
    joinWithHub(newcomer);
    ASSERT_TRUE(
        run([&] { return newcomer.recorder.has("message _sendAllBoxes on NetworkObject bytes[2]"); }));
    flushTo(other);
    EXPECT_FALSE(anyLine(other, "message _sendAllBoxes"));
}

TEST_F(MasterRoom, ALateJoinerAsksTheMasterForTheTimeLeftAndInTeamModesTheScores) {
    own = game.makeHub();
    ASSERT_TRUE(own);
    const std::int32_t hub = joinWithHub(other);
    BattleControllerScript& bcs = *game.bcs;
    bcs.teamScore = {7, 2, 1, 0};
    struct Case {
        const char* why;
        GameMode mode;
        GameProcess process;
        std::int32_t secondsLeft;
        const char* answer;  // none: no answer
    };
    const Case cases[] = {
        {"a team mode", GameMode::teams, GameProcess::game, 100,
         "message _SendGameParams_Teams on NetworkObject 7 2 1 0 f:"},
        {"another mode", GameMode::shooter, GameProcess::game, 100,
         "message _SendGameParams on NetworkObject f:"},
        {"outside a running game", GameMode::teams, GameProcess::restart, 100, nullptr},
        {"less than a second left", GameMode::teams, GameProcess::game, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        bcs.gameMode = c.mode;
        bcs.setGameProcess(c.process);
        bcs.gameEndTime = static_cast<std::int32_t>(game.runtime.realtimeSinceStartup()) + c.secondsLeft;
        other.recorder.lines.clear();
        other.client.sendMessage(hub, "_SendMeGameParams", Target::Master, {});
        if (c.answer) {
            ASSERT_TRUE(run([&] { return anyLine(other, "message _SendGameParams"); }));
            std::string answer;
            for (const std::string& line : other.recorder.lines)
                if (line.rfind(c.answer, 0) == 0) answer = line;
            ASSERT_FALSE(answer.empty()) << other.recorder.lines.back();
            EXPECT_NEAR(std::stof(answer.substr(std::string(c.answer).size())), c.secondsLeft, 1.0);
        } else {
            // The game has read the request once a later message of the joiner has reached it.
            const std::int32_t score = bcs.teamScore[3];
            other.client.sendMessage(hub, "_ChangeTeamScore", Target::All,
                                     {Value(std::int32_t(1)), Value(std::int32_t(3))});
            ASSERT_TRUE(run([&] { return bcs.teamScore[3] == score + 1; }));
            flushTo(other);
            EXPECT_FALSE(anyLine(other, "message _SendGameParams"));
            bcs.teamScore[3] = score;
        }
    }
}

TEST_F(MasterRoom, ABanNamedByEitherIdReachesTheGameServerAndEveryClient) {
    connectGameServer();
    own = game.makeHub();
    ASSERT_TRUE(own);
    joinWithHub(other);
    joinWithHub(newcomer);
    const RoomPlayer* p = nullptr;
    for (const RoomPlayer& candidate : gameClient.players())
        if (candidate.actor == other.client.localActor()) p = &candidate;
    ASSERT_NE(p, nullptr);
    const std::string platformId = p->name, gameId = p->userId;
    // The game server knows the player by his platform id, which the others are told to ban too.
    const std::string told = "message _BanPlayer on NetworkObject \"" + platformId + "\"";
    ASSERT_FALSE(Vexa::IsBanned(platformId) || Vexa::IsBanned(gameId));
    for (const std::string& named : {gameId, platformId}) {
        SCOPED_TRACE(named);
        newcomer.recorder.lines.clear();
        own->BanPlayer(named);
        ASSERT_TRUE(run([&] { return newcomer.recorder.has(told); }));
        EXPECT_TRUE(Vexa::IsBanned(platformId));
        EXPECT_TRUE(Vexa::IsBanned(gameId)) << "the room drops his events";
    }

    // The game server refuses a moderator's ban of himself: its "0" bans nobody and tells nobody.
    newcomer.recorder.lines.clear();
    own->BanPlayer(guest.uid);
    // Queued requests are answered in order: once a later one is answered, so is the ban.
    bool answered = false;
    Vexa::SS->Request(1314, {{"uid", guest.uid}, {"p", "1"}}, [&](const std::string&) { answered = true; });
    ASSERT_TRUE(run([&] { return answered; }));
    flushTo(newcomer);
    EXPECT_FALSE(anyLine(newcomer, "message _BanPlayer"));
    EXPECT_FALSE(Vexa::IsBanned(guest.uid));
}

}  // namespace
}  // namespace vexa::testing
