// The task dialogs' texts and claims, and the mission grid with its start dialog.
#include <memory>
#include <string>

#include "engine/base/Json.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/hud/HUDValues.h"
#include "game/hud/MissionScreens.h"
#include "game/hud/TaskDialogs.h"
#include "game/hud/TaskRuntime.h"
#include "game/shop/CasesDialog.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/Mox2UI.h"
#include "tests/game/missions/GameFixture.h"

namespace vexa::testing {
namespace {

/// The Russian words the texts are built from, and short formats that show every argument.
constexpr const char* kWords =
    "key;value\n"
    "seconds;sec-s\nsecondu;sec-u\nsecondy;sec-y\n"
    "minutes;min-s\nminutu;min-u\nminuty;min-y\n"
    "monsters;mon-s\nmonstra;mon-a\n"
    "items;it-s\nitem;it-1\nitema;it-a\n"
    "TaskType[1];bonus {0}\nTaskType[2];hold {0}\nTaskType[3];kill {0} {1}\nTaskType[4];players {0}\n"
    "TaskType[6];kill {0} {1} in {2}\nTaskType[7];buy {0}\nTaskType[8];buy {0} {1} of {2}\n"
    "DailyTask[0];kill\nDailyTask[1];kill with {0}\nDailyTask[2];head\nDailyTask[3];head with {0}\n"
    "DailyTask[4];blast\n"
    "ui_wp3;rifles\nweaponNames[2];Shotgun\nmonsterName[2];Brute\ngameItemsNames[5];Medkit\n"
    "bonusName[1];Triple kill\n";

// Pads a configuration to six entries with empty values, so a builder can read a later position
// that the case left out. A longer list is kept whole.
std::vector<TaskValue> config(std::vector<TaskValue> c) {
    c.resize(std::max<std::size_t>(c.size(), 6));
    return c;
}

class TaskTexts : public GameTest {
protected:
    // The words are loaded before OnLocalize is called, so that the dialog takes its texts from
    // this table.
    TaskTexts() {
        LocalizeUtils::load(kWords);
        dialog = &make<TaskDialogStory>("dialog_storytasks");
        dialog->OnLocalize();
    }
    TaskDialogStory* dialog = nullptr;
};

TEST(TaskWords, NameIndexFollowsTheLastDigitExceptTheTeens) {
    // The index is the last digit, but 10 to 19 give 0, as 11 and 15 show. That exception looks at
    // the whole number and not at its last two digits, so 111 gives 1.
    const std::vector<std::pair<int, int>> cases{{1, 1},  {3, 3},  {10, 0}, {11, 0},  {15, 0},
                                                 {20, 0}, {21, 1}, {25, 5}, {111, 1}, {0, 0}};
    for (const auto& [n, index] : cases) EXPECT_EQ(TaskDialogBase::calcNameIndex(n), index) << n;
}

TEST_F(TaskTexts, TimesUseSecondsUpToAMinuteThenWholeMinutes) {
    // Exactly 60 still counts as seconds. From 61 on, the time is divided by 60 and the rest
    // dropped: 150 gives 2 minutes, not 2.5. The trailing space is part of the result, so texts
    // that end in a time end in a space too.
    EXPECT_EQ(dialog->formatTime(60), "60 sec-s ");
    EXPECT_EQ(dialog->formatTime(61), "1 min-u ");
    EXPECT_EQ(dialog->formatTime(150), "2 min-y ");
    // The unit's form follows calcNameIndex: 21 has index 1 and takes the singular form.
    EXPECT_EQ(dialog->formatTime(21), "21 sec-u ");
    // A hold task keeps its time in the second entry. Its 90 seconds read as 1 minute.
    EXPECT_EQ(dialog->TaskHoldNSecond(config({0, 90})), "hold 1 min-u ");
}

TEST_F(TaskTexts, EachKindBuildsItsText) {
    struct Case {
        TaskType kind;
        std::vector<TaskValue> c;
        std::string text;
    };
    // For a purchase, the third entry is the count and picks the word form: 3 gives it-a, while 12
    // gives it-s because it is a teen. For player kills, the second entry narrows the weapon: -3
    // is a blast, -1 or empty is any weapon, a number names one weapon, and "g3" names a group
    // through ui_wp3. A third entry of 1 asks for head shots. A narrowed text leaves the count
    // out.
    const std::vector<Case> cases{
        {TaskType::buyItem, {5, 0, 1}, "buy 1 it-1 of Medkit"},
        {TaskType::buyItem, {5, 0, 3}, "buy 3 it-a of Medkit"},
        {TaskType::buyItem, {5, 0, 5}, "buy 5 it-s of Medkit"},
        {TaskType::buyItem, {5, 0, 12}, "buy 12 it-s of Medkit"},
        {TaskType::buyWeapon, {2}, "buy Shotgun"},
        {TaskType::gainBonus, {10, 1}, "bonus Triple kill"},
        // The configuration is padded with empty entries: an empty kind is any monster.
        {TaskType::killNMonsters, {3}, "kill 3 mon-a"},
        {TaskType::killNMonsters, {5, 2}, "kill 5 mon-s - Brute"},
        {TaskType::killNMonstersInMSeconds, {4, 30}, "kill 4 mon-a in 30 sec-s "},
        {TaskType::killNPlayers, {7}, "players 7"},
        {TaskType::killNPlayers, {7, -3}, "blast"},
        {TaskType::killNPlayers, {1, -3}, "blast"},
        {TaskType::killNPlayers, {7, -1}, "players 7"},
        {TaskType::killNPlayers, {7, 2}, "kill with Shotgun"},
        {TaskType::killNPlayers, {7, std::string("g3")}, "kill with rifles"},
        {TaskType::killNPlayers, {7, std::string("g3"), 1}, "head with rifles"},
        {TaskType::killNPlayers, {7, TaskValue{}, 1}, "head"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        TaskDesc t;
        t.type = cases[i].kind;
        t.config = config(cases[i].c);
        // The failure message prints the row's index, because several rows share a kind and differ
        // only in their configuration.
        EXPECT_EQ(dialog->describeTask(t), cases[i].text) << i;
    }
}

TEST_F(TaskTexts, TheGenericDialogHasNoBonusBuilderAndShowsTheFormatAsItStands) {
    auto& generic = make<TaskDialog>("dialog_task");
    TaskDesc t;
    t.type = TaskType::gainBonus;
    t.config = config({10, 1});
    // The format comes back with its placeholder unfilled, while the story dialog turns the same
    // configuration into "bonus Triple kill".
    EXPECT_EQ(generic.describeTask(t), "bonus {0}");
    t.type = TaskType::daily3;
    // A daily task has no single text of its own. Its three rows are described one at a time by
    // rowOf.
    EXPECT_EQ(generic.describeTask(t), "");
}

TEST(DailyRows, ProgressClaimsAndPrizes) {
    LocalizeUtils::load(kWords);
    TaskDesc t;
    t.type = TaskType::daily3;
    // Progress, prizes and claimed bits all go by row number. Row 0 has no known progress, row 1
    // has 5 and row 2 has 2. The prizes sit under the key {-1, row}.
    t.progress = {TaskValue{-1}, TaskValue{5}, TaskValue{2}};
    t.bonus = RewardMap{{{-1, 0}, 300}, {{-1, 1}, 500}, {{-1, 2}, 800}};
    // Bit 1 is set, so only row 1 counts as claimed.
    t.score = 0b010;
    // Each row is a kind, a weapon group and a target. The group matters to killBy, where 3 reads
    // as "rifles" through ui_wp3.
    const TaskDayli3::SubTaskDesc kill{TaskDayli3::SubTaskType::kill, 0, 4};
    const TaskDayli3::SubTaskDesc byRifle{TaskDayli3::SubTaskType::killBy, 3, 5};
    const TaskDayli3::SubTaskDesc head{TaskDayli3::SubTaskType::killHead, 0, 3};

    const auto unknown = TaskDialogDaily3::rowOf(t, kill, 0);
    EXPECT_EQ(unknown.progress, "4/4") << "a progress of -1 shows the target";
    // Although the text reads 4/4, the row can't be claimed: the claim looks at the real progress
    // of -1 and not at the number shown.
    EXPECT_FALSE(unknown.claimable);
    EXPECT_EQ(unknown.prize, 300);

    const auto claimed = TaskDialogDaily3::rowOf(t, byRifle, 1);
    EXPECT_TRUE(claimed.claimed);
    // The row has reached 5 of 5, but its claimed bit is already set, and that rules out a second
    // claim.
    EXPECT_FALSE(claimed.claimable);
    EXPECT_EQ(claimed.text, "kill with rifles");
    EXPECT_EQ(claimed.prize, 500);

    const auto open = TaskDialogDaily3::rowOf(t, head, 2);
    EXPECT_FALSE(open.claimable) << "2 of 3";
    // Row 2's bit is clear, so reaching 3 of 3 is all it takes. The row is worked out anew from
    // the task on each call.
    t.progress[2] = 3;
    EXPECT_TRUE(TaskDialogDaily3::rowOf(t, head, 2).claimable);
}

/// A story dialog of the main menu with its claim button, and the gift dialog beside it.
class StoryClaim : public GameTest {
protected:
    StoryClaim() {
        LocalizeUtils::load(kWords);
        profile = &make<GameParamsScript>("Profile");
        Vexa::GPS = Ref<GameParamsScript>(profile);
        // Runs the profile's first frame before its fields are filled in, so that nothing it does
        // on starting can overwrite the values below.
        frames(1);
        // Ten entries of each kind cover the item and weapon numbers that the tests grant, the
        // highest being 4.
        profile->inventarItems.assign(10, 0);
        profile->inventarWeapons.assign(10, 0);
        profile->playerMoney = 100;
        auto& menu = make<Mox2Menu>("MainMenu");
        dialog = &make<TaskDialogStory>("dialog_storytasks", &menu.object());
        dialog->progress = Ref<UILabel>(&make<UILabel>("progress", &dialog->object()));
        auto& done = make<UIButton>("done", &dialog->object());
        dialog->done = Ref<UIButton>(&done);
        gift = &make<ModalChild>("dialog_casegift", &menu.object()).object();
        gift->addComponent<CaseGiftDialog>();
        // The gift dialog starts hidden, so finding it active later means that the claim's queue
        // opened it.
        gift->setActive(false);
        task = std::make_shared<TaskDesc>();
        task->id = 101;
        task->type = TaskType::killNPlayers;
        // The target is 5 and the progress 3, so the task starts out unfinished.
        task->config = config({5});
        task->progress = {TaskValue{3}};
        task->bonus = RewardMap{{{0, 2}, 3}};
    }
    GameParamsScript* profile = nullptr;
    TaskDialogStory* dialog = nullptr;
    Object* gift = nullptr;
    std::shared_ptr<TaskDesc> task;
};

TEST_F(StoryClaim, TheClaimWaitsForTheTargetAndIsMadeOnce) {
    dialog->Open(task);
    EXPECT_EQ(dialog->progress->text(), "3/5");
    EXPECT_FALSE(dialog->done->isEnabled());
    // The handler is called directly, past the disabled button. The score stays 0, which shows
    // that onClick checks the target itself and doesn't rely on the button.
    dialog->onClick();
    EXPECT_EQ(task->score, 0) << "not reached yet";
    task->progress[0] = 5;
    // The dialog shares the task object, but the button's state is worked out in Open, so it must
    // be opened again to see the new progress.
    dialog->Open(task);
    EXPECT_TRUE(dialog->done->isEnabled());
    dialog->onClick();
    EXPECT_EQ(task->score, TaskDialogStory::kStoryClaimScore);
    dialog->Open(task);
    // The progress is still 5 of 5. It is the score set by the claim that keeps the button off.
    EXPECT_FALSE(dialog->done->isEnabled()) << "claimed";
}

TEST_F(StoryClaim, AnAnswersGiftsComeOneAfterAnotherWithTheirCounts) {
    dialog->Open(task);
    // The bonus is a flat list of pairs, a letter with a number followed by a count: "i2;3" is
    // three of item 2 and "w4;1" is weapon 4. The money and the first pair are granted within this
    // call, so 100 becomes 350 before any frame runs.
    dialog->onScore(R"({"money": 250, "bonus": "i2;3;w4;1"})");
    EXPECT_EQ(profile->playerMoney, 350);
    EXPECT_EQ(profile->inventarItems[2], 3) << "an item pair adds its count";
    EXPECT_TRUE(gift->activeSelf());
    EXPECT_EQ(profile->inventarWeapons[4], 0) << "the second gift waits";
    // Three seconds is longer than either of the waits below, so it is the open gift dialog that
    // holds the queue back, not a timer.
    advance(3);
    EXPECT_EQ(profile->inventarWeapons[4], 0) << "while the first is shown";
    // Closing the gift frees the queue. The next gift is granted and shown within the following
    // second and a half.
    gift->setActive(false);
    advance(1.5);
    EXPECT_EQ(profile->inventarWeapons[4], 1);
    EXPECT_TRUE(gift->activeSelf()) << "the second gift is shown";
    EXPECT_TRUE(dialog->object().activeSelf());
    gift->setActive(false);
    // With no pair left, closing the last gift leads to the story dialog being hidden as well,
    // again after a short wait.
    advance(2.5);
    EXPECT_FALSE(dialog->object().activeSelf()) << "the story dialog hides after the last gift";
}

TEST_F(StoryClaim, AnAnswerThatDoesNotReadChangesNothing) {
    dialog->Open(task);
    dialog->onScore("not json");
    // This one parses, but holds neither money nor a bonus. It must not start the queue, because
    // an exhausted queue hides the dialog.
    dialog->onScore(R"({"other": 1})");
    EXPECT_EQ(profile->playerMoney, 100);
    EXPECT_FALSE(gift->activeSelf());
    // The list is read in twos: "i1;x" has no number for a count, "w2;1" is good, and "i3" has no
    // partner. One gift is left.
    EXPECT_EQ(TaskDialogStory::giftsOf("i1;x;w2;1;i3").size(), 1u) << "bad and unpaired entries are skipped";
    EXPECT_TRUE(dialog->object().activeSelf());
}

TEST_F(StoryClaim, ABonusWithoutAReadablePairEndsTheQueueAtOnce) {
    dialog->Open(task);
    dialog->onScore(R"({"bonus": ""})");
    EXPECT_FALSE(gift->activeSelf());
    // Here the bonus key is present, so the queue does start. It has nothing to show and hides the
    // dialog within the call, with no frame needed. An answer without the key leaves the dialog
    // open.
    EXPECT_FALSE(dialog->object().activeSelf()) << "the queue ran out and hid the dialog";
}

TEST_F(StoryClaim, TheDailyClaimSetsThePressedRowsBitAndGrantsItsGift) {
    auto& daily = make<TaskDialogDaily3>("dialog_tasks");
    auto daylyTask = std::make_shared<TaskDesc>();
    daylyTask->id = 201;
    daylyTask->type = TaskType::daily3;
    // Each of the first three entries describes one row. In "a4" the target is 4, so row 0 with a
    // progress of 4 shows 4/4 and is the one that can be claimed.
    daylyTask->config = config({std::string("a4"), std::string("b3:5"), std::string("c2")});
    daylyTask->progress = {TaskValue{4}, TaskValue{0}, TaskValue{0}};
    // The task registry is shared between tests. It is emptied first, and Validate comes only
    // after the holder and its tasks are in place.
    TaskBase::reset();
    auto& holder = make<ObjectsHolderScript>("Holder");
    Vexa::OH = Ref<ObjectsHolderScript>(&holder);
    holder.tasks = {daylyTask};
    TaskBase::Validate();
    for (int i = 0; i < 3; ++i) {
        auto& row = make<UISubTaskItem>("Row" + std::to_string(i), &daily.object());
        row.ProgressTask = Ref<UILabel>(&make<UILabel>("p", &row.object()));
        row.btn = Ref<UIButton>(&make<UIButton>("b", &row.object()));
        // The position in items is the row number, which also picks the bit that a claim sets.
        daily.items.push_back(Ref<UISubTaskItem>(&row));
    }
    daily.Open(daylyTask);
    EXPECT_EQ(daily.items[0]->ProgressTask->text(), "4/4");
    EXPECT_TRUE(daily.items[0]->btn->object().activeSelf());
    EXPECT_FALSE(daily.items[1]->btn->object().activeSelf());
    // onBtn takes no argument and learns which row was pressed from UIButton::current(), so this
    // must be set before the call. It is cleared afterwards so that no later handler sees this
    // button.
    UIButton::current() = daily.items[0]->btn;
    daily.onBtn();
    UIButton::current().reset();
    // Row 0 sets bit 0, which makes the score 1. Row 2 would have made it 4.
    EXPECT_EQ(daylyTask->score, 1);
    // The daily answer carries its pairs under "gift" where the story's uses "bonus", but the
    // pairs have the same form.
    daily.onScore(R"({"gift": "i2;4"})");
    EXPECT_EQ(profile->inventarItems[2], 4);
    EXPECT_FALSE(daily.items[0]->btn->object().activeSelf()) << "claimed";
    TaskBase::reset();
}

// ---- The mission grid -------------------------------------------------------------------------

class MissionGrid : public GameTest {
protected:
    // Builds the menu with its grid and start dialog, both hidden, so each test decides when the
    // grid is shown and can tell whether a click opened the dialog.
    MissionGrid() {
        auto& menu = make<Mox2Menu>("MainMenu");
        grid = &make<MissionsMenu>("missions_menu", &menu.object());
        grid->object().setActive(false);
        auto& slots = make<UIGrid>("Grid", &grid->object());
        grid->container = Ref<Object>(&slots.object());
        // A slot: its button on the root, its item beside it.
        slotTemplate = std::make_unique<Template>(
            runtime, "Slot",
            Json::parse(
                R"({"name": "Slot", "components": [{"type": "UIButton"}, {"type": "MissionItem"}]})"));
        grid->slotTemplate = Ref<Template>(slotTemplate.get());
        start = &make<MissionPlayDialog>("dialog_mission_play", &menu.object());
        start->money1 = Ref<UILabel>(&make<UILabel>("money", &start->object()));
        start->object().setActive(false);
        grid->dialog = Ref<Object>(&start->object());
    }
    // The catalogue is static and outlives the fixture, so it is emptied here for the tests that
    // follow.
    ~MissionGrid() override { MissionBox::missions.clear(); }
    // Fills the catalogue with missions 1 to n, each worth 100 times its id. Slot numbers start at
    // 0, so slot 2 holds mission 3 and its 300.
    void catalogue(int n) {
        std::vector<MissionDesc> table;
        for (int i = 1; i <= n; ++i) {
            MissionDesc m;
            m.id = i;
            m.title = "m" + std::to_string(i);
            m.money = 100 * i;
            table.push_back(m);
        }
        MissionBox::init(table);
    }
    // The slots are also read while the grid is hidden, as at the end of the click test, so
    // inactive ones have to be included.
    std::vector<Ref<MissionItem>> slots() {
        return grid->container->getComponentsInChildren<MissionItem>(true);
    }
    MissionsMenu* grid = nullptr;
    MissionPlayDialog* start = nullptr;
    std::unique_ptr<Template> slotTemplate;
};

TEST_F(MissionGrid, NothingIsDrawnUntilTheCatalogueIsMarkedLoadedWhileShown) {
    catalogue(4);
    grid->onMissionsLoaded();
    EXPECT_FALSE(grid->loaded) << "not while hidden";
    grid->object().setActive(true);
    // Showing the grid draws nothing by itself. The slots appear in the frames that follow, and
    // there are ten of them even though the catalogue has four missions.
    EXPECT_TRUE(slots().empty());
    frames(2);
    EXPECT_TRUE(grid->loaded);
    EXPECT_EQ(slots().size(), 10u);
}

TEST_F(MissionGrid, TenSlotsHoldTheFirstMissionsAndOnlyTheyAnswerAClick) {
    // With twelve missions all ten slots are filled and the last two missions are left out. With
    // four, slots 4 to 9 must lose the missions they held in the first pass, and the count must
    // still be ten and not twenty.
    for (const int n : {12, 4}) {
        catalogue(n);
        grid->object().setActive(true);
        frames(2);
        const auto items = slots();
        ASSERT_EQ(items.size(), 10u) << n;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->index, static_cast<int>(i));
            EXPECT_EQ(items[i]->missionDesc.has_value(), static_cast<int>(i) < n) << n << " " << i;
        }
        // Hiding the grid makes the next pass show it afresh, which is when it takes up the new
        // catalogue.
        grid->object().setActive(false);
    }
    // With four missions the fifth slot's button does nothing, the third opens its mission.
    auto items = slots();
    // The grid finds the clicked slot through UIButton::current(). The button sits on the same
    // object as the slot's MissionItem.
    UIButton::current() = items[4]->object().getComponent<UIButton>();
    grid->onItemClick();
    EXPECT_FALSE(start->object().activeSelf());
    UIButton::current() = items[2]->object().getComponent<UIButton>();
    grid->onItemClick();
    UIButton::current().reset();
    EXPECT_TRUE(start->object().activeSelf());
    EXPECT_EQ(start->missionDesc.id, 3);
    EXPECT_EQ(start->index, 2);
    EXPECT_EQ(start->money1->text(), "300");
}

TEST_F(MissionGrid, TheStartCardClosesUpWithoutItemRewardsAndDropsTheLastMissionsIcons) {
    std::vector<MissionDesc> table(2);
    table[0].id = 1;
    // The first mission has two rewards and so two icons. The second has only money and therefore
    // needs no room for icons.
    table[0].bonus = RewardMap{{{0, 2}, 3}, {{1, 4}, 1}};
    table[1].id = 2;
    table[1].money = 1000;
    // The card is a sibling of what lies on it; the backdrop on the middle stays put.
    auto& card = make<UISprite>("Card", &start->object());
    card.setHeight(380);
    start->card = Ref<UIWidget>(&card);
    Object& backdrop = runtime.createObject("black");
    backdrop.setParent(&start->object(), false);
    auto& title = make<UILabel>("Title", &start->object());
    title.object().transform().setLocalPosition(glm::vec3(0, 150, 0));
    auto& play = make<UISprite>("Play", &start->object());
    play.object().transform().setLocalPosition(glm::vec3(0, -140, 0));
    auto& icons = make<UIGrid>("Rewards", &start->object());
    icons.object().transform().setLocalPosition(glm::vec3(-120, -36, 0));
    start->container = Ref<Object>(&icons.object());
    Template icon(runtime, "RewardIcon", Json::parse(R"({"name": "RewardIcon"})"));
    start->iconTemplate = Ref<Template>(&icon);
    // The card loses kBand of height about its middle, so each edge moves in by half of that.
    // Whatever lies above the middle moves down by half and whatever lies below moves up.
    const float half = RewardCardFit::kBand / 2.f;
    // Going there and back twice shows that the positions are worked out from the original layout.
    // If each Open shifted them from where they stood, the second round would drift.
    for (const std::size_t i : {0u, 1u, 0u, 1u}) {
        const bool items = i == 0;
        start->Open(table[i]);
        // The frame lets icons removed by Open really go before the children are counted.
        frames(1);
        EXPECT_EQ(card.height(), items ? 380 : 380 - RewardCardFit::kBand) << i;
        EXPECT_EQ(title.object().transform().localPosition().y, items ? 150.f : 150.f - half) << i;
        EXPECT_EQ(play.object().transform().localPosition().y, items ? -140.f : -140.f + half) << i;
        EXPECT_EQ(icons.object().transform().localPosition().y, items ? -36.f : -36.f + half) << i;
        EXPECT_EQ(backdrop.transform().localPosition().y, 0.f);
        EXPECT_EQ(icons.object().childCount(), items ? 2u : 0u) << i;
    }
}

// ---- The missions panel of the online tab -----------------------------------------------------

TEST_F(GameTest, TheMissionsPanelWrapsAtBothEndsAndShowsLockAndCounterByTheMission) {
    // The first mission is won, so the second (offline) is open and the third still locked.
    std::vector<MissionDesc> table(3);
    for (int i = 0; i < 3; ++i) table[static_cast<std::size_t>(i)].id = i + 1;
    // A score marks the mission as won, which unlocks the next one. The second has no score, so
    // the third stays locked.
    table[0].score = 1;
    table[1].offline = true;
    MissionBox::init(table);
    auto& tab = make<MissionTab>("MissionTab");
    // The tab is kept inactive while its parts are assigned, because switching it on is what picks
    // and shows the first mission.
    tab.object().setActive(false);
    tab.play = Ref<Object>(&runtime.createObject("Play"));
    tab.mlock = Ref<Object>(&runtime.createObject("Lock"));
    tab.players = Ref<HUDValue>(&make<HUDValue>("Players"));
    struct Shown {
        int id;
        bool locked, counter;
    };
    // The lock and the play button are always opposites. The player counter follows only whether
    // the mission is offline: mission 3 is locked and still shows it.
    auto expect = [&](const Shown& s) {
        EXPECT_EQ(tab.mi.id, s.id);
        EXPECT_EQ(tab.mlock->activeSelf(), s.locked) << s.id;
        EXPECT_EQ(tab.play->activeSelf(), !s.locked) << s.id;
        EXPECT_EQ(tab.players->object().activeSelf(), s.counter) << s.id;
    };
    tab.object().setActive(true);  // opens on the first mission without a score
    // Mission 1 already has a score, so the tab opens on mission 2, which is unlocked and, being
    // offline, has no counter.
    expect({2, false, false});
    tab.onRight();
    expect({3, true, true});
    tab.onRight();  // past the last: the first
    expect({1, false, true});
    tab.onLeft();  // before the first: the last
    expect({3, true, true});
    // This test has no fixture of its own to clean up, so it empties the shared catalogue itself.
    MissionBox::missions.clear();
}

}  // namespace
}  // namespace vexa::testing
