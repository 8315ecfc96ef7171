#include <chrono>
#include <cstdlib>
#include <string>

#include "Scenario.h"

namespace vexa::testing {
namespace {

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
        shopServer();
    }
    DrivenClient& start() { return guest("shopper", "Shopper"); }
};

TEST_F(ShopScenario, BuyUpgradeAndEquipAWeaponAndKeepItAfterARestart) {
    DrivenClient* c = &start();
    ASSERT_TRUE(stepUntil({c}, 60, [&] { return coins(*c) >= 20000; })) << textOf(*c, kMoney);
    const int first = coins(*c);

    // The arsenal's gun slot: the shotgun needs a higher rank, so its price leads to the rank text.
    clickOn(*c, kHome + "/ArsenalBtn");
    ASSERT_TRUE(isShown(*c, kInfo));
    EXPECT_EQ(textOf(*c, kInfo + "/Title"), "Shotgun");
    EXPECT_EQ(textOf(*c, kInfo + "/Buy/Text"), "2000");
    clickOn(*c, kInfo + "/Buy");
    EXPECT_EQ(textOf(*c, "UI/MainMenu/dialog_message/Text"), "Level 2 needed");
    clickOn(*c, "UI/MainMenu/dialog_message/Ok");
    EXPECT_EQ(coins(*c), first);
    closeTab(*c);

    // The equip screen's melee slot leads to the melee weapons: the axe is open from the start.
    clickOn(*c, kHome + "/EquipBtn");
    clickOn(*c, kEquip + "/Slots/S2");
    clickOn(*c, kEquip + "/Shop");
    ASSERT_TRUE(isShown(*c, kInfo));
    EXPECT_FALSE(isShown(*c, kArsenal + "/Filters/F2"));  // a melee slot shows the melee filter only
    clickOn(*c, kArsenal + "/List/w7");
    EXPECT_EQ(textOf(*c, kInfo + "/Title"), "Axe");
    EXPECT_FALSE(isShown(*c, kInfo + "/Avail"));
    EXPECT_FALSE(isShown(*c, kInfo + "/Bar1"));  // no accuracy or clip bars for a melee weapon
    clickOn(*c, kInfo + "/Buy");
    ASSERT_TRUE(stepUntil({c}, 60, [&] { return isShown(*c, kInfo + "/Avail"); }));
    EXPECT_TRUE(stepUntil({c}, 60, [&] { return coins(*c) == first - 1000; })) << textOf(*c, kMoney);
    EXPECT_FALSE(isShown(*c, kInfo + "/Buy"));
    EXPECT_TRUE(isShown(*c, kInfo + "/Skins"));  // owned for good: skins and upgrades are open

    // One damage step: the dialog names the next level and its price, and the bar rises.
    const std::string damage = textOf(*c, kInfo + "/Bar0/Value");
    clickOn(*c, kInfo + "/Bar0/Up");
    ASSERT_TRUE(isShown(*c, kUpgrade));
    EXPECT_EQ(textOf(*c, kUpgrade + "/Title"), "Damage - уровень 1");  // the level's word is fixed
    const int price = std::atoi(textOf(*c, kUpgrade + "/Buy/Text").c_str());
    EXPECT_GT(price, 0);
    clickOn(*c, kUpgrade + "/Buy");
    ASSERT_TRUE(stepUntil({c}, 60, [&] { return !isShown(*c, kUpgrade); }));
    EXPECT_TRUE(stepUntil({c}, 60, [&] { return coins(*c) == first - 1000 - price; })) << textOf(*c, kMoney);
    const std::string upgraded = textOf(*c, kInfo + "/Bar0/Value");
    EXPECT_GT(std::atof(upgraded.c_str()), std::atof(damage.c_str()));

    // Closing the tab puts the axe into the melee slot; the equip screen shows it chosen there.
    closeTab(*c);
    clickOn(*c, kHome + "/EquipBtn");
    clickOn(*c, kEquip + "/Slots/S2");
    ASSERT_TRUE(isShown(*c, kEquip + "/List/007"));
    EXPECT_TRUE(c->must("get " + kEquip + "/List/007 EquipItem._selected").at("value").asBool());
    closeTab(*c);
    const int left = coins(*c);
    EXPECT_TRUE(c->errors().empty());
    c->must("quit");
    EXPECT_EQ(c->process().wait(std::chrono::seconds(30)), 0);

    // After a restart the server gives back the same money, the axe, its level and its slot.
    c = &start();
    ASSERT_TRUE(stepUntil({c}, 60, [&] { return coins(*c) == left; }))
        << textOf(*c, kMoney) << " != " << left;
    clickOn(*c, kHome + "/EquipBtn");
    clickOn(*c, kEquip + "/Slots/S2");
    ASSERT_TRUE(isShown(*c, kEquip + "/List/007"));
    EXPECT_TRUE(c->must("get " + kEquip + "/List/007 EquipItem._selected").at("value").asBool());
    clickOn(*c, kEquip + "/Shop");
    EXPECT_EQ(textOf(*c, kInfo + "/Title"), "Axe");
    EXPECT_TRUE(isShown(*c, kInfo + "/Avail"));
    EXPECT_EQ(textOf(*c, kInfo + "/Bar0/Value"), upgraded);
    EXPECT_TRUE(c->errors().empty());
}

