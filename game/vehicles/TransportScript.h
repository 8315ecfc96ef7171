#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Ref.h"
#include "game/player/IOwnedByPlayer.h"
#include "game/weapons/DamageMessage.h"

namespace vexa {

class AudioSource;
class Object;
class PlayerScript;
class SimpleCarScript;
class Template;
class Transform;
class PhysicDriver;

/// The seat table of a vehicle as the master client arbitrates it: a seat is free when its id is 0.
namespace seats {
/// The first free seat, or -1 when every seat is taken.
int firstFree(const std::vector<std::int32_t>& ids);
/// The lowest seat held by `playerId`, or -1. Id 0 and negative ids hold nothing.
int seatOf(const std::vector<std::int32_t>& ids, std::int32_t playerId);
/// A seat number received from a peer names a seat of this vehicle.
bool valid(const std::vector<std::int32_t>& ids, int seat);
/// Damage passed on to the occupants: the hit divided by the defence rate, toward zero.
std::int16_t occupantDamage(std::int16_t damage, float defenceRate);
}  // namespace seats

/// The networked base of every vehicle of a match. The master client owns it (damage, health,
/// death, answers to late joiners); the client of the player in seat 0 simulates it, or the owner
/// while that seat is empty. Seats are granted by the master client only.
class TransportScript : public NetComponent, public IOwnedByPlayer {
public:
    static void describe(Type<TransportScript>& type);

    std::int32_t transportId = -1;
    Ref<PhysicDriver> pd;
    std::int32_t transportType = 0;
    std::int32_t transportOwner = 0;
    float transportHealth = 0;
    std::int32_t maxDrivers = 1;
    std::vector<Ref<Object>> driversGO;
    std::vector<std::int32_t> driversId;
    std::vector<Ref<Object>> driverTransform;
    std::vector<glm::vec3> driverExitVector;
    std::vector<int> driverCanUseOwnWeapon;  ///< per seat, 1 where the occupant keeps his weapon
    std::vector<int> driverIsHidden;         ///< per seat, 1 where the occupant is hidden
    std::vector<Ref<Object>> driverCameraTransform;
    float defenceRate = 3;
    std::int32_t initMaxHealth = 500;
    Ref<Template> ragDoll;
    std::int32_t pointsForKillMe = 30;
    bool initialized = false;
    bool isDead = false;
    Ref<Object> _ragDoll;

    // ---- Virtual operations --------------------------------------------------------------------
    Ref<Pawn> getOwner() override;
    virtual void TransportDrive(int driverNum) { (void)driverNum; }
    virtual void TransportInit() {}
    virtual void TransportUpdate(int numPlace) { (void)numPlace; }
    virtual void AnimateDriver(int numDriver, PlayerScript& driver) {
        (void)numDriver;
        (void)driver;
    }
    virtual void LateAnimateDriver(int numDriver, PlayerScript& driver) {
        (void)numDriver;
        (void)driver;
    }
    virtual void TransportGUI(int numPlace) { (void)numPlace; }
    virtual void NetSender(int numPlace) { (void)numPlace; }
    virtual void TransportLateUpdate(int numPlace);
    virtual bool isHideWeapon(int transportToDrivePlace);

    // ---- Operations ----------------------------------------------------------------------------
    void Init();
    void TryToDrive(std::int32_t playerId);
    void TryChangePlace(std::int32_t oldPlace, std::int32_t newPlace);
    void ExitDrive(std::int32_t playerId);
    void GetInTransport(std::int32_t playerId, std::int32_t placeToDrive);
    void ChangePlace(std::int32_t oldPlace, std::int32_t newPlace, std::int32_t playerId);
    void SendNoPlaceToDrive(std::int32_t playerId);
    void SendMeParams();
    void HereAreMyParams(std::int32_t id, std::int32_t owner, float health,
                         const std::vector<std::int32_t>& ids);
    void Die(std::int32_t id_killer, std::int32_t myPoints);
    void ExitAll();
    Ref<Object> GetDriveTransform(int driverNum) const;
    PlayerScript* hasPlayer() const;
    /// Network-destroys the vehicle; invoked by name after its death.
    void DestroyTransport();
    static void CopyTransformsRecurse(Transform& src, Transform& dst);
    int health();
    int maxHealth();
    /// This client owns the vehicle (the master client), or there is no room.
    bool owned() const;
    /// This client speaks for seat 0: its player sits there, or the seat is empty and it owns the car.
    bool simulates() const;
    /// The seat the local player holds, or -1.
    int localSeat() const;

    // Named messages.
    void TryToDriveMsg(std::int32_t playerId) { TryToDrive(playerId); }
    void ApplyDamage(DamageMessage& dm);
    void ApplyFlash(glm::vec3 pos);
    void SetRespawnNum(std::int32_t id);
    void SetHealthMultiplier(std::int32_t) {}
    void SetDamageMultiplier(std::int32_t) {}
    void TransportNetSend();
    void ClearEmptyDrivers();

    // Room receivers.
    void _TryToDrive(std::int32_t playerId, const MessageInfo& info);
    void _GetInTransport(std::int32_t playerId, std::int32_t placeToDrive, const MessageInfo& info);
    void _SendNoPlaceToDrive(std::int32_t playerId, const MessageInfo& info);
    void _TryChangePlace(std::int32_t oldPlace, std::int32_t newPlace, const MessageInfo& info);
    void _ChangePlace(std::int32_t oldPlace, std::int32_t newPlace, std::int32_t playerId,
                      const MessageInfo& info);
    void _ExitDrive(std::int32_t playerId, const MessageInfo& info);
    void _SendMeParams(const MessageInfo& info);
    void _HereAreMyParams(std::int32_t id, std::int32_t owner, float health, const Value& ids,
                          const MessageInfo& info);
    void _ApplyDamage(std::int16_t damage, std::int32_t id_killer, std::int32_t team, std::int16_t weaponType,
                      const MessageInfo& info);
    void _Die(std::int32_t id_killer, std::int32_t myPoints, const MessageInfo& info);

protected:
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onGui() override;
    void onDestroy() override;

    /// The sender of a room message owns the avatar whose online id is given; a direct call passes.
    bool sentByOwnerOf(std::int32_t playerId, const MessageInfo& info) const;
    /// The sender of a gunner's or driver's state: while seat 0 holds an avatar here, only its owner
    /// speaks for the vehicle; a direct call passes.
    bool sentBySeatZero(const MessageInfo& info) const;
    bool inRoom() const;
    void engineSound();
    Ref<AudioSource> audio_;

private:
    int _health = 0;
    int _maxHealth = 0;
    void makeSeats();
};

/// Sits on a child object of a vehicle and takes the layer of its driver, or the spectators' layer
/// while nobody drives.
class PhysicDriver : public Component {
public:
    static void describe(Type<PhysicDriver>& type);
    Ref<SimpleCarScript> SCS;
    Ref<Object> driver;
    void setDriver(Ref<Object> driver);

protected:
    void onStart() override;
};

/// The avatar with the given online id among the objects tagged "Player", or none.
PlayerScript* findAvatar(Runtime& runtime, std::int32_t onlineId);
/// A live vehicle tagged "Transport" carries this spawn point's id.
bool vehicleServes(const Runtime& runtime, std::int32_t pointId);

}  // namespace vexa
