/*
 * Runs the dialogs that describe tasks, show their progress and claim their rewards. A dialog gets
 * its task through Open, fills itself from it, and turns the task's config into a sentence with
 * the builder registered for its type. The story and daily dialogs mark the claim in the shared
 * task's score, send it to the server and apply the answer: money, gifts, then a message that the
 * tasks have changed. Reward icons and the card height are helpers that the mission dialog uses
 * too.
 */
#include "game/hud/TaskDialogs.h"

#include <cstdlib>
#include <string>

#include "engine/base/Format.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/match/OnlineManager.h"
#include "game/shop/CasesDialog.h"
#include "game/shop/PriceButtons.h"
#include "game/ui/Anchors.h"
#include "game/ui/HomeMenu.h"
#include "game/ui/Mox2UI.h"

namespace vexa {

namespace {

std::int32_t entry(const std::vector<TaskValue>& c, std::size_t i, std::int32_t fallback) {
    return TaskBase::number(c, i, fallback);
}

// An index past the end and an empty entry both count as absent, so callers need no size check of
// their own.
bool present(const std::vector<TaskValue>& c, std::size_t i) {
    return i < c.size() && !std::holds_alternative<std::monostate>(c[i]);
}

std::string taskFormat(int kind) { return Localize::at("TaskType", kind); }
std::string dailyFormat(int i) { return Localize::at("DailyTask", i); }

/// The localized name of a weapon group.
std::string groupName(int group) { return Localize::text("ui_wp" + std::to_string(group)); }

std::string word(const TaskDialogBase::Words& table, int n) {
    // calcNameIndex gives 0 to 9, so the cast cannot turn a negative into a huge index, and each
    // table needs all ten entries.
    return table[static_cast<std::size_t>(TaskDialogBase::calcNameIndex(n))];
}

/// The claim answer as JSON; none when it does not read.
std::optional<Json> parseAnswer(const std::string& answer) {
    // A parse error becomes an empty result, so the onScore methods still refresh the dialog and
    // send their message.
    try {
        return Json::parse(answer);
    } catch (const std::exception& e) {
        log::warning("Task claim answer does not read: {}", e.what());
        return std::nullopt;
    }
}

void addMoney(const Json& answer) {
    const Json* money = answer.find("money");
    if (!money || !Vexa::GPS) return;
    try {
        // The answer carries the amount to add, not the new total.
        Vexa::GPS->playerMoney += static_cast<std::int32_t>(money->asInt());
    } catch (const std::exception& e) {
        log::warning("Task claim money does not read: {}", e.what());
    }
}

/// A text field of the answer, or none.
std::optional<std::string> textOf(const Json& answer, std::string_view key) {
    // A field of another type is treated like a missing one.
    const Json* v = answer.find(key);
    if (!v || !v->isString()) return std::nullopt;
    return v->asString();
}

void openGiftDialog(const FastInventar& fi) {
    if (Ref<CaseGiftDialog> gift = Mox2UI::FindDialog<CaseGiftDialog>("dialog_casegift")) {
        // The gift is set before Open, so the dialog has it when it shows.
        gift->fi = fi;
        gift->Open(false);
    }
}

bool giftDialogOpen() {
    Object* o = Mox2UI::findDialogObject("dialog_casegift");
    // A gift dialog hidden through one of its parents counts as closed, so the reward queue does
    // not wait for it.
    return o && o->activeInHierarchy();
}

}  // namespace

// Rebuilds the icons of a reward map. Without a map or container it returns before clearing, so
// old icons stay and a caller that reuses its container has to clear it; an empty map does clear
// it.
void fillRewardIcons(Runtime& runtime, Object* container, Template* iconTemplate,
                     const std::optional<RewardMap>& rewards) {
    if (!container || !rewards) return;
    VGUITools::removeAllChildren(*container, true);
    for (const auto& [reward, count] : *rewards) {
        if (!iconTemplate) break;
        Object& o = runtime.instantiate(*iconTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0), container);
        auto icon = o.getComponentInChildren<ItemDescIcon>(true);
        if (!icon) continue;
        // Type 1 is a weapon and type 0 an item. Other types get an icon with a count but no
        // picture, id or name.
        const bool weapon = reward.type == 1;
        if (Vexa::ASS2 && icon->tx && (weapon || reward.type == 0)) {
            ResourceManager& rm = Vexa::RM();
            Ref<Texture> picture;
            if (weapon)
                picture = rm.inventarWeaponsTex[reward.id];
            else if (reward.id >= 0 && static_cast<std::size_t>(reward.id) < rm.gameItemsTex.size())
                picture = rm.gameItemsTex[static_cast<std::size_t>(reward.id)];
            if (picture) icon->tx->texture = picture;
        }
        if (weapon || reward.type == 0) {
            icon->itemType = weapon ? InventarType::weapons : InventarType::items;
            icon->setItemId(reward.id);
            icon->itemname = Localize::at(weapon ? "weaponNames" : "gameItemsNames", reward.id);
        }
        icon->setCount(count);
    }
    if (auto grid = container->getComponent<UIGrid>()) grid->reposition();
}

