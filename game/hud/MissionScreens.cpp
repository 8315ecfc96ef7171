#include "game/hud/MissionScreens.h"

#include <string>

#include <fmt/core.h>

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Widgets.h"
#include "game/core/Localize.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDValues.h"
#include "game/lobby/OnlineMenu.h"
#include "game/match/OnlineManager.h"
#include "game/shop/UnlockDialogs.h"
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
        .message("UpdateCounter", &MissionTab::UpdateCounter);
}

void MissionTab::onCreate() {
    if (Object* parent = object().parent()) menu = parent->getComponent<OnlineMenu>();
    invokeRepeating("UpdateCounter", 0.1f, 0.5f);
}

void MissionTab::onEnable() {
    MissionBox::updateMissions();
    index = MissionBox::selectMissionId();
    if (menu)
        if (const auto* rooms = menu->selectRooms(); rooms && !rooms->empty())
            index = MissionBox::indexOf(
                MissionBox::FindMissionById(static_cast<std::int32_t>(-rooms->front().roomMapNumber)));
    mi = MissionBox::selectMission(index);
    display(index);
}

void MissionTab::display(std::int32_t at) {
    index = at;
    mi = MissionBox::selectMission(at);
    if (mlock) mlock->setActive(!mi.enabled);
    if (play) play->setActive(mi.enabled);
    if (title) title->setText(Localize::T(mi.title).value_or(mi.title));
    if (desc) desc->setText(Localize::T(mi.desc).value_or(mi.desc));
    if (mission) mission->setText(MissionBox::GetMissionDesc(mi));
    if (missionType) {
        const std::string sprite = "5_mis_" + std::to_string(static_cast<int>(mi.type));
        if (missionType->atlas && missionType->atlas->has(sprite)) missionType->setSpriteName(sprite);
    }
    if (Vexa::SS) {
        Ref<MissionTab> self(this);
        Vexa::SS->require("Missions", [self] {
            if (self) self->onLoaded();
        });
    }
    onLoaded();
    if (players) players->object().setActive(!mi.offline);
    UpdateCounter();
}

void MissionTab::onLoaded() {
    if (!preview || !Vexa::SS) return;
    if (Ref<Entity> found = Vexa::SS->loadResource(mi.ico, std::type_index(typeid(Texture))))
        if (Ref<Texture> picture = found.as<Texture>()) preview->texture = picture;
}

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
    if (!players || !lobby || !lobby->hasRoomList()) return;
    players->setValue(Arg(playersIn(mi)));
}

void MissionTab::onPlay() {
    if (Ref<OnlineManager> lobby = OnlineManager::instance()) lobby->PlayMission(mi);
}

void MissionTab::onUnlock() {
    Ref<UnlockMissionDialog> dialog = Mox2UI::FindDialog<UnlockMissionDialog>("dialog_unlock_mission");
    if (!dialog) return;
    dialog->itemCode = fmt::format("m{}", mi.id);
    dialog->object().setActive(true);
}

void MissionTab::UnlockEvent() {
    MissionBox::updateMissions();
    display(index);
}

}  // namespace vexa
