/*
 * Runs networked components through whole frames, first with a client in offline mode, then with
 * two clients on one ServerProcess. A Game ties a Runtime to the RoomClient it is given, with a
 * RoomNet in between, so a send on one component comes out as a named call on its counterpart in
 * the other Game. The components write down what they hear, and the tests compare those vectors
 * exactly, order included. Shouter::everHeard is shared by both Games of a test, so it is cleared
 * before it is compared.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "tests/engine/rooms/TestRoom.h"

namespace vexa::testing {
namespace {

/// A networked part that counts what reaches it and streams one number.
class Shouter : public NetComponent {
public:
    // _Hi is open to any sender, while From::owner makes the receiving side refuse _OwnerOnly when
    // it comes from a player who does not own the object.
    static void describe(Type<Shouter>& type) {
        type.roomMessage("_Hi", &Shouter::_Hi)
            .roomMessage("_OwnerOnly", &Shouter::_OwnerOnly, From::owner)
            .message("OnRemovedByRoom", &Shouter::OnRemovedByRoom);
    }
    std::vector<std::string> heard;
    /// What any shouter heard, kept after it is gone.
    static inline std::vector<std::string> everHeard;
    // Starts at 7 so that a copy's first read can be told from the 9 set just before a removal.
    std::int32_t streamed = 7;
    std::vector<std::int32_t> read;

private:
    void _Hi(const std::string& text, const MessageInfo& info) {
        heard.push_back(text + " from " + std::to_string(info.sender));
        everHeard.push_back(heard.back());
    }
    void _OwnerOnly() { heard.push_back("owner only"); }
    // Goes into the static list because this component, and its own heard with it, is about to go.
    // It reports the last value read, or -1 if no state ever came: reads of 7 and then 9 give
    // "removed after 9".
    void OnRemovedByRoom() {
        everHeard.push_back("removed after " + std::to_string(read.empty() ? -1 : read.back()));
    }
    // One method serves both directions: the owner writes and a copy reads. The two branches must
    // agree on the number, order and type of values, here a single std::int32_t.
    void onObserve(ObservedStream& stream, const MessageInfo&) override {
        if (stream.isWriting())
            stream.write(Value(streamed));
        else
            read.push_back(stream.read<std::int32_t>());
    }
};

/// Hears the service's callbacks by name.
class Lobby : public Component {
public:
    static void describe(Type<Lobby>& type) {
        type.message("OnJoinedRoom", &Lobby::OnJoinedRoom)
            .message("OnCreatedRoom", &Lobby::OnCreatedRoom)
            .message("OnPlayerJoined", &Lobby::OnPlayerJoined);
    }
    std::vector<std::string> heard;

private:
    void OnJoinedRoom() { heard.push_back("joined"); }
    void OnCreatedRoom() { heard.push_back("created"); }
    // The player comes as a list, and its third element is the text the test compares with the
    // other client's id.
    void OnPlayerJoined(const Arg& player) { heard.push_back("player " + player.toList().at(2).toText()); }
};

// Every Game calls this and one test builds two of them, so the static flag keeps the types from
// being added twice to the shared registry.
void registerOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    registerRoomTypes(types());
    types().add<Shouter, NetComponent>("Shouter");
    types().add<Lobby>("Lobby");
}

/// One game: a runtime with the room service in it and one network template.
struct Game {
    // The template lookup keeps this and reads thing and knowsThing at each call, not at
    // construction. That is why thing can be made in the body after net exists, and why a test can
    // flip knowsThing halfway through.
    explicit Game(RoomClient& client)
        : net(runtime, client, [this](std::string_view name) -> Template* {
              return name == "Thing" && knowsThing ? thing.get() : nullptr;
          }) {
        thing = std::make_unique<Template>(
            runtime, "Thing", Json::parse(R"({"name": "Thing", "components": [{"type": "Shouter"}]})"));
        Object& lobbyObject = runtime.createObject("Menu");
        lobby = Ref<Lobby>(&lobbyObject.addComponent<Lobby>());
        lobbyObject.setActive(false);  // callbacks reach inactive objects too
        net.setCallbackTargets({Ref<Object>(&lobbyObject)});
    }
    void frame() { runtime.frame(1.0 / 60); }
    // Dereferences the lookup unchecked, so it is only for objects that carry a Shouter, such as
    // those made from "Thing".
    Shouter& shouter(Object& o) { return *o.getComponent<Shouter>(); }

    // The comma expression registers the types before the runtime is given them. Members are built
    // in this order, so runtime must stay above net, which takes it in its constructor.
    Runtime runtime{(registerOnce(), types())};
    std::unique_ptr<Template> thing;
    bool knowsThing = true;
    RoomNet net;
    Ref<Lobby> lobby;
};

TEST(RoomsNet, OfflineCallbacksObjectsAndMessagesReachComponents) {
    RoomClient client(testClock, makeWebSocketTransport);
    Game game(client);
    client.setOfflineMode(true);
    client.createRoom("5a00aa", RoomOptions{});
    game.frame();
    EXPECT_EQ(game.lobby->heard, (std::vector<std::string>{"created", "joined"}));

    Object* thing = game.net.instantiate("Thing", {1, 2, 3}, glm::quat());
    ASSERT_NE(thing, nullptr);
    auto view = thing->getComponent<NetView>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isMine());
    EXPECT_EQ(thing->transform().position(), glm::vec3(1, 2, 3));
    // No frame runs between this send and the check after it, so the line can only have been added
    // during the call.
    game.shouter(*thing).sendRoomMessage("_Hi", Target::All, {Value("hello")});
    EXPECT_EQ(game.shouter(*thing).heard, std::vector<std::string>{"hello from 1"}) << "runs inside the send";
    EXPECT_EQ(game.net.instantiate("Unknown", {}, glm::quat()), nullptr);

    // Read now, because the view reference turns false once the object is gone and the id is still
    // needed for the lookup.
    std::int32_t id = view->id();
    game.net.destroy(*thing);
    game.frame();
    EXPECT_EQ(game.net.objectOf(id), nullptr);
    EXPECT_FALSE(view) << "the object went with its view";

    // The test never destroys this object itself; leaving the room has to drop it.
    Object* left = game.net.instantiate("Thing", {}, glm::quat());
    std::int32_t leftId = left->getComponent<NetView>()->id();
    client.leaveRoom();
    game.frame();
    EXPECT_EQ(game.net.objectOf(leftId), nullptr) << "ids of a room that was left name nothing";
}

TEST(RoomsNet, CopiesFollowTheOwnerAndSenderChecksHold) {
    ServerProcess server;
    TestClient a(server, 1), b(server, 2);
    Game gameA(a.client), gameB(b.client);
    // Steps both games until done holds or ten seconds have passed, and returns whether it held.
    // The condition is tested after both frames, so each game runs at least once per call.
    auto frames = [&](const std::function<bool()>& done) {
        double deadline = testClock() + 10;
        while (testClock() < deadline) {
            gameA.frame();
            gameB.frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    a.connect();
    b.connect();
    ASSERT_TRUE(frames([&] { return a.client.inLobby() && b.client.inLobby(); }));
    a.client.createRoom("r", RoomOptions{});
    ASSERT_TRUE(frames([&] { return a.client.inRoom(); }));
    b.client.joinRoom("r");
    // Three entries are "created", "joined" and then the line for B, so the last one is what gets
    // compared.
    ASSERT_TRUE(frames([&] { return gameA.lobby->heard.size() == 3; }));
    EXPECT_EQ(gameA.lobby->heard.back(), "player " + b.id());

    Object* mine = gameA.net.instantiate("Thing", {}, glm::quat());
    std::int32_t id = mine->getComponent<NetView>()->id();
    ASSERT_TRUE(frames([&] { return gameB.net.objectOf(id) != nullptr; }));
    Object& copy = *gameB.net.objectOf(id);
    EXPECT_FALSE(copy.getComponent<NetView>()->isMine());

    gameA.shouter(*mine).sendRoomMessage("_OwnerOnly", Target::Others);
    gameB.shouter(copy).sendRoomMessage("_OwnerOnly", Target::Others);  // not B's to send
    // Sent after the refused message as a marker: once A has heard this one, the earlier one has
    // had its turn too. If B is actor 2, A's whole list must be "from b from 2".
    gameB.shouter(copy).sendRoomMessage("_Hi", Target::Others, {Value("from b")});
    ASSERT_TRUE(
        frames([&] { return !gameB.shouter(copy).heard.empty() && !gameA.shouter(*mine).heard.empty(); }));
    EXPECT_EQ(gameB.shouter(copy).heard, std::vector<std::string>{"owner only"});
    ASSERT_TRUE(frames([&] { return !gameB.shouter(copy).read.empty(); }));
    EXPECT_EQ(gameB.shouter(copy).read.front(), 7);
    EXPECT_EQ(gameA.shouter(*mine).heard,
              std::vector<std::string>{"from b from " + std::to_string(b.client.localActor())})
        << "the owner-only message from a stranger was refused";

    // A copy whose template B does not have yet is made once B has it and its queue runs again.
    gameB.knowsThing = false;
    Object* early = gameA.net.instantiate("Thing", {}, glm::quat());
    std::int32_t earlyId = early->getComponent<NetView>()->id();
    // B's client already knows the view while B's net has no object for it; the ten frames after
    // this show that it stays that way as long as the template is missing.
    ASSERT_TRUE(frames([&] { return b.client.view(earlyId) != nullptr; }));
    for (int i = 0; i < 10; ++i) gameB.frame();
    EXPECT_EQ(gameB.net.objectOf(earlyId), nullptr);
    gameB.knowsThing = true;
    b.client.setQueuePaused(true);
    b.client.setQueuePaused(false);
    EXPECT_TRUE(frames([&] { return gameB.net.objectOf(earlyId) != nullptr; })) << "the copy was lost";

    // The owner's last message and the object's removal arrive together: the copy hears the
    // message before it goes, then its removal, after the owner's state at that moment.
    Shouter::everHeard.clear();
    b.client.setQueuePaused(true);
    gameA.shouter(*early).sendRoomMessage("_Hi", Target::Others, {Value("last")});
    // No frame runs between this change and the destroy, so the 9 can reach B only with the
    // removal itself. Were that last state lost, B would report "removed after 7", or -1 if it had
    // read nothing.
    gameA.shouter(*early).streamed = 9;
    gameA.net.destroy(*early);
    // A paused client gives no sign that anything has arrived, so there is no condition to wait
    // for; the loop gives the traffic at least half a second instead.
    for (int i = 0; i < 50; ++i) {
        gameA.frame();
        gameB.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    b.client.setQueuePaused(false);
    ASSERT_TRUE(frames([&] { return gameB.net.objectOf(earlyId) == nullptr; }));
    // Both games write to this list, so a removal call on A's own object would show up as a third
    // entry.
    EXPECT_EQ(
        Shouter::everHeard,
        (std::vector<std::string>{"last from " + std::to_string(a.client.localActor()), "removed after 9"}))
        << "the owner hears nothing of its own object's removal";
}

}  // namespace
}  // namespace vexa::testing
