/*
 * Exercises a byte stream with one position that reads and writes share. It works either on its
 * own 32-byte buffer or directly on a vector of the caller's, and stepping past the end of either
 * throws std::out_of_range instead of growing it.
 */
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/VexaStream.h"

namespace vexa {
namespace {

TEST(VexaStream, WritesLittleEndianAndCopiesOnlyWhatWasWritten) {
    VexaStream fresh;
    EXPECT_TRUE(fresh.ToArray().empty()) << "the buffer holds 32 bytes, but none were written";

    VexaStream s;
    s.WriteShort(0x1234);
    EXPECT_EQ(s.Length(), 2);
    EXPECT_EQ(s.ToArray(), (std::vector<std::uint8_t>{0x34, 0x12}));
}

TEST(VexaStream, SharesTheCallersBytes) {
    std::vector<std::uint8_t> record{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    VexaStream s(record);
    EXPECT_EQ(s.ReadByte(), 1);
    // The low byte comes first: bytes 2 and 3 give 2 + 3 * 256 = 770.
    EXPECT_EQ(s.ReadShort(), 2 | 3 << 8);
    // Length is the number of bytes passed so far, 3, not the 14 of the record, so the next write
    // lands at index 3.
    EXPECT_EQ(s.Length(), 3);
    s.WriteByte(0xAB);
    EXPECT_EQ(record[3], 0xAB) << "written through to the caller's array";
}

TEST(VexaStream, ThrowsPastItsEndAndNeverGrows) {
    std::vector<std::uint8_t> empty;
    VexaStream none(empty);
    EXPECT_THROW(none.ReadByte(), std::out_of_range);

    VexaStream s;
    for (int i = 0; i < 32; ++i) s.WriteByte(static_cast<std::uint8_t>(i));
    EXPECT_THROW(s.WriteByte(0), std::out_of_range) << "the 33rd byte";
    EXPECT_EQ(s.Length(), 32);

    std::vector<std::uint8_t> three{1, 2, 3};
    VexaStream odd(three);
    odd.ReadShort();
    EXPECT_THROW(odd.ReadShort(), std::out_of_range) << "its second byte lies outside";
    // Only index 2 is left, so both bytes must be checked before the first is stored.
    EXPECT_THROW(odd.WriteShort(0xFFFF), std::out_of_range);
    EXPECT_EQ(three[2], 3) << "a failed short writes neither byte";
}

}  // namespace
}  // namespace vexa
