#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/shop/ShopRules.h"

namespace vexa::shoprules {
namespace {

TEST(ShopRules, TileButtonsFollowOwnershipCasesAndWantedPurchases) {
    struct Case {
        bool owned, isCase, buyWanted, hasOpen;
        bool buy;
        OpenButton open;
    };
    const Case cases[] = {
        {false, false, true, true, true, OpenButton::hidden},   // not owned: buy, no open
        {false, true, false, true, false, OpenButton::hidden},  // a case priced 0: neither
        {true, false, false, true, false, OpenButton::unchanged},
        {true, false, true, true, true, OpenButton::hidden},
        {true, true, true, true, false, OpenButton::shown},      // an owned case opens, never buys
        {true, true, true, false, true, OpenButton::unchanged},  // ... unless the tile has no open button
    };
    for (const Case& c : cases) {
        const TileButtons b = tileButtons(c.owned, c.isCase, c.buyWanted, c.hasOpen);
        EXPECT_EQ(b.buy, c.buy) << c.owned << c.isCase << c.buyWanted << c.hasOpen;
        EXPECT_EQ(b.open, c.open) << c.owned << c.isCase << c.buyWanted << c.hasOpen;
    }
}

TEST(ShopRules, AQuantityBelowOneOrBeyondTheMoneyIsNeverSent) {
    EXPECT_EQ(typedCount("500"), 500);
    EXPECT_EQ(typedCount("abc"), 0);
    EXPECT_EQ(typedCount("12x"), 0);
    EXPECT_EQ(typedCount("99999999999"), 0);  // does not fit: no count
    EXPECT_EQ(typedCount("-3"), -3);
    EXPECT_EQ(sliderCount(0), 1);
    EXPECT_EQ(sliderCount(1), 101);
    EXPECT_EQ(sliderCount(0.5f), 51);

    EXPECT_EQ(checkPurchase(0, 200, 1000000), BuyCheck::nothing);
    EXPECT_EQ(checkPurchase(-5, 200, 1000000), BuyCheck::nothing);  // a negative total would pass
    EXPECT_EQ(checkPurchase(500, 200, 100000), BuyCheck::send);
    EXPECT_EQ(checkPurchase(500, 200, 99999), BuyCheck::bank);
    // 2147483647 x 200 wraps to a negative total in 32 bits; in 64 bits it is far beyond the money.
    EXPECT_EQ(total(2147483647, 200), 429496729400LL);
    EXPECT_EQ(checkPurchase(2147483647, 200, 2000000000), BuyCheck::bank);
}

TEST(ShopRules, CaseButtonsAndTheOpeningPrice) {
    // No key needed and owned: only the open button.
    CaseButtons b = caseButtons(1, false, 0, 99);
    EXPECT_TRUE(b.hasKey);
    EXPECT_TRUE(b.open);
    EXPECT_FALSE(b.pay);
    EXPECT_EQ(openingCharge(b.hasKey, 1000), 0) << "opened with no key needed: nothing taken";
    // Owned with a missing key: the pay button with the opening price.
    b = caseButtons(2, true, 0, 99);
    EXPECT_FALSE(b.hasKey);
    EXPECT_FALSE(b.open);
    EXPECT_TRUE(b.pay);
    EXPECT_TRUE(b.payIsOpening);
    EXPECT_EQ(openingCharge(b.hasKey, 1000.7f), 1000);
    // Owned with its key.
    b = caseButtons(1, true, 3, 99);
    EXPECT_TRUE(b.hasKey && b.open && !b.pay);
    EXPECT_EQ(openingCharge(b.hasKey, 1000), 0);
    // Not owned: the price, or neither button for a price of 0.
    b = caseButtons(0, true, 3, 99);
    EXPECT_FALSE(b.open);
    EXPECT_TRUE(b.pay && b.payIsPrice);
    b = caseButtons(0, false, 0, 0);
    EXPECT_FALSE(b.open || b.pay);
}

TEST(ShopRules, TheReelShowsEvenChancesAndStopsOnThePrize) {
    EXPECT_EQ(reelChance(8), "12%");  // 12.5 rounds to the even 12
    EXPECT_EQ(reelChance(3), "33%");
    EXPECT_EQ(reelChance(5), "20%");
    const std::vector<FastInventar> cells{{4, 8}, {3, 2}, {4, 9}, {3, 2}};
    EXPECT_EQ(stopCell(cells, FastInventar(3, 2)), 1u);
    EXPECT_EQ(stopCell(cells, FastInventar(4, 9)), 2u);
    EXPECT_EQ(stopCell(cells, FastInventar(9, 1)), 0u) << "a prize not on the reel stops on the first cell";
}

TEST(ShopRules, ExperienceAndRatioTexts) {
    const std::pair<int, const char*> exp[] = {{0, "0"},        {999, "999"},     {1000, "1 K"},
                                               {1499, "1 K"},   {1500, "2 K"},    {2500, "2 K"},
                                               {999500, "1 M"}, {2500000, "2 M"}, {2000000000, "2 G"}};
    for (const auto& [value, text] : exp) EXPECT_EQ(megaExpString(value), text) << value;
    EXPECT_EQ(killRatio(5, 0), "0.00");
    EXPECT_EQ(killRatio(3, 2), "1.50");
    EXPECT_EQ(killRatio(1, 3), "0.33");
}

TEST(ShopRules, TheTopListKeepsNamedRowsSortsThemAndShowsThreeHundred) {
    const auto rows = parseTop(
        R"({"data":[{"uid":"a","name":"Ann","exp":"120"},{"uid":"b","exp":5},{"uid":"c","name":"Cy","exp":"x"},)"
        R"({"uid":"d","name":"Dee","exp":7000}]})");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].exp, 120);
    EXPECT_EQ(rows[1].name, "Cy");
    EXPECT_EQ(rows[1].exp, 0) << "an unreadable experience counts as 0";
    EXPECT_EQ(rows[2].exp, 7000);
    EXPECT_TRUE(parseTop(R"({"other":1})").empty());

    std::vector<TopRecord> many;
    for (int i = 0; i < 301; ++i) many.push_back({std::to_string(i), "p", i, 0});
    const auto shown = topRows(many);
    ASSERT_EQ(shown.size(), kTopRows);
    EXPECT_EQ(shown.front().exp, 300);
    EXPECT_EQ(shown.back().exp, 1) << "the least experienced is left out";
    EXPECT_EQ(medalOf(1), "miss_8");
    EXPECT_EQ(medalOf(3), "miss_10");
    EXPECT_EQ(medalOf(4), "");
}

}  // namespace
}  // namespace vexa::shoprules
