/*
 * Plays the part of several clients against one RoomLogic and reads back the frames it would send
 * to each. Requests go in through handle(), time moves when a test changes now and calls tick(),
 * and answers collect in a Recorder until take() empties them. A test therefore clears old frames
 * before the step it examines. Client ids and actor numbers often coincide, because clients mostly
 * join in the order 1, 2, 3.
 */
#include "common/rooms/RoomLogic.h"

#include <gtest/gtest.h>

#include <map>

namespace vexa::rooms {
namespace {

/// Records what the logic sends, per client, and accepts every token except "bad".
class Recorder : public RoomOutput {
public:
    void send(ClientId client, const Frame& frame) override { sent[client].push_back(frame); }
    void drop(ClientId client, std::string_view) override { dropped.push_back(client); }
    // Notes the request and returns without an answer; the test gives the answer later by calling
    // authenticated() itself.
    void checkHello(ClientId client, const HelloInfo& hello) override {
        checks.emplace_back(client, hello.token);
    }

    // Leaves an empty list behind, so the next call returns just the frames sent since. A client
    // that was sent nothing gets an empty list too, as the map creates its entry on first access.
    std::vector<Frame> take(ClientId client) { return std::exchange(sent[client], {}); }
    std::vector<FrameKind> kinds(ClientId client) {
        std::vector<FrameKind> out;
        for (const auto& f : take(client)) out.push_back(f.kind);
        return out;
    }

    std::map<ClientId, std::vector<Frame>> sent;
    std::vector<ClientId> dropped;
    std::vector<std::pair<ClientId, std::string>> checks;
};

// out stands before logic because members are built in declaration order and logic is handed a
// reference to out. Time is passed in by hand, so a test can skip days without waiting.
struct RoomsLogic : ::testing::Test {
    Recorder out;
    RoomLogic logic{out};
    double now = 1000;

