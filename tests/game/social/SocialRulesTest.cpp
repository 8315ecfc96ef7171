/*
 * Checks the clan, friends and reward dialogs in a running scene, with server answers given as
 * texts straight to onLoaded or onAnswer and the platform set as a component in Vexa::SN. The
 * screens share state outside themselves: GameParamsScript holds the player and his clan,
 * Clans::_list the last clan list, and ObjectsHolderScript the friends and maps. A step on one
 * object is therefore often checked through another. Components are made first, their Ref fields
 * wired next, and only then does an answer or a click arrive. Tests that set Vexa::SN clear it
 * before they end.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Json.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/account/MobileAdapters.h"
#include "game/account/PlatformMobile.h"
#include "game/core/IPlatform.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/match/MatchTypes.h"
#include "game/social/ClanMenus.h"
#include "game/social/FriendsDialog.h"
#include "game/social/Registration.h"
#include "game/social/SocialDialogs.h"
#include "game/ui/MainMenu.h"
#include "tests/game/ui/UiGameFixture.h"

namespace vexa {
namespace {

/// A platform that remembers the profile pages it was asked to open.
class ProfilePlatform : public IPlatform {
public:
    void gotoUserByUID(const std::string& uid) override { opened.push_back(uid); }
    // Kept in call order with repeats, so a click that is handled twice would show as two entries.
    std::vector<std::string> opened;
};

// Gives each test a player with id 7, no clan list, and helpers that make components, clans and
// server answers.
class Social : public testing::UiGameTest {
protected:
    Social() {
        registerSocialTypes(types());
        // The type is added only if the registry does not know it yet, so that it is not
        // registered twice.
        if (!types().find<ProfilePlatform>()) types().add<ProfilePlatform, IPlatform>("ProfilePlatform");
        gps = &runtime.createObject("Profile").addComponent<GameParamsScript>();
        frame();
        // Set after the frame, so that whatever the component does in its first frame is already
        // over. The id gives the tests their roles: a clan with owner 7 is led by the player, one
        // with owner 8 has him as a plain member.
        gps->playerId = 7;
        // The list is static and outlives a test. It is emptied before and after, or the tags of
        // one test would count as taken in the next.
        Clans::_list.reset();
    }
    ~Social() override { Clans::_list.reset(); }

    // Without a parent the object goes under the fixture's root. It is placed before the component
    // is added, so the component finds its ancestors from the start.
    template <class T>
    T& make(const std::string& name, Object* parent = nullptr) {
        Object& o = runtime.createObject(name);
        o.setParent(parent ? parent : root, false);
        return o.addComponent<T>();
    }
    // Id and owner come first because the rules turn on them: whose clan it is, and whether the
    // card shows the player's own. The name follows from the id, so clan 4 is "Clan4".
    ClanInfo clan(int id, int owner, int wins = 0, int loses = 0, const std::string& tag = "abc") {
        ClanInfo c;
        c.id = id;
        c.owner = owner;
        c.name = "Clan" + std::to_string(id);
        c.shortName = tag;
        c.wins = wins;
        c.loses = loses;
        return c;
    }
    /// The clan list tab with its grid and scroll view, as the menu holds it.
    ClansListTab& listTab() {
        ClansListTab& tab = make<ClansListTab>("List");
        Object& grid = runtime.createObject("Grid");
        grid.setParent(&tab.object(), false);
        grid.addComponent<UIGrid>();
        // The scroll view sits on the tab's own object, with the grid below it. No row template is
        // set, so a test that wants rows has to add one.
        tab.container = Ref<UIScrollView>(&tab.object().addComponent<UIScrollView>());
        return tab;
    }
    /// The server's answer to the list request with `count` clans, numbered from 1, and no `xref`.
    static Json listAnswer(int count) {
        Json items = Json::array();
        for (int i = 1; i <= count; ++i) {
            Json c = Json::object();
            c["id"] = i;
            c["name"] = "C" + std::to_string(i);
            // Tags follow the number as well: clan 7 has the tag "t7", which the check for taken
            // tags relies on.
            c["sname"] = "t" + std::to_string(i);
            for (const char* k : {"players", "frags", "kills", "wins", "loses", "owner"}) c[k] = 0;
            c["home"] = "";
            items.items().push_back(c);
        }
        Json answer = Json::object();
        answer["items"] = items;
        return answer;
    }
    GameParamsScript* gps = nullptr;
};

// The two ratios part only where there are no losses to divide by. With 3 wins and 0 losses the
// list gives 1.00 and the card 0.00; without wins both give 0.00. Otherwise both divide: 3 / 2 is
// 1.50 and 1 / 3 is cut to 0.33.
TEST_F(Social, ClanRatiosDifferBetweenTheListAndTheCard) {
    struct Case {
        int wins, loses;
        const char *list, *card;
    } cases[] = {
        {3, 0, "1.00", "0.00"}, {0, 0, "0.00", "0.00"}, {3, 2, "1.50", "1.50"}, {1, 3, "0.33", "0.33"}};
    for (const auto& c : cases) {
        ClanInfo info = clan(1, 1, c.wins, c.loses);
        EXPECT_EQ(ClanRules::listRatio(info), c.list) << c.wins << "/" << c.loses;
        EXPECT_EQ(ClanRules::cardRatio(info), c.card) << c.wins << "/" << c.loses;
    }
    // The row index counts from 0 but is shown from 1, and the tag is put into capitals whatever
    // its spelling.
    EXPECT_EQ(ClanRules::rowTitle(0, clan(4, 1, 0, 0, "tAg")), "1. Clan4 [TAG]");
}

// Both comparisons are strict. Level 5 against a limit of 5 refuses and 6 passes; 3 applications
// of 3 refuse and 0 pass. The flags at either end refuse on their own, even when both numbers
// would allow it.
TEST_F(Social, ApplyingNeedsALevelAboveTheLimitFreeApplicationsAndNoClan) {
    EXPECT_FALSE(ClanRules::mayApply(false, 5, 5, 0, 3, false));  // exactly at the level
    EXPECT_TRUE(ClanRules::mayApply(false, 6, 5, 0, 3, false));
    EXPECT_FALSE(ClanRules::mayApply(false, 6, 5, 3, 3, false));  // at the application limit
    EXPECT_FALSE(ClanRules::mayApply(true, 6, 5, 0, 3, false));
    EXPECT_FALSE(ClanRules::mayApply(false, 6, 5, 0, 3, true));
}

TEST_F(Social, HomeLinksOpenInLowerCaseWithOneScheme) {
    // The whole address is lowered, path included, and https is put in front only where no scheme
    // is given. A scheme in capitals must be recognised too, or the second address would end up
    // with two; its http is kept and not raised to https.
    EXPECT_EQ(ClanRules::homeUrl("Example.org/Clan"), "https://example.org/clan");
    EXPECT_EQ(ClanRules::homeUrl("HTTP://Example.org"), "http://example.org");
    EXPECT_EQ(ClanRules::homeUrl("https://x.org"), "https://x.org");
}

TEST_F(Social, TheCardShowsApplyChallengeOrWhyNot) {
    Localize::reset();
    ClanDialog& card = make<ClanDialog>("dialog_clan");
    UIButton& join = make<UIButton>("Join", &card.object());
    UIButton& war = make<UIButton>("War", &card.object());
    UILabel& blocked = make<UILabel>("Blocked", &card.object());
    card.btn = Ref<UIButton>(&join);
    card.warBtn = Ref<UIButton>(&war);
    card.blocked = Ref<UILabel>(&blocked);
    gps->clanOrderLimit = 3;

    // No clan, allowed: only the apply button.
    card.setInfo(clan(2, 9));
    // Show takes the number of applications already sent, whether one of them went to this clan,
    // and whether applying is allowed. The clan itself comes from setInfo, which has to be called
    // before.
    card.Show(0, false, true);
    EXPECT_TRUE(join.object().activeSelf());
    EXPECT_FALSE(war.object().activeSelf());
    EXPECT_FALSE(blocked.object().activeSelf());

    // At the application limit: the reason instead.
    card.Show(3, false, false);
    EXPECT_FALSE(join.object().activeSelf());
    EXPECT_TRUE(blocked.object().activeSelf());
    // The reasons have an order: the limit of 3 is reported first, then an application already
    // sent to this clan, and having a clan is what remains. The expected texts go through the same
    // lookup, so the check is on the key and not on a wording.
    EXPECT_EQ(ClanDialog::blockedText(3, false), Localize::text("ui_orderlimit"));
    EXPECT_EQ(ClanDialog::blockedText(1, true), Localize::text("ui_orderyes"));
    EXPECT_EQ(ClanDialog::blockedText(1, false), Localize::text("ui_ihaveclan"));

    // The owner of another clan may challenge; a plain member may not.
    gps->clan = clan(5, 7);
    // The player leads clan 5 while the card shows clan 2, so the challenge button takes the place
    // of the reason.
    card.Show(0, false, false);
    EXPECT_TRUE(war.object().activeSelf());
    EXPECT_FALSE(blocked.object().activeSelf());
    // Owner 8 makes player 7 a plain member of the same clan: no challenge, and the reason is
    // back.
    gps->clan = clan(5, 8);
    card.Show(0, false, false);
    EXPECT_FALSE(war.object().activeSelf());
    EXPECT_TRUE(blocked.object().activeSelf());
    // The own clan's card tells nothing.
    card.setInfo(clan(5, 8));
    // The card now shows the clan the player belongs to, so there is nothing to apply for and no
    // reason to explain.
    card.Show(0, false, false);
    EXPECT_FALSE(blocked.object().activeSelf());
}

TEST_F(Social, TheListAnswerBuildsRowsAndPagesByAHundred) {
    ClansListTab& tab = listTab();
    Object& rowRoot = runtime.createObject("RowTemplate");
    rowRoot.addComponent<ClanItem>();
    rowRoot.addComponent<UIButton>();
    rowRoot.setActive(false);
    frame();

    Json answer = listAnswer(250);
    Json xref = Json::array();
    Json ref = Json::object();
    // Each entry of xref is an object naming a clan. The tab turns the array into a set of ids, so
    // that a row can ask for its own clan directly.
    ref["clan"] = 4;
    xref.items().push_back(ref);
    answer["xref"] = xref;

    // Without a row template nothing is made; the rules of the answer still hold.
    tab.onLoaded(answer.dump());
    // The list is empty until an answer has been read, so the test stops here rather than look
    // into a list that is not there.
    ASSERT_TRUE(tab.items);
    EXPECT_EQ(tab.items->size(), 250u);
    EXPECT_TRUE(tab.xref.count(4));
    // A broken answer leaves what was there.
    tab.onLoaded(R"({"items":[]})");
    // This answer has items but no xref, and both are required. Reading it anyway would have
    // replaced the 250 clans with an empty list.
    EXPECT_EQ(tab.items->size(), 250u);
    // The tag check reads the last list, ignoring case.
    EXPECT_FALSE(Clans::checkShortName("T7"));
    // True means that the tag is free. "T7" meets the "t7" of clan 7 and is refused, while no clan
    // of the answer is called "new".
    EXPECT_TRUE(Clans::checkShortName("new"));
}

TEST_F(Social, TheClanListShowsAHundredMoreRowsEachTimeItsScrollBarReachesTheEnd) {
    ClansListTab& tab = listTab();
    UIScrollBar& bar = make<UIScrollBar>("Bar");
    tab.container->verticalScrollBar = Ref<UIScrollBar>(&bar);
    // The tab keeps only a Ref to this template, so it must live as long as rows are still being
    // made from it.
    Template row(
        runtime, "Row",
        Json::parse(R"({"name": "Row", "components": [{"type": "ClanItem"}, {"type": "UIButton"}]})"));
    tab.itemTemplate = Ref<Template>(&row);
    frame();

    Json answer = listAnswer(250);
    answer["xref"] = Json::array();
    tab.onLoaded(answer.dump());
    // All 250 clans are held after the answer, but rows are made only for the first hundred.
    EXPECT_EQ(tab.shownRows(), 100u);
    bar.setValue(0.5f);
    EXPECT_EQ(tab.shownRows(), 100u) << "only the end of the list asks for more";
    // Each arrival adds up to a hundred: 100 + 100 is 200, then the 50 that are left make 250, and
    // the third arrival finds nothing more to add.
    for (std::size_t want : {200u, 250u, 250u}) {
        // The bar goes back to 0 first, so that the move to 1 is a new arrival at the end in every
        // round.
        bar.setValue(0);
        bar.setValue(1);
        frame();
        EXPECT_EQ(tab.shownRows(), want);
    }
}

TEST_F(Social, EachClickOnThePeriodToggleStepsItOnceAndAsksForThatPeriod) {
    DayToggle& toggle = make<DayToggle>("Days");
    toggle.states = {"period/1", "period/7", "period/30", "period/all"};
    std::vector<int> asked;
    // The handler takes no argument and finds the toggle through current(). Its state is an index
    // into daycount, so the order of the states above has to match that table.
    toggle.onChange.add([&] { asked.push_back(ClansListTab::daycount[DayToggle::current()->state]); });
    frame();
    for (int i = 0; i < 4; ++i)
        sendUIEvent(
            toggle.object(), [](UIEventHandler& h) { h.uiClick(); }, "OnClick");
    // The toggle starts at state 0 without reporting it. The clicks lead to states 1, 2, 3 and
    // back to 0, which ask for 7, 30, 0 and 1 days; the 0 belongs to "period/all". Four entries
    // for four clicks also show that no click counts twice.
    EXPECT_EQ(asked, (std::vector<int>{7, 30, 0, 1})) << "after the last period the first comes again";
    EXPECT_EQ(toggle.state, 0);
}

TEST_F(Social, TheFormRefusesShortNamesTakenTagsButKeepsAnEditedClansOwnTag) {
    Clans::_list = std::vector<ClanInfo>{clan(1, 1, 0, 0, "ABC")};
    MyClanDialog& form = make<MyClanDialog>("dialog_myclan");
    IPlatform& platform = runtime.createObject("SN").addComponent<IPlatform>();
    // The form asks the platform about the link, so one has to be set before the first check that
    // gets that far.
    Vexa::SN = Ref<IPlatform>(&platform);
    Localize::reset();
    // check returns the text of the first rule that fails, and the lengths come before the tag and
    // the link. The empty link would fail here as well but is not reached.
    EXPECT_EQ(form.check("ab", "abcd", ""), Localize::text("ui_inputnametag"));
    EXPECT_EQ(form.check("Name", "ab", ""), Localize::text("ui_inputnametag"));
    EXPECT_EQ(form.check("Name", "abc", ""), Localize::text("ui_tagbusy"));  // taken in another case
    // Lengths count letters, not bytes: two Cyrillic letters are too short, three are enough.
    EXPECT_EQ(form.check("Name", "\u0401\u0416", ""), Localize::text("ui_inputnametag"));
    // In UTF-8 these two letters take four bytes, so a count of bytes would let them pass the
    // minimum of three.
    EXPECT_EQ(form.check("\u0401\u0416", "new", ""), Localize::text("ui_inputnametag"));
    // The complaint about the link is the sign of success here: it comes last, so name and tag
    // have passed.
    EXPECT_EQ(form.check("Name", "\u0401\u0416\u0418", ""), Localize::text("clan_url_default"));
    // The form now edits clan 1, the very clan that holds "ABC" in the list. A tag found under the
    // same id is not counted as taken.
    form.info_ = clan(1, 7, 0, 0, "ABC");
    // Editing with the same tag passes the tag check; the base platform refuses every link.
    EXPECT_EQ(form.check("Name", "ABC", ""), Localize::text("clan_url_default"));
    // The platform belongs to this test's scene, while the Ref is global and would otherwise still
    // name it in the next test.
    Vexa::SN = {};
}

TEST_F(Social, DeletingTheClanRunsOnlyOnTheConfirmingButton) {
    MessageBox& box = make<MessageBox>("dialog_message");
    box.object().addComponent<ModalChild>();
    UIButton& ok = make<UIButton>("Ok", &box.object());
    UIButton& no = make<UIButton>("No", &box.object());
    box.buttons = {Ref<UIButton>(&ok), Ref<UIButton>(&no)};
    // The box starts hidden, so its being active later shows that the question was opened.
    box.object().setActive(false);
    ClansMyTab& tab = make<ClansMyTab>("My");
    // The index refers to the order of box.buttons, so 0 is Ok. Swapping the two buttons there
    // would make No the one that deletes.
    tab.confirmButton = 0;
    frame();

    gps->clan = clan(3, 7);
    tab.onDelete();
    EXPECT_TRUE(box.object().activeSelf());
    EXPECT_TRUE(no.object().activeSelf());  // the question shows both answers
    // The box learns from UIButton::current() which button was pressed. Called directly, onClick
    // has no click behind it, so the test sets the button itself.
    UIButton::current() = Ref<UIButton>(&no);
    box.onClick();
    // The clan in the profile is what deletion removes, so its presence tells whether the action
    // ran.
    EXPECT_TRUE(gps->clan.has_value());

    // The refusal closed the first question without effect, so deleting has to be asked for again.
    tab.onDelete();
    UIButton::current() = Ref<UIButton>(&ok);
    box.onClick();
    EXPECT_FALSE(gps->clan.has_value());

    // A plain message afterwards has its one button again.
    Mox2UI::MessageBox("hello");
    // The same box serves questions and messages. The second button shown for the question must be
    // hidden again, or a plain message would offer an answer that means nothing.
    EXPECT_FALSE(no.object().activeSelf());
}

TEST_F(Social, OwnClanRowsShowButtonsByRoleAndTheWarButtonToEveryMember) {
    ClansMyTab& tab = make<ClansMyTab>("My");
    Object& rows = runtime.createObject("Rows");
    rows.setParent(&tab.object(), false);
    UIScrollView& view = rows.addComponent<UIScrollView>();
    tab.container = Ref<UIScrollView>(&view);
    gps->clan = clan(3, 7);
    // The button depends only on the profile having a clan; the owner is not looked at.
    EXPECT_TRUE(ClansMyTab::warButtonShown());
    gps->clan = clan(3, 8);
    EXPECT_TRUE(ClansMyTab::warButtonShown());  // members start a war too
    gps->clan.reset();
    EXPECT_FALSE(ClansMyTab::warButtonShown());

    // The load answer: price, clan, members and applications.
    const char* answer = R"({"price":3000,"info":{"id":3,"name":"Wolves","sname":"WLF","players":2,"frags":0,
        "kills":0,"wins":0,"loses":0,"owner":7,"home":""},
        "members":[{"player":7,"name":"Me","uid":"u7","kills":4,"dead":2,"type":1}],
        "items":[{"player":9,"name":"Ann","uid":"u9","kills":1,"dead":0,"type":0}]})";
    // The profile has no clan at this point, so the one found below comes from the answer alone.
    tab.onLoaded(answer);
    EXPECT_EQ(tab.addprice, 3000);
    ASSERT_TRUE(gps->clan);
    EXPECT_EQ(gps->clan->shortName, "WLF");
    ASSERT_EQ(tab.members.size(), 1u);
    // The ratio is worked out while reading: 4 kills / 2 deaths is 2.0.
    EXPECT_FLOAT_EQ(tab.members[0].prc, 2.0f);
    // The names cross over here: the answer's "items" become votes, the applications, while the
    // tab's own items are the rows on show.
    ASSERT_EQ(tab.votes.size(), 1u);
    EXPECT_EQ(tab.votes[0].type, 0);
    EXPECT_EQ(tab.items.size(), 1u);
    // Id 7 is the member and 9 the applicant, so the members are what the page lists first.
    EXPECT_EQ(tab.items[0].id, 7);
}

TEST_F(Social, AClickOnAMembersRowOpensHisPageOnTheNetwork) {
    ProfilePlatform& platform = runtime.createObject("SN").addComponent<ProfilePlatform>();
    Vexa::SN = Ref<IPlatform>(&platform);
    ClansMyTab& tab = make<ClansMyTab>("My");
    UIScrollView& view = make<UIScrollView>("Members", &tab.object());
    make<UIGrid>("Grid", &view.object());
    tab.container = Ref<UIScrollView>(&view);
    // The row carries a button beside the MemberItem, since the click is sent to that button and
    // has to reach the item on the same object.
    Template row(
        runtime, "Row",
        Json::parse(R"({"name": "Row", "components": [{"type": "MemberItem"}, {"type": "UIButton"}]})"));
    tab.itemTemplate = Ref<Template>(&row);
    frame();
    gps->clan = clan(3, 7);
    tab.onLoaded(
        R"({"price":50,"info":{"id":3,"name":"Wolves","sname":"WLF","players":2,"frags":0,"kills":0,)"
        R"("wins":0,"loses":0,"owner":7,"home":""},"members":[{"player":9,"type":1,"name":"Ann",)"
        R"("uid":"vk42","kills":0,"dead":0}],"items":[]})");
    Object* member = nullptr;
    // One member in the answer makes one row, so the last one found is the only one.
    for (const auto& item : view.object().getComponentsInChildren<MemberItem>(true)) member = &item->object();
    ASSERT_NE(member, nullptr);
    member->getComponent<UIButton>()->uiClick();
    // The page is opened by the network's uid and not by the game's player id, which is 9 here. It
    // is opened exactly once.
    EXPECT_EQ(platform.opened, (std::vector<std::string>{"vk42"}));
    Vexa::SN = {};
}

TEST_F(Social, TheOwnClanPageShowsOneOfItsPanelsAndTheLeadersButtonsOnlyToTheLeader) {
    ClansMyTab& tab = make<ClansMyTab>("My");
    Object& add = runtime.createObject("Add");
    add.setParent(&tab.object(), false);
    Object& mine = runtime.createObject("Clan");
    mine.setParent(&tab.object(), false);
    // The panels start the wrong way round for a player with a clan, so the checks can pass only
    // if the page really switches them.
    mine.setActive(false);
    // Puts each button under the clan panel, as all four belong to it. activeSelf reads a button's
    // own flag, whether or not that panel is shown.
    auto button = [&](const char* name) {
        Object& o = runtime.createObject(name);
        o.setParent(&mine, false);
        return Ref<Object>(&o);
    };
    tab.addslot = Ref<Object>(&add);
    tab.myclan = Ref<Object>(&mine);
    tab.editclan = button("Edit");
    tab.deleteclan = button("Delete");
    tab.warbtn = button("War");
    tab.leave = button("Leave");
    // Before the load answer comes, the page already shows the clan the profile knows, alone.
    gps->clan = clan(3, 7);
    // No answer has been given yet. What is shown comes from the profile, where owner 7 makes the
    // player the leader, so Delete is offered at once.
    tab.LoadAndShow();
    EXPECT_FALSE(add.activeSelf());
    EXPECT_TRUE(mine.activeSelf());
    EXPECT_TRUE(tab.deleteclan->activeSelf());
    // This is a format text: the one %d takes the owner, and a further percent sign in it would
    // have to be doubled.
    const char* answer = R"({"price":3000,"info":{"id":3,"name":"Wolves","sname":"WLF","players":2,"frags":0,
        "kills":0,"wins":0,"loses":0,"owner":%d,"home":""},"members":[],"items":[]})";
    struct Case {
        int owner;
        bool leader;
    } cases[] = {{7, true}, {8, false}};
    for (const Case& c : cases) {
        // Each round begins without a clan and with the panels swapped back, so the result comes
        // from this answer and not from the round before.
        gps->clan.reset();
        add.setActive(true);
        mine.setActive(false);
        char text[512];
        std::snprintf(text, sizeof text, answer, c.owner);
        tab.onLoaded(text);
        EXPECT_FALSE(add.activeSelf()) << "owner " << c.owner;
        EXPECT_TRUE(mine.activeSelf()) << "owner " << c.owner;
        EXPECT_EQ(tab.editclan->activeSelf(), c.leader) << "owner " << c.owner;
        EXPECT_EQ(tab.deleteclan->activeSelf(), c.leader) << "owner " << c.owner;
        // War and leaving are open to every member; only editing and deleting depend on being the
        // leader.
        EXPECT_TRUE(tab.warbtn->activeSelf()) << "owner " << c.owner;
        EXPECT_TRUE(tab.leave->activeSelf()) << "owner " << c.owner;
    }
    // Without a clan the page offers to found one.
    gps->clan.reset();
    // The answer has no "info", which is how it tells that the player is in no clan. The price is
    // still given, since founding one costs it.
    tab.onLoaded(R"({"price":3000,"members":[],"items":[]})");
    EXPECT_TRUE(add.activeSelf());
    EXPECT_FALSE(mine.activeSelf());
}

TEST_F(Social, TheVkInviteMissionOpensTheMainMenusInviteDialog) {
    build(R"({"name": "MainMenu", "components": [{"type": "MainMenu"}], "children": [
        {"name": "dialog_invite", "active": false, "components": [{"type": "ModalChild"}, {"type": "InviteDialog"}]}]})");
    frame();
    // The adapter gets an empty platform Ref, so the mission has to find its dialog through the
    // scene alone.
    MobileVK vk{Ref<PlatformMobile>()};
    vk.gotoMission(3);
    Ref<InviteDialog> invite = Mox2UI::FindDialog<InviteDialog>("dialog_invite");
    ASSERT_TRUE(invite);
    EXPECT_TRUE(invite->object().activeSelf());
}

TEST_F(Social, TheQuickWarNamesNoOpponentAndTheDialogListsOnlyPlayableWarMaps) {
    // The -1 is passed on as the map number, so no map is fixed. Name and password stay empty.
    auto room = ClanRules::warRoom(-1);
    EXPECT_EQ(room.gameType, static_cast<std::uint16_t>(GameType::clanwar));
    EXPECT_EQ(room.maxPlayers, 20);
    EXPECT_EQ(room.roomMapNumber, -1);
    EXPECT_TRUE(room.name.empty());
    EXPECT_TRUE(room.roomPassword.empty());

    ObjectsHolderScript& oh = Vexa::OH.get();
    oh.builtInMaps.clear();
    // The flags hold one bit for each game type, so a map suits a clan war if this bit is set,
    // whatever others are.
    const int war = 1 << static_cast<int>(GameType::clanwar);
    for (int i = 0; i < 4; ++i) {
        ObjectsHolderScript::BuiltInMap m;
        m.Id = i;
        m.name = "M" + std::to_string(i);
        // Maps 0 and 3 are plain war maps. Map 2 lacks the war bit, and map 1 has it but is marked
        // as an editor map, so each is left out for a different reason.
        m.gameTypesFlags = i == 2 ? 1 : war;
        m.editor = i == 1;
        oh.builtInMaps.push_back(m);
    }
    EXPECT_EQ(ClanRules::warMaps(), (std::vector<int>{0, 3}));
}

TEST_F(Social, FriendCodesAreUpperCaseHexAndOnlyValidCodesAreRead) {
    // 255 is 15 * 16 + 15, hence "FF". Reading accepts small letters too.
    EXPECT_EQ(FriendsDialog::codeOf(255), "FF");
    EXPECT_EQ(FriendsDialog::idOfCode("ff"), 255);
    EXPECT_EQ(FriendsDialog::idOfCode("7FFFFFFF"), 0x7fffffff);
    // Refused are the empty text, letters beyond F, 80000000 as one more than the largest positive
    // 32-bit number, a ninth digit, a sign, and a space inside.
    for (const char* bad : {"", "xyz", "80000000", "123456789", "-1", "1 2"})
        EXPECT_FALSE(FriendsDialog::idOfCode(bad)) << bad;
}

TEST_F(Social, FriendPagesSplitByTypeWithinTheFirst300Records) {
    FriendList list;
    auto add = [&](int id, int type) {
        auto r = std::make_shared<FriendRecord>();
        r->id = id;
        r->type = type;
        list.push_back(r);
    };
    add(1, 1);
    add(2, 0);
    add(3, 2);  // rejected: on no page
    add(4, 3);
    // With the four above this makes 304 records, so the friend added next stands at index 304 and
    // is not looked at.
    for (int i = 0; i < 300; ++i) add(100 + i, 3);
    add(999, 1);  // past the first 300
    // Page 0 takes type 1 and page 1 type 0. Page 2 stays empty although 301 records are of type
    // 3: sent requests have no page of their own.
    EXPECT_EQ(FriendsDialog::pageRecords(list, 0).size(), 1u);
    EXPECT_EQ(FriendsDialog::pageRecords(list, 1).size(), 1u);
    EXPECT_TRUE(FriendsDialog::pageRecords(list, 2).empty());

    // Accepting a request moves it to the friends page at once.
    ObjectsHolderScript& oh = Vexa::OH.get();
    // The copied list shares its records with the first one. The row below holds the same record,
    // so changing its type there changes what the pages of oh.friends show.
    oh.friends = list;
    FriendsDialog& dialog = make<FriendsDialog>("dialog_friends");
    UIFriendsItem& row = make<UIFriendsItem>("Row");
    row.fr = list[1];
    dialog.SetType(row, 1);
    EXPECT_EQ(FriendsDialog::pageRecords(oh.friends, 0).size(), 2u);
    EXPECT_TRUE(FriendsDialog::pageRecords(oh.friends, 1).empty());

    // A request answered "3" adds a sent request; other answers add nothing.
    const auto before = oh.friends.size();
    FriendsDialog::onAnswer("1");
    // The answer must be exactly "3"; a text that merely begins with it is refused.
    FriendsDialog::onAnswer("3x");
    EXPECT_EQ(oh.friends.size(), before);
    FriendsDialog::onAnswer("3");
    ASSERT_EQ(oh.friends.size(), before + 1);
    EXPECT_EQ(oh.friends.back()->type, 3);
}

TEST_F(Social, EmptyListsSayItOnlyWhileTheyListNobody) {
    ClansListTab& tab = make<ClansListTab>("List");
    Object& clansEmpty = runtime.createObject("Empty");
    clansEmpty.setParent(&tab.object(), false);
    clansEmpty.setActive(false);
    tab.emptyState = Ref<Object>(&clansEmpty);
    frame();
    // Both arrays are there but empty, which is a valid answer with no clans, unlike one that
    // lacks xref. Only a valid one may bring up the notice.
    tab.onLoaded(R"({"items":[],"xref":[]})");
    EXPECT_TRUE(clansEmpty.activeSelf());
    tab.onLoaded(R"({"items":[{"id":3,"name":"Red","sname":"red","players":1,"frags":0,"kills":0,)"
                 R"("wins":0,"loses":0,"owner":7,"home":""}],"xref":[]})");
    EXPECT_FALSE(clansEmpty.activeSelf());

    // One friend and no request: the friends page lists him, the requests page says it is empty.
    ObjectsHolderScript& oh = Vexa::OH.get();
    auto friendRecord = std::make_shared<FriendRecord>();
    friendRecord->id = 5;
    friendRecord->type = 1;
    oh.friends = {friendRecord};
    FriendsDialog& dialog = make<FriendsDialog>("dialog_friends");
    UIScrollView& rows = make<UIScrollView>("Rows", &dialog.object());
    dialog.container = Ref<UIScrollView>(&rows);
    Object& friendsEmpty = runtime.createObject("FriendsEmpty");
    Object& requestsEmpty = runtime.createObject("RequestsEmpty");
    // The order is that of the pages: 0 for friends, 1 for requests.
    dialog.emptyStates = {Ref<Object>(&friendsEmpty), Ref<Object>(&requestsEmpty)};
    for (int page : {0, 1}) {
        // Invalidate reads current, so the page has to be set first. It must also hide the notice
        // of the other page: on page 0 the requests are empty too, yet nothing is said about them.
        dialog.current = page;
        dialog.Invalidate();
        EXPECT_FALSE(friendsEmpty.activeSelf()) << page;
        EXPECT_EQ(requestsEmpty.activeSelf(), page == 1) << page;
    }
}

TEST_F(Social, TheVideoLadderGrantsItsFiveStepsInOrderAndThenStops) {
    const auto& ladder = RevarderVideoDialog::fis();
    // Each entry is a kind, an id and an amount: the third step, for example, gives 20 of item 13.
    const FastInventarCnt expected[] = {{InventarType::money, 0, 25},
                                        {InventarType::money, 0, 50},
                                        {InventarType::items, 13, 20},
                                        {InventarType::money, 0, 150},
                                        {InventarType::items, 28, 1}};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(ladder[i], expected[i]) << i;

    RevarderVideoDialog& dialog = make<RevarderVideoDialog>("dialog_video_ladder");
    UIButton& take = make<UIButton>("Take", &dialog.object());
    dialog.take = Ref<UIButton>(&take);
    frame();
    ASSERT_EQ(dialog.bonusStep, 0);
    // The result of the video decides, not the click: without a finished video the step stays
    // where it is and can be tried again.
    dialog.onVideoResult(false);  // a skipped video grants nothing
    EXPECT_EQ(dialog.bonusStep, 0);
    for (int i = 0; i < 5; ++i) {
        // Checked before each grant, so the button must stay usable up to and including the last
        // step.
        EXPECT_TRUE(take.isEnabled());
        dialog.onVideoResult(true);
    }
    // bonusStep is the index of the next reward. 5 is one past the last, which means that the
    // ladder is used up.
    EXPECT_EQ(dialog.bonusStep, 5);
    EXPECT_FALSE(take.isEnabled());
    // A result can be delivered even though the button is off, so the dialog must check the step
    // itself; going on would read past the five rewards.
    dialog.onVideoResult(true);  // a sixth finished video changes nothing
    EXPECT_EQ(dialog.bonusStep, 5);
}

}  // namespace
}  // namespace vexa
