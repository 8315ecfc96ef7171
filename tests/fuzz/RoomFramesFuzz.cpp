// Feeds arbitrary bytes to the room service as one client's messages: decoding must refuse what is
// malformed, and the room logic must survive whatever decodes, in every connection state.

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/rooms/RoomLogic.h"
#include "tests/fuzz/Harnesses.h"

namespace {

using namespace vexa;
using namespace vexa::rooms;

/// Answers every hello at once and throws away the output, encoding it so that it is exercised.
class Sink : public RoomOutput {
public:
    RoomLogic* logic = nullptr;
    void send(ClientId, const Frame& frame) override { (void)encodeFrame(frame); }
    void drop(ClientId, std::string_view) override {}
    void checkHello(ClientId client, const HelloInfo& hello) override {
        logic->authenticated(client, hello.token != "bad", 0);
    }
};

Frame hello(std::int64_t id) {
    return makeFrame(FrameKind::Hello, {Value("1"), Value(id), Value("u"), Value("t"), Value("1")});
}

}  // namespace

namespace vexa::fuzz {

int roomFrames(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    Sink sink;
    RoomLimits limits;
    limits.objectsPerPlayer = 8;
    limits.bufferedPerPlayer = 8;
    RoomLogic logic(sink, limits);
    sink.logic = &logic;

    // A host in a room with an object, so that the fuzzed client can meet every rule.
    logic.open(1, 0);
    logic.handle(1, hello(1), 0);
    logic.handle(1,
                 makeFrame(FrameKind::CreateRoom, {Value("r"), Value(std::uint8_t(4)), Value(Value::List{}),
                                                   Value(Value::List{Value("m")}), Value("pw"), Value(true),
                                                   Value(true), Value(Value::List{})}),
                 0);
    logic.handle(1,
                 makeFrame(FrameKind::Instantiate,
                           {Value(kViewIdsPerActor + 1), Value("T"), Value(glm::vec3()), Value(glm::quat()),
                            Value(std::uint8_t(0)), Value(Value::List{}), Value(false)}),
                 0);

    // The first byte picks where the fuzzed client starts: new, in the lobby, or in the room.
    logic.open(2, 0);
    if (data[0] % 3 >= 1) logic.handle(2, hello(2), 0);
    if (data[0] % 3 == 2)
        logic.handle(2, makeFrame(FrameKind::JoinRoom, {Value("r"), Value("pw"), Value(Value::List{})}), 0);

    double now = 0;
    try {
        for (const auto& frame : decodeMessage(std::span<const std::uint8_t>(data + 1, size - 1))) {
            now += 0.01;
            if (logic.handle(2, frame, now) == RoomLogic::Verdict::Drop) break;
            logic.handle(1, makeFrame(FrameKind::Ping, {Value(now)}), now);
        }
    } catch (const WireError&) {
        return 0;
    }
    logic.tick(now + 1);
    logic.close(2, now);
    logic.close(1, now);
    return 0;
}

}  // namespace vexa::fuzz
