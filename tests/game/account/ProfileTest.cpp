/*
 * Checks the text and byte forms of inventory entries and prices, then the chat, VIP and buying
 * rules of a player profile. The fixture swaps the global AccountLink for an empty one whose clock
 * reads a field, so a test moves time by assigning it. The profile and the inventory sit on one
 * object, and Init runs before each test.
 */
#include <gtest/gtest.h>

#include "engine/base/Numbers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/account/AccountLink.h"
#include "game/account/AccountTypes.h"
#include "game/account/GameParamsScript.h"
#include "game/account/Inventar.h"
#include "game/account/InventoryScript.h"
#include "game/core/CoreTypes.h"
#include "game/core/Vexa.h"

namespace vexa {
namespace {

TEST(InventoryEntries, TextAndByteFormsReadBack) {
    // spec is written with the letter of items, so reading "i12" back gives an items entry: this
    // text form does not keep the type.
    EXPECT_EQ(FastInventar(InventarType::spec, 12).ToString(), "i12");
    EXPECT_EQ(FastInventar::Parse("i12"), FastInventar(InventarType::items, 12));
    EXPECT_EQ(FastInventar::NONE.ToString(), "i0");
    struct Case {
        const char* text;
        FastInventar expected;
    } cases[] = {{"$", {10, 0}},  {"$5", {10, 0}}, {"", {3, 0}},
                 {"17", {3, 17}}, {"w4", {4, 4}},  {"q2", {6, 2}}};
    for (const Case& c : cases) EXPECT_EQ(FastInventar::Parse(c.text), c.expected) << c.text;
    EXPECT_THROW(FastInventar::Parse("x1"), ParseError);

    std::uint8_t bytes[2];
    FastInventar::NONE.toBytes(bytes);
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(FastInventar::fromBytes(255, 0), FastInventar::NONE);

    // The lowest bit marks gold and the amount sits above it: 250 * 2 + 1 = 501, while plain 250
    // is 500.
    EXPECT_EQ(PriceValue::Parse("250g")._prc, 501u);
    EXPECT_EQ(PriceValue::Parse("250")._prc, 500u);
    EXPECT_THROW(PriceValue::Parse(""), ParseError);
    const PriceValue forty = 40;
    EXPECT_EQ(static_cast<std::int32_t>(forty), 40);
    EXPECT_FALSE(forty.isGold());
}

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerCoreTypes(types());
        registerAccountTypes(types());
        Vexa::reset();
        Vexa::attach(runtime);
        AccountLink::get() = AccountLink{};
        AccountLink::get().gameTime = [this] { return now; };
        Object& o = runtime.createObject("Profile");
        gps = &o.addComponent<GameParamsScript>();
        inventory = &o.addComponent<InventoryScript>();
        gps->Init();
    }
    void TearDown() override {
        // The clock set in SetUp captures this fixture, so the link must be restored before the
        // fixture is gone.
        AccountLink::get() = AccountLink::game();
        Vexa::reset();
    }
    Runtime runtime{types()};
    GameParamsScript* gps = nullptr;
    InventoryScript* inventory = nullptr;
    float now = 100;
};

TEST_F(ProfileTest, ChatLinesRepeatOnlyAfterTheirTime) {
    gps->printMessage("hi", Color::red());
    // Six seconds after the first line a repeat is still dropped; at 7.5 seconds it is accepted.
    now = 106;
    gps->printMessage("hi", Color::red());
    EXPECT_EQ(gps->MessagesStrs.size(), 1u);
    now = 107.5f;
    gps->printMessage("hi", Color::red());
    EXPECT_EQ(gps->MessagesStrs.size(), 2u);
    gps->printSystemMessage("white", Color::white());
    EXPECT_FLOAT_EQ(gps->SystemMessagesStrs.back().time, 114.5f) << "white lines live longer";
    for (int i = 0; i < 20; ++i) gps->printMessage("line " + std::to_string(i), Color::red());
    EXPECT_EQ(gps->MessagesStrs.size(), 16u);
    EXPECT_EQ(gps->MessagesStrs.front().message, "line 4");
}

TEST_F(ProfileTest, TablesVipAndBuyingRules) {
    std::string nothing;
    for (int i = 0; i < 180; ++i) nothing += (i ? ";" : "") + std::string("-1");
    EXPECT_EQ(gps->playerClothesStr(), nothing);
    gps->playerMoney = 5;
    gps->Init();
    EXPECT_EQ(gps->playerMoney, 5) << "a second Init keeps the values";
    // The end time is exclusive: VIP is already over when the clock reaches it.
    gps->vipEnd = now;
    EXPECT_FALSE(GameParamsScript::isVIP());
    gps->vipEnd = now + 1;
    EXPECT_TRUE(GameParamsScript::isVIP());

    auto item = std::make_unique<ItemDescObj>("medkit");
    item->needLevel = 3;
    inventory->itemDesc = {Ref<ItemDescObj>(item.get())};
    gps->playerLevel = 2;
    // The item needs level 3, yet level 2 is enough and level 1 is not. The unlock flag then lifts
    // the level rule.
    EXPECT_TRUE(inventory->canBuy({InventarType::items, 0}));
    gps->playerLevel = 1;
    EXPECT_FALSE(inventory->canBuy({InventarType::items, 0}));
    gps->itemUnlock.set(0, true);
    EXPECT_TRUE(inventory->canBuy({InventarType::items, 0}));
    EXPECT_EQ(inventory->needLevelPrice(12), 12000);
}

}  // namespace
}  // namespace vexa
