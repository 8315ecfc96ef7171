/*
 * Checks the XML reader on a small document and on malformed input, then the regular expressions
 * on replacing, searching and a bad pattern. Lookups chain from the root, and a missing element or
 * attribute is a value that tests false. Exceptions are kept for input that does not parse and
 * patterns that do not compile.
 */
#include <gtest/gtest.h>

#include "engine/base/Regex.h"
#include "engine/base/Xml.h"

namespace vexa {
namespace {

TEST(Xml, ReadsElementsAttributesAndText) {
    XmlDocument doc = XmlDocument::parse(R"(<?xml version="1.0"?>
<users count="3"><user><uid>11</uid><name>Аня</name></user><user><uid>12</uid></user>
<group><uid>13</uid></group></users>)");
    XmlElement root = doc.root();
    EXPECT_EQ(root.name(), "users");
    EXPECT_EQ(root.attribute("count"), "3");
    EXPECT_FALSE(root.attribute("none"));
    EXPECT_EQ(root.attribute("none", "x"), "x");
    ASSERT_EQ(root.children("user").size(), 2u);
    // Two users and a group. The line break between them in the source does not count as a child.
    EXPECT_EQ(root.children().size(), 3u);
    EXPECT_EQ(root.child("user").child("name").text(), "Аня");
    // Text is gathered from the elements inside as well, in document order: 11 from uid, then the
    // name.
    EXPECT_EQ(root.child("user").text(), "11Аня");
    std::vector<std::string> uids;
    for (const XmlElement& e : doc.descendants("uid")) uids.push_back(e.text());
    EXPECT_EQ(uids, (std::vector<std::string>{"11", "12", "13"}));
    EXPECT_EQ(root.child("group").child("uid").parent().name(), "group");
    // A missing element reads as nothing all the way down.
    XmlElement missing = root.child("nope").child("deeper");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.text(), "");
    EXPECT_TRUE(missing.children().empty());
}

TEST(Xml, ParseErrorsGiveThePlace) {
    const char* bad[] = {"", "<a>", "<a></b>", "<1></1>", "just text", "<a x=1/>"};
    for (const char* b : bad) EXPECT_THROW(XmlDocument::parse(b), XmlError) << b;
    try {
        XmlDocument::parse("<a>\n<b></a>");
        FAIL();
    } catch (const XmlError& e) {
        EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
}

TEST(Regex, ReplacesWithGroupsAndSearches) {
    // Numeric element names made valid by a prefix, as a friends list needs.
    Regex numericTag("(<)([0-9]+)");
    // $1 puts back the bracket and $2 the digits, so <12/> becomes <El12/>. The end tag </0>
    // stays, because its slash stands between the two and the pattern does not match.
    EXPECT_EQ(numericTag.replace("<0><uid>1</uid><12/></0>", "$1El$2"), "<El0><uid>1</uid><El12/></0>");
    Regex digits("[0-9]+");
    EXPECT_TRUE(digits.isMatch("ab12"));
    EXPECT_FALSE(digits.matchesWhole("ab12"));
    EXPECT_TRUE(digits.matchesWhole("12"));
    auto all = digits.searchAll("a1 b22 c333");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].groups[0], "333");
    EXPECT_EQ(all[2].position, 8u);
    auto m = Regex("(a)(x)?(b)").search("zab");
    ASSERT_TRUE(m);
    // Group 0 is the whole match. The optional x took no part but keeps its place as an empty
    // text, so b is still group 3.
    EXPECT_EQ(m->groups, (std::vector<std::string>{"ab", "a", "", "b"}));
    EXPECT_TRUE(Regex("HELLO", true).isMatch("hello"));
    EXPECT_THROW(Regex("(unclosed"), RegexError);
}

}  // namespace
}  // namespace vexa
