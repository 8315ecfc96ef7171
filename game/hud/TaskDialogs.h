#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/account/Catalogues.h"
#include "game/account/Inventar.h"
#include "game/hud/TaskRuntime.h"

namespace vexa {

class ObjectsHolderScript;
class Runtime;
class Template;
class UIButton;
class UILabel;
class UISprite;
class UITexture;
class UIWidget;

/// Puts one icon a reward of a mission or task under `container`, with its picture, id, name and
/// count, and lays the grid out; no rewards leave the container as it is.
void fillRewardIcons(Runtime& runtime, Object* container, Template* iconTemplate,
                     const std::optional<RewardMap>& rewards);

/// A card laid out for a row of reward icons closes up round the rest when the row is empty:
/// it loses `kBand` units of height, what lies on it above its middle moves down by half of
/// them and what lies below moves up. The card's children and its siblings both count.
class RewardCardFit {
public:
    /// Units of the card that the row of reward icons takes.
    static constexpr int kBand = 100;

    void fit(UIWidget* card, bool rewards);

private:
    struct Part {
        Ref<Object> object;
        float y;       ///< as the scene lays it out
        float toward;  ///< +1 below the card's middle, -1 above
    };
    int fullHeight_ = 0;  ///< the card's height as the scene gives it; 0 until first fitted
    std::vector<Part> parts_;
};

/// Base of the task dialogs: the task shown and its description, built from the task's
/// configuration with the plural forms of the Russian words.
class TaskDialogBase : public Component {
public:
    using TaskDescGet = std::function<std::string(const std::vector<TaskValue>&)>;
    using Words = std::array<std::string, 10>;

    static void describe(Type<TaskDialogBase>& type);

    std::shared_ptr<TaskDesc> taskDesc;
    /// Text builders by task kind 0 to 8; the derived dialogs fill the kinds they know.
    std::array<TaskDescGet, 9> TaskTypeDesc{};
    Words SecondNames_RU{}, MinuteNames_RU{}, MonsterNames_RU{}, ItemNames_RU{};

    TaskDialogBase();

    /// Stores the task and shows the dialog; the dialog fills itself when it becomes active.
    virtual void Open(std::shared_ptr<TaskDesc> task);

    /// The word-table index of a number: 0 for 10 to 20, else the last digit.
    static int calcNameIndex(int index);
    /// Whole minutes from 61 seconds on, else seconds; the text ends with a blank.
    std::string formatTime(int seconds) const;

    std::string TaskGainBonus(const std::vector<TaskValue>& c) const;
    std::string TaskHoldNSecond(const std::vector<TaskValue>& c) const;
    std::string TaskKillNPlayers(const std::vector<TaskValue>& c) const;
    std::string TaskKillNMonsters(const std::vector<TaskValue>& c) const;
    std::string TaskKillNMonstersNSecond(const std::vector<TaskValue>& c) const;
    std::string TaskBuyWeapon(const std::vector<TaskValue>& c) const;
    std::string TaskBuyItem(const std::vector<TaskValue>& c) const;

    /// The text of a task: the builder of its kind, else the kind's format as it stands.
    std::string describeTask(const TaskDesc& task) const;

    /// Rebuilds the word tables from the current locale.
    void OnLocalize();

protected:
    /// Registers the builders of the given kinds.
    void registerBuilders(std::initializer_list<TaskType> kinds);
    /// Fills the dialog for `taskDesc`.
    virtual void fill() {}
    void onEnable() override;
};

/// Shows a task with its rewards and starts a match for it.
class TaskDialog : public TaskDialogBase {
public:
    static void describe(Type<TaskDialog>& type);

    Ref<UILabel> title, desc;
    Ref<UISprite> icon;
    Ref<Object> container;
    Ref<Template> iconTemplate;
    Ref<UILabel> money1, prize2;
    std::int32_t index = 0;

    TaskDialog();
    std::string GetTaskDesc(ObjectsHolderScript* OH, const TaskDesc& task) const;
    void onClick();

protected:
    void fill() override;
};

/// A story task: where it stands in its episode, the episode's final gift, its progress, and the
/// claim of its reward.
class TaskDialogStory : public TaskDialogBase {
public:
    static void describe(Type<TaskDialogStory>& type);

    /// The score a story claim sets; the game server expects it.
    static constexpr std::int32_t kStoryClaimScore = 1;

    Ref<UILabel> title, desc, allprogress, allgift, progress, prize2;
    Ref<UITexture> alltx;
    Ref<UIButton> done;
    TaskStoryDesc story;

    TaskDialogStory();
    std::string GetTaskDesc(ObjectsHolderScript* OH, const TaskDesc& task) const;
    void onClick();
    void onScore(const std::string& answer);
    /// The gifts of a claim answer's "bonus" text: pairs of an entry and a count.
    static std::vector<FastInventarCnt> giftsOf(const std::string& bonus);
    /// Adds a gift to the local inventory: a weapon is owned for good, an item adds `count`.
    static void grantGift(const FastInventarCnt& gift);

protected:
    void fill() override;

private:
    Routine rewardQueue(std::vector<FastInventarCnt> gifts);
};

/// One row of the daily dialog.
class UISubTaskItem : public Component {
public:
    static void describe(Type<UISubTaskItem>& type);
    Ref<UILabel> TextTask, ProgressTask, PriseTask, complete;
    Ref<UIButton> btn;
};

/// The daily task: three sub-tasks with their progress and prizes, each claimed on its own.
class TaskDialogDaily3 : public TaskDialogBase {
public:
    static void describe(Type<TaskDialogDaily3>& type);

    std::vector<Ref<UISubTaskItem>> items;
    Ref<Object> Task1, Task2, Task3;

    /// What one row shows.
    struct Row {
        std::string text;
        std::string progress;
        std::int32_t prize = 0;
        bool claimed = false;
        bool claimable = false;
    };
    /// Row `i` of a daily task for its sub-task `sub`.
    static Row rowOf(const TaskDesc& task, const TaskDayli3::SubTaskDesc& sub, std::size_t i);

    void onBtn();
    void onScore(const std::string& answer);

protected:
    void onCreate() override;
    void fill() override;
};

/// A task row of the home page.
class UITaskItem : public Component {
public:
    static void describe(Type<UITaskItem>& type);
    Ref<UISprite> sprite;
    std::shared_ptr<TaskDesc> desc;
    Ref<Object> newone;
    Ref<UILabel> label;  ///< the task's name
    void OnClick();

protected:
    void onStart() override;
};

}  // namespace vexa
