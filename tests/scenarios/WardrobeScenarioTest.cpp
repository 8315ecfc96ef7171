#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Scenario.h"

namespace vexa::testing {
namespace {

const std::string kHome = "UI/MainMenu/Head/home";
const std::string kChar = "UI/MainMenu/char_menu";
const std::string kCharInfo = kChar + "/Info";
const std::string kMoney = "UI/MainMenu/Head/Bar/Money/Value";
const std::string kPack = "UI/MainMenu/dialog_pack";
const std::string kItems = "UI/MainMenu/items3d_menu";

/// Players with money to spend on their looks, against a real server, steered by clicks.
class Wardrobe : public Scenario {
protected:
    void SetUp() override {
        ::setenv("LANG", "en_US.UTF-8", 1);
        shopServer(catalogueEdits());
    }
    /// What a case changes in the shipped catalogue before the server starts.
    virtual std::vector<std::pair<std::string, std::string>> catalogueEdits() const { return {}; }

    static bool selected(DrivenClient& c, const std::string& tile) {
        const Json answer = c.command("get " + tile + " CharItem._selected");
        return answer.at("ok").asBool() && answer.at("value").asBool();
    }
    /// Whether a garment's part hangs somewhere under the object.
    static bool wears(DrivenClient& c, const std::string& path, const std::string& part) {
        const Json answer = c.command("tree " + path);
        return answer.at("ok").asBool() && answer.dump().find("\"" + part + "(Clone)\"") != std::string::npos;
    }

    /// Buys the selected tile of the character tab and puts it on.
    void buyAndPutOn(DrivenClient& c, const std::string& tile, const std::string& price) {
        clickOn(c, tile);
        ASSERT_EQ(textOf(c, kCharInfo + "/Price/Text"), price);
        const int before = coins(c);
        clickOn(c, kCharInfo + "/Price");
        ASSERT_TRUE(stepUntil({&c}, 60, [&] { return isShown(c, kCharInfo + "/Apply"); }))
            << tile << " was not sold";
        EXPECT_TRUE(stepUntil({&c}, 60, [&] { return coins(c) == before - std::atoi(price.c_str()); }));
        EXPECT_FALSE(isShown(c, kCharInfo + "/Price"));
        clickOn(c, kCharInfo + "/Apply");
        EXPECT_TRUE(stepUntil({&c}, 60, [&] { return !isShown(c, kCharInfo + "/Apply"); }))
            << tile << " was not put on";
    }

