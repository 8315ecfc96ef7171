// The session holder: maps, the level start from a joined room, the end-of-match answers, the
// friends list, the error screens and the frame-rate meter.

#include <unistd.h>

#include "engine/rooms/RoomNet.h"
#include "game/account/Catalogues.h"
#include "tests/engine/rooms/TestRoom.h"
#include "tests/game/core/CoreFixture.h"

namespace vexa::testing {
namespace {

/// Counts the broadcasts the holder sends.
class Listener : public Component {
public:
    // The names registered here tie a broadcast to its counter; a message sent under another name
    // would leave both at zero.
    static void describe(Type<Listener>& type) {
        type.message("UpgradeTasks", &Listener::UpgradeTasks)
            .message("FrindProfilesUpdate", &Listener::FrindProfilesUpdate);
    }
    int upgrades = 0, profiles = 0;
    void UpgradeTasks() { ++upgrades; }
    void FrindProfilesUpdate() { ++profiles; }
};

// Bit n of the flags admits game type n, so 1 << 2 | 1 << 13 makes a map fit types 2 and 13. The
// id is left unset: the holder numbers the rows by their place in the table when it initialises.
ObjectsHolderScript::BuiltInMap map(std::string scene, int flags, bool editor = false, int playersMax = 12) {
    ObjectsHolderScript::BuiltInMap m;
    m.sceneName = std::move(scene);
    m.gameTypesFlags = flags;
    m.editor = editor;
    m.playersMax = playersMax;
    return m;
}

class SessionHolderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerTestTypes();
        // The type table outlives a suite, and the room fixture below inherits this set-up and
        // runs it again, so the type is added only when it is not yet there.
        if (!types().find<Listener>()) types().add<Listener>("Listener");
    }
    void SetUp() override {
        // The directory carries the test's name, so two tests never share a cache.
        dir =
            tempDir("holder-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        session = std::make_unique<Session>(dir / "cache");
        Object& o = session->runtime.createObject("Holder");
        holder = &o.addComponent<ObjectsHolderScript>();
        // The table must be filled before the first frame, in which the holder numbers it and
        // sorts out the available maps. Quarry fits types 2 and 13, Editor fits type 2 inside the
        // editor, Yard fits type 4.
        holder->builtInMaps = {map("Quarry", 1 << 2 | 1 << 13), map("Editor", 1 << 2, true),
                               map("Yard", 1 << 4)};
        gps = &session->runtime.createObject("Profile").addComponent<GameParamsScript>();
        // The holder's answers are written to the profile behind this global, so it must point to
        // this test's profile and not to one of an earlier session.
        Vexa::GPS = Ref<GameParamsScript>(gps);
        listener = &session->runtime.createObject("Listener").addComponent<Listener>();
        // One frame starts the components; the tests rely on the map ids being set from here on.
        session->frames(1);
    }
    void TearDown() override {
        // The session goes first because its cache lies in the directory that is removed next.
        session.reset();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::unique_ptr<Session> session;
    ObjectsHolderScript* holder = nullptr;
    GameParamsScript* gps = nullptr;
    Listener* listener = nullptr;
};

TEST_F(SessionHolderTest, MapTableLookups) {
    EXPECT_EQ(holder->availMaps.size(), 2u);
    EXPECT_EQ(holder->builtInMaps[2].Id, 2);
    ASSERT_NE(holder->findMapInfo("Yard"), nullptr);
    EXPECT_EQ(holder->findMapInfo("Yard")->Id, 2);
    // The 64-bit type picks the lookup by id rather than by scene name; an id beyond the table
    // gives null.
    EXPECT_EQ(holder->findMapInfo(std::int64_t{7}), nullptr);
    const auto shooter = static_cast<GameType>(2);
    EXPECT_EQ(holder->findMaps(shooter).size(), 1u);  // the editor's row is left out
    // The flag is static and would carry over into later tests, so it is put back right after the
    // check.
    ObjectsHolderScript::inEditor = true;
    EXPECT_EQ(holder->findMaps(shooter).size(), 2u);
    ObjectsHolderScript::inEditor = false;
    // Yard alone has bit 4, which leaves the random choice a single outcome: index 2.
    EXPECT_EQ(holder->randomMap(static_cast<GameType>(4)), 2);
    // Shifts count modulo 32, as the flags' bits do.
    EXPECT_EQ(holder->findMaps(static_cast<GameType>(34)).size(), 1u);
    // "m" is checked against the table and the catalogue's missions by id.
    MissionDesc mission;
    // A room names a mission by its negated id, so this one is reached as -7.
    mission.id = 7;
    mission.mapId = "Cave";
    MissionBox::init({mission});
    EXPECT_TRUE(holder->validRoomMap(0));
    EXPECT_FALSE(holder->validRoomMap(3));
    EXPECT_TRUE(holder->validRoomMap(-7));
    EXPECT_FALSE(holder->validRoomMap(-8));  // the catalogue would answer its first record
    // The smallest 64-bit number has no positive counterpart, so it must be refused before
    // anything negates it.
    EXPECT_FALSE(holder->validRoomMap(std::numeric_limits<std::int64_t>::min()));
    // The catalogue is static; it is emptied so that the following tests see no mission.
    MissionBox::init({});
}

TEST_F(SessionHolderTest, WavesAreCappedAndEarlyWavesEmptied) {
    ObjectsHolderScript::MonsterDesc a, b;
    // Thirty-five waves reach past the three of the second monster; from wave 3 on the first one
    // makes up the whole sum.
    a.waveCount = std::vector<int>(35, 10);
    // A first wave of 2 empties waves 0 and 1 of this monster. That has to happen before the sum
    // is taken: with its 4 still counted, wave 0 would scale the other monster to 6/14 of 10,
    // about 4, and not to the 6 expected below.
    b.wave = 2;
    b.waveCount = {4, 4, 4};
    holder->monsterPrefabName = {a, b};
    holder->DoWave();
    const auto& ra = holder->monsterPrefabName[0].waveCount;
    const auto& rb = holder->monsterPrefabName[1].waveCount;
    EXPECT_EQ(rb[0], 0);    // before its first wave
    EXPECT_EQ(ra[0], 6);    // cap 6 for wave 0
    EXPECT_EQ(ra[9], 10);   // cap 10, sum 10: unchanged
    EXPECT_EQ(ra[34], 10);  // cap 41 holds 10
    // Wave 2: cap 7, sum 14 → 5 each (7/14 × 10 = 5, and 7/14 × 4 = 2).
    EXPECT_EQ(ra[2], 5);
    EXPECT_EQ(rb[2], 2);
}

TEST_F(SessionHolderTest, EndOfMatchAnswersParseStrictly) {
    // The fields are a status, a text that is not parsed, then experience, frags, money and level.
    // A status of 0 means accepted.
    holder->SendLevelDoneDone("0^x^120^7^900^3");
    EXPECT_EQ(gps->playerExp, 120);
    EXPECT_EQ(gps->playerFrags, 7);
    EXPECT_EQ(gps->playerMoney, 900);
    EXPECT_EQ(gps->playerLevel, 3);
    holder->SendLevelDoneDone("1^0^1^1^1^1");  // refused: only logged
    EXPECT_EQ(gps->playerMoney, 900);
    // The fields are stored one after another as they are parsed, so experience already holds 5
    // when "z" throws.
    EXPECT_THROW(holder->SendLevelDoneDone("0^x^5^z^1^1"), std::exception);
    EXPECT_EQ(gps->playerExp, 5);  // what came before the bad field stays

    // This answer needs exactly six fields. Five or seven are dropped without an exception, unlike
    // a bad number above.
    for (const char* wrong : {"0^1^2^3^4", "0^1^2^3^4^5^6"}) holder->GetPlayerMoneyDone(wrong);
    EXPECT_EQ(gps->playerMoney, 900);
    // The money is the fourth field, 1234.
    holder->GetPlayerMoneyDone("0^1^2^1234^4^5");
    EXPECT_EQ(gps->playerMoney, 1234);

    // The second element of "avail" is the new balance. A mission's end stores it without a
    // broadcast, while a task's end also announces UpgradeTasks.
    holder->MissionEnd(R"({"avail":["1","50"],"mission":"3","score":"10"})");
    EXPECT_EQ(gps->playerMoney, 50);
    EXPECT_EQ(listener->upgrades, 0);
    holder->TaskEnd(R"({"avail":["1","60"],"task":"4","score":"100"})");
    EXPECT_EQ(gps->playerMoney, 60);
    EXPECT_EQ(listener->upgrades, 1);
    // Without "avail" there is no balance to store, and the answer throws instead of leaving the
    // old one silently.
    EXPECT_THROW(holder->TaskEnd(R"({"task":"4","score":"100"})"), std::exception);
}

TEST_F(SessionHolderTest, FriendsComeInPairsAndNamesByBatch) {
    // Fields come in pairs: a relation digit with the friend's uid behind it, then the id.
    // "1abc^17" is relation 1, uid "abc", id 17; "0^18" has an empty uid.
    holder->onFriendsIds905("1abc^17^0^18");
    ASSERT_EQ(holder->friends.size(), 2u);
    EXPECT_EQ(holder->friends[0]->id, 17);
    EXPECT_EQ(holder->friends[0]->type, 1);
    EXPECT_EQ(holder->friends[0]->uid, "abc");
    EXPECT_EQ(holder->friends[1]->id, 18);
    EXPECT_EQ(holder->friends[1]->uid, "");
    holder->onFriendsIds905("2abc^17");  // a known id: only its relation changes
    EXPECT_EQ(holder->friends.size(), 2u);
    EXPECT_EQ(holder->friends[0]->type, 2);
    // The full pair "3x^19" is added before the lone "1y" throws, which is why the list then holds
    // three friends.
    EXPECT_THROW(holder->onFriendsIds905("3x^19^1y"), std::exception);  // unpaired last field
    EXPECT_EQ(holder->friends.size(), 3u);
    // The uid must match as a whole: the prefix "ab" finds nobody.
    EXPECT_EQ(holder->FriendUID("abc"), "abc");
    EXPECT_FALSE(holder->FriendUID("ab").has_value());

    // A copied record puts id 18 at places 1 and 3, so the name has to reach all records of an id
    // and not just the first. Id 99 belongs to no friend and is passed over.
    holder->friends.push_back(std::make_shared<FriendRecord>(*holder->friends[1]));  // id 18 twice
    holder->cbLoadProfiles906(R"({"p":[{"id":"18","name":"Ann"},{"id":"99","name":"Nobody"}]})");
    EXPECT_EQ(holder->friends[1]->name, "Ann");
    EXPECT_EQ(holder->friends[3]->name, "Ann");
    EXPECT_EQ(holder->friends[0]->name, "");
    EXPECT_EQ(listener->profiles, 1);
    holder->cbLoadProfiles906(R"({"p":[]})");
    EXPECT_EQ(listener->profiles, 2);  // announced even when no name changed
    EXPECT_EQ(ObjectsHolderScript::IntArrayToString({1, 22, 333}), "1,22,333");
}

TEST_F(SessionHolderTest, OneConnectionErrorScreenPerSessionAndTheOthersEveryTime) {
    // The first connection error keeps its text; a later one changes nothing, whereas the update
    // and restart screens replace whatever is shown.
    holder->ServerError("timeout", "http://x/");
    EXPECT_TRUE(holder->isError);
    EXPECT_EQ(holder->errorText, "Connection error: timeout");
    holder->ServerError("again", "http://x/");
    EXPECT_EQ(holder->errorText, "Connection error: timeout");
    holder->UpdateApp();
    EXPECT_EQ(holder->errorText, "Please update app!");
    holder->RestartApp();
    EXPECT_EQ(holder->errorText, "Please restart app");
}

TEST_F(SessionHolderTest, FrameRateIsTheMeanOfAHalfSecondWindow) {
    holder->ResetFPS();
    // Sixteen frames of 1/30 s make 0.533 s, so the window closes and 16 / 0.533 gives 30. Fifteen
    // would stand right at the half second, where rounding decides.
    for (int i = 0; i < 16; ++i) holder->meterFrame(1.0f / 30, 1);  // just past half a second
    EXPECT_EQ(holder->GetFPS(), 30);
    holder->ResetFPS();
    EXPECT_EQ(holder->GetFPS(), 0);
    for (int i = 0; i < 16; ++i) holder->meterFrame(1.0f / 30, 0);  // paused
    EXPECT_EQ(holder->GetFPS(), 0);
    holder->CMD_fps({});
    EXPECT_TRUE(holder->showFPS);
    holder->CMD_fps({"fps"});
    EXPECT_FALSE(holder->showFPS);
}

TEST_F(SessionHolderTest, FullScreenTogglesAndLogsEachChange) {
    LogLines lines;
    holder->setFullScreen(true);
    holder->setFullScreen(false);
    EXPECT_FALSE(holder->fullScreen());
    EXPECT_TRUE(lines.hasInfo("Change fullscreen True"));
    EXPECT_TRUE(lines.hasInfo("Change fullscreen False"));
}

TEST_F(SessionHolderTest, NamesAreAskedForAHundredAtATimeFiveSecondsApart) {
    session->makeServer("http://127.0.0.1:1/");  // every request fails and logs one line
    session->frames(1);
    LogLines lines;
    std::string answer;
    // Builds "1^1^1^2^1^3" and so on: relation 1 with an empty uid before each id.
    for (int id = 1; id <= 250; ++id) answer += (id > 1 ? "^" : "") + std::string("1^") + std::to_string(id);
    holder->onFriendsIds905(answer);
    ASSERT_EQ(holder->friends.size(), 250u);
    // Counts the failed profile requests by their log lines: a line must begin with "Server Error"
    // and hold no "requestCode=", which tells these from other failed requests.
    auto profileRequests = [&] {
        int n = 0;
        for (const auto& e : lines.errors)  // the POSTs' addresses carry no fields
            n += e.rfind("Server Error", 0) == 0 && e.find("requestCode=") == std::string::npos;
        return n;
    };
    EXPECT_TRUE(session->runUntil([&] { return profileRequests() == 1; }));
    session->frames(60 * 4);  // four seconds: still one
    EXPECT_EQ(profileRequests(), 1);
    EXPECT_TRUE(session->runUntil([&] { return profileRequests() == 3; }));
    // Twelve more seconds span two further intervals, long enough for a fourth request to show if
    // the 250 ids were not used up.
    session->frames(60 * 12);
    EXPECT_EQ(profileRequests(), 3);  // 100, 100 and 50
}

// ---- From a joined room to the level --------------------------------------------------------------

class SessionHolderRoomTest : public SessionHolderTest {
protected:
    // The base fixture comes first because the room callbacks are sent to its holder. The
    // connection is opened last, when the callback targets are already in place.
    void SetUp() override {
        SessionHolderTest::SetUp();
        server = std::make_unique<ServerProcess>();
        const Guest guest = signIn(*server, 1);
        client = std::make_unique<RoomClient>(testClock, makeWebSocketTransport);
        // The lookup passed here answers null for any name it is asked for.
        net = std::make_unique<RoomNet>(session->runtime, *client, [](std::string_view) { return nullptr; });
        session->runtime.provide(*net);
        net->setCallbackTargets({Ref<Object>(&holder->object())});
        ss = &session->makeServer("http://127.0.0.1:1/");
        client->connect(server->roomsUrl(), RoomCredentials{"1.0", guest.id, guest.uid, guest.token, "1.0"});
        ASSERT_TRUE(session->runUntil([&] { return client->inLobby(); }));
    }
    void TearDown() override {
        // Taken down from the user to the used: the runtime must let go of the room net before it
        // is destroyed, the net refers to the client, and the session's runtime has to outlive the
        // net.
        session->runtime.withdraw(*net);
        net.reset();
        client.reset();
        server.reset();
        SessionHolderTest::TearDown();
    }
    // Creates a room with the given "m" and waits until it is joined. A failed assertion here
    // leaves only this helper; the calling test goes on.
    void create(const std::string& name, Value m) {
        RoomOptions options;
        options.properties = {{"m", std::move(m)}};
        options.lobbyKeys = {"m"};
        client->createRoom(name, options);
        ASSERT_TRUE(session->runUntil([&] { return client->inRoom(); }));
    }

    std::unique_ptr<ServerProcess> server;
    std::unique_ptr<RoomClient> client;
    std::unique_ptr<RoomNet> net;
    ServerScript* ss = nullptr;
};

TEST_F(SessionHolderRoomTest, ARoomWhoseMapNamesNothingIsLeftForTheMainMenu) {
    struct Case {
        const char* name;
        Value m;
    };
    // Three values that name no level: 99 lies beyond the table, "0" is a text and not a number,
    // and no mission has the id 12345.
    const Case cases[] = {
        {"2bad", Value(std::int64_t{99})}, {"2text", Value("0")}, {"2mission", Value(std::int64_t{-12345})}};
    for (const Case& c : cases) {
        LogLines lines;
        create(c.name, c.m);
        ASSERT_TRUE(session->runUntil([&] { return !client->inRoom(); })) << c.name;
        EXPECT_FALSE(client->queuePaused()) << c.name;
        EXPECT_FALSE(holder->isLoading()) << c.name;
        // The lobby must be reached again before the next case can create its room.
        ASSERT_TRUE(session->runUntil([&] { return client->inLobby(); })) << c.name;
    }
}

TEST_F(SessionHolderRoomTest, AJoinedRoomWithAMapStartsItsLevelOnceAfterTheMastersSecond) {
    LogLines lines;
    create("0r-cave", Value(std::int64_t{0}));
    // The master client waits a second before it pauses the queue and starts the load.
    session->frames(30);
    EXPECT_FALSE(client->queuePaused());
    ASSERT_TRUE(session->runUntil([&] { return client->queuePaused(); }));
    ASSERT_TRUE(holder->tempMap);
    // The "m" of 0 selects the first row of the table, and the map's name is taken from there.
    EXPECT_EQ(holder->tempMap->Id, 0);
    EXPECT_EQ(holder->tempMap->mapName, "Quarry");
    EXPECT_EQ(static_cast<int>(holder->tempMap->GameType), 13);  // "0" then "r": survival
    EXPECT_TRUE(holder->isLoading());
    EXPECT_TRUE(lines.hasInfo("Start game at MAP:0"));
    EXPECT_TRUE(client->inRoom());
}

TEST_F(SessionHolderRoomTest, ARoomWithoutAMapOpensTheLobby) {
    LogLines lines;
    create("2private", Value(ObjectsHolderScript::noMap));
    // A second and a half is longer than the master's wait, so a level start would have paused the
    // queue by now.
    session->frames(90);
    EXPECT_TRUE(lines.hasInfo("Lobby"));
    EXPECT_FALSE(client->queuePaused());
}

TEST_F(SessionHolderRoomTest, TheNextMapFitsTheRoomAndTheRoomTakesItsSize) {
    holder->builtInMaps = {map("Quarry", 1 << 2, false, 12), map("Big", 1 << 2, false, 16),
                           map("Small", 1 << 2, false, 8)};
    // Init has already run for the old table; clearing the flag makes it run again and number the
    // new rows.
    holder->initialized = false;
    holder->Init();
    // The next map is chosen at random, so several rounds are played to give a wrong choice the
    // chance to appear.
    for (int round = 0; round < 8; ++round) {
        RoomOptions options;
        options.maxPlayers = 12;
        options.properties = {{"m", Value(std::int64_t{0})}};
        client->createRoom("2round" + std::to_string(round), options);
        ASSERT_TRUE(session->runUntil([&] { return client->inRoom(); }));
        holder->tempMap = std::make_shared<ObjectsHolderScript::TempMap>();
        holder->tempMap->GameType = static_cast<GameType>(2);
        holder->AutoNextMap();
        const std::int64_t next = holder->tempMap->Id;
        EXPECT_NE(next, 1) << "a map larger than the room is never chosen";
        // The -1 remains if the room has no "m" at all, and then the comparison below fails.
        std::int64_t written = -1;
        for (const auto& [key, value] : client->roomProperties())
            if (key == "m") written = value.get<std::int64_t>();
        EXPECT_EQ(written, next);
        // Row 2 is Small with 8 places, which shrinks the room; Quarry keeps it at 12.
        EXPECT_EQ(client->roomMaxPlayers(), next == 2 ? 8 : 12);
        client->leaveRoom();
        ASSERT_TRUE(session->runUntil([&] { return client->inLobby(); }));
    }
}

}  // namespace
}  // namespace vexa::testing
