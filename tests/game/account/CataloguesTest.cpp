/*
 * Feeds small JSON catalogues and reward texts to the account parsers and checks the tables they
 * fill. The boxes keep their results in static members, so a test parses first and then reads
 * those members or the profile from AccountFixture. Several tests parse again or pass malformed
 * rows, to pin down what is replaced, what is kept and what throws.
 */
#include "engine/base/Json.h"
#include "game/account/Catalogues.h"
#include "game/account/DataUtils.h"
#include "game/core/Localize.h"
#include "tests/game/account/AccountFixture.h"

namespace vexa::testing {
namespace {

class CataloguesTest : public AccountFixture {};

// Doubled braces are literal braces to fmt; {0}, {1} and {2} take the id, score and money.
Json mission(int id, int score, int money) {
    return Json::parse(fmt::format(R"({{"id":{0},"mapname":"","desc":"d","ico":"i","score":{1},"wave":null,
        "map_id":"m{0}","maxscore":3,"type":3,"params":"7;30","money":{2},"gold":5,"online":0,"bonus":"w3;1;i2"}})",
                                   id, score, money));
}

// Mission 1 has a score, so it counts as completed, which also opens mission 2. Mission 2 has
// none, so mission 3 stays shut.
TEST_F(CataloguesTest, CompletedMissionsPayATenthHoweverOftenTheyAreCounted) {
    Json list = Json::array();
    list.push(mission(1, 2, 1234));
    list.push(mission(2, 0, 5000));
    list.push(mission(3, 0, 700));
    MissionBox::parse(list);
    // A tenth of 1234 is 123 and a tenth of 5 gold is 0. Three runs must still give 123, so the
    // cut has to start from the full reward and not from the last result.
    for (int run = 0; run < 3; ++run) MissionBox::updateMissions();
    EXPECT_EQ(MissionBox::missions[0].money, 123);
    EXPECT_EQ(MissionBox::missions[0].gold, 0);
    EXPECT_EQ(MissionBox::missions[1].money, 5000);
    EXPECT_TRUE(MissionBox::missions[0].enabled);
    EXPECT_TRUE(MissionBox::missions[1].enabled);
    EXPECT_FALSE(MissionBox::missions[2].enabled);
    gps->missionUnlock.set(3, false);
    MissionBox::updateMissions();
    EXPECT_TRUE(MissionBox::missions[2].enabled) << "an unlock counts by presence";

    // The params "7;30" fill the first two of six numbers and the rest are 0.
    EXPECT_EQ(MissionBox::missions[0].config, (std::vector<std::int32_t>{7, 30, 0, 0, 0, 0}));
    EXPECT_TRUE(MissionBox::missions[0].offline);
    // Selection wraps around the three missions: -1 is the last, id 3, and 4 is index 1, id 2.
    EXPECT_EQ(MissionBox::selectMission(-1).id, 3);
    EXPECT_EQ(MissionBox::selectMission(4).id, 2);
    EXPECT_EQ(MissionBox::FindMissionById(99).id, 1) << "an unknown id falls back to the first";

    // The second entry of avail becomes the money, even when it is given as text.
    MissionBox::applyEndAnswer(
        Json::parse(R"({"avail":[100,"250"],"mission":2,"score":1,"firsttime":true})"));
    EXPECT_EQ(gps->playerMoney, 250);
    EXPECT_EQ(MissionBox::missions[1].score, 1);
}

