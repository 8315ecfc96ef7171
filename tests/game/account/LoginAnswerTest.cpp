/*
 * Applies login answers to a profile and checks what is taken from them and where handling stops.
 * Most LoginAnswerTest cases begin with a real answer from the server fixture, which is damaged,
 * or edited and signed again, before LoadParamsScript::apply reads it. PriceTables skips the login
 * and hands a hand-built price list to applyPrices. The row positions in that list matter, because
 * its last row holds the counts that tell where the later rows lie.
 */
#include <cstring>
#include <functional>

#include <nlohmann/json.hpp>

#include "common/Signing.h"
#include "engine/base/Base64.h"
#include "engine/base/Json.h"
#include "game/account/Catalogues.h"
#include "game/account/LoadParamsScript.h"
#include "tests/game/account/AccountFixture.h"

namespace vexa::testing {
namespace {

/// The frame the server sends: length, JSON text, check value.
std::string frame(const std::string& json, const std::string& check) {
    // The length is four bytes, lowest first: a text of 300 bytes starts with 0x2C, 0x01, 0, 0. It
    // counts the JSON alone, not itself or the check value.
    std::string out(4, '\0');
    const auto n = static_cast<std::uint32_t>(json.size());
    for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
    return out + json + check;
}

class LoginAnswerTest : public AccountFixture {
protected:
    std::string guestAnswer() {
        return loginAnswer({{"v", "0.63"},
                            {"uid", "mob@0123456789abcdef0123456789abcdef"},
                            {"pt", "LinuxPlayer"},
                            {"sn", "mobile"},
                            {"sex", "0"},
                            {"age", "0"},
                            {"session_key", ""},
                            {"secret", "fedcba9876543210fedcba9876543210"}});
    }
    /// The answer's JSON text, edited and signed again as the server would.
    std::string resigned(const std::string& answer,
                         const std::function<void(nlohmann::ordered_json&)>& edit) {
        std::uint32_t n = 0;
        std::memcpy(&n, answer.data(), 4);
        auto json = nlohmann::ordered_json::parse(answer.substr(4, n));
        edit(json);
        const std::string text = json.dump();
        return frame(text, signing::loginCheck(text, secret()));
    }
};

TEST_F(LoginAnswerTest, AGuestsAnswerFromTheServerFillsTheProfile) {
    const std::string answer = guestAnswer();
    // The fraction shows that end times are counted from whole seconds: 12.7 acts as 12 below.
    gameTime = 12.7f;
    ASSERT_TRUE(LoadParamsScript::apply(answer));

    std::uint32_t n = 0;
    std::memcpy(&n, answer.data(), 4);
    const Json json = Json::parse(answer.substr(4, n));
    EXPECT_EQ(gps->playerId, json.at("id").asInt());
    EXPECT_EQ(token, json.at("token").asText());
    // The server time passes through a float, which can't hold every whole number of this size, so
    // the expected value is rounded the same way.
    EXPECT_EQ(serverTime, static_cast<double>(static_cast<float>(kStart)));
    EXPECT_EQ(serverLocal, 3.5);

    // The profile agrees with what the server keeps.
    EXPECT_EQ(gps->playerMoney, 600);
    EXPECT_EQ(gps->playerExp, 0);
    // The start weapon is owned for good: game time 12 plus ten million.
    EXPECT_EQ(gps->inventarWeapons[0], 10'000'012);
    // Server end times are moved to the game clock as end - server time + 12. An end of 0
    // therefore gives 12 - kStart.
    EXPECT_EQ(gps->inventarWeapons[7], 12 - kStart) << "a weapon never bought reads as long expired";
    EXPECT_FALSE(GameParamsScript::isVIP());
    EXPECT_EQ(gps->playerClothes[0], -1);
    // Prices came from the catalogue: two medkits cost 300 on the server.
    EXPECT_EQ(gps->inventarItemPrice1[0].price(), 150);
    EXPECT_FALSE(gps->inventarItemPrice1[0].isGold());
    // The quick slots hold the start gun.
    EXPECT_EQ(inventory->fastInventar[0], FastInventar(InventarType::weapons, 0));
    EXPECT_EQ(inventory->fastInventar[5], FastInventar::NONE);
}

TEST_F(LoginAnswerTest, AnAnswerThatFailsItsCheckChangesNothing) {
    const std::string answer = guestAnswer();
    std::uint32_t n = 0;
    std::memcpy(&n, answer.data(), 4);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string upper = answer;
    // Changes only the check value, which starts after the length and the n bytes of JSON; it must
    // match in case too.
    for (std::size_t i = 4 + n; i < upper.size(); ++i) upper[i] = static_cast<char>(std::toupper(upper[i]));
    std::string forged = answer;
    // The 9 skips the key, colon and opening quote to reach the token's first character. One
    // character replaces another, so the length in the frame stays right and only the check can
    // fail.
    forged.replace(forged.find("\"token\":\"") + 9, 1, "Z");
    const std::vector<Case> cases = {
        {"forged content", forged},
        {"check in upper case", upper},
        {"short frame", answer.substr(0, 20)},
        {"record of one entry", resigned(answer, [](auto& j) { j["r"] = nlohmann::json::array({"1"}); })},
    };
    // The four cases share one profile, so a value that one of them wrote would also show up in
    // those after it.
    for (const Case& c : cases) {
        OfferBox::_list.clear();
        token.clear();
        EXPECT_FALSE(LoadParamsScript::apply(c.bytes)) << c.what;
        EXPECT_TRUE(token.empty()) << c.what << ": the token was taken";
        EXPECT_EQ(gps->playerId, 0) << c.what;
        EXPECT_EQ(serverTime, -1) << c.what;
        EXPECT_EQ(gps->playerMoney, 0) << c.what;
    }
}

// Edits single entries of the record "r", each a rule of its own, and signs the result so that
// apply gets as far as reading them.
TEST_F(LoginAnswerTest, RecordFieldsAndQuickSlotsFollowTheirRules) {
    const std::string base = guestAnswer();
    // Slots: an owned weapon, a weapon not owned, an item number beyond the table, a weapon
    // number beyond it, an owned item, and a VIP slot.
    const std::uint8_t slots[] = {4, 0, 4, 7, 3, 200, 4, 150, 3, 1, 4, 0, 255, 0, 4, 0};
    const std::string fi =
        base64::encode(std::string_view(reinterpret_cast<const char*>(slots), sizeof slots));
    // An entry of 1 in r[7] means owned for good and becomes 12 + 10,000,000. The end time kStart
    // + 100 in r[19] becomes 100 + 12 = 112. In r[24] the empty and the absent garments both read
    // as -1, unlike the weapons, where an empty entry reads as 0.
    const std::string answer = resigned(base, [&](auto& j) {
        auto& r = j["r"];
        r[4] = "0;3";
        r[7] = "1;0;;";
        r[17] = "0";
        r[19] = std::to_string(kStart + 100);
        r[24] = "3;;7";
        j["d"] = 13;
        j["fi"] = {{"a", fi}};
    });
    gameTime = 12.7f;
    ASSERT_TRUE(LoadParamsScript::apply(answer));
    EXPECT_EQ(gps->bonusDay, 3);
    EXPECT_EQ(gps->inventarWeapons[0], 10'000'012);
    EXPECT_EQ(gps->inventarWeapons[1], 12 - kStart);
    EXPECT_EQ(gps->inventarWeapons[2], 12 - kStart) << "an empty entry reads as 0";
    EXPECT_EQ(gps->inventarSpecItems[0], 112);
    EXPECT_LT(gps->vipEnd, 0);
    EXPECT_EQ(gps->playerClothes[0], 3);
    EXPECT_EQ(gps->playerClothes[1], -1);
    EXPECT_EQ(gps->playerClothes[2], 7);
    EXPECT_EQ(gps->playerClothes[3], -1);

    // A refused slot becomes NONE in its own place, so the slots after it do not move up.
    const FastInventar expected[] = {
        {InventarType::weapons, 0},
        FastInventar::NONE,
        FastInventar::NONE,
        FastInventar::NONE,
        {InventarType::items, 1},
        FastInventar::NONE /*VIP*/,
        {-1, 0},
        FastInventar::NONE,
    };
    for (std::size_t j = 0; j < std::size(expected); ++j)
        EXPECT_EQ(inventory->fastInventar[j], expected[j]) << j;
}

// Unlike a failed check, this failure comes midway: apply returns false, yet the token it had
// already taken stays.
TEST_F(LoginAnswerTest, StrictFieldsStopTheHandlingAfterTheCheck) {
    const std::string answer = resigned(guestAnswer(), [](auto& j) { j["r"][25] = "soon"; });
    EXPECT_FALSE(LoadParamsScript::apply(answer));
    EXPECT_FALSE(token.empty()) << "the first group was applied before the strict field";
    EXPECT_EQ(gps->playerMoney, 0) << "the record stopped at entry 25";
}

/// The character-parameter row: a label, then eight levels of five columns for each of the five
/// parameters; `level` writes one level's columns.
std::string parameterPrices(const std::function<std::string(int k, int l)>& level) {
    std::string params;
    for (int k = 0; k < 5; ++k) {
        params += "label*";
        // A colon follows every level except the very last, so the 40 levels are joined by 39
        // colons and no empty level ends the row.
        for (int l = 0; l < 8; ++l) params += level(k, l) + (l < 7 || k < 4 ? ":" : "");
    }
    return params;
}

/// A whole price list: two usable items, two weapons, no special item and one garment, then the
/// ammunition, skins, upgrades and weapon skins, and the counts last.
std::vector<std::string> priceRows() {
    // Rows not set here stay empty strings, but they must exist, since the reader finds rows by
    // position.
    std::vector<std::string> p(26);
    p[6] = p[7] = p[8] = p[9] = p[10] = "1;500;50";
    p[11] = "1;500;2.5";
    p[13] = parameterPrices([](int k, int l) { return fmt::format("{};{};0;0;0", k, l); });
    p[15] = "1";
    p[16] = "100:0;0:5";
    p[17] = "10:0;0:20;30:0";
    p[20] = "x;100;0";
    p[21] = "x;100;5";
    p[22] = "a;1;2;3;4;5";  // a weapon row of six fields keeps its price at 0
    p[23] = "a;700;2;3;4;5;6";
    p[24] = "x;1200;0;0;speed=1.5";
    // The last column is a bonus written as name=value; this one ends up in clothesBonus[0][2].
    p[25] = "counts;2;2;0;1";
    // The counts are 2 items, 2 weapons, 0 special items and 1 garment, matching rows 20 to 24.
    // Adding a row above means changing its count here as well.
    return p;
}

Json priceList(const std::vector<std::string>& p) {
    Json price = Json::array();
    for (const auto& row : p) price.push(Json(row));
    // Inserting before the last row each time keeps the four rows in the order written, at 25 to
    // 28, with the counts still at the end.
    price.items().insert(price.items().end() - 1, Json(""));                  // ammunition
    price.items().insert(price.items().end() - 1, Json("s;3000;0;0;qwe=2"));  // skins
    price.items().insert(price.items().end() - 1, Json("a:10:20g\r\nb:30"));  // upgrades
    price.items().insert(price.items().end() - 1, Json("5;6"));               // weapon skins
    // F = 20 + 2 + 2 + 0 + 1 = 25, so the last row of counts moves to 29.
    return price;
}

/// Built without a session: the price reader only needs the profile's tables.
class PriceTables : public ::testing::Test {
protected:
    // The types are registered before the component is added, and Init runs before the prices are
    // applied. The returned profile belongs to the fixture's runtime and is valid as long as that
    // is.
    GameParamsScript& read(const Json& price) {
        Object& o = runtime.createObject("p");
        registerCoreTypes(types());
        registerAccountTypes(types());
        auto& gps = o.addComponent<GameParamsScript>();
        gps.Init();
        LoadParamsScript::applyPrices(gps, price);
        return gps;
    }
    Runtime runtime{types()};
};

TEST_F(PriceTables, RowsReadAsTheirColumnsSay) {
    const Json price = priceList(priceRows());
    ASSERT_EQ(price.size(), 30u);
    GameParamsScript& gps = read(price);
    // The bonus is added to the coins: 500 + 50 = 550.
    EXPECT_EQ(gps.exchangeSpec[0][3], 550);
    EXPECT_EQ(gps.exchangeSpec[5][3], 500) << "a bonus of 2.5 is no integer";
    // Parameter 4 at level 7 was written as "4;7;0;0;0", so column 1 holds the level.
    EXPECT_EQ(gps.charParamsPrice[4][7][1], 7);
    EXPECT_EQ(gps.inventarItemPrice1[0], PriceValue(100, false));
    // The row "x;100;5" has a gold price in its last column, which takes the place of the 100.
    EXPECT_EQ(gps.inventarItemPrice1[1], PriceValue(5, true));
    EXPECT_EQ(gps.weaponsPrice1[0], 0);
    EXPECT_EQ(gps.weaponsPrice1[1], 700);
    EXPECT_FLOAT_EQ(gps.clothesBonus[0][2], 1.5f);
    EXPECT_EQ(gps.skinPrice[0], 3000);
    EXPECT_FLOAT_EQ(gps.skinBonus[0][4], 2);
    EXPECT_FLOAT_EQ(gps.skinBonus[0][5], 2);
    EXPECT_FLOAT_EQ(gps.skinBonus[0][6], 0) << "skin bonuses match the first six columns only";
    // In "a:10:20g" the g marks the second price as gold; the prices after the name are numbered
    // from 0.
    EXPECT_EQ(gps.upgradePrice[0][0][1], PriceValue(20, true));
    EXPECT_EQ(gps.upgradePrice[0][1][0], PriceValue(30, false))
        << "a carriage return and line feed end one line";
    EXPECT_EQ(gps.weaponsSkinPrice1[1], 6);
    EXPECT_EQ(gps.bonusesPrice.size(), 2u);
    EXPECT_EQ(gps.vipPrice[2][0], 30);
}

TEST_F(PriceTables, DecimalColumnsKeepTheirFractions) {
    std::vector<std::string> p = priceRows();
    p[2] = "2.5;1000";
    p[3] = "12.5";
    p[6] = "0.99;1000;2.5";
    // Speed climbs by halves from 5, as the catalogue sells it.
    p[13] = parameterPrices(
        [](int k, int l) { return fmt::format("{};0;1000;0;{}", l, k == 2 ? 5 + 0.5 * l : 0); });
    GameParamsScript& gps = read(priceList(p));
    EXPECT_FLOAT_EQ(gps.unboxPrice[0], 2.5f);
    EXPECT_FLOAT_EQ(gps.unboxPrice[1], 1000);
    EXPECT_FLOAT_EQ(gps.newLevelBonus, 12.5f);
    EXPECT_FLOAT_EQ(gps.exchangeSpec[0][0], 0.99f) << "a bank row's price in the platform's money";
    EXPECT_FLOAT_EQ(gps.exchangeSpec[0][2], 2.5f);
    // The bonus of 2.5 is kept in column 2 but adds nothing to the sum, which stays at 1000.
    EXPECT_FLOAT_EQ(gps.exchangeSpec[0][3], 1000) << "the coins given count a whole bonus only";
    EXPECT_FLOAT_EQ(gps.charParamsPrice[2][1][4], 5.5f);
    EXPECT_FLOAT_EQ(gps.charParamsPrice[2][7][4], 8.5f);
    EXPECT_FLOAT_EQ(gps.charParamsPrice[2][7][2], 1000);
}

}  // namespace
}  // namespace vexa::testing
