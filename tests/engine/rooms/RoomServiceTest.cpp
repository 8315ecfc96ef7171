/*
 * Tests RoomClient against a ServerProcess, and in places offline, by comparing the lines,
 * messages and observed values each TestClient's recorder collects. Clients make progress only
 * when their frames run, so nearly every step is a call followed by runUntil over the clients
 * involved, with a condition that shows the step has arrived. Most tests use the fixture's server
 * and its helpers to reach the lobby or a shared room; those that need server options start their
 * own. Recorded lines are plain text such as "player joined" plus an id, and their order is often
 * part of the check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/engine/rooms/TestRoom.h"

namespace vexa::testing {
namespace {

// Only the keys named in lobbyKeys are shown to clients in the lobby, so a property such as
// "hidden" stays inside the room while "m" is listed.
RoomOptions lobbyRoom(Properties props = {}) {
    RoomOptions options;
    options.maxPlayers = 8;
    options.properties = std::move(props);
    options.lobbyKeys = {"m", "pw"};
    return options;
}

// Returns null when the room is not listed, which lets it serve as a wait condition. The pointer
// leads into the client's own list, so look it up again after running more frames.
const RoomInfo* listed(const RoomClient& c, const std::string& name) {
    for (const auto& r : c.roomList())
        if (r.name == name) return &r;
    return nullptr;
}

struct RoomsService : ::testing::Test {
    ServerProcess server;

    // Starts all connections first and then waits for them together. The helper returns void
    // because ASSERT_TRUE leaves a function with a bare return.
    void connectAll(const std::vector<TestClient*>& clients) {
        for (auto* c : clients) c->connect();
        ASSERT_TRUE(runUntil(clients, [&] {
            for (auto* c : clients)
                if (!c->client.inLobby()) return false;
            return true;
        }));
    }
    // Brings the host in first and then the guests one at a time, each waited for before the next
    // joins. The order in the room is therefore the order of the arguments, which the takeover
    // test relies on when it expects the first guest to become master.
    void enter(TestClient& host, std::vector<TestClient*> guests, const std::string& room,
               const std::string& password = {}) {
        std::vector<TestClient*> all{&host};
        all.insert(all.end(), guests.begin(), guests.end());
        host.client.createRoom(room, lobbyRoom(), password);
        ASSERT_TRUE(runUntil(all, [&] { return host.client.inRoom(); }));
        for (auto* g : guests) {
            g->client.joinRoom(room, password);
            ASSERT_TRUE(runUntil(all, [&] { return g->client.inRoom(); })) << g->id();
        }
    }
};

TEST_F(RoomsService, ClientsCreateListJoinAndSeeEachOther) {
    TestClient a(server, 1), b(server, 2);
    connectAll({&a, &b});
    EXPECT_EQ(a.client.userId(), a.id()) << "the user id is the game id";
    // Set before the room is created, so the values are already there when the other client joins
    // and reads them from the player list.
    a.client.localProperties() = {{"nickname", Value("Ann")}, {"l", Value(std::int16_t(7))}};
    a.client.createRoom("4a07xy", lobbyRoom({{"m", Value(std::int64_t(3))}, {"hidden", Value("x")}}));
    ASSERT_TRUE(runUntil({&a, &b}, [&] { return listed(b.client, "4a07xy") != nullptr; }));
    const auto* entry = listed(b.client, "4a07xy");
    EXPECT_EQ(entry->players, 1);
    EXPECT_EQ(entry->maxPlayers, 8);
    ASSERT_EQ(entry->properties.size(), 1u) << "only lobby keys are listed";
    EXPECT_EQ(entry->properties[0].second, Value(std::int64_t(3)));
    EXPECT_TRUE(a.recorder.has("created"));
    EXPECT_TRUE(a.client.isMaster());

    b.client.joinRoom("4a07xy");
    ASSERT_TRUE(
        runUntil({&a, &b}, [&] { return a.recorder.has("player joined " + b.id()) && b.client.inRoom(); }));
    // The creator comes first in the list, so index 0 is A as seen by B.
    ASSERT_EQ(b.client.players().size(), 2u);
    EXPECT_EQ(b.client.players()[0].name, a.credentials.uid);
    EXPECT_EQ(*rooms::findProperty(b.client.players()[0].properties, "l"), Value(std::int16_t(7)))
        << "player properties travel with the player";

    // An object with creation data, then messages in order, then observed state.
    a.recorder.writer = [](const RoomView&, ObservedStream& s) {
        // Two values of different types, so the comparison on the other side checks their order
        // and types as well as their contents.
        s.write(Value(std::uint8_t(1)));
        s.write(Value(glm::vec3(1, 2, 3)));
    };
    const RoomView* avatar =
        a.client.instantiate("Player", glm::vec3(5, 0, 5), glm::quat(), 0, {Value(std::int32_t(42))});
    ASSERT_NE(avatar, nullptr);
    std::int32_t id = avatar->id;
    EXPECT_GT(id, 1);
    // Numbered names make any loss or reordering visible when B's list is compared from _M0 to
    // _M4.
    for (int i = 0; i < 5; ++i) a.client.sendMessage(id, "_M" + std::to_string(i), Target::Others);
    a.client.setRoomProperties({{"m", Value(std::int64_t(4))}});
    // No frame has run since the call, so this line was recorded inside it; B gets the same line
    // only after a wait.
    EXPECT_EQ(a.recorder.lines.back(), "props m=i64:4") << "the writer hears at once";
    ASSERT_TRUE(
        runUntil({&a, &b}, [&] { return b.recorder.messages.size() == 5 && !b.recorder.observed.empty(); }));
    EXPECT_TRUE(b.recorder.has("view created Player"));
    const RoomView* copy = b.client.view(id);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isMine);
    EXPECT_EQ(copy->data, Value::List{Value(std::int32_t(42))});
    EXPECT_EQ(b.recorder.messages, (std::vector<std::string>{"_M0", "_M1", "_M2", "_M3", "_M4"}));
    EXPECT_EQ(b.recorder.observed.front(), (Value::List{Value(std::uint8_t(1)), Value(glm::vec3(1, 2, 3))}));
    EXPECT_TRUE(runUntil({&a, &b}, [&] { return b.recorder.has("props m=i64:4"); }));

    // Player properties are polled, not announced.
    a.client.localProperties().emplace_back("t", Value(std::int32_t(2)));
    // The line above only changes the local list; this call is what sends it. B looks the value up
    // in the player's properties, as no recorded line tells of it.
    a.client.publishLocalProperties();
    EXPECT_TRUE(runUntil({&a, &b}, [&] {
        const auto* v = rooms::findProperty(b.client.player(a.client.localActor())->properties, "t");
        return v && *v == Value(std::int32_t(2));
    }));

    // A message to all runs on the sender inside the call.
    a.client.sendMessage(id, "_Self", Target::All, {Value(std::int16_t(3))});
    EXPECT_EQ(a.recorder.lines.back(), "message _Self on Player i16:3");
    a.client.destroy(id);
    EXPECT_TRUE(runUntil({&a, &b}, [&] { return b.recorder.has("view destroyed Player"); }));
}

// Builds up a room history with kept and unkept parts, then lets a third client in and compares
// all it sees. The destroyed object and the message sent without buffering must leave no trace.
TEST_F(RoomsService, LateJoinerGetsLiveObjectsAndBufferedMessagesInOrder) {
    TestClient a(server, 1), b(server, 2), late(server, 3);
    connectAll({&a, &b, &late});
    enter(a, {&b}, "r");
    std::int32_t hub = a.client.instantiate("NetworkObject", {}, {})->id;
    a.client.sendMessage(hub, "_RoundRestart", Target::AllBuffered, {Value(std::int32_t(1))});
    std::int32_t gone = a.client.instantiate("Gone", {}, {})->id;
    // Sent to all but not buffered, so it reaches those present and must be missing from the late
    // client's list.
    a.client.sendMessage(hub, "_NotKept", Target::All);
    std::int32_t bHub = 0;
    ASSERT_TRUE(runUntil({&a, &b}, [&] { return b.recorder.has("view created Gone"); }));
    bHub = b.client.instantiate("NetworkObject2", {}, {})->id;
    b.client.sendMessage(bHub, "_SecondBuffered", Target::AllBuffered);
    a.client.destroy(gone);
    // A hearing B's message shows that it has passed through the server, so it is part of the room
    // before the third client joins.
    ASSERT_TRUE(
        runUntil({&a, &b}, [&] { return a.recorder.has("message _SecondBuffered on NetworkObject2"); }));

    late.client.joinRoom("r");
    ASSERT_TRUE(runUntil({&a, &b, &late}, [&] { return late.recorder.messages.size() == 2; }));
    // Keeps only the lines about views and messages. Calling rfind with position 0 and comparing
    // with 0 is a starts-with test.
    std::vector<std::string> seen;
    for (const auto& l : late.recorder.lines)
        if (l.rfind("view", 0) == 0 || l.rfind("message", 0) == 0) seen.push_back(l);
    // Each message comes right after the creation of its own object. The history is replayed in
    // its original order, not as all objects first and all messages after them.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "view created NetworkObject", "message _RoundRestart on NetworkObject 1",
                        "view created NetworkObject2", "message _SecondBuffered on NetworkObject2"}));
}

TEST_F(RoomsService, WhenTheMasterIsCutAnotherTakesOverWithTheRoomObjects) {
    TestClient a(server, 1), b(server, 2), c(server, 3);
    connectAll({&a, &b, &c});
    enter(a, {&b, &c}, "r");
    // The final true makes this an object of the room, which outlives its creator; the avatar
    // created next lacks it and goes when A goes.
    a.client.instantiate("Vehicle", {}, {}, 0, {}, true);
    a.client.instantiate("AvatarOfA", {}, {});
    // The avatar was created last, so once C has it the vehicle has arrived as well and A can be
    // cut.
    ASSERT_TRUE(runUntil({&a, &b, &c}, [&] { return c.recorder.has("view created AvatarOfA"); }));

    a.client.cutConnection();
    ASSERT_TRUE(runUntil({&a, &b, &c}, [&] {
        return b.recorder.has("master " + b.id()) && c.recorder.has("master " + b.id());
    }));
    EXPECT_TRUE(a.recorder.has("disconnected"));
    EXPECT_TRUE(b.client.isMaster());
    EXPECT_TRUE(c.recorder.has("view destroyed AvatarOfA"));
    // Checked after both remaining clients have named the new master, when the avatar's removal
    // has already been seen.
    EXPECT_FALSE(c.recorder.has("view destroyed Vehicle"));
    EXPECT_TRUE(b.recorder.has("ownership Vehicle"));

    // The new master streams the room object; the others follow it.
    std::int32_t vehicle = 0;
    // B did not create the vehicle and so has no id for it; it searches its views by template
    // name. Zero stands for not found.
    for (auto id : b.client.viewIds())
        if (b.client.view(id)->templateName == "Vehicle") vehicle = id;
    ASSERT_NE(vehicle, 0);
    EXPECT_TRUE(b.client.view(vehicle)->isMine);
    // This is the first writer the test sets, and it belongs to B, so what C observes comes from
    // the new master.
    b.recorder.writer = [](const RoomView&, ObservedStream& s) { s.write(Value(true)); };
    EXPECT_TRUE(runUntil({&b, &c}, [&] { return !c.recorder.observed.empty(); }));
}

// Follows one room with a password through the lobby list, a refused join, an accepted join and an
// attempt to overwrite the property. At each point another client can read only the marker "*"
// under "pw".
TEST_F(RoomsService, AWrongPasswordIsRefusedAndNoPasswordReachesAnotherClient) {
    TestClient a(server, 1), b(server, 2);
    connectAll({&a, &b});
    a.client.createRoom("4a00pw", lobbyRoom(), "s3cret");
    ASSERT_TRUE(runUntil({&a, &b}, [&] { return listed(b.client, "4a00pw") != nullptr; }));
    const auto* pw = rooms::findProperty(listed(b.client, "4a00pw")->properties, "pw");
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(*pw, Value("*"));

    b.client.joinRoom("4a00pw", "guess");
    ASSERT_TRUE(runUntil({&a, &b}, [&] { return b.recorder.has("join failed 6"); }));
    // The refusal leaves the client connected and outside the room, so it can try again at once
    // with the right password.
    EXPECT_FALSE(b.client.inRoom());
    b.client.joinRoom("4a00pw", "s3cret");
    ASSERT_TRUE(runUntil({&a, &b}, [&] { return b.client.inRoom(); }));
    EXPECT_EQ(*rooms::findProperty(b.client.roomProperties(), "pw"), Value("*"));

    // The marker cannot be overwritten, not even in the writer's own view of the room.
    a.client.setRoomProperties({{"pw", Value("0pen")}, {"t", Value(std::int32_t(1))}});
    EXPECT_EQ(*rooms::findProperty(a.client.roomProperties(), "pw"), Value("*"));
    // Two keys were written, but the recorded line names only "t".
    EXPECT_TRUE(a.recorder.has("props t=1")) << "the writer hears only the keys that apply";
    // Both keys went out in one call, so once "t" is there that update has been applied, and the
    // check of "pw" after it does not come too early.
    ASSERT_TRUE(runUntil({&a, &b}, [&] { return rooms::findProperty(b.client.roomProperties(), "t"); }));
    EXPECT_EQ(*rooms::findProperty(b.client.roomProperties(), "pw"), Value("*"));
}

TEST_F(RoomsService, DelayHookSlowsTheConnectionAndTheNextOne) {
    TestClient a(server, 1), b(server, 2);
    b.client.setTransportDelay(0.3);  // before there is any connection
    connectAll({&a, &b});
    // A ping of zero means that none has been measured yet, so both must be above zero before they
    // are compared.
    ASSERT_TRUE(runUntil({&a, &b}, [&] { return a.client.ping() > 0 && b.client.ping() > 0; }));
    EXPECT_LT(a.client.ping(), 0.2);
    EXPECT_GE(b.client.ping(), 0.3) << "a delay set beforehand holds for the connection made later";
    a.client.setTransportDelay(0.3);
    // The delay now applies to a connection that is already up, so the reading has to climb from
    // below 0.2 to at least 0.3.
    EXPECT_TRUE(runUntil({&a}, [&] { return a.client.ping() >= 0.3; }));
}

TEST_F(RoomsService, PausedQueueHoldsEventsAndRemakesCopiesOnResume) {
    TestClient a(server, 1), b(server, 2);
    connectAll({&a, &b});
    enter(a, {&b}, "r");
    std::int32_t id = a.client.instantiate("Avatar", {}, {})->id;
    ASSERT_TRUE(runUntil({&a, &b}, [&] { return b.recorder.has("view created Avatar"); }));

    b.client.setQueuePaused(true);
    // Done while paused, so the client has no copy when the message for it comes in.
    b.client.forgetCopy(id);  // a scene load took the copy away
    a.client.sendMessage(id, "_WhilePaused", Target::Others);
    ASSERT_TRUE(runUntil({&a, &b}, [&] { return a.client.ping() > 0; }));
    std::size_t before = b.recorder.lines.size();
    // Only B runs here; fifty frames that add no line show that the pause holds.
    for (int i = 0; i < 50; ++i) b.frame();
    EXPECT_EQ(b.recorder.lines.size(), before) << "nothing is delivered while paused";
    b.client.setQueuePaused(false);
    ASSERT_TRUE(runUntil({&a, &b}, [&] { return b.recorder.messages.size() == 1; }));
    // The index is the line count from before the resume, so this is the first thing delivered
    // afterwards. The message needs an object to land on, so the creation has to precede it.
    EXPECT_EQ(b.recorder.lines.at(before), "view created Avatar") << "the copy is made again first";
}

/// The same script against the server and offline gives the same callbacks.
TEST_F(RoomsService, OfflineModeGivesTheSameCallbacksAsOnline) {
    // The wait is passed in because the two runs need different ones: online it steps until the
    // server has answered, offline it allows a single frame.
    auto script = [](TestClient& t, const std::function<void(const std::function<bool()>&)>& wait) {
        RoomClient& c = t.client;
        c.createRoom("5a00zz", lobbyRoom({{"m", Value(std::int64_t(-3))}}));
        wait([&] { return c.inRoom(); });
        c.setRoomProperties({{"state", Value(std::int32_t(1))}});
        const RoomView* hub = c.instantiate("NetworkObject", {}, {});
        c.sendMessage(hub->id, "_ToAll", Target::All, {Value("x")});
        c.sendMessage(hub->id, "_ToMaster", Target::Master);
        // The player is alone in the room, so this reaches no one and has no line in the expected
        // list, while the message to the master comes back to the sender.
        c.sendMessage(hub->id, "_ToOthers", Target::Others);
        c.destroy(hub->id);
        c.leaveRoom();
        wait([&] { return !c.inRoom(); });
        // A few more frames, so that callbacks still due after the leave are recorded before the
        // lists are compared.
        for (int i = 0; i < 3; ++i) t.frame();
    };
    // Drops the lines about the connection and the room list, which an offline client has no
    // reason to share, and keeps those about the room itself.
    auto roomLines = [](const Recorder& r) {
        std::vector<std::string> out;
        for (const auto& l : r.lines)
            if (l != "connected" && l != "room list" && l != "room list changed") out.push_back(l);
        return out;
    };

    TestClient online(server, 1);
    online.connect();
    ASSERT_TRUE(runUntil({&online}, [&] { return online.client.inLobby(); }));
    script(online, [&](const std::function<bool()>& done) { ASSERT_TRUE(runUntil({&online}, done)); });

    TestClient offline(server, 2);
    offline.client.setOfflineMode(true);
    EXPECT_FALSE(offline.client.isConnected());
    script(offline, [&](const std::function<bool()>& done) {
        offline.frame();
        EXPECT_TRUE(done()) << "offline answers at once";
    });
    // The two runs are compared with each other and then with a written list, so a mistake common
    // to both would still be caught.
    EXPECT_EQ(roomLines(offline.recorder), roomLines(online.recorder));
    EXPECT_EQ(roomLines(online.recorder),
              (std::vector<std::string>{"created", "joined", "props state=1", "view created NetworkObject",
                                        "message _ToAll on NetworkObject \"x\"",
                                        "message _ToMaster on NetworkObject", "view destroyed NetworkObject",
                                        "left"}));
}

TEST_F(RoomsService, WhatCrossesALeaveCostsNothing) {
    TestClient a(server, 1);
    connectAll({&a});
    a.client.createRoom("r", lobbyRoom());
    ASSERT_TRUE(runUntil({&a}, [&] { return a.client.inRoom(); }));
    std::int32_t id = a.client.instantiate("Avatar", {}, {})->id;
    // With a writer set, the object has state to stream as well, so both state and messages may
    // cross the leave on its way.
    a.recorder.writer = [](const RoomView&, ObservedStream& s) { s.write(Value(1.5f)); };
    a.client.leaveRoom();
    // The room is only left when the server says so; until then the game still sends into it.
    a.client.sendMessage(id, "_Late", Target::Others);
    ASSERT_TRUE(runUntil({&a}, [&] { return a.recorder.has("left"); }));
    // Waits for something that must not happen: the check passes only if the whole time limit goes
    // by without a disconnect.
    EXPECT_FALSE(runUntil(
        {&a}, [&] { return a.recorder.has("disconnected"); }, 1));
    EXPECT_TRUE(a.client.inLobby());
}

TEST_F(RoomsService, DisconnectingToGoOfflineRaisesNoNotice) {
    TestClient a(server, 1), b(server, 2);
    connectAll({&a, &b});
    // Going offline before the next frame is what suppresses the notice. B makes the same
    // disconnect without the switch and serves as the comparison.
    a.client.disconnect();
    a.client.setOfflineMode(true);
    b.client.disconnect();
    for (int i = 0; i < 5; ++i) {
        a.frame();
        b.frame();
    }
    EXPECT_FALSE(a.recorder.has("disconnected"));
    EXPECT_TRUE(a.client.offlineMode());
    EXPECT_TRUE(b.recorder.has("disconnected")) << "a plain disconnect is still told";

    // A friends lookup left pending online does not block the next one.
    TestClient c(server, 3);
    connectAll({&c});
    // No frame runs between this lookup and the switch to offline, so it is still unanswered when
    // the second one is made.
    c.client.findFriends({a.id()});
    c.client.setOfflineMode(true);
    c.client.findFriends({a.id()});
    c.frame();
    EXPECT_TRUE(c.recorder.has("friends"));
}

// Six hosts each keep a room open while one player visits them in turn and another stays in the
// lobby to watch. Every visit ends with both sides having seen the leave, so the next one starts
// from the lobby.
TEST(RoomsServiceShards, RoomsOfDifferentSocketThreadsShareOneLobbyAndKeepApart) {
    ServerProcess server({"--relay-threads", "4"});
    // Enough rooms that they fall to different threads; one player walks through them all.
    constexpr int kRooms = 6;
    std::vector<std::unique_ptr<TestClient>> hosts;
    // Host numbers run from 10 to 15, clear of the 1 and 2 used by the walker and the watcher.
    for (int i = 0; i < kRooms; ++i) hosts.push_back(std::make_unique<TestClient>(server, 10 + i));
    TestClient walker(server, 1), watcher(server, 2);
    // Plain pointers to clients owned elsewhere, so that a single runUntil steps everyone; a
    // client left out would make no progress.
    std::vector<TestClient*> all{&walker, &watcher};
    for (auto& h : hosts) all.push_back(h.get());
    for (auto* c : all) c->connect();
    ASSERT_TRUE(runUntil(all, [&] {
        return std::all_of(all.begin(), all.end(), [](TestClient* c) { return c->client.inLobby(); });
    }));
    auto name = [](int i) { return "apart" + std::to_string(i); };
    for (int i = 0; i < kRooms; ++i) hosts[std::size_t(i)]->client.createRoom(name(i), lobbyRoom());
    ASSERT_TRUE(runUntil(all, [&] {
        return std::all_of(hosts.begin(), hosts.end(), [](const auto& h) { return h->client.inRoom(); });
    }));
    // Kept by room index, because the walker later sends its message to the object the host of
    // that room created.
    std::vector<std::int32_t> marks;
    for (int i = 0; i < kRooms; ++i)
        marks.push_back(hosts[std::size_t(i)]->client.instantiate("Mark" + std::to_string(i), {}, {})->id);
    EXPECT_TRUE(runUntil(all, [&] {
        for (int i = 0; i < kRooms; ++i)
            if (!listed(watcher.client, name(i))) return false;
        return true;
    })) << "the lobby lists the rooms of every thread";

    for (int i = 0; i < kRooms; ++i) {
        TestClient& host = *hosts[std::size_t(i)];
        std::string tag = std::to_string(i);
        walker.client.joinRoom(name(i));
        // Both ends are waited for: the walker being inside, and the host having been told. The
        // message sent later needs the host to be a fellow player by then.
        ASSERT_TRUE(runUntil(all, [&] {
            return walker.client.inRoom() && host.recorder.has("player joined " + walker.id());
        })) << tag;
        EXPECT_TRUE(walker.recorder.has("view created Mark" + tag)) << "the room's objects come along";
        watcher.client.findFriends({walker.id()});
        // The room name is part of the condition because the answer from the previous round may
        // still be held: in round 1 it would name "apart0" and must not count.
        EXPECT_TRUE(runUntil(all, [&] {
            const auto* found = watcher.client.friends();
            return found && found->size() == 1 && found->front().room == name(i);
        })) << tag;
        walker.client.sendMessage(marks[std::size_t(i)], "_Hello" + tag, Target::Others);
        EXPECT_TRUE(
            runUntil(all, [&] { return host.recorder.has("message _Hello" + tag + " on Mark" + tag); }));
        walker.client.leaveRoom();
        // The walker has to be back in the lobby before it can join the next room.
        ASSERT_TRUE(runUntil(all, [&] {
            return walker.client.inLobby() && host.recorder.has("player left " + walker.id());
        })) << tag;
    }
    // Compares each host's complete list, so a message that strayed from another room would appear
    // as an extra entry. For room 3 the list is just "_Hello3".
    for (int i = 0; i < kRooms; ++i)
        EXPECT_EQ(hosts[std::size_t(i)]->recorder.messages,
                  std::vector<std::string>{"_Hello" + std::to_string(i)})
            << "a room hears only its own players";
    EXPECT_FALSE(walker.recorder.has("disconnected"));
    // Called while the clients still exist, so the server has to end with open connections and
    // still return 0.
    EXPECT_EQ(server.stop(), 0) << "it stops cleanly with clients on every thread";
}

TEST(RoomsServiceLimits, AtTheServersObjectLimitCreationReturnsNoneAndTheClientStays) {
    // With a limit of 2, the first two creations give a view and the third gives null.
    ServerProcess server({"--max-objects", "2"});
    TestClient a(server, 1);
    a.connect();
    ASSERT_TRUE(runUntil({&a}, [&] { return a.client.inLobby(); }));
    a.client.createRoom("r", RoomOptions{});
    ASSERT_TRUE(runUntil({&a}, [&] { return a.client.inRoom(); }));
    EXPECT_NE(a.client.instantiate("Thing", {}, {}), nullptr);
    EXPECT_NE(a.client.instantiate("Thing", {}, {}), nullptr);
    // No frame runs between the three calls, so the refusal is known inside the call and the game
    // can act on the null at once.
    EXPECT_EQ(a.client.instantiate("Thing", {}, {}), nullptr) << "the limit the server set";
    // Passes by running out its time: going over the limit must not cost the client its
    // connection.
    EXPECT_FALSE(runUntil(
        {&a}, [&] { return a.recorder.has("disconnected"); }, 1))
        << "still connected";
    EXPECT_TRUE(a.client.inRoom());
}

// No client connects here, so this covers stopping an idle server.
TEST_F(RoomsService, ServerStopsCleanlyOnSigterm) { EXPECT_EQ(server.stop(), 0); }

}  // namespace
}  // namespace vexa::testing
