/*
 * Counts a player's progress on tasks and finishes or reports them. TaskBase::Validate walks the
 * tasks of ObjectsHolderScript and gives each new one a component on a shared holder object,
 * picked by its type and set up from its configuration. During a match the components count
 * through message handlers and onUpdate. Some kinds then finish on their own through Done, while
 * the bonus, player-kill and daily kinds add their counts to the task's progress in EndGame and
 * send it to the server. The two shopping kinds watch the inventory and open the task-done dialog
 * instead.
 */
#include "game/hud/TaskRuntime.h"

#include <cctype>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Layout.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDValues.h"
#include "game/hud/MissionDialogs.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/monsters/MonsterScript.h"
#include "game/ui/Mox2UI.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {

Ref<Object> TaskBase::_go;
// Keyed by the task's address. The shared pointer in the value keeps the task alive, so an address
// cannot be reused by another task while its entry stands.
std::map<const TaskDesc*, std::pair<std::shared_ptr<TaskDesc>, Ref<TaskBase>>> TaskBase::_tasks;

namespace {

UIHUD* matchHud() { return Vexa::BCS ? Vexa::BCS->hud.tryGet() : nullptr; }

bool inGamePhase() { return Vexa::BCS && Vexa::BCS->gameProcess() == GameProcess::game; }

/// Whether a task's configuration entry is present.
bool present(const std::vector<TaskValue>& c, std::size_t i) {
    return i < c.size() && !std::holds_alternative<std::monostate>(c[i]);
}

// The timer flag picks the widget, timer or counter. The grid is laid out again after each change
// so that the visible widgets take up the right places.
void showTaskWidget(bool timer, bool shown) {
    UIHUD* hud = matchHud();
    if (!hud || !hud->tasks) return;
    if (timer && hud->tasks->timer) hud->tasks->timer->object().setActive(shown);
    if (!timer && hud->tasks->counter) hud->tasks->counter->object().setActive(shown);
    if (hud->tasks->grid) hud->tasks->grid->reposition();
}

/// Reads the three entries of a kill message: victim, weapon type, head shot.
bool killDetails(const Arg::List& d, int& weaponType, bool& head) {
    // Entry 0, the victim, is not read. A short list or an entry of the wrong kind gives false,
    // and the callers then drop the whole kill.
    if (d.size() < 3) return false;
    try {
        weaponType = static_cast<int>(d[1].toInt());
        head = d[2].toBool();
    } catch (const BadArgumentError&) {
        return false;
    }
    return true;
}

}  // namespace

// ---- The base ---------------------------------------------------------------------------------

void TaskBase::describe(Type<TaskBase>& type) {
    type.field("completed", &TaskBase::completed).message("EndGame", &TaskBase::EndGameMessage);
}

// Both go together: with _tasks kept, Validate would skip every task already in it, and a new
// holder object would get no components for them.
void TaskBase::reset() {
    _tasks.clear();
    _go.reset();
}

Ref<TaskBase> TaskBase::Get(const TaskDesc* task) {
    auto it = _tasks.find(task);
    return it == _tasks.end() ? Ref<TaskBase>() : it->second.second;
}

// Only an entry that holds an integer counts. A missing entry, an empty one and a text, even one
// made of digits, all give the fallback.
std::int32_t TaskBase::number(const std::vector<TaskValue>& c, std::size_t i, std::int32_t fallback) {
    if (i >= c.size()) return fallback;
    if (const auto* n = std::get_if<std::int32_t>(&c[i])) return *n;
    return fallback;
}

// Grows the list when needed, and entries without an integer count as 0. With progress {3}, adding
// 4 at index 2 gives a list of three whose last entry is 4.
void TaskBase::addProgress(TaskDesc& task, std::size_t i, std::int32_t add) {
    if (task.progress.size() <= i) task.progress.resize(i + 1);
    task.progress[i] = number(task.progress, i, 0) + add;
}

// Sends the running totals, not the gain of the last match, so progress has to be added before the
// call. Without a server script the totals stay in the task and nothing is sent.
void TaskBase::report(const TaskDesc& task) {
    if (!Vexa::SS) return;
    Vexa::SS->Request(301,
                      {{"task", std::to_string(task.id)},
                       {"score", std::to_string(task.score)},
                       {"progress", TaskBox::EncodeProgress(task.progress)}},
                      {});
}