// Shrinks the card by kBand when there are no rewards and moves the parts around it inwards. All
// results come from the height and positions noted on the first call, so repeated calls do not add
// up and a later call with rewards restores the layout.
void RewardCardFit::fit(UIWidget* card, bool rewards) {
    if (!card) return;
    Object& self = card->object();
    // Zero means not measured yet. The first call must come while the layout is still at its full
    // size.
    if (fullHeight_ == 0) {
        fullHeight_ = card->height();
        auto note = [this](Object& o, float middle) {
            const float y = o.transform().localPosition().y;
            // Notes which way a part moves: up when it lies below the middle, down when above. A
            // part exactly on the middle line stays where it is and is not noted.
            if (y != middle) parts_.push_back({Ref<Object>(&o), y, y < middle ? 1.f : -1.f});
        };
        // Children are measured from the card's own centre at 0, siblings from the card's position
        // in their shared parent. The card itself is left out of the siblings.
        for (std::size_t i = 0; i < self.childCount(); ++i) note(self.child(i), 0);
        if (Object* parent = self.parent())
            for (std::size_t i = 0; i < parent->childCount(); ++i)
                if (&parent->child(i) != &self) note(parent->child(i), self.transform().localPosition().y);
    }
    const int cut = rewards ? 0 : kBand;
    card->setHeight(fullHeight_ - cut);
    for (const Part& part : parts_) {
        Object* o = part.object.tryGet();
        // A part destroyed since it was noted is skipped.
        if (!o) continue;
        const glm::vec3 at = o->transform().localPosition();
        // Each part moves by half of the cut. With a cut of 60, a part noted at 100 goes to 70 and
        // one at -100 to -70. Only y comes from the notes; x and z keep their current values.
        o->transform().setLocalPosition(
            glm::vec3(at.x, part.y + part.toward * static_cast<float>(cut) / 2, at.z));
    }
}

// ---- The base ---------------------------------------------------------------------------------

void TaskDialogBase::describe(Type<TaskDialogBase>& type) {
    type.message("OnLocalize", &TaskDialogBase::OnLocalize);
}

// Fills the word tables at construction, so a dialog can describe tasks before any language
// message reaches it.
TaskDialogBase::TaskDialogBase() { OnLocalize(); }

