/*
 * Runs a real server process with two well-behaved clients in one room, then adds connections that
 * break the protocol or its rules. RawClient sends arbitrary frames over the normal transport,
 * while RawSocket goes down to TCP for half-finished handshakes and for a peer that stops reading.
 * Tests check both what happens to the odd connection and, through expectRoomPlays, that the room
 * still relays messages. Joining by hand has a fixed order: open, send the hello, wait for an
 * answer, then send the join. The waits go through runUntil, which is handed the well-behaved
 * clients, while raw ones must be pumped inside its condition.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/engine/rooms/TestRoom.h"

namespace vexa::testing {
namespace {

using rooms::FrameKind;
using rooms::makeFrame;

std::vector<std::uint8_t> hello(const Guest& guest) {
    return rooms::encodeFrame(makeFrame(FrameKind::Hello, {Value("1.0"), Value(guest.id), Value(guest.uid),
                                                           Value(guest.token), Value("1.0")}));
}

std::vector<std::uint8_t> join(const std::string& room) {
    return rooms::encodeFrame(makeFrame(FrameKind::JoinRoom, {Value(room), Value(""), Value(Value::List{})}));
}

/// A transport driven by hand, to say what no well-behaved client would.
struct RawClient {
    std::unique_ptr<RoomTransport> transport = makeWebSocketTransport();
    bool opened = false, closed = false;
    std::vector<std::vector<std::uint8_t>> received;

    // Nothing arrives unless this is called, so each wait on a raw client pumps it first. The
    // flags are never reset, and messages pile up in received until the test takes them out.
    void pump() {
        std::vector<TransportEvent> events;
        transport->poll(events);
        for (auto& e : events) {
            if (e.kind == TransportEvent::Kind::Opened) opened = true;
            if (e.kind == TransportEvent::Kind::Closed) closed = true;
            if (e.kind == TransportEvent::Kind::Message) received.push_back(std::move(e.data));
        }
    }
};

/// A TCP socket speaking just enough WebSocket by hand, with a tiny receive buffer.
class RawSocket {
public:
    explicit RawSocket(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int small = 4096;
        // Set before connecting, because TCP settles its window scaling during the connection
        // handshake. A small buffer fills soon once the test stops reading, which pushes the
        // backlog onto the server.
        setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
            throw std::runtime_error("connect");
    }
    ~RawSocket() { close(fd_); }
    void write(std::string_view bytes) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the whole test program. A partial send also counts as failure, since
        // the peer would see a cut frame.
        if (::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("send");
    }
    void upgrade() {
        write(
            "GET /rooms HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        // Reads one byte at a time and stops at the blank line, so any WebSocket data right behind
        // the HTTP answer stays in the socket for later reads. The loop also ends if the
        // connection closes, and the status check then throws.
        std::string answer;
        char c;
        while (answer.find("\r\n\r\n") == std::string::npos && ::recv(fd_, &c, 1, 0) == 1) answer += c;
        if (answer.rfind("HTTP/1.1 101", 0) != 0) throw std::runtime_error("no upgrade: " + answer);
    }
    /// One binary message, masked with a zero key as a client must mask.
    void sendBinary(const std::vector<std::uint8_t>& payload) {
        // 0x82 marks a final frame (0x80) with the binary opcode (2), so the message is never
        // split into fragments.
        std::string frame{char(0x82)};
        if (payload.size() < 126) {
            // The high bit says the payload is masked, and the low seven bits hold the length when
            // it is under 126.
            frame += char(0x80 | payload.size());
        } else {
            // A length field of 126 means that two more bytes carry the real length, high byte
            // first: 300 becomes 1 and 44. This form reaches 65535 bytes, so larger payloads must
            // not be passed in.
            frame += char(0x80 | 126);
            frame += char(payload.size() >> 8);
            frame += char(payload.size() & 0xff);
        }
        frame.append(4, '\0');
        frame.append(payload.begin(), payload.end());
        write(frame);
    }
    /// Waits for the first bytes from the server (its answer to a hello), and reads only those.
    void awaitSomething() {
        char buffer[64];
        pollfd p{fd_, POLLIN, 0};
        // A timeout after 10 seconds, a close and an error all throw, so returning means that the
        // server really sent something.
        if (poll(&p, 1, 10000) <= 0 || ::recv(fd_, buffer, sizeof buffer, 0) <= 0)
            throw std::runtime_error("no answer");
    }
    /// True once the server has closed the connection, within the deadline.
    bool closedWithin(double seconds) {
        double deadline = testClock() + seconds;
        char buffer[4096];
        while (testClock() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 50) > 0) {
                auto n = ::recv(fd_, buffer, sizeof buffer, 0);
                // Data that arrives is thrown away and the wait goes on. A result of 0 is an
                // orderly close and a negative one an error such as a reset; both count as closed.
                // The short poll lets the loop look at its deadline about every 50 ms.
                if (n <= 0) return true;
            }
        }
        return false;
    }

private:
    int fd_ = -1;
};

struct RoomsBadClients : ::testing::Test {
    // The limits are small so that tests reach them quickly: one second for a handshake and a
    // million bytes of unsent data. Four relay threads let rooms be spread over threads. The
    // server is declared before the clients, so it starts first and is destroyed after them.
    ServerProcess server{
        {"--handshake-seconds", "1", "--max-send-queue-bytes", "1000000", "--relay-threads", "4"}};
    TestClient a{server, 1}, b{server, 2};
    std::int32_t hub = 0;

    void SetUp() override {
        a.connect();
        b.connect();
        ASSERT_TRUE(runUntil({&a, &b}, [&] { return a.client.inLobby() && b.client.inLobby(); }));
        // The second client joins only after the first is inside, because the room must exist by
        // then. Creating it also makes the first client the master, which a later test relies on.
        a.client.createRoom("r", RoomOptions{});
        ASSERT_TRUE(runUntil({&a, &b}, [&] { return a.client.inRoom(); }));
        b.client.joinRoom("r");
        ASSERT_TRUE(runUntil({&a, &b}, [&] { return b.client.inRoom(); }));
        // The first client owns this object. Its id is what the tests send messages to and what
        // forged frames aim at.
        hub = a.client.instantiate("Hub", {}, {})->id;
    }

    /// Brings a hand-driven client of guest `n` into the room and returns its actor number.
    std::int32_t joinRaw(RawClient& raw, int n) {
        raw.transport->open(server.roomsUrl());
        Guest guest = signIn(server, n);
        bool greeted = false, joining = false;
        // Stays 0 if no Joined frame arrives in time. The result of runUntil is not looked at
        // here, so callers must check that the returned number is above 0.
        std::int32_t actor = 0;
        runUntil({&a, &b}, [&] {
            raw.pump();
            if (raw.opened && !greeted) {
                raw.transport->send(hello(guest));
                greeted = true;
            }
            // A join waits for the answer to the hello: until then the server is checking the token.
            if (!raw.received.empty() && !joining) {
                raw.transport->send(join("r"));
                joining = true;
            }
            // Received messages are kept, so each pass scans them all again. One message can hold
            // several frames, hence the inner loop; the second value of Joined is the actor
            // number.
            for (const auto& m : raw.received)
                for (const auto& f : rooms::decodeMessage(m))
                    if (f.kind == FrameKind::Joined) actor = f.at<std::int32_t>(1);
            // Also waits until the first client has seen the join, so that what the test does next
            // happens with the newcomer known to the room.
            return actor != 0 && a.recorder.has("player joined " + std::to_string(guest.id));
        });
        return actor;
    }

    /// The room still plays: a message from one player reaches the other.
    void expectRoomPlays(const std::string& tag) {
        // The tag becomes part of the message name, so an entry recorded by an earlier call cannot
        // satisfy this one.
        a.client.sendMessage(hub, "_Still" + tag, Target::Others);
        EXPECT_TRUE(runUntil({&a, &b}, [&] { return b.recorder.has("message _Still" + tag + " on Hub"); }))
            << tag;
        EXPECT_TRUE(a.client.inRoom() && b.client.inRoom()) << tag;
    }
};

TEST_F(RoomsBadClients, EachBadMessageCostsOnlyItsSender) {
    auto deep = Value(Value::List{});
    // Wraps the list in itself 40 times: tiny in bytes, but nested deeper than the server accepts.
    for (int i = 0; i < 40; ++i) deep = Value(Value::List{deep});
    std::vector<std::uint8_t> floodChunk;
    // Packs 4000 valid pings into one message. The flood case sends it three times, 12000 frames
    // in all, so it is their number and not their form that is refused.
    for (int i = 0; i < 4000; ++i) rooms::appendFrame(floodChunk, makeFrame(FrameKind::Ping, {Value(0.0)}));
    struct Case {
        std::string what;
        std::vector<std::vector<std::uint8_t>> messages;
    };
    // Each entry is sent by a fresh client that has already joined, so the fault lies in the
    // message and not in the sender's state. The last one is well formed, but Left is a frame that
    // the server sends to clients.
    std::vector<Case> cases = {
        {"malformed", {{std::uint8_t(FrameKind::Message), 0xff, 0xff}}},
        {"unknown kind", {{200, 0, 0, 0, 0}}},
        {"oversized",
         {rooms::encodeFrame(
             makeFrame(FrameKind::Observe,
                       {Value(std::int32_t(hub)), Value(Value::List{Value(Value::Bytes(70000))})}))}},
        {"too deep", {rooms::encodeFrame(makeFrame(FrameKind::Observe, {Value(std::int32_t(hub)), deep}))}},
        {"flood", {floodChunk, floodChunk, floodChunk}},
        {"server frame", {rooms::encodeFrame(makeFrame(FrameKind::Left, {}))}},
    };
    int n = 100;
    for (const auto& c : cases) {
        RawClient bad;
        bad.transport->open(server.roomsUrl());
        ASSERT_TRUE(runUntil({&a, &b}, [&] {
            bad.pump();
            return bad.opened;
        })) << c.what;
        // A new guest number for each case, from 101 up, keeps the joined and left entries apart.
        // With a reused guest, a line recorded for an earlier case would end the wait at once.
        Guest guest = signIn(server, ++n);
        bad.transport->send(hello(guest));
        ASSERT_TRUE(runUntil({&a, &b}, [&] {
            bad.pump();
            return !bad.received.empty();
        })) << c.what;
        bad.transport->send(join("r"));
        std::string id = std::to_string(guest.id);
        std::string joined = "player joined " + id;
        ASSERT_TRUE(runUntil({&a, &b}, [&] { return a.recorder.has(joined); })) << c.what;
        for (const auto& m : c.messages) bad.transport->send(m);
        // Both ends are checked: here the sender sees its connection close, and below the room is
        // told that the player left.
        EXPECT_TRUE(runUntil({&a, &b}, [&] {
            bad.pump();
            return bad.closed;
        })) << c.what;
        EXPECT_TRUE(runUntil({&a, &b}, [&] { return a.recorder.has("player left " + id); })) << c.what;
        expectRoomPlays(c.what);
    }
}

TEST_F(RoomsBadClients, OneThatStopsReadingIsDropped) {
    // From the join onwards nothing reads this socket, so whatever the server sends to it has to
    // pile up.
    RawSocket stuck(server.port());
    stuck.upgrade();
    Guest guest = signIn(server, 9);
    std::string id = std::to_string(guest.id);
    stuck.sendBinary(hello(guest));
    stuck.awaitSomething();
    stuck.sendBinary(join("r"));
    ASSERT_TRUE(runUntil({&a, &b}, [&] { return a.recorder.has("player joined " + id); }));
    // Far more than the socket buffers and the send queue hold.
    for (int i = 0; i < 300; ++i)
        a.client.sendMessage(hub, "_Big", Target::Others, {Value(Value::Bytes(50000, 1))});
    // The socket is not read, so the drop is seen through the player left entry. The load is 300
    // times 50000 bytes, 15 million against a queue limit of 1 million, and the longer deadline
    // allows for moving it.
    EXPECT_TRUE(runUntil(
        {&a, &b}, [&] { return a.recorder.has("player left " + id); }, 30));
    // The reading client must get all 300 messages, so the stalled one neither blocks the relay
    // nor costs others their data.
    EXPECT_TRUE(runUntil(
        {&a, &b}, [&] { return b.recorder.messages.size() == 300; }, 30));
    expectRoomPlays("reader");
}

TEST_F(RoomsBadClients, OneThatNeverFinishesItsHandshakeIsDropped) {
    // Two separate stages can stall: this request lacks the blank line that ends its headers,
    // while the next connection upgrades but never sends a hello. The limit is one second, and
    // waiting up to 10 leaves room for a slow machine.
    RawSocket halfRequest(server.port());
    halfRequest.write("GET /rooms HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    RawSocket noHello(server.port());
    noHello.upgrade();
    EXPECT_TRUE(halfRequest.closedWithin(10));
    EXPECT_TRUE(noHello.closedWithin(10));
    expectRoomPlays("handshake");
}

TEST_F(RoomsBadClients, NoClientPosesAsAnotherOrTouchesObjectsNotItsOwn) {
    RawClient bad;
    std::int32_t actor = joinRaw(bad, 50);
    ASSERT_GT(actor, 0);
    std::int32_t owner = a.client.localActor();
    // Sends an object id chosen by the test, which the normal client call does not take. Ids are
    // grouped by actor: actor times kViewIdsPerActor is the start of that actor's range.
    auto instantiate = [](std::int32_t id, const char* name, bool roomObject) {
        return makeFrame(FrameKind::Instantiate,
                         {Value(id), Value(name), Value(glm::vec3()), Value(glm::quat()),
                          Value(std::uint8_t(0)), Value(Value::List{}), Value(roomObject)});
    };
    std::vector<std::uint8_t> m;
    // The first three frames aim at the first client and its object, and the next two claim ids
    // outside the sender's own range. They travel in one message, so their order is kept.
    for (const auto& f : {
             makeFrame(FrameKind::Destroy, {Value(hub)}),
             makeFrame(FrameKind::DestroyPlayer, {Value(owner)}),
             makeFrame(FrameKind::Observe, {Value(hub), Value(Value::List{Value("forged")})}),
             instantiate(owner * rooms::kViewIdsPerActor + 77, "InAnothersRange", false),
             instantiate(rooms::kFirstRoomViewId + 50, "RoomObjectFromAGuest", true),
             makeFrame(FrameKind::Message, {Value(hub), Value("_Forged"), Value(std::uint8_t(Target::Others)),
                                            Value(std::int32_t(0)), Value(Value::List{})}),
             // Its own object last: once the others see it, the server has handled all of the above.
             instantiate(actor * rooms::kViewIdsPerActor + 1, "Marker", false),
         })
        rooms::appendFrame(m, f);
    bad.transport->send(m);
    ASSERT_TRUE(runUntil({&a, &b}, [&] {
        bad.pump();
        return b.recorder.has("view created Marker") && a.recorder.has("view created Marker");
    }));
    for (auto* c : {&a, &b}) {
        EXPECT_NE(c->client.view(hub), nullptr) << "only the owner or the master destroys";
        EXPECT_FALSE(c->recorder.has("view created InAnothersRange"));
        EXPECT_FALSE(c->recorder.has("view created RoomObjectFromAGuest"));
        for (const auto& values : c->recorder.observed)
            EXPECT_NE(values, Value::List{Value("forged")}) << "only the owner or the master streams";
    }
    // Unlike the frames above, this one is delivered. The frame has no field for a sender, so the
    // recorded actor can only come from the server. The senders list runs parallel to the
    // messages, so the same index fits both.
    auto forged = std::find(b.recorder.messages.begin(), b.recorder.messages.end(), "_Forged");
    ASSERT_NE(forged, b.recorder.messages.end()) << "anyone may message any object";
    EXPECT_EQ(b.recorder.senders.at(std::size_t(forged - b.recorder.messages.begin())), actor)
        << "the server stamps the real sender";
    EXPECT_FALSE(bad.closed) << "what is not allowed is ignored";

    // The master may destroy another player's object.
    a.client.destroy(actor * rooms::kViewIdsPerActor + 1);
    EXPECT_TRUE(runUntil({&a, &b}, [&] { return b.recorder.has("view destroyed Marker"); }));
    expectRoomPlays("posing");
}

TEST_F(RoomsBadClients, WhatIsPendingForAClientLeavesInOneWrite) {
    RawClient watcher;
    ASSERT_GT(joinRaw(watcher, 60), 0);
    // Let what the join caused arrive, then start counting.
    runUntil(
        {&a, &b},
        [&] {
            // Returning false makes runUntil use its full 0.3 seconds, pumping all the while.
            // Frames left over from the join would otherwise reach the list after it is cleared.
            watcher.pump();
            return false;
        },
        0.3);
    watcher.received.clear();
    for (int i = 0; i < 50; ++i)
        a.client.sendMessage(hub, "_Burst", Target::Others, {Value(std::int32_t(i))});
    // Pushes the fifty queued messages out together, so that the server has them all at hand in
    // one go.
    a.client.flush();
    int arrived = 0, carrying = 0;
    EXPECT_TRUE(runUntil({&a, &b}, [&] {
        watcher.pump();
        // The exchange takes the batch and leaves an empty list, so no message is counted twice.
        // Frames that arrived are counted in one total and the messages that carried any of them
        // in the other; fifty frames in one message give 50 and 1.
        for (const auto& message : std::exchange(watcher.received, {})) {
            int n = 0;
            for (const auto& f : rooms::decodeMessage(message)) n += f.kind == FrameKind::MessageArrived;
            arrived += n;
            carrying += n > 0;
        }
        return arrived == 50;
    }));
    EXPECT_EQ(carrying, 1) << "fifty messages handled at once reach a client in one write";
}

TEST_F(RoomsBadClients, FramesAfterARoomChangeInOneMessageAreHandledInOrder) {
    RawClient raw;
    raw.transport->open(server.roomsUrl());
    ASSERT_TRUE(runUntil({&a, &b}, [&] {
        raw.pump();
        return raw.opened;
    }));
    Guest guest = signIn(server, 70);
    raw.transport->send(hello(guest));
    ASSERT_TRUE(runUntil({&a, &b}, [&] {
        raw.pump();
        return !raw.received.empty();
    }));
    // Rooms of several names, so that some are served by other threads than "r": each change
    // moves the connection, and what follows it in the message still comes in order.
    std::vector<std::uint8_t> m;
    // Everything goes into one message without waiting for answers. Handling a later frame before
    // a room change is complete would lose it or apply it to the wrong room.
    for (const char* side : {"side1", "side2", "side3"}) {
        rooms::appendFrame(
            m, makeFrame(FrameKind::CreateRoom,
                         {Value(side), Value(std::uint8_t(4)), Value(Value::List{}), Value(Value::List{}),
                          Value(""), Value(true), Value(true), Value(Value::List{})}));
        rooms::appendFrame(m, makeFrame(FrameKind::LeaveRoom, {}));
    }
    rooms::appendFrame(m, makeFrame(FrameKind::JoinRoom, {Value("r"), Value(""), Value(Value::List{})}));
    rooms::appendFrame(
        m, makeFrame(FrameKind::Message, {Value(hub), Value("_Across"), Value(std::uint8_t(Target::Others)),
                                          Value(std::int32_t(0)), Value(Value::List{})}));
    raw.transport->send(m);
    std::string id = std::to_string(guest.id);
    std::vector<FrameKind> kinds;
    EXPECT_TRUE(runUntil({&a, &b}, [&] {
        raw.pump();
        for (const auto& message : std::exchange(raw.received, {}))
            for (const auto& f : rooms::decodeMessage(message))
                if (f.kind == FrameKind::Joined || f.kind == FrameKind::Left) kinds.push_back(f.kind);
        // Three side rooms give a Joined and a Left each, and the final join makes seven. Waiting
        // for the message at both clients shows that the frame behind the last join was handled
        // inside the room.
        return kinds.size() >= 7 && a.recorder.has("message _Across on Hub") &&
               b.recorder.has("message _Across on Hub");
    }));
    EXPECT_TRUE(a.recorder.has("player joined " + id));
    // The exact sequence matters as well as the count: a leave that overtook its join would still
    // give seven entries.
    EXPECT_EQ(kinds,
              (std::vector<FrameKind>{FrameKind::Joined, FrameKind::Left, FrameKind::Joined, FrameKind::Left,
                                      FrameKind::Joined, FrameKind::Left, FrameKind::Joined}));
    EXPECT_FALSE(raw.closed);
    expectRoomPlays("across");
}

TEST_F(RoomsBadClients, AForgedTokenIsRefusedAndCostsOnlyItsConnection) {
    TestClient c(server, 5, "0123456789abcdef0123456789abcdef");
    c.connect();
    // The disconnect is awaited first, so the refusal must already be on record when it is
    // checked. The third client is listed here so that it is driven along with the other two.
    ASSERT_TRUE(runUntil({&a, &b, &c}, [&] { return c.recorder.has("disconnected"); }));
    EXPECT_TRUE(c.recorder.has("auth failed"));
    EXPECT_FALSE(c.recorder.has("connected"));
    expectRoomPlays("token");
}

}  // namespace
}  // namespace vexa::testing
