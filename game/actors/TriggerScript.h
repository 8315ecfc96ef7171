#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/actors/GameMapItem.h"

namespace vexa {

class Animation;
class Material;
class PlayerScript;

namespace map {
class WireScript;
}

enum class TriggerType : std::int32_t {
    on_off = 0,
    on = 1,
    off = 2,
    teleport = 3,
    exit = 4,
    onByTime = 5,
    period = 6
};

/// A switch on a cube that fires its wires. Its record is nine bytes: the cube, kind, state, delay,
/// the two condition bit sets and its id.
class TriggerScript : public GameMapItem {
public:
    static void describe(Type<TriggerScript>& type);

    std::int32_t x = 0, y = 0, z = 0;
    TriggerType type = TriggerType::on_off;
    std::int32_t state = 0;
    std::int32_t delayTime = 0;
    std::int32_t condActivate = 0;  ///< bits: 1 near, 2 press, 4 damage
    std::int32_t condKey = 0;       ///< bits: 1 red, 2 green, 4 blue, 8 gold
    std::int32_t id = -1;
    std::vector<Ref<map::WireScript>> wires;  ///< the wires that start here, in the order they were linked
    bool initialized = false;
    bool cond1_near = false, cond1_press = false, cond1_damage = false;
    bool cond2_red = false, cond2_green = false, cond2_blue = false, cond2_gold = false;
    float lastToggleTime = 0;
    float toggleDeltaTime = 0.5f;
    Ref<Object> lastGOInTrigger;  ///< the avatar that last fired it by touch or use; a teleport's target

    /// Once: takes the cube from the object's position.
    void Init();
    void SetupItem() { Init(); }
    /// Triggers keep nothing beyond their record.
    void SaveTrigger() {}
    void SetParameters(int _x, int _y, int _z, int _type, int _state, int _delayTime, int _condActivate,
                       int _condKey, int _id);

    void SaveMap(VexaStream& bw) override;
    void LoadMap(VexaStream& br) override;

    /// The use key of the local player.
    void Activate(Ref<PlayerScript> ps);
    /// Commands from another trigger's wires; all three fire it the same way.
    void Command_On() { TriggerToggleLocal({}); }
    void Command_Off() { TriggerToggleLocal({}); }
    void Command_Toggle() { TriggerToggleLocal({}); }
    /// Fires: new state, decorations told, wires played after their delays. `ps` may be none.
    void TriggerToggleLocal(Ref<PlayerScript> ps);
    /// Plays one wire now: a teleport of the avatar that fired it, or the command of this kind.
    void PlayTrigger(Ref<map::WireScript> wire);

    /// The state a firing of that kind gives, from the current one.
    static int nextState(TriggerType type, int state);
    /// The command the wires of that kind send, empty for kinds without one.
    static const char* commandOf(TriggerType type);

protected:
    void onStart() override { Init(); }
    void onTriggerStay(Ref<Collider> other) override;

private:
    Routine _PlayTrigger(Ref<map::WireScript> wire);
    /// The condition flags, from `condActivate` and `condKey`.
    void readConditions();
    bool holdsKeys(const PlayerScript& ps) const;
};

/// A decoration of a trigger that plays one of two clips by the trigger's state.
class TriggerAnimation : public Component {
public:
    static void describe(Type<TriggerAnimation>& type);
    std::string animationON, animationOFF;
    void SetState(std::int32_t state);
};

/// A decoration of a trigger that takes one of two materials by the trigger's state.
class TriggerChangeMaterial : public Component {
public:
    static void describe(Type<TriggerChangeMaterial>& type);
    Ref<Material> onMaterial, offMaterial;
    void SetState(std::int32_t state);
};

}  // namespace vexa
