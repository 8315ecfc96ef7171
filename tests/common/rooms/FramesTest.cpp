/*
 * Encodes frames to bytes, decodes them again and compares the result, then feeds the decoder
 * damaged input that must end in a WireError. The cases lean on one layout: a kind byte, a four
 * byte field count, then a type tag and content for each field. Some tests change bytes at fixed
 * offsets, so a new layout breaks them. The last test covers the property tables that travel in
 * frames as flat lists.
 */
#include "common/rooms/Frames.h"

#include <gtest/gtest.h>

namespace vexa::rooms {
namespace {

// Includes edges such as the largest 64-bit integer, text outside ASCII and a list within a list.
// The result travels inside a frame field, so list elements are tested as well as fields.
Value::List everyType() {
    return {Value(),
            Value(true),
            Value(std::uint8_t(200)),
            Value(std::int16_t(-12345)),
            Value(std::int32_t(-7)),
            Value(std::int64_t(0x7fffffffffffffff)),
            Value(1.5f),
            Value(-2.25),
            Value("Привет"),
            Value(Value::Bytes{0, 1, 255}),
            Value(Value::IntArray{-1, 0, 2147483647}),
            Value(glm::vec3(1, -2, 3.5f)),
            Value(glm::quat(0.5f, 0.1f, 0.2f, 0.3f)),
            Value(Value::List{Value(std::int16_t(3)), Value(Value::List{Value("deep")})})};
}

TEST(RoomsFrames, EveryValueTypeSurvivesTheRoundTripWithItsType) {
    Frame sent = makeFrame(FrameKind::Observe, {Value(std::int32_t(100001)), Value(everyType())});
    auto frames = decodeMessage(encodeFrame(sent));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].kind, FrameKind::Observe);
    ASSERT_EQ(frames[0].fields, sent.fields);
    const auto& values = frames[0].at<Value::List>(1);
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i].type(), everyType()[i].type()) << i;
}

TEST(RoomsFrames, IntegersAreLittleEndianAndFixedWidth) {
    auto bytes = encodeFrame(makeFrame(FrameKind::Destroy, {Value(std::int32_t(0x01020304))}));
    // kind, field count (4 bytes), type tag, then the integer lowest byte first
    std::vector<std::uint8_t> expected{std::uint8_t(FrameKind::Destroy), 1, 0, 0, 0, 4, 4, 3, 2, 1};
    EXPECT_EQ(bytes, expected);
}

TEST(RoomsFrames, SeveralFramesInOneMessageKeepTheirOrder) {
    std::vector<std::uint8_t> message;
    for (std::int32_t i = 0; i < 5; ++i) appendFrame(message, makeFrame(FrameKind::Destroy, {Value(i)}));
    auto frames = decodeMessage(message);
    ASSERT_EQ(frames.size(), 5u);
    for (std::int32_t i = 0; i < 5; ++i) EXPECT_EQ(frames[i].at<std::int32_t>(0), i);
}

TEST(RoomsFrames, MalformedInputIsRefusedWithAnError) {
    // Offset 0 holds the kind, 1 to 4 the field count 3, and 5 the tag of the first field.
    // withByte() relies on these offsets, for example when it writes 2 over the 3 at offset 1.
    auto good = encodeFrame(makeFrame(FrameKind::JoinRoom, {Value("room"), Value(""), Value(Value::List{})}));
    auto withByte = [&](std::size_t at, std::uint8_t b) {
        auto copy = good;
        copy.at(at) = b;
        return copy;
    };
    auto truncated = good;
    truncated.pop_back();
    // Two fields are announced: tag 4 with the integer 1, then tag 13 with the count 0x7fffffff
    // and no elements behind it.
    std::vector<std::uint8_t> hugeCount{
        std::uint8_t(FrameKind::Observe), 2, 0, 0, 0, 4, 1, 0, 0, 0, 13, 0xff, 0xff, 0xff, 0x7f};
    // Three fields as pairs of tag and value: 1 with 2, 1 with 1, 2 with 0. The first is a bool
    // whose byte is 2.
    std::vector<std::uint8_t> badBool{std::uint8_t(FrameKind::SetRoomFlags), 3, 0, 0, 0, 1, 2, 1, 1, 2, 0};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"truncated", truncated},
        {"unknown kind", withByte(0, 250)},
        {"wrong field count", withByte(1, 2)},
        {"unknown value type", withByte(5, 99)},
        {"wrong field type", withByte(5, std::uint8_t(Value::Type::Int32))},
        {"count beyond the frame", hugeCount},
        {"bool other than 0 or 1", badBool},
        {"trailing garbage",
         [&] {
             auto copy = good;
             copy.push_back(1);
             return copy;
         }()},
    };
    for (const auto& c : cases) EXPECT_THROW(decodeMessage(c.bytes), WireError) << c.what;
}

TEST(RoomsFrames, OversizedAndTooDeepMessagesAreRefused) {
    WireLimits limits;
    limits.maxMessageBytes = 1024;
    auto big = encodeFrame(makeFrame(
        FrameKind::Observe, {Value(std::int32_t(1)), Value(Value::List{Value(Value::Bytes(2000, 7))})}));
    EXPECT_THROW(decodeMessage(big, limits), WireError);

    Value nested = Value(Value::List{});
    // Wraps the empty list 40 times, which makes 41 levels and is refused under the default
    // limits; the 10 wraps below make 11 and pass.
    for (int i = 0; i < 40; ++i) nested = Value(Value::List{nested});
    auto deep = encodeFrame(makeFrame(FrameKind::Observe, {Value(std::int32_t(1)), nested}));
    EXPECT_THROW(decodeMessage(deep), WireError);

    Value fine = Value(Value::List{});
    for (int i = 0; i < 10; ++i) fine = Value(Value::List{fine});
    EXPECT_NO_THROW(
        decodeMessage(encodeFrame(makeFrame(FrameKind::Observe, {Value(std::int32_t(1)), fine}))));
}

TEST(RoomsFrames, PropertiesMergeAndNoneDeletes) {
    Properties table{{"a", Value(std::int32_t(1))}, {"b", Value("x")}};
    // None removes b, c is appended, and a is overwritten where it stands, which leaves the order
    // a, c.
    mergeProperties(table, {{"b", Value()}, {"c", Value(true)}, {"a", Value(std::int32_t(2))}});
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].first, "a");
    EXPECT_EQ(table[0].second, Value(std::int32_t(2)));
    EXPECT_EQ(table[1].first, "c");
    // The flat list alternates key and value, so a key that is not text and a list of odd length
    // both fail.
    EXPECT_THROW(propertiesFromList({Value(std::int32_t(1)), Value(true)}), WireError);
    EXPECT_THROW(propertiesFromList({Value("odd")}), WireError);
}

}  // namespace
}  // namespace vexa::rooms
