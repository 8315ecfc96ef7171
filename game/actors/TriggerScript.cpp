/*
 * Turns a touch, the use key or another trigger's command into a firing. Touch and use first pass
 * the condition flags and the key check, while commands go straight to TriggerToggleLocal. That
 * method works out the new state, broadcasts it to the decorations and starts one routine for each
 * wire, which waits out the wire's delay before PlayTrigger acts on the target. The flags are
 * derived from the two bit sets of the record, so they must be read again whenever the record
 * changes. The two small components at the end answer the same SetState broadcast.
 */
#include "game/actors/TriggerScript.h"

#include <cmath>

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/account/GameParamsScript.h"
#include "game/core/Localize.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/MatchTypes.h"
#include "game/player/PlayerScript.h"
#include "game/world/VexaStream.h"
#include "game/world/WireScript.h"

namespace vexa {

// The message names must match the strings commandOf returns, since wires reach another trigger by
// name.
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
        .field("toggleDeltaTime", &TriggerScript::toggleDeltaTime)
        .field("wires", &TriggerScript::wires, true)
        .message("Activate", &TriggerScript::Activate)
        .message("Command_On", &TriggerScript::Command_On)
        .message("Command_Off", &TriggerScript::Command_Off)
        .message("Command_Toggle", &TriggerScript::Command_Toggle);
}

void TriggerScript::Init() {
    // Several entry points call this, so whichever comes first does the work. Later calls leave a
    // cube set by SetParameters alone.
    if (initialized) return;
    initialized = true;
    const glm::vec3 p = transform().position();
    // Rounds to the nearest cube, so a position of 4.9999 gives 5, where a plain cast would give
    // 4.
    x = static_cast<std::int32_t>(std::lround(p.x));
    y = static_cast<std::int32_t>(std::lround(p.y));
    z = static_cast<std::int32_t>(std::lround(p.z));
    // A trigger loaded with a saved level or copied keeps only its record: the condition flags are
    // read from it again, or a touch and the use key would never fire it.
    readConditions();
}

void TriggerScript::readConditions() {
    // The bits combine: condActivate 3 sets near and press, condKey 5 asks for red and blue.
    cond1_near = (condActivate & 1) != 0;
    cond1_press = (condActivate & 2) != 0;
    cond1_damage = (condActivate & 4) != 0;
    cond2_red = (condKey & 1) != 0;
    cond2_green = (condKey & 2) != 0;
    cond2_blue = (condKey & 4) != 0;
    cond2_gold = (condKey & 8) != 0;
}

void TriggerScript::SetParameters(int _x, int _y, int _z, int _type, int _state, int _delayTime,
                                  int _condActivate, int _condKey, int _id) {
    // Runs before the record is stored: a first Init afterwards, from onStart for example, would
    // replace the given cube with the object's position.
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
    readConditions();
}

void TriggerScript::SaveMap(VexaStream& bw) {
    // Each value keeps its low eight bits only, so 300 would be stored as 44. The order here must
    // stay that of LoadMap.
    for (int v : {x, y, z, static_cast<int>(type), state, delayTime, condActivate, condKey, id})
        bw.WriteByte(static_cast<std::uint8_t>(v & 0xFF));
}

void TriggerScript::LoadMap(VexaStream& br) {
    int b[9];
    // Reading in a loop fixes the byte order; calls written as arguments of SetParameters could be
    // evaluated in any order.
    for (int& v : b) v = br.ReadByte();
    SetParameters(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8]);
}

// ---- Firing ------------------------------------------------------------------------------------

int TriggerScript::nextState(TriggerType type, int state) {
    // The flip works on states 0 and 1, giving 0, 1, 0 on repeated firings. Teleport and exit keep
    // the state they have.
    switch (type) {
        case TriggerType::on_off:
        case TriggerType::period:
            return 1 - state;
        case TriggerType::on:
        case TriggerType::onByTime:
            return 1;
        case TriggerType::off:
            return 0;
        default:
            return state;
    }
}

const char* TriggerScript::commandOf(TriggerType type) {
    switch (type) {
        case TriggerType::on_off:
            return "Command_Toggle";
        case TriggerType::on:
            return "Command_On";
        case TriggerType::off:
            return "Command_Off";
        // Covers teleport, exit, onByTime and period, for which PlayTrigger sends no command.
        default:
            return "";
    }
}

bool TriggerScript::holdsKeys(const PlayerScript& ps) const {
    return ps.HaveKeys(cond2_red, cond2_green, cond2_blue, cond2_gold);
}