TEST_F(ShopScenario, TheBankSellsCoinsThroughTheStandInStoreAndTheServerKeepsThem) {
    DrivenClient* c = &start();
    ASSERT_TRUE(stepUntil({c}, 60, [&] { return coins(*c) >= 20000; })) << textOf(*c, kMoney);
    const int first = coins(*c);
    const std::string bank = "UI/MainMenu/bank_menu";

    clickOn(*c, "UI/MainMenu/Head/Bar/Money/Add");
    ASSERT_TRUE(isShown(*c, bank + "/StandIn"));  // the test store says that it takes no money
    ASSERT_TRUE(isShown(*c, bank + "/FirstTwice"));
    // The first tile is the dearest row, doubled for a first payment.
    const int promised = std::atoi(textOf(*c, bank + "/List/Row0/Amount").c_str());
    EXPECT_EQ(textOf(*c, bank + "/List/Row0/Old"), "90000");
    EXPECT_EQ(promised, 180000);
    clickOn(*c, bank + "/List/Row0/Buy");
    ASSERT_TRUE(stepUntil({c}, 60, [&] { return coins(*c) == first + promised; })) << textOf(*c, kMoney);
    EXPECT_TRUE(stepUntil({c}, 60, [&] { return !isShown(*c, bank + "/FirstTwice"); }));
    EXPECT_EQ(textOf(*c, bank + "/List/Row0/Amount"), "90000");
    EXPECT_TRUE(c->errors().empty());
    c->must("quit");
    EXPECT_EQ(c->process().wait(std::chrono::seconds(30)), 0);

    c = &start();
    EXPECT_TRUE(stepUntil({c}, 60, [&] { return coins(*c) == first + promised; })) << textOf(*c, kMoney);

    // The bank dialog of the home page: its first row is the dearest, with its bonus beside it,
    // and no doubling once the player has paid.
    const std::string dialog = "UI/MainMenu/BankDialog";
    clickOn(*c, kHome + "/Social/BankBtn");
    ASSERT_TRUE(isShown(*c, dialog + "/StandIn"));
    EXPECT_FALSE(isShown(*c, dialog + "/FirstTwice"));
    EXPECT_EQ(textOf(*c, dialog + "/R0/Amount"), "75000 + 15000");
    EXPECT_EQ(textOf(*c, dialog + "/R5/Amount"), "1000");
    clickOn(*c, dialog + "/R5/Buy");
    EXPECT_TRUE(stepUntil({c}, 60, [&] { return coins(*c) == first + promised + 1000; }))
        << textOf(*c, kMoney);
    EXPECT_TRUE(c->errors().empty());
}

TEST_F(ShopScenario, VipRentedForCoinsOpensTheVipSlotsAndEndsWhenTheServersDateMovesOn) {
    DrivenClient* c = &start();
    ASSERT_TRUE(stepUntil({c}, 60, [&] { return coins(*c) >= 20000; })) << textOf(*c, kMoney);
    const int first = coins(*c);
    const std::string vip = "UI/MainMenu/dialog_vip";

    // The VIP-only slot is locked and leads to the VIP screen.
    clickOn(*c, kHome + "/EquipBtn");
    ASSERT_TRUE(isShown(*c, kEquip + "/Slots/S5/Lock"));
    clickOn(*c, kEquip + "/Slots/S5");
    ASSERT_TRUE(isShown(*c, vip + "/Buy"));
    clickOn(*c, vip + "/Buy/Coins");
    const std::string rent = "UI/MainMenu/RentVIPDialog";
    ASSERT_TRUE(isShown(*c, rent));
    EXPECT_EQ(textOf(*c, rent + "/T0/Text"), "1 day - 2000");
    clickOn(*c, rent + "/T0");
    ASSERT_TRUE(stepUntil({c}, 60, [&] { return isShown(*c, vip + "/Active"); }));
    EXPECT_TRUE(stepUntil({c}, 60, [&] { return coins(*c) == first - 2000; })) << textOf(*c, kMoney);
    EXPECT_FALSE(isShown(*c, vip + "/Buy"));
    clickOn(*c, vip + "/Close");
    // The equip screen takes the VIP state each time it is shown.
    closeTab(*c);
    clickOn(*c, kHome + "/EquipBtn");
    EXPECT_FALSE(isShown(*c, kEquip + "/Slots/S5/Lock"));
    closeTab(*c);
    EXPECT_TRUE(c->errors().empty());
    c->must("quit");
    EXPECT_EQ(c->process().wait(std::chrono::seconds(30)), 0);

    // Two days on, on the same address, the day's VIP is over and the slot is locked again.
    restartServer({"--days-ahead", "2"});
    c = &start();
    // A new run of days starts with the first day's bonus of 100.
    EXPECT_TRUE(stepUntil({c}, 60, [&] { return coins(*c) == first - 2000 + 100; })) << textOf(*c, kMoney);
    clickOn(*c, kHome + "/EquipBtn");
    EXPECT_TRUE(isShown(*c, kEquip + "/Slots/S5/Lock"));
    clickOn(*c, kEquip + "/Slots/S5");
    EXPECT_TRUE(isShown(*c, vip + "/Buy"));
    EXPECT_FALSE(isShown(*c, vip + "/Active"));
    EXPECT_TRUE(c->errors().empty());
}