// Gives -1 for a negative type, a type past the table, an empty slot or a missing inventory
// script. Callers take -1 as no group.
int TaskBase::weaponGroupOf(int weaponType) {
    if (weaponType < 0 || !Vexa::IS) return -1;
    const auto& params = Vexa::IS->weaponParams;
    if (static_cast<std::size_t>(weaponType) >= params.size() ||
        !params[static_cast<std::size_t>(weaponType)])
        return -1;
    return static_cast<int>(params[static_cast<std::size_t>(weaponType)]->weaponGroup);
}

void TaskBase::Done() {
    completed = true;
    if (Vexa::BCS) {
        showTaskWidget(true, false);
        showTaskWidget(false, false);
    }
    // Disabling comes with completion: the shopping tasks test isActiveAndEnabled first, so a
    // finished one does not open its dialog again.
    setEnabled(false);
}

// Can be called repeatedly: a task already in _tasks gets no second component. The entry stays
// after its component is destroyed, which keeps a completed task from being set up again.
void TaskBase::Validate() {
    ObjectsHolderScript* oh = Vexa::OH.tryGet();
    if (!oh) return;
    if (!_go) {
        Object& go = oh->runtime().createObject("Tasks");
        go.setParent(&oh->object(), false);
        _go = Ref<Object>(&go);
    }
    for (const Ref<TaskBase>& t : _go->getComponents<TaskBase>())
        if (t && t->taskDesc && t->taskDesc->isCompleted()) oh->runtime().destroy(*t);
    for (const auto& task : oh->tasks) {
        if (!task) continue;
        auto it = _tasks.find(task.get());
        if (it != _tasks.end()) {
            if (task->isCompleted() && it->second.second) oh->runtime().destroy(*it->second.second);
            continue;
        }
        TaskBase& component = addTaskComponent(*_go, task->type);
        // The description goes in straight after the component is added, because several kinds
        // read it in onStart to find their targets.
        component.taskDesc = task;
        component.configure(task->config);
        _tasks[task.get()] = {task, Ref<TaskBase>(&component)};
    }
}

TaskBase& addTaskComponent(Object& host, TaskType type) {
    switch (type) {
        case TaskType::gainBonus:
            return host.addComponent<TaskGainBonus>();
        case TaskType::holdNSeconds:
            return host.addComponent<TaskHoldNSecond>();
        case TaskType::killNMonsters:
            return host.addComponent<TaskKillNMonsters>();
        case TaskType::killNPlayers:
            return host.addComponent<TaskKillNPlayers>();
        case TaskType::buyWeapon:
            return host.addComponent<TaskBuyWeapon>();
        case TaskType::buyItem:
            return host.addComponent<TaskBuyItem>();
        case TaskType::daily3:
            return host.addComponent<TaskDayli3>();
        default:
            // A kind without a class of its own still gets a plain TaskBase, so Validate has a
            // component to record for it.
            return host.addComponent<TaskBase>();
    }
}

// ---- Gain a bonus -----------------------------------------------------------------------------

void TaskGainBonus::describe(Type<TaskGainBonus>& type) {
    type.field("bonus", &TaskGainBonus::bonus)
        .field("gained", &TaskGainBonus::gained)
        .message("GainBonus", &TaskGainBonus::GainBonus);
}

// The bonus kind is in entry 1. Without an integer there, bonus 0 is the one counted.
void TaskGainBonus::configure(const std::vector<TaskValue>& config) { bonus = number(config, 1, 0); }

void TaskGainBonus::GainBonus(std::int32_t k) {
    if (k == bonus) ++gained;
}

// The argument is ignored, so bonuses count whatever it says. Clearing gained keeps a further call
// from adding the same bonuses twice.
void TaskGainBonus::EndGame(bool) {
    if (!taskDesc) return;
    addProgress(*taskDesc, 0, gained);
    gained = 0;
    report(*taskDesc);
}

// ---- Stay alive -------------------------------------------------------------------------------

void TaskHoldNSecond::describe(Type<TaskHoldNSecond>& type) {
    type.field("aliveTime", &TaskHoldNSecond::aliveTime)
        .field("endTime", &TaskHoldNSecond::endTime)
        .message("PlayerDie", &TaskHoldNSecond::PlayerDie)
        .message("PlayerRespawn", &TaskHoldNSecond::PlayerRespawn);
}

