/*
 * Feeds locale text to LocalizeUtils::load and checks what the Localize lookups answer afterwards.
 * The first tests use small inline files to pin down the format: a header line, then key;value
 * rows, where a key with an index fills a place in a table. The later ones read the two shipped
 * locales from the source tree and check them for completeness. Localize holds its state globally,
 * so a load made by one test would show in the next unless reset is called in between.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "tests/TestPaths.h"

#include "game/core/Localize.h"

namespace vexa {
namespace {

class LocalizeTest : public ::testing::Test {
protected:
    // Reset runs on both sides of a test: before it, so the built-in texts are in place, and after
    // it, so tests outside this fixture don't see the loaded ones.
    void SetUp() override { Localize::reset(); }
    void TearDown() override { Localize::reset(); }
};

// Outer quotes are dropped and a doubled quote inside them stands for one, so a semicolon between
// quotes is part of the text and does not end the field.
TEST_F(LocalizeTest, FieldsAreUnquotedAsTheFileWritesThem) {
    struct Case {
        const char* field;
        const char* expected;
    } cases[] = {
        {"", ""},     {"plain", "plain"}, {"\"a;b\"", "a;b"}, {"\"say \"\"hi\"\"\"", "say \"hi\""},
        {"\"\"", ""}, {"\"", ""},  // a lone quote reads as the empty text
    };
    for (const Case& c : cases) EXPECT_EQ(LocalizeUtils::extractString(c.field), c.expected) << c.field;
}

TEST_F(LocalizeTest, ALocaleFileFillsTextsTablesAndTheMap) {
    // The rows mix the line endings \r\n, \n and a lone \r, and the text starts with a UTF-8 byte
    // order mark. The row without a semicolon must be passed over without disturbing the rows
    // after it.
    LocalizeUtils::load(
        "\xEF\xBB\xBFheader;ignored\r\n"
        "yes;Yes\n"
        "RankName[0];Private\r"
        "RankName[2];Sergeant\n"
        "ui_loading;\"Wait; please\"\n"
        "other_key;One\\nTwo\n"
        "no semicolon here\n"
        "\"q\"\"k\";v\n"
        "task_name[1];\"\"\n");
    EXPECT_EQ(Localize::T("yes"), "Yes");
    // No row gives index 1, so the table grows to three places for index 2 and the gap holds an
    // empty text.
    EXPECT_EQ(*Localize::table("RankName"), (std::vector<std::string>{"Private", "", "Sergeant"}));
    EXPECT_EQ(Localize::T("ui_loading"), "Wait; please");
    // The file holds a backslash followed by the letter n, which loading turns into a real line
    // break.
    EXPECT_EQ(Localize::T("other_key"), "One\nTwo");
    EXPECT_EQ(Localize::T("q\"k"), "v");
    EXPECT_EQ(Localize::table("task_name")->value().size(), 2u) << "an empty value leaves its place";
    EXPECT_EQ(Localize::T("header"), "header") << "the first line is a header";
    // A missing key answers itself unless the caller gives a default; the shipped locale tests
    // below use this to detect missing texts.
    EXPECT_EQ(Localize::T("no_key"), "no_key");
    EXPECT_EQ(Localize::T("no_key", std::string("def")), "def");
}

// 5555555555555 does not fit in 32 bits but 2147483647 does, so refusing numbers that fail to
// parse would not be enough: the index must also be held against the table's size. The good row
// before them has to survive.
TEST_F(LocalizeTest, AnIndexFarPastItsTableIsSkipped) {
    // A damaged file once asked for room for some two thousand million texts.
    LocalizeUtils::load(
        "header\n"
        "RankName[1];Corporal\n"
        "RankName[5555555555555];Huge\n"
        "RankName[2147483647];Top\n");
    EXPECT_EQ(*Localize::table("RankName"), (std::vector<std::string>{"", "Corporal"}));
}

TEST_F(LocalizeTest, LookupsOfTablesAnswerTheirElementsOrFallBack) {
    LocalizeUtils::load("h\nRankName[0];Private\nRankName[1];Corporal\nconnection_error;from file\n");
    // This lookup comes before the second load on purpose: it gives the cache an old answer,
    // without which the later check for the new text would prove nothing.
    EXPECT_EQ(Localize::T("RankName[1]"), "Corporal");
    // An index past the end and a table named without an index both count as missing, so they
    // answer the key itself, or the default where one is given.
    struct Case {
        const char* key;
        std::optional<std::string> def;
        std::string expected;
    } cases[] = {
        {"RankName[7]", std::nullopt, "RankName[7]"},
        {"RankName[7]", "def", "def"},
        {"Nothing[0]", std::nullopt, "Nothing[0]"},
        {"RankName", std::nullopt, "RankName"},
        {"RankName", "def", "def"},
    };
    for (const Case& c : cases) EXPECT_EQ(Localize::T(c.key, c.def), c.expected) << c.key;
    EXPECT_EQ(Localize::T("connection_error"), "from file");
    // The same key in the file changes what T answers but not this accessor, which keeps its
    // built-in text with the placeholder.
    EXPECT_EQ(Localize::connection_error(), "Connection error: {0}");

    LocalizeUtils::load("h\nRankName[1];Ефрейтор\n");
    EXPECT_EQ(Localize::T("RankName[1]"), "Ефрейтор") << "a new locale empties the cache";
    EXPECT_EQ(Localize::T("ui_loading_data"), "Loading Profile") << "texts not in the file keep their value";
}

TEST_F(LocalizeTest, AFileOfOneLineOnlyEmptiesTheMap) {
    // The first load puts an entry in the map, so that finding it empty later is the work of the
    // second load.
    LocalizeUtils::load("h\nk;v\n");
    LocalizeUtils::load("only a header");
    EXPECT_TRUE(Localize::hash().empty());
}

}  // namespace
}  // namespace vexa

namespace vexa {
namespace {

// A file that can't be opened reads as an empty string, which is why callers that need it check
// for emptiness. Binary mode hands the bytes to the loader unchanged, line endings included.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The shipped locales set every text and table, and the tables the game indexes by its own
/// numbers have the lengths the rest of the game and the server count on.
TEST(ShippedLocales, SetEveryTextAndTable) {
    std::size_t rankCount = 0;
    for (const char* name : {"en_US", "ru_RU"}) {
        // Without this, a text absent from the second locale would keep the value from the first
        // and pass as set.
        Localize::reset();
        const std::string text = readFile(testing::sourceDir() + "/content/builtin/" + name + ".txt");
        ASSERT_FALSE(text.empty()) << name;
        LocalizeUtils::load(text);
        for (std::string_view field : Localize::fieldNames())
            EXPECT_TRUE(Localize::field(field)->has_value() && !Localize::field(field)->value().empty())
                << name << ": " << field;
        for (std::string_view table : Localize::tableNames())
            EXPECT_TRUE(Localize::table(table)->has_value()) << name << ": " << table;
        struct Length {
            const char* table;
            std::size_t size;
        } lengths[] = {{"gameTypeStr", 14},        {"MissionType", 9},  {"TaskType", 9},
                       {"weapon_upgrade_name", 4}, {"BonusTypeStr", 4}, {"ui_infoarmorperk", 5},
                       {"graphStrs", 3},           {"DailyTask", 5}};
        for (const Length& l : lengths)
            EXPECT_EQ(Localize::table(l.table)->value().size(), l.size) << name << l.table;
        const std::size_t ranks = Localize::table("RankName")->value().size();
        // Zero means no locale has been counted yet, so the first pass only stores its number and
        // the second is compared with it.
        if (rankCount) {
            EXPECT_EQ(ranks, rankCount) << "every locale counts the same levels";
        }
        rankCount = ranks;
        EXPECT_FALSE(Localize::at("bulletsNames", 0).empty());
        // T answers the key itself when nothing is found, so any other answer shows that the file
        // has the text.
        EXPECT_NE(Localize::T("ui_needlvlforgun"), "ui_needlvlforgun") << name;
    }
    // The game server's catalogue counts as many levels.
    const std::string catalogue = readFile(testing::sourceDir() + "/content/catalogue/catalogue.json");
    // The catalogue is searched as plain text, not parsed, so this depends on its spacing: one
    // space after the colon.
    EXPECT_NE(catalogue.find("\"levels\": " + std::to_string(rankCount)), std::string::npos);
    Localize::reset();
}

/// Texts shown as they stand, or joined to a name or a number, fill no placeholder: a "{0}" in them
/// would reach the screen as it is.
TEST(ShippedLocales, TextsShownAsTheyStandHaveNoPlaceholder) {
    // The list is kept by hand: a text is checked only if its key stands here.
    const char* plain[] = {"ps_touch_for_respawn",
                           "ps_press_for_respawn",
                           "player_joined",
                           "player_exit",
                           "BCS_touch_pickup",
                           "BCS_touch_disarm",
                           "cant_take_flag_no_players",
                           "you_returned_flag",
                           "flag_has_been_captured",
                           "domination_done",
                           "bombPlanted",
                           "bombDisarmed",
                           "BCS_blue_win",
                           "BCS_red_win",
                           "BCS_endGame_noSuvivours",
                           "clan_war_wait",
                           "ps_health_and_armor_restored",
                           "you_saved",
                           "lagger",
                           "dead_himself",
                           "dead_by_zombie",
                           "dead_by_nature",
                           "xp_next",
                           "is_initial_ammo",
                           "social_invite_num_friends"};
    for (const char* name : {"en_US", "ru_RU"}) {
        Localize::reset();
        LocalizeUtils::load(readFile(testing::sourceDir() + "/content/builtin/" + name + ".txt"));
        for (const char* key : plain) {
            const std::string text = Localize::T(key).value_or(std::string());
            EXPECT_NE(text, key) << name << ": " << key << " is missing";
            // Any opening brace fails, not just "{0}", so other placeholder numbers are caught
            // too.
            EXPECT_EQ(text.find('{'), std::string::npos) << name << ": " << key << " = " << text;
        }
    }
    Localize::reset();
}

}  // namespace
}  // namespace vexa
