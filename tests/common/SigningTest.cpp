#include <gtest/gtest.h>

#include "common/Digest.h"
#include "common/Signing.h"

namespace vexa {
namespace {

// The expected digests were worked out by hand with an independent MD5 tool.
const std::string kSecret = "385aa5385e83efc5d83c7588ee5fb7e8";  // digest of "phrase"

TEST(Digest, KnownValues) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(signing::secretFromPhrase("phrase"), kSecret);
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Signing, PostSortsBytewiseAndKeepsEmptyValues) {
    // Upper case sorts before lower case; the empty value still signs "a=".
    std::vector<signing::Field> fields = {
        {"requestCode", "6"}, {"token", "tk"}, {"id", "3"}, {"a", ""}, {"B", "x"}};
    EXPECT_EQ(signing::signPost(fields, kSecret), "2ff9ea9e7ffc3e068c9b718e91376cd1");
}

TEST(Signing, GetSignsInAddressOrderWithSignedOnlyValue) {
    EXPECT_EQ(signing::signGet({{"id", "17"}, {"requestCode", "26"}, {"skinnum", "3"}}, "", kSecret),
              "be9ac9a703d04fb794efe675edb4d9a0");
    EXPECT_EQ(signing::signGet({{"id", "5"}, {"requestCode", "18"}, {"numitem", "2"}}, "4", kSecret),
              "3c7b12d15cf7f9adf4ccbcaf9dff33a1");
}

TEST(Signing, RecordAndLoginChecks) {
    EXPECT_EQ(signing::recordCheck(17, {"250", "0", "1;2;3", "0;0;0;0"}, "1700000000", kSecret),
              "fa2266d9ec375b2d0eeed5b092c94652");
    // A five-field record covers only the money between id and time.
    EXPECT_EQ(signing::recordCheck(17, {"250"}, "1700000000", kSecret), "4c63ebc800ef41802062758fa9225021");
    EXPECT_EQ(signing::loginCheck(R"({"id":1})", kSecret), "f648532acdf4dbeacc67cc82bd88d54e");
}

TEST(Signing, Mox2CrcDependsOnTheSumOnly) {
    struct Case {
        std::int32_t value;
        const char* crc;
    };
    // 12345 = 0x3039: "3039" sums to 0xCF; 7 gives "3040" (0xC7); -20000 gives "FFFFE219" (0x1F9).
    for (Case c : {Case{0, "CF"}, Case{7, "C7"}, Case{-20000, "1F9"}}) {
        EXPECT_EQ(signing::mox2Crc(c.value, 12345), c.crc) << c.value;
    }
    EXPECT_EQ(signing::mox2Crc(3 + 4, 12345), signing::mox2Crc(7, 12345));
}

TEST(Signing, SameDigest) {
    EXPECT_TRUE(signing::sameDigest("abc", "abc"));
    EXPECT_FALSE(signing::sameDigest("abc", "abd"));
    EXPECT_FALSE(signing::sameDigest("abc", "ab"));
}

}  // namespace
}  // namespace vexa