void TaskHoldNSecond::onStart() {
    // The seconds to hold are in entry 1, whereas the kill tasks read their target from entry 0.
    endTime = taskDesc ? static_cast<float>(number(taskDesc->config, 1, 0)) : 0;
    if (Vexa::BCS) showTaskWidget(true, true);
}

void TaskHoldNSecond::onUpdate() {
    if (!inGamePhase()) return;
    // Taken before this frame's time is added, and cut to whole seconds for display: 12.7 seconds
    // left show as 12. The test for left >= 0 keeps a negative number off the timer.
    const float left = endTime - aliveTime;
    UIHUD* hud = matchHud();
    if (!playerDead && left >= 0 && hud && hud->tasks && hud->tasks->timer)
        hud->tasks->timer->setTimer(static_cast<int>(left));
    // Time runs only in the game phase and while the player is alive. With endTime 30, an
    // aliveTime of 29.99 and a frame of 0.02 give 30.01, which passes the strict comparison and
    // completes the task.
    if (!playerDead) aliveTime += runtime().deltaTime();
    if (aliveTime > endTime) Done();
}

// ---- Kill monsters ----------------------------------------------------------------------------

void TaskKillNMonsters::describe(Type<TaskKillNMonsters>& type) {
    type.field("frags", &TaskKillNMonsters::frags)
        .field("monsterType", &TaskKillNMonsters::monsterType)
        .field("monsterKilled", &TaskKillNMonsters::monsterKilled)
        .message("MonsterDeadByMe", &TaskKillNMonsters::MonsterDeadByMe);
}

void TaskKillNMonsters::onStart() {
    // A second start must not run the rest, as it would set monsterKilled back to 0 and lose the
    // kills so far.
    if (initialized) return;
    initialized = true;
    monsterKilled = 0;
    if (taskDesc) {
        frags = number(taskDesc->config, 0, 0);
        // The configuration is padded with empty entries; an empty kind means any monster.
        monsterType = number(taskDesc->config, 1, -1);
    }
    if (Vexa::BCS) showTaskWidget(false, true);
}

void TaskKillNMonsters::MonsterDeadByMe(const Arg& monster) {
    // With any monster allowed the argument is not looked at. Otherwise it must refer to a
    // MonsterScript with the wanted monsterNum, and an argument that is no reference is ignored.
    if (monsterType == -1) {
        ++monsterKilled;
        return;
    }
    Ref<MonsterScript> m;
    try {
        m = monster.toRef().as<MonsterScript>();
    } catch (const BadArgumentError&) {
        return;
    }
    if (m && m->monsterNum == monsterType) ++monsterKilled;
}

void TaskKillNMonsters::onUpdate() {
    if (!inGamePhase()) return;
    UIHUD* hud = matchHud();
    const int left = frags - monsterKilled;
    // More kills than needed can arrive between two frames: 6 of 5 leave -1, which is not shown,
    // while the test below still completes the task.
    if (left >= 0 && hud && hud->tasks && hud->tasks->counter) hud->tasks->counter->setValue(Arg(left));
    if (monsterKilled >= frags) Done();
}

// ---- Kill players -----------------------------------------------------------------------------

void TaskKillNPlayers::describe(Type<TaskKillNPlayers>& type) {
    type.field("playersKilled", &TaskKillNPlayers::playersKilled)
        .field("frags", &TaskKillNPlayers::frags)
        .message("PlayerDeadByMe", &TaskKillNPlayers::PlayerDeadByMe);
}

// Entry 0 is the target and entry 1 the weapon: an integer names one weapon, a text names a group
// by its second character. So "g3" gives group 3, and "g12" gives group 1, since a single digit is
// read. A text of another shape sets no limit.
void TaskKillNPlayers::configure(const std::vector<TaskValue>& c) {
    playersKilled = 0;
    initialized = true;
    frags = number(c, 0, 0);
    if (present(c, 1)) {
        if (const auto* n = std::get_if<std::int32_t>(&c[1])) {
            weaponId = *n;
        } else if (const auto* text = std::get_if<std::string>(&c[1]);
                   text && text->size() > 1 && std::isdigit(static_cast<unsigned char>((*text)[1]))) {
            weaponGroup = (*text)[1] - '0';
        }
    }
    // Only the integer 1 asks for head shots; a missing or empty entry leaves the flag as it was.
    if (present(c, 2)) headshot = number(c, 2, 0) == 1;
}

