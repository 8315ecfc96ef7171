// The task runtime's counting and reports, and the result dialogs' money and rewards.
#include <memory>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/hud/MissionDialogs.h"
#include "game/hud/TaskRuntime.h"
#include "game/match/BattleControllerScript.h"
#include "game/ui/Mox2UI.h"
#include "game/weapons/WeaponParamsObj.h"
#include "tests/game/missions/GameFixture.h"

namespace vexa::testing {
namespace {

// The config is padded to at least six values, so a reader of a later position finds an empty
// value instead of running past the end: {5} becomes 5 and five empty ones. A longer config keeps
// its length.
std::shared_ptr<TaskDesc> task(TaskType type, std::vector<TaskValue> config, int id = 1) {
    auto t = std::make_shared<TaskDesc>();
    t->id = id;
    t->type = type;
    config.resize(std::max<std::size_t>(config.size(), 6));
    t->config = std::move(config);
    return t;
}

// The order has to match what PlayerDeadByMe reads: an unused first slot, then the weapon type,
// then the head-shot flag. Type 0 is the fixture's rifle.
Arg::List kill(int weaponType, bool head) { return {Arg(), Arg(weaponType), Arg(head)}; }

// Sets up the globals that the task components read, Vexa::OH for the task list and Vexa::IS for
// the weapon table. A test fills holder->tasks, then calls Validate to get the components.
class Tasks : public GameTest {
protected:
    Tasks() {
        // TaskBase is used through static functions, so its state would outlive one fixture and
        // reach the next. It is therefore reset both here and in the destructor.
        TaskBase::reset();
        holder = &make<ObjectsHolderScript>("Holder");
        Vexa::OH = Ref<ObjectsHolderScript>(holder);
        auto& inv = make<InventoryScript>("Inventory");
        Vexa::IS = Ref<InventoryScript>(&inv);
        rifle.weaponGroup = WeaponGroup(3);
        // The rifle is the one entry, at index 0, which is how weapon type 0 leads to group 3 in
        // the kill tests. The reference points at a member of the fixture.
        inv.weaponParams = {Ref<WeaponParamsObj>(&rifle)};
    }
    ~Tasks() override { TaskBase::reset(); }
    // Validate must have run with the task in the holder's list, and T must be the class that
    // belongs to the task's type.
    template <class T>
    T& component(const std::shared_ptr<TaskDesc>& t) {
        Ref<TaskBase> c = TaskBase::Get(t.get());
        EXPECT_TRUE(c);
        return *c.as<T>();
    }
    ObjectsHolderScript* holder = nullptr;
    WeaponParamsObj rifle{"Rifle"};
};

TEST_F(Tasks, ValidateAddsOneComponentOfTheTasksKindOnce) {
    auto kills = task(TaskType::killNPlayers, {5});
    auto timed = task(TaskType::killNMonstersInMSeconds, {5, 60}, 2);
    holder->tasks = {kills, timed};
    TaskBase::Validate();
    // The second call has to recognise the components of the first: two tasks give two components,
    // not four.
    TaskBase::Validate();
    ASSERT_TRUE(TaskBase::holder());
    EXPECT_EQ(TaskBase::holder()->parent(), &holder->object());
    EXPECT_EQ(TaskBase::holder()->getComponents<TaskBase>().size(), 2u);
    EXPECT_TRUE(TaskBase::Get(kills.get()).as<TaskKillNPlayers>());
    // The timed kind still gets a component, but one of neither counting class, so the casts below
    // come back empty.
    Ref<TaskBase> plain = TaskBase::Get(timed.get());
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain.as<TaskKillNPlayers>());
    EXPECT_FALSE(plain.as<TaskKillNMonsters>());
}

TEST_F(Tasks, KillFiltersByWeaponGroupAndHeadShot) {
    struct Case {
        std::vector<TaskValue> config;
        int weaponType;
        bool head;
        bool counts;
    };
    // The first value is the number of kills wanted and the second narrows the weapon: a string
    // such as "g3" is compared with the weapon's group, a number with the weapon type itself, and
    // an empty value lets every weapon pass. A 1 in third place asks for a head shot. So {5, 12}
    // rejects type 0, while {5, 0} accepts it.
    const std::vector<Case> cases{
        {{5}, -3, false, true},
        {{5, std::string("g3")}, 0, false, true},    // the rifle is of group 3
        {{5, std::string("g3")}, -3, false, false},  // a grenade has no group
        {{5, 12}, 0, false, false},
        {{5, 0}, 0, false, true},
        {{5, TaskValue{}, 1}, 0, false, false},
        {{5, TaskValue{}, 1}, 0, true, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Every row gets a task and an id of its own, so its counter starts at 0 and the expected
        // value is 1 or 0, whatever the rows before it did.
        auto t = task(TaskType::killNPlayers, cases[i].config, static_cast<int>(i) + 1);
        holder->tasks = {t};
        TaskBase::Validate();
        auto& c = component<TaskKillNPlayers>(t);
        c.PlayerDeadByMe(kill(cases[i].weaponType, cases[i].head));
        EXPECT_EQ(c.playersKilled, cases[i].counts ? 1 : 0) << i;
    }
}

TEST_F(Tasks, TheDailyTaskCountsItsPartsAndAddsThemAtTheEnd) {
    TaskDayli3::SubTaskDesc s;
    // A part is written as a letter, an optional kind, a colon and the target. In "b3:10" the
    // letter gives killBy, 3 is the kind and 10 the target; without a colon, as in "a5", the
    // number is the target.
    ASSERT_TRUE(TaskDayli3::parseSubTask("b3:10", s));
    EXPECT_EQ(s.type, TaskDayli3::SubTaskType::killBy);
    EXPECT_EQ(s.kind, 3);
    EXPECT_EQ(s.target, 10);
    // Parsing reports failure by returning false, here for a letter it does not know and for a
    // known letter with no number.
    EXPECT_FALSE(TaskDayli3::parseSubTask("z5", s));
    EXPECT_FALSE(TaskDayli3::parseSubTask("a", s));

    auto t = task(TaskType::daily3, {std::string("a5"), std::string("d3:2"), std::string("e1")});
    // Progress from earlier matches, one entry for each part. The empty entry must count as 0 when
    // the match's kills are added to it.
    t->progress = {TaskValue{4}, TaskValue{}, TaskValue{0}};
    holder->tasks = {t};
    TaskBase::Validate();
    auto& c = component<TaskDayli3>(t);
    ASSERT_EQ(c.subtask.size(), 3u);
    // The first part counts both kills, so 4 + 2 = 6. The second wants head shots from group 3 and
    // gets only the rifle's, so it ends at 1. The third rises to 1 through the EndGame message
    // that carries true.
    holder->object().broadcastMessage("PlayerDeadByMe", Arg(kill(0, true)));
    holder->object().broadcastMessage("PlayerDeadByMe", Arg(kill(-3, true)));  // head shot, no group
    holder->object().broadcastMessage("EndGame", Arg(true));
    EXPECT_EQ(std::get<std::int32_t>(t->progress[0]), 6);
    EXPECT_EQ(std::get<std::int32_t>(t->progress[1]), 1);
    EXPECT_EQ(std::get<std::int32_t>(t->progress[2]), 1);
    // Adding the match's kills again would make 8 here, so the counters must be emptied once they
    // have been stored.
    holder->object().broadcastMessage("EndGame", Arg(true));  // counters were cleared
    EXPECT_EQ(std::get<std::int32_t>(t->progress[0]), 6);
}

TEST_F(Tasks, TheDailyTasksListEndsAtItsFirstEmptyFieldWithoutAnError) {
    int errors = 0;
    // The receiver holds a reference to the local counter, so it has to be removed before the test
    // ends. Only entries of the Error kind raise the count.
    const int receiver = log::addReceiver([&](std::string_view, std::string_view, LogKind kind) {
        if (kind == LogKind::Error) ++errors;
    });
    // The text has a gap between its semicolons. Reading stops at that gap, so a5 becomes a part
    // and c1 after it is not reached, which leaves one part.
    auto t = task(TaskType::daily3, TaskBox::parseTaskParams(10, "a5;;c1"));
    holder->tasks = {t};
    TaskBase::Validate();
    log::removeReceiver(receiver);
    EXPECT_EQ(component<TaskDayli3>(t).subtask.size(), 1u);
    EXPECT_EQ(errors, 0);
}

TEST_F(Tasks, BonusesCountOnlyTheirOwnIndex) {
    // The second value is the bonus index to look for. Of the three messages below two carry 4, so
    // the stored progress is 2, and it is stored even though EndGame carries false.
    auto t = task(TaskType::gainBonus, {1, 4});
    holder->tasks = {t};
    TaskBase::Validate();
    holder->object().broadcastMessage("GainBonus", Arg(4));
    holder->object().broadcastMessage("GainBonus", Arg(2));
    holder->object().broadcastMessage("GainBonus", Arg(4));
    holder->object().broadcastMessage("EndGame", Arg(false));
    EXPECT_EQ(std::get<std::int32_t>(t->progress[0]), 2);
}

TEST_F(Tasks, AnEmptyMonsterKindMeansAnyMonster) {
    // Only the target is given, so the monster kind is one of the empty values that task() pads
    // with. It is read as -1, and a message without an argument then counts.
    auto t = task(TaskType::killNMonsters, {2});
    holder->tasks = {t};
    TaskBase::Validate();
    frames(1);
    auto& c = component<TaskKillNMonsters>(t);
    EXPECT_EQ(c.monsterType, -1);
    holder->object().broadcastMessage("MonsterDeadByMe");
    EXPECT_EQ(c.monsterKilled, 1);
}

TEST_F(Tasks, TheMatchKindsCountOnlyInTheGamePhaseAndStopWhenDone) {
    // For this kind the time to survive is the second value, which becomes endTime. For the
    // monster task the first value is the number of kills.
    auto hold = task(TaskType::holdNSeconds, {0, 2});
    auto hunt = task(TaskType::killNMonsters, {2}, 2);
    holder->tasks = {hold, hunt};
    TaskBase::Validate();
    frames(1);
    auto& alive = component<TaskHoldNSecond>(hold);
    auto& kills = component<TaskKillNMonsters>(hunt);
    EXPECT_EQ(alive.endTime, 2.0f);
    advance(1);
    EXPECT_EQ(alive.aliveTime, 0.0f) << "no match";

    auto& bcs = make<BattleControllerScript>("Match");
    // The controller is switched off, and the test moves the match into its game phase by hand.
    bcs.setEnabled(false);
    Vexa::BCS = Ref<BattleControllerScript>(&bcs);
    advance(1);
    EXPECT_EQ(alive.aliveTime, 0.0f) << "the match has not begun";
    bcs.setGameProcess(GameProcess::game);
    advance(1);
    // One second has been counted so far. If the three seconds spent dead were added, the time
    // would reach 4 and pass the limit of 2.
    holder->object().broadcastMessage("PlayerDie");
    advance(3);
    EXPECT_NEAR(alive.aliveTime, 1.0f, 0.05f) << "a dead player holds nothing";
    EXPECT_FALSE(alive.completed);
    holder->object().broadcastMessage("PlayerRespawn");
    // Time goes on from where it stopped: 1 + 1.5 = 2.5 seconds, past the limit of 2. The
    // component then marks itself completed and switches itself off.
    advance(1.5);
    EXPECT_TRUE(alive.completed);
    EXPECT_FALSE(alive.enabled());

    holder->object().broadcastMessage("MonsterDeadByMe");
    frames(1);
    EXPECT_FALSE(kills.completed);
    holder->object().broadcastMessage("MonsterDeadByMe");
    frames(1);
    EXPECT_TRUE(kills.completed);
    EXPECT_FALSE(hold->isCompleted()) << "neither kind changes the task's score";
    EXPECT_FALSE(hunt->isCompleted());
    // The match reference is global and would otherwise still be set when the next test runs.
    Vexa::BCS.reset();
}

TEST_F(Tasks, AShoppingTaskWaitsForItsDialogAndOpensItOnce) {
    auto& profile = make<GameParamsScript>("Profile");
    Vexa::GPS = Ref<GameParamsScript>(&profile);
    frames(1);
    profile.inventarItems.assign(20, 0);
    // The item is there before the task is validated, so the dialog is the only thing the task
    // still has to wait for.
    profile.inventarItems[5] = 3;
    auto t = task(TaskType::buyItem, {5, 0, 3});
    t->money = 50;
    holder->tasks = {t};
    TaskBase::Validate();
    frames(3);
    auto& c = component<TaskBuyItem>(t);
    EXPECT_FALSE(c.completed);  // no dialog in this scene yet

    auto& menu = make<Mox2Menu>("MainMenu");
    auto& dialog = make<TaskDoneDialog>("dialog_task_done", &menu.object());
    dialog.money1 = Ref<UILabel>(&make<UILabel>("money", &dialog.object()));
    // The dialog starts hidden, so finding it active later proves that the task opened it.
    dialog.object().setActive(false);
    frames(2);
    EXPECT_TRUE(c.completed);
    EXPECT_TRUE(dialog.object().activeSelf());
    EXPECT_EQ(dialog.tadskDesc, t);
    EXPECT_EQ(dialog.money1->text(), "50");
    // Outside a match either button only hides the dialog.
    dialog.object().sendMessage("postAndExit");
    EXPECT_FALSE(dialog.object().activeSelf());
    // The item is still owned during these frames, so a task that did not remember its completion
    // would bring the dialog back.
    frames(2);
    EXPECT_FALSE(dialog.object().activeSelf());  // opened once
}

TEST_F(Tasks, ABuyWeaponTaskCompletesOnceTheWeaponIsOwnedAndForgetsThePlayedTask) {
    auto& profile = make<GameParamsScript>("Profile");
    Vexa::GPS = Ref<GameParamsScript>(&profile);
    auto& menu = make<Mox2Menu>("MainMenu");
    auto& dialog = make<TaskDoneDialog>("dialog_task_done", &menu.object());
    dialog.object().setActive(false);
    frames(1);
    profile.inventarWeapons.assign(10, 0);
    auto t = task(TaskType::buyWeapon, {7});
    holder->tasks = {t};
    // The same task is also set as the one being played; completing it has to clear this
    // reference, as the last check shows.
    holder->task = t;
    TaskBase::Validate();
    frames(2);
    auto& c = component<TaskBuyWeapon>(t);
    EXPECT_EQ(c.weaponId, 7);
    EXPECT_FALSE(c.completed);
    profile.inventarWeapons[7] = 1;  // owned, for good or rented
    frames(1);
    EXPECT_TRUE(c.completed);
    EXPECT_TRUE(dialog.object().activeSelf());
    EXPECT_EQ(dialog.tadskDesc, t);
    EXPECT_FALSE(holder->task);
}

TEST(ResultDialogs, MoneyAndRewards) {
    EXPECT_EQ(results::moneyShown(250, false), 250);
    // With the flag set a tenth of the money is shown: 250 becomes 25.
    EXPECT_EQ(results::moneyShown(250, true), 25);
    // A score of 0 is reported as 100, while other scores such as 340 pass through unchanged.
    EXPECT_EQ(TaskDoneDialog::reportedScore(0), 100);
    EXPECT_EQ(TaskDoneDialog::reportedScore(340), 340);
    results::grant(std::nullopt);  // no profile, no map: nothing happens
}

TEST_F(Tasks, TheMissionResultCardClosesUpWithoutItemRewardsAndOpensAgainWithThem) {
    std::vector<MissionDesc> table(2);
    // Mission 1 pays money alone and mission 2 gives three of item 2, so the two ids stand for a
    // card without and with the band of reward icons.
    table[0].id = 1;
    table[0].money = 1000;
    table[1].id = 2;
    table[1].bonus = RewardMap{{{0, 2}, 3}};
    MissionBox::init(table);
    auto& dialog = make<EndMissionDialog>("mission_end");
    dialog.object().setActive(false);
    auto& box = make<UISprite>("Box", &dialog.object());
    box.setHeight(340);
    dialog.card = Ref<UIWidget>(&box);
    auto& title = make<UILabel>("Text", &box.object());
    title.object().transform().setLocalPosition(glm::vec3(0, 120, 0));
    auto& money = make<UILabel>("Value", &box.object());
    money.object().transform().setLocalPosition(glm::vec3(8, 64, 0));
    dialog.money1 = Ref<UILabel>(&money);
    auto& exit = make<UISprite>("Exit", &box.object());
    exit.object().transform().setLocalPosition(glm::vec3(110, -120, 0));
    auto& icons = make<UIGrid>("Rewards", &box.object());
    dialog.container = Ref<Object>(&icons.object());
    Template icon(runtime, "RewardIcon", Json::parse(R"({"name": "RewardIcon"})"));
    dialog.iconTemplate = Ref<Template>(&icon);
    // The card shrinks around its centre, so each edge moves by half the band. What sits above the
    // centre goes down by that half and what sits below goes up by it, which keeps the distances
    // to the edges.
    const float half = RewardCardFit::kBand / 2.f;
    // Going back to mission 1 at the end shows that the shifts are taken from the original layout
    // and do not add up from one opening to the next.
    for (const int id : {1, 2, 1}) {
        const bool items = id == 2;
        dialog.Open(id, true, {});
        EXPECT_EQ(box.height(), items ? 340 : 340 - RewardCardFit::kBand) << id;
        EXPECT_EQ(title.object().transform().localPosition().y, items ? 120.f : 120.f - half) << id;
        EXPECT_EQ(money.object().transform().localPosition().y, items ? 64.f : 64.f - half) << id;
        EXPECT_EQ(exit.object().transform().localPosition(),
                  glm::vec3(110, items ? -120.f : -120.f + half, 0))
            << id;
        dialog.object().setActive(false);
    }
    // The mission table is static, so it is emptied for the tests that follow.
    MissionBox::missions.clear();
}

TEST_F(Tasks, RewardsGoToTheProfileAndMoneyKindsChangeNothing) {
    auto& profile = make<GameParamsScript>("Profile");
    Vexa::GPS = Ref<GameParamsScript>(&profile);
    profile.inventarItems.assign(10, 0);
    profile.inventarWeapons.assign(10, 0);
    // The key is a pair of kind and index, and the value is the amount. Kind 0 adds to the items
    // and kind 1 to the weapons. Kind -1 is money, so its 500 must not end up in slot 0 of either
    // list.
    results::grant(RewardMap{{{0, 2}, 3}, {{1, 4}, 1}, {{-1, 0}, 500}});
    EXPECT_EQ(profile.inventarItems[2], 3);
    EXPECT_EQ(profile.inventarWeapons[4], 1);
    EXPECT_EQ(profile.inventarItems[0], 0);
    EXPECT_EQ(profile.inventarWeapons[0], 0);
}

}  // namespace
}  // namespace vexa::testing
