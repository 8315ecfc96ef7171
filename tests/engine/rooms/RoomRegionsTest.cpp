/*
 * Checks how RoomRegions settles on one region from a settings list, and that the choices outlive
 * the object when they are saved through Preferences. Each test works in a temporary folder of its
 * own, so nothing stored by one is seen by another.
 */
#include "engine/rooms/RoomRegions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/Preferences.h"

namespace vexa {
namespace {

struct RoomsRegions : ::testing::Test {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
    // string literal.
    std::filesystem::path folder = [] {
        char pattern[] = "/tmp/vexa-regions-XXXXXX";
        return std::filesystem::path(mkdtemp(pattern));
    }();
    ~RoomsRegions() override { std::filesystem::remove_all(folder); }
    std::vector<RoomRegion> settings{
        {"eu", "ws://eu/rooms"}, {"us", "wss://us/rooms"}, {"asia", "ws://asia/rooms"}};
};

TEST_F(RoomsRegions, ChoiceFollowsPreferredThenBestThenFirstEnabled) {
    Preferences prefs(folder, "prefs");
    RoomRegions regions(settings, prefs);
    ASSERT_NE(regions.choose(), nullptr);
    EXPECT_EQ(regions.choose()->name, "eu") << "all enabled at first";

    regions.rememberBest("asia");
    EXPECT_EQ(regions.choose()->name, "asia");
    regions.setPreferred("us");
    EXPECT_EQ(regions.choose()->name, "us");
    // "nowhere" matches no setting and is dropped, which leaves two enabled. Although "asia" comes
    // first here, "eu" is chosen once the best is cleared: the order of the settings decides.
    regions.setEnabled({"asia", "eu", "nowhere"});
    EXPECT_EQ(regions.choose()->name, "asia") << "a preferred region that is off is passed over";
    regions.clearBest();
    EXPECT_EQ(regions.choose()->name, "eu");
    EXPECT_EQ(regions.enabled().size(), 2u);
    regions.setEnabled({});
    EXPECT_EQ(regions.choose(), nullptr);
    regions.setPreferred("nowhere");
    EXPECT_EQ(regions.preferred(), "us") << "unknown names are not stored";
}

TEST_F(RoomsRegions, ChoicesAreKeptAcrossRestarts) {
    {
        Preferences prefs(folder, "prefs");
        RoomRegions regions(settings, prefs);
        regions.setEnabled({"us", "asia"});
        regions.rememberBest("asia");
        // Saved before the scope ends, so that the second Preferences, opened on the same folder,
        // has something to read.
        prefs.save();
    }
    Preferences prefs(folder, "prefs");
    RoomRegions regions(settings, prefs);
    EXPECT_EQ(regions.best(), "asia");
    EXPECT_EQ(regions.choose()->url, "ws://asia/rooms");
    EXPECT_EQ(regions.enabled().front()->name, "us");
}

}  // namespace
}  // namespace vexa
