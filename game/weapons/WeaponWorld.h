#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class ItemPropsScript;
class NetworkObjectScript;
class Object;
class PlayerScript;
class Template;

/// A weapon lying in the level, network-created from the template "WeaponDrop" by an avatar that
/// drops its weapon or by a loot point. Its creation data is [weapon id, skin, ammunition] and,
/// for a drop in a loot point's chest, that point's map-item id. The bomb derives from it.
class WeaponWorld : public NetComponent {
public:
    static void describe(Type<WeaponWorld>& type);

    float destroyDelay = 40;  ///< seconds before the owner removes a drop that is not in a chest
    std::int32_t _skin = -1;  ///< weapon skin, -1 for none
    std::int32_t _bullets = 0;
    bool chest = false;
    std::int32_t boxID = 0;  ///< map-item id of the loot point holding the drop; 0 for none
    std::int32_t weaponId = -1;
    bool _pickedup = false;

    virtual bool canPickup(Ref<PlayerScript> ps);
    virtual void Pickup(Ref<PlayerScript> playerScript);
    void _Pickup(const MessageInfo& info);
    /// Shows the held model of a weapon under the drop.
    void DropWeapon(std::int32_t weapon);
    void DestroyDelay();

    /// Reads creation data from a peer; false when it leaves the drop showing nothing.
    bool readData(const Value::List& data);
    /// Whether the drop shows a weapon that can be taken: false for a creation data that names no
    /// weapon of the table or one without a model.
    bool valid() const { return valid_; }
    /// The model shown under the drop, or none.
    Ref<Object> shown() const { return shown_; }

protected:
    void onStart() override;

private:
    bool valid_ = false;
    Ref<Object> shown_;
};

/// A loot point of a map item: the master client re-rolls it, and each roll closes it or fills it
/// with a weapon drop or with a usable item pick-up; every client shows its open or closed look.
class TestRespawnWeapons : public Component {
public:
    static void describe(Type<TestRespawnWeapons>& type);

    enum class State : std::int32_t { closed = -1, empty = 0, Open = 1 };

    std::vector<std::int32_t> weapons;  ///< weapon ids the point can hold
    std::vector<Ref<Template>> items;   ///< item pick-ups the point can hold (indexes 0 to 9)
    std::int32_t numWeapon = 0;         ///< the last index rolled
    Ref<Object> dropGO;                 ///< the pick-up the point holds now
    std::vector<Ref<Object>> objects;   ///< [0] the open look, [1] the closed look
    Ref<ItemPropsScript> IPS;
    bool initialized = false;
    State state = State::empty;

    void Init();
    /// Re-rolls the point (master client).
    void SetState();
    /// Closes an open point and removes what it holds (master client).
    void SetStateClose();
    /// Puts a weapon in the chest without changing the state (battle royale's start).
    void SetWeaponForBattleRoyale();
    /// Applies a state broadcast by the hub on every client; 255 is the byte form of closed.
    void ChangeItemState(std::int32_t _state);

    /// The item index that a uniform value in 0..1 picks: 20 % for item 0, 10 % each for items 1
    /// to 7 and 5 % each for items 8 and 9.
    static std::int32_t itemIndexFor(float v);

protected:
    void onStart() override;

private:
    /// Network-creates the weapon drop for `weapons[numWeapon]` in the chest.
    Object* placeWeapon();
};

/// An ammunition spawn point carrying a weighted table of ammunition templates. It only prepares
/// the cumulative table; nothing in the game asks it to spawn.
class BulletsRespawnScript : public Component {
public:
    static void describe(Type<BulletsRespawnScript>& type);

    float nextRespawnTime = 0;
    float prerespawnDelay = 10;
    float respawnPeriod = 0;
    std::vector<Ref<Template>> respawnGO;
    std::vector<float> respawnRandomWeight;
    float respawnSumWeight = 0;
    std::vector<float> respawnRandomRange;  ///< one longer than the weights: running sums from 0
    std::vector<std::int32_t> respawnNumBullets;
    std::vector<std::int32_t> respawnAmountOfBullets;
    Ref<Object> currentRespawnGO;
    Ref<NetworkObjectScript> NO;
    Ref<ItemPropsScript> IPS;
    std::int32_t numRespawn = 0;
    bool initialized = false;

protected:
    void onStart() override;
};

/// Makes the displayed model of a pick-up hover and turn.
class WeaponOnTheMapScript : public Component {
public:
    static void describe(Type<WeaponOnTheMapScript>& type);

    float flyingHeightAmp = 0.2f;
    float flyingHeightPeriod = 2;      ///< seconds
    float flyingRotationSpeed = 1.5f;  ///< radians per second
    float height = 0.5f;

    /// The hover height above the parent at game time t.
    float heightAt(float t) const;

protected:
    void onUpdate() override;
};

}  // namespace vexa
