#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/Arg.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/account/Catalogues.h"

namespace vexa {

class Pawn;

/// Watches one open task of the player: counts what it asks for, during matches or in the menus.
/// All of them sit on the holder's child "Tasks", so they outlive scenes and hear every broadcast
/// on the holder.
class TaskBase : public Component {
public:
    static void describe(Type<TaskBase>& type);

    std::shared_ptr<TaskDesc> taskDesc;
    bool completed = false;

    virtual void configure(const std::vector<TaskValue>& config) { (void)config; }
    virtual void EndGame(bool gameComplete) { (void)gameComplete; }

    /// Brings the components in line with the holder's task list.
    static void Validate();
    /// The component registered for that task record, or none.
    static Ref<TaskBase> Get(const TaskDesc* task);
    /// Marks the task done here, hides the HUD task widgets in a match and stops the per-frame calls.
    void Done();

    /// The "Tasks" object, or none before the first Validate.
    static Ref<Object> holder() { return _go; }
    /// Forgets every registration (a new session).
    static void reset();

    /// Entry `i` of a configuration as a number, `fallback` when absent or not a number.
    static std::int32_t number(const std::vector<TaskValue>& c, std::size_t i, std::int32_t fallback);
    /// Adds `add` to progress entry `i`, growing the list as needed.
    static void addProgress(TaskDesc& task, std::size_t i, std::int32_t add);
    /// Reports a task's progress (request 301).
    static void report(const TaskDesc& task);
    /// The weapon group of a kill's weapon type; -1 for the negative codes and unknown weapons.
    static int weaponGroupOf(int weaponType);

protected:
    static Ref<Object> _go;
    static std::map<const TaskDesc*, std::pair<std::shared_ptr<TaskDesc>, Ref<TaskBase>>> _tasks;

private:
    void EndGameMessage(bool gameComplete) { EndGame(gameComplete); }
};

class TaskGainBonus : public TaskBase {
public:
    static void describe(Type<TaskGainBonus>& type);
    std::int32_t bonus = 0;
    std::int32_t gained = 0;
    void configure(const std::vector<TaskValue>& config) override;
    void EndGame(bool gameComplete) override;
    void GainBonus(std::int32_t k);
};

class TaskHoldNSecond : public TaskBase {
public:
    static void describe(Type<TaskHoldNSecond>& type);
    float aliveTime = 0;
    float endTime = 0;
    bool playerDead = false;
    void PlayerDie() { playerDead = true; }
    void PlayerRespawn() { playerDead = false; }

protected:
    void onStart() override;
    void onUpdate() override;
};

class TaskKillNMonsters : public TaskBase {
public:
    static void describe(Type<TaskKillNMonsters>& type);
    std::int32_t frags = 0;
    std::int32_t monsterType = -1;  ///< -1: any kind
    std::int32_t monsterKilled = 0;
    bool initialized = false;
    void MonsterDeadByMe(const Arg& monster);

protected:
    void onStart() override;
    void onUpdate() override;
};

class TaskKillNPlayers : public TaskBase {
public:
    static void describe(Type<TaskKillNPlayers>& type);
    std::int32_t playersKilled = 0;
    std::int32_t frags = 0;
    std::int32_t weaponId = -1;
    std::int32_t weaponGroup = -1;
    bool headshot = false;
    bool initialized = false;
    void configure(const std::vector<TaskValue>& config) override;
    void EndGame(bool gameComplete) override;
    void PlayerDeadByMe(const Arg::List& details);
    /// Whether a kill with that weapon type, group and head-shot flag counts.
    bool counts(int weaponType, int group, bool isHeadshot) const;
};

class TaskBuyWeapon : public TaskBase {
public:
    static void describe(Type<TaskBuyWeapon>& type);
    std::int32_t weaponId = 0;

protected:
    void onStart() override;
    void onUpdate() override;
    bool satisfied() const;
};

class TaskBuyItem : public TaskBase {
public:
    static void describe(Type<TaskBuyItem>& type);
    std::int32_t itemId = 0, itemType = 0, itemCnt = 0;

protected:
    void onStart() override;
    void onUpdate() override;
    bool satisfied() const;
};

/// The daily task: three sub-tasks counted from the match's kills.
class TaskDayli3 : public TaskBase {
public:
    enum class SubTaskType : std::int32_t {
        kill = 0,
        killBy = 1,
        killHead = 2,
        killHeadBy = 3,
        killGren = 4
    };
    struct SubTaskDesc {
        SubTaskType type = SubTaskType::kill;
        std::int32_t kind = 0;  ///< weapon group
        std::int32_t target = 0;
    };
    static void describe(Type<TaskDayli3>& type);

    std::int32_t playersKilled = 0, playersKilledHeadshot = 0, playersKilledGrenade = 0;
    std::array<std::int32_t, 10> playersKilledBy{}, playersKilledHeadshotBy{};
    std::vector<SubTaskDesc> subtask;
    bool initialized = false;

    void configure(const std::vector<TaskValue>& config) override;
    void EndGame(bool gameComplete) override;
    void PlayerDeadByMe(const Arg::List& details);
    /// A sub-task text: a letter a to e, then a target or a group, a colon and a target.
    static bool parseSubTask(const std::string& text, SubTaskDesc& out);
    std::int32_t counterOf(const SubTaskDesc& s) const;
};

/// One component of the kind a task asks for, on `host`.
TaskBase& addTaskComponent(Object& host, TaskType type);

}  // namespace vexa
