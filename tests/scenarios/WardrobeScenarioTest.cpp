#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Scenario.h"
#include "tests/TestPaths.h"

namespace vexa::testing {
namespace {

namespace fs = std::filesystem;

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
        server_ = std::make_unique<ServerProcess>(
            folder() / "server", std::vector<std::string>{"--settings", (folder() / "server.json").string()});
    }

    std::unique_ptr<DrivenClient> start(const std::string& profile, const std::string& name) {
        const fs::path data = folder() / "guests" / profile;
        // The first start chooses the guest sign-in; later ones keep what the game stored.
        if (!fs::exists(data / "guest" / "preferences.json")) {
            fs::create_directories(data / "guest");
            std::ofstream(data / "guest" / "preferences.json") << R"({"texts": {"socialmenu.sn2": "mob"}})";
        }
        auto c = std::make_unique<DrivenClient>("guest", server_->url(), data);
        c->must("scene MainMenu 120");
        c->must("step 1");
        if (shown(*c, "UI/MainMenu/dialog_name")) {
            click(*c, "UI/MainMenu/dialog_name/Field");
            c->must("type " + name);
            c->must("step 0.2");
            click(*c, "UI/MainMenu/dialog_name/Apply");
            EXPECT_TRUE(waitFor({c.get()}, 60, [&] { return !shown(*c, "UI/MainMenu/dialog_name"); }));
        }
        takeDailyBonus(*c);
        return c;
    }

    static void click(DrivenClient& c, const std::string& path) {
        c.must("clickable " + path + " 90");
        c.must("click " + path);
        c.must("step 0.2");
    }
    static bool shown(DrivenClient& c, const std::string& path) {
        return c.command("tree " + path).at("ok").asBool();
    }
    static std::string textOf(DrivenClient& c, const std::string& path) {
        const Json answer = c.command("tree " + path);
        if (!answer.at("ok").asBool()) return {};
        const Json& n = answer.at("tree").at(0);
        return n.find("text") ? n.at("text").asString() : std::string();
    }
    static bool selected(DrivenClient& c, const std::string& tile) {
        const Json answer = c.command("get " + tile + " CharItem._selected");
        return answer.at("ok").asBool() && answer.at("value").asBool();
    }
    /// Whether a garment's part hangs somewhere under the object.
    static bool wears(DrivenClient& c, const std::string& path, const std::string& part) {
        const Json answer = c.command("tree " + path);
        return answer.at("ok").asBool() && answer.dump().find("\"" + part + "(Clone)\"") != std::string::npos;
    }
    /// Steps the games until `done` holds, for at most `seconds` of real time.
    static bool waitFor(const std::vector<DrivenClient*>& clients, double seconds,
                        const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            for (DrivenClient* c : clients) c->must("step 0.1");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return done();
    }
    static int money(DrivenClient& c) { return std::atoi(textOf(c, kMoney).c_str()); }
    static void back(DrivenClient& c) {
        click(c, "UI/MainMenu/Head/Bar/Close");
        c.must("step 0.3");
    }

    /// Buys the selected tile of the character tab and puts it on.
    static void buyAndPutOn(DrivenClient& c, const std::string& tile, const std::string& price) {
        click(c, tile);
        ASSERT_EQ(textOf(c, kCharInfo + "/Price/Text"), price);
        const int before = money(c);
        click(c, kCharInfo + "/Price");
        ASSERT_TRUE(waitFor({&c}, 60, [&] { return shown(c, kCharInfo + "/Apply"); }))
            << tile << " was not sold";
        EXPECT_TRUE(waitFor({&c}, 60, [&] { return money(c) == before - std::atoi(price.c_str()); }));
        EXPECT_FALSE(shown(c, kCharInfo + "/Price"));
        click(c, kCharInfo + "/Apply");
        EXPECT_TRUE(waitFor({&c}, 60, [&] { return !shown(c, kCharInfo + "/Apply"); }))
            << tile << " was not put on";
    }

    std::unique_ptr<ServerProcess> server_;
};