bool TaskKillNPlayers::counts(int weaponType, int group, bool isHeadshot) const {
    if (headshot && !isHeadshot) return false;
    // A limit of -1 lets everything pass, and limits that are set must all hold. With weaponGroup
    // 3 and weaponId -1, a kill from group 3 counts, but one whose group is unknown (-1) does not.
    return (weaponId == -1 || weaponId == weaponType) && (weaponGroup == -1 || weaponGroup == group);
}

void TaskKillNPlayers::PlayerDeadByMe(const Arg::List& details) {
    int weaponType = 0;
    bool head = false;
    if (!killDetails(details, weaponType, head)) return;
    if (counts(weaponType, weaponGroupOf(weaponType), head)) ++playersKilled;
}

void TaskKillNPlayers::EndGame(bool) {
    if (!taskDesc) return;
    // Adds this match's kills to the stored total, then clears them so that the next match starts
    // from 0. The target in frags plays no part here.
    addProgress(*taskDesc, 0, playersKilled);
    playersKilled = 0;
    report(*taskDesc);
}

// ---- Shopping ---------------------------------------------------------------------------------

namespace {

/// Opens the task-done dialog for a shopping task; false while the dialog cannot be found.
bool openTaskDone(const std::shared_ptr<TaskDesc>& task) {
    Ref<TaskDoneDialog> dialog = Mox2Menu::Find<TaskDoneDialog>("dialog_task_done");
    if (!dialog) return false;
    dialog->Open(task, EndGameStats{});
    return true;
}

}  // namespace

void TaskBuyWeapon::describe(Type<TaskBuyWeapon>& type) { type.field("weaponId", &TaskBuyWeapon::weaponId); }

// The id must lie inside the inventory list; an id outside it, or a missing GPS, means not owned
// yet.
bool TaskBuyWeapon::satisfied() const {
    if (!Vexa::GPS) return false;
    const auto& owned = Vexa::GPS->inventarWeapons;
    return weaponId >= 0 && static_cast<std::size_t>(weaponId) < owned.size() &&
           owned[static_cast<std::size_t>(weaponId)] > 0;
}

void TaskBuyWeapon::onStart() {
    weaponId = taskDesc ? number(taskDesc->config, 0, 0) : 0;
    // Checks at once, so a weapon the player already owns completes the task without waiting for
    // an update.
    onUpdate();
}

void TaskBuyWeapon::onUpdate() {
    if (!isActiveAndEnabled() || !satisfied()) return;
    // Without the dialog in this scene the task waits and is checked again next frame.
    if (!Mox2Menu::Find<TaskDoneDialog>("dialog_task_done")) return;
    // Done comes before the dialog opens. It disables the component, so later updates return early
    // while it waits to be destroyed.
    Done();
    openTaskDone(taskDesc);
    if (Vexa::OH) Vexa::OH->task.reset();
    runtime().destroy(*this, 2);
}

void TaskBuyItem::describe(Type<TaskBuyItem>& type) {
    type.field("itemId", &TaskBuyItem::itemId).field("itemCnt", &TaskBuyItem::itemCnt);
}

bool TaskBuyItem::satisfied() const {
    if (!Vexa::GPS) return false;
    const auto& items = Vexa::GPS->inventarItems;
    // Compares the whole stock, so items owned before the task count too. For a count of 5,
    // holding 3 and buying 2 is enough.
    return itemId >= 0 && static_cast<std::size_t>(itemId) < items.size() &&
           items[static_cast<std::size_t>(itemId)] >= itemCnt;
}

void TaskBuyItem::onStart() {
    if (taskDesc) {
        itemId = number(taskDesc->config, 0, 0);
        itemType = number(taskDesc->config, 1, 0);
        itemCnt = number(taskDesc->config, 2, 0);
    }
    onUpdate();
}

void TaskBuyItem::onUpdate() {
    if (!isActiveAndEnabled() || !satisfied()) return;
    // Looked up before Done for the same reason as in TaskBuyWeapon: completing first would
    // disable the task and the dialog would never open.
    if (!Mox2Menu::Find<TaskDoneDialog>("dialog_task_done")) return;
    Done();
    openTaskDone(taskDesc);
    runtime().destroy(*this, 2);
}

// ---- The daily task ---------------------------------------------------------------------------

void TaskDayli3::describe(Type<TaskDayli3>& type) {
    type.field("playersKilled", &TaskDayli3::playersKilled)
        .message("PlayerDeadByMe", &TaskDayli3::PlayerDeadByMe);
}

