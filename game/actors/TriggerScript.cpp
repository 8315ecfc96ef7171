#include "game/actors/TriggerScript.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/world/VexaStream.h"

namespace vexa {

void TriggerScript::describe(Type<TriggerScript>& type) {
    type.field("x", &TriggerScript::x)
        .field("y", &TriggerScript::y)
        .field("z", &TriggerScript::z)
        .field("type", &TriggerScript::type)
        .field("state", &TriggerScript::state)
        .field("delayTime", &TriggerScript::delayTime)
        .field("condActivate", &TriggerScript::condActivate)
        .field("condKey", &TriggerScript::condKey)
        .field("id", &TriggerScript::id)
        .field("toggleDeltaTime", &TriggerScript::toggleDeltaTime);
}

void TriggerScript::Init() {
    if (initialized) return;
    initialized = true;
    const glm::vec3 p = transform().position();
    x = static_cast<std::int32_t>(std::lround(p.x));
    y = static_cast<std::int32_t>(std::lround(p.y));
    z = static_cast<std::int32_t>(std::lround(p.z));
}

void TriggerScript::SetParameters(int _x, int _y, int _z, int _type, int _state, int _delayTime,
                                  int _condActivate, int _condKey, int _id) {
    Init();
    x = _x;
    y = _y;
    z = _z;
    type = static_cast<TriggerType>(_type);
    state = _state;
    delayTime = _delayTime;
    condActivate = _condActivate;
    condKey = _condKey;
    id = _id;
    cond1_near = (condActivate & 1) != 0;
    cond1_press = (condActivate & 2) != 0;
    cond1_damage = (condActivate & 4) != 0;
    cond2_red = (condKey & 1) != 0;
    cond2_green = (condKey & 2) != 0;
    cond2_blue = (condKey & 4) != 0;
    cond2_gold = (condKey & 8) != 0;
}

void TriggerScript::SaveMap(VexaStream& bw) {
    for (int v : {x, y, z, static_cast<int>(type), state, delayTime, condActivate, condKey, id})
        bw.WriteByte(static_cast<std::uint8_t>(v & 0xFF));
}

void TriggerScript::LoadMap(VexaStream& br) {
    int b[9];
    for (int& v : b) v = br.ReadByte();
    SetParameters(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8]);
}

}  // namespace vexa
