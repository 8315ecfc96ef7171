/*
 * Presents the missions in MissionBox as a panel stepped through with arrows, as a grid of slots,
 * and as a start dialog. MissionTab redraws through display, which loads the mission at an index
 * into mi; play, unlock and the player count then work from mi. MissionsMenu rebuilds its grid in
 * Redraw and leaves a copy of the mission on each filled slot. A click finds the slot from the
 * pressed button and hands that copy to MissionPlayDialog::Open. The panel and the dialog both
 * start a match through OnlineManager::PlayMission.
 */
#include "game/hud/MissionScreens.h"

#include <string>

#include <fmt/core.h>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/core/AssetHolders.h"
#include "game/core/Localize.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDValues.h"
#include "game/hud/TaskDialogs.h"
#include "game/lobby/OnlineMenu.h"
#include "game/match/OnlineManager.h"
#include "game/shop/PriceButtons.h"
#include "game/shop/UnlockDialogs.h"
#include "game/ui/Anchors.h"
#include "game/ui/Mox2UI.h"

namespace vexa {

void MissionTab::describe(Type<MissionTab>& type) {
    type.field("title", &MissionTab::title, true)
        .field("desc", &MissionTab::desc, true)
        .field("mission", &MissionTab::mission, true)
        .field("missionType", &MissionTab::missionType, true)
        .field("preview", &MissionTab::preview, true)
        .field("play", &MissionTab::play, true)
        .field("players", &MissionTab::players, true)
        .field("mlock", &MissionTab::mlock, true)
        .field("strelki", &MissionTab::strelki, true)
        .field("index", &MissionTab::index)
        .message("onLeft", &MissionTab::onLeft)
        .message("onRight", &MissionTab::onRight)
        .message("onPlay", &MissionTab::onPlay)
        .message("onUnlock", &MissionTab::onUnlock)
        .message("UnlockEvent", &MissionTab::UnlockEvent)
        .message("UpdateCounter", &MissionTab::UpdateCounter)
        .message("onAllMissions", &MissionTab::onAllMissions);
}

void MissionTab::onCreate() {
    // Looks at the direct parent only; without an OnlineMenu there, menu stays null and onEnable
    // falls back to the selected mission.
    if (Object* parent = object().parent()) menu = parent->getComponent<OnlineMenu>();
    // The name has to match the message registered in describe. The repeat keeps the player count
    // current while the same mission stays on screen.
    invokeRepeating("UpdateCounter", 0.1f, 0.5f);
}

// Refreshes the catalogue before asking it for an index, so the index and the mission come from
// the same state of the list.
void MissionTab::onEnable() {
    MissionBox::updateMissions();
    index = MissionBox::selectMissionId();
    // A room the menu has listed takes priority over the stored selection. Mission rooms carry the
    // negated mission id as their map number, so a first room with -12 selects the index of
    // mission 12.
    if (menu)
        if (const auto* rooms = menu->selectRooms(); rooms && !rooms->empty())
            index = MissionBox::indexOf(
                MissionBox::FindMissionById(static_cast<std::int32_t>(-rooms->front().roomMapNumber)));
    mi = MissionBox::selectMission(index);
    display(index);
}

// Puts the mission at an index on screen. The arrows, onEnable and UnlockEvent all come through
// here, so index, mi and the widgets change together. Lock and play button are opposites of
// mi.enabled, and at most one of them shows.
void MissionTab::display(std::int32_t at) {
    index = at;
    mi = MissionBox::selectMission(at);
    if (mlock) mlock->setActive(!mi.enabled);
    if (play) play->setActive(mi.enabled);
    // Without a translation the catalogue's own text is shown.
    if (title) title->setText(Localize::T(mi.title).value_or(mi.title));
    if (desc) desc->setText(Localize::T(mi.desc).value_or(mi.desc));
    if (mission) mission->setText(MissionBox::GetMissionDesc(mi));
    if (missionType) {
        // The sprite name ends in the number of the mission type, so type 2 asks for "5_mis_2". A
        // type the atlas lacks keeps the sprite already set.
        const std::string sprite = "5_mis_" + std::to_string(static_cast<int>(mi.type));
        if (missionType->hasSprite(sprite)) missionType->setSpriteName(sprite);
    }
    if (Vexa::SS) {
        // The package may arrive after the tab is gone, so the callback holds a Ref and tests it.
        // It reads mi when it runs, so after a quick step to another mission it loads the picture
        // of the one now shown.
        Ref<MissionTab> self(this);
        Vexa::SS->require("Missions", [self] {
            if (self) self->onLoaded();
        });
    }
    // Called directly as well as from the callback: this sets the picture when it is already there
    // and clears the previous mission's picture when it is not.
    onLoaded();
    // Offline missions have no players to count, so the whole counter is hidden for them.
    if (players) players->object().setActive(!mi.offline);
    UpdateCounter();
}

void MissionTab::onLoaded() {
    if (!preview || !Vexa::SS) return;
    // Until the package is there the mission shows no picture, rather than the one shown before.
    Ref<Entity> found = Vexa::SS->loadResource(mi.ico, std::type_index(typeid(Texture)));
    preview->texture = found.as<Texture>();
}

// Sums the players over listed rooms whose map number is the negated mission id: for mission 7,
// rooms at -7 with 3 and 4 players give 7. Without a lobby the result is -1, which differs from 0
// for no players. The id is widened before it is negated, so the negation cannot overflow.
int MissionTab::playersIn(const MissionDesc& m) {
    Ref<OnlineManager> lobby = OnlineManager::instance();
    if (!lobby) return -1;
    int n = 0;
    for (const auto& r : lobby->rooms)
        if (r.roomMapNumber == -static_cast<std::int64_t>(m.id)) n += r.players;
    return n;
}

void MissionTab::UpdateCounter() {
    Ref<OnlineManager> lobby = OnlineManager::instance();
    // Until a room list has arrived the counter keeps its value instead of showing a misleading
    // zero.
    if (!players || !lobby || !lobby->hasRoomList()) return;
    players->setValue(Arg(playersIn(mi)));
}

void MissionTab::onPlay() {
    if (Ref<OnlineManager> lobby = OnlineManager::instance()) lobby->PlayMission(mi);
}

void MissionTab::onUnlock() {
    Ref<UnlockMissionDialog> dialog = Mox2UI::FindDialog<UnlockMissionDialog>("dialog_unlock_mission");
    if (!dialog) return;
    // The code is set before the dialog is activated, so it is in place when the dialog's enable
    // code runs. Mission 12 gives "m12".
    dialog->itemCode = fmt::format("m{}", mi.id);
    dialog->object().setActive(true);
}

void MissionTab::onAllMissions() { Mox2Menu::OpenTab("missions_menu"); }

// The catalogue has to be refreshed before display reads it, otherwise the panel would redraw with
// the old lock state. The index stays, so the player keeps looking at the same mission.
void MissionTab::UnlockEvent() {
    MissionBox::updateMissions();
    display(index);
}

// ---- The mission grid ------------------------------------------------------------------------

void MissionItem::describe(Type<MissionItem>& type) {
    type.field("index", &MissionItem::index)
        .field("stars", &MissionItem::stars, true)
        .field("ts", &MissionItem::ts, true)
        .field("label", &MissionItem::label, true)
        .field("tutorToActivate", &MissionItem::tutorToActivate, true)
        .message("OnClick", &MissionItem::OnClick);
}

// Only logs. Opening the start dialog is done by MissionsMenu::onItemClick, which Redraw attaches
// to the slot's button.
void MissionItem::OnClick() { log::info("click"); }

void MissionsMenu::describe(Type<MissionsMenu>& type) {
    type.field("container", &MissionsMenu::container, true)
        .field("slotTemplate", &MissionsMenu::slotTemplate, true)
        .field("dialog", &MissionsMenu::dialog, true)
        .field("episodeContainer", &MissionsMenu::episodeContainer, true)
        .field("episodes", &MissionsMenu::episodes)
        .field("episodeTemplate", &MissionsMenu::episodeTemplate, true)
        .field("episode", &MissionsMenu::episode)
        .message("onMissionsLoaded", &MissionsMenu::onMissionsLoaded)
        .message("onEpisodeClick", &MissionsMenu::onEpisodeClick)
        .message("onItemClick", &MissionsMenu::onItemClick)
        .message("Redraw", &MissionsMenu::Redraw);
}

void MissionsMenu::onEnable() {
    log::info("enable");
    // The catalogue comes with the login answer, so it is in by the time the menu shows: lay the
    // grid out on the next frame.
    invoke("onMissionsLoaded", 0);
}

void MissionsMenu::onMissionsLoaded() {
    // The menu can be hidden again before the deferred call runs; in that case nothing is built
    // and the next onEnable schedules it anew.
    if (!object().activeInHierarchy()) return;
    // Opens the gate in Redraw, which ignores episode clicks that come before this first layout.
    loaded = true;
    if (episodeContainer) {
        VGUITools::removeAllChildren(*episodeContainer, true);
        if (auto grid = episodeContainer->getComponent<UIGrid>()) grid->reposition();
    }
    Redraw();
}

void MissionsMenu::onEpisodeClick() {
    Ref<UIToggle> fired = UIToggle::current();
    // A toggle that has just been switched off is ignored, so changing from one episode to another
    // redraws for the one switched on.
    if (fired && fired->value()) Redraw();
}

// Builds the grid anew from the current catalogue. Old slots go first, since the loop adds a full
// set of kSlots whatever the number of missions.
void MissionsMenu::Redraw() {
    if (!loaded || !container) return;
    VGUITools::removeAllChildren(*container, true);
    MissionBox::updateMissions();
    const std::vector<MissionDesc> missions = MissionBox::selectMissions(episode);
    for (int i = 0; i < kSlots && slotTemplate; ++i) {
        Object& slot =
            runtime().instantiate(*slotTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0), container.tryGet());
        slot.setName("Slot" + std::to_string(i));
        auto item = slot.getComponentInChildren<MissionItem>(true);
        if (!item) continue;
        item->index = i;
        // Slots beyond the last mission stay in the grid but get no mission and no click handler.
        // With 7 missions, slots 7 to 9 keep the template's look.
        if (static_cast<std::size_t>(i) >= missions.size()) continue;
        const MissionDesc& m = missions[static_cast<std::size_t>(i)];
        // The slot needs its own copy, because the missions vector ends with this call while a
        // click comes later.
        item->missionDesc = m;
        if (auto button = slot.getComponentInChildren<UIButton>(true))
            button->onClick.add(this, &MissionsMenu::onItemClick);
        // The slot's own texts: the mission's name and kind, and whether it is open or won.
        if (item->label)
            if (auto text = item->label->getComponent<UILabel>())
                text->setText(Localize::T(m.title).value_or(m.title));
        if (item->ts)
            if (auto sprite = item->ts->getComponent<UISprite>()) {
                const std::string name = "5_mis_" + std::to_string(static_cast<int>(m.type));
                if (sprite->hasSprite(name)) sprite->setSpriteName(name);
            }
        // A score of 1 or more counts as won.
        if (item->stars) item->stars->setActive(m.score >= 1);
        if (Object* lock = slot.findChild("Lock")) lock->setActive(!m.enabled);
    }
    if (auto grid = container->getComponent<UIGrid>()) grid->reposition();
}

