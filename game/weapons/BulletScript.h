#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/weapons/DamageMessage.h"

namespace vexa {

class Collider;
class LineRenderer;
class Object;
class Pawn;
class Template;
struct PhysicsHit;

/// A hitscan shot: in the frame it starts it casts one ray from the muzzle toward the aim point
/// with a random spread, hands the hit its damage with distance fall-off, plays the cube hit
/// sound and sparks, moves its tracer to the hit and, a moment later, pushes loose bodies there.
class BulletScript : public Component {
public:
    static void describe(Type<BulletScript>& type);

    /// Layers of a player's shot, and of every pellet: scenery, cubes, items, vehicles, hit boxes.
    static const std::uint32_t playerShotMask;
    /// Layers of a shot without an avatar owner: every character besides.
    static const std::uint32_t otherShotMask;

    DamageMessage dm;
    float distance = 1000;  ///< length of the ray query, recomputed at start
    Ref<Template> sound;
    Ref<Object> bulletTrace;
    bool traceFollowWeapon = false;
    bool isMonsterShot = false;
    float accuarcy = 0;                  ///< spread, degrees
    float fatalDistance = 1000;          ///< metres of full damage
    Ref<Pawn> owner;                     ///< none for monsters and turrets
    std::optional<glm::vec3> shotPoint;  ///< the aim point; none when the creator gave none
    glm::vec3 hitPos{0.0f};
    glm::vec3 hitDir{0.0f};

    /// Moves the visible shot to its end.
    virtual void BulletTrace(glm::vec3 hitPoint);

    /// The nearest hit along the ray that is not the owner's own.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, PhysicsHit& rch, float length, std::uint32_t layer);
    void DoDamage(Collider& collider, glm::vec3 hitPoint, glm::vec3 hitNormal, float hitDistance,
                  std::int16_t damage);

    void SetDamageParam(DamageMessage& message);
    void sendIsMonsterShot();

protected:
    void onCreate() override;
    void onStart() override;

    /// The aim point the shot uses: the creator's, or straight ahead far away.
    glm::vec3 aimPoint() const;
    /// The spread of this shot applied to the bullet's forward direction.
    glm::vec3 spreadDirection(float degrees) const;
    void ForceBackRigidbodies();
    bool isOwnersCollider(const Collider& collider) const;

private:
    /// What the template says, put back each time the pool hands the bullet out again.
    struct SetUp {
        bool isMonsterShot = false;
        float accuarcy = 0;
        float fatalDistance = 1000;
        Ref<Pawn> owner;
    };
    std::optional<SetUp> templateSetUp_;
};

/// A hitscan shot drawn as a fading beam.
class LaserBulletScript : public BulletScript {
public:
    static void describe(Type<LaserBulletScript>& type);

    std::vector<Ref<LineRenderer>> lr;
    float _time = 0;
    float fadeSpeed = 1;  ///< alpha lost per second

    void BulletTrace(glm::vec3 hitPoint) override;

protected:
    void onUpdate() override;
};

/// A spread of pellets, each its own ray around the shot's direction.
class ShotgunBulletScript : public BulletScript {
public:
    static void describe(Type<ShotgunBulletScript>& type);

    std::int32_t rounds = 8;  ///< pellets, at least 1
    std::vector<glm::vec3> roundsDirections;
    std::vector<glm::vec3> roundsHitPoints;

protected:
    void onStart() override;
    void ForceBackPellets();
};

}  // namespace vexa
