/*
 * Checks the shipped catalogue against its own rules and against the client's data, then checks
 * that the parser rejects damaged copies. The client side is read from the built-in scene, whose
 * components are collected by type, and from the locale files. Row counts and case prizes must
 * match between the two, because both sides refer to goods by row number. The damaged copies each
 * carry one defect, and the error must name the entry at fault.
 */
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include "tests/TestPaths.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/catalogue/Catalogue.h"

namespace vexa::server {
namespace {

std::string sourceDir() { return vexa::testing::sourceDir(); }

std::string shipped() {
    std::ifstream in(sourceDir() + "/content/catalogue/catalogue.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Catalogue, ShippedFileKeepsTheRules) {
    Catalogue c = Catalogue::parse(shipped(), "catalogue.json");
    auto p = c.priceTexts();
    // There are 25 texts that do not depend on the tables and one for each item, weapon, special
    // item and garment. The last text repeats the four table lengths.
    ASSERT_EQ(p.size(), 25 + c.items.size() + c.weapons.size() + c.specItems.size() + c.clothes.size());
    EXPECT_EQ(p.back(), fmt::format("0;{};{};{};{}", c.items.size(), c.weapons.size(), c.specItems.size(),
                                    c.clothes.size()));
    // The client splits the parameter prices at ":" into 45 parts of five numbers each.
    std::size_t parts = 1;
    // Starts from 1 because n separators divide a text into n + 1 parts: 44 colons make 45.
    for (char ch : p[13]) parts += ch == ':';
    EXPECT_EQ(parts, 45u);
    for (std::size_t k = 0; k < c.weapons.size(); ++k) {
        // The item texts start at 20 and the weapon texts follow them, so with 10 items weapon 0
        // would be at 30.
        const std::string& row = p[20 + c.items.size() + k];
        // Six separators mean at least seven fields in a weapon's row.
        EXPECT_GE(std::count(row.begin(), row.end(), ';'), 6) << row;
    }
}

TEST(Catalogue, ItsLevelsAreTheShippedLocalesRankNames) {
    Catalogue c = Catalogue::parse(shipped(), "catalogue.json");
    for (const char* locale : {"en_US", "ru_RU"}) {
        std::ifstream in(sourceDir() + "/content/builtin/" + locale + ".txt");
        int ranks = 0;
        // rfind with position 0 matches only at the start of the line, and the comparison adds 1
        // or 0 to the count.
        for (std::string line; std::getline(in, line);) ranks += line.rfind("RankName[", 0) == 0;
        EXPECT_EQ(c.levels, ranks) << locale;
    }
}

// The components of the client's first scene by type: among them its item, weapon and wardrobe tables.
std::map<std::string, nlohmann::json> clientTables() {
    using nlohmann::json;
    std::ifstream in(sourceDir() + "/content/builtin/Entry.scene");
    std::stringstream text;
    text << in.rdbuf();
    // The last two arguments make a syntax error throw and let the scene file contain comments.
    const json scene = json::parse(text.str(), nullptr, true, true);
    std::map<std::string, json> tables;
    // A std::function held by reference lets the lambda call itself for the children, at whatever
    // depth they are nested.
    std::function<void(const json&)> walk = [&](const json& o) {
        // An object without components or children yields an empty array, so the loops skip it. If
        // a type occurs twice, the component visited last stays in the map.
        for (const json& comp : o.value("components", json::array()))
            if (comp.contains("type")) tables[comp["type"].get<std::string>()] = comp;
        for (const json& child : o.value("children", json::array())) walk(child);
    };
    for (const json& o : scene.at("objects")) walk(o);
    return tables;
}

// The client numbers what a player owns by its tables' rows, and the server keeps one entry per
// row of its own: both must count the same rows, empty ones included.
TEST(Catalogue, TablesAreAsLongAsTheClients) {
    Catalogue c = Catalogue::parse(shipped(), "catalogue.json");
    const auto tables = clientTables();
    const std::vector<std::tuple<const char*, std::size_t, const char*, const char*>> pairs = {
        {"items", c.items.size(), "ItemTable", "items"},
        {"weapons", c.weapons.size(), "WeaponTable", "weapons"},
        {"specItems", c.specItems.size(), "ItemTable", "specItems"},
        {"clothes", c.clothes.size(), "WardrobeTable", "clothes"},
        {"skins", c.skins.size(), "WardrobeTable", "skins"},
        {"weaponSkins", c.weaponSkins.size(), "WardrobeTable", "weaponSkins"},
    };
    // A missing component or key makes at() throw, which fails the test instead of comparing with
    // nothing.
    for (const auto& [what, rows, table, key] : pairs)
        EXPECT_EQ(rows, tables.at(table).at(key).size()) << what;
}

// The case dialog's reel shows every entry of the client's tables that names the case type; the
// server must be able to draw each of them, and nothing else.
TEST(Catalogue, EachCaseDrawsExactlyWhatTheClientsReelShows) {
    using nlohmann::json;
    Catalogue c = Catalogue::parse(shipped(), "catalogue.json");
    const auto tables = clientTables();
    std::map<int, std::set<std::string>> shown;
    // Notes each row under its case type as the table's letter and the row number: weapon row 5
    // with case type 6 adds "w5" to shown[6]. Rows that are not objects or have case type 0 belong
    // to no case but still count in the numbering.
    auto collect = [&](const json& rows, char letter, bool skipCasesAndKeys) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const json& row = rows[i];
            if (!row.is_object() || row.value("caseType", 0) == 0) continue;
            const int kind = row.value("itemType", 0);
            // Used for the item table alone, where rows of kinds 3 and 4 are not prizes even if
            // they name a case type.
            if (skipCasesAndKeys && (kind == 3 || kind == 4)) continue;
            shown[row["caseType"].get<int>()].insert(fmt::format("{}{}", letter, i));
        }
    };
    collect(tables.at("WeaponTable").at("weapons"), 'w', false);
    collect(tables.at("ItemTable").at("items"), 'i', true);
    collect(tables.at("WardrobeTable").at("weaponSkins"), 'q', false);
    collect(tables.at("WardrobeTable").at("skins"), 'k', false);
    collect(tables.at("WardrobeTable").at("clothes"), 'c', false);
    // With no cases the loop below would check nothing and still pass.
    ASSERT_FALSE(c.cases.empty());
    for (const CatalogueCase& box : c.cases) {
        // As sets, the two sides are compared without regard to order or repeats.
        const std::set<std::string> prizes(box.prizes.begin(), box.prizes.end());
        // A case type that no client row names gives an empty set here, so a case of that type
        // with prizes fails.
        EXPECT_EQ(prizes, shown[box.type]) << "case type " << box.type;
    }
}

TEST(Catalogue, BrokenEntriesAreNamed) {
    using nlohmann::json;
    // One defect: breakIt edits a copy of the good catalogue, and named is the text the error
    // message must contain.
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        const char* named;
    };
    std::vector<Case> cases = {
        {"mission id equal to a task id", [](json& j) { j["missions"][0]["id"] = 101; }, "tasks[0]"},
        {"mission kind 4", [](json& j) { j["missions"][1]["type"] = 4; }, "missions[1]"},
        {"special-item tariffs", [](json& j) { j["specItems"][2]["prices"][2] = 1; }, "specItems[2]"},
        {"defence rows apart", [](json& j) { j["params"]["jump"][3]["price"] = 1; }, "params.jump[3]"},
        {"bank prices repeat", [](json& j) { j["bank"][4]["price"] = 1; }, "bank[4]"},
        {"case without its pack", [](json& j) { j["packs"][0]["type"] = 0; }, "cases[0]"},
        {"money as a prize", [](json& j) { j["cases"][0]["prizes"][0] = "$5"; }, "cases[0]"},
        {"item without a price", [](json& j) { j["items"][2]["price"] = 0; }, "items[2]"},
        {"pack token without a letter", [](json& j) { j["packs"][2]["value"] = "5;1"; }, "packs[2]"},
        {"upgrade price not in coins", [](json& j) { j["upgrades"][1][3] = "300"; }, "upgrades[1][3]"},
        {"story episode 5", [](json& j) { j["tasks"][0]["grp_id"] = 5; }, "tasks[0]"},
        {"episode ends without a weapon", [](json& j) { j["tasks"][2]["bonus"] = "i0;1;i1;1"; }, "episode 1"},
        {"daily with two rewards", [](json& j) { j["tasks"][12]["bonus"] = "$;1;$;2"; }, "tasks[12]"},
        {"daily sub-task without its letter", [](json& j) { j["tasks"][12]["params"] = "4;10;3"; },
         "tasks[12]"},
        {"daily sub-task with a two-digit group", [](json& j) { j["tasks"][13]["params"] = "a1;b12:3;c1"; },
         "tasks[13]"},
        {"separator in a name", [](json& j) { j["weapons"][0]["name"] = "a;b"; }, "weapons[0]"},
        {"bank offer without rows",
         [](json& j) {
             // The list of key and value pairs becomes a JSON object and replaces the first offer
             // whole.
             j["offers"][0] = {{"type", 2}, {"expire", 1}, {"params", ""}};
         },
         "offers[0]"},
        {"viral items with a kind letter", [](json& j) { j["rewards"]["viralItems"] = "i0;5"; }, "rewards"},
        {"no weapon skins", [](json& j) { j["weaponSkins"] = json::array(); }, "weaponSkins"},
        {"missing key", [](json& j) { j["weapons"][1].erase("price"); }, "weapons[1]"},
        {"negative weapon price", [](json& j) { j["weapons"][3]["day"] = -1; }, "weapons[3]"},
    };
    json good = json::parse(shipped(), nullptr, true, true);
    for (const auto& c : cases) {
        // A new copy for each case keeps the defects apart, so an error can come only from the one
        // just made.
        json broken = good;
        c.breakIt(broken);
        try {
            Catalogue::parse(broken.dump(), "cat");
            // Reached only when parse accepted the damaged copy.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const CatalogueError& e) {
            // It is not enough that parse fails: the message must point to the entry. An exception
            // of another type leaves the loop and fails the whole test.
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace vexa::server
