/*
 * Packs text as zlib and gzip, unpacks it again and checks that broken, mismatched or oversized
 * data is refused. inflate answers a result that tests false on failure and then carries no bytes.
 * Its last argument is the largest output allowed.
 */
#include "engine/base/Compress.h"

#include <gtest/gtest.h>

#include "engine/base/Random.h"

namespace vexa {
namespace {

using compress::Format;

// The fixed seed makes the same text each run. A handful of letters compresses well, and the
// Cyrillic ending adds bytes above 127.
std::string sample() {
    std::string s;
    Random r(9);
    for (int i = 0; i < 50000; ++i) s += static_cast<char>('a' + r.range(0, 4));
    return s + "Привет";
}

TEST(Compress, RoundTripsBothFormats) {
    for (Format format : {Format::Zlib, Format::Gzip}) {
        for (const std::string& text : {std::string(), std::string("x"), sample()}) {
            auto packed = compress::deflate(text, format);
            auto unpacked = compress::inflate(packed, format, 1 << 20);
            ASSERT_TRUE(unpacked) << unpacked.error;
            EXPECT_EQ(std::string(unpacked.bytes.begin(), unpacked.bytes.end()), text);
        }
    }
    // The two wrappers are what other tools expect: gzip magic, zlib header.
    auto gz = compress::deflate("abc", Format::Gzip);
    EXPECT_EQ(gz[0], 0x1F);
    EXPECT_EQ(gz[1], 0x8B);
    auto z = compress::deflate("abc", Format::Zlib);
    EXPECT_EQ(z[0], 0x78);
}

TEST(Compress, TruncatedOrDamagedInputFailsCleanly) {
    std::string text = sample();
    for (Format format : {Format::Zlib, Format::Gzip}) {
        auto packed = compress::deflate(text, format);
        // Ten bytes is a whole gzip header with no data after it. The last cut loses one byte of
        // the trailer, so complete data without its full check must fail too.
        for (std::size_t keep :
             {std::size_t{0}, std::size_t{1}, std::size_t{10}, packed.size() / 2, packed.size() - 1}) {
            std::vector<std::uint8_t> cut(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(keep));
            auto result = compress::inflate(cut, format, 1 << 20);
            EXPECT_FALSE(result) << keep;
            EXPECT_TRUE(result.bytes.empty());
        }
        auto damaged = packed;
        // For zlib this byte is in the checksum, for gzip in the stored length, so both trailers
        // must be compared with the output.
        damaged[damaged.size() - 2] ^= 0xFF;  // the check value at the end
        EXPECT_FALSE(compress::inflate(damaged, format, 1 << 20));
        EXPECT_FALSE(
            compress::inflate(packed, format == Format::Zlib ? Format::Gzip : Format::Zlib, 1 << 20));
    }
}

TEST(Compress, SizeCapStopsExpansion) {
    std::string zeros(1 << 20, '\0');
    auto packed = compress::deflate(zeros, Format::Gzip);
    auto capped = compress::inflate(packed, Format::Gzip, 1000);
    EXPECT_FALSE(capped);
    EXPECT_TRUE(capped.bytes.empty());
    // The cap is inclusive: output of exactly that size passes.
    EXPECT_TRUE(compress::inflate(packed, Format::Gzip, zeros.size()));
}

}  // namespace
}  // namespace vexa
