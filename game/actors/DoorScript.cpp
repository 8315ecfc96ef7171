/*
 * Turns a player's use or a monster's push into a wanted door state, and separately carries a
 * given state out. Both entry points work out the actor's side of the door and pass the choice to
 * the match's hub, or apply it directly where there is none. ChangeItemState stores the state,
 * turns the wings, switches the navigation obstacle and plays the sound. The double door replaces
 * just the wing turning and shares the rest.
 */
#include "game/actors/DoorScript.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/navigation/NavComponents.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/actors/ItemPropsScript.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/NetworkObjectScript.h"
#include "game/player/Pawn.h"
#include "game/player/PlayerScript.h"

namespace vexa {

namespace {

/// Sounds of a door moving while the level is still being set up stay silent.
constexpr float kSilentAfterLoad = 5;

glm::quat aboutUp(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

}  // namespace

void DoorScript::describe(Type<DoorScript>& type) {
    type.field("IPS", &DoorScript::IPS, true)
        .field("door", &DoorScript::door)
        .field("doorStrength", &DoorScript::doorStrength)
        .field("soundOpen", &DoorScript::soundOpen, true)
        .field("soundClose", &DoorScript::soundClose, true)
        .field("Obstacle", &DoorScript::Obstacle, true)
        .message("Activate", &DoorScript::Activate)
        .message("MonsterHit", &DoorScript::MonsterHit)
        .message("ChangeItemState", &DoorScript::ChangeItemState)
        .message("ClearWorldProps", &DoorScript::ClearWorldProps);
}

void DoorDoubleScript::describe(Type<DoorDoubleScript>& type) {
    type.field("doorLeft", &DoorDoubleScript::doorLeft).field("doorRight", &DoorDoubleScript::doorRight);
}

void DoorScript::Init() {
    // The entry points call this too, so a message that arrives before onStart still finds the
    // components looked up.
    if (initialized) return;
    initialized = true;
    IPS = object().getComponent<ItemPropsScript>();
    Obstacle = object().getComponent<NavMeshObstacle>();
}

// A closed door with the actor at local x = 0.8 gives 1; x = -0.8 or exactly 0 gives 2. An open
// door gives 0 from either side.
int DoorScript::chooseState(int currentState, glm::vec3 localDirection) {
    if (currentState != 0) return 0;
    return localDirection.x > 0 ? 1 : 2;
}

// The right wing rests at 180, so the two swing in opposite senses: state 1 takes the left from 0
// to -90 and the right from 180 to 270. An unknown state leaves the outputs untouched.
bool DoorScript::wingAngles(int state, float& single, float& left, float& right) {
    switch (state) {
        case 0:
            single = 0, left = 0, right = 180;
            return true;
        case 1:
            single = -90, left = -90, right = 270;
            return true;
        case 2:
            single = 90, left = 90, right = 90;
            return true;
        default:
            return false;
    }
}

void DoorScript::request(glm::vec3 actorPos) {
    if (!IPS) return;
    // Undoing the door's rotation makes the side independent of how the item was placed.
    const glm::vec3 local = glm::inverse(transform().rotation()) * (actorPos - transform().position());
    const int state = chooseState(IPS->state, local);
    BattleControllerScript* match = Vexa::BCS.tryGet();
    if (NetworkObjectScript* hub = match ? match->NO.tryGet() : nullptr) {
        hub->ChangeItemState(IPS->id, state);
        return;
    }
    // A level shown outside a match has no hub; the state applies here at once.
    ChangeItemState(state);
}

void DoorScript::Activate(Ref<PlayerScript> ps) {
    Init();
    if (PlayerScript* p = ps.tryGet()) request(p->transform().position());
}

void DoorScript::MonsterHit(Ref<Pawn> ms) {
    Init();
    Pawn* monster = ms.tryGet();
    // The strength test also keeps zero and negative values out of the unsigned cast below.
    if (!monster || doorStrength < 1) return;
    if (random_.below(static_cast<std::uint32_t>(doorStrength)) != 1) return;
    request(monster->transform().position());
}

bool DoorScript::turnWings(int state) {
    float single = 0, left = 0, right = 0;
    if (!door) return false;
    if (wingAngles(state, single, left, right)) door->transform().setLocalRotation(aboutUp(single));
    // An unknown state also returns true; false stands for a missing wing alone.
    return true;
}

bool DoorDoubleScript::turnWings(int state) {
    float single = 0, left = 0, right = 0;
    if (!doorLeft || !doorRight) return false;
    if (wingAngles(state, single, left, right)) {
        doorLeft->transform().setLocalRotation(aboutUp(left));
        doorRight->transform().setLocalRotation(aboutUp(right));
    }
    return true;
}

void DoorScript::ChangeItemState(std::int32_t newState) {
    Init();
    if (IPS) IPS->state = newState;
    if (!turnWings(newState)) return;
    // An unknown state has been stored by now but changes neither obstacle nor sound.
    if (newState < 0 || newState > 2) return;
    if (Obstacle) Obstacle->setEnabled(newState == 0);
    if (runtime().timeSinceLevelLoad() <= kSilentAfterLoad) return;
    Template* sound = (newState == 0 ? soundClose : soundOpen).tryGet();
    if (sound) runtime().instantiate(*sound, transform().position(), glm::quat(1, 0, 0, 0));
}

}  // namespace vexa
