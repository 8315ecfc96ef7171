/*
 * Gives the avatar code short lookups of the room, the match and the weapon table that cope with
 * any of them being absent. Nothing is cached: each call asks the runtime or the Vexa references
 * again. The HUD, the mode, the game type and messages to the match all go through match(), so
 * without a match they yield nullptr, the shooter values or no action.
 */
#include "game/player/PlayerCombat.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/account/InventoryScript.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa::combat {

RoomClient* room(const Runtime& runtime) {
    RoomNet* net = runtime.service<RoomNet>();
    if (!net || !net->client().inRoom()) return nullptr;
    return &net->client();
}

bool offline(const Runtime& runtime) {
    RoomNet* net = runtime.service<RoomNet>();
    return net && net->client().offlineMode();
}

BattleControllerScript* match() { return Vexa::BCS.tryGet(); }

UIHUD* hud() {
    BattleControllerScript* bcs = match();
    return bcs ? bcs->hud.tryGet() : nullptr;
}

GameMode gameMode() {
    BattleControllerScript* bcs = match();
    return bcs ? bcs->gameMode : GameMode::shooter;
}

GameType gameType() {
    BattleControllerScript* bcs = match();
    return bcs ? bcs->gameType : GameType::shooter;
}

WeaponParamsObj* weapon(std::int32_t id) {
    InventoryScript* is = Vexa::IS.tryGet();
    // Ids also arrive in room messages, so both ends are checked before indexing: of 40 entries,
    // 39 is the last valid id. An entry in range may still be empty and then gives nullptr.
    if (!is || id < 0 || static_cast<std::size_t>(id) >= is->weaponParams.size()) return nullptr;
    return is->weaponParams[static_cast<std::size_t>(id)].tryGet();
}

std::int32_t weaponCount() {
    InventoryScript* is = Vexa::IS.tryGet();
    return is ? static_cast<std::int32_t>(is->weaponParams.size()) : 0;
}

bool hasNetTemplate(std::string_view name) {
    const ObjectsHolderScript* oh = Vexa::OH.tryGet();
    if (!oh) return false;
    for (const Ref<Template>& t : oh->netObjectTemplates)
        if (t && t->name() == name) return true;
    return false;
}

void toMatch(std::string_view message, const Arg& arg) {
    if (BattleControllerScript* bcs = match()) bcs->object().sendMessage(message, arg);
}

void toHolder(std::string_view message, const Arg& arg) {
    if (ObjectsHolderScript* oh = Vexa::OH.tryGet()) oh->object().broadcastMessage(message, arg);
}

}  // namespace vexa::combat