// Reads the word forms of the current language. The index is the result of calcNameIndex: 0 and 5
// to 9 take one form, 1 the singular, 2 to 4 a third. A dialog that is already open keeps its old
// text until it is filled again.
void TaskDialogBase::OnLocalize() {
    const auto t = [](const char* key) { return Localize::text(key); };
    SecondNames_RU = {t("seconds"), t("secondu"), t("secondy"), t("secondy"), t("secondy")};
    MinuteNames_RU = {t("minutes"), t("minutu"), t("minuty"), t("minuty"), t("minuty")};
    MonsterNames_RU = {t("monsters"), t("monstra"), t("monstra"), t("monstra"), t("monstra")};
    ItemNames_RU = {t("items"), t("item"), t("itema"), t("itema"), t("itema")};
    for (std::size_t i = 5; i < 10; ++i) {
        SecondNames_RU[i] = t("seconds");
        MinuteNames_RU[i] = t("minutes");
        MonsterNames_RU[i] = t("monsters");
        ItemNames_RU[i] = t("items");
    }
}

// The task is stored before activation because onEnable fills from it.
void TaskDialogBase::Open(std::shared_ptr<TaskDesc> task) {
    taskDesc = std::move(task);
    // Opened again while shown, it fills with the new task at once.
    if (object().activeSelf() && taskDesc)
        fill();
    else
        object().setActive(true);
}

void TaskDialogBase::onEnable() {
    // The fill methods dereference taskDesc without a test, so this check and the one in Open have
    // to stay.
    if (taskDesc) fill();
}

// Picks the word form by the last digit, except that 10 to 20 take form 0: 12 gives 0 while 22
// gives 2. The absolute value keeps the index valid for negative numbers.
int TaskDialogBase::calcNameIndex(int index) {
    if (index >= 10 && index <= 20) return 0;
    return std::abs(index % 10);
}

std::string TaskDialogBase::formatTime(int s) const {
    // From 61 seconds on only whole minutes are shown: 150 gives 2 with the word for minutes,
    // while 60 still shows as 60 seconds. The text ends in a space in both cases.
    if (s >= 61) return formatText("{0} {1} ", s / 60, word(MinuteNames_RU, s / 60));
    return formatText("{0} {1} ", s, word(SecondNames_RU, s));
}

// The number of the bonus is in the second config entry; the first is not read here.
std::string TaskDialogBase::TaskGainBonus(const std::vector<TaskValue>& c) const {
    return formatText(taskFormat(1), Localize::at("bonusName", entry(c, 1, 0)));
}

std::string TaskDialogBase::TaskHoldNSecond(const std::vector<TaskValue>& c) const {
    return formatText(taskFormat(2), formatTime(entry(c, 1, 0)));
}

std::string TaskDialogBase::TaskKillNMonsters(const std::vector<TaskValue>& c) const {
    const int n = entry(c, 0, 0);
    // The configuration is padded with empty entries; an empty kind means any monster.
    const int kind = entry(c, 1, -1);
    std::string words = word(MonsterNames_RU, n);
    // Kind 0 is a real monster kind, so absence is marked by -1 and not by zero.
    if (kind >= 0) words += " - " + Localize::at("monsterName", kind);
    return formatText(taskFormat(3), n, words);
}

std::string TaskDialogBase::TaskKillNMonstersNSecond(const std::vector<TaskValue>& c) const {
    const int n = entry(c, 0, 0);
    // The second config entry is a time in seconds here, where TaskKillNMonsters reads it as the
    // monster kind.
    return formatText(taskFormat(6), n, word(MonsterNames_RU, n), formatTime(entry(c, 1, 0)));
}

// Chooses among several sentences. The second config entry is either a weapon number or a text
// that names a weapon group; the third, when 1 or more, selects the head variants. The head
// variants are tested first, then the group, then the single weapon.
std::string TaskDialogBase::TaskKillNPlayers(const std::vector<TaskValue>& c) const {
    const int n = entry(c, 0, 0);
    int group = -1;
    std::optional<int> weapon;
    if (present(c, 1)) {
        if (const auto* w = std::get_if<std::int32_t>(&c[1])) {
            weapon = *w;
        } else if (const auto* text = std::get_if<std::string>(&c[1]);
                   text && text->size() > 1 && (*text)[1] >= '0' && (*text)[1] <= '9') {
            group = (*text)[1] - '0';
        }
    }
    const bool head = entry(c, 2, 0) >= 1;
    if (head) {
        if (group >= 0) return formatText(dailyFormat(3), groupName(group));
        return formatText(dailyFormat(2), n);
    }
    if (group >= 0) return formatText(dailyFormat(1), groupName(group));
    // The value -3 has its own sentence and must be tested before the next line, which treats all
    // other negative numbers as no weapon given.
    if (weapon && *weapon == -3) return dailyFormat(4);
    if (!weapon || *weapon < 0) return formatText(taskFormat(4), n);
    return formatText(dailyFormat(1), Localize::at("weaponNames", *weapon));
}