// The clock is one hour before the offers expire, hence 3600 seconds. In the first offer w5 names
// its own rate of 0.25, while i7 has none and gets 0.5.
TEST_F(CataloguesTest, EachLoginsOffersStandAlone) {
    OfferBox::init(Json::parse(R"([{"type":1,"expire":"2027-01-01 00:00:00","params":"w5=0.25,i7"},
                                   {"type":2,"expire":"2027-01-01 00:00:00","params":"c100,c200"},
                                   {"type":3,"expire":"2027-01-01 00:00:00","params":""}])"),
                   unixFromUtcDate(DateTime{2026, 12, 31, 23}));
    EXPECT_FLOAT_EQ(OfferBox::weapons.at(5), 0.25f);
    EXPECT_FLOAT_EQ(OfferBox::items.at(7), 0.5f);
    EXPECT_EQ(OfferBox::bank.size(), 2u);
    EXPECT_EQ(OfferBox::special.at("drop"), 2);
    EXPECT_EQ(OfferBox::_list[0]->expireSeconds, 3600);
    ASSERT_TRUE(OfferBox::find<OfferBank>());
    EXPECT_EQ(OfferBox::find<OfferBank>()->list, (std::vector<std::int32_t>{100, 200}));

    // The repeated c5 adds no second row and keeps its first place, so the keys are 5 and 2.
    OfferBox::init(Json::parse(R"([{"type":2,"expire":"2027-01-01 00:00:00","params":"c5,c2,c5"}])"));
    EXPECT_EQ(OfferBox::bank.keys(), (std::vector<std::int32_t>{5, 2}))
        << "rows in the order the offer lists them";

    OfferBox::init(Json::parse(R"([{"type":0,"expire":"2027-01-01 00:00:00","params":null}])"));
    EXPECT_TRUE(OfferBox::weapons.empty());
    EXPECT_TRUE(OfferBox::items.empty());
    EXPECT_TRUE(OfferBox::bank.empty());
    EXPECT_FALSE(OfferBox::special.count("drop")) << "an earlier drop offer no longer doubles rewards";

    EXPECT_THROW(OfferBox::init(Json::parse(R"([{"type":7,"expire":"2027-01-01","params":null}])")),
                 ParseError);
    // The one entry left is the type 0 offer of the call before.
    EXPECT_EQ(OfferBox::_list.size(), 1u) << "a failed parse keeps the last list";
}

TEST_F(CataloguesTest, RewardTextsAndTheirFailures) {
    // A name without its amount yields no reward. When a reward is repeated the later amount
    // replaces the earlier, so w3 ends at 4 and not at 5.
    EXPECT_TRUE(MissionHelper::parseBonus("w3").empty());
    EXPECT_EQ(MissionHelper::parseBonus("w3;1;w3;4"), (RewardMap{{{1, 3}, 4}}));
    EXPECT_EQ(TaskHelper::parseBonus("$;100;#x;5;i4;2"),
              (RewardMap{{{-1, 0}, 100}, {{-2, 1}, 5}, {{0, 4}, 2}}));
    // The money sign that TaskHelper accepts above is an error for missions.
    EXPECT_THROW(MissionHelper::parseBonus("$;100"), ParseError);
    // Letters are skipped, which leaves 12. The colon follows '9' in the character table and
    // counts as ten, so "1:" is 1 * 10 + 10 = 20.
    EXPECT_EQ(DataUtils::IntParseFast("a1b2"), 12);
    EXPECT_EQ(DataUtils::IntParseFast("1:"), 20);
    // Three fields can't be split into pairs, so this throws.
    EXPECT_THROW(DataUtils::StringToKwp("1;2;3"), ParseError);
    // A missing text gives 0 and ignores the default of 5; a number too large for 32 bits gives
    // the default.
    EXPECT_EQ(TryConvert::ToInt32(std::nullopt, 5), 0);
    EXPECT_EQ(TryConvert::ToInt32(std::string("99999999999"), 5), 5);
}

