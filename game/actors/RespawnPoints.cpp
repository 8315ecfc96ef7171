/*
 * Records which cube a monster or transport spawn point stands on and, for transports, creates the
 * vehicle on order. Init reads the cube once from the transform, so the point must be in place
 * before it runs. A transport's Init also fetches the id that OrderToCreateTransport later hands
 * to the vehicle, so it belongs before the first order.
 */
#include "game/actors/RespawnPoints.h"

#include <cmath>

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/actors/ItemPropsScript.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"

namespace vexa {

namespace {

template <class Point>
void takeCube(Point& point) {
    const glm::vec3 p = point.transform().position();
    // To the nearest whole number, a half going to the even neighbour.
    point.x = static_cast<std::int32_t>(std::nearbyint(p.x));
    point.y = static_cast<std::int32_t>(std::nearbyint(p.y));
    point.z = static_cast<std::int32_t>(std::nearbyint(p.z));
}

}  // namespace

void MonsterRespawnScript::describe(Type<MonsterRespawnScript>& type) {
    type.field("rot", &MonsterRespawnScript::rot, true)
        .field("type", &MonsterRespawnScript::type, true)
        .field("state", &MonsterRespawnScript::state, true)
        .field("respawnTime", &MonsterRespawnScript::respawnTime, true)
        .field("healthMultiplier", &MonsterRespawnScript::healthMultiplier, true)
        .field("damageMultiplier", &MonsterRespawnScript::damageMultiplier, true);
}

void MonsterRespawnScript::Init() {
    if (initialized) return;
    takeCube(*this);
    initialized = true;
}

void TransportRespawnScript::describe(Type<TransportRespawnScript>& type) {
    type.field("rot", &TransportRespawnScript::rot, true)
        .field("type", &TransportRespawnScript::type, true)
        .field("state", &TransportRespawnScript::state, true)
        .field("respawnTime", &TransportRespawnScript::respawnTime, true)
        .field("healthMultiplier", &TransportRespawnScript::healthMultiplier, true)
        .field("damageMultiplier", &TransportRespawnScript::damageMultiplier, true);
}

void TransportRespawnScript::Init() {
    if (initialized) return;
    if (auto props = object().getComponent<ItemPropsScript>()) id = props->id;
    // A hub that was already set is kept; without a match the field stays empty and Init still
    // counts as done.
    if (!NO && Vexa::BCS) NO = Vexa::BCS->NO;
    takeCube(*this);
    initialized = true;
}

void TransportRespawnScript::OrderToCreateTransport() {
    // The type is read again for each order, so a later change to the descriptor takes effect;
    // without a descriptor the point's own value is used.
    if (auto props = object().getComponent<ItemPropsScript>()) type = props->type;
    if (!Vexa::OH) return;
    const ObjectsHolderScript::TransportDesc* row = nullptr;
    for (const auto& desc : Vexa::OH->transportPrefabs)
        if (desc.type == type) row = &desc;  // the last matching row wins
    if (!row) return;
    const glm::vec3 position = transform().position();
    const glm::quat rotation = transform().rotation();
    Object* vehicle = nullptr;
    RoomNet* net = runtime().service<RoomNet>();
    // In a room the vehicle is created through the network by its row name; otherwise it is built
    // from the row's template in this runtime alone.
    if (net && net->client().inRoom()) {
        vehicle = net->instantiate(row->name(), position, rotation, 0, {}, true);
    } else if (Ref<Template> tpl = row->go.get()) {
        vehicle = &runtime().instantiate(*tpl, position, rotation);
    }
    if (!vehicle) return;
    // The settings follow as messages because the vehicle has to exist first; when nothing was
    // created, the return above skips them.
    vehicle->sendMessage("SetRespawnNum", Arg(id));
    vehicle->sendMessage("SetHealthMultiplier", Arg(healthMultiplier));
    vehicle->sendMessage("SetDamageMultiplier", Arg(damageMultiplier));
}

}  // namespace vexa
