#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/actors/GameMapItem.h"
#include "game/match/GameTypeControllerBase.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/WeaponScript.h"
#include "game/weapons/WeaponWorld.h"

namespace vexa {

class BoxCollider;
class Collider;
class Template;
class PlayerScript;

/// The bomb in the world: planted and counting down, or dropped by a dead carrier as a pick-up
/// for the attackers, taken like any dropped weapon. Defenders defuse a planted one by holding the
/// use action on it.
class BombScript : public WeaponWorld {
public:
    static void describe(Type<BombScript>& type);

    BombScript() { weaponId = 26; }

    float explosionRadius = 4;
    std::int32_t damage = 60;
    float reloadTime = 10;  ///< seconds of defusing
    float timeToExplosion = 0;
    DamageMessage dm;
    std::int32_t playerId = 0;
    Ref<Template> explosion;
    bool armed = true;
    bool activated = true;  ///< planted; false for a dropped one lying as a pick-up
    Ref<Object> activatedGO;
    bool _init = false;
    float rechargingWeaponStart = 0;
    float rechargingWeaponTick = 0;
    bool _exploded = false;

    bool CanActivate(const PlayerScript& player) const;
    bool canPickup(Ref<PlayerScript> player) override;
    void Pickup(Ref<PlayerScript> player) override;
    void ActivateByPlayer(PlayerScript& player);
    void DrawActivity(PlayerScript& player);
    /// From the avatar's use ray, [avatar, use held]: a bomb it may disarm marks its activity,
    /// works on the disarming while the use is held and shows the progress.
    void DisarmBy(const Arg& use);
    void BombDisarm();
    void _BombDisarm(const MessageInfo& info);
    void Remove();
    void _Remove(const MessageInfo& info);
    void DoExplosion();
    void _DoExplosion(const MessageInfo& info);
    void BecomeStatic();
    void SetPlayerId(std::int32_t id) { playerId = id; }
    static float bombCountdownSeconds();

protected:
    void onStart() override;
    void onUpdate() override;
};

/// The bomb in the hand of an attacker: held fire while looking at the floor of a bomb site lays it
/// there after `reloadTime` seconds, unless the carrier lets go, walks off or the site closes.
class WeaponBomb : public WeaponScript {
public:
    static void describe(Type<WeaponBomb>& type);

    bool _init = false;  ///< laying in progress
    float rechargingWeaponStart = 0;
    float reloadTime = 5;                          ///< seconds of laying
    std::string prefabName = "Assets26/BombDrop";  ///< the networked object of the laid bomb
    glm::vec3 _initialPos{0};

    static constexpr float kLayReach = 2;      ///< how far the camera ray looks for the floor
    static constexpr float kStayReach = 2.2f;  ///< how far the carrier may move while laying

    void WeaponShot(Template& bulletGO, glm::vec3 hitPoint, const DamageMessage& dm) override;
    void PrimaryAttack(std::int32_t numWeapon, glm::vec3 shotPoint, const DamageMessage& dm) override;
    /// Whether a surface with this normal faces up enough to take the bomb.
    static bool facesUp(glm::vec3 normal);
    /// Begins laying at a floor point, when the mode lets the carrier plant here.
    bool BeginLaying(glm::vec3 floorPoint);
    /// One frame of laying on the carrier's client; true on the frame the bomb is laid.
    bool Lay(bool fireHeld, glm::vec3 carrierPos);
    void UpdateHUD();

protected:
    void onUpdate() override;

private:
    PlayerScript* carrier() const;
};

/// A bomb site of the level; it never collides in play. Its record is its cube, three bytes.
class BombRespawnScript : public GameMapItem {
public:
    static void describe(Type<BombRespawnScript>& type);

    std::int32_t x = 0, y = 0, z = 0;
    Ref<Collider> col;

    void SaveMap(VexaStream& bw) override;
    void LoadMap(VexaStream& br) override;
    void SetParameters(int, int, int) {}

protected:
    void onStart() override;
    void onUpdate() override;
};

/// The bomb mode: rounds refereed by the master client. Red attacks with the bomb, blue defends;
/// a round's winner scores 1 and the first team at 10 takes the match.
class BombController : public TeamControllerBase {
public:
    static void describe(Type<BombController>& type);

    enum class BombProcess : std::int32_t { start = 0, game = 1, restart = 2 };

    std::vector<Ref<Object>> bombPlant;
    static constexpr std::int32_t BOMB_ID = 26;
    static constexpr float bombCountdownTime = 60;
    bool initialized = false;
    std::array<std::int32_t, 2> playersDead{};
    BombProcess process = BombProcess::start;
    Ref<PlayerScript> bomber;
    std::int32_t _bombPlantedCnt = 0;
    double _bombExplodeTime = 0;
    /// This client's match has ended by the score; later round restarts are not played.
    bool _matchOver = false;

    void Initialize() override;
    void BeginGame() override;
    void EnterGame(std::int32_t team) override;
    void PlayerSpawned(Ref<PlayerScript>) override {}
    bool DropStuff(Ref<PlayerScript> avatar, const std::map<std::int32_t, std::int32_t>& weapons) override;
    bool canPlant(glm::vec3 pos) const;
    bool canDisarm(const BombScript* bomb, const PlayerScript& player) const;
    void BombPlanted();
    void BombDisarm();
    void BombExplode(BombScript& bomb);
    void RespawnAll();
    void UpdateHUD();
    void OnMasterSwitched(const Arg& player);
    bool ignoresRoundRestart() const override { return _matchOver; }

protected:
    void onStart() override;
    void onUpdate() override;
    Routine _EndRoundAndRestart() override;

private:
    void masterTick();
    void endMatchByScore(std::int32_t winningTeam);
};

}  // namespace vexa
