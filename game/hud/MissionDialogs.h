#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/account/Catalogues.h"
#include "game/hud/TaskDialogs.h"
#include "game/match/MatchTypes.h"

namespace vexa {

class Template;
class UILabel;
class UIGrid;
class UIWidget;

/// What a result dialog shows and grants: the rewards of a mission or task.
namespace results {

/// The money line: the full amount, or a tenth for a record that was already completed.
std::int32_t moneyShown(std::int32_t money, bool alreadyScored);
/// Adds item rewards to the item counts and makes weapon rewards owned for good; other kinds
/// change nothing. An absent map grants nothing.
void grant(const std::optional<RewardMap>& rewards);

}  // namespace results

/// Shared by the two result dialogs: the reward icons and the money line.
class ResultDialogBase : public Component {
public:
    static void describe(Type<ResultDialogBase>& type);

    Ref<UILabel> money1;
    Ref<Object> container;
    Ref<Template> iconTemplate;
    Ref<UIWidget> card;  ///< optional: the panel behind the title, the money, the icons and the buttons
    std::string endGameCapture;
    EndGameStats _endGameStats;

protected:
    void showRewards(const std::optional<RewardMap>& rewards);

private:
    RewardCardFit fit_;
};

/// The first win of a mission: its rewards, granted at once, and the report to the server.
class EndMissionDialog : public ResultDialogBase {
public:
    static void describe(Type<EndMissionDialog>& type);

    std::int32_t _missionId = 0;
    /// Set when the dialog opens for a first win: the score is already stored, the full money shows.
    bool firstWin = false;

    void Open(std::int32_t missionId, bool win, const EndGameStats& stats);
    void postAndExit();
    void exitDialog();

protected:
    void onEnable() override;
};

/// A shopping task is done: its rewards, granted at once, and the report to the server.
class TaskDoneDialog : public ResultDialogBase {
public:
    static void describe(Type<TaskDoneDialog>& type);

    std::shared_ptr<TaskDesc> tadskDesc;
    std::int32_t _taskId = 0;

    void Open(std::shared_ptr<TaskDesc> task, const EndGameStats& stats);
    /// A task is not posted on the wall: the same as `exitDialog`.
    void postAndExit() { exitDialog(); }
    void exitDialog();
    /// The score a completed task reports: the match's experience gain, at least 100 when none.
    static std::int32_t reportedScore(std::int32_t deltaExp) { return deltaExp < 1 ? 100 : deltaExp; }

protected:
    void onEnable() override;
};

}  // namespace vexa
