/*
 * Parses small JSON texts and checks the values, their types, the error positions and the text
 * written back. Access is strict: a missing key or a wrong type throws JsonError instead of
 * converting.
 */
#include "engine/base/Json.h"

#include <gtest/gtest.h>

namespace vexa {
namespace {

TEST(Json, KeepsKeyOrderAndTellsMissingFromNull) {
    Json j = Json::parse(R"({"b":1,"a":null,"c":"x"})");
    ASSERT_EQ(j.members().size(), 3u);
    EXPECT_EQ(j.members()[0].first, "b");
    EXPECT_EQ(j.members()[2].first, "c");
    EXPECT_TRUE(j.contains("a"));
    EXPECT_TRUE(j.at("a").isNull());
    EXPECT_FALSE(j.contains("z"));
    EXPECT_THROW((void)j.at("z"), JsonError);
    EXPECT_EQ(j.dump(), R"({"b":1,"a":null,"c":"x"})");
}

TEST(Json, HoldsSixtyFourBitIntegersAndTellsThemFromText) {
    // The first number is 2^53 + 1, which a double would round to ...992. asInt neither converts
    // text nor cuts fractions, while asText accepts strings and numbers alike.
    Json j = Json::parse(R"([9007199254740993, "12", 1.5, -0])");
    EXPECT_EQ(j.at(0).asInt(), 9007199254740993LL);
    EXPECT_TRUE(j.at(1).isString());
    EXPECT_THROW((void)j.at(1).asInt(), JsonError);
    EXPECT_EQ(j.at(1).asText(), "12");
    EXPECT_EQ(j.at(2).asText(), "1.5");
    EXPECT_THROW((void)j.at(2).asInt(), JsonError);
    EXPECT_TRUE(j.at(3).isInt());
}

TEST(Json, ReportsLineAndColumnOfBadText) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Positions are line:column counted from 1. "tru" is reported where the word starts, an
    // unclosed string just past the end of the text.
    for (Case c : {Case{"{\n  \"a\": tru\n}", "2:8"}, Case{"[1,]", "1:4"}, Case{"\"abc", "1:5"},
                   Case{"{} x", "1:4"}, Case{"", "1:1"}}) {
        try {
            (void)Json::parse(c.text);
            ADD_FAILURE() << c.text;
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.text << " -> " << e.what();
        }
    }
}

TEST(Json, AcceptsCommentsAndTrailingCommasWhenAsked) {
    const char* text = "// scene\n{ \"a\": [1, 2, ], /* note */ \"b\": true, }";
    EXPECT_THROW((void)Json::parse(text), JsonError);
    // The one option allows comments and trailing commas together; a trailing comma adds no
    // element.
    Json j = Json::parse(text, {.comments = true});
    EXPECT_EQ(j.at("a").size(), 2u);
    EXPECT_TRUE(j.at("b").asBool());
}

TEST(Json, RoundTripsEscapesAndUnicode) {
    // The raw literal leaves the escapes for the parser. The last string is a surrogate pair that
    // must join into one character, four bytes in UTF-8.
    Json j = Json::parse(R"(["\u041f\u0440\u0438", "a\"b\\c\n", "\ud83d\ude00"])");
    EXPECT_EQ(j.at(0).asString(), "При");
    EXPECT_EQ(Json::parse(j.dump()), j);
    EXPECT_EQ(j.at(2).asString(), "\xF0\x9F\x98\x80");
}

TEST(Json, RefusesDeepNesting) {
    std::string deep(1000, '[');
    EXPECT_THROW((void)Json::parse(deep), JsonError);
}

}  // namespace
}  // namespace vexa
