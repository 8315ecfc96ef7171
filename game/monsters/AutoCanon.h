#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "game/player/IOwnedByPlayer.h"
#include "game/player/Pawn.h"
#include "game/weapons/DamageMessage.h"

namespace vexa {

class AudioClip;
class Light;
class ParticleSystem;
class PlayerScript;
class Template;

/// An automatic gun that a player deploys: once a second it picks the nearest hostile combatant
/// in range that it can see, turns its head toward it and fires while aimed, until its shots run
/// out or it is destroyed. Its deploying client runs it; the others follow the head and replay
/// the shots.
class AutoCanon : public Pawn, public IOwnedByPlayer {
public:
    static void describe(Type<AutoCanon>& type);

    Ref<Object> head;
    Ref<Object> trunk;
    float rotetionSpeed = 200;  ///< degrees per second
    Ref<ParticleSystem> muzzleFlash;
    double _muzzleFlashTime = 0;
    Ref<Light> lightObj;
    float _lightTime = 0;
    Ref<Object> shotPoint;
    Ref<Pawn> _ps;
    std::int32_t shootDamage = 10;
    std::int32_t maxAmmo = 100;
    std::int32_t _ammo = 0;
    std::int32_t _health = 0;
    Ref<AudioClip> shot;
    bool aimAtFloor = false;
    Ref<PlayerScript> _owner;
    float shootDelay = 1;
    Ref<Template> bulletGO;
    float nextShoot = 0;
    float accuarcy = 1;
    float fatalDistance = 10;
    float minShotDist = 30;
    std::int32_t maxHealth = 30;
    Ref<Template> ragdoll;

    int getTeam() override;
    Ref<Pawn> getOwner() override;

    void Aim();
    void FireGun(glm::vec3 aimPoint);
    void _FireGun(glm::vec3 aimPoint, const MessageInfo& info);
    void WeaponShot(const Ref<Template>& bullet, glm::vec3 aimPoint, DamageMessage dm, bool copy);
    glm::vec3 calcAimPoint() const;
    void ApplyDamage(const DamageMessage& dm);
    void _ApplyDamage(std::int16_t damage, const MessageInfo& info);
    void _Die(const MessageInfo& info);
    void Remove();
    void Renew();
    void OwnerIsDead() { invoke("Remove", 1); }
    void SetOwner(Ref<PlayerScript> owner);

    /// The direction the head looks along toward an aim point: level when near, the rise limited
    /// to 2 units when far.
    static glm::vec3 aimDirection(glm::vec3 fromTurret, glm::vec3 aimPoint);

protected:
    void onStart() override;
    void onUpdate() override;
    void onObserve(ObservedStream& stream, const MessageInfo& info) override;

private:
    void die();
    bool ownsView() const;
    Routine findOwner();
};

}  // namespace vexa