    // Brings a client through hello and authentication, then discards the frames this caused, so
    // tests start with an empty record for it. The user id is built from gameId, so two clients
    // connected with the same gameId count as one user. The ASSERT inside returns from this
    // helper, not from the calling test.
    void connect(ClientId c, std::int64_t gameId, const std::string& version = "1.0") {
        logic.open(c, now);
        ASSERT_EQ(logic.handle(c,
                               makeFrame(FrameKind::Hello, {Value(version), Value(gameId),
                                                            Value("uid" + std::to_string(gameId)),
                                                            Value("token"), Value("1.0")}),
                               now),
                  RoomLogic::Verdict::Keep);
        logic.authenticated(c, true, now);
        out.take(c);
    }
    RoomLogic::Verdict send(ClientId c, FrameKind kind, Value::List fields) {
        return logic.handle(c, makeFrame(kind, std::move(fields)), now);
    }
    // Announces m and pw as the keys the lobby may show; other properties in props stay inside the
    // room. The verdict is discarded, so a refused creation shows up as a CreateFailed frame in
    // the record.
    void create(ClientId c, const std::string& name, const std::string& password = "", Properties props = {},
                std::uint8_t max = 4) {
        send(c, FrameKind::CreateRoom,
             {Value(name), Value(max), Value(propertiesToList(props)),
              Value(Value::List{Value("m"), Value("pw")}), Value(password), Value(true), Value(true),
              Value(Value::List{})});
    }
    void join(ClientId c, const std::string& name, const std::string& password = "") {
        send(c, FrameKind::JoinRoom, {Value(name), Value(password), Value(Value::List{})});
    }
    // The caller picks the id, since the checks on id ranges are part of what is tested. Actor n
    // uses ids from n * kViewIdsPerActor upwards, and small ids such as 7 serve room objects.
    void instantiate(ClientId c, std::int32_t id, bool roomObject = false) {
        send(c, FrameKind::Instantiate,
             {Value(id), Value("Thing"), Value(glm::vec3(1, 2, 3)), Value(glm::quat()),
              Value(std::uint8_t(0)), Value(Value::List{}), Value(roomObject)});
    }
    // actor matters for Target::Player and stays 0 for the other targets. The verdict is
    // discarded, so tests that expect a drop call send() or handle() directly.
    void message(ClientId c, std::int32_t view, const std::string& name, Target target,
                 std::int32_t actor = 0) {
        send(c, FrameKind::Message,
             {Value(view), Value(name), Value(std::uint8_t(target)), Value(actor), Value(Value::List{})});
    }
};

TEST_F(RoomsLogic, HelloIsCheckedAndABadTokenCostsTheConnection) {
    logic.open(1, now);
    send(1, FrameKind::Hello,
         {Value("1.0m"), Value(std::int64_t(5)), Value("u"), Value("bad"), Value("1.0")});
    ASSERT_EQ(out.checks.size(), 1u);
    // A failed check has three results: AuthFailed is recorded for the client, the connection is
    // dropped, and the logic no longer knows the client.
    logic.authenticated(1, false, now);
    EXPECT_EQ(out.kinds(1), std::vector<FrameKind>{FrameKind::AuthFailed});
    EXPECT_EQ(out.dropped, std::vector<ClientId>{1});
    EXPECT_FALSE(logic.knows(1));

    logic.open(2, now);
    EXPECT_EQ(send(2, FrameKind::LeaveRoom, {}), RoomLogic::Verdict::Drop) << "nothing before hello";
    logic.open(3, now);
    // Client 3 opened at 1000 and has sent nothing; the tick at 1011 has to remove it.
    now += 11;
    logic.tick(now);
    EXPECT_FALSE(logic.knows(3)) << "a silent new connection is dropped";
}

TEST_F(RoomsLogic, FramesOutsideTheirStateAreRefused) {
    logic.open(1, now);
    EXPECT_EQ(send(1, FrameKind::Message,
                   {Value(std::int32_t(1)), Value("x"), Value(std::uint8_t(0)), Value(std::int32_t(0)),
                    Value(Value::List{})}),
              RoomLogic::Verdict::Drop)
        << "a room frame before hello";
    connect(2, 2);
    EXPECT_EQ(
        send(2, FrameKind::Hello, {Value("1"), Value(std::int64_t(2)), Value("u"), Value("t"), Value("1")}),
        RoomLogic::Verdict::Drop);
}

// A client and the server can disagree for a moment about whether it is still in the room.
// Observe, Message and SetRoomProps arriving in the lobby therefore produce no frames and leave
// the client connected, whereas a second Hello still costs the connection.
TEST_F(RoomsLogic, RoomFramesThatCrossALeaveAreIgnored) {
    connect(1, 1);
    create(1, "r");
    instantiate(1, kViewIdsPerActor + 1);
    send(1, FrameKind::LeaveRoom, {});
    out.take(1);
    // What the client sent before it heard of its leave arrives in the lobby.
    EXPECT_EQ(send(1, FrameKind::Observe, {Value(kViewIdsPerActor + 1), Value(Value::List{Value(true)})}),
              RoomLogic::Verdict::Keep);
    message(1, kViewIdsPerActor + 1, "_Late", Target::Others);
    EXPECT_EQ(send(1, FrameKind::SetRoomProps, {Value(Value::List{})}), RoomLogic::Verdict::Keep);
    EXPECT_TRUE(logic.knows(1));
    EXPECT_TRUE(out.take(1).empty());
    EXPECT_EQ(
        send(1, FrameKind::Hello, {Value("1"), Value(std::int64_t(1)), Value("u"), Value("t"), Value("1")}),
        RoomLogic::Verdict::Drop)
        << "other frames out of place still cost the connection";
}

TEST_F(RoomsLogic, LobbyListsRoomsWithVisibleKeysAndEditionsShareALobby) {
    connect(1, 1, "2.0");
    connect(2, 2, "2.0m");
    connect(3, 3, "3.0");
    // create() announces m as a lobby key but not secret, so the listed entry has to hold the
    // first alone.
    create(1, "4a00xy", "", {{"m", Value(std::int64_t(3))}, {"secret", Value("no")}});
    out.take(1);
    // The room list goes out from tick(), so the clock is moved by a second and ticked before
    // client 2 is read.
    now += 1;
    logic.tick(now);
    auto frames = out.take(2);
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].kind, FrameKind::RoomListChanged);
    const auto& entry = frames[0].at<Value::List>(0).at(0).get<Value::List>();
    EXPECT_EQ(entry.at(0), Value("4a00xy"));
    EXPECT_EQ(entry.at(2), Value(std::int32_t(1)));
    EXPECT_EQ(entry.at(4), Value(Value::List{Value("m"), Value(std::int64_t(3))})) << "only lobby keys";
    EXPECT_TRUE(out.take(3).empty()) << "another version has its own lobby";