TEST_F(CataloguesTest, PacksUnlocksAndClans) {
    PackBox::parse(Json::parse(R"([{"id":1,"price":300,"type":2,"icon":null,"value":"i7;1"},
                                   {"id":2,"price":5,"type":0,"icon":"p","value":"w0;1;i3;10"},
                                   {"id":3,"price":5,"type":5,"icon":"p","value":"w0;1;i3;10"}])"));
    // Parsing the type 2 pack also writes its price of 300 gold to item 7 in the profile.
    EXPECT_EQ(gps->inventarItemPrice1[7], PriceValue(300, true));
    EXPECT_EQ(PackBox::FindPackOfItem({InventarType::weapons, 7})->id, 1);
    // An end time of 1 lies after the fixture's game time of 0, so weapon 0 is owned. That hides
    // pack 2, while pack 3 has the same contents under type 5 and stays, first in the list.
    gps->inventarWeapons[0] = 1;
    const auto listed = PackBox::list(false, 0);
    ASSERT_EQ(listed.size(), 2u) << "the plain pack's first entry is owned";
    EXPECT_EQ(listed[0]->id, 3);
    EXPECT_THROW(PackBox::parse(Json::parse(R"([{"id":1,"price":3,"type":0,"icon":null,"value":"5;1"}])")),
                 ParseError);

    // The unknown kind in "x9" is passed over without an error, but a known kind without a number
    // throws.
    ItemUnlock::Parse(Json::parse(R"(["w5","m3","x9"])"));
    EXPECT_TRUE(gps->weaponUnlock[5]);
    EXPECT_TRUE(gps->missionUnlock[3]);
    EXPECT_THROW(ItemUnlock::Parse(Json::parse(R"(["w"])")), ParseError);

    Clans::parse(Json::parse(R"([{"id":1,"name":"n","sname":"AbC","players":1,"frags":0,"kills":0,"wins":0,
                                  "loses":0,"owner":4,"home":""}])"));
    // Short names are compared without regard to case, so "abc" is taken by "AbC".
    EXPECT_FALSE(Clans::checkShortName("abc"));
    EXPECT_TRUE(Clans::checkShortName("abd"));
    const auto members = Clans::parseMembers(Json::parse(
        R"([{"player":1,"name":"a","uid":"u","kills":10,"dead":4},{"player":2,"name":null,"type":2}])"));
    // The member with a null name is left out. For the other, 10 kills over 4 deaths give 2.5, and
    // the missing type reads as 1.
    ASSERT_EQ(members.size(), 1u);
    EXPECT_FLOAT_EQ(members[0].prc, 2.5f);
    EXPECT_EQ(members[0].type, 1);
}

TEST_F(CataloguesTest, DailyTasksAreChosenOncePerDay) {
    // Noon in local time, so that "today" does not depend on the time zone of the machine.
    const double now = unixFromLocalDate(DateTime{2026, 6, 10, 12});
    TaskBox::parse(Json::parse(R"([
        {"id":1,"ico":"","score":0,"dt":null,"grp_id":1,"daily":0,"type":4,"params":"10;abc;5","money":1,"gold":0,"bonus":null},
        {"id":2,"ico":"","score":7,"dt":"2026-06-08 10:00:00","grp_id":0,"daily":1,"type":10,"params":null,"money":1,"gold":0,"bonus":null},
        {"id":3,"ico":"","score":0,"dt":"2026-06-10 00:00:00","grp_id":0,"daily":1,"type":10,"params":null,"money":1,"gold":0,"bonus":null},
        {"id":4,"ico":"","score":0,"dt":"2026-06-10 00:00:00","grp_id":0,"daily":1,"type":10,"params":null,"money":1,"gold":0,"bonus":null}])"));
    const auto chosen = TaskBox::selectTasks(now);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0]->id, 1);
    EXPECT_EQ(chosen[1]->id, 4) << "the later task dated today wins";
    EXPECT_EQ(TaskBox::tasks[1]->score, 0) << "a daily task done two days ago starts again";
    // A parameter that is not a number is kept as text beside the numeric ones.
    EXPECT_EQ(std::get<std::string>(TaskBox::tasks[0]->config[1]), "abc");
    // An empty value is written as nothing but keeps its separator, hence the semicolon at the
    // end.
    EXPECT_EQ(TaskBox::EncodeProgress({3, 0, std::string("abc"), std::monostate{}}), "3;0;abc;");
}

}  // namespace
}  // namespace vexa::testing
