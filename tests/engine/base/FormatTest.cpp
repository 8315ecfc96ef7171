/*
 * Checks text formatting at three levels: whole patterns with numbered placeholders, single values
 * with a specifier, and dates. formatText picks arguments by index and applies an optional width
 * and specifier, while formatValue and formatDate take the specifier or pattern directly.
 * Malformed patterns must throw FormatError.
 */
#include "engine/base/Format.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace vexa {
namespace {

TEST(Format, FillsNumberedPlaceholders) {
    EXPECT_EQ(formatText("{0} killed {1}", "Ann", "Bob"), "Ann killed Bob");
    EXPECT_EQ(formatText("{1}/{0} ({1})", 3, 7), "7/3 (7)");
    EXPECT_EQ(formatText("{{literal}} {0}", 1), "{literal} 1");
    // The width is a minimum: positive pads on the left, negative on the right.
    EXPECT_EQ(formatText("[{0,4}|{0,-4}]", 7), "[   7|7   ]");
    EXPECT_EQ(formatText("Осталось {0:0} секунд", 4.6f), "Осталось 5 секунд");
    EXPECT_EQ(formatText("{0}", true), "True");
    EXPECT_EQ(formatText("{0}{1}", false, std::string("x")), "Falsex");
    EXPECT_EQ(formatText("no placeholders"), "no placeholders");
}

TEST(Format, RejectsBrokenPatterns) {
    // With one float argument, {1} is out of range, Q is unknown and D is refused because it takes
    // integers only.
    const char* bad[] = {"{", "{0", "{x}", "}", "{0:F2", "{1}", "{0:Q}", "{0:D2}"};
    for (const char* b : bad) EXPECT_THROW(formatText(b, 1.5f), FormatError) << b;
}

TEST(Format, Specifiers) {
    struct Case {
        // The argument keeps its own type, which matters for hex: -1 gives FFFF as 16 bits and
        // FFFFFFFF as 32.
        FormatArg value;
        const char* specifier;
        const char* expected;
    };
    // In custom patterns 0 forces a digit and # shows one only if needed, so 1.04 under "0.#" is
    // "1"; yet a plain "#" still prints zero as "0". D pads the digits without counting the minus,
    // and widths never cut a longer number.
    const Case cases[] = {
        {3.14159f, "F2", "3.14"},
        {2.5f, "F0", "2"},  // halves to even
        {3.5f, "F0", "4"},
        {0.125, "F2", "0.12"},    // an exact half, to even
        {2.675f, "F2", "2.67"},   // the float lies just below the half
        {-0.001f, "F2", "0.00"},  // no minus before zeros
        {-1.5, "F1", "-1.5"},
        {7, "F2", "7.00"},
        {1.0f, "F", "1.00"},
        {12.6f, "0", "13"},
        {2.5f, "0", "2"},
        {7, "00", "07"},
        {125, "00", "125"},
        {-3, "00", "-03"},
        {1.5f, "0.#", "1.5"},
        {30.0f, "0.#", "30"},
        {1.04f, "0.#", "1"},
        {0.666f, "0.00", "0.67"},
        {0, "0.00", "0.00"},
        {0.5, "#.##", ".5"},
        {0, "#", "0"},
        {7, "D6", "000007"},
        {-42, "D4", "-0042"},
        {1234567, "D3", "1234567"},
        {255, "X", "FF"},
        {255, "x", "ff"},
        {10, "X4", "000A"},
        {-1, "X", "FFFFFFFF"},
        {std::int16_t{-1}, "X", "FFFF"},
        {std::int64_t{-1}, "X", "FFFFFFFFFFFFFFFF"},
        {std::uint64_t{18446744073709551615ull}, "D", "18446744073709551615"},
        {std::numeric_limits<float>::quiet_NaN(), "F2", "NaN"},
        {"text", "F2", "text"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatValue(c.value, c.specifier), c.expected) << c.specifier;
}

TEST(Format, PlainFloatsAreShortestRoundTrips) {
    struct Case {
        FormatArg value;
        const char* expected;
    };
    // The float 0.1 must not be widened first, or it would print as 0.10000000149011612. The last
    // integer has no exact double, so it must not pass through one. Unlike F2, the empty specifier
    // keeps the minus of -0.
    const Case cases[] = {{100.0f, "100"},
                          {2.5f, "2.5"},
                          {0.1f, "0.1"},
                          {0.1, "0.1"},
                          {1.0f / 3.0f, "0.33333334"},
                          {-0.0f, "-0"},
                          {16777216.0f, "16777216"},
                          {std::numeric_limits<float>::infinity(), "Infinity"},
                          {-std::numeric_limits<double>::infinity(), "-Infinity"},
                          {std::int64_t{-9007199254740993}, "-9007199254740993"}};
    for (const Case& c : cases) EXPECT_EQ(formatValue(c.value, ""), c.expected);
}

TEST(Format, Dates) {
    // Upper-case MM is the month and lower-case mm the minute. The 12 is milliseconds, so fff pads
    // it to 012.
    DateTime d{2024, 3, 5, 7, 9, 4, 12};
    EXPECT_EQ(formatDate(d, "MMddyyyyHHmm"), "030520240709");
    EXPECT_EQ(formatDate(d, "yyyy-MM-dd HH:mm:ss.fff"), "2024-03-05 07:09:04.012");
    EXPECT_EQ(formatDate(d, "d.M.yy"), "5.3.24");
    // Quotes protect literal text; otherwise the d in "day" would be read as the day number.
    EXPECT_EQ(formatDate(d, "'day' d"), "day 5");
    EXPECT_THROW(formatDate(d, "yyy"), FormatError);
    EXPECT_THROW(formatDate(d, "'open"), FormatError);
}

}  // namespace
}  // namespace vexa