    connect(4, 4, "2.0");
    join(4, "4a00xy");
    EXPECT_EQ(out.take(4).front().kind, FrameKind::Joined);
}

TEST_F(RoomsLogic, JoinRefusals) {
    connect(1, 1);
    connect(2, 2);
    connect(3, 3);
    create(1, "full", "", {}, 1);
    create(2, "dup");
    connect(4, 2);  // the same user id again, on a second connection
    connect(5, 5);
    out.take(1), out.take(2);
    struct Case {
        ClientId who;
        const char* room;
        RefusalCode code;
    };
    std::vector<Case> cases = {{3, "missing", RefusalCode::NoSuchRoom},
                               {3, "full", RefusalCode::RoomFull},
                               {4, "dup", RefusalCode::AlreadyInside}};
    for (const auto& c : cases) {
        join(c.who, c.room);
        auto frames = out.take(c.who);
        ASSERT_EQ(frames.size(), 1u) << c.room;
        EXPECT_EQ(frames[0].kind, FrameKind::JoinFailed);
        EXPECT_EQ(frames[0].at<std::int32_t>(0), std::int32_t(c.code)) << c.room;
    }
    // The first flag closes the room. dup has one player of four inside and client 5 carries a new
    // user id, so neither RoomFull nor AlreadyInside can hide the RoomClosed answer.
    send(2, FrameKind::SetRoomFlags, {Value(false), Value(true), Value(std::uint8_t(4))});
    join(5, "dup");
    EXPECT_EQ(out.take(5).at(0).at<std::int32_t>(0), std::int32_t(RefusalCode::RoomClosed));
    create(5, "full");
    EXPECT_EQ(out.take(5).at(0).kind, FrameKind::CreateFailed) << "a duplicate name";
}

TEST_F(RoomsLogic, PasswordIsCheckedAndNeverShown) {
    connect(1, 1);
    connect(2, 2);
    // The password is given twice, as the field that guards the room and as the property pw. Even
    // the creator gets the property back as a star.
    create(1, "4a00ab", "hunter2", {{"pw", Value("hunter2")}});
    auto joined = out.take(1).at(0);
    EXPECT_EQ(joined.kind, FrameKind::Joined);
    auto props = propertiesFromList(joined.at<Value::List>(4));
    ASSERT_NE(findProperty(props, "pw"), nullptr);
    EXPECT_EQ(*findProperty(props, "pw"), Value("*"));

    join(2, "4a00ab", "wrong");
    EXPECT_EQ(out.take(2).at(0).at<std::int32_t>(0), std::int32_t(RefusalCode::WrongPassword));
    join(2, "4a00ab", "hunter2");
    auto frames = out.take(2);
    ASSERT_EQ(frames.at(0).kind, FrameKind::Joined);

    // Writing the property again in plain text must not show it to client 2. The search runs over
    // the encoded bytes, so the text would be found in whatever field it travelled.
    send(1, FrameKind::SetRoomProps, {Value(propertiesToList({{"pw", Value("hunter2")}}))});
    for (const auto& f : out.take(2)) {
        auto bytes = encodeFrame(f);
        std::string text(bytes.begin(), bytes.end());
        EXPECT_EQ(text.find("hunter2"), std::string::npos) << frameName(f.kind);
    }

    // A clan war keeps its public, writable pair and checks no password.
    connect(3, 3);
    connect(4, 4);
    // Here the name begins with 9a and the password is empty: client 4 enters with an arbitrary
    // password, and may change pw although it did not create the room.
    create(3, "9a00ab", "", {{"pw", Value("0a00")}});
    join(4, "9a00ab", "anything");
    EXPECT_EQ(out.take(4).at(0).kind, FrameKind::Joined);
    send(4, FrameKind::SetRoomProps, {Value(propertiesToList({{"pw", Value("0a0b")}}))});
    auto change = out.take(3).back();
    EXPECT_EQ(propertiesFromList(change.at<Value::List>(1)).at(0).second, Value("0a0b"));
}