// One handler serves every slot, so the slot is worked out from the button being clicked. A slot
// without a mission is ignored.
void MissionsMenu::onItemClick() {
    Ref<UIButton> pressed = UIButton::current();
    if (!pressed) return;
    // The slot is the button's own object when the button is its root, else the button's parent.
    Ref<MissionItem> item = pressed->object().getComponent<MissionItem>();
    Object* parent = pressed->object().parent();
    if (!item && parent) item = parent->getComponentInChildren<MissionItem>(true);
    if (!item || !item->missionDesc) return;
    if (!dialog) return;
    // A dialog object without a MissionPlayDialog component is simply shown, with no mission
    // passed to it.
    if (auto start = dialog->getComponent<MissionPlayDialog>()) {
        start->index = item->index;
        start->Open(*item->missionDesc);
    } else {
        dialog->setActive(true);
    }
}

void MissionPlayDialog::describe(Type<MissionPlayDialog>& type) {
    type.field("title", &MissionPlayDialog::title, true)
        .field("desc", &MissionPlayDialog::desc, true)
        .field("money1", &MissionPlayDialog::money1, true)
        .field("prize2", &MissionPlayDialog::prize2, true)
        .field("icon", &MissionPlayDialog::icon, true)
        .field("container", &MissionPlayDialog::container, true)
        .field("iconTemplate", &MissionPlayDialog::iconTemplate, true)
        .field("card", &MissionPlayDialog::card, true)
        .field("index", &MissionPlayDialog::index)
        .message("onClick", &MissionPlayDialog::onClick);
}

