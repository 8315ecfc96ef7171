/*
 * Pins down the seeded generator Random and the secure byte functions beside it. The generator is
 * run with fixed seeds, so its sequence, the ends of its ranges and the evenness of its draws give
 * the same outcome at each run. Secure bytes can't be predicted, so their checks look at
 * difference, length and alphabet instead.
 */
#include "engine/base/Random.h"

#include <set>

#include <gtest/gtest.h>

namespace vexa {
namespace {

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint32_t x = a.next();
        EXPECT_EQ(x, b.next());
        // One draw each per round keeps the three in step. A single difference is enough, as two
        // seeds may agree on some draws by chance.
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);
    // The sequence itself is part of the contract: replays and both editions depend on it.
    Random fixed(1);
    EXPECT_EQ(fixed.next(), 1695105466u);
    EXPECT_EQ(fixed.next(), 1423115009u);
    // Each call moves the same state on, so these expectations depend on the order of the calls
    // above them.
    EXPECT_EQ(fixed.range(0, 1000), 147);
    EXPECT_EQ(fixed.value(), 0x1.fd5eep-3f);
    Random seeded(12345);
    std::uint32_t first[3] = {seeded.next(), seeded.next(), seeded.next()};
    seeded.setSeed(12345);
    EXPECT_EQ(seeded.next(), first[0]);
    EXPECT_EQ(seeded.next(), first[1]);
    EXPECT_EQ(seeded.next(), first[2]);
}

TEST(Random, FloatRangesIncludeBothEnds) {
    Random r(7);
    bool sawLow = false, sawHigh = false;
    // Each end has a chance of one in 2^24 + 1; both come up within a few ten million draws.
    for (int i = 0; i < 400'000'000 && !(sawLow && sawHigh); ++i) {
        float v = r.value();
        if (v <= 0.0f || v >= 1.0f) {
            // A value at or beyond an end must equal that end, so overshoot on either side fails
            // here.
            ASSERT_TRUE(v == 0.0f || v == 1.0f) << v;
            sawLow |= v == 0.0f;
            sawHigh |= v == 1.0f;
        }
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
    EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
    for (int i = 0; i < 1000; ++i) {
        float x = r.range(-2.0f, 5.0f);
        ASSERT_GE(x, -2.0f);
        ASSERT_LE(x, 5.0f);
        // Bounds in reverse order are accepted for floats, and the result still lies between them.
        float y = r.range(5.0f, -2.0f);
        ASSERT_GE(y, -2.0f);
        ASSERT_LE(y, 5.0f);
    }
}

TEST(Random, IntegerRangesExcludeTheTopAndTolerateEmpty) {
    Random r(3);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        int v = r.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // From -2 up to but not including 3 there are five integers: -2, -1, 0, 1 and 2.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(r.range(4, 4), 4);
    // Reversed bounds count as an empty range here, unlike for floats: the first argument comes
    // back.
    EXPECT_EQ(r.range(9, 2), 9);
    EXPECT_EQ(r.range(0, 1), 0);
    // The distance between these bounds is 2^32 - 1, which an int can't hold, so a signed
    // subtraction would overflow.
    int wide = r.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
    EXPECT_EQ(r.below(0), 0u);
}

TEST(Random, IntegerRangesAreEven) {
    Random r(11);
    int counts[6] = {};
    constexpr int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[r.range(0, 6)];
    // Each of the six values is expected 10000 times, give or take 1000.
    for (int c : counts) EXPECT_NEAR(c, draws / 6, draws / 6 / 10);
}

TEST(Random, SpherePoints) {
    Random r(5);
    glm::vec3 sum(0);
    for (int i = 0; i < 2000; ++i) {
        glm::vec3 on = r.onUnitSphere();
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        glm::vec3 in = r.insideUnitSphere();
        ASSERT_LE(glm::dot(in, in), 1.0f);
        sum += on;
    }
    // Evenly spread directions cancel out: the mean of 2000 has a length near 1/sqrt(2000), about
    // 0.022, well under the limit.
    EXPECT_LT(glm::length(sum / 2000.0f), 0.1f);  // spread over the whole sphere
}

TEST(Random, SecureBytesAreFreshAndFillLargeBuffers) {
    std::vector<std::uint8_t> a(1000), b(1000);
    secureRandomBytes(a);
    secureRandomBytes(b);
    EXPECT_NE(a, b);
    // All 1000 bytes were written: the tail beyond the first 256 is not left zero.
    EXPECT_TRUE(std::any_of(a.begin() + 900, a.end(), [](std::uint8_t x) { return x != 0; }));
    std::string hex = secureRandomHex(16);
    EXPECT_EQ(hex.size(), 32u);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
}

}  // namespace
}  // namespace vexa
