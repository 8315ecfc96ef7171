/*
 * Checks Base64 encoding and decoding against known pairs, a round trip of the 256 byte values and
 * malformed text.
 */
#include "engine/base/Base64.h"

#include <gtest/gtest.h>

namespace vexa {
namespace {

TEST(Base64, RoundTripsEveryLength) {
    const std::pair<const char*, const char*> known[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, coded] : known) {
        EXPECT_EQ(base64::encode(std::string_view(plain)), coded);
        EXPECT_EQ(base64::decodeText(coded), plain);
    }
    // 256 is 85 * 3 + 1, so this also ends in a padded group.
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(base64::decode(base64::encode(all)), all);
}

TEST(Base64, ToleratesBlanksAndMissingPadding) {
    EXPECT_EQ(base64::decodeText("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(base64::decodeText("Zg"), "f");
    EXPECT_EQ(base64::decodeText("Zm8"), "fo");
}

TEST(Base64, BadInputIsDetected) {
    // Padding must be complete and last, and a lone leftover character holds too few bits for a
    // byte. Unused low bits must be zero: "Zg==" is valid, while "Zh==" leaves 0001 behind and
    // "Zm9=" leaves 01.
    const char* bad[] = {"Zg=", "Z",    "Zm9vY", "Zg==Zg==", "Zm9v!",   "Zm 9-",
                         "=Zg", "Zh==", "Zm9=",  "Zg===",    "Zm8=\x80"};
    for (const char* b : bad) EXPECT_FALSE(base64::decode(b)) << b;
}

}  // namespace
}  // namespace vexa