std::string TaskDialogBase::TaskBuyWeapon(const std::vector<TaskValue>& c) const {
    return formatText(taskFormat(7), Localize::at("weaponNames", entry(c, 0, 0)));
}

std::string TaskDialogBase::TaskBuyItem(const std::vector<TaskValue>& c) const {
    // The item number is in the first config entry and the count in the third. The count also
    // picks the word form.
    const int count = entry(c, 2, 0);
    return formatText(taskFormat(8), count, word(ItemNames_RU, count),
                      Localize::at("gameItemsNames", entry(c, 0, 0)));
}

// Fills the slots of TaskTypeDesc that a dialog supports; each derived constructor lists its own
// kinds. The builders capture this, so they are valid for this object only and a copied table
// would still call the old one.
void TaskDialogBase::registerBuilders(std::initializer_list<TaskType> kinds) {
    for (TaskType kind : kinds) {
        const auto k = static_cast<std::size_t>(kind);
        if (k >= TaskTypeDesc.size()) continue;
        switch (kind) {
            case TaskType::gainBonus:
                TaskTypeDesc[k] = [this](const auto& c) { return TaskGainBonus(c); };
                break;
            case TaskType::holdNSeconds:
                TaskTypeDesc[k] = [this](const auto& c) { return TaskHoldNSecond(c); };
                break;
            case TaskType::killNMonsters:
                TaskTypeDesc[k] = [this](const auto& c) { return TaskKillNMonsters(c); };
                break;
            case TaskType::killNPlayers:
                TaskTypeDesc[k] = [this](const auto& c) { return TaskKillNPlayers(c); };
                break;
            case TaskType::killNMonstersInMSeconds:
                TaskTypeDesc[k] = [this](const auto& c) { return TaskKillNMonstersNSecond(c); };
                break;
            case TaskType::buyWeapon:
                TaskTypeDesc[k] = [this](const auto& c) { return TaskBuyWeapon(c); };
                break;
            case TaskType::buyItem:
                TaskTypeDesc[k] = [this](const auto& c) { return TaskBuyItem(c); };
                break;
            // A kind without a builder leaves its slot empty, and describeTask then falls back.
            default:
                break;
        }
    }
}

// Calls the builder for the task's type. A type that is out of range or has no builder gives the
// plain text from the TaskType table, with its placeholders not filled in. The signed check comes
// first, since a negative type would pass as a huge unsigned index.
std::string TaskDialogBase::describeTask(const TaskDesc& task) const {
    const auto kind = static_cast<std::int64_t>(task.type);
    if (kind >= 0 && static_cast<std::size_t>(kind) < TaskTypeDesc.size())
        if (const auto& builder = TaskTypeDesc[static_cast<std::size_t>(kind)]) return builder(task.config);
    return Localize::at("TaskType", kind);
}

// ---- The generic task dialog ------------------------------------------------------------------

void TaskDialog::describe(Type<TaskDialog>& type) {
    type.field("title", &TaskDialog::title, true)
        .field("desc", &TaskDialog::desc, true)
        .field("icon", &TaskDialog::icon, true)
        .field("container", &TaskDialog::container, true)
        .field("iconTemplate", &TaskDialog::iconTemplate, true)
        .field("money1", &TaskDialog::money1, true)
        .field("prize2", &TaskDialog::prize2, true)
        .field("index", &TaskDialog::index)
        .message("onClick", &TaskDialog::onClick);
}