// The mission is stored first because activating the object leads to onEnable, which fills from
// missionDesc. An object that is already active gets no such call, so it is filled directly.
void MissionPlayDialog::Open(const MissionDesc& mission) {
    missionDesc = mission;
    if (object().activeSelf())
        fill();
    else
        object().setActive(true);
}

void MissionPlayDialog::onEnable() { fill(); }

void MissionPlayDialog::fill() {
    if (Vexa::SS) Vexa::SS->require("Assets2_MenuItems");
    const MissionDesc& m = missionDesc;
    if (title) title->setText(Localize::T(m.title).value_or(m.title));
    if (desc) desc->setText(MissionBox::GetMissionDesc(m));
    if (money1) money1->setText(std::to_string(m.money));
    if (icon) icon->setSpriteName("5_mis_" + std::to_string(static_cast<int>(m.type)));
    // Without rewards no icons of the mission shown before may stay on the closed-up card.
    const bool rewards = m.bonus && !m.bonus->empty() && iconTemplate;
    // fillRewardIcons returns before clearing when the mission has no reward map at all, so the
    // clearing has to happen here.
    if (!rewards && container) VGUITools::removeAllChildren(*container, true);
    fillRewardIcons(runtime(), container.tryGet(), iconTemplate.tryGet(), m.bonus);
    // Closes up the card when there are no rewards and restores its full height when there are, as
    // the dialog is reused between missions.
    fit_.fit(card.tryGet(), rewards);
}

void MissionPlayDialog::onClick() {
    if (Ref<OnlineManager> lobby = OnlineManager::instance()) lobby->PlayMission(missionDesc);
}

}  // namespace vexa
