#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/player/Pawn.h"

namespace vexa {

class Animator;
class AudioClip;
class AudioSource;
class Collider;
class NavMeshAgent;
class PlayerScript;
class RagdollSwitch;
class Rigidbody;
class Template;
struct DamageMessage;
struct FreezeStruct;

/// The base of every monster and of the ally bot: a combatant that walks the level's navigation
/// mesh, hunts players, strikes in melee, takes damage, can be frozen or knocked down and dies
/// into a ragdoll or a burst of gore. The client that owns the network view runs the mind and
/// keeps the health; every other client holds a copy that follows the observed pose and replays
/// animations and sounds from room messages.
class MonsterScript : public Pawn {
public:
    static void describe(Type<MonsterScript>& type);

    enum class MonsterBhv : std::int32_t {
        idle = 0,
        attackWalk = 1,
        attackHit = 2,
        attackJump = 3,
        attackShoot = 4
    };

    // ---- Fields, in declaration order ------------------------------------------------------
    MonsterBhv monsterBhv = MonsterBhv::idle;
    Ref<Object> head;
    Ref<Object> leftHand;
    Ref<Object> rightHand;
    std::int32_t monsterNum = 0;  ///< kind number; 4 is a demon
    float viewAngle = 60;         ///< half-angle of the view cone, degrees
    float angryDist = 50;         ///< sight range, metres
    float searchTargetDeltaTime = 0.5f;
    float searchTargetListDeltaTime = 5;
    float distToHit = 1.5f;  ///< melee reach, metres
    float hitDeltaTime = 1;  ///< seconds between strikes
    float lastHitTime = 0;
    float hitDamage = 10;
    float lastSearchTargetListTime = 0;
    float lastSearchTargetTime = 0;
    float nextMoveTime = 0;  ///< the chase does not resume before this game time
    std::vector<Ref<Pawn>> targetsGO;
    bool hasTargetList = false;  ///< a candidate list has been made at least once
    Ref<Pawn> targetPlayer;
    std::int32_t id = 0;  ///< minus the view id: the killer id of the monster's hits
    std::int32_t health = 20;
    std::int32_t maxHealth = 20;
    std::int32_t pointsForKillMe = 10;
    Ref<Template> ragdoll;
    float nextRoarTime = 0;
    float lastRoarTime = -100;
    glm::vec2 roarDeltaTime{5, 10};  ///< range of the pause between roars, seconds
    float nextRayTime = 0;
    Ref<AudioClip> roarSound;
    Ref<AudioClip> attackSound;
    Ref<AudioClip> deadSound;
    Ref<AudioClip> BossStepSount;
    Ref<NavMeshAgent> PFMS;
    std::int32_t createdFromRespawnNum = -1;
    Ref<Object> weaponGO;
    float nextThink = 0;
    Ref<Animator> anim;
    bool initialized = false;
    std::int32_t isHitting = 0;
    bool isAngry = false;
    float headshotMul = 4;
    float bodyMul = 0.2f;
    float _localDamage = 0;
    Ref<Object> bones;  ///< stands for every bone of a model that is not humanoid
    glm::vec3 correctPlayerPos{0};
    glm::quat correctPlayerRot{1, 0, 0, 0};
    bool freezed = false;
    float runSpeed = 5;
    float jumpSpeed = 10;
    float height = 2;
    bool paused = false;
    Ref<Rigidbody> rb;
    bool grounded = true;
    glm::vec3 moveDirection{0};
    float lastSendProps = 0;

    bool isDead() const { return dead; }
    void setDead(bool value) { dead = value; }

    // ---- Virtual operations, in slot order ---------------------------------------------------
    bool isOnGround() override;
    virtual bool isBoss() { return false; }
    virtual void MonsterStart();
    virtual void UpdateMonsterAttack();
    virtual void RealHit();
    virtual void Think() {}

    /// Makes the avatar the target and walks at it, unless the monster is dead.
    void SetTargetPlayer(Ref<PlayerScript> player);

    // ---- Named messages ----------------------------------------------------------------------
    /// A hit computed on this client; the ally bot filters it first.
    virtual void ApplyDamage(const DamageMessage& dm);
    void Freeze(const FreezeStruct& fs);
    void SetRespawnNum(std::int32_t num) { createdFromRespawnNum = num; }
    void SetHealthMultiplier(std::int32_t) {}
    void SetDamageMultiplier(std::int32_t) {}
    void SetAngry(bool angry) { isAngry = angry; }
    void OnNewOwner(std::int32_t actor);

    // ---- Animation events --------------------------------------------------------------------
    void AE_Attack();
    void AE_BossStep();
    void AE_StandUp() {}

    // ---- Room messages -----------------------------------------------------------------------
    void _SendMyParams(const MessageInfo& info);
    void _HereAreMyParams(std::int32_t respawnNum, std::int32_t _health, std::int32_t _maxHealth,
                          std::int32_t healthMul, std::int32_t damageMul, std::int32_t _id,
                          const MessageInfo& info);
    void _BossStep(const MessageInfo& info);
    void _CreateHit(const MessageInfo& info);
    void _wall(bool wall, const MessageInfo& info);
    void _ApplyDamage(std::int16_t damage, std::int32_t killerId, std::int32_t team, std::int16_t weaponType,
                      std::int32_t hitArea, const MessageInfo& info);
    void _Die(std::int32_t killerId, std::int32_t points, std::int32_t weaponType, const MessageInfo& info);
    void _Freeze(float seconds, const MessageInfo& info);
    void _UnFreeze(const MessageInfo& info);