    /// The two players go into one match from quick play, the first in team 0 and the other in 1.
    void joinOneMatch(DrivenClient& first, DrivenClient& second) {
        const std::vector<DrivenClient*> both = {&first, &second};
        int team = 0;
        for (DrivenClient* c : both) {
            clickOn(*c, kHome + "/Play");
            const std::string join = "click UI/start_teams/Team" + std::to_string(team++) + "/Join";
            ASSERT_TRUE(stepUntil(both, 120, [&] { return c->command(join).at("ok").asBool(); }))
                << "no team choice for " << c->name();
        }
    }
};

TEST_F(Wardrobe, ASkinAndAHelmetBoughtAndWornStayAfterARestartAndAnotherPlayerSeesThem) {
    DrivenClient* a = &guest("alpha", "Dresser");
    ASSERT_TRUE(stepUntil({a}, 60, [&] { return coins(*a) >= 20000; })) << textOf(*a, kMoney);
    const int first = coins(*a);

    clickOn(*a, kHome + "/CharBtn");
    ASSERT_TRUE(isShown(*a, kChar + "/List/c1"));
    EXPECT_TRUE(selected(*a, kChar + "/List/c0"));  // the plain body is worn from the start
    buyAndPutOn(*a, kChar + "/List/c1", "3000");
    clickOn(*a, kChar + "/Filters/F1");
    // A garment previewed but not bought is not put on with the rest.
    clickOn(*a, kChar + "/List/c0");
    EXPECT_TRUE(wears(*a, "Room/Character", "Helmet"));
    clickOn(*a, kChar + "/Filters/F2");
    clickOn(*a, kChar + "/List/c1");  // the vest, not bought
    EXPECT_TRUE(wears(*a, "Room/Character", "Vest"));
    clickOn(*a, kChar + "/Filters/F1");
    buyAndPutOn(*a, kChar + "/List/c0", "1200");
    closeTab(*a);
    // Back on the home page the figure shows what was put on: the helmet, not the vest.
    EXPECT_TRUE(stepUntil({a}, 30, [&] { return wears(*a, "Room/Character", "Helmet"); }));
    EXPECT_FALSE(wears(*a, "Room/Character", "Vest"));
    const int left = coins(*a);
    EXPECT_EQ(left, first - 4200);
    EXPECT_TRUE(a->errors().empty());
    a->must("quit");
    EXPECT_EQ(a->process().wait(std::chrono::seconds(30)), 0);

    // After a restart the server gives back the money, the skin and the helmet, worn.
    a = &guest("alpha", "Dresser");
    ASSERT_TRUE(stepUntil({a}, 60, [&] { return coins(*a) == left; }))
        << textOf(*a, kMoney) << " != " << left;
    EXPECT_TRUE(stepUntil({a}, 30, [&] { return wears(*a, "Room/Character", "Helmet"); }));
    clickOn(*a, kHome + "/CharBtn");
    EXPECT_TRUE(selected(*a, kChar + "/List/c1"));
    EXPECT_FALSE(isShown(*a, kCharInfo + "/Price"));
    EXPECT_FALSE(isShown(*a, kCharInfo + "/Apply"));
    clickOn(*a, kChar + "/Filters/F1");
    EXPECT_TRUE(selected(*a, kChar + "/List/c0"));
    closeTab(*a);

    // A second player in the same match sees the skin and the helmet on the first one's avatar.
    DrivenClient* b = &guest("bravo", "Watcher");
    ASSERT_NO_FATAL_FAILURE(joinOneMatch(*a, *b));
    std::string copy;
    ASSERT_TRUE(stepUntil({a, b}, 120, [&] {
        copy = avatarOf(*b, "Dresser").value_or("");
        return !copy.empty();
    })) << "the second player never saw the first";
    // The copy wears the skin and the helmet (garment 0 in the first clothes slot), not the vest.
    std::string look;
    EXPECT_TRUE(stepUntil({a, b}, 60, [&] {
        const Json skin = b->command("get " + copy + " PlayerScript.playerSkin");
        const Json clothes = b->command("get " + copy + " PlayerScript.playerClothes");
        look = clothes.at("ok").asBool() ? clothes.at("value").asString() : std::string();
        return skin.at("ok").asBool() && skin.at("value").asNumber() == 1 && look.rfind("0;-1;", 0) == 0;
    })) << look;
    EXPECT_TRUE(a->errors().empty());
    EXPECT_TRUE(b->errors().empty());
}

TEST_F(Wardrobe, AJetPackBoughtAndWornLiftsItsWearerInAMatchOnJAndJump) {
    // On a phone's layout, so that the HUD's jet pack control can be seen.
    DrivenClient* a = &guest("delta", "Flyer", {"--touch"});
    ASSERT_TRUE(stepUntil({a}, 60, [&] { return coins(*a) >= 20000; })) << textOf(*a, kMoney);
    clickOn(*a, kHome + "/CharBtn");
    // The spine group: the backpack, and the cheapest jet pack, garment 65.
    clickOn(*a, kChar + "/Filters/F4");
    ASSERT_TRUE(isShown(*a, kChar + "/List/c65"));
    EXPECT_EQ(textOf(*a, kChar + "/List/c65/Label"), "Jet pack");
    buyAndPutOn(*a, kChar + "/List/c65", "1000");
    closeTab(*a);
    EXPECT_TRUE(stepUntil({a}, 30, [&] { return wears(*a, "Room/Character", "JetPack"); }));
    EXPECT_FALSE(wears(*a, "Room/Character", "Backpack"));

    playOnlyOn(*a, "Quarry");
    ASSERT_NO_FATAL_FAILURE(quickPlay(*a, "Flyer", 0));
    const std::string avatar = *avatarOf(*a, "Flyer");
    auto field = [&](const std::string& name) { return number(*a, avatar, "PlayerScript." + name); };
    auto key = [&](const std::string& k, bool down) { a->must("key " + k + (down ? " down" : " up")); };
    ASSERT_TRUE(stepUntil({a}, 60, [&] { return field("jetPackDressed") == 1; })) << "no jet pack worn";
    EXPECT_TRUE(wears(*a, avatar, "JetPack"));
    const std::string control = "UI/HUD/Touch/RightSide/jetpack";
    EXPECT_TRUE(isShown(*a, control)) << "the HUD shows no jet pack control";
    ASSERT_TRUE(placeAt(*a, "Flyer", kYardSpot));
    // The tank fills from empty while the pack is off; a few seconds give fuel for a short flight.
    const double empty = field("jetPackFuel");
    a->must("step 8");
    const double filled = field("jetPackFuel");
    EXPECT_GT(filled, empty + 0.2) << "the tank fills while the pack is off";
    // The label shows the whole percent of the tank, as of the frame before.
    const std::string shown = textOf(*a, control + "/Label");
    EXPECT_NEAR(std::atoi(shown.c_str()), filled * 100, 1.5) << shown;
    EXPECT_TRUE(shown.ends_with("%")) << shown;

    key("j", true);
    a->must("step 0.05");
    key("j", false);
    ASSERT_EQ(field("JetPackOn"), 1) << "J turns the pack on";
    const double from = where(*a, avatar)->y;
    key("space", true);
    double top = from;
    bool fired = false;
    for (double t = 0; t < 1; t += 0.05) {
        a->must("step 0.05");
        top = std::max(top, where(*a, avatar)->y);
        fired = fired || field("jetPackWork") == 1;
    }
    key("space", false);
    const double burnt = field("jetPackFuel");
    EXPECT_TRUE(fired) << "the pack fired";
    EXPECT_GT(top - from, 2) << "the jet pack lifts higher than a jump";
    EXPECT_LT(burnt, filled - 0.1) << "and burns fuel";

    // Switched off, the wearer comes down and the tank fills again.
    key("j", true);
    a->must("step 0.05");
    key("j", false);
    EXPECT_EQ(field("JetPackOn"), 0);
    a->must("step 5");
    EXPECT_GT(field("jetPackFuel"), burnt + 0.1) << "the tank refills while the pack is off";
    EXPECT_TRUE(a->errors().empty());
}

TEST_F(Wardrobe, APackBoughtThroughTheStandInStoreIsGrantedAndKeptAfterARestart) {
    DrivenClient* c = &guest("gamma", "Packer");
    ASSERT_TRUE(stepUntil({c}, 60, [&] { return coins(*c) >= 20000; })) << textOf(*c, kMoney);
    const int first = coins(*c);
    // The grenades owned, as the 3D items tab of an explosive slot shows them.
    auto grenades = [&] {
        clickOn(*c, kHome + "/EquipBtn");
        clickOn(*c, "UI/MainMenu/EquipMenu/Slots/S3");
        clickOn(*c, "UI/MainMenu/EquipMenu/Shop");
        // The grenade is the first thing of the explosive slot's page, selected when the tab opens.
        c->must("until " + kItems + "/List/i1 60");
        EXPECT_TRUE(c->must("get " + kItems + "/List/i1 EquipItem._selected").at("value").asBool());
        const std::string amount = textOf(*c, kItems + "/Info/Amount");
        closeTab(*c);
        const auto digit = amount.find_first_of("0123456789");
        return digit == std::string::npos ? 0 : std::atoi(amount.c_str() + digit);
    };
    const int before = grenades();
    // The sniper pack: the rifle and ten grenades, sold through the platform's store.
    clickOn(*c, kHome + "/Offers/Grid/Pack3");
    ASSERT_TRUE(isShown(*c, kPack + "/StandIn"));  // the test store says that it takes no money
    EXPECT_NE(textOf(*c, kPack + "/Buy/Label").find("Buy for"), std::string::npos);
    clickOn(*c, kPack + "/Buy");
    EXPECT_FALSE(isShown(*c, kPack));
    // The granted pack no longer makes sense: its tile goes once the server has answered.
    EXPECT_TRUE(stepUntil({c}, 60, [&] { return !isShown(*c, kHome + "/Offers/Grid/Pack3"); }));
    EXPECT_EQ(grenades(), before + 10);
    EXPECT_EQ(coins(*c), first);  // a pack costs no coins
    EXPECT_TRUE(c->errors().empty());
    c->must("quit");
    EXPECT_EQ(c->process().wait(std::chrono::seconds(30)), 0);

    c = &guest("gamma", "Packer");
    ASSERT_TRUE(stepUntil({c}, 60, [&] { return coins(*c) == first; })) << textOf(*c, kMoney);
    EXPECT_EQ(grenades(), before + 10);
    EXPECT_TRUE(c->errors().empty());
}

/// The weapons case gives the pistol's gold skin, so that the draw is known.
class WeaponSkinWardrobe : public Wardrobe {
protected:
    std::vector<std::pair<std::string, std::string>> catalogueEdits() const override {
        return {
            {"\"w8\",\n    \"w9\",\n    \"w10\",\n    \"w11\",\n    \"i0\",\n    \"i5\",\n    "
             "\"q0\",\n    \"q1\",\n    \"q2\",\n    \"q3\"",
             "\"q0\""}};
    }
};

TEST_F(WeaponSkinWardrobe, ASkinFromTheWeaponsCaseIsCarriedIntoAMatchWhereAnotherPlayerSeesIt) {
    const std::string arsenal = "UI/MainMenu/Arsenal_menu";
    const std::string skins = "UI/MainMenu/wskins_menu";
    const std::string box = "UI/MainMenu/dialog_case";
    DrivenClient* a = &guest("alpha", "Gunsmith");
    ASSERT_TRUE(stepUntil({a}, 60, [&] { return coins(*a) >= 20000; })) << textOf(*a, kMoney);
    const int first = coins(*a);

    // The pistol that every player owns, from the equip screen's pistol slot, and its skins.
    clickOn(*a, kHome + "/EquipBtn");
    clickOn(*a, "UI/MainMenu/EquipMenu/Slots/S1");
    clickOn(*a, "UI/MainMenu/EquipMenu/Shop");
    ASSERT_TRUE(stepUntil({a}, 60, [&] { return textOf(*a, arsenal + "/Info/Title") == "Pistol"; }));
    clickOn(*a, arsenal + "/Info/Skins");
    clickOn(*a, skins + "/List/s0");
    // The gold skin is not owned: the find button leads to the case that holds it.
    clickOn(*a, skins + "/Find");
    ASSERT_TRUE(stepUntil({a}, 60, [&] { return isShown(*a, box + "/Pay"); }));
    EXPECT_FALSE(isShown(*a, box + "/Open"));
    // The case is sold through the stand-in store; without its key it opens for coins.
    clickOn(*a, box + "/Pay");
    ASSERT_TRUE(stepUntil({a}, 60, [&] {
        return textOf(*a, box + "/Pay/Text").find("1000") != std::string::npos;
    })) << textOf(*a, box + "/Pay/Text");
    clickOn(*a, box + "/Pay");
    ASSERT_TRUE(stepUntil({a}, 90, [&] { return isShown(*a, "UI/MainMenu/dialog_casegift"); }));
    clickOn(*a, "UI/MainMenu/dialog_casegift/Ok");
    EXPECT_TRUE(stepUntil({a}, 60, [&] { return coins(*a) == first - 1000; })) << textOf(*a, kMoney);
    if (isShown(*a, box)) clickOn(*a, box + "/Close");
    // Owned now: chosen again, it needs no finding and closing the tab puts it on the pistol.
    clickOn(*a, skins + "/List/s0");
    EXPECT_TRUE(stepUntil({a}, 30, [&] { return !isShown(*a, skins + "/Find"); }));
    closeTab(*a);
    if (!isShown(*a, kHome + "/Play")) closeTab(*a);  // the arsenal tab that led to the skins

    // In a match the pistol comes out gold, for the other player too.
    DrivenClient* b = &guest("bravo", "Watcher");
    ASSERT_NO_FATAL_FAILURE(joinOneMatch(*a, *b));
    std::string own, copy;
    ASSERT_TRUE(stepUntil({a, b}, 120, [&] {
        own = avatarOf(*a, "Gunsmith").value_or("");
        copy = avatarOf(*b, "Gunsmith").value_or("");
        return !own.empty() && !copy.empty();
    })) << "the second player never saw the first";
    auto holds = [](DrivenClient& c, const std::string& path, const std::string& field) {
        return static_cast<int>(number(c, path, "PlayerScript." + field));
    };
    // The pistol's key, pressed until the pistol is in hand.
    ASSERT_TRUE(stepUntil({a, b}, 60, [&] {
        if (holds(*a, own, "currentWeapon") == 0) return true;
        a->must("key 2 down");
        a->must("step 0.05");
        a->must("key 2 up");
        return holds(*a, own, "currentWeapon") == 0;
    })) << "no pistol in hand";
    EXPECT_TRUE(stepUntil(
        {a, b}, 60,
        [&] { return holds(*b, copy, "currentWeapon") == 0 && holds(*b, copy, "currentWeaponSkin") == 0; }))
        << "the other player sees weapon " << holds(*b, copy, "currentWeapon") << " in skin "
        << holds(*b, copy, "currentWeaponSkin");
    EXPECT_EQ(holds(*a, own, "currentWeaponSkin"), 0);
}

}  // namespace
}  // namespace vexa::testing
