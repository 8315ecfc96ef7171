/*
 * Checks that ControlsConfig packs named positions into bytes, keeps them as base64 text in the
 * preferences, and puts them back on objects of the same names. The tests that go through the
 * preferences write a layout or plant a stored string, then read into a list of objects and look
 * at their positions and at the logged errors. Records and objects are paired by index, with the
 * name as a check, so both lists must keep the same order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/Vexa.h"
#include "game/player/ControlsConfig.h"

namespace vexa {
namespace {

class StoredLayout : public ::testing::Test {
protected:
    StoredLayout() {
        std::filesystem::create_directories(dir);
        runtime.provide(input);
        runtime.provide(prefs);
        input.setScreenSize({1280, 720});
        Vexa::attach(runtime);
        // Only errors are kept, so other log output cannot upset the exact error counts in the
        // tests.
        logHook = log::addReceiver([this](std::string_view m, std::string_view, LogKind kind) {
            if (kind == LogKind::Error) errors.emplace_back(m);
        });
    }
    ~StoredLayout() override {
        // The receiver captures this and writes to errors, so it must go before the members are
        // destroyed.
        log::removeReceiver(logHook);
        Vexa::reset();
        std::filesystem::remove_all(dir);
    }
    // Makes new objects on every call, even for names used before, so a position found after Read
    // comes from storage and not from the object that was written.
    std::vector<Ref<Object>> controls(std::initializer_list<std::pair<const char*, glm::vec3>> list) {
        std::vector<Ref<Object>> out;
        for (const auto& [name, at] : list) {
            Object& o = runtime.createObject(name);
            o.transform().setLocalPosition(at);
            out.emplace_back(o);
        }
        return out;
    }

    // Members are initialised in this order: prefs is built from dir and runtime from registry, so
    // neither pair may be swapped. The process id keeps test processes that run side by side out
    // of each other's directory.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("controls-" + std::to_string(getpid()));
    TypeRegistry registry;
    Runtime runtime{registry};
    Input input;
    Preferences prefs{dir, "prefs.json"};
    std::vector<std::string> errors;
    int logHook = 0;
};

TEST_F(StoredLayout, RecordsAreNamesAndTruncatedPositionsFilledTo256Bytes) {
    const ControlsConfig::Record records[] = {{"fire", 12, -12}};
    const auto bytes = ControlsConfig::encode(records);
    ASSERT_EQ(bytes.size(), 256u);
    // A record is a length byte, the name, then x and y as 16-bit little-endian numbers: 12 is 0c
    // 00 and -12 is f4 ff. That makes nine bytes, and the tenth is already zero fill.
    const std::vector<std::uint8_t> head{4, 'f', 'i', 'r', 'e', 12, 0, 0xf4, 0xff, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 10), head);

    // Each record takes 1 + 10 + 2 + 2 = 15 bytes, so 40 need 600, which passes 256 and 512 and
    // ends at 1024.
    std::vector<ControlsConfig::Record> many(40, {std::string(10, 'x'), 1, 2});
    EXPECT_EQ(ControlsConfig::encode(many).size(), 1024u) << "the buffer doubles past 256";
}

TEST_F(StoredLayout, WriteThenReadRestoresPlacesAndKeepsDepth) {
    auto written = controls({{"fire", {12.7f, -12.7f, 3}}, {"jump", {400, 30000, 0}}});
    ControlsConfig::Write(written);
    // The key joins width and height without a separator, so 1280 by 720 gives 1280720.
    EXPECT_FALSE(prefs.getString("controls_1280720").empty());
    auto read = controls({{"fire", {0, 0, 5}}, {"jump", {1, 1, 7}}});
    ControlsConfig::Read(read);
    // Fractions are cut towards zero, 12.7 to 12 and -12.7 to -12. Depth is not restored: z stays
    // at the reading object's own 5 or 7.
    EXPECT_EQ(read[0]->transform().localPosition(), glm::vec3(12, -12, 5));
    EXPECT_EQ(read[1]->transform().localPosition(), glm::vec3(400, 30000, 7));
    EXPECT_TRUE(errors.empty());
}

TEST_F(StoredLayout, AWrongNameStopsTheReadingThere) {
    ControlsConfig::Write(controls({{"a", {1, 1, 0}}, {"b", {2, 2, 0}}, {"c", {3, 3, 0}}}));
    auto read = controls({{"a", {0, 0, 0}}, {"b", {0, 0, 0}}, {"zoom", {0, 0, 0}}});
    ControlsConfig::Read(read);
    // Records are applied as they are read, so objects before the mismatch have already moved. The
    // error gives the index and the stored name, not the object's.
    EXPECT_EQ(read[1]->transform().localPosition(), glm::vec3(2, 2, 0));
    EXPECT_EQ(read[2]->transform().localPosition(), glm::vec3(0, 0, 0));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "bad name in config [2]c");
}

TEST_F(StoredLayout, MoreControlsThanRecordsReadAnEmptyName) {
    ControlsConfig::Write(controls({{"a", {1, 1, 0}}}));
    auto read = controls({{"a", {0, 0, 0}}, {"b", {0, 0, 0}}});
    ControlsConfig::Read(read);
    EXPECT_EQ(read[0]->transform().localPosition(), glm::vec3(1, 1, 0));
    ASSERT_EQ(errors.size(), 1u);
    // Past the last record the reader meets the zero fill, which reads as a name of length zero.
    // It differs from "b", so nothing follows the index in the message.
    EXPECT_EQ(errors[0], "bad name in config [1]");
}

TEST_F(StoredLayout, DamagedDataMovesNothing) {
    // The first string is not valid base64. The second decodes, but its length byte promises five
    // characters and only two follow. Its literal is split because a and b are hex digits and
    // would otherwise join the \x05 escape.
    for (const std::string& stored : {std::string("not base64!"), base64::encode(std::string("\x05"
                                                                                             "ab"))}) {
        errors.clear();
        prefs.setString("controls_1280720", stored);
        auto read = controls({{"a", {9, 9, 0}}});
        ControlsConfig::Read(read);
        EXPECT_EQ(read[0]->transform().localPosition(), glm::vec3(9, 9, 0));
        ASSERT_EQ(errors.size(), 1u) << stored;
        EXPECT_EQ(errors[0], "Bad read controls");
    }
}

TEST_F(StoredLayout, EachScreenSizeKeepsItsOwnLayout) {
    auto small = controls({{"a", {5, 5, 0}}});
    ControlsConfig::Write(small);
    input.setScreenSize({800, 600});
    // The 800 by 600 layout gets a different position, so reading back 5 shows that the second
    // Write left the first entry alone.
    small[0]->transform().setLocalPosition({7, 7, 0});
    ControlsConfig::Write(small);
    input.setScreenSize({1280, 720});
    ControlsConfig::Read(small);
    EXPECT_EQ(small[0]->transform().localPosition(), glm::vec3(5, 5, 0));
}

}  // namespace
}  // namespace vexa
