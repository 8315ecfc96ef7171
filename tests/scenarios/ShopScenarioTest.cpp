#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "Scenario.h"
#include "tests/TestPaths.h"

namespace vexa::testing {
namespace {

namespace fs = std::filesystem;

const std::string kHome = "UI/MainMenu/Head/home";
const std::string kArsenal = "UI/MainMenu/Arsenal_menu";
const std::string kInfo = kArsenal + "/Info";
const std::string kUpgrade = "UI/MainMenu/dialog_upgrade_weapon";
const std::string kEquip = "UI/MainMenu/EquipMenu";
const std::string kMoney = "UI/MainMenu/Head/Bar/Money/Value";

/// A player with enough money to shop, against a real server, steered by clicks.
class ShopScenario : public Scenario {
protected:
    void SetUp() override {
        ::setenv("LANG", "en_US.UTF-8", 1);
        // The shipped catalogue with a richer start, so that a new player can shop at once.
        std::ifstream in(sourceDir() + "/content/catalogue/catalogue.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string catalogue = text.str();
        const std::string from = "\"startMoney\": 500";
        const auto at = catalogue.find(from);
        ASSERT_NE(at, std::string::npos);
        catalogue.replace(at, from.size(), "\"startMoney\": 20000");
        fs::create_directories(folder() / "server");
        std::ofstream(folder() / "catalogue.json") << catalogue;
        std::ofstream(folder() / "server.json")
            << "{\"catalogue\": \"" << (folder() / "catalogue.json").string() << "\"}";
        fs::create_directories(clients() / "guest");
        std::ofstream(clients() / "guest" / "preferences.json") << R"({"texts": {"socialmenu.sn2": "mob"}})";
        shopServer = std::make_unique<ServerProcess>(
            folder() / "server", std::vector<std::string>{"--settings", (folder() / "server.json").string()});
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
        c.must("clickable " + path + " 30");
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
    /// Steps the game until `done` holds, for at most 30 s of real time.
    template <class Fn>
    static bool waitFor(DrivenClient& c, Fn done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            c.must("step 0.1");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    static int money(DrivenClient& c) { return std::atoi(textOf(c, kMoney).c_str()); }
    /// Back to the home page through the top bar.
    static void back(DrivenClient& c) {
        click(c, "UI/MainMenu/Head/Bar/Close");
        c.must("step 0.3");
    }

    std::unique_ptr<ServerProcess> shopServer;
};

TEST_F(ShopScenario, BuyUpgradeAndEquipAWeaponAndKeepItAfterARestart) {
    auto c = start();
    ASSERT_TRUE(waitFor(*c, [&] { return money(*c) >= 20000; })) << textOf(*c, kMoney);
    const int first = money(*c);

    // The arsenal's gun slot: the shotgun needs a higher rank, so its price leads to the rank text.
    click(*c, kHome + "/ArsenalBtn");
    ASSERT_TRUE(shown(*c, kInfo));
    EXPECT_EQ(textOf(*c, kInfo + "/Title"), "Shotgun");
    EXPECT_EQ(textOf(*c, kInfo + "/Buy/Text"), "2000");
    click(*c, kInfo + "/Buy");
    EXPECT_EQ(textOf(*c, "UI/MainMenu/dialog_message/Text"), "Level 2 needed");
    click(*c, "UI/MainMenu/dialog_message/Ok");
    EXPECT_EQ(money(*c), first);
    back(*c);

    // The equip screen's melee slot leads to the melee weapons: the axe is open from the start.
    click(*c, kHome + "/EquipBtn");
    click(*c, kEquip + "/Slots/S2");
    click(*c, kEquip + "/Shop");
    ASSERT_TRUE(shown(*c, kInfo));
    EXPECT_FALSE(shown(*c, kArsenal + "/Filters/F2"));  // a melee slot shows the melee filter only
    EXPECT_EQ(textOf(*c, kInfo + "/Title"), "Axe");
    EXPECT_FALSE(shown(*c, kInfo + "/Avail"));
    EXPECT_FALSE(shown(*c, kInfo + "/Bar1"));  // no accuracy or clip bars for a melee weapon
    click(*c, kInfo + "/Buy");
    ASSERT_TRUE(waitFor(*c, [&] { return shown(*c, kInfo + "/Avail"); }));
    EXPECT_TRUE(waitFor(*c, [&] { return money(*c) == first - 1000; })) << textOf(*c, kMoney);
    EXPECT_FALSE(shown(*c, kInfo + "/Buy"));
    EXPECT_TRUE(shown(*c, kInfo + "/Skins"));  // owned for good: skins and upgrades are open

    // One damage step: the dialog names the next level and its price, and the bar rises.
    const std::string damage = textOf(*c, kInfo + "/Bar0/Value");
    click(*c, kInfo + "/Bar0/Up");
    ASSERT_TRUE(shown(*c, kUpgrade));
    EXPECT_EQ(textOf(*c, kUpgrade + "/Title"), "Damage - level 1");  // in the player's language
    const int price = std::atoi(textOf(*c, kUpgrade + "/Buy/Text").c_str());
    EXPECT_GT(price, 0);
    click(*c, kUpgrade + "/Buy");
    ASSERT_TRUE(waitFor(*c, [&] { return !shown(*c, kUpgrade); }));
    EXPECT_TRUE(waitFor(*c, [&] { return money(*c) == first - 1000 - price; })) << textOf(*c, kMoney);
    const std::string upgraded = textOf(*c, kInfo + "/Bar0/Value");
    EXPECT_GT(std::atof(upgraded.c_str()), std::atof(damage.c_str()));

    // Closing the tab puts the axe into the melee slot; the equip screen shows it chosen there.
    back(*c);
    click(*c, kHome + "/EquipBtn");
    click(*c, kEquip + "/Slots/S2");
    ASSERT_TRUE(shown(*c, kEquip + "/List/007"));
    EXPECT_TRUE(c->must("get " + kEquip + "/List/007 EquipItem._selected").at("value").asBool());
    back(*c);
    const int left = money(*c);
    EXPECT_TRUE(c->errors().empty());
    c->must("quit");
    EXPECT_EQ(c->process().wait(std::chrono::seconds(30)), 0);

    // After a restart the server gives back the same money, the axe, its level and its slot.
    c = start();
    ASSERT_TRUE(waitFor(*c, [&] { return money(*c) == left; })) << textOf(*c, kMoney) << " != " << left;
    click(*c, kHome + "/EquipBtn");
    click(*c, kEquip + "/Slots/S2");
    ASSERT_TRUE(shown(*c, kEquip + "/List/007"));
    EXPECT_TRUE(c->must("get " + kEquip + "/List/007 EquipItem._selected").at("value").asBool());
    click(*c, kEquip + "/Shop");
    EXPECT_EQ(textOf(*c, kInfo + "/Title"), "Axe");
    EXPECT_TRUE(shown(*c, kInfo + "/Avail"));
    EXPECT_EQ(textOf(*c, kInfo + "/Bar0/Value"), upgraded);
    EXPECT_TRUE(c->errors().empty());
}

TEST_F(ShopScenario, TheBankSellsCoinsThroughTheStandInStoreAndTheServerKeepsThem) {
    auto c = start();
    ASSERT_TRUE(waitFor(*c, [&] { return money(*c) >= 20000; })) << textOf(*c, kMoney);
    const int first = money(*c);
    const std::string bank = "UI/MainMenu/bank_menu";

    click(*c, "UI/MainMenu/Head/Bar/Money/Add");
    ASSERT_TRUE(shown(*c, bank + "/StandIn"));  // the test store says that it takes no money
    ASSERT_TRUE(shown(*c, bank + "/FirstTwice"));
    // The first tile is the dearest row, doubled for a first payment.
    const int promised = std::atoi(textOf(*c, bank + "/List/Row0/Amount").c_str());
    EXPECT_EQ(textOf(*c, bank + "/List/Row0/Old"), "90000");
    EXPECT_EQ(promised, 180000);
    click(*c, bank + "/List/Row0/Buy");
    ASSERT_TRUE(waitFor(*c, [&] { return money(*c) == first + promised; })) << textOf(*c, kMoney);
    EXPECT_TRUE(waitFor(*c, [&] { return !shown(*c, bank + "/FirstTwice"); }));
    EXPECT_EQ(textOf(*c, bank + "/List/Row0/Amount"), "90000");
    EXPECT_TRUE(c->errors().empty());
    c->must("quit");
    EXPECT_EQ(c->process().wait(std::chrono::seconds(30)), 0);

    c = start();
    EXPECT_TRUE(waitFor(*c, [&] { return money(*c) == first + promised; })) << textOf(*c, kMoney);
    EXPECT_TRUE(c->errors().empty());
}

TEST_F(ShopScenario, VipRentedForCoinsOpensTheVipSlotsAndEndsWhenTheServersDateMovesOn) {
    auto c = start();
    ASSERT_TRUE(waitFor(*c, [&] { return money(*c) >= 20000; })) << textOf(*c, kMoney);
    const int first = money(*c);
    const std::string vip = "UI/MainMenu/dialog_vip";

    // The VIP-only slot is locked and leads to the VIP screen.
    click(*c, kHome + "/EquipBtn");
    ASSERT_TRUE(shown(*c, kEquip + "/Slots/S5/Lock"));
    click(*c, kEquip + "/Slots/S5");
    ASSERT_TRUE(shown(*c, vip + "/Buy"));
    click(*c, vip + "/Buy/Coins");
    const std::string rent = "UI/MainMenu/RentVIPDialog";
    ASSERT_TRUE(shown(*c, rent));
    EXPECT_EQ(textOf(*c, rent + "/T0/Text"), "1 day - 2000");
    click(*c, rent + "/T0");
    ASSERT_TRUE(waitFor(*c, [&] { return shown(*c, vip + "/Active"); }));
    EXPECT_TRUE(waitFor(*c, [&] { return money(*c) == first - 2000; })) << textOf(*c, kMoney);
    EXPECT_FALSE(shown(*c, vip + "/Buy"));
    click(*c, vip + "/Close");
    // The equip screen takes the VIP state each time it is shown.
    back(*c);
    click(*c, kHome + "/EquipBtn");
    EXPECT_FALSE(shown(*c, kEquip + "/Slots/S5/Lock"));
    back(*c);
    EXPECT_TRUE(c->errors().empty());
    c->must("quit");
    EXPECT_EQ(c->process().wait(std::chrono::seconds(30)), 0);

    // Two days on, on the same address, the day's VIP is over and the slot is locked again.
    const std::string url = shopServer->url();
    const auto host = url.substr(url.find("//") + 2);
    const std::string listen = host.substr(0, host.find('/'));
    shopServer->process().kill(SIGTERM);
    ASSERT_EQ(shopServer->process().wait(std::chrono::seconds(30)), 0);
    shopServer = std::make_unique<ServerProcess>(
        folder() / "server",
        std::vector<std::string>{"--settings", (folder() / "server.json").string(), "--days-ahead", "2"},
        listen);
    c = start();
    // A new run of days starts with the first day's bonus of 100.
    EXPECT_TRUE(waitFor(*c, [&] { return money(*c) == first - 2000 + 100; })) << textOf(*c, kMoney);
    click(*c, kHome + "/EquipBtn");
    EXPECT_TRUE(shown(*c, kEquip + "/Slots/S5/Lock"));
    click(*c, kEquip + "/Slots/S5");
    EXPECT_TRUE(shown(*c, vip + "/Buy"));
    EXPECT_FALSE(shown(*c, vip + "/Active"));
    EXPECT_TRUE(c->errors().empty());
}

TEST_F(ShopScenario, AParameterUpgradeIsPaidShownAndKeptAfterARestart) {
    auto c = start();
    ASSERT_TRUE(waitFor(*c, [&] { return money(*c) >= 20000; })) << textOf(*c, kMoney);
    const int first = money(*c);
    const std::string params = "UI/MainMenu/dialog_upgrade_params";
    const std::string upgrade = "UI/MainMenu/dialog_upgrade";

    click(*c, kHome + "/ParamsBtn");
    EXPECT_EQ(textOf(*c, params + "/Rows/R0/Value"), "100(+0)");
    click(*c, params + "/Rows/R0");
    ASSERT_TRUE(shown(*c, upgrade));
    EXPECT_EQ(textOf(*c, upgrade + "/Title"), "Health - level 1");
    EXPECT_EQ(textOf(*c, upgrade + "/Btn/Label"), "Upgrade");
    const int price = std::atoi(textOf(*c, upgrade + "/Btn/Price/Text").c_str());
    EXPECT_EQ(price, 500);
    click(*c, upgrade + "/Btn");
    ASSERT_TRUE(waitFor(*c, [&] { return !shown(*c, upgrade); }));
    EXPECT_TRUE(waitFor(*c, [&] { return textOf(*c, params + "/Rows/R0/Value") == "125(+0)"; }));
    EXPECT_TRUE(waitFor(*c, [&] { return money(*c) == first - price; })) << textOf(*c, kMoney);
    EXPECT_TRUE(c->errors().empty());
    c->must("quit");
    EXPECT_EQ(c->process().wait(std::chrono::seconds(30)), 0);

    c = start();
    EXPECT_TRUE(waitFor(*c, [&] { return money(*c) == first - price; })) << textOf(*c, kMoney);
    click(*c, kHome + "/ParamsBtn");
    EXPECT_EQ(textOf(*c, params + "/Rows/R0/Value"), "125(+0)");
    EXPECT_TRUE(c->errors().empty());
}

}  // namespace
}  // namespace vexa::testing