// A message is of use to the joiner only after the object it addresses exists. Replay is therefore
// expected interleaved in sending order, not with the objects first and the messages after them.
TEST_F(RoomsLogic, LateJoinerGetsLiveObjectsAndBufferedMessagesInOrder) {
    connect(1, 1);
    create(1, "r");
    std::int32_t a = kViewIdsPerActor + 1, b = kViewIdsPerActor + 2;
    instantiate(1, a);
    message(1, a, "first", Target::AllBuffered);
    message(1, a, "unbuffered", Target::All);
    instantiate(1, b);
    message(1, b, "second", Target::AllBuffered);
    // Created and destroyed before the join, so it may not appear in the replay.
    instantiate(1, kViewIdsPerActor + 3);
    send(1, FrameKind::Destroy, {Value(kViewIdsPerActor + 3)});
    out.take(1);

    connect(2, 2);
    join(2, "r");
    std::vector<std::string> seen;
    for (const auto& f : out.take(2)) {
        if (f.kind == FrameKind::Instantiated)
            seen.push_back("create " + std::to_string(f.at<std::int32_t>(1)));
        if (f.kind == FrameKind::MessageArrived) seen.push_back(f.at<std::string>(2));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"create " + std::to_string(a), "first",
                                              "create " + std::to_string(b), "second"}));
    EXPECT_EQ(out.kinds(1), std::vector<FrameKind>{FrameKind::PlayerJoined});
}

TEST_F(RoomsLogic, APlayersBufferedMessagesAreRemovedOnlyByHimOrTheMaster) {
    connect(1, 1);
    connect(2, 2);
    connect(3, 3);
    create(1, "r");
    join(2, "r");
    join(3, "r");
    const std::int32_t masters = kViewIdsPerActor + 1, seconds = 2 * kViewIdsPerActor + 1,
                       thirds = 3 * kViewIdsPerActor + 1;
    instantiate(1, masters);
    instantiate(2, seconds);
    instantiate(3, thirds);
    message(1, masters, "from the master", Target::AllBuffered);
    message(2, seconds, "from the second", Target::AllBuffered);
    message(3, thirds, "from the third", Target::AllBuffered);
    // The second's message on the master's object goes with its sender, not with the object.
    message(2, masters, "the second on the master's", Target::AllBuffered);
    out.take(1), out.take(2), out.take(3);

    // Reads the buffer through a new client, since a replay happens on joining. next counts up
    // from 10, which gives each call a client of its own. The room holds 4 players and three are
    // inside, so the visitor has to leave before the next call can join.
    auto bufferedForALateJoiner = [&, next = 10]() mutable {
        const ClientId late = next++;
        connect(late, static_cast<std::int64_t>(late));
        join(late, "r");
        std::vector<std::string> seen;
        for (const auto& f : out.take(late))
            if (f.kind == FrameKind::MessageArrived) seen.push_back(f.at<std::string>(2));
        logic.close(late, now);
        out.take(1), out.take(2), out.take(3);
        return seen;
    };
    send(3, FrameKind::RemovePlayerBuffered, {Value(std::int32_t(2))});
    send(2, FrameKind::RemovePlayerBuffered, {Value(std::int32_t(1))});
    EXPECT_EQ(bufferedForALateJoiner(),
              (std::vector<std::string>{"from the master", "from the second", "from the third",
                                        "the second on the master's"}))
        << "a player other than the master removed another's messages";

    send(1, FrameKind::RemovePlayerBuffered, {Value(std::int32_t(2))});
    EXPECT_EQ(bufferedForALateJoiner(), (std::vector<std::string>{"from the master", "from the third"}))
        << "the master removes another player's messages, wherever they were sent";
    send(3, FrameKind::RemovePlayerBuffered, {Value(std::int32_t(3))});
    EXPECT_EQ(bufferedForALateJoiner(), std::vector<std::string>{"from the master"})
        << "and a player his own";
}

