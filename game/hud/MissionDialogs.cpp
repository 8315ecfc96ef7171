/*
 * Shows the rewards of a finished mission or task, adds them to the local inventory and reports
 * the result to the server. Open stores the data and then activates the object; onEnable reads
 * that data and does the rest, so activating the object without Open works on whatever was stored
 * before. Both dialogs share the icon list of the base class and the granting rules in the results
 * namespace. The server's answer is passed on as a message to the holder object, not to the
 * dialog.
 */
#include "game/hud/MissionDialogs.h"

#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/account/Inventar.h"
#include "game/core/IPlatform.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/shop/PriceButtons.h"
#include "game/ui/Anchors.h"

namespace vexa {

namespace results {

// Integer division drops the remainder: an amount of 55 that was already scored shows as 5.
std::int32_t moneyShown(std::int32_t money, bool alreadyScored) { return alreadyScored ? money / 10 : money; }

// Item counts are added, so a second call with the same map grants them again, while a weapon is
// set to 1 and repeats change nothing. Ids outside the inventory lists are skipped.
void grant(const std::optional<RewardMap>& rewards) {
    if (!rewards || !Vexa::GPS) return;
    GameParamsScript& gps = *Vexa::GPS;
    for (const auto& [reward, count] : *rewards) {
        // Must come before the cast, which would turn a negative id into a very large index.
        if (reward.id < 0) continue;
        const auto id = static_cast<std::size_t>(reward.id);
        if (reward.type == 0 && id < gps.inventarItems.size()) gps.inventarItems[id] += count;
        if (reward.type == 1 && id < gps.inventarWeapons.size()) gps.inventarWeapons[id] = 1;
    }
}

}  // namespace results

namespace {

/// The holder object hears the answer of a report.
ServerCallback toHolder(std::string message) {
    // The message name is captured by value because the answer may arrive after toHolder has
    // returned. The holder is looked up at that moment, so an answer without one is dropped.
    return [message](const std::string& answer) {
        if (Vexa::OH) Vexa::OH->object().sendMessage(message, Arg(answer));
    };
}

}  // namespace

void ResultDialogBase::describe(Type<ResultDialogBase>& type) {
    type.field("money1", &ResultDialogBase::money1, true)
        .field("container", &ResultDialogBase::container, true)
        .field("iconTemplate", &ResultDialogBase::iconTemplate, true)
        .field("card", &ResultDialogBase::card, true)
        .field("endGameCapture", &ResultDialogBase::endGameCapture);
}

void ResultDialogBase::showRewards(const std::optional<RewardMap>& rewards) {
    if (!container) return;
    // Clears the icons of an earlier opening, so they do not pile up; with no rewards the
    // container stays empty.
    VGUITools::removeAllChildren(*container, true);
    if (rewards && iconTemplate) {
        for (const auto& [reward, count] : *rewards) {
            Object& o =
                runtime().instantiate(*iconTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0), container.tryGet());
            auto icon = o.getComponentInChildren<ItemDescIcon>(true);
            if (!icon) continue;
            // Other reward kinds keep the template's item settings but still show their count.
            if (reward.type == 1 || reward.type == 0) {
                icon->itemType = reward.type == 1 ? InventarType::weapons : InventarType::items;
                icon->setItemId(reward.id);
            }
            icon->setCount(count);
        }
    }
    if (auto grid = container->getComponent<UIGrid>()) grid->reposition();
    // The card is fitted even when there is nothing to show; the flag tells it whether the reward
    // list produced any icons.
    fit_.fit(card.tryGet(), rewards && !rewards->empty() && iconTemplate);
}

// ---- Mission result ---------------------------------------------------------------------------

void EndMissionDialog::describe(Type<EndMissionDialog>& type) {
    type.message("postAndExit", &EndMissionDialog::postAndExit)
        .message("exitDialog", &EndMissionDialog::exitDialog);
}

// The win flag is ignored. The id and statistics are stored before activation because onEnable
// reads them.
void EndMissionDialog::Open(std::int32_t missionId, bool, const EndGameStats& stats) {
    _missionId = missionId;
    _endGameStats = stats;
    object().setActive(true);
}

// Runs on every activation, so each one grants the items and sends the report again. The money is
// just displayed here; grant handles items and weapons.
void EndMissionDialog::onEnable() {
    const MissionDesc mission = MissionBox::FindMissionById(_missionId);
    showRewards(mission.bonus);
    // A first win reaches this dialog after its score was stored; it still earns the full money.
    if (money1)
        money1->setText(std::to_string(results::moneyShown(mission.money, !firstWin && mission.score >= 1)));
    results::grant(mission.bonus);
    if (Vexa::SS)
        Vexa::SS->Request(667,
                          {{"id", std::to_string(Vexa::GPS ? Vexa::GPS->playerId : 0)},
                           {"score", std::to_string(_endGameStats.deltaExp)},
                           {"mission", std::to_string(_missionId)}},
                          toHolder("MissionEnd"));
}

// The wall post comes first, since exitDialog leaves the scene.
void EndMissionDialog::postAndExit() {
    if (Vexa::SN) Vexa::SN->PostMissionOnWall(_missionId);
    exitDialog();
}

// During a match the controller handles the way back to the menu; without one the scene is loaded
// directly.
void EndMissionDialog::exitDialog() {
    if (BattleControllerScript* bcs = Vexa::BCS.tryGet()) {
        bcs->LoadMainMenu();
        return;
    }
    runtime().loadScene("MainMenu");
}

// ---- Task result ------------------------------------------------------------------------------

void TaskDoneDialog::describe(Type<TaskDoneDialog>& type) {
    type.message("postAndExit", &TaskDoneDialog::postAndExit)
        .message("exitDialog", &TaskDoneDialog::exitDialog);
}

void TaskDoneDialog::Open(std::shared_ptr<TaskDesc> task, const EndGameStats& stats) {
    tadskDesc = std::move(task);
    // Reads the member, because the parameter was emptied by the move. Without a task the id is 0,
    // and onEnable then returns before granting or reporting anything.
    _taskId = tadskDesc ? tadskDesc->id : 0;
    _endGameStats = stats;
    object().setActive(true);
}

void TaskDoneDialog::onEnable() {
    if (!tadskDesc) return;
    TaskDesc& task = *tadskDesc;
    showRewards(task.bonus);
    // The money line reads the old score before updateTask receives the new one. Keep that order:
    // a score of 1 or more on this record would cut the shown amount to a tenth.
    if (money1) money1->setText(std::to_string(results::moneyShown(task.money, task.score >= 1)));
    results::grant(task.bonus);
    // The same score goes to the local task list and to the server: a gain of 0 is reported as
    // 100, a gain of 40 as 40.
    const std::int32_t score = reportedScore(_endGameStats.deltaExp);
    TaskBox::updateTask(task.id, score);
    if (Vexa::SS)
        Vexa::SS->Request(300,
                          {{"id", std::to_string(Vexa::GPS ? Vexa::GPS->playerId : 0)},
                           {"score", std::to_string(score)},
                           {"task", std::to_string(task.id)}},
                          toHolder("TaskEnd"));
}

// Outside a match the dialog just hides and the current scene stays, unlike the mission dialog,
// which loads the menu.
void TaskDoneDialog::exitDialog() {
    if (BattleControllerScript* bcs = Vexa::BCS.tryGet()) {
        bcs->LoadMainMenu();
        return;
    }
    object().setActive(false);
}

}  // namespace vexa
