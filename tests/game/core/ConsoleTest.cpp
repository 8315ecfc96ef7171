/*
 * Types commands into GUIConsole::Execute and checks their effect on the preferences, the log
 * lines and the console's own entries. The fixture builds a fresh runtime with a console and a
 * Listener for every test, and its log receiver gathers the printed lines. Commands the console
 * does not know travel as messages to the scene's components. The swipe rule is a static function
 * and is tested without the fixture.
 */
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/account/AccountTypes.h"
#include "game/core/CoreTypes.h"
#include "game/core/GUIConsole.h"
#include "game/core/Vexa.h"

namespace vexa {
namespace {

/// Answers one command that the console does not know itself.
class Listener : public Component {
public:
    // The console turns the word "hello" into the message name CMD_hello, so this registered name
    // is what makes the command reachable.
    static void describe(Type<Listener>& type) { type.message("CMD_hello", &Listener::CMD_hello); }
    // The count includes the command word itself.
    void CMD_hello(const std::vector<std::string>& words) { heard = static_cast<int>(words.size()); }
    int heard = 0;
};

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The type registry outlives a single test, so registration runs once per process.
        static bool once = [] {
            registerCoreTypes(types());
            registerAccountTypes(types());
            types().add<Listener>("ConsoleTestListener");
            return true;
        }();
        (void)once;
        Vexa::reset();
        Vexa::attach(runtime);
        runtime.provide(prefs);
        console = &runtime.createObject("Console").addComponent<GUIConsole>();
        listener = &runtime.createObject("Listener").addComponent<Listener>();
        receiver = log::addReceiver(
            [this](std::string_view m, std::string_view, LogKind) { lines.emplace_back(m); });
    }
    void TearDown() override {
        // The receiver captures this fixture, so it must be gone before the fixture is destroyed.
        log::removeReceiver(receiver);
        Vexa::reset();
        std::filesystem::remove_all(dir);
    }

    // The process id keeps parallel runs apart. The folder is declared before prefs because prefs
    // is constructed from it.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vexa-console-test-" + std::to_string(::getpid()));
    Preferences prefs{dir, "prefs.json"};
    Runtime runtime{types()};
    GUIConsole* console = nullptr;
    Listener* listener = nullptr;
    int receiver = -1;
    std::vector<std::string> lines;
};

TEST_F(ConsoleTest, SetStoresNumbersAndTextsByTheirKind) {
    console->Execute("set a 0.5");
    console->Execute("set b 1");
    console->Execute("set c letters");
    // The default of -1 differs from the stored value, so a missing key or one stored as another
    // kind would show.
    EXPECT_FLOAT_EQ(prefs.getFloat("a", -1), 0.5f);
    EXPECT_EQ(prefs.getInt("b", -1), 1);
    EXPECT_EQ(prefs.getString("c"), "letters");
    console->Execute("geti b");
    console->Execute("getf a");
    console->Execute("get c");
    EXPECT_EQ(lines, (std::vector<std::string>{"b = 1", "a = 0.5", "c = letters"}));
}

TEST_F(ConsoleTest, CommandsWithTooFewWordsOnlyShowTheirUsage) {
    for (const char* line : {"set", "set key", "get", "geti", "getf"}) {
        lines.clear();
        console->Execute(line);
        ASSERT_EQ(lines.size(), 1u) << line;
        EXPECT_TRUE(lines[0].starts_with("usage: ")) << line << ": " << lines[0];
    }
    // "set key" has a name but no value, and must not create an empty entry.
    EXPECT_FALSE(prefs.hasKey("key"));
}

TEST_F(ConsoleTest, TheGuestCredentialIsNeverShown) {
    console->Execute("get mob.secret");
    prefs.setString("mob.secret", "0123456789abcdef0123456789abcdef");
    console->Execute("get mob.secret");
    // Before a value is stored the answer is plainly empty; afterwards the stars replace it
    // entirely.
    EXPECT_EQ(lines, (std::vector<std::string>{"mob.secret = ", "mob.secret = ***"}));
    for (const auto& e : console->entries) EXPECT_EQ(e.message.find("0123456789abcdef"), std::string::npos);
}

TEST_F(ConsoleTest, OtherCommandsReachEveryObjectThatOffersThem) {
    console->Execute("hello  there");
    EXPECT_EQ(listener->heard, 3) << "two blanks make an empty word";
    console->Execute("nobody");
    // The echo is the last entry, so a command that nobody answers adds no line after it.
    EXPECT_EQ(console->entries.back().message, "> nobody");
    console->Execute("clr");
    // Clearing also removes the echo of "clr" itself.
    EXPECT_TRUE(console->entries.empty());
}

TEST(ConsoleSwipe, OnlyALongSwipeDownFromTheTopOpens) {
    struct Case {
        bool shown;
        // Where the finger went down and came up, with y growing upwards. From 0.9 to 0.2 is a
        // drop of 0.7 and opens; from 0.9 to 0.5 is 0.4 and does not.
        glm::vec2 down, up;
        bool expected;
    } cases[] = {
        {false, {0.5f, 0.9f}, {0.5f, 0.2f}, true},    // long, from the top
        {false, {0.5f, 0.9f}, {0.5f, 0.5f}, false},   // too short
        {false, {0.5f, 0.7f}, {0.5f, 0.0f}, false},   // starts too low
        {true, {0.5f, 0.2f}, {0.5f, 0.45f}, false},   // up by a quarter closes
        {false, {0.3f, 0.9f}, {0.45f, 0.2f}, false},  // too far right
        {false, {0.6f, 0.9f}, {0.2f, 0.2f}, true},    // left always passes
    };
    for (const Case& c : cases) EXPECT_EQ(GUIConsole::swipe(c.shown, c.down, c.up), c.expected);
}

}  // namespace
}  // namespace vexa