TEST_F(RoomsLogic, WhoMayDoWhat) {
    connect(1, 1);
    connect(2, 2);
    connect(3, 3);
    create(1, "r");
    join(2, "r");
    join(3, "r");
    std::int32_t masterObject = kViewIdsPerActor + 1;
    std::int32_t secondsObject = 2 * kViewIdsPerActor + 1;
    std::int32_t thirdsObject = 3 * kViewIdsPerActor + 1;
    instantiate(1, masterObject);
    instantiate(2, secondsObject);
    instantiate(3, thirdsObject);
    instantiate(2, kViewIdsPerActor + 5);  // forged: in the master's range
    instantiate(2, 7, true);               // a room object from a non-master
    instantiate(1, 7, true);               // from the master: allowed
    out.take(1), out.take(2), out.take(3);

    // Empties the record of client 3, so each call reports the destructions since the last one.
    auto destroyedSeenBy3 = [&] {
        std::vector<std::int32_t> ids;
        for (const auto& f : out.take(3))
            if (f.kind == FrameKind::Destroyed) ids.push_back(f.at<std::int32_t>(0));
        return ids;
    };
    // Four attempts by client 2: another's object, the room object, another player as a whole, and
    // a stream for an object it does not hold. Clients 1 and 3 have empty records beforehand, so a
    // frame found there would show that one went through.
    send(2, FrameKind::Destroy, {Value(masterObject)});
    send(2, FrameKind::Destroy, {Value(std::int32_t(7))});
    send(2, FrameKind::DestroyPlayer, {Value(std::int32_t(1))});
    send(2, FrameKind::Observe, {Value(masterObject), Value(Value::List{})});
    EXPECT_TRUE(destroyedSeenBy3().empty()) << "a non-master cannot touch what is not its own";
    EXPECT_TRUE(out.take(1).empty()) << "nor stream another's object";

    send(1, FrameKind::Destroy, {Value(secondsObject)});
    EXPECT_EQ(destroyedSeenBy3(), std::vector<std::int32_t>{secondsObject}) << "the master may";
    EXPECT_EQ(out.kinds(2), std::vector<FrameKind>{FrameKind::Destroyed}) << "and the owner hears of it";
    send(3, FrameKind::Observe, {Value(thirdsObject), Value(Value::List{Value(1.f)})});
    auto observed = out.take(2).at(0);
    EXPECT_EQ(observed.kind, FrameKind::ObservedArrived);
    EXPECT_EQ(observed.at<std::int32_t>(0), 3) << "the sender is stamped by the server";

    // The request carries no actor number; the 2 in the answer comes from the connection that sent
    // it.
    send(2, FrameKind::SetPlayerProps, {Value(propertiesToList({{"t", Value(std::int32_t(1))}}))});
    auto props = out.take(3).at(0);
    EXPECT_EQ(props.kind, FrameKind::PlayerPropsChanged);
    EXPECT_EQ(props.at<std::int32_t>(0), 2) << "a player writes only its own properties";
}

