#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/Localize.h"
#include "game/shop/ArsenalRules.h"
#include "game/shop/BankMenu.h"
#include "game/shop/ParamUpgrades.h"
#include "game/shop/QuickSlots.h"
#include "game/shop/VipScreens.h"

namespace vexa {
namespace {

constexpr double kDay = 86400;

TEST(ArsenalRules, ExpiryOneIsOwnedForGoodWithFullRights) {
    const double now = 1000;
    struct Case {
        std::int64_t expiry;
        bool owned, inForce, rights;
    };
    const Case cases[] = {
        {0, false, false, false},
        {1, true, true, true},      // owned for good, even though 1 lies before the game time
        {500, true, false, false},  // an expired rental
        {static_cast<std::int64_t>(now + 10 * kDay), true, true, false},
        {static_cast<std::int64_t>(now + 30 * kDay), true, true, false},  // exactly 30 days: not more
        {static_cast<std::int64_t>(now + 31 * kDay), true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expiry);
        EXPECT_EQ(arsenal::owned(c.expiry), c.owned);
        EXPECT_EQ(arsenal::inForce(c.expiry, now), c.inForce);
        EXPECT_EQ(arsenal::longRights(c.expiry, now), c.rights);
    }
}

TEST(ArsenalRules, WeaponsWithoutOrderComeFirstInIdOrder) {
    const std::vector<int> orders{5, 0, 2, 0, 1};
    EXPECT_EQ(arsenal::listOrder(orders), (std::vector<int>{1, 3, 4, 2, 0}));
    EXPECT_EQ(arsenal::listKey(3, 0, 5), 3);
    EXPECT_EQ(arsenal::listKey(0, 5, 5), 10);
}

TEST(ArsenalRules, SlotKindsTakeTheirOwnGroupsAndItemTypes) {
    EXPECT_TRUE(arsenal::weaponFits(0, SlotKind::MELEE));
    EXPECT_FALSE(arsenal::weaponFits(0, SlotKind::GUN));
    EXPECT_TRUE(arsenal::weaponFits(1, SlotKind::PISTOL));
    EXPECT_FALSE(arsenal::weaponFits(1, SlotKind::GUN));
    for (int g = 2; g <= 6; ++g) {
        EXPECT_TRUE(arsenal::weaponFits(g, SlotKind::GUN));
        EXPECT_FALSE(arsenal::weaponFits(g, SlotKind::PISTOL));
    }
    // damage 1, health 2, cases 3, keys 4
    struct Case {
        int type;
        bool explosive, item, any;
    };
    for (const Case& c : {Case{1, true, false, true}, Case{2, false, true, true},
                          Case{3, false, false, false}, Case{4, false, false, true}}) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(arsenal::itemFits(c.type, SlotKind::EXPLOSIVE), c.explosive);
        EXPECT_EQ(arsenal::itemFits(c.type, SlotKind::ITEM), c.item);
        EXPECT_EQ(arsenal::itemFits(c.type, SlotKind::ANY), c.any);
    }
}

TEST(ArsenalRules, TakingOutOfSlotsEmptiesEveryCopyAmongTheFirstTen) {
    std::array<FastInventar, 11> slots{};
    const FastInventar gun(InventarType::weapons, 4);
    slots[1] = gun;
    slots[3] = gun;
    slots[10] = gun;  // the eleventh slot is not a quick slot the menus edit
    EXPECT_FALSE(arsenal::takeOutOfSlots(gun, slots));
    EXPECT_EQ(slots[1], FastInventar::NONE);
    EXPECT_EQ(slots[3], FastInventar::NONE);
    EXPECT_EQ(slots[10], gun);
    EXPECT_TRUE(arsenal::takeOutOfSlots(gun, std::span(slots).first(10)));
}

TEST(ArsenalRules, AnEmptyWeaponSlotSwitchesOnTheFirstShownFilter) {
    const std::vector<int> groups{0, 1, 2, 3, 4, 5, 6};
    const auto gun = arsenal::shownFilters(SlotKind::GUN, 7);
    EXPECT_EQ(gun, (std::vector<bool>{false, false, true, true, true, true, true}));
    EXPECT_EQ(arsenal::filterToSwitchOn(gun, groups, 4), 4);
    // No weapon in the slot: never a hidden filter (the melee one), but the first shown.
    EXPECT_EQ(arsenal::filterToSwitchOn(gun, groups, -1), 2);
    // A weapon of a group the kind does not show falls back the same way.
    EXPECT_EQ(arsenal::filterToSwitchOn(gun, groups, 0), 2);
    EXPECT_EQ(arsenal::filterToSwitchOn(arsenal::shownFilters(SlotKind::MELEE, 7), groups, -1), 0);
    EXPECT_TRUE(arsenal::shownFilters(SlotKind::ITEM, 7).empty());
}

TEST(ArsenalRules, DetailBarsRoundHalvesToEven) {
    const std::array<float, 5> u{24.5f, 0.01f, 0.1f, 30.0f, 90.0f};
    const std::array<float, 5> bars = arsenal::barValues(u);
    EXPECT_EQ(bars[0], 24);           // 24.5 rounds to the even 24
    EXPECT_EQ(bars[1], 78);           // 77.7 * (1 / 1)^0.25
    EXPECT_FLOAT_EQ(bars[2], 10.0f);  // ten shots a second
    EXPECT_EQ(bars[3], 30);
    const std::array<float, 5> slow{10, 0.0f, 0.75f, 0, 0};
    EXPECT_FLOAT_EQ(arsenal::barValues(slow)[2], 1.3f);  // 13.33 -> 13 -> 1.3 shots a second
    EXPECT_EQ(arsenal::barValues(slow)[1], 0);           // no accuracy table, no NaN
}

TEST(ArsenalRules, AmmoPriceFallsBackToTheCoinColumn) {
    EXPECT_EQ(arsenal::ammoPrice(150, 9).price, 150);
    EXPECT_FALSE(arsenal::ammoPrice(150, 9).gold);
    EXPECT_EQ(arsenal::ammoPrice(0, 9).price, 9);
    EXPECT_TRUE(arsenal::ammoPrice(0, 9).gold);
}

TEST(ArsenalRules, LocaleTextsTakeTheirArgumentsInPlace) {
    EXPECT_EQ(arsenal::fill("Level {0}, or {1} now; {0}!", {"7", "2500"}), "Level 7, or 2500 now; 7!");
    EXPECT_EQ(arsenal::fill("no place", {"x"}), "no place");
    EXPECT_EQ(arsenal::fill("{0}", {"{0}{0}"}), "{0}{0}");  // an argument is not read again
}

TEST(ArsenalRules, TimeLeftTextsByDaysHoursOrForever) {
    Localize::reset();
    LocalizeUtils::load(
        "key;English\nis_time_left;Left: {0}\nis_days_left;{0} days\nis_hours_left;{0} h {1} min\n"
        "is_unlimit;Forever\n");
    const double now = 100;
    struct Case {
        double left;
        const char* text;
    };
    const Case cases[] = {
        {25 * 3600, "Left: 2 days"},
        {23 * 3600 + 53 * 60 + 20, "Left: 23 h 53 min"},
        {2.5 * kDay, "Left: 3 days"},
        {31 * kDay, "Forever"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VIPMenu::ExpriteTime(static_cast<float>(now + c.left), now), c.text);
    }
    EXPECT_EQ(VIPMenu::ExpriteTime(1.0f, now), "");  // owned for good
    Localize::reset();
}

TEST(ShopRules, BankRowsShowTheFirstPaymentDoubledAndTheDearestRowFirst) {
    // Never paid: twice the coins given, with the coins given beside them.
    EXPECT_EQ(bankTabRow(2200, 2300, 0).amount, "4600");
    EXPECT_EQ(bankTabRow(2200, 2300, 0).former, "2300");
    // Paid before: the coins given, and the nominal amount only when it differs.
    EXPECT_EQ(bankTabRow(2200, 2300, 1).amount, "2300");
    EXPECT_EQ(bankTabRow(2200, 2300, 1).former, "2200");
    EXPECT_EQ(bankTabRow(1000, 1000, 3).former, "");
    EXPECT_EQ(bankTabRow(1.5f, 1.5f, 1).amount, "1.5");
    EXPECT_EQ(bankDialogRow(2200, 100), "2200 + 100");
    EXPECT_EQ(bankDialogRow(1000, 0), "1000");
    EXPECT_EQ(bankRowOf(0, 6), 5);
    EXPECT_EQ(bankRowOf(5, 6), 0);
}

TEST(ShopRules, AnInGameVipTariffShowsThePriceItCharges) {
    EXPECT_EQ(vipPrice({2000, 0}), 2000);
    // Column 0 empty: the button shows column 1, which is what the click checks and the
    // server takes, never the 0.
    EXPECT_EQ(vipPrice({0, 1500}), 1500);
}

TEST(ShopRules, ParameterRowsShowWholeValuesAndBonuses) {
    // Defence points are shown as the tables give them: 10 stays 10 and 30 stays 30.
    EXPECT_EQ(paramText({10, 30, 100}), "10(+30)");
    EXPECT_EQ(paramText({150, 10, 300}), "150(+10)");
    EXPECT_EQ(paramText({5, 0.75f, 10}), "5(+0)");  // speed bonuses keep their fraction for the bar only
}

}  // namespace
}  // namespace vexa