TaskDialog::TaskDialog() {
    // gainBonus is left out here, unlike in TaskDialogStory, so describeTask uses the plain table
    // text for it.
    registerBuilders({TaskType::holdNSeconds, TaskType::killNMonsters, TaskType::killNPlayers,
                      TaskType::killNMonstersInMSeconds, TaskType::buyWeapon, TaskType::buyItem});
}

std::string TaskDialog::GetTaskDesc(ObjectsHolderScript*, const TaskDesc& task) const {
    return describeTask(task);
}

void TaskDialog::fill() {
    if (Vexa::SS) Vexa::SS->require("Assets2_MenuItems");
    const TaskDesc& task = *taskDesc;
    if (title) title->setText(task.title);
    if (desc) desc->setText(GetTaskDesc(Vexa::OH.tryGet(), task));
    if (icon) icon->setSpriteName(task.ico);
    if (task.bonus) fillRewardIcons(runtime(), container.tryGet(), iconTemplate.tryGet(), task.bonus);
}

void TaskDialog::onClick() {
    if (!taskDesc) return;
    // The task is put in the objects holder before Validate and PlayTask run, so it is already
    // current for both.
    if (Vexa::OH) Vexa::OH->task = taskDesc;
    TaskBase::Validate();
    if (Ref<OnlineManager> lobby = OnlineManager::instance()) lobby->PlayTask(*taskDesc);
}

// ---- The story dialog -------------------------------------------------------------------------

void TaskDialogStory::describe(Type<TaskDialogStory>& type) {
    type.field("title", &TaskDialogStory::title, true)
        .field("desc", &TaskDialogStory::desc, true)
        .field("allprogress", &TaskDialogStory::allprogress, true)
        .field("allgift", &TaskDialogStory::allgift, true)
        .field("progress", &TaskDialogStory::progress, true)
        .field("prize2", &TaskDialogStory::prize2, true)
        .field("alltx", &TaskDialogStory::alltx, true)
        .field("done", &TaskDialogStory::done, true)
        .message("onClick", &TaskDialogStory::onClick);
}

TaskDialogStory::TaskDialogStory() {
    registerBuilders({TaskType::gainBonus, TaskType::holdNSeconds, TaskType::killNMonsters,
                      TaskType::killNPlayers, TaskType::killNMonstersInMSeconds, TaskType::buyWeapon,
                      TaskType::buyItem});
}

std::string TaskDialogStory::GetTaskDesc(ObjectsHolderScript*, const TaskDesc& task) const {
    return describeTask(task);
}

// Shows the task together with its place in the episode. It also runs after a claim, when the
// raised score switches the claim button off.
void TaskDialogStory::fill() {
    if (Vexa::SS) Vexa::SS->require("Assets2_MenuItems");
    const TaskDesc& task = *taskDesc;
    story = TaskBox::FindStory(task.episode);
    if (title) title->setText(Localize::T(task.title).value_or(task.title));
    if (desc)
        desc->setText(
            Localize::T("StoryTaskDesc" + std::to_string(task.id), GetTaskDesc(Vexa::OH.tryGet(), task))
                .value_or(std::string()));
    // Counted from 1: the third of ten tasks shows "3/10". It stays 0 when the task is not in the
    // episode's list.
    std::size_t position = 0;
    for (std::size_t i = 0; i < story.story.size(); ++i)
        if (story.story[i] && story.story[i]->id == task.id) position = i + 1;
    if (allprogress)
        allprogress->setText(
            formatText("{0}/{1}", static_cast<int>(position), static_cast<int>(story.story.size())));
    // The episode's final gift: the weapon of the second reward of its last task.
    if (!story.story.empty() && story.story.back() && story.story.back()->bonus) {
        const RewardMap& last = *story.story.back()->bonus;
        // The gift is the second entry in the map's order, so a last task with fewer than two
        // rewards leaves the gift widgets unchanged.
        if (last.size() > 1) {
            const BonusDesc gift = std::next(last.begin())->first;
            if (alltx && gift.type == 1)
                if (Ref<Texture> picture = Vexa::RM().inventarWeaponsTex[gift.id]) alltx->texture = picture;
            if (allgift) allgift->setText(Localize::at("weaponNames", gift.id));
        }
    }
    const int have = entry(task.progress, 0, 0), need = entry(task.config, 0, 0);
    if (progress) progress->setText(formatText("{0}/{1}", have, need));
    // Claiming needs an unclaimed task and enough progress: 5 of 5 at score 0 enables the button,
    // 4 of 5 does not. Missing numbers count as 0.
    if (task.bonus && done) done->setIsEnabled(task.score < 1 && have >= need);
}

