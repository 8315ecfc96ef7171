/*
 * Drives the whole game server through its numbered requests and checks the exact answers the
 * client reads: sign-in, purchases, match reports, tasks, clans, moderation, payments and
 * settings. Most tests sign in a player, send signed requests through the fixture and compare both
 * the answer and the balance that is left. Much of the state builds up within a test, so the order
 * of the steps and the running sums matter. Where sessions or settings must change, the server is
 * restarted on the same data and the players sign in again.
 */
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/Digest.h"
#include "common/LevelCurve.h"
#include "server/http/GameServerSetup.h"
#include "tests/server/GameServerFixture.h"

namespace vexa::server::testing {
namespace {

// Keeps empty parts, so the positions stay fixed: "0^^5" gives three parts. A text without the
// separator comes back as a single part.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0, end;
    while ((end = text.find(separator, start)) != std::string::npos) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

class GameServerTest : public GameServerFixture {
protected:
    /// Checks a "^" record as the client does and returns its fields.
    std::vector<std::string> record(const std::string& answer, const Player& player) {
        auto f = split(answer, '^');
        EXPECT_GE(f.size(), 5u) << answer;
        // Returning here keeps the iterators and indexes below inside the vector.
        if (f.size() < 5) return f;
        // Two fields lead, then come the signed ones, the check value and a last field that goes
        // into the check. Of eight fields, 2 to 5 are signed, 6 is the check and 7 is the last.
        std::vector<std::string> signedFields(f.begin() + 2, f.end() - 2);
        EXPECT_EQ(f[f.size() - 2], signing::recordCheck(player.id, signedFields, f.back(), secret()))
            << answer;
        return f;
    }
    // The balance is the field at index 3 of request 8's answer. A refusal such as "error" has a
    // single part, so at() throws and the test fails instead of reading a wrong amount.
    std::int64_t money(const Player& p) { return std::stoll(split(get(8, {}, &p), '^').at(3)); }

