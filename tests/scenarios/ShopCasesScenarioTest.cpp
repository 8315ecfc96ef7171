#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <thread>

#include "Scenario.h"
#include "tests/TestPaths.h"

namespace vexa::testing {
namespace {

namespace fs = std::filesystem;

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
        std::ifstream in(sourceDir() + "/content/catalogue/catalogue.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string catalogue = text.str();
        replace(catalogue, "\"startMoney\": 500", "\"startMoney\": 20000");
        // The supply case gives the mine, so that the draw is known; the reel still shows all five.
        replace(catalogue,
                "\"item\": 8,\n   \"prizes\": [\n    \"i2\",\n    \"i3\",\n    \"i4\",\n    \"w12\",\n    "
                "\"w13\"\n   ]",
                "\"item\": 8,\n   \"prizes\": [\n    \"i2\"\n   ]");
        fs::create_directories(folder() / "server");
        std::ofstream(folder() / "catalogue.json") << catalogue;
        std::ofstream(folder() / "server.json")
            << "{\"catalogue\": \"" << (folder() / "catalogue.json").string() << "\"}";
        fs::create_directories(clients() / "guest");
        std::ofstream(clients() / "guest" / "preferences.json") << R"({"texts": {"socialmenu.sn2": "mob"}})";
        shopServer = std::make_unique<ServerProcess>(
            folder() / "server", std::vector<std::string>{"--settings", (folder() / "server.json").string()});
    }

    static void replace(std::string& text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }

    fs::path clients() const { return folder() / "guests"; }

    std::unique_ptr<DrivenClient> start() {
        auto c = std::make_unique<DrivenClient>("guest", shopServer->url(), clients());
        c->must("scene MainMenu 120");
        c->must("step 1");
        if (shown(*c, "UI/MainMenu/dialog_name")) {
            click(*c, "UI/MainMenu/dialog_name/Field");
            c->must("type Shopper");
            c->must("step 0.2");
            click(*c, "UI/MainMenu/dialog_name/Apply");
            EXPECT_TRUE(waitFor(*c, [&] { return !shown(*c, "UI/MainMenu/dialog_name"); }));
        }
        takeDailyBonus(*c);
        return c;
    }

    static void click(DrivenClient& c, const std::string& path) {
        c.must("clickable " + path + " 60");
        c.must("click " + path);
        c.must("step 0.2");
    }
    static bool shown(DrivenClient& c, const std::string& path) {
        return c.command("tree " + path).at("ok").asBool();
    }
    static std::string textOf(DrivenClient& c, const std::string& path) {
        const Json n = c.must("tree " + path).at("tree").at(0);
        return n.find("text") ? n.at("text").asString() : std::string();
    }
    static double xOf(DrivenClient& c, const std::string& path) {
        return c.must("where " + path).at("position").at(0).asNumber();
    }
    /// Steps the game until `done` holds, for at most 90 s of real time.
    template <class Fn>
    static bool waitFor(DrivenClient& c, Fn done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            c.must("step 0.1");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    static int money(DrivenClient& c) { return std::atoi(textOf(c, kMoney).c_str()); }
    static void openItems(DrivenClient& c, int page) {
        click(c, kHome + "/ItemsBtn");
        click(c, kItems + "/Filters/F" + std::to_string(page));
        c.must("step 0.5");
    }
    static void back(DrivenClient& c) {
        click(c, "UI/MainMenu/Head/Bar/Close");
        c.must("step 0.3");
    }

    std::unique_ptr<ServerProcess> shopServer;
};

TEST_F(ShopCasesScenario, ASpecialItemAndACasesPrizeAreBoughtShownAndKeptAfterARestart) {
    auto c = start();
    ASSERT_TRUE(waitFor(*c, [&] { return money(*c) >= 20000; })) << textOf(*c, kMoney);
    const int first = money(*c);

    // The wall is bought for good: its price leaves the tile and the server takes it.
    openItems(*c, 3);
    EXPECT_EQ(textOf(*c, kItems + "/List/s0/Label"), "Wall");
    const int wall = std::atoi(textOf(*c, kItems + "/List/s0/Buy/Text").c_str());
    EXPECT_GT(wall, 0);
    click(*c, kItems + "/List/s0/Buy");
    ASSERT_TRUE(waitFor(*c, [&] { return !shown(*c, kItems + "/List/s0/Buy"); }));
    EXPECT_TRUE(waitFor(*c, [&] { return money(*c) == first - wall; })) << textOf(*c, kMoney);

    // The supply case is sold through the stand-in store; it needs no key, so it opens at once.
    click(*c, kItems + "/Filters/F2");
    EXPECT_EQ(textOf(*c, kItems + "/List/i8/Cnt"), "0");
    click(*c, kItems + "/List/i8/Buy");
    ASSERT_TRUE(shown(*c, kCase + "/Pay"));
    EXPECT_FALSE(shown(*c, kCase + "/Open"));
    click(*c, kCase + "/Pay");
    ASSERT_TRUE(waitFor(*c, [&] { return shown(*c, kCase + "/Open"); }));
    EXPECT_FALSE(shown(*c, kCase + "/Pay"));
    EXPECT_EQ(textOf(*c, kCase + "/Reel/spin/CaseReelCell0/Chance"), "20%");
    click(*c, kCase + "/Open");
    ASSERT_TRUE(waitFor(*c, [&] { return shown(*c, kGift); }));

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
    click(*c, kGift + "/Ok");
    EXPECT_EQ(money(*c), first - wall) << "a case without a key opens without a charge";
    EXPECT_EQ(textOf(*c, kItems + "/List/i8/Cnt"), "0");
    back(*c);
    EXPECT_TRUE(c->errors().empty());
    c->must("quit");
    EXPECT_EQ(c->process().wait(std::chrono::seconds(30)), 0);

    // After a restart the server gives back the same money, the wall and the mine.
    c = start();
    ASSERT_TRUE(waitFor(*c, [&] { return money(*c) == first - wall; })) << textOf(*c, kMoney);
    openItems(*c, 0);
    EXPECT_EQ(textOf(*c, kItems + "/List/i2/Cnt"), "1");
    click(*c, kItems + "/Filters/F2");
    EXPECT_EQ(textOf(*c, kItems + "/List/i8/Cnt"), "0");
    click(*c, kItems + "/Filters/F3");
    EXPECT_FALSE(shown(*c, kItems + "/List/s0/Buy"));
    EXPECT_TRUE(c->errors().empty());
}

}  // namespace
}  // namespace vexa::testing