TEST_F(Wardrobe, ASkinAndAHelmetBoughtAndWornStayAfterARestartAndAnotherPlayerSeesThem) {
    auto a = start("alpha", "Dresser");
    ASSERT_TRUE(waitFor({a.get()}, 60, [&] { return money(*a) >= 20000; })) << textOf(*a, kMoney);
    const int first = money(*a);

    click(*a, kHome + "/CharBtn");
    ASSERT_TRUE(shown(*a, kChar + "/List/c1"));
    EXPECT_TRUE(selected(*a, kChar + "/List/c0"));  // the plain body is worn from the start
    buyAndPutOn(*a, kChar + "/List/c1", "3000");
    click(*a, kChar + "/Filters/F1");
    // A garment previewed but not bought is not put on with the rest.
    click(*a, kChar + "/List/c0");
    EXPECT_TRUE(wears(*a, "Room/Character", "Helmet"));
    click(*a, kChar + "/Filters/F2");
    click(*a, kChar + "/List/c1");  // the vest, not bought
    EXPECT_TRUE(wears(*a, "Room/Character", "Vest"));
    click(*a, kChar + "/Filters/F1");
    buyAndPutOn(*a, kChar + "/List/c0", "1200");
    back(*a);
    // Back on the home page the figure shows what was put on: the helmet, not the vest.
    EXPECT_TRUE(waitFor({a.get()}, 30, [&] { return wears(*a, "Room/Character", "Helmet"); }));
    EXPECT_FALSE(wears(*a, "Room/Character", "Vest"));
    const int left = money(*a);
    EXPECT_EQ(left, first - 4200);
    EXPECT_TRUE(a->errors().empty());
    a->must("quit");
    EXPECT_EQ(a->process().wait(std::chrono::seconds(30)), 0);

    // After a restart the server gives back the money, the skin and the helmet, worn.
    a = start("alpha", "Dresser");
    ASSERT_TRUE(waitFor({a.get()}, 60, [&] { return money(*a) == left; }))
        << textOf(*a, kMoney) << " != " << left;
    EXPECT_TRUE(waitFor({a.get()}, 30, [&] { return wears(*a, "Room/Character", "Helmet"); }));
    click(*a, kHome + "/CharBtn");
    EXPECT_TRUE(selected(*a, kChar + "/List/c1"));
    EXPECT_FALSE(shown(*a, kCharInfo + "/Price"));
    EXPECT_FALSE(shown(*a, kCharInfo + "/Apply"));
    click(*a, kChar + "/Filters/F1");
    EXPECT_TRUE(selected(*a, kChar + "/List/c0"));
    back(*a);

    // A second player in the same match sees the skin and the helmet on the first one's avatar.
    auto b = start("bravo", "Watcher");
    click(*a, kHome + "/Play");
    ASSERT_TRUE(waitFor({a.get(), b.get()}, 120, [&] {
        return a->command("click UI/start_teams/Team0/Join").at("ok").asBool();
    })) << "no team choice for the first player";
    click(*b, kHome + "/Play");
    ASSERT_TRUE(waitFor({a.get(), b.get()}, 120, [&] {
        return b->command("click UI/start_teams/Team1/Join").at("ok").asBool();
    })) << "no team choice for the second player";
    std::string copy;
    ASSERT_TRUE(waitFor({a.get(), b.get()}, 120, [&] {
        for (int i = 0; i < 4; ++i) {
            const std::string path = "Player(Clone)#" + std::to_string(i);
            const Json name = b->command("get " + path + " PlayerScript.playerName");
            if (name.at("ok").asBool() && name.at("value").asString().find("Dresser") != std::string::npos) {
                copy = path;
                return true;
            }
        }
        return false;
    })) << "the second player never saw the first";
    // The copy wears the skin and the helmet (garment 0 in the first clothes slot), not the vest.
    std::string look;
    EXPECT_TRUE(waitFor({a.get(), b.get()}, 60, [&] {
        const Json skin = b->command("get " + copy + " PlayerScript.playerSkin");
        const Json clothes = b->command("get " + copy + " PlayerScript.playerClothes");
        look = clothes.at("ok").asBool() ? clothes.at("value").asString() : std::string();
        return skin.at("ok").asBool() && skin.at("value").asNumber() == 1 && look.rfind("0;-1;", 0) == 0;
    })) << look;
    EXPECT_TRUE(a->errors().empty());
    EXPECT_TRUE(b->errors().empty());
}

TEST_F(Wardrobe, APackBoughtThroughTheStandInStoreIsGrantedAndKeptAfterARestart) {
    auto c = start("gamma", "Packer");
    ASSERT_TRUE(waitFor({c.get()}, 60, [&] { return money(*c) >= 20000; })) << textOf(*c, kMoney);
    const int first = money(*c);
    // The grenades owned, as the 3D items tab of an explosive slot shows them.
    auto grenades = [&] {
        click(*c, kHome + "/EquipBtn");
        click(*c, "UI/MainMenu/EquipMenu/Slots/S3");
        click(*c, "UI/MainMenu/EquipMenu/Shop");
        // The grenade is the first thing of the explosive slot's page, selected when the tab opens.
        c->must("until " + kItems + "/List/i1 60");
        EXPECT_TRUE(c->must("get " + kItems + "/List/i1 EquipItem._selected").at("value").asBool());
        const std::string amount = textOf(*c, kItems + "/Info/Amount");
        back(*c);
        const auto digit = amount.find_first_of("0123456789");
        return digit == std::string::npos ? 0 : std::atoi(amount.c_str() + digit);
    };
    const int before = grenades();
    // The sniper pack: the rifle and ten grenades, sold through the platform's store.
    click(*c, kHome + "/Offers/Grid/Pack3");
    ASSERT_TRUE(shown(*c, kPack + "/StandIn"));  // the test store says that it takes no money
    EXPECT_NE(textOf(*c, kPack + "/Buy/Label").find("Buy for"), std::string::npos);
    click(*c, kPack + "/Buy");
    EXPECT_FALSE(shown(*c, kPack));
    // The granted pack no longer makes sense: its tile goes once the server has answered.
    EXPECT_TRUE(waitFor({c.get()}, 60, [&] { return !shown(*c, kHome + "/Offers/Grid/Pack3"); }));
    EXPECT_EQ(grenades(), before + 10);
    EXPECT_EQ(money(*c), first);  // a pack costs no coins
    EXPECT_TRUE(c->errors().empty());
    c->must("quit");
    EXPECT_EQ(c->process().wait(std::chrono::seconds(30)), 0);

    c = start("gamma", "Packer");
    ASSERT_TRUE(waitFor({c.get()}, 60, [&] { return money(*c) == first; })) << textOf(*c, kMoney);
    EXPECT_EQ(grenades(), before + 10);
    EXPECT_TRUE(c->errors().empty());
}

}  // namespace
}  // namespace vexa::testing