    /// Match reports until the player may found a clan.
    void reachClanLevel(const Player& p) {
        // One report's experience is capped by the catalogue, so the level is reached in several.
        // They ask for no money; the balance grows by the gifts for new levels.
        for (int i = 0; i < 10; ++i) {
            std::vector<signing::Field> fields = {{"oldexp", "0"},     {"deltaexp", "20000"},
                                                  {"oldfrags", "0"},   {"deltafrags", "0"},
                                                  {"deltakills", "0"}, {"game", "4"},
                                                  {"mission", "0"},    {"crc", signing::mox2Crc(0, kAddend)},
                                                  {"oldmoney", "0"},   {"deltamoney", "0"},
                                                  {"oldlevel", "0"},   {"newlevel", "0"},
                                                  {"dead", "0"},       {"win", "0"},
                                                  {"bonuses", ""},     {"token", p.token},
                                                  {"timestamp", "1"}};
            get(15, fields, &p);
        }
    }
};

TEST_F(GameServerTest, NewGuestGetsAFreshAccountAndTheSameOneAgain) {
    Player first = login();
    ASSERT_GT(first.id, 0);
    EXPECT_EQ(first.cookie, fmt::format("{}={}", first.id, first.token));
    EXPECT_NE(first.json.find("\"r\":[\"\",\"\""), std::string::npos) << "a new account has no name";
    EXPECT_NE(first.json.find("\"d\":1"), std::string::npos) << "the first login grants day 1";
    EXPECT_NE(first.json.find(fmt::format("\"{}\"", kStart)), std::string::npos)
        << "entry 25 is the registration";
    EXPECT_EQ(money(first), 600);  // start money and the first daily bonus
    // The form the client's login reader expects.
    auto j = nlohmann::ordered_json::parse(first.json);
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 5),
              (std::vector<std::string>{"id", "t", "d", "r", "price"}));
    for (const char* key : {"token", "bp", "sq", "mss", "tss", "pcs", "offer", "fi", "wpu", "unlock"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_EQ(j["r"].size(), 29u);
    EXPECT_EQ(j["r"][7].get<std::string>().substr(0, 2), "1;") << "the start weapon for good";
    // Login and catalogue must agree on the number of prices, since they are read by position.
    EXPECT_EQ(j["price"].size(), catalogue->priceTexts().size());
    EXPECT_EQ(j["mss"].size(), catalogue->missions.size());
    EXPECT_TRUE(j["mss"][0]["bonus"].is_null());
    EXPECT_TRUE(j["tss"][0]["dt"].is_null());
    EXPECT_EQ(j["fi"]["a"], "BAD/AP8A/wD/AP8A/wD/AP8A/wD/AA==") << "the start weapon in the first quick slot";

    // One hour keeps the clock within the same day, so the second login must not pay a daily
    // bonus.
    now += 3600;
    start();  // a restart keeps the account
    Player again = login();
    EXPECT_EQ(again.id, first.id);
    EXPECT_NE(again.token, first.token);
    EXPECT_NE(again.json.find("\"d\":0"), std::string::npos) << "no second bonus on the same day";
    EXPECT_EQ(money(again), 600);
    // The second login made a new token, which the first cookie does not hold.
    EXPECT_EQ(get(8, {}, &first), "error") << "the old session's cookie is no longer good";
    // Consecutive days run 1 to 5 and collect the prize parts; a missed day starts again.
    for (auto [days, bonusDay, parts] : {std::tuple{1, 2, "[1,0]"},
                                         {1, 3, "[2,0,1]"},
                                         {1, 4, "[3,0,1,2]"},
                                         {1, 5, "[-1,0,1,2,3]"},
                                         {1, 1, "[0]"},
                                         {2, 1, "[0]"}}) {
        // One day continues the series and two days leave one out, so the last step returns to day
        // 1. The first of the steps with one day only that gives day 1 follows day 5, where the
        // series wraps.
        now += days * 86400;
        auto j = nlohmann::json::parse(login().json);
        EXPECT_EQ(j["d"], bonusDay);
        // The list starts with the day less one, or -1 on the fifth day, followed by the parts
        // from 0 to the day less two: day 3 gives [2,0,1].
        EXPECT_EQ(j["bp"].dump(), parts);
    }
    auto perms = std::filesystem::status(dir / "data" / "accounts.sqlite").permissions();
    // The file holds the players' accounts, so the group and other users must have no right to it
    // at all.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST_F(GameServerTest, LoginRefusals) {
    // The account must exist first, so that the cases with a wrong or empty secret meet an owner.
    Player owner = login();
    struct Case {
        const char* what;
        std::map<std::string, std::string> change;
        const char* answer;
    };
    std::vector<Case> cases = {
        {"old client", {{"v", "0.62"}}, "error:v"},
        {"wrong guest secret", {{"secret", "00000000000000000000000000000000"}}, "error"},
        {"no guest secret", {{"secret", ""}}, "error"},
        {"phone sign-in outside the sandbox", {{"uid", "gpg@12345"}}, "error"},
        {"unknown network", {{"uid", "steam@1"}}, "error"},
        {"quote in the user id", {{"uid", "mob@x'--"}}, "error"},
        {"browser form on the phone script", {{"sn", "web"}}, "error"},
    };
    // Each case starts from the fields of the owner's good login and replaces only the one it
    // names, so the refusal has a single cause.
    for (const auto& c : cases) {
        std::map<std::string, std::string> fields = {
            {"v", "0.63"},         {"uid", "mob@0123456789abcdef0123456789abcdef"},
            {"pt", "LinuxPlayer"}, {"sn", "mobile"},
            {"sex", "0"},          {"age", "0"},
            {"session_key", ""},   {"secret", "fedcba9876543210fedcba9876543210"}};
        // Indexing replaces the good value; insert would keep it and the login would succeed.
        for (const auto& [key, value] : c.change) fields[key] = value;
        EXPECT_EQ(loginAnswer(fields), c.answer) << c.what;
    }
    // A failed login for the same user must not replace the owner's token, so the old cookie still
    // works.
    EXPECT_EQ(get(8, {}, &owner).substr(0, 4), "0^0^") << "the first session stays open";
}

TEST_F(GameServerTest, SandboxTrustsStandInIdentitiesAndBrowserScripts) {
    // Outside the sandbox a network's identity is refused, as LoginRefusals shows, so the server
    // is restarted in that mode.
    start(true);
    std::map<std::string, std::string> fields = {{"v", "0.63"},        {"uid", "4242"}, {"pt", "WebGLPlayer"},
                                                 {"sn", "web"},        {"sex", "0"},    {"age", "0"},
                                                 {"session_key", "k"}, {"secret", ""}};
    // The script's folder selects the network, while the user id 4242 is the same in both logins.
    std::string vk = loginAnswer(fields, "vk/mainScript.php");
    fields["sn"] = "mobile";
    std::string phone = loginAnswer(fields);
    ASSERT_GT(vk.size(), 36u);
    // A refusal is much shorter than the 36 bytes that frame the JSON, so this also guards the
    // substr calls.
    ASSERT_GT(phone.size(), 36u);
    // One user id on two networks is two accounts.
    EXPECT_NE(field(vk.substr(4), "\"id\":"), field(phone.substr(4), "\"id\":"));
}

TEST_F(GameServerTest, ForgedOrBorrowedRequestsChangeNothing) {
    Player a = login("mob@aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    Player b = login("mob@bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
    // Holds the first player's token and cookie with the second player's id.
    Player aWithBsId = a;
    aWithBsId.id = b.id;
    Player noToken = a;
    // post still sends the field, with nothing in it, so this tests an empty token and not an
    // absent one.
    noToken.token = "";
    // Id and token are right here; only the signature is altered.
    EXPECT_EQ(post(12, {{"newname", "Forged"}}, &a, "mainScript.php", true), "error");
    EXPECT_EQ(post(12, {{"newname", "Thief"}}, &aWithBsId), "error");
    EXPECT_EQ(post(12, {{"newname", "Nobody"}}, &noToken), "error");
    EXPECT_EQ(post(12, {{"newname", "Thief"}}, &a, "vk/mainScript.php"), "error")
        << "a phone account on a browser script";
    // A GET without the player's cookie neither changes nor reveals anything.
    EXPECT_EQ(get(27, {{"weaponnum", "1"}, {"tarif", "2"}}, &a, false), "error");
    EXPECT_EQ(get(8, {}, &a, false), "error");
    // The cookie names the first player and the request the second, so they do not match.
    EXPECT_EQ(get(8, {}, &aWithBsId), "error");
    EXPECT_EQ(money(a), 600);
    // Without a player the request goes out with id 0. It gets an empty answer and not "error".
    EXPECT_EQ(get(32, {}, nullptr), "") << "the keep-alive before sign-in";
    EXPECT_NE(b.json.find("\"r\":[\"\",\"\""), std::string::npos);
}

TEST_F(GameServerTest, RecordPurchasesChargeAndRefuseInTheirOwnForm) {
    Player p = login();
    // One purchase attempt: sold is what request 6 must say in its first field, and cost is what
    // the balance must lose, 0 for a refusal.
    struct Case {
        const char* what;
        int code;
        std::vector<signing::Field> fields;
        bool sold;
        std::int64_t cost;
    };
    // 600 to spend; item 0 costs 150, weapon 7 (axe) 1000, skin 1 3000, garment 0 1200, wall 300.
    std::vector<Case> cases = {
        {"negative count", 6, {{"itemnum", "0"}, {"itemscount", "-2"}}, false, 0},
        {"count not a number", 6, {{"itemnum", "0"}, {"itemscount", "2x"}}, false, 0},
        {"no such item", 6, {{"itemnum", "99"}, {"itemscount", "1"}}, false, 0},
        {"the case costs real money", 6, {{"itemnum", "6"}, {"itemscount", "1"}}, false, 0},
        {"level too low", 6, {{"itemnum", "3"}, {"itemscount", "1"}}, false, 0},
        {"two medkits", 6, {{"itemnum", "0"}, {"itemscount", "2"}}, true, 300},
        {"weapon without the money", 27, {{"weaponnum", "7"}, {"tarif", "2"}}, false, 0},
        {"weapon for a day", 27, {{"weaponnum", "7"}, {"tarif", "0"}}, true, 80},
        {"tariff out of range", 27, {{"weaponnum", "7"}, {"tarif", "3"}}, false, 0},
        {"the bomb is not sold", 27, {{"weaponnum", "26"}, {"tarif", "2"}}, false, 0},
        {"skin without the money", 10, {{"skinnum", "1"}}, false, 0},
        {"garment without the money", 30, {{"clothesnum", "0"}}, false, 0},
        {"wall for a day", 28, {{"specitemnum", "0"}, {"tarif", "0"}}, false, 0},  // 220 left: not enough
    };
    // Follows the expected balance: two medkits take it from 600 to 300 and the rented axe to 220,
    // too little for the wall at 300.
    std::int64_t balance = 600;
    for (const auto& c : cases) {
        // Request 6 is sent as a POST and the others as GETs, the method each is answered on.
        std::string answer =
            c.code == 6 ? post(6, {c.fields.begin(), c.fields.end()}, &p) : get(c.code, c.fields, &p);
        auto f = record(answer, p);
        ASSERT_GE(f.size(), 8u) << c.what << ": " << answer;
        balance -= c.cost;
        // A refused purchase also returns a full signed record, with the balance unchanged.
        EXPECT_EQ(f[2], std::to_string(balance)) << c.what;
        // Only request 6 is held to a result in its first field; for the others the unchanged
        // balance shows the refusal.
        if (c.code == 6) {
            EXPECT_EQ(f[0], c.sold ? "0" : "1") << c.what;
        }
    }
    // Tariff 9 does not exist, so nothing is bought, but the record still lists the weapons: 1 for
    // owned for good, 0 for not owned, otherwise the time the rent ends.
    auto weapons = split(record(get(27, {{"weaponnum", "1"}, {"tarif", "9"}}, &p), p)[4], ';');
    EXPECT_EQ(weapons.at(0), "1") << "the start weapon is owned for good";
    // The axe was rented for one day and the clock has not moved since the start.
    EXPECT_EQ(weapons.at(7), std::to_string(kStart + 86400));
    EXPECT_EQ(weapons.at(26), "0") << "the bomb is not sold";
    EXPECT_EQ(money(p), balance);
}

TEST_F(GameServerTest, ParameterUpgradesFollowLevelsAndDoublePriceForUnlock) {
    Player p = login();
    // Health level 0 needs player level 0 and costs 500; armor level 1 would need level 2.
    auto f = record(get(9, {{"paramnum", "0"}}, &p), p);
    // One level for each of the four parameters; only the first has risen.
    EXPECT_EQ(f[5], "1;0;0;0");
    // The 600 of a new account less the price of 500.
    EXPECT_EQ(f[2], "100");
    // Index 4 is one past the last parameter. The balance of 100 shows that nothing was charged.
    EXPECT_EQ(record(get(9, {{"paramnum", "4"}}, &p), p)[2], "100") << "only 0 to 3";
    EXPECT_EQ(record(get(34, {{"paramnum", "0"}}, &p), p)[5], "1;0;0;0") << "2000 is more than 100";
}

TEST_F(GameServerTest, MatchReportChecksItsValuesAndPaysNewLevels) {
    Player p = login();
    // Sends one match report. Without an explicit crc it computes the right one, so a test can
    // spoil the check value or the token alone.
    auto report = [&](std::int64_t exp, int frags, int kills, std::int64_t money, const std::string& token,
                      std::optional<std::string> crc = std::nullopt, int mission = 0, int win = 0) {
        // The check value covers frags and kills together: 3 and 3 are signed as 6.
        std::string check = crc.value_or(signing::mox2Crc(frags + kills, kAddend));
        // The old totals are sent as 0 and the new level as 9 whatever the account holds. The
        // answers below show other numbers, so the server counts from its own records.
        std::vector<signing::Field> fields = {{"oldexp", "0"},
                                              {"deltaexp", std::to_string(exp)},
                                              {"oldfrags", "0"},
                                              {"deltafrags", std::to_string(frags)},
                                              {"deltakills", std::to_string(kills)},
                                              {"game", "4"},
                                              {"mission", std::to_string(mission)},
                                              {"crc", check},
                                              {"oldmoney", "0"},
                                              {"deltamoney", std::to_string(money)},
                                              {"oldlevel", "0"},
                                              {"newlevel", "9"},
                                              {"dead", "2"},
                                              {"win", std::to_string(win)},
                                              {"bonuses", ""},
                                              {"token", token},
                                              {"timestamp", "1"}};
        return get(15, fields, &p);
    };
    // A refused report starts with 1 and returns the account as it stands: no experience, no
    // frags, 600 money and level 0.
    EXPECT_EQ(report(1500, 3, 3, 200, p.token, "0"), "1^0^0^0^600^0") << "a wrong check value";
    EXPECT_EQ(report(1500, 3, 3, 200, "stolen"), "1^0^0^0^600^0") << "a wrong token";
    // 1500 experience reaches level 2: two level-up gifts of 500.
    EXPECT_EQ(report(1500, 3, 3, 200, p.token), "0^0^1500^3^1800^2");
    // Gains beyond the caps are cut; a negative delta takes nothing away.
    EXPECT_EQ(report(-50, 0, 0, -500, p.token), "0^0^1500^3^1800^2");
    auto capped = split(report(10'000'000, 0, 0, 0, p.token), '^');
    // Experience already stood at 1500, so ten million more adds just the catalogue's limit for
    // one match.
    EXPECT_EQ(capped.at(2), std::to_string(1500 + catalogue->rewards.maxMatchExp));
    EXPECT_EQ(capped.at(5),
              std::to_string(levels::GetLevel(1500 + catalogue->rewards.maxMatchExp, 0, catalogue->levels)));
    // The last match's money may be doubled once.
    report(0, 0, 0, 120, p.token);
    // The claim must name the 120 that the last match paid.
    EXPECT_EQ(post(6, {{"gold", "120"}}, &p), "1");
    EXPECT_EQ(post(6, {{"gold", "120"}}, &p), "0");
}

TEST_F(GameServerTest, MissionWinPaysOnceAndReplaysATenth) {
    Player p = login();
    // Reports a won mission without any gain, so that the money moves only through the score
    // request that follows.
    auto win = [&](int mission) {
        std::vector<signing::Field> fields = {{"oldexp", "0"},
                                              {"deltaexp", "0"},
                                              {"oldfrags", "0"},
                                              {"deltafrags", "0"},
                                              {"deltakills", "0"},
                                              {"game", "5"},
                                              {"mission", std::to_string(mission)},
                                              {"crc", signing::mox2Crc(0, kAddend)},
                                              {"oldmoney", "0"},
                                              {"deltamoney", "0"},
                                              {"oldlevel", "0"},
                                              {"newlevel", "0"},
                                              {"dead", "0"},
                                              {"win", "1"},
                                              {"bonuses", ""},
                                              {"token", p.token},
                                              {"timestamp", "1"}};
        get(15, fields, &p);
    };
    // Claims the reward for a mission. In the answer, avail holds the amount paid now and the
    // balance after it.
    auto score = [&](int mission, int value) {
        return post(667,
                    {{"id", std::to_string(p.id)},
                     {"mission", std::to_string(mission)},
                     {"score", std::to_string(value)}},
                    &p);
    };
    // The score alone earns nothing: the amount is 0 until a match report has named the mission as
    // won.
    EXPECT_EQ(score(1, 0), R"({"avail":[0,600],"mission":1,"score":1,"firsttime":false})")
        << "no win reported";
    win(1);
    // The first win pays 1000 on top of the 600 of a new account.
    EXPECT_EQ(score(1, 2), R"({"avail":[1000,1600],"mission":1,"score":2,"firsttime":true})");
    // The same claim again finds no unpaid win, so it adds nothing. It still says firsttime, as
    // the first answer did.
    EXPECT_EQ(score(1, 2), R"({"avail":[0,1600],"mission":1,"score":2,"firsttime":true})")
        << "the second copy";
    win(1);
    // A second win pays a tenth, 100 of 1000, which makes 1700. The lower score sent here does not
    // replace the stored 2.
    EXPECT_EQ(score(1, 0), R"({"avail":[100,1700],"mission":1,"score":2,"firsttime":false})") << "a replay";
    // Mission 77 was not won in this test, so it pays nothing and the balance stays.
    EXPECT_EQ(score(77, 1), R"({"avail":[0,1700],"mission":77,"score":1,"firsttime":false})");
}

TEST_F(GameServerTest, TasksPayOncePerClaimAndDailyPartsPerDay) {
    Player p = login();
    // Story task 102 wants 5 on its first counter and pays 500 and one of item 1.
    EXPECT_EQ(post(300, {{"task", "102"}, {"score", "1"}, {"progress", "4;0"}}, &p), "{}");
    // The first counter has reached 5, so the claim is paid; with 4 it was answered by an empty
    // object.
    EXPECT_EQ(post(300, {{"task", "102"}, {"score", "1"}, {"progress", "5;0"}}, &p),
              R"({"money":500,"bonus":"i1;1"})");
    // A task that has been claimed does not pay again, though its progress is still enough.
    EXPECT_EQ(post(300, {{"task", "102"}, {"score", "1"}, {"progress", "5;0"}}, &p), "{}");
    // Daily task 201: parts pay 300, 500 and 800; all three give the gift once.
    EXPECT_EQ(post(301, {{"task", "201"}, {"score", "1"}, {"progress", "4;0;0"}}, &p), R"({"money":300})");
    // The part was paid a moment ago, and the same day pays it no second time.
    EXPECT_EQ(post(301, {{"task", "201"}, {"score", "1"}, {"progress", "4;0;0"}}, &p), "{}");
    // The score is a set of bits, one for each part: 7 is 1 + 2 + 4. The first part is already
    // paid, so 500 + 800 = 1300 remain, and the gift comes because all three are now done.
    EXPECT_EQ(post(301, {{"task", "201"}, {"score", "7"}, {"progress", "4;3;1"}}, &p),
              R"({"money":1300,"gift":"i1;2"})");
    // Moves to the next day, when the daily parts can be earned anew.
    now += 86400;
    // The value 2 is the second part's bit alone, which pays 500.
    EXPECT_EQ(post(301, {{"task", "201"}, {"score", "2"}, {"progress", "0;3;0"}}, &p), R"({"money":500})")
        << "a later day starts again";
    EXPECT_EQ(post(301, {{"task", "101"}, {"score", "7"}}, &p), "{}") << "not a daily task";
}

TEST_F(GameServerTest, AStoryTasksReportKeepsItsProgressUntilItIsClaimed) {
    Player p = login();
    // A new sign-in, which the later requests then use.
    auto progressOf = [&](int id) {
        // Writes the new session into the outer player, because this login makes the old token
        // useless for the requests that follow.
        p = login();
        auto j = nlohmann::json::parse(p.json);
        for (const auto& t : j["tss"])
            if (t["id"] == id) return t.value("progress", std::string());
        // Tells a task missing from the list apart from one that is listed without progress, which
        // gives an empty text.
        return std::string("none");
    };
    // Request 301 stores a story task's progress but does not pay for it; payment needs request
    // 300.
    EXPECT_EQ(post(301, {{"task", "102"}, {"score", "0"}, {"progress", "3"}}, &p), "{}") << "it pays nothing";
    EXPECT_EQ(progressOf(102), "3");
    // Progress 5 is enough for the reward, yet this request still pays nothing. The claim below
    // gets the money.
    EXPECT_EQ(post(301, {{"task", "102"}, {"score", "5"}, {"progress", "5"}}, &p), "{}");
    EXPECT_EQ(post(300, {{"task", "102"}, {"score", "1"}, {"progress", "5"}}, &p),
              R"({"money":500,"bonus":"i1;1"})");
    // Reported after the claim, so this 0 must not replace the 5 that was paid for.
    EXPECT_EQ(post(301, {{"task", "102"}, {"score", "0"}, {"progress", "0"}}, &p), "{}");
    EXPECT_EQ(progressOf(102), "5") << "a claimed task keeps the progress it was paid for";
}

TEST_F(GameServerTest, NamesAreStoredAsTheyAreOrRefused) {
    Player p = login();
    std::string tricky = "Bob'); DROP TABLE accounts;--";
    // Refused for the separator it contains and not for its quotes: the next name has a quote and
    // dashes and is accepted.
    EXPECT_EQ(post(12, {{"newname", tricky}}, &p), "0;") << "a ';' would break the answer";
    std::string markup = "[ff0000]Bob' OR 1=1 --";
    EXPECT_EQ(post(12, {{"newname", markup}}, &p), "1;" + markup);
    EXPECT_EQ(post(12, {{"newname", ""}}, &p), "0;");
    // The '^' separates the fields of the records, so a name may not contain it.
    EXPECT_EQ(post(12, {{"newname", "a^b"}}, &p), "0;");
    // The byte 0xFF does not occur in UTF-8, and JSON text has to be valid UTF-8.
    EXPECT_EQ(post(12, {{"newname", "bad\xff"}}, &p), "0;") << "not UTF-8: no answer could carry it";
    EXPECT_EQ(post(12, {{"newname", "tab\there"}}, &p), "0;");
    // A name in two-byte characters comes back byte for byte.
    EXPECT_EQ(post(12, {{"newname", "\xd0\x98\xd0\xb3\xd1\x80\xd0\xbe\xd0\xba"}}, &p),
              "1;\xd0\x98\xd0\xb3\xd1\x80\xd0\xbe\xd0\xba");
    // Going back to an earlier name is allowed, and it is the name the next login must show.
    EXPECT_EQ(post(12, {{"newname", markup}}, &p), "1;" + markup);
    Player again = login();
    // The name is the second entry of "r", and neither its brackets nor its quote were changed on
    // the way through the database.
    EXPECT_NE(again.json.find("\"r\":[\"\",\"[ff0000]Bob' OR 1=1 --\""), std::string::npos);
}

TEST_F(GameServerTest, ReceiptsGrantOnceAndOnlyInTheSandbox) {
    Player p = login();
    // A refused receipt is not spent: the same one is accepted further down, once the server is in
    // the sandbox.
    EXPECT_EQ(post(903, {{"object", "receipt-1"}, {"rp", "Android"}, {"item", "1000.gold.coins"}}, &p),
              "not accepted");
    EXPECT_EQ(money(p), 600);
    start(true);
    // Signs in anew after the restart, so that the token and cookie belong to the running server.
    p = login();
    EXPECT_EQ(post(903, {{"object", "receipt-1"}, {"rp", "Android"}, {"item", "1000.gold.coins"}}, &p), "ok");
    // 600 and twice 1000.
    EXPECT_EQ(money(p), 2600) << "the first payment gives twice the coins, as the bank shows";
    EXPECT_EQ(post(903, {{"object", "receipt-1"}, {"rp", "Android"}, {"item", "1000.gold.coins"}}, &p),
              "already redeemed");
    // No bank row sells 777 coins. The receipt itself stays unused and buys the pack below.
    EXPECT_EQ(post(903, {{"object", "receipt-2"}, {"rp", "Android"}, {"item", "777.gold.coins"}}, &p),
              "invalid receipt");
    EXPECT_EQ(money(p), 2600);
    EXPECT_EQ(post(903, {{"object", "receipt-3"}, {"rp", "Android"}, {"item", "1000.gold.coins"}}, &p), "ok");
    // Only the first payment is doubled, so this one adds 1000 to 2600.
    EXPECT_EQ(money(p), 3600) << "later payments give the row's coins once";
    EXPECT_EQ(post(903, {{"object", "receipt-2"}, {"rp", "Android"}, {"item", "3.pack"}}, &p), "ok");
    // The first weapon is owned from the start; the pack adds the sniper rifle, the sixth.
    EXPECT_NE(post(1001, {}, &p).find(R"("w":[1,0,0,0,0,1,)"), std::string::npos)
        << "the pack's sniper rifle";
}

TEST_F(GameServerTest, ClansNeedLevelsMoneyAndTheOwner) {
    Player owner = login("mob@aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    Player other = login("mob@bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
    // Sent twice with the same fields, first below the needed level and then above it.
    std::map<std::string, std::string> create = {{"name", "Cubes"}, {"sname", "CUB"}, {"home", ""}};
    EXPECT_EQ(post(831, create, &owner), R"({"r":0,"cid":0})") << "level 15 is needed";

    // Raise both players through match reports and give the owner money in the sandbox store.
    start(true);
    // The players sign in again for the restarted server; their accounts are the same, found by
    // user id and guest secret.
    owner = login("mob@aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    other = login("mob@bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
    reachClanLevel(owner);
    reachClanLevel(other);
    // A separator in the tag is refused even with level and money, and the clan founded next still
    // gets id 1.
    EXPECT_EQ(post(831, {{"name", "Cubes"}, {"sname", "C;B"}, {"home", ""}}, &owner), R"({"r":0,"cid":0})");
    EXPECT_EQ(post(831, create, &owner), R"({"r":1,"cid":1})");
    EXPECT_EQ(post(831, {{"name", "Other"}, {"sname", "cub"}, {"home", ""}}, &other), R"({"r":0,"cid":0})")
        << "tags are unique without regard to case";
    // Asks to join clan 1. The clan list then shows the player the open request under "xref".
    EXPECT_EQ(post(835, {{"cid", "1"}}, &other), "1");
    EXPECT_NE(post(830, {{"d", "0"}}, &other).find(R"("xref":[{"clan":1}])"), std::string::npos);
    // The applicant names himself here, but the answer depends on who sends the request.
    EXPECT_EQ(post(833, {{"other", std::to_string(other.id)}, {"t", "1"}}, &other), "0")
        << "only the owner accepts";
    EXPECT_EQ(post(833, {{"other", std::to_string(other.id)}, {"t", "1"}}, &owner), "1");
    std::string page = post(832, {}, &other);
    // The page is requested by the accepted player, so it also shows that he now belongs to the
    // clan.
    EXPECT_NE(page.find(R"("sname":"CUB")"), std::string::npos) << page;
    EXPECT_NE(page.find(fmt::format(R"("player":{},)", other.id)), std::string::npos) << page;
    EXPECT_EQ(post(837, {{"clan", "1"}}, &other), "0") << "only the owner deletes";
    EXPECT_EQ(post(837, {{"clan", "1"}}, &owner), "1");
    // With the clan gone, the former member gets the page of a player without one: the founding
    // price and empty lists.
    EXPECT_EQ(post(832, {}, &other), R"({"price":10000,"members":[],"items":[]})");
}

TEST_F(GameServerTest, ClanWarsScoreOnceAndRankTheList) {
    Player a = login("mob@aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    Player b = login("mob@bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
    reachClanLevel(a);
    reachClanLevel(b);
    // The wars below name the clans by number, so the test stops unless they are exactly 1 and 2.
    ASSERT_EQ(post(831, {{"name", "Alpha"}, {"sname", "AAA"}, {"home", ""}}, &a), R"({"r":1,"cid":1})");
    ASSERT_EQ(post(831, {{"name", "Beta"}, {"sname", "BBB"}, {"home", ""}}, &b), R"({"r":1,"cid":2})");
    // Reports a war: c0 and c1 are the clans, s0 and s1 their scores. With repeat the report also
    // carries the clanid that an earlier answer gave.
    auto war = [&](const Player& p, const char* s0, const char* s1, bool repeat = false) {
        std::map<std::string, std::string> fields = {{"c0", "1"}, {"c1", "2"}, {"s0", s0}, {"s1", s1}};
        if (repeat) fields["clanid"] = "1";
        return post(837, fields, &p);
    };
    // Compares where the two tags appear in the clan list for the given number of days.
    auto order = [&](int days) {
        std::string list = post(830, {{"d", std::to_string(days)}}, &a);
        return list.find(R"("sname":"AAA")") < list.find(R"("sname":"BBB")") ? "AB" : "BA";
    };
    // Clan 1 scored 5 against 3, and the answer names the winner.
    EXPECT_EQ(war(a, "5", "3"), R"({"clanid":1})");
    EXPECT_EQ(war(b, "5", "3"), R"({"clanid":1})") << "the other side's report of the same war";
    EXPECT_EQ(war(b, "5", "3", true), R"({"clanid":1})");
    // Three reports of one war have arrived by now, two from the other clan, and they count as a
    // single win.
    EXPECT_NE(post(832, {}, &a).find(R"("wins":1,"loses":0)"), std::string::npos) << "scored once";
    EXPECT_STREQ(order(7), "AB");
    // Eight days put the first war outside the seven that order asks for, and let the next report
    // count as a new war.
    now += 8 * 86400;
    // Now the second clan has the higher score, 4 against 1.
    EXPECT_EQ(war(b, "1", "4"), R"({"clanid":2})");
    EXPECT_STREQ(order(7), "BA") << "only the last week's wins";
    // The sender belongs to clan 2, which is neither side of this war, so no winner is named.
    EXPECT_EQ(post(837, {{"c0", "1"}, {"c1", "3"}, {"s0", "1"}, {"s1", "0"}}, &b), R"({"clanid":0})")
        << "a war the player's clan did not fight";
}

TEST_F(GameServerTest, ModeratorsBanAndKick) {
    Player victim = login("mob@aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    Player mod = login("mob@bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
    EXPECT_EQ(post(1314, {{"uid", "mob@aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}}, &mod), "0")
        << "not yet a moderator";
    // The set is read when a server starts, so the restart is what makes the player a moderator.
    moderators = {mod.id};
    start();
    // The kick below is computed from the moderator's token, so it has to be that of the current
    // session.
    mod = login("mob@bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
    victim = login("mob@aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    // The victim's own client sends the kick, so it carries a digest of the victim's id followed
    // by the moderator's token. That ties it to one player and one moderator's session.
    std::string test = md5Hex(std::to_string(victim.id) + mod.token);
    std::string forged = test;
    // Changes the first digit to one that surely differs, so the digest cannot match.
    forged[0] = forged[0] == '0' ? '1' : '0';
    EXPECT_EQ(post(1315, {{"uid", std::to_string(mod.id)}, {"test", forged}}, &victim), "0");
    EXPECT_EQ(post(1315, {{"uid", std::to_string(mod.id)}, {"test", test}}, &victim), "ban");
    EXPECT_EQ(money(victim), 600) << "a kick ends the session, not the account";
    // The victim sends this himself and is not in the set, so it has no effect on anybody.
    EXPECT_EQ(post(1314, {{"uid", "mob@aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}, {"p", "1"}}, &victim), "0");
    EXPECT_EQ(post(1314, {{"uid", "mob@aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}}, &mod), "1");
    EXPECT_EQ(post(1314, {{"uid", "mob@aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}, {"p", "1"}}, &mod), "1");
    // A banned player's requests are answered with "ban", although the token and the signature are
    // right.
    EXPECT_EQ(post(12, {{"newname", "x"}}, &victim), "ban");
    // The ban belongs to the account, so signing in with the right guest secret does not lift it.
    EXPECT_EQ(loginAnswer({{"v", "0.63"},
                           {"uid", "mob@aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
                           {"pt", "x"},
                           {"sn", "mobile"},
                           {"sex", "0"},
                           {"age", "0"},
                           {"session_key", ""},
                           {"secret", "fedcba9876543210fedcba9876543210"}}),
              "ban");
}

TEST_F(GameServerTest, RoomTokensAndContentFolder) {
    Player p = login();
    auto checker = server->tokenChecker();
    // All four values fit the session. Each check below changes one of them: the token, the player
    // id, then the user id.
    EXPECT_TRUE(checker->check({p.id, "mob@0123456789abcdef0123456789abcdef", p.token, "0.63"}));
    EXPECT_FALSE(checker->check({p.id, "mob@0123456789abcdef0123456789abcdef", "x", "0.63"}));
    EXPECT_FALSE(checker->check({p.id + 1, "mob@0123456789abcdef0123456789abcdef", p.token, "0.63"}));
    EXPECT_FALSE(checker->check({p.id, "mob@fedcba9876543210fedcba9876543210", p.token, "0.63"}))
        << "a player cannot take another platform user's name";

    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the request reads it.
    std::ofstream(dir / "content" / "Assets2.pkg") << "package";
    // Lies one level above the content folder, where a path with ".." would find it.
    std::ofstream(dir / "secret.txt") << "outside";
    // The file lies directly in the content folder, so the "v12" in the address is not part of its
    // path.
    EXPECT_EQ(send({"GET", "/assets/v12/Assets2.pkg", {}, "", ""}).body, "package");
    // The ways to leave the folder are tried plain, after a version, with the dots percent-encoded
    // and as an absolute path. A file that does not exist gets the same 404.
    for (const char* target : {"/assets/../secret.txt", "/assets/v1/../../secret.txt",
                               "/assets/%2e%2e/secret.txt", "/assets//etc/passwd", "/assets/v1/missing.pkg"})
        EXPECT_EQ(send({"GET", target, {}, "", ""}).status, 404) << target;
    // The fixture starts its server outside the sandbox, which this address reports as 0.
    EXPECT_EQ(send({"GET", "/sandbox", {}, "", ""}).body, "0");
    // A path that is not the server's own gives no value, which differs from answering 404.
    EXPECT_FALSE(server->handle({"GET", "/elsewhere", {}, "", ""}).has_value());
}

TEST_F(GameServerTest, CasesUpgradesAndUnlocks) {
    // The server shares this catalogue object, and SetUp loads a new one for each test, so the
    // change does not reach other tests.
    catalogue->cases[0].prizes = {"i0"};  // one prize, so that the draw is known
    start(true);
    Player p = login();
    post(903, {{"object", "r1"}, {"rp", "x"}, {"item", "75000.gold.coins"}},
         &p);  // 180000 more: the first is doubled
    EXPECT_EQ(post(910, {{"box_id", "6"}}, &p), "{}") << "no case owned";
    // No longer the first payment, and it brings the case that the next request opens.
    post(903, {{"object", "r2"}, {"rp", "x"}, {"item", "1.pack"}}, &p);  // the case
    std::string opened = post(910, {{"box_id", "6"}}, &p);
    EXPECT_EQ(opened, R"({"arr":"i0;1"})");
    // The case was opened without a key, which cost 1000: 180600 becomes 179600.
    EXPECT_EQ(money(p), 600 + 180000 - 1000) << "no key: the opening price";

    EXPECT_EQ(post(700, {{"weapon", "1"}, {"q", "0"}}, &p), R"({"error":"not owned"})");
    std::string upgraded = post(700, {{"weapon", "0"}, {"q", "2"}}, &p);
    // The answer gives the price and what is left: 300 from 179600 is 179300.
    EXPECT_EQ(upgraded.substr(0, 26), R"({"money":[300,179300],"wp")") << upgraded;
    // The key joins the weapon and the upgrade, here weapon 0 and upgrade 2, now at level 1.
    EXPECT_NE(upgraded.find(R"("0_2":1)"), std::string::npos);
    EXPECT_EQ(post(701, {{"weaponId", "0"}, {"index", "1"}}, &p), R"({"error":"refused"})")
        << "skin 1 is the shotgun's";
    // Skin 0 fits weapon 0 and costs 1000, which the sum further down includes.
    EXPECT_EQ(post(701, {{"weaponId", "0"}, {"index", "0"}}, &p), "{}");
    EXPECT_EQ(post(701, {{"weaponId", "0"}, {"index", "0"}}, &p), R"({"error":"refused"})")
        << "already owned";

    EXPECT_EQ(post(36, {{"itemCode", "w6"}, {"needLevel", "0"}}, &p), R"(["w6"])");  // level 14 times 1000
    // The second request gets the same answer but costs nothing, as the single 14000 in the sum
    // below shows. The needLevel of 0 sent with it does not lower the price.
    EXPECT_EQ(post(36, {{"itemCode", "w6"}, {"needLevel", "0"}}, &p), R"(["w6"])");
    EXPECT_EQ(post(36, {{"itemCode", "x1"}, {"needLevel", "0"}}, &p), "0");
    // Comes to 164300: the opened case, the upgrade, the skin and one unlock have been paid, and
    // the refused requests were free.
    EXPECT_EQ(money(p), 600 + 180000 - 1000 - 300 - 1000 - 14000);
    // Buys the unlocked weapon at its full price of 15000, which leaves 149300.
    EXPECT_EQ(record(get(27, {{"weaponnum", "6"}, {"tarif", "2"}}, &p), p)[2], std::to_string(164300 - 15000))
        << "the unlock lifts the level rule";
}

TEST_F(GameServerTest, SmallRequestsKeepTheirRules) {
    Player p = login("mob@aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    Player friendOf = login("mob@bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
    std::string pid = std::to_string(p.id), fid = std::to_string(friendOf.id);
    // One request and its exact answer. The call is stored and runs only in the loop below, so
    // each step sees what the steps before it did.
    struct Step {
        const char* what;
        std::function<std::string()> send;
        std::string answer;
    };
    std::vector<Step> steps = {
        {"use an item never owned",
         [&] {
             return get(17, {{"numitem", "0"}}, &p);
         },
         "cannotUseItem"},
        {"use a negative item",
         [&] {
             return get(17, {{"numitem", "-1"}}, &p);
         },
         "cannotUseItem"},
        {"buy a medkit",
         [&] {
             // Only the start of the record is compared: a medkit for 150 leaves 450 of the 600.
             return post(6, {{"itemnum", "0"}, {"itemscount", "1"}}, &p).substr(0, 6);
         },
         "0^0^45"},
        {"use it",
         [&] {
             return get(17, {{"numitem", "0"}}, &p);
         },
         "1"},
        {"use it again",
         [&] {
             // The one medkit was used in the step before, so none is left.
             return get(17, {{"numitem", "0"}}, &p);
         },
         "cannotUseItem"},
        {"a listed video gift",
         [&] {
             return post(6, {{"give", "i1;2"}}, &p);
         },
         "1"},
        {"an unlisted gift",
         [&] {
             // The client may name only gifts that the catalogue lists, not a weapon of its
             // choice.
             return post(6, {{"give", "w6;1"}}, &p);
         },
         "0"},
        {"listed video gold",
         [&] {
             return post(6, {{"gold", "25"}}, &p);
         },
         "1"},
        {"unlisted gold",
         [&] {
             return post(6, {{"gold", "26"}}, &p);
         },
         "0"},
        {"vip without the money",
         [&] {
             return get(23, {{"vipnum", "0"}}, &p);
         },
         "0"},
        {"vip query", [&] { return split(post(23, {}, &p), '^').at(3); }, "0"},
        {"wear a skin not owned",
         [&] {
             // The empty answer does not tell whether the skin was worn, so the profile read after
             // the loop checks it.
             return get(26, {{"skinnum", "2"}}, &p);
         },
         ""},
        {"wear clothes not owned",
         [&] {
             // Also answered with nothing; the profile must still show -1 in the first two clothes
             // places.
             return get(31, {{"clothes", "0;-1;3"}}, &p);
         },
         ""},
        {"save quick slots",
         [&] {
             // The text is expected back unchanged from the next login.
             return post(668, {{"type", "0"}, {"data", "BAH/AP8A/wD/AP8A/wD/AP8A/wD/AA=="}, {"id", pid}}, &p);
         },
         ""},
        {"choose a skin not owned",
         [&] {
             return post(702, {{"weaponId", "0"}, {"index", "0"}}, &p);
         },
         ""},
        {"social missions",
         [&] {
             // All four missions are reported before the reward is asked for. The following step
             // asks again and gets 0.
             for (int m = 0; m < 4; ++m) post(901, {{"mission", std::to_string(m)}}, &p);
             return post(902, {}, &p);
         },
         "ok"},
        {"the social reward once", [&] { return post(902, {}, &p); }, "0"},
        {"a friend request",
         [&] {
             return post(907, {{"oid", fid}}, &p);
         },
         "3"},
        {"accepted",
         [&] {
             // The other player answers, so oid now names the one who asked, and type 1 accepts.
             return post(907, {{"oid", pid}, {"type", "1"}}, &friendOf);
         },
         "1"},
        {"friends listed", [&] { return post(905, {}, &p); }, "1mob@bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb^" + fid},
        {"own uid skipped",
         [&] {
             return post(905, {{"ids", "mob@aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}}, &friendOf);
         },
         "1mob@aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa^" + pid},
        {"profiles",
         [&] {
             // An entry that is not a number and an id without an account are left out, and the
             // valid one is still answered.
             return post(906, {{"ids", pid + ",x,999999"}}, &friendOf);
         },
         R"({"p":[{"id":")" + pid + R"(","name":""}]})"},
        {"a viral value",
         [&] {
             return post(906, {{"vid", "post1"}, {"value", "2"}}, &p);
         },
         R"({"value":"2"})"},
        {"not a number",
         [&] {
             // A value that is not a number is ignored, so the stored 2 is returned.
             return post(906, {{"vid", "post1"}, {"value", "x"}}, &p);
         },
         R"({"value":"2"})"},
        {"never set",
         [&] {
             // A name that was not stored before reads as 0 and is not an error.
             return post(906, {{"vid", "post9"}}, &p);
         },
         R"({"value":"0"})"},
        {"read back",
         [&] {
             return post(906, {{"vid", "post1"}}, &p);
         },
         R"({"value":"2"})"},
        {"top list",
         [&] {
             return post(201, {{"mode", "xp"}}, &p).substr(0, 16);
         },
         R"({"data":[{"uid":)"},
        {"advert reward",
         [&] {
             // The time is the test's clock, still at its start. Item 1 stands at 3 after this
             // step.
             return post(1002, {{"item", "1"}, {"cnt", "1"}}, &p).substr(0, 32);
         },
         R"({"t":"1800000000","i":[5,3,0,0,0)"},
        {"advert reward too big",
         [&] {
             // Fifty at once is over the limit: the answer has the same form, but item 1 still
             // stands at 3.
             return post(1002, {{"item", "1"}, {"cnt", "50"}}, &p).substr(0, 32);
         },
         R"({"t":"1800000000","i":[5,3,0,0,0)"},
        {"unknown code", [&] { return post(4242, {}, &p); }, "error"},
        {"a GET code as a POST",
         [&] {
             // Signature and token are good here; request 27 is simply not answered as a POST.
             return post(27, {{"weaponnum", "1"}, {"tarif", "2"}}, &p);
         },
         "error"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one wrong step may cause others after it
    // to fail.
    for (const auto& step : steps) EXPECT_EQ(step.send(), step.answer) << step.what;

    // A new login shows the stored state, which settles the steps whose answer was empty.
    auto profile = nlohmann::json::parse(login("mob@aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa").json);
    EXPECT_EQ(profile["r"][18], "0") << "the skin stays the free one";
    EXPECT_EQ(profile["r"][24].get<std::string>().substr(0, 6), "-1;-1;");
    EXPECT_EQ(profile["fi"]["a"], "BAH/AP8A/wD/AP8A/wD/AP8A/wD/AA==");
    EXPECT_EQ(profile["sq"]["c"], 1);
}

TEST_F(GameServerTest, BrowserPaymentsAreCreditedOncePerReceipt) {
    start(true);
    std::map<std::string, std::string> fields = {{"v", "0.63"},        {"uid", "777"}, {"pt", "WebGLPlayer"},
                                                 {"sn", "web"},        {"sex", "0"},   {"age", "0"},
                                                 {"session_key", "k"}, {"secret", ""}};
    std::string frame = loginAnswer(fields, "vk/mainScript.php");
    ASSERT_GT(frame.size(), 36u);
    // Filled in by hand, because the fixture's login signs in phone guests and this player comes
    // through a browser script.
    Player p;
    p.id = std::stoll(field(frame.substr(4), "\"id\":"));
    p.token = field(frame.substr(4), "\"token\":\"");
    p.cookie = lastCookie;
    // Sends a payment form, which has no requestCode. The browser's session is shown by the cookie
    // alone, as no token is sent.
    auto pay = [&](const std::string& order, const std::string& receipt, bool withCookie = true) {
        std::map<std::string, std::string> form = {
            {"player", std::to_string(p.id)}, {"order", order}, {"receipt", receipt}};
        std::string body = wire::signedPostBody({form.begin(), form.end()}, secret());
        HttpRequest request{"POST", "/vk/mainScript.php", {}, body, ""};
        if (withCookie) request.headers.emplace_back("Cookie", p.cookie);
        return send(request).body;
    };
    // The refusal does not spend the receipt: the next line uses order-1 again and is paid.
    EXPECT_EQ(pay("5", "order-1", false), "refused") << "without the player's cookie";
    // The row gives 6000 + 500 = 6500, and the first payment doubles it to 13000.
    EXPECT_EQ(pay("5", "order-1"), "ok");  // the bank row priced 5: 6000 and 500, doubled the first time
    EXPECT_EQ(pay("5", "order-1"), "refused") << "the same order again";
    EXPECT_EQ(pay("4", "order-2"), "refused") << "no bank row costs 4";
    // Accepted as an order of its own kind. It adds no money, as the balance below shows.
    EXPECT_EQ(pay("vip1", "order-3"), "ok");
    EXPECT_EQ(money(p), 600 + 13000);

    // The network's own notice names the payer by his user id there.
    auto payAs = [&](const std::string& uid, const std::string& receipt) {
        // The payer is named by uid in place of the player's id, so the server has to match it
        // with the account behind the cookie.
        std::map<std::string, std::string> form = {{"uid", uid}, {"order", "5"}, {"receipt", receipt}};
        std::string body = wire::signedPostBody({form.begin(), form.end()}, secret());
        HttpRequest request{"POST", "/vk/mainScript.php", {{"Cookie", p.cookie}}, body, ""};
        return send(request).body;
    };
    EXPECT_EQ(payAs("778", "order-4"), "refused") << "another user's id with this player's cookie";
    // The user id now fits, and order-4 was not spent by the refusal.
    EXPECT_EQ(payAs("777", "order-4"), "ok");
    // This is no longer the first payment, so the row gives its 6500 once.
    EXPECT_EQ(money(p), 600 + 13000 + 6500);
    // Orders may name the amount of gold: 6500 matches 6000 with a bonus of 500, while the 6400
    // below matches no row.
    EXPECT_EQ(pay("gold6500", "order-5"), "ok") << "the gold of a row, its bonus included";
    EXPECT_EQ(pay("gold6400", "order-6"), "refused");
    EXPECT_EQ(money(p), 600 + 13000 + 6500 + 6500);
}

TEST_F(GameServerTest, OtherSitesGetTheCookieOnlyWhenListed) {
    HttpRequest preflight{"OPTIONS", "/mainScript.php", {{"Origin", "https://games.example"}}, "", ""};
    // The fixture lists no origins, so another site gets no headers and the browser keeps the
    // answer from its page.
    EXPECT_TRUE(send(preflight).headers.empty());
    ServerSettings settings;
    settings.passPhrase = "test phrase";
    // A folder of its own, because the fixture's server still has the first one open.
    settings.dataDir = (dir / "data2").string();
    settings.allowedOrigins = {"https://games.example"};
    GameServer listed(settings, catalogue);
    auto headers = listed.handle(preflight)->headers;
    // The header must repeat the very origin: browsers do not accept "*" for requests that carry
    // cookies.
    EXPECT_NE(std::find(headers.begin(), headers.end(),
                        std::pair<std::string, std::string>("Access-Control-Allow-Origin",
                                                            "https://games.example")),
              headers.end());
    // Without this header the browser withholds the answer to a request sent with cookies.
    EXPECT_NE(std::find(headers.begin(), headers.end(),
                        std::pair<std::string, std::string>("Access-Control-Allow-Credentials", "true")),
              headers.end());
}

TEST(ServerSettings, AMalformedFileNeverQuotesItsPhrase) {
    // The process id keeps test processes running at the same time from sharing the file.
    auto path = std::filesystem::temp_directory_path() /
                ("vexa-settings-test-" + std::to_string(::getpid()) + ".json");
    // The closing quote is missing, so parsing breaks off inside the phrase. A JSON parser's own
    // message often quotes the text it read last, which here would be the phrase.
    std::ofstream(path) << R"({"passPhrase": "hunter2-do-not-print})";
    ServerSettings settings;
    try {
        settings.read(path.string());
        // Reached only if read accepted the broken file.
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos) << e.what();
    }
    std::filesystem::remove(path);
}

TEST_F(GameServerTest, ShippedSettingsStartAServerAndTheEnvironmentSetsThePhrase) {
    // Built with the second setting true, which the "1" from the sandbox address confirms.
    auto shipped = makeGameServer({(dir / "shipped").string(), true, ""});
    auto answer = shipped->handle({"GET", "/sandbox", {}, "", ""});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "1");

    // A request signed with another phrase is refused; the environment's phrase replaces the shipped one.
    ::setenv("VEXA_PASS_PHRASE", "another phrase", 1);
    // The phrase must be in the environment while the server is built. It is removed right after,
    // so that later tests in this process do not pick it up.
    auto other = makeGameServer({(dir / "env").string(), false, ""});
    ::unsetenv("VEXA_PASS_PHRASE");
    // The old version 0.62 shows how far the request gets: "error" means the signature was
    // refused, while "error:v" means it was accepted and the version was looked at next.
    std::string body = wire::signedPostBody({{"requestCode", "1"}, {"v", "0.62"}}, secret());
    EXPECT_EQ(other->handle({"POST", "/mainScript.php", {}, body, ""})->body, "error")
        << "signed with the wrong phrase";
    // The same fields signed with the environment's phrase, so the different answer can come only
    // from the signature.
    std::string good = wire::signedPostBody({{"requestCode", "1"}, {"v", "0.62"}},
                                            signing::secretFromPhrase("another phrase"));
    EXPECT_EQ(other->handle({"POST", "/mainScript.php", {}, good, ""})->body, "error:v");
}

}  // namespace
}  // namespace vexa::server::testing
