/*
 * Buys things as a logged-in player from the server behind AccountFixture, feeds the raw answers
 * to the InventoryScript handlers, and compares the client's tables with what the server then
 * reports. SetUp has to log in and apply the login frame first, because the handlers change the
 * tables which that frame filled. The tests steer gameTime and read the fixture's broadcasts,
 * requests and serverTime to see what a handler did besides storing values. Further tests feed
 * altered, refused and incomplete answers, and grant or use items locally.
 */
#include "common/Signing.h"
#include "engine/base/Text.h"
#include "game/account/LoadParamsScript.h"
#include "tests/game/account/AccountFixture.h"

namespace vexa::testing {
namespace {

class PurchaseAnswerTest : public AccountFixture {
protected:
    // Applying the login frame causes broadcasts of its own, so the list is emptied last and a
    // test sees just what it triggers itself.
    void SetUp() override {
        AccountFixture::SetUp();
        player = login();
        ASSERT_TRUE(LoadParamsScript::apply(frame(player.json)));
        broadcasts.clear();
    }
    // Builds the login frame: four length bytes, lowest first, then the JSON, then its check. The
    // length covers the JSON alone, so 300 bytes (0x12C) give 2C 01 00 00.
    std::string frame(const std::string& json) {
        std::string out(4, '\0');
        const auto n = static_cast<std::uint32_t>(json.size());
        for (int i = 0; i < 4; ++i)
            out[static_cast<std::size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
        return out + json + signing::loginCheck(json, secret());
    }
    // Asks the server afresh with command 8 and reads the fourth '^' field, so the balance never
    // comes from client state.
    std::int32_t serverMoney() { return std::stoi(text::split(get(8, {}, &player), '^').at(3)); }

    server::testing::Player player;
};

TEST_F(PurchaseAnswerTest, EachKindOfPurchaseLeavesClientAndServerAgreeing) {
    // The fraction is dropped when an end time is stored: a day bought at 50.9 ends at 50 + 86400.
    gameTime = 50.9f;
    struct Case {
        const char* what;
        // Sending is put off until the loop runs. If the requests went out while the table is
        // built, the server's balance would already include later purchases when the first one is
        // compared.
        std::function<std::string()> send;
        void (InventoryScript::*handle)(const std::string&);
        const char* broadcast;
        std::function<bool(const GameParamsScript&)> owned;
    };
    const std::vector<Case> cases = {
        {"a wall for a day",
         [&] {
             return get(28, {{"specitemnum", "0"}, {"tarif", "0"}}, &player);
         },
         &InventoryScript::BuySpecItemDone, "ItemsCubesUpdate",
         [](const GameParamsScript& g) { return g.inventarSpecItems[0] > 50; }},
        {"a weapon for a day",
         [&] {
             return get(27, {{"weaponnum", "7"}, {"tarif", "0"}}, &player);
         },
         &InventoryScript::BuyWeaponDone, "WeaponsUpdate",
         [](const GameParamsScript& g) { return g.inventarWeapons[7] == 50 + 86400; }},
        {"a medkit",
         [&] {
             return post(6, {{"itemnum", "0"}, {"itemscount", "1"}}, &player);
         },
         &InventoryScript::BuyItemDone, "ItemsCubesUpdate",
         [](const GameParamsScript& g) { return g.inventarItems[0] >= 1; }},
        {"a skin without the money",
         [&] {
             return get(10, {{"skinnum", "1"}}, &player);
         },
         &InventoryScript::BuySkinDone, "UpdateChar",
         [](const GameParamsScript& g) { return g.playerSkins[1] == 0 && g.playerSkin == 0; }},
        {"a garment without the money",
         [&] {
             return get(30, {{"clothesnum", "0"}}, &player);
         },
         &InventoryScript::BuyClothesDone, "UpdateChar",
         [](const GameParamsScript& g) { return g.playerIsClothes[0] == 0; }},
        {"a parameter upgrade",
         [&] {
             return get(9, {{"paramnum", "0"}}, &player);
         },
         &InventoryScript::UpgradeParamDone, "UpgradeParamRecountBonuces",
         [](const GameParamsScript& g) { return g.playerHealth >= 0; }},
        {"the VIP query", [&] { return post(23, {}, &player); }, &InventoryScript::onBuyVIP,
         "EventBuyVIPDone", [](const GameParamsScript&) { return !GameParamsScript::isVIP(); }},
    };
    for (const Case& c : cases) {
        broadcasts.clear();
        const std::string answer = c.send();
        // The handler is a pointer to a member function, so it needs the inventory object to be
        // called on.
        std::invoke(c.handle, *inventory, answer);
        EXPECT_EQ(gps->playerMoney, serverMoney()) << c.what << ": " << answer;
        EXPECT_TRUE(c.owned(*gps)) << c.what << ": " << answer;
        EXPECT_EQ(broadcasts, std::vector<std::string>{c.broadcast}) << c.what;
        // The expected time is rounded through float, which cannot hold every whole number above
        // 2^24: 16777217 becomes 16777216. The pack answer below is compared without this
        // rounding.
        EXPECT_EQ(serverTime, static_cast<double>(static_cast<float>(kStart))) << c.what;
    }
    // The player starts with 600. Without this check, equal balances would also pass if nothing
    // had been sold.
    EXPECT_LT(gps->playerMoney, 600) << "something was paid for";
    EXPECT_TRUE(requests.empty()) << "buying a skin wears nothing";
}

TEST_F(PurchaseAnswerTest, ForgedOrRefusedRecordsChangeNothing) {
    std::string answer = post(6, {{"itemnum", "0"}, {"itemscount", "2"}}, &player);
    std::vector<std::string> f = text::split(answer, '^');
    // Splitting and joining on the same separator leaves the other fields as they were, so this
    // field alone no longer fits the record. The server did sell two medkits, yet the client must
    // stay at 0 items and 600 money.
    f[4] = "99;0";
    inventory->BuyItemDone(text::join(f, "^"));
    EXPECT_EQ(gps->inventarItems[0], 0);
    EXPECT_EQ(gps->playerMoney, 600);

    const std::string refused = post(6, {{"itemnum", "0"}, {"itemscount", "-2"}}, &player);
    inventory->BuyItemDone(refused);
    EXPECT_EQ(gps->inventarItems[0], 0);
    EXPECT_TRUE(broadcasts.empty());
}

TEST_F(PurchaseAnswerTest, PackAnswersSetEveryTableAndTheClock) {
    gameTime = 20.2f;
    inventory->BuyPackDone(post(1001, {}, &player));
    EXPECT_EQ(serverTime, static_cast<double>(kStart));
    EXPECT_EQ(gps->inventarWeapons[0], 20 + 10'000'000);
    // Both weapon values fit end time minus server time plus whole game seconds: an end of 0
    // becomes 20 - kStart, and one 10,000,000 seconds ahead becomes 20 + 10,000,000.
    EXPECT_EQ(gps->inventarWeapons[7], 20 - kStart);
    EXPECT_EQ(broadcasts, (std::vector<std::string>{"ItemsCubesUpdate", "WeaponsUpdate", "NotifyUpdate"}));

    broadcasts.clear();
    // The item is stored before the gap is met, but the broadcasts wait for a complete answer.
    inventory->BuyPackDone(R"({"t":"5","i":[1],"w":[1],"s":[1]})");
    EXPECT_EQ(gps->inventarItems[0], 1) << "what came before the missing key stays";
    EXPECT_TRUE(broadcasts.empty());
}

TEST_F(PurchaseAnswerTest, LocalGrantsAndItemUse) {
    gameTime = 100.5f;
    gps->inventarWeapons[3] = 1;
    inventory->GiveItem({InventarType::weapons, 3}, 3);
    EXPECT_EQ(gps->inventarWeapons[3], 1) << "owned for good stays so";
    gps->inventarWeapons[4] = 0;
    inventory->GiveItem({InventarType::weapons, 4}, 3);
    // Three days are 3 * 86400 = 259200 seconds, counted from 100.5 cut down to 100.
    EXPECT_EQ(gps->inventarWeapons[4], 100 + 259'200);
    gps->inventarItems[2] = 0;
    inventory->GiveItem({InventarType::items, 2}, 0);
    EXPECT_EQ(gps->inventarItems[2], 1);

    inventory->fastInventar[1] = {InventarType::items, 2};
    // Same index but another kind: using up item 2 must empty slot 1 and leave this slot alone.
    inventory->fastInventar[2] = {InventarType::weapons, 2};
    inventory->UseItem(2);
    EXPECT_EQ(gps->inventarItems[2], 0);
    EXPECT_EQ(inventory->fastInventar[1], FastInventar::NONE);
    EXPECT_EQ(inventory->fastInventar[2], FastInventar(InventarType::weapons, 2));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, 17);
    inventory->UseItem(2);
    EXPECT_EQ(requests.size(), 1u) << "nothing left to use sends nothing";
}

}  // namespace
}  // namespace vexa::testing
