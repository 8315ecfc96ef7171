/*
 * Drives Preferences against real files in a temporary folder and checks what survives from one
 * object to the next. Several tests write in an inner scope, let the object end there, then open a
 * second one on the same folder, so the values must have passed through the disk. Others put raw
 * bytes in place first, to see how loading copes with half-written or malformed content. Errors
 * logged meanwhile are gathered by the fixture, so a test can tell a quiet recovery from a
 * reported one.
 */
#include "engine/base/Preferences.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Eight random bytes, written as sixteen hex digits, keep parallel runs from sharing a
        // folder. The folder is not created here; that is left to writeRaw or to saving.
        folder = fs::temp_directory_path() / ("vexa-prefs-" + secureRandomHex(8));
        receiver = log::addReceiver([this](std::string_view message, std::string_view, LogKind kind) {
            if (kind == LogKind::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        // The receiver captured this fixture, so it has to go before the fixture does; otherwise a
        // later log line would be added to a dead vector.
        log::removeReceiver(receiver);
        fs::remove_all(folder);
    }
    fs::path file() const { return folder / "prefs.json"; }
    void writeRaw(const fs::path& path, const std::string& bytes) {
        // An ofstream does not create parent folders, and nothing has made this one yet in tests
        // that start by writing raw bytes.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path folder;
    int receiver = 0;
    std::vector<std::string> errors;
};

TEST_F(PreferencesTest, KeepsEachKindWithDefaults) {
    {
        Preferences prefs(folder, "prefs.json");
        EXPECT_EQ(prefs.getInt("soundVol", 7), 7);
        EXPECT_FALSE(prefs.hasKey("soundVol"));
        prefs.setInt("tutorial", -1);
        prefs.setFloat("mouseSens", 2.0f);  // whole, yet still a float when read back
        prefs.setFloat("musicVol", 0.1f);
        // JSON has no literal for NaN, so this value can't be stored as a plain number. Further
        // down it is checked with isnan because NaN is unequal even to itself.
        prefs.setFloat("odd", std::numeric_limits<float>::quiet_NaN());
        prefs.setString("socialmenu.sn2", "mob");
        prefs.setString("name", "Ёжик \"quoted\"");
        prefs.setInt("replaced", 1);
        prefs.setString("replaced", "now text");
        EXPECT_EQ(prefs.getInt("replaced", 5), 5);  // another kind reads as the default
        EXPECT_TRUE(prefs.save());
    }
    Preferences prefs(folder, "prefs.json");
    EXPECT_EQ(prefs.getInt("tutorial"), -1);
    EXPECT_EQ(prefs.getFloat("mouseSens"), 2.0f);
    EXPECT_EQ(prefs.getFloat("musicVol"), 0.1f);
    EXPECT_TRUE(std::isnan(prefs.getFloat("odd")));
    EXPECT_EQ(prefs.getString("socialmenu.sn2"), "mob");
    EXPECT_EQ(prefs.getString("name"), "Ёжик \"quoted\"");
    EXPECT_EQ(prefs.getString("replaced"), "now text");
    // No conversion between kinds: the key holds the integer -1, and asking for a float gives the
    // passed 3.5 instead of -1.0.
    EXPECT_EQ(prefs.getFloat("tutorial", 3.5f), 3.5f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PreferencesTest, DeletesOneKeyOrAll) {
    {
        Preferences prefs(folder, "prefs.json");
        prefs.setInt("a", 1);
        prefs.setInt("b", 2);
        prefs.deleteKey("a");
        // Deleting a key that was never set must be harmless.
        prefs.deleteKey("missing");
        EXPECT_FALSE(prefs.hasKey("a"));
        EXPECT_TRUE(prefs.hasKey("b"));
    }  // saved on the way out
    {
        Preferences prefs(folder, "prefs.json");
        EXPECT_EQ(prefs.getInt("b"), 2);
        EXPECT_FALSE(prefs.hasKey("a"));
        // This has to reach the file when the scope ends, or "b" would come back in the next
        // object.
        prefs.deleteAll();
    }
    Preferences prefs(folder, "prefs.json");
    EXPECT_FALSE(prefs.hasKey("b"));
}

TEST_F(PreferencesTest, FileIsReadableByItsOwnerOnly) {
    Preferences prefs(folder, "prefs.json");
    prefs.setString("mob.secret", "s3cret");
    ASSERT_TRUE(prefs.save());
    struct stat st {};
    ASSERT_EQ(stat(file().c_str(), &st), 0);
    // The mask drops the file type and keeps the nine permission bits: 0600 is read and write for
    // the owner, nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(PreferencesTest, CrashBeforeTheRenameLeavesTheOldFile) {
    {
        Preferences prefs(folder, "prefs.json");
        prefs.setInt("level", 3);
    }
    // A writer that died after writing its temporary file but before renaming it.
    writeRaw(files::temporaryPathFor(file()), R"({"ints":{"level":)");
    // Loading takes prefs.json, which still holds level 3, and clears away the leftover temporary
    // file without logging an error.
    Preferences prefs(folder, "prefs.json");
    EXPECT_EQ(prefs.getInt("level"), 3);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(fs::exists(files::temporaryPathFor(file())));
    prefs.setInt("level", 4);
    ASSERT_TRUE(prefs.save());
    // A new object has to read the file, so 4 shows that the save replaced it and did not just
    // change memory.
    EXPECT_EQ(Preferences(folder, "prefs.json").getInt("level"), 4);
}

TEST_F(PreferencesTest, DamagedFileIsSetAsideAndNothingOfItApplies) {
    const char* damaged[] = {
        R"({"ints":{"a":1,"b":)",               // cut short
        R"({"ints":{"a":1},"texts":{"b":2}})",  // a text that is a number
        R"({"ints":{"a":1.5}})",                // an integer with a fraction
        R"({"ints":{"a":99999999999}})",        // out of range
        "[1,2,3]",                              // not an object
        "\x01garbage",
    };
    for (const char* bytes : damaged) {
        errors.clear();
        // Without this, the file set aside in the round before would satisfy the existence check
        // of this round.
        fs::remove(folder / "prefs.json.damaged");
        writeRaw(file(), bytes);
        Preferences prefs(folder, "prefs.json");
        // Good entries don't survive beside a bad one: in the second case "a" is a valid 1, yet
        // the wrong kind of "b" rejects the whole file.
        EXPECT_FALSE(prefs.hasKey("a")) << bytes;
        ASSERT_EQ(errors.size(), 1u) << bytes;
        EXPECT_NE(errors[0].find("damaged"), std::string::npos);
        EXPECT_TRUE(fs::exists(prefs.damagedPath()));
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_EQ(files::read(prefs.damagedPath()), std::string(bytes));
    }
}

TEST_F(PreferencesTest, FailedSaveKeepsTheChanges) {
    writeRaw(folder / "blocker", "");
    Preferences prefs(folder / "blocker", "prefs.json");  // the folder is a file: saving must fail
    prefs.setInt("a", 1);
    EXPECT_FALSE(prefs.save());
    // The changes stay marked as unsaved after a failure, so a later save still knows there is
    // something to write.
    EXPECT_TRUE(prefs.hasUnsavedChanges());
    EXPECT_EQ(prefs.getInt("a"), 1);
    EXPECT_EQ(errors.size(), 1u);
    errors.clear();
}

}  // namespace
}  // namespace vexa
