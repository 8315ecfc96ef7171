/*
 * Checks rounding, narrowing and parsing of numbers at the edges of their ranges. Float to integer
 * casts saturate, while the wrap functions keep the low bits. Each parser comes in forms that
 * throw ParseError, answer an empty result or return a fallback, and the tests hold them to the
 * same strict grammar.
 */
#include "engine/base/Numbers.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace vexa {
namespace {

TEST(Numbers, RoundsHalvesToEven) {
    struct Case {
        float in;
        float out;
    };
    // Only exact halves go to the even neighbour; the floats just beside 2.5 go to the nearer
    // whole number. The last value is 2^23 + 1, where floats have no fraction left and adding 0.5
    // before flooring would give a wrong result.
    const Case cases[] = {{0.5f, 0},
                          {1.5f, 2},
                          {2.5f, 2},
                          {3.5f, 4},
                          {-0.5f, -0},
                          {-1.5f, -2},
                          {-2.5f, -2},
                          {2.4999998f, 2},
                          {2.5000002f, 3},
                          {-7.7f, -8},
                          {8388609.0f, 8388609.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
        EXPECT_EQ(roundToInt(c.in), static_cast<int>(c.out)) << c.in;
        EXPECT_EQ(roundHalfEven(static_cast<double>(c.in)), static_cast<double>(c.out)) << c.in;
    }
    EXPECT_TRUE(std::isnan(roundHalfEven(std::numeric_limits<float>::quiet_NaN())));
}

TEST(Numbers, RoundsToDigitsOnTheScaledValue) {
    // The value is scaled, rounded and scaled back: 1.25 becomes 12.5, then 12, then 1.2, while
    // 1.35 becomes 13.5, then 14.
    EXPECT_DOUBLE_EQ(roundHalfEven(1.25, 1), 1.2);
    EXPECT_DOUBLE_EQ(roundHalfEven(1.35, 1), 1.4);
    EXPECT_DOUBLE_EQ(roundHalfEven(-1.25, 1), -1.2);
    EXPECT_DOUBLE_EQ(roundHalfEven(123.456, 0), 123.0);
    EXPECT_THROW(roundHalfEven(1.0, 16), std::out_of_range);
}

TEST(Numbers, CastsTruncateAndSaturate) {
    EXPECT_EQ(truncToInt(3.9f), 3);
    EXPECT_EQ(truncToInt(-3.9f), -3);
    EXPECT_EQ(truncToInt(-0.99f), 0);
    // A plain C++ cast of an out-of-range or NaN float is undefined, so these results have to be
    // made explicitly.
    EXPECT_EQ(truncToInt(3e9f), std::numeric_limits<int>::max());
    EXPECT_EQ(truncToInt(-3e9f), std::numeric_limits<int>::min());
    EXPECT_EQ(truncToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(roundToInt(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
    EXPECT_EQ(truncToLong(1e300), std::numeric_limits<std::int64_t>::max());
}

TEST(Numbers, SixteenAndThirtyTwoBitValuesWrap) {
    // 40000 - 65536 = -25536. The largest 64-bit value has its low 16 bits all set, which reads as
    // -1.
    EXPECT_EQ(wrap16(40000), -25536);
    EXPECT_EQ(wrap16(65535), -1);
    EXPECT_EQ(wrap16(std::numeric_limits<std::int64_t>::max()), -1);
    EXPECT_EQ(wrap16(-32769), 32767);
    EXPECT_EQ(wrap32(0x1'0000'0005LL), 5);
    EXPECT_EQ(wrap32(0x8000'0000LL), std::numeric_limits<std::int32_t>::min());
    // Plain signed addition would be undefined here.
    EXPECT_EQ(wrappingAdd(std::numeric_limits<std::int32_t>::max(), 1),
              std::numeric_limits<std::int32_t>::min());
}

TEST(Numbers, StrictIntegersAllowBlanksAndOneSignOnly) {
    struct Good {
        const char* text;
        std::int64_t value;
    };
    // Leading zeros stay decimal, and blanks are allowed only around the number, not inside it or
    // after the sign.
    const Good good[] = {{"42", 42},
                         {" 42 ", 42},
                         {"\t-7\n", -7},
                         {"+3", 3},
                         {"-0", 0},
                         {"007", 7},
                         {"2147483647", 2147483647LL},
                         {"-2147483648", -2147483648LL}};
    for (const Good& g : good) EXPECT_EQ(parseInt32(g.text), g.value) << g.text;
    // Only ASCII digits count, so the full-width 2 is refused. The two ten-digit numbers lie one
    // step outside the 32-bit range.
    const char* bad[] = {"",    " ",   "+",   "-",   "4 2", "42x",        "x42",         "1.0",
                         "1e3", "--1", "+-1", "0x1", "２",  "2147483648", "-2147483649", "\xD9\xA3"};
    for (const char* b : bad) {
        EXPECT_THROW(parseInt32(b), ParseError) << b;
        EXPECT_FALSE(tryParseInt32(b)) << b;
    }
    // The magnitude of the lowest value has no positive 64-bit counterpart, so it can't be read as
    // positive and then negated.
    EXPECT_EQ(parseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(parseInt64("9223372036854775808"), ParseError);
    EXPECT_EQ(parseInt32Or("nope", 5), 5);
    EXPECT_EQ(parseInt32Or(" 12 ", 5), 12);
    // Overflow gives the fallback too, not the nearest limit.
    EXPECT_EQ(parseInt32Or("99999999999", 5), 5);
}

TEST(Numbers, FloatsParseWithoutTheLocale) {
    struct Good {
        const char* text;
        double value;
    };
    // The decimal sign is a point whatever the locale, and digits may be absent on one side of it
    // but not on both.
    const Good good[] = {{"1.5", 1.5},  {" -2.25 ", -2.25}, {".5", 0.5},  {"5.", 5.0},
                         {"1e3", 1000}, {"+2E-2", 0.02},    {"0.1", 0.1}, {"-0", 0.0}};
    for (const Good& g : good) {
        EXPECT_EQ(parseDouble(g.text), g.value) << g.text;
        EXPECT_EQ(parseFloat(g.text), static_cast<float>(g.value)) << g.text;
    }
    const char* bad[] = {"", ".", "1,5", "1.5.2", "e3", "1e", "0x1p3", "inf", "nan", "1e400", "1 .5"};
    for (const char* b : bad) EXPECT_FALSE(tryParseDouble(b)) << b;
    // 1e39 is a fine double but above the float maximum of about 3.4e38, so it is an error rather
    // than infinity.
    EXPECT_THROW(parseFloat("1e39"), ParseError);
    // The special values are accepted in the spelling NaN and -Infinity, while the short
    // lower-case forms above are refused.
    EXPECT_TRUE(std::isnan(parseFloat("NaN")));
    EXPECT_EQ(parseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(parseFloatOr("abc", 2.5f), 2.5f);
}

}  // namespace
}  // namespace vexa