void TaskDialogStory::onClick() {
    if (!taskDesc) return;
    TaskDesc& task = *taskDesc;
    // Repeats the button's condition, because the click arrives as a message and does not depend
    // on the button's state.
    if (task.score > 0 || entry(task.progress, 0, 0) < entry(task.config, 0, 0)) return;
    // Set before the request is sent, so a second click while the answer is on its way stops at
    // the check above.
    task.score = kStoryClaimScore;
    if (!Vexa::SS) return;
    // The answer may come after the dialog is destroyed, so the callback holds a Ref and tests it
    // first.
    Ref<TaskDialogStory> self(this);
    Vexa::SS->Request(300,
                      {{"task", std::to_string(task.id)},
                       {"score", std::to_string(task.score)},
                       {"progress", TaskBox::EncodeProgress(task.progress)}},
                      [self](const std::string& answer) {
                          if (self) self->onScore(answer);
                      });
}

// Splits a text of alternating entries and counts: "A;2;B;1" gives A twice and B once. A last
// entry without a count is dropped, and a pair that does not read is logged and skipped while the
// others are kept.
std::vector<FastInventarCnt> TaskDialogStory::giftsOf(const std::string& bonus) {
    std::vector<FastInventarCnt> gifts;
    std::vector<std::string_view> fields;
    std::string_view rest = bonus;
    while (!rest.empty()) {
        const auto cut = rest.find(';');
        // The views point into bonus, which outlives them; they must not be kept beyond this call.
        fields.push_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        try {
            const FastInventar fi = FastInventar::Parse(fields[i]);
            const std::int32_t count = std::stoi(std::string(fields[i + 1]));
            gifts.push_back({fi, count});
        } catch (const std::exception& e) {
            log::warning("Task gift does not read: {}", e.what());
        }
    }
    return gifts;
}

// Updates the local inventory to match what the server gave. A weapon is set to owned whatever the
// count, and items are added to the stock. Numbers outside the inventory are ignored; the negative
// check comes before the cast to unsigned.
void TaskDialogStory::grantGift(const FastInventarCnt& gift) {
    if (!Vexa::GPS || gift.fi.Num < 0) return;
    GameParamsScript& gps = *Vexa::GPS;
    const auto num = static_cast<std::size_t>(gift.fi.Num);
    if (gift.fi.Type == static_cast<std::int32_t>(InventarType::weapons) && num < gps.inventarWeapons.size())
        gps.inventarWeapons[num] = 1;
    // A pair's count is what the server granted.
    if (gift.fi.Type == static_cast<std::int32_t>(InventarType::items) && num < gps.inventarItems.size())
        gps.inventarItems[num] += gift.cnt;
}

// Refreshes the dialog, applies the reward, then announces the change. The message is sent even
// when the answer does not read, so other views update either way.
void TaskDialogStory::onScore(const std::string& answer) {
    const auto parsed = parseAnswer(answer);
    if (taskDesc && object().activeInHierarchy()) fill();
    if (parsed) {
        addMoney(*parsed);
        // The queue hides the dialog after its last gift, also when no pair of the text reads.
        if (const auto bonus = textOf(*parsed, "bonus"); bonus && object().activeInHierarchy())
            startRoutine(rewardQueue(giftsOf(*bonus)));
    }
    Vexa::SendMonoMessage("InvalidateTasks");
}