TEST_F(RoomsLogic, MasterLeavingHandsOverToTheLongestPresentWithRoomObjects) {
    connect(1, 1);
    connect(2, 2);
    connect(3, 3);
    create(1, "r");
    join(2, "r");
    join(3, "r");
    // One object in the master's own range and one room object with id 2. Leaving must destroy the
    // first and keep the second.
    instantiate(1, kViewIdsPerActor + 1);
    instantiate(1, 2, true);
    message(1, kViewIdsPerActor + 1, "gone with its sender", Target::AllBuffered);
    message(1, 2, "also goes", Target::AllBuffered);
    out.take(2), out.take(3);

    logic.close(1, now);
    auto frames = out.take(3);
    std::vector<FrameKind> kinds;
    for (const auto& f : frames) kinds.push_back(f.kind);
    // A single Destroyed stands for the master's own object, as the room object passes to the new
    // master. The order counts too: the object goes before PlayerLeft, and the switch comes last.
    EXPECT_EQ(kinds, (std::vector<FrameKind>{FrameKind::Destroyed, FrameKind::PlayerLeft,
                                             FrameKind::MasterSwitched}));
    EXPECT_EQ(frames.back().at<std::int32_t>(0), 2);

    // The new master now holds the room object; the old master's messages are gone.
    send(2, FrameKind::Observe, {Value(std::int32_t(2)), Value(Value::List{})});
    EXPECT_EQ(out.take(3).at(0).kind, FrameKind::ObservedArrived);
    connect(4, 4);
    join(4, "r");
    std::vector<FrameKind> late;
    for (const auto& f : out.take(4)) late.push_back(f.kind);
    // Joined and one Instantiated for the room object: both buffered messages went with their
    // sender, even the one addressed to the object that stayed.
    EXPECT_EQ(late, (std::vector<FrameKind>{FrameKind::Joined, FrameKind::Instantiated}));
}

TEST_F(RoomsLogic, MessagesReachTheirTargetsButNeverTheSender) {
    connect(1, 1);
    connect(2, 2);
    connect(3, 3);
    create(1, "r");
    join(2, "r");
    join(3, "r");
    // The view belongs to client 2, which makes that client the one reached by Target::Owner.
    std::int32_t view = 2 * kViewIdsPerActor + 1;
    instantiate(2, view);
    out.take(1), out.take(2), out.take(3);
    struct Case {
        ClientId from;
        Target target;
        std::int32_t actor;
        std::vector<ClientId> reached;
    };
    // The sender is left out even when the target names it, so the master sending to Master, the
    // owner to Owner and client 1 to Player 1 reach nobody. Actor 9 is not in the room, and that
    // message goes nowhere as well.
    std::vector<Case> cases = {
        {1, Target::All, 0, {2, 3}}, {1, Target::Others, 0, {2, 3}}, {2, Target::Master, 0, {1}},
        {1, Target::Master, 0, {}},  {1, Target::Owner, 0, {2}},     {2, Target::Owner, 0, {}},
        {1, Target::Player, 3, {3}}, {1, Target::Player, 1, {}},     {1, Target::Player, 9, {}},
    };
    for (const auto& c : cases) {
        message(c.from, view, "m", c.target, c.actor);
        std::vector<ClientId> reached;
        for (ClientId id : {1, 2, 3})
            if (!out.take(id).empty()) reached.push_back(id);
        EXPECT_EQ(reached, c.reached) << "from " << c.from << " target " << int(c.target);
    }
    // A message for an unknown view brings client 2 nothing, whereas the target value 17 costs the
    // sender its connection.
    message(1, 424242, "no such view", Target::All);
    EXPECT_TRUE(out.take(2).empty());
    EXPECT_EQ(send(1, FrameKind::Message,
                   {Value(view), Value("x"), Value(std::uint8_t(17)), Value(std::int32_t(0)),
                    Value(Value::List{})}),
              RoomLogic::Verdict::Drop);
}

