/*
 * Checks the text helpers for UTF-8 strings, from counting and searching to case, splitting,
 * trimming and escaping. Positions and lengths are in characters, not bytes, which the Cyrillic
 * and emoji cases bring out. The calls are independent of one another and keep no state.
 */
#include "engine/base/Text.h"

#include <gtest/gtest.h>

namespace vexa {
namespace {

using namespace text;

TEST(Text, CountsAndCutsByCharacter) {
    EXPECT_EQ(length("Привет"), 6u);
    // These take one, three and four bytes in UTF-8, yet count as one each.
    EXPECT_EQ(length("a€😀"), 3u);
    EXPECT_EQ(length("\xFF\xFE"), 2u);  // bytes that are not UTF-8 count one each
    EXPECT_EQ(length(""), 0u);
    EXPECT_EQ(substring("Привет, мир", 8), "мир");
    EXPECT_EQ(substring("Привет, мир", 0, 6), "Привет");
    // Starting exactly at the end is allowed and gives nothing; one further throws.
    EXPECT_EQ(substring("abc", 3), "");
    EXPECT_THROW(substring("abc", 4), std::out_of_range);
    // The count is not cut to fit: 1 + 2 goes beyond the two characters, so it throws.
    EXPECT_THROW(substring("Ёж", 1, 2), std::out_of_range);
    EXPECT_EQ(indexOf("Привет, мир", "мир"), 8);
    // The matches stand at characters 1 and 3; searching from 2 skips the first.
    EXPECT_EQ(indexOf("абаба", "ба", 2), 3);
    EXPECT_EQ(indexOf("abc", "x"), -1);
    EXPECT_EQ(indexOf("abc", "a", 9), -1);
    EXPECT_EQ(lastIndexOf("абаба", "а"), 4);
    EXPECT_EQ(encode(decode("Ёлка 😀")), "Ёлка 😀");
}

TEST(Text, ChangesCaseOfLatinAndCyrillic) {
    EXPECT_EQ(toUpper("[abc] привет ёжик ß"), "[ABC] ПРИВЕТ ЁЖИК ß");
    EXPECT_EQ(toLower("ПРИВЕТ ЁЖ WORLD ÀÉ"), "привет ёж world àé");
    EXPECT_EQ(toUpper("ђѓєѕіїјљњћќўџ"), "ЂЃЄЅІЇЈЉЊЋЌЎЏ");
    EXPECT_EQ(toLower(toUpper("ѣ ґ ӂ ӑ")), "ѣ ґ ӂ ӑ");
    EXPECT_EQ(toUpper("ґ"), "Ґ");
    EXPECT_EQ(toUpper("ӂ"), "Ӂ");
    EXPECT_EQ(toUpper("a\xFFz"), "A\xFFZ");  // stray bytes survive
    // These two signs lie 0x20 apart, like the accented capitals and small letters around them, so
    // a plain offset would turn one into the other.
    EXPECT_EQ(toUpper("×÷"), "×÷");
}

TEST(Text, SplitKeepsEmptyFields) {
    using Fields = std::vector<std::string>;
    // There is one field more than there are separators: three commas, four fields.
    EXPECT_EQ(split("a,,b,", ','), (Fields{"a", "", "b", ""}));
    EXPECT_EQ(split("", ','), (Fields{""}));
    EXPECT_EQ(split("^", '^'), (Fields{"", ""}));
    EXPECT_EQ(split("1::2::", "::"), (Fields{"1", "2", ""}));
    EXPECT_EQ(splitAny("a;b,c", ";,"), (Fields{"a", "b", "c"}));
    EXPECT_EQ(join({"a", "", "b"}, ";"), "a;;b");
    EXPECT_EQ(join({}, ";"), "");
}

TEST(Text, TrimReplaceAndEnds) {
    EXPECT_EQ(trim(" \t x y \r\n"), "x y");
    // C2 A0 is the no-break space in UTF-8, which counts as white space here.
    EXPECT_EQ(trim("\xC2\xA0слово\xC2\xA0"), "слово");
    EXPECT_EQ(trimStart("  a "), "a ");
    EXPECT_EQ(trimEnd("  a "), "  a");
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(replace("a.b.c", ".", "::"), "a::b::c");
    // Matches are taken from the left without overlap: the first two letters become b and the
    // third is left.
    EXPECT_EQ(replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replace("abc", "", "x"), "abc");
    EXPECT_TRUE(startsWith("controls_1280720", "controls_"));
    EXPECT_FALSE(startsWith("con", "controls_"));
    EXPECT_TRUE(endsWith("file.txt", ".txt"));
    EXPECT_FALSE(endsWith("t", ".txt"));
}

TEST(Text, EscapesForAddressesAndForms) {
    EXPECT_EQ(formEscape("a b+c/d=e^f&g"), "a+b%2Bc%2Fd%3De%5Ef%26g");
    EXPECT_EQ(formEscape("Иван"), "%D0%98%D0%B2%D0%B0%D0%BD");
    EXPECT_EQ(urlEscape("a b;-_.~"), "a%20b%3B-_.~");
    // With true, a plus reads as a space, as in forms. Hex digits may be in lower case.
    EXPECT_EQ(urlUnescape("a+b%2Bc%d0%98", true), "a b+cИ");
    EXPECT_EQ(urlUnescape("a+b", false), "a+b");
    EXPECT_EQ(urlUnescape("100%", true), "100%");
    // An escape that is malformed or cut short stays as it was written.
    EXPECT_EQ(urlUnescape("%zz%4", true), "%zz%4");
    for (const char* s : {"", "plain", "Привет мир +/=^&", "\x01\xFF"}) {
        EXPECT_EQ(urlUnescape(formEscape(s), true), s);
    }
}

}  // namespace
}  // namespace vexa