// Reads a letter from a to e, an optional kind with a colon, and a target. "b3:20" gives the
// second type, kind 3, target 20; "b20" gives kind 0, target 20. "b:20" fails because the kind is
// empty. On failure out may be partly filled, so the caller discards it.
bool TaskDayli3::parseSubTask(const std::string& text, SubTaskDesc& out) {
    if (text.size() < 2 || text[0] < 'a' || text[0] > 'e') return false;
    const std::string rest = text.substr(1);
    const auto colon = rest.find(':');
    auto whole = [](const std::string& s, std::int32_t& v) {
        // Nine digits at most keep the value within 32 bits, so std::stoi cannot overflow. Signs
        // and blanks are refused by the digit test.
        if (s.empty() || s.size() > 9) return false;
        for (char ch : s)
            if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
        v = std::stoi(s);
        return true;
    };
    out.type = static_cast<SubTaskType>(text[0] - 'a');
    out.kind = 0;
    if (colon == std::string::npos) return whole(rest, out.target);
    // The kind later indexes the per-group counters, so it has to stay below 10.
    return whole(rest.substr(0, colon), out.kind) && out.kind < 10 &&
           whole(rest.substr(colon + 1), out.target);
}

void TaskDayli3::configure(const std::vector<TaskValue>& config) {
    subtask.clear();
    for (const TaskValue& v : config) {
        // An empty field of the catalogue's text ends the list as a missing entry does.
        if (std::holds_alternative<std::monostate>(v)) break;
        if (const auto* s = std::get_if<std::string>(&v); s && s->empty()) break;
        // An integer entry becomes text as well, but it then begins with a digit or a minus sign,
        // so parseSubTask refuses it.
        const std::string text = std::holds_alternative<std::string>(v)
                                     ? std::get<std::string>(v)
                                     : std::to_string(std::get<std::int32_t>(v));
        SubTaskDesc s;
        if (!parseSubTask(text, s)) {
            log::error("daily task sub-task \"{}\" does not read", text);
            // Stops instead of skipping the entry, so sub-task i always comes from configuration
            // entry i and adds to progress entry i.
            break;
        }
        subtask.push_back(s);
    }
    initialized = true;
}

void TaskDayli3::PlayerDeadByMe(const Arg::List& details) {
    int weaponType = 0;
    bool head = false;
    if (!killDetails(details, weaponType, head)) return;
    const int group = weaponGroupOf(weaponType);
    // Only groups 0 to 9 have a counter. A kill outside them still counts in the totals.
    const bool grouped = weaponType >= 0 && group >= 0 && group < 10;
    // One kill can raise several counters. A head shot with a weapon of group 4 raises the total,
    // the head shots, and both counters of group 4. Type -3 is negative, so it has no group and
    // raises no group counter.
    ++playersKilled;
    if (weaponType == -3) ++playersKilledGrenade;
    if (head) {
        ++playersKilledHeadshot;
        if (grouped) ++playersKilledHeadshotBy[static_cast<std::size_t>(group)];
    }
    if (grouped) ++playersKilledBy[static_cast<std::size_t>(group)];
}

std::int32_t TaskDayli3::counterOf(const SubTaskDesc& s) const {
    // Keeps the index valid for any kind: one outside 0 to 9 reads slot 0.
    const auto k = static_cast<std::size_t>(s.kind < 10 && s.kind >= 0 ? s.kind : 0);
    switch (s.type) {
        case SubTaskType::kill:
            return playersKilled;
        case SubTaskType::killBy:
            return playersKilledBy[k];
        case SubTaskType::killHead:
            return playersKilledHeadshot;
        case SubTaskType::killHeadBy:
            return playersKilledHeadshotBy[k];
        case SubTaskType::killGren:
            return playersKilledGrenade;
    }
    return 0;
}

void TaskDayli3::EndGame(bool) {
    if (!taskDesc) return;
    // Each sub-task gets the full value of its counter, so two that watch the same one both
    // advance. The counters may be cleared only after this loop, and clearing them keeps this
    // match out of the next total.
    for (std::size_t i = 0; i < subtask.size(); ++i) addProgress(*taskDesc, i, counterOf(subtask[i]));
    playersKilled = playersKilledHeadshot = playersKilledGrenade = 0;
    playersKilledBy = {};
    playersKilledHeadshotBy = {};
    report(*taskDesc);
}

}  // namespace vexa