void TriggerScript::onTriggerStay(Ref<Collider> other) {
    Init();
    if (!other || !cond1_near) return;
    BattleControllerScript* match = Vexa::BCS.tryGet();
    PlayerScript* avatar = match ? match->ps.tryGet() : nullptr;
    // The collider may belong to a child of the avatar, so its root object is compared. Anything
    // but the match's own avatar is ignored.
    if (!avatar || &const_cast<Object&>(other->object()).root() != &avatar->object()) return;
    if (!holdsKeys(*avatar)) return;
    // Stored before firing because PlayTrigger looks here for the avatar to teleport.
    lastGOInTrigger = Ref<Object>(&avatar->object());
    TriggerToggleLocal(Ref<PlayerScript>(avatar));
}

void TriggerScript::Activate(Ref<PlayerScript> ps) {
    Init();
    if (!cond1_press) return;
    BattleControllerScript* match = Vexa::BCS.tryGet();
    PlayerScript* avatar = match ? match->ps.tryGet() : nullptr;
    if (!avatar || !holdsKeys(*avatar)) return;
    lastGOInTrigger = Ref<Object>(&avatar->object());
    TriggerToggleLocal(ps);
}

void TriggerScript::TriggerToggleLocal(Ref<PlayerScript> ps) {
    Init();
    const float now = runtime().time();
    // Limits how often a trigger fires, which matters while an avatar keeps standing in it. With
    // the default 0.5, after a firing at 10.0 a call at 10.4 is dropped, not queued, and one at
    // 10.5 fires.
    if (now - lastToggleTime < toggleDeltaTime) return;
    PlayerScript* player = ps.tryGet();
    // Commands arrive without a player, so only a known, dead player stops the firing.
    if (player && player->dead) return;
    const int newState = nextState(type, state);
    // The score and the match message need a mission and a living player; an exit fired by a
    // command only prints the text. The steps below still run for an exit, with its state
    // unchanged.
    if (type == TriggerType::exit) {
        BattleControllerScript* match = Vexa::BCS.tryGet();
        if (match && match->gameType == GameType::mission && player && !player->dead) {
            player->score += 100;
            match->object().sendMessage("TriggerExitReached");
        }
        if (Vexa::GPS) Vexa::GPS->printMessage(Localize::text("trig_mission_exit"), Color{0, 1, 0, 1});
    }
    state = newState;
    // Sent even when the state stays the same: an "on" trigger already at 1 tells its decorations
    // 1 again.
    object().broadcastMessage("SetState", Arg(static_cast<std::int64_t>(state)));
    for (const auto& wire : wires)
        if (wire) startRoutine(_PlayTrigger(wire));
    if (auto sound = object().getComponent<AudioSource>()) {
        sound->Stop();
        sound->Play();
    }
    lastToggleTime = now;
}

Routine TriggerScript::_PlayTrigger(Ref<map::WireScript> wire) {
    // The delay counts fifths of a second, so 10 waits 2 seconds. Zero goes on without waiting.
    const float wait = wire ? wire->delay / 5 : 0;
    if (wait > 0) co_await seconds(wait);
    PlayTrigger(wire);
}

void TriggerScript::PlayTrigger(Ref<map::WireScript> wire) {
    // Looked up again here because the wire may have gone during the wait.
    map::WireScript* w = wire.tryGet();
    if (!w) return;
    if (w->targetType == map::TriggerTargetType::coords) {
        // A wire to coordinates serves teleports only; for other kinds it ends here instead of
        // going on to the commands.
        if (type != TriggerType::teleport) return;
        if (Object* avatar = lastGOInTrigger.tryGet())
            avatar->sendMessage("Teleport",
                                Arg(glm::vec3(w->targetCube.x, w->targetCube.y, w->targetCube.z)));
        return;
    }
    const char* command = commandOf(type);
    if (*command == 0) return;
    if (Object* target = w->targetObj.tryGet()) target->sendMessage(command);
}

// ---- Decorations --------------------------------------------------------------------------------

void TriggerAnimation::describe(Type<TriggerAnimation>& type) {
    type.field("animationON", &TriggerAnimation::animationON)
        .field("animationOFF", &TriggerAnimation::animationOFF)
        .message("SetState", &TriggerAnimation::SetState);
}

void TriggerAnimation::SetState(std::int32_t state) {
    // Any state other than 0 selects the "on" clip. An object without an Animation is left as it
    // is.
    if (auto animation = object().getComponent<Animation>())
        animation->Play(state != 0 ? animationON : animationOFF);
}

void TriggerChangeMaterial::describe(Type<TriggerChangeMaterial>& type) {
    type.field("onMaterial", &TriggerChangeMaterial::onMaterial, true)
        .field("offMaterial", &TriggerChangeMaterial::offMaterial, true)
        .message("SetState", &TriggerChangeMaterial::SetState);
}

void TriggerChangeMaterial::SetState(std::int32_t state) {
    // Assigns one of the two referenced materials rather than altering the current one.
    if (auto renderer = object().getComponent<Renderer>())
        renderer->setSharedMaterial(state != 0 ? onMaterial : offMaterial);
}

}  // namespace vexa