    // ---- Operations --------------------------------------------------------------------------
    /// Starts a strike on every client (owner).
    void CreateHit();
    /// The owner's decision to die; every client then runs "_Die".
    void Die(std::int32_t killerId, std::int32_t points, std::int32_t weaponType);
    void DropBodypart(Ref<Object> part, Ref<Object> bone);
    /// Knock-down into the ragdoll; up again after 2 s.
    void Ragdoll();
    void GetUp();
    void GetUpEnd();
    void UnFreeze();
    void DestroyMonster() { DestroyNetworkObject(); }

    /// Whether this client runs the mind: it owns the view, or the game is in no room.
    bool ownsView() const;
    /// The spine bone of a humanoid model, else `bones`, else the monster's own object.
    Object& spineBone() const;

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onObserve(ObservedStream& stream, const MessageInfo& info) override;

    /// Prepares the animator and bodies once: every rigid body is made kinematic.
    void Prepare();
    /// The list refresh and the choice of the base; `anyState` lets the choice run in every state.
    void refreshAndChoose(bool anyState);
    /// Whether a candidate may be chosen at all; the ally bot narrows it.
    virtual bool isCandidate(Pawn& candidate);
    /// Every candidate of a list refresh.
    virtual std::vector<Ref<Pawn>> candidates();
    /// The base chase and strike steps of the states attackHit and attackWalk.
    void baseStates();
    /// Sets the destination of an active agent, resuming it once `nextMoveTime` has passed.
    void chaseTo(glm::vec3 destination);
    bool agentActive() const;
    bool agentOnWall() const;
    void playClip(const Ref<AudioClip>& clip);
    float now() const;
    bool inRoom() const;
    /// Sends a room message to every client, or runs it here when the game is in no room.
    void toAll(std::string_view name, Value::List args);
    void dropBonus();
    bool hasRagdollSwitch() const;
    bool headBoneHit(const Ref<Object>& hit) const;

private:
    Ref<Collider> collider_;
    bool copyBlendReady_ = false;
};

/// The plain melee monster: the base unchanged.
class ZombieScript : public MonsterScript {
public:
    static void describe(Type<ZombieScript>& type);
};

/// Melee like the base, and a leap at a near target.
class DogScript : public MonsterScript {
public:
    static void describe(Type<DogScript>& type);

    float distToJumpHit = 4;

    void UpdateMonsterAttack() override;
    void Think() override;
    void JumpAttack();
    void _JumpAttack(const MessageInfo& info);
    void AE_Ground() { isHitting = 3; }
    void RealHitLater() { RealHit(); }
};

/// Shoots monster bullets from its muzzles while the line of fire is clear and the target in range.
class ShootMonsterScript : public MonsterScript {
public:
    static void describe(Type<ShootMonsterScript>& type);

    float shootDist = 20;
    std::vector<Ref<Template>> bullets;  ///< one per muzzle, in muzzle order
    float shootDamage = 12;
    float accuracy = 0.5f;
    std::vector<Ref<Object>> shootPointTransform;
    std::int32_t point = 0;
    glm::vec3 dir{0};
    float shootDeltaTime = 0.5f;
    std::int32_t weaponId = 18;

    void MonsterStart() override;
    void UpdateMonsterAttack() override;
    void Think() override;
    void AE_CreateBullet();
    void _playAnimationAttack(glm::vec3 aim, const MessageInfo& info);
    /// The muzzle that fires after `point` fired, with this many bullet templates.
    static std::int32_t partnerMuzzle(std::int32_t point, std::size_t templates);
};

/// Explodes when it comes near its target.
class KamikazeScript : public MonsterScript {
public:
    static void describe(Type<KamikazeScript>& type);

    float distToExplode = 4;
    std::int32_t damageExplode = 300;
    float explosionRadius = 5;
    Ref<Template> explosion;

    void Think() override;
    void Explode();
    void _Explode(const MessageInfo& info);

private:
    void blast(bool dealsDamage);
};

/// The sound of a weapon that a monster holds.
class MonsterWeaponScript : public Component {
public:
    static void describe(Type<MonsterWeaponScript>& type);

    Ref<AudioClip> idle;
    Ref<AudioClip> attack;

    void AttackWeapon();
    void IdleWeapon();

protected:
    void onStart() override;
};

/// A monster that fights for the player who deployed it.
class BotScript : public MonsterScript {
public:
    static void describe(Type<BotScript>& type);

    Ref<PlayerScript> _owner;

    int getTeam() override;
    void MonsterStart() override;
    void UpdateMonsterAttack() override;
    void RealHit() override;

    void SetOwner(Ref<PlayerScript> owner) { _owner = std::move(owner); }
    void Renew() { health = maxHealth; }
    void OwnerIsDead() { invoke("Remove", 1); }
    void Remove();
    /// Hits from the owner's side are ignored; the rest take the base's damage path.
    void ApplyDamage(const DamageMessage& dm) override;

protected:
    bool isCandidate(Pawn& candidate) override;
    std::vector<Ref<Pawn>> candidates() override;

private:
    Routine findOwner();
};

}  // namespace vexa