// Shows the gifts one after another and then hides the dialog. The list is taken by value because
// the routine runs on after onScore has returned and its temporary list is gone.
Routine TaskDialogStory::rewardQueue(std::vector<FastInventarCnt> gifts) {
    for (const FastInventarCnt& gift : gifts) {
        openGiftDialog(gift.fi);
        // A gift is granted as its dialog opens, so those still waiting in the queue are not in
        // the local inventory yet.
        grantGift(gift);
        // Waits at least a second per gift, then checks once a second whether the gift dialog has
        // been closed.
        co_await seconds(1);
        while (giftDialogOpen()) co_await seconds(1);
    }
    object().setActive(false);
}

// ---- The daily dialog -------------------------------------------------------------------------

void UISubTaskItem::describe(Type<UISubTaskItem>& type) {
    type.field("TextTask", &UISubTaskItem::TextTask, true)
        .field("ProgressTask", &UISubTaskItem::ProgressTask, true)
        .field("PriseTask", &UISubTaskItem::PriseTask, true)
        .field("complete", &UISubTaskItem::complete, true)
        .field("btn", &UISubTaskItem::btn, true);
}

void TaskDialogDaily3::describe(Type<TaskDialogDaily3>& type) {
    type.field("Task1", &TaskDialogDaily3::Task1, true)
        .field("Task2", &TaskDialogDaily3::Task2, true)
        .field("Task3", &TaskDialogDaily3::Task3, true)
        .message("onBtn", &TaskDialogDaily3::onBtn);
}

void TaskDialogDaily3::onCreate() {
    // Cleared first so a repeated call does not double the rows. The order found here matters: a
    // row's index selects its sub-task, its progress entry, its reward and its bit in the score.
    items.clear();
    for (const auto& row : object().getComponentsInChildren<UISubTaskItem>(true)) items.push_back(row);
}

// Works out what row i shows without touching any widget; fill writes it out.
TaskDialogDaily3::Row TaskDialogDaily3::rowOf(const TaskDesc& task, const TaskDayli3::SubTaskDesc& sub,
                                              std::size_t i) {
    Row row;
    const std::int32_t have = entry(task.progress, i, 0);
    if (task.bonus) {
        std::size_t k = 0;
        // The reward map has no index access, so it is walked up to entry i. With fewer rewards
        // than rows the prize keeps its default.
        for (const auto& [reward, count] : *task.bonus)
            if (k++ == i) row.prize = count;
    }
    // The score is a bit set with one bit per row: 5 is binary 101, so rows 0 and 2 are claimed.
    // Bit 31 is left out because it is the sign.
    row.claimed = i < 31 && (task.score >> i & 1) != 0;
    // A progress of -1 shows the target and cannot be claimed.
    const std::int32_t shown = have == -1 ? sub.target : have;
    row.claimable = !row.claimed && have != -1 && have >= sub.target;
    row.text = formatText(dailyFormat(static_cast<int>(sub.type)), groupName(sub.kind));
    row.progress = formatText("{0}/{1}", shown, sub.target);
    return row;
}

void TaskDialogDaily3::fill() {
    // The sub-tasks live in the running task object, not in the description. If that is missing or
    // of another class, the rows keep what they show.
    Ref<TaskBase> running = TaskBase::Get(taskDesc.get());
    auto* daily = dynamic_cast<TaskDayli3*>(running.tryGet());
    if (!daily) return;
    // Stops at the shorter of the two lists, so extra rows in the layout stay unchanged.
    for (std::size_t i = 0; i < items.size() && i < daily->subtask.size(); ++i) {
        UISubTaskItem* item = items[i].tryGet();
        if (!item) continue;
        const Row row = rowOf(*taskDesc, daily->subtask[i], i);
        if (item->TextTask) item->TextTask->setText(row.text);
        if (item->ProgressTask) item->ProgressTask->setText(row.progress);
        if (item->PriseTask) item->PriseTask->setText(std::to_string(row.prize));
        if (item->complete) item->complete->object().setActive(row.claimed);
        if (item->btn) item->btn->object().setActive(row.claimable);
    }
}

