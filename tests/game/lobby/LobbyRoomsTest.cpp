/*
 * Drives the lobby and the pre-battle room screen against a room server started for the test, with
 * one side a whole game runtime and the other a bare test client acting as a second player. A test
 * signs both in, connects, then alternates their frames through runUntil until the state it needs
 * has come back over the network. Checks are made on both sides, so a change by one player is
 * confirmed by what the other receives. The runtime also publishes itself through the static Vexa
 * members, which is why a Game resets them when it is built and again when it is torn down.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/base/Json.h"
#include "engine/base/Preferences.h"
#include "engine/rooms/RoomNet.h"
#include "engine/rooms/RoomRegions.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"
#include "game/account/AccountTypes.h"
#include "game/account/GameParamsScript.h"
#include "game/core/CoreTypes.h"
#include "game/core/IPlatform.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/lobby/PrivateRoomMenu.h"
#include "game/lobby/Registration.h"
#include "game/lobby/RoomDialogs.h"
#include "game/match/OnlineManager.h"
#include "tests/engine/rooms/TestRoom.h"
#include "tests/game/lobby/LobbyTypes.h"

namespace vexa::testing {
namespace {

/// The identity of a signed-in guest, as the phone platform gives it.
class GuestPlatform : public IPlatform {
public:
    std::string playerUID() const override { return uid; }
    platformType platform() const override { return platformType::mobile; }
    std::string uid;
};

// The type registry outlives a single test, so the static flag lets a second Game skip
// registration. The find checks cover types that are already registered by another route, and
// IPlatform goes in before GuestPlatform because the latter names it as its base.
void registerOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    registerLobbyScreenTypes();
    if (!types().find<IPlatform>()) types().add<IPlatform>("IPlatform");
    if (!types().find<GuestPlatform>()) types().add<GuestPlatform, IPlatform>("GuestPlatform");
}

/// One player's game: a runtime with the room service and the lobby manager, signed in as a guest.
struct Game {
    // The number n separates the players: it picks the guest account, the nickname and the
    // preferences file. With process id 4321 and n = 1 the file is vexa-lobby-test-4321-1.json, so
    // test processes running side by side do not share settings. The region list holds a single
    // entry, "local", pointing at the test's own server, and the template lookup given to net
    // returns null for any name.
    Game(const ServerProcess& server, int n)
        : preferences(std::filesystem::temp_directory_path(),
                      "vexa-lobby-test-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".json"),
          regions({{"local", server.roomsUrl()}}, preferences),
          net(runtime, client, [](std::string_view) -> Template* { return nullptr; }) {
        Vexa::reset();
        Vexa::attach(runtime);
        runtime.provide(client);
        runtime.provide(net);
        runtime.provide(regions);
        runtime.provide(settings);
        runtime.provide(preferences);
        // One sign-in feeds three places: the uid goes to the platform object, the id to the
        // profile and the token to the server script. They have to describe the same guest, and
        // they are in place before the manager is created.
        Guest guest = signIn(server, n);
        auto& platform = runtime.createObject("Platform").addComponent<GuestPlatform>();
        platform.uid = guest.uid;
        Vexa::SN = Ref<IPlatform>(&platform);
        auto& gps = runtime.createObject("Profile").addComponent<GameParamsScript>();
        gps.playerId = static_cast<std::int32_t>(guest.id);
        gps.setPlayerName("Player" + std::to_string(n));
        gps.playerLevel = 3;
        runtime.createObject("Server").addComponent<ServerScript>().secret_token = guest.token;
        runtime.createObject("Holder").addComponent<ObjectsHolderScript>();
        manager = Ref<OnlineManager>(&runtime.createObject("Lobby").addComponent<OnlineManager>());
        userId = std::to_string(guest.id);
    }
    // Shutdown runs in the destructor body, while the client, net, settings and preferences the
    // runtime was given are still alive. The static Vexa members are reset after that, so the next
    // test does not start with references into this runtime.
    ~Game() {
        runtime.shutdown();
        Vexa::reset();
        std::filesystem::remove(preferences.path());
    }

    // Members are built in declaration order whatever the initializer list says, and this order
    // matters: net takes the runtime and the client, and regions takes the preferences.
    // Destruction goes the other way, so net is gone before the two objects it was built on.
    RoomClient client{testClock, makeWebSocketTransport};
    // The comma operator runs the registration first and then passes types() on, so the runtime is
    // constructed with a registry that is already filled.
    Runtime runtime{(registerOnce(), types())};
    Preferences preferences;
    RoomRegions regions;
    RoomServiceSettings settings{"1.0", false};
    RoomNet net;
    Ref<OnlineManager> manager;
    // The guest id as text, the form in which other clients list this player as
    // RoomPlayer::userId.
    std::string userId;
};

/// Runs the game's frames and the peer's until `done` holds; false after 30 s.
bool runUntil(Game& game, TestClient& peer, const std::function<bool()>& done) {
    const double deadline = testClock() + 30;
    while (testClock() < deadline) {
        game.runtime.frame(1.0 / 60);
        peer.frame();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Null means either that the room is not listed yet or that it is listed without this key, so
// waiting for a non-null result covers both.
const Value* listedProperty(const RoomClient& c, const std::string& room, const std::string& key) {
    for (const RoomInfo& r : c.roomList())
        if (r.name == room) return rooms::findProperty(r.properties, key);
    return nullptr;
}

TEST(LobbyRooms, APrivateRoomsPasswordReachesOnlyTheRoomServer) {
    ServerProcess server;
    Game game(server, 1);
    TestClient peer(server, 2);
    peer.connect();
    game.manager->Connect();
    ASSERT_TRUE(runUntil(game, peer, [&] { return game.client.inLobby() && peer.client.inLobby(); }));
    const auto& me = game.client.localProperties();
    EXPECT_EQ(rooms::findProperty(me, "nickname")->get<std::string>(), "Player1");
    // The 3 is the playerLevel that Game put into the profile.
    EXPECT_EQ(rooms::findProperty(me, "l")->get<std::int16_t>(), 3);

    game.manager->createPrivate("Player1", static_cast<int>(GameType::teams), "s3cret", false);
    ASSERT_TRUE(runUntil(game, peer, [&] { return game.client.inRoom(); }));
    const std::string room = game.client.roomName();
    // Six characters of encoded data come before the visible name, so the text from index 6 on is
    // the name passed to createPrivate.
    EXPECT_EQ(room.substr(6), "Player1");
    ASSERT_TRUE(Vexa::OH->tempMap);
    EXPECT_TRUE(Vexa::OH->tempMap->privateRoom);
    EXPECT_TRUE(Vexa::OH->tempMap->CreatedGame);
    EXPECT_EQ(rooms::findProperty(game.client.roomProperties(), "m"), nullptr)
        << "a private room starts without a map";

    ASSERT_TRUE(runUntil(game, peer, [&] { return listedProperty(peer.client, room, "pw") != nullptr; }));
    EXPECT_EQ(listedProperty(peer.client, room, "pw")->get<std::string>(), "*")
        << "the lobby sees a marker only";

    peer.client.joinRoom(room, "wrong");
    // Being admitted also ends the wait, so a wrongly accepted password fails at the check below
    // at once instead of after the full timeout.
    ASSERT_TRUE(runUntil(game, peer, [&] {
        return peer.recorder.has("join failed 6") || peer.client.inRoom();
    })) << "the room server refuses a wrong password";
    EXPECT_FALSE(peer.client.inRoom());
    peer.client.joinRoom(room, "s3cret");
    ASSERT_TRUE(runUntil(game, peer, [&] { return peer.client.inRoom(); }));
    // The peer learns of its own admission before the creator hears of the newcomer: wait for
    // the creator's side too instead of reading its player list at once.
    EXPECT_TRUE(runUntil(game, peer, [&] { return game.client.players().size() == 2u; }))
        << "the creator sees " << game.client.players().size() << " players";
}

TEST(LobbyRooms, AClanMembersNicknameCarriesTheTagInCapitals) {
    ServerProcess server;
    Game game(server, 1);
    // This peer does not connect; it is here because runUntil steps two sides.
    TestClient peer(server, 2);
    ClanInfo clan;
    clan.id = 7;
    // Lower-case Cyrillic makes the test cover more than ASCII: upper-casing byte by byte in the
    // plain C locale would leave these letters unchanged.
    clan.shortName = "щит";
    // The clan has to be in the profile before Connect, since the properties checked once the
    // lobby is reached already carry it.
    Vexa::GPS->clan = clan;
    game.manager->Connect();
    ASSERT_TRUE(runUntil(game, peer, [&] { return game.client.inLobby(); }));
    const auto& me = game.client.localProperties();
    EXPECT_EQ(rooms::findProperty(me, "nickname")->get<std::string>(), "[ЩИТ]Player1");
    ASSERT_NE(rooms::findProperty(me, "clan"), nullptr);
    EXPECT_EQ(rooms::findProperty(me, "clan")->get<std::int32_t>(), 7);
    // The signed text is the nickname followed directly by the version from the Game settings:
    // "[ЩИТ]Player1" and "1.0" give "[ЩИТ]Player11.0", so the double 1 is intended.
    EXPECT_EQ(rooms::findProperty(me, "sig")->get<std::string>(),
              OnlineManager::BuildOnlineSig("[ЩИТ]Player11.0"))
        << "the signature covers the version without the phone's letter";
}

TEST(LobbyRooms, ThePasswordDialogJoinsWithTheTypedTextAndTheRoomScreenFollowsTeams) {
    ServerProcess server;
    Game game(server, 3);
    TestClient peer(server, 4);
    peer.connect();
    game.manager->Connect();
    ASSERT_TRUE(runUntil(game, peer, [&] { return game.client.inLobby() && peer.client.inLobby(); }));

    // The peer opens a private team room with a password; the lobby table shows it locked.
    RoomOptions options;
    options.maxPlayers = 10;
    options.lobbyKeys = {"m", "pw"};
    const std::string room = OnlineManager::encodeRoomName(std::string("Peer"), 4, 0);
    // The password travels as its own argument and is not put into the options, yet the manager's
    // record of the room shows "*" under roomPassword.
    peer.client.createRoom(room, options, "open sesame");
    ASSERT_TRUE(runUntil(game, peer, [&] {
        for (const auto& r : game.manager->rooms)
            if (r.name == room) return true;
        return false;
    }));
    // The record is a copy, so the dialog's room does not depend on the manager's list, which may
    // change with later frames. No frame runs between the wait above and this loop, so the room is
    // still found.
    OnlineManager::RoomsInfo record;
    for (const auto& r : game.manager->rooms)
        if (r.name == room) record = r;
    EXPECT_EQ(record.roomPassword, "*");
    EXPECT_EQ(record.gameType, 4);

    auto& dialogObject = game.runtime.createObject("password_dialog");
    auto& dialog = dialogObject.addComponent<PasswordDialog>();
    auto& input = game.runtime.createObject("input").addComponent<UIInput>();
    dialog.input = Ref<UIInput>(&input);
    dialog.room = record;
    game.runtime.frame(1.0 / 60);

    game.manager->popup = Ref<Object>(&game.runtime.createObject("popup"));
    // One extra character makes this a near miss of the real password, "open sesame".
    input.setValue("open sesame?");
    dialog.OnClick();
    EXPECT_FALSE(dialogObject.activeSelf()) << "the dialog closes either way";
    EXPECT_EQ(game.manager->_process, OnlineManager::Process::play);
    EXPECT_TRUE(game.manager->popup->activeSelf());
    ASSERT_TRUE(runUntil(game, peer, [&] { return !game.manager->popup->activeSelf(); }))
        << "a refused join hides the waiting overlay";
    // The overlay going away does not by itself prove the join was dropped, so thirty more frames
    // give a late admission the chance to show up.
    for (int i = 0; i < 30; ++i) game.runtime.frame(1.0 / 60), peer.frame();
    EXPECT_FALSE(game.client.inRoom());

    // The first click deactivated the dialog, so it has to be shown again before the second
    // attempt.
    dialogObject.setActive(true);
    input.setValue("open sesame");
    dialog.OnClick();
    ASSERT_TRUE(runUntil(game, peer, [&] { return game.client.inRoom(); }));
    EXPECT_FALSE(Vexa::OH->tempMap->CreatedGame);
    EXPECT_TRUE(Vexa::OH->tempMap->privateRoom);

    // The room screen: two team lists; entering takes team 0, the peer's choice moves its row.
    auto rowTemplate = std::make_unique<Template>(
        game.runtime, "Row", Json::parse(R"({"name": "Row", "components": [{"type": "TabRow"}]})"));
    auto& screen = game.runtime.createObject("PrivateRoomMenu");
    auto& menu = screen.addComponent<PrivateRoomMenu>();
    // The menu gets a reference while rowTemplate keeps ownership, so rowTemplate must live as
    // long as frames that may create rows are run.
    menu.rowPrefab = Ref<Template>(rowTemplate.get());
    std::vector<Ref<Object>> columnContainers;
    // Layout 0 gets one column and layout 1 gets two, team0 and team1. Containers are collected
    // for layout 1 alone, so an index into columnContainers is also a team number.
    for (int layout = 0; layout < 2; ++layout) {
        Object& mode = game.runtime.createObject("mode" + std::to_string(layout));
        for (int c = 0; c <= layout; ++c) {
            Object& column = game.runtime.createObject("team" + std::to_string(c));
            column.setParent(&mode);
            auto& list = column.addComponent<TeamShortList>();
            Object& container = game.runtime.createObject("container");
            container.setParent(&column);
            list.container = Ref<Object>(&container);
            Object& join = game.runtime.createObject("join");
            join.setParent(&column);
            list.join = Ref<UIButton>(&join.addComponent<UIButton>());
            if (layout == 1) columnContainers.emplace_back(&container);
        }
        menu.modes.emplace_back(&mode);
    }
    auto rowsIn = [&](int column) {
        return columnContainers[static_cast<std::size_t>(column)]->childCount();
    };
    ASSERT_TRUE(runUntil(game, peer, [&] { return menu._myteam == 0; }));
    EXPECT_TRUE(menu.modes[1]->activeSelf());
    EXPECT_FALSE(menu.modes[0]->activeSelf());
    EXPECT_FALSE(menu._teams[0]->join->object().activeSelf()) << "no join button for one's own team";
    EXPECT_TRUE(menu._teams[1]->join->object().activeSelf());
    EXPECT_EQ(rowsIn(0), 1u) << "the peer has no team yet and no row";

    // Merging changes the peer's own copy; the publish call that follows is what lets the game see
    // team 1.
    rooms::mergeProperties(peer.client.localProperties(), {{"t", Value(std::int32_t{1})}});
    peer.client.publishLocalProperties();
    ASSERT_TRUE(runUntil(game, peer, [&] { return rowsIn(1) == 1; }));
    EXPECT_EQ(rowsIn(0), 1u);
    Ref<TabRow> peerRow = columnContainers[1]->child(0).getComponent<TabRow>();
    ASSERT_TRUE(peerRow);
    EXPECT_EQ(peerRow->serviceId, peer.id());
    EXPECT_EQ(peerRow->UID, peer.credentials.uid) << "the row opens the player's platform page";
    EXPECT_FALSE(peerRow->isCurrent());

    // The local player changes sides; the peer sees it.
    menu._teams[1]->join->onClick.add([&menu] { menu.OnJoinTeam(); });
    {
        // OnJoinTeam takes no argument, so the pressed button is handed over through the shared
        // UIButton::current(). It is set to team 1's button for the call and cleared afterwards,
        // so no later handler finds a stale one.
        Ref<UIButton>& current = UIButton::current();
        current = menu._teams[1]->join;
        menu.OnJoinTeam();
        current = {};
    }
    ASSERT_TRUE(runUntil(game, peer, [&] {
        for (const RoomPlayer& p : peer.client.players())
            if (p.userId == game.userId) {
                const Value* t = rooms::findProperty(p.properties, "t");
                // The property may still be absent or hold another type, so both are ruled out
                // before the value is read.
                return t && t->isInteger() && t->toInt64() == 1;
            }
        return false;
    }));
    // Checking both counts shows the local player's row moved: a leftover copy would keep team 0
    // at one row.
    ASSERT_TRUE(runUntil(game, peer, [&] { return rowsIn(1) == 2 && rowsIn(0) == 0; }));
}

TEST(LobbyRooms, ABattleRoyaleRoomsNewMasterStartsTheCountdownRatherThanTheBattle) {
    ServerProcess server;
    Game game(server, 7);
    TestClient peer(server, 8);
    peer.connect();
    game.manager->Connect();
    ASSERT_TRUE(runUntil(game, peer, [&] { return game.client.inLobby() && peer.client.inLobby(); }));

    // The peer's battle-royale room holds no countdown yet; the game joins it as a guest.
    RoomOptions options;
    options.maxPlayers = 20;
    options.lobbyKeys = {"m", "pw"};
    // Neither "timeState" nor "def" is among the starting properties, so whichever turns up later
    // was written after the room was created.
    options.properties = {{"_m", Value(std::int64_t{0})}};
    const std::string room = OnlineManager::encodeRoomName(std::nullopt, 10, 0);
    peer.client.createRoom(room, options);
    ASSERT_TRUE(runUntil(game, peer, [&] { return peer.client.inRoom(); }));
    game.client.joinRoom(room, "");
    // The peer must count two players before it leaves, so that there is someone to inherit the
    // room.
    ASSERT_TRUE(
        runUntil(game, peer, [&] { return game.client.inRoom() && peer.client.players().size() == 2; }));
    // Without this precondition the later wait for isMaster() could pass with no change of master
    // at all.
    ASSERT_FALSE(game.client.isMaster());
    auto& menu = game.runtime.createObject("PrivateRoomMenu").addComponent<PrivateRoomMenu>();
    // These frames let the menu run as an ordinary player's before the master changes.
    for (int i = 0; i < 5; ++i) game.runtime.frame(1.0 / 60);

    // The room's master leaves: the game takes over with enough players and no countdown noticed.
    peer.client.leaveRoom();
    ASSERT_TRUE(runUntil(game, peer, [&] { return game.client.isMaster(); }));
    // Either property ends the wait, so an immediate battle is reported by the "def" check rather
    // than as a timeout.
    ASSERT_TRUE(runUntil(game, peer, [&] {
        return rooms::findProperty(game.client.roomProperties(), "timeState") != nullptr ||
               rooms::findProperty(game.client.roomProperties(), "def") != nullptr;
    }));
    EXPECT_EQ(rooms::findProperty(game.client.roomProperties(), "def"), nullptr)
        << "the battle started at once";
    const Value* start = rooms::findProperty(game.client.roomProperties(), "timeState");
    ASSERT_TRUE(start && start->isInteger());
    EXPECT_GT(static_cast<double>(start->toInt64()), game.client.roomTime()) << "the countdown lies ahead";
    // TimeToBattle holds the moment of the start on the room clock, not the seconds left, so it
    // equals the published value.
    EXPECT_FLOAT_EQ(menu.TimeToBattle, static_cast<float>(start->toInt64()));
}

TEST(LobbyRooms, QuickPlayJoinsAListedGameOrCreatesOneOnAMapOfTheType) {
    ServerProcess server;
    Game game(server, 5);
    TestClient peer(server, 6);
    ObjectsHolderScript::BuiltInMap map;
    map.name = "Quarry";
    map.sceneName = "Quarry";
    map.playersMax = 8;
    // Each game type has its own bit, so this map is offered for team games and no other type.
    map.gameTypesFlags = 1 << static_cast<int>(GameType::teams);
    Vexa::OH->builtInMaps = {map};
    peer.connect();
    // Connect() is not called in this test: QuickPlay has to bring the game online by itself
    // before it can look for a room.
    game.manager->QuickPlay(-1);
    ASSERT_TRUE(runUntil(game, peer, [&] { return game.client.inRoom(); })) << "an empty lobby makes a room";
    const std::string made = game.client.roomName();
    EXPECT_EQ(made[0], OnlineManager::encodeRoomName(std::nullopt, 4, 0)[0])
        << "team shooting when any is wanted";
    const Value* m = rooms::findProperty(game.client.roomProperties(), "m");
    ASSERT_TRUE(m && m->is<std::int64_t>());
    // Quarry is the sole entry in builtInMaps, so its index is 0.
    EXPECT_EQ(m->get<std::int64_t>(), 0);
    EXPECT_EQ(game.client.roomMaxPlayers(), 8) << "the map's limit holds";
    EXPECT_EQ(game.manager->_process, OnlineManager::Process::quickPlay);

    // Back in the lobby, a started game of the peer's is joined rather than a new one made.
    game.client.leaveRoom();
    RoomOptions options;
    options.maxPlayers = 10;
    options.lobbyKeys = {"m", "pw"};
    options.properties = {{"m", Value(std::int64_t{0})}};
    // Type 2 differs from the type 4 that QuickPlay(-1) used for its own room above, so joining
    // this one shows that -1 accepts a listed game of another type.
    const std::string listed = OnlineManager::encodeRoomName(std::nullopt, 2, 0);
    ASSERT_TRUE(runUntil(game, peer, [&] { return game.client.inLobby() && peer.client.inLobby(); }));
    peer.client.createRoom(listed, options);
    // The manager's own list must contain the room before QuickPlay is called; with the list still
    // empty it would create a room, as in the first half.
    ASSERT_TRUE(runUntil(game, peer, [&] {
        for (const auto& r : game.manager->rooms)
            if (r.name == listed) return true;
        return false;
    }));
    game.manager->QuickPlay(-1);
    ASSERT_TRUE(runUntil(game, peer, [&] { return game.client.inRoom(); }));
    EXPECT_EQ(game.client.roomName(), listed);
    EXPECT_FALSE(Vexa::OH->tempMap->CreatedGame);
}

}  // namespace
}  // namespace vexa::testing
