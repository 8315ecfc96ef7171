#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/base/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class ItemPropsScript;
class NavMeshObstacle;
class Pawn;
class PlayerScript;
class Template;

/// A hinged door item. Its state lives in the item's descriptor (0 closed, 1 and 2 open one way or
/// the other) and changes only through the hub's item-state message, so every client turns the
/// wing alike. A closed door blocks the monsters' navigation.
class DoorScript : public Component {
public:
    static void describe(Type<DoorScript>& type);

    Ref<ItemPropsScript> IPS;
    Ref<Object> door;                ///< the wing, turned about its local vertical axis
    std::int32_t doorStrength = 10;  ///< a monster's push opens it with chance 1 in this
    Ref<Template> soundOpen, soundClose;
    Ref<NavMeshObstacle> Obstacle;
    bool initialized = false;

    void Init();
    void Activate(Ref<PlayerScript> ps);
    /// A monster walking into the door; takes the monster as a combatant.
    void MonsterHit(Ref<Pawn> ms);
    void ChangeItemState(std::int32_t newState);
    void ClearWorldProps() {}

    /// The state a request from an actor at `actorPos` asks for: closed when open, else open away
    /// from the actor.
    static int chooseState(int currentState, glm::vec3 localDirection);
    /// The wing angle of a state about the vertical axis, for the single wing and the two wings.
    static bool wingAngles(int state, float& single, float& left, float& right);

protected:
    void onStart() override { Init(); }
    /// Turns the wings to the angles of that state; false when the wings are missing.
    virtual bool turnWings(int state);
    void request(glm::vec3 actorPos);
    Random random_{0x5eed};
};

/// A door with two wings, one turned each way.
class DoorDoubleScript : public DoorScript {
public:
    static void describe(Type<DoorDoubleScript>& type);
    DoorDoubleScript() { doorStrength = 15; }
    Ref<Object> doorLeft, doorRight;

protected:
    bool turnWings(int state) override;
};

}  // namespace vexa
