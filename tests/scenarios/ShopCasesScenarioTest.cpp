#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "Scenario.h"

namespace vexa::testing {
namespace {

const std::string kHome = "UI/MainMenu/Head/home";
const std::string kItems = "UI/MainMenu/items_menu";
const std::string kCase = "UI/MainMenu/dialog_case";
const std::string kGift = "UI/MainMenu/dialog_casegift";
const std::string kMoney = "UI/MainMenu/Head/Bar/Money/Value";

/// A player with money for the items tab and the cases, against a real server, steered by clicks.
class ShopCasesScenario : public Scenario {
protected:
    void SetUp() override {
        ::setenv("LANG", "en_US.UTF-8", 1);
        // The supply case gives the mine, so that the draw is known; the reel still shows all five.
        shopServer(
            {{"\"item\": 8,\n   \"prizes\": [\n    \"i2\",\n    \"i3\",\n    \"i4\",\n    \"w12\",\n    "
              "\"w13\"\n   ]",
              "\"item\": 8,\n   \"prizes\": [\n    \"i2\"\n   ]"}});
    }

    DrivenClient& start() { return guest("shopper", "Shopper"); }
    static double xOf(DrivenClient& c, const std::string& path) {
        return c.must("where " + path).at("position").at(0).asNumber();
    }
    static void openItems(DrivenClient& c, int page) {
        clickOn(c, kHome + "/ItemsBtn");
        clickOn(c, kItems + "/Filters/F" + std::to_string(page));
        c.must("step 0.5");
    }
};

TEST_F(ShopCasesScenario, ASpecialItemAndACasesPrizeAreBoughtShownAndKeptAfterARestart) {
    DrivenClient* c = &start();
    ASSERT_TRUE(stepUntil({c}, 90, [&] { return coins(*c) >= 20000; })) << textOf(*c, kMoney);
    const int first = coins(*c);

    // The wall is bought for good: its price leaves the tile and the server takes it.
    openItems(*c, 3);
    EXPECT_EQ(textOf(*c, kItems + "/List/s0/Label"), "Wall");
    const int wall = std::atoi(textOf(*c, kItems + "/List/s0/Buy/Text").c_str());
    EXPECT_GT(wall, 0);
    clickOn(*c, kItems + "/List/s0/Buy");
    ASSERT_TRUE(stepUntil({c}, 90, [&] { return !isShown(*c, kItems + "/List/s0/Buy"); }));
    EXPECT_TRUE(stepUntil({c}, 90, [&] { return coins(*c) == first - wall; })) << textOf(*c, kMoney);

    // The supply case is sold through the stand-in store; it needs no key, so it opens at once.
    clickOn(*c, kItems + "/Filters/F2");
    EXPECT_EQ(textOf(*c, kItems + "/List/i8/Cnt"), "0");
    clickOn(*c, kItems + "/List/i8/Buy");
    ASSERT_TRUE(isShown(*c, kCase + "/Pay"));
    EXPECT_FALSE(isShown(*c, kCase + "/Open"));
    clickOn(*c, kCase + "/Pay");
    ASSERT_TRUE(stepUntil({c}, 90, [&] { return isShown(*c, kCase + "/Open"); }));
    EXPECT_FALSE(isShown(*c, kCase + "/Pay"));
    EXPECT_EQ(textOf(*c, kCase + "/Reel/spin/CaseReelCell0/Chance"), "20%");
    clickOn(*c, kCase + "/Open");
    ASSERT_TRUE(stepUntil({c}, 90, [&] { return isShown(*c, kGift); }));

    // The reel came to rest with the mine on the marker, and the prize dialog names it.
    const double marker = xOf(*c, kCase + "/Marker");
    std::string onMarker;
    double nearest = std::numeric_limits<double>::max();
    for (int i = 0; i < 5; ++i) {
        const std::string cell = kCase + "/Reel/spin/CaseReelCell" + std::to_string(i);
        const double d = std::abs(xOf(*c, cell) - marker);
        if (d < nearest) {
            nearest = d;
            onMarker = c->must("get " + cell + " ItemDescIcon.itemname").at("value").asString();
        }
    }
    EXPECT_EQ(onMarker, "Mine");
    EXPECT_EQ(textOf(*c, kGift + "/Title"), "You have Mine");
    clickOn(*c, kGift + "/Ok");
    EXPECT_EQ(coins(*c), first - wall) << "a case without a key opens without a charge";
    EXPECT_EQ(textOf(*c, kItems + "/List/i8/Cnt"), "0");
    closeTab(*c);
    EXPECT_TRUE(c->errors().empty());
    c->must("quit");
    EXPECT_EQ(c->process().wait(std::chrono::seconds(30)), 0);

    // After a restart the server gives back the same money, the wall and the mine.
    c = &start();
    ASSERT_TRUE(stepUntil({c}, 90, [&] { return coins(*c) == first - wall; })) << textOf(*c, kMoney);
    openItems(*c, 0);
    EXPECT_EQ(textOf(*c, kItems + "/List/i2/Cnt"), "1");
    clickOn(*c, kItems + "/Filters/F2");
    EXPECT_EQ(textOf(*c, kItems + "/List/i8/Cnt"), "0");
    clickOn(*c, kItems + "/Filters/F3");
    EXPECT_FALSE(isShown(*c, kItems + "/List/s0/Buy"));
    EXPECT_TRUE(c->errors().empty());
}

}  // namespace
}  // namespace vexa::testing