TEST_F(RoomsLogic, LimitsDropTheClientAndSpareTheRoom) {
    RoomLimits limits;
    limits.objectsPerPlayer = 3;
    limits.bufferedPerPlayer = 2;
    // The fixture's logic was built without these limits, so this test needs a recorder and a
    // logic of its own.
    Recorder rec;
    RoomLogic small(rec, limits);
    auto hello = [&](ClientId c) {
        small.open(c, now);
        small.handle(c,
                     makeFrame(FrameKind::Hello,
                               {Value("1"), Value(std::int64_t(c)), Value("u"), Value("t"), Value("1")}),
                     now);
        small.authenticated(c, true, now);
    };
    hello(1);
    hello(2);
    small.handle(1,
                 makeFrame(FrameKind::CreateRoom,
                           {Value("r"), Value(std::uint8_t(4)), Value(Value::List{}), Value(Value::List{}),
                            Value(""), Value(true), Value(true), Value(Value::List{})}),
                 now);
    small.handle(2, makeFrame(FrameKind::JoinRoom, {Value("r"), Value(""), Value(Value::List{})}), now);
    auto make = [&](ClientId c, std::int32_t id) {
        return small.handle(
            c,
            makeFrame(FrameKind::Instantiate, {Value(id), Value("T"), Value(glm::vec3()), Value(glm::quat()),
                                               Value(std::uint8_t(0)), Value(Value::List{}), Value(false)}),
            now);
    };
    for (std::int32_t i = 1; i <= 3; ++i)
        EXPECT_EQ(make(2, 2 * kViewIdsPerActor + i), RoomLogic::Verdict::Keep);
    EXPECT_EQ(make(2, 2 * kViewIdsPerActor + 4), RoomLogic::Verdict::Drop);
    // handle() has already removed the client when it returns Drop, with no close() from the
    // caller.
    EXPECT_FALSE(small.knows(2));
    EXPECT_TRUE(small.knows(1));
    EXPECT_EQ(make(1, kViewIdsPerActor + 1), RoomLogic::Verdict::Keep) << "the room plays on";

    // Buffers one message for each call, so with bufferedPerPlayer at 2 the first two are kept and
    // the third drops the client.
    auto buffered = [&] {
        return small.handle(1,
                            makeFrame(FrameKind::Message, {Value(kViewIdsPerActor + 1), Value("b"),
                                                           Value(std::uint8_t(Target::AllBuffered)),
                                                           Value(std::int32_t(0)), Value(Value::List{})}),
                            now);
    };
    EXPECT_EQ(buffered(), RoomLogic::Verdict::Keep);
    EXPECT_EQ(buffered(), RoomLogic::Verdict::Keep);
    EXPECT_EQ(buffered(), RoomLogic::Verdict::Drop);
}

TEST_F(RoomsLogic, RoomClockStartsBelowADayAndTheRoomClosesAtItsLimit) {
    // Three full days and 500 seconds: the room clock begins at the remainder, 259700 mod 86400 =
    // 500.
    now = 3 * 86400 + 500;
    connect(1, 1);
    create(1, "r");
    auto joined = out.take(1).at(0);
    EXPECT_DOUBLE_EQ(joined.at<double>(5), 500);
    // Moves the room clock from 500 to 500 + 1048576 - 500 = 1048576, which is 1 << 20, where the
    // tick has to close the room.
    now += (1 << 20) - 500;
    logic.tick(now);
    auto kinds = out.kinds(1);
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), FrameKind::Left);
    EXPECT_EQ(logic.roomCount(), 0u);
}

TEST_F(RoomsLogic, FriendsLookupNamesTheRoomsOfOnlineFriends) {
    connect(1, 1);
    connect(2, 2);
    connect(3, 3);
    create(2, "friendsroom");
    // Client 2 is in a room, client 3 is online without one, and 99 is not connected, so the
    // answer holds the single pair for 2.
    send(1, FrameKind::FindFriends, {Value(Value::List{Value("2"), Value("3"), Value("99")})});
    auto answer = out.take(1).at(0);
    ASSERT_EQ(answer.kind, FrameKind::Friends);
    EXPECT_EQ(answer.at<Value::List>(0), (Value::List{Value(Value::List{Value("2"), Value("friendsroom")})}));
    // Friend ids travel as text; the integer 2 makes the list invalid and the client is dropped.
    EXPECT_EQ(send(1, FrameKind::FindFriends, {Value(Value::List{Value(std::int32_t(2))})}),
              RoomLogic::Verdict::Drop);
}

}  // namespace
}  // namespace vexa::rooms