void TaskDialogDaily3::onBtn() {
    if (!taskDesc) return;
    TaskDesc& task = *taskDesc;
    const Ref<UIButton> pressed = UIButton::current();
    // Marks the pressed row in the score: with score 1, pressing row 2 gives 1 | 4 = 5. The test
    // on pressed matters, as a row without a button would otherwise match an empty reference.
    for (std::size_t i = 0; i < items.size() && i < 31; ++i)
        if (items[i] && pressed && items[i]->btn == pressed) task.score |= 1 << i;
    if (!Vexa::SS) return;
    Ref<TaskDialogDaily3> self(this);
    Vexa::SS->Request(301,
                      {{"task", std::to_string(task.id)},
                       {"score", std::to_string(task.score)},
                       {"progress", TaskBox::EncodeProgress(task.progress)}},
                      [self](const std::string& answer) {
                          if (self) self->onScore(answer);
                      });
}

// Follows the same steps as the story dialog's answer, but opens and grants just the first gift
// and leaves this dialog open.
void TaskDialogDaily3::onScore(const std::string& answer) {
    const auto parsed = parseAnswer(answer);
    if (taskDesc && object().activeInHierarchy()) fill();
    if (parsed) {
        addMoney(*parsed);
        if (const auto gift = textOf(*parsed, "gift")) {
            // The gift's first field is the entry; a count after it is what the server granted.
            std::vector<FastInventarCnt> gifts = TaskDialogStory::giftsOf(*gift);
            // A text with no count gives no pair, so its first field is read alone and granted
            // once. If that does not read either, no gift is shown.
            if (gifts.empty()) {
                try {
                    gifts.push_back({FastInventar::Parse(gift->substr(0, gift->find(';'))), 1});
                } catch (const std::exception& e) {
                    log::warning("Daily gift does not read: {}", e.what());
                }
            }
            if (!gifts.empty()) {
                openGiftDialog(gifts.front().fi);
                TaskDialogStory::grantGift(gifts.front());
            }
        }
    }
    // Sent after money and gift are applied, so listeners that redraw see the new values.
    Vexa::SendMonoMessage("InvalidateTasks");
}

// ---- The home page's task rows ----------------------------------------------------------------

void UITaskItem::describe(Type<UITaskItem>& type) {
    type.field("sprite", &UITaskItem::sprite, true)
        .field("newone", &UITaskItem::newone, true)
        .field("label", &UITaskItem::label, true)
        .message("OnClick", &UITaskItem::OnClick);
}

void UITaskItem::onStart() {
    if (auto button = object().getComponent<UIButton>()) button->onClick.add(this, &UITaskItem::OnClick);
    // The row's task has to be assigned before onStart, since the sprite and label are set only
    // here. The click handler is added in any case, and OnClick checks for the task itself.
    if (!desc) return;
    if (sprite && sprite->hasSprite(desc->ico)) sprite->setSpriteName(desc->ico);
    if (label) label->setText(Localize::T(desc->title).value_or(desc->title));
}

void UITaskItem::OnClick() {
    if (!desc) return;
    // Walks up from the row's parent to the nearest object with a HomeMenu, so the row works at
    // any depth of the page. Without one the click does nothing.
    for (Object* o = object().parent(); o; o = o->parent())
        if (auto home = o->getComponent<HomeMenu>()) {
            home->ShowTask(*desc);
            return;
        }
}

}  // namespace vexa