TEST_F(ShopScenario, AParameterUpgradeIsPaidShownAndKeptAfterARestart) {
    DrivenClient* c = &start();
    ASSERT_TRUE(stepUntil({c}, 60, [&] { return coins(*c) >= 20000; })) << textOf(*c, kMoney);
    const int first = coins(*c);
    const std::string params = "UI/MainMenu/dialog_upgrade_params";
    const std::string upgrade = "UI/MainMenu/dialog_upgrade";

    clickOn(*c, kHome + "/ParamsBtn");
    EXPECT_EQ(textOf(*c, params + "/Rows/R0/Value"), "100(+0)");
    clickOn(*c, params + "/Rows/R0");
    ASSERT_TRUE(isShown(*c, upgrade));
    EXPECT_EQ(textOf(*c, upgrade + "/Title"), "Health - level 1");
    EXPECT_EQ(textOf(*c, upgrade + "/Btn/Label"), "Upgrade");
    const int price = std::atoi(textOf(*c, upgrade + "/Btn/Price/Text").c_str());
    EXPECT_EQ(price, 500);
    clickOn(*c, upgrade + "/Btn");
    ASSERT_TRUE(stepUntil({c}, 60, [&] { return !isShown(*c, upgrade); }));
    EXPECT_TRUE(stepUntil({c}, 60, [&] { return textOf(*c, params + "/Rows/R0/Value") == "125(+0)"; }));
    EXPECT_TRUE(stepUntil({c}, 60, [&] { return coins(*c) == first - price; })) << textOf(*c, kMoney);
    EXPECT_TRUE(c->errors().empty());
    c->must("quit");
    EXPECT_EQ(c->process().wait(std::chrono::seconds(30)), 0);

    c = &start();
    EXPECT_TRUE(stepUntil({c}, 60, [&] { return coins(*c) == first - price; })) << textOf(*c, kMoney);
    clickOn(*c, kHome + "/ParamsBtn");
    EXPECT_EQ(textOf(*c, params + "/Rows/R0/Value"), "125(+0)");
    EXPECT_TRUE(c->errors().empty());
}

TEST_F(ShopScenario, TheDailyBonusAndAVideosRewardAreCreditedAndKeptAfterARestart) {
    DrivenClient* c = &start();
    // The first day's bonus of 100 came on top of the start money.
    ASSERT_TRUE(stepUntil({c}, 60, [&] { return coins(*c) == 20100; })) << textOf(*c, kMoney);
    const std::string ladder = "UI/MainMenu/dialog_video_ladder";

    // The ladder's first video gives 25 coins and ticks its row; the stand-in service plays it.
    clickOn(*c, kHome + "/Social/VideoBtn");
    ASSERT_TRUE(isShown(*c, ladder));
    EXPECT_FALSE(isShown(*c, ladder + "/T0/Check"));
    clickOn(*c, ladder + "/Take");
    EXPECT_TRUE(stepUntil({c}, 60, [&] { return coins(*c) == 20125; })) << textOf(*c, kMoney);
    EXPECT_TRUE(stepUntil({c}, 30, [&] { return isShown(*c, ladder + "/T0/Check"); }));
    EXPECT_FALSE(isShown(*c, ladder + "/T1/Check"));
    clickOn(*c, ladder + "/Close");
    EXPECT_TRUE(c->errors().empty());
    c->must("quit");
    EXPECT_EQ(c->process().wait(std::chrono::seconds(30)), 0);

    // The server kept both: the bonus is not given twice on the same day.
    c = &start();
    EXPECT_TRUE(stepUntil({c}, 60, [&] { return coins(*c) == 20125; })) << textOf(*c, kMoney);
    EXPECT_TRUE(c->errors().empty());
}

}  // namespace
}  // namespace vexa::testing
