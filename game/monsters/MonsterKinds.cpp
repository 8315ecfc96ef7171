/*
 * Gives each kind of monster its own behaviour on top of MonsterScript: a leaping dog, a shooter,
 * a kamikaze and a held weapon with sounds. The base class calls Think at intervals and
 * UpdateMonsterAttack in each frame on the client that runs the mind; Think picks a special attack
 * and UpdateMonsterAttack carries the state on. Attacks that the room must see are sent as
 * messages whose receivers start with an underscore, and outside a room the dog and the shooter
 * call those receivers directly. The state shared with the base is monsterBhv, targetPlayer and
 * the timers lastHitTime, nextMoveTime and nextThink.
 */
#include <cmath>

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/navigation/NavComponents.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/core/CachedObject.h"
#include "game/monsters/MonsterRules.h"
#include "game/monsters/MonsterScript.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/Explosions.h"
#include "game/weapons/WeaponEnums.h"

namespace vexa {

namespace {
constexpr std::uint32_t kLeapMask = 3841;  // scenery, cubes and the characters' roots
constexpr std::int16_t kBot = static_cast<std::int16_t>(WeaponType::Bot);

/// Turns `t` to face `target` in the horizontal plane.
void faceFlat(Transform& t, glm::vec3 target) {
    // Looking at a point at its own height keeps the monster upright when the target stands higher
    // or lower.
    const glm::vec3 at(target.x, t.position().y, target.z);
    // A target straight above or below leaves no horizontal direction, so the old rotation stays.
    if (glm::length(at - t.position()) > 1e-4f) t.lookAt(at);
}
}  // namespace

void ZombieScript::describe(Type<ZombieScript>& type) { (void)type; }

// ---- Dog ----------------------------------------------------------------------------------------

void DogScript::describe(Type<DogScript>& type) {
    // The name "RealHit" leads to RealHitLater; the invoke in UpdateMonsterAttack depends on this
    // entry.
    type.field("distToJumpHit", &DogScript::distToJumpHit, true)
        .message("AE_Ground", &DogScript::AE_Ground)
        .message("RealHit", &DogScript::RealHitLater)
        .roomMessage("_JumpAttack", &DogScript::_JumpAttack, From::owner);
}

void DogScript::Think() {
    if (monsterBhv != MonsterBhv::attackWalk || !targetPlayer) return;
    Pawn& target = targetPlayer.get();
    if (target.dead) {
        monsterBhv = MonsterBhv::idle;
        return;
    }
    // The draw is repeated at each Think, so a target that stays within distToJumpHit is leapt at
    // sooner or later, not at the moment it comes close.
    if (monsters::random().value() > 0.5f &&
        glm::length(target.transform().position() - transform().position()) < distToJumpHit)
        JumpAttack();
}

void DogScript::JumpAttack() {
    if (dead) return;
    if (targetPlayer) faceFlat(transform(), targetPlayer->transform().position());
    // Starts the one-second clock of the leap. With an old value here, the attackJump state would
    // end in the next frame.
    lastHitTime = now();
    if (inRoom())
        sendRoomMessage("_JumpAttack", Target::All);
    else
        _JumpAttack(MessageInfo{});
}

// Runs on the owner and on the copies, so sound, animation and state start on each client.
void DogScript::_JumpAttack(const MessageInfo& info) {
    (void)info;
    if (dead) return;
    playClip(attackSound);
    monsterBhv = MonsterBhv::attackJump;
    // The monster has one audio source, and a roar would replace the attack sound. A clip of 1.2 s
    // holds the next roar back for 1.7 s.
    nextRoarTime = now() + (attackSound ? attackSound->length() : 0.0f) + 0.5f;
    // The leap state ends after 1 s, but walking waits until 2 s, which leaves the dog standing
    // for about a second after it lands.
    nextMoveTime = now() + 2;
    // The value 2 marks a leap in progress; the state machine raises it to 3 when something is met
    // and returns it to 0 afterwards.
    isHitting = 2;
    if (anim) anim->SetTrigger("jumpattack");
}

void DogScript::UpdateMonsterAttack() {
    if (dead) return;
    // A new target is accepted only while idle or walking, so a leap or a bite keeps the one it
    // started with.
    refreshAndChoose(false);
    const float t = now();
    Pawn* target = targetPlayer.tryGet();
    switch (monsterBhv) {
        case MonsterBhv::attackJump: {
            if (Physics* physics = Physics::of(runtime())) {
                const glm::vec3 from = transform().position() + glm::vec3(0, 0.5f, 0);
                // A short ray, half a metre long and half a metre above the dog's position,
                // notices whatever the leap runs into.
                if (physics->raycast(from, transform().forward(), 0.5f, kLeapMask)) isHitting = 3;
            }
            if (t - lastHitTime > 1) {
                monsterBhv = MonsterBhv::attackWalk;
                isHitting = 0;
            }
            break;
        }
        case MonsterBhv::attackHit: {
            if (!target || target->dead) {
                monsterBhv = MonsterBhv::idle;
                break;
            }
            const float d = glm::length(target->transform().position() - transform().position());
            if (d <= distToHit) {
                isHitting = 1;
                if (t - lastHitTime > hitDeltaTime) {
                    lastHitTime = t;
                    CreateHit();
                    // The blow lands whether or not the animation marks it.
                    invoke("RealHit", 1.2f);
                }
            } else if (t - lastHitTime > hitDeltaTime) {
                // The dog returns to the chase only when the interval since its last blow has
                // passed, so a target stepping back for a moment does not interrupt the attack.
                monsterBhv = MonsterBhv::attackWalk;
            }
            break;
        }
        case MonsterBhv::attackWalk: {
            isHitting = 0;
            if (t < nextMoveTime || !targetPlayer) break;
            if (!target || target->dead) {
                monsterBhv = MonsterBhv::idle;
                break;
            }
            glm::vec3 pos = target->transform().position();
            const float d = glm::length(pos - transform().position());
            if (d > distToHit) {
                // Far from the target the destination gets a random offset, so several dogs after
                // one player do not head for the same point. Within 10 m the exact position is
                // used.
                if (d > 10) pos += glm::vec3(monsters::random().value(), 0, monsters::random().value());
                // A flinch or knock-down stopped the agent; a new destination sets it going again.
                if (agentActive()) PFMS->Resume();
                chaseTo(pos);
            } else {
                monsterBhv = MonsterBhv::attackHit;
            }
            break;
        }
        default:
            break;
    }
}

// ---- Shooting monster ---------------------------------------------------------------------------

void ShootMonsterScript::describe(Type<ShootMonsterScript>& type) {
    type.field("shootDist", &ShootMonsterScript::shootDist, true)
        .field("bullets", &ShootMonsterScript::bullets, true)
        .field("shootDamage", &ShootMonsterScript::shootDamage, true)
        .field("accuracy", &ShootMonsterScript::accuracy, true)
        .field("shootPointTransform", &ShootMonsterScript::shootPointTransform, true)
        .message("AE_CreateBullet", &ShootMonsterScript::AE_CreateBullet)
        .roomMessage("_playAnimationAttack", &ShootMonsterScript::_playAnimationAttack, From::owner);
}

void ShootMonsterScript::MonsterStart() { MonsterScript::MonsterStart(); }

// Swaps the numbers within the pairs 0-1 and 2-3 when there are more than two bullet templates.
// With four templates, 2 gives 3 and 3 gives 2 again; with two or fewer the number stays.
std::int32_t ShootMonsterScript::partnerMuzzle(std::int32_t point, std::size_t templates) {
    if (templates <= 2) return point;
    switch (point) {
        case 0:
            return 1;
        case 1:
            return 0;
        case 2:
            return 3;
        case 3:
            return 2;
        default:
            return point;
    }
}

void ShootMonsterScript::Think() {
    if (monsterBhv == MonsterBhv::idle || !targetPlayer) return;
    Pawn& target = targetPlayer.get();
    const glm::vec3 d = target.transform().position() - transform().position();
    const float distance = glm::length(d);
    // Leaving here keeps the short think interval set by onUpdate, so the distance is soon tested
    // again.
    if (distance > shootDist) {
        monsterBhv = MonsterBhv::attackWalk;
        return;
    }
    // Aims 1 m above the target's position, not at its feet.
    const glm::vec3 aim = target.transform().position() + glm::vec3(0, 1, 0);
    if (shootPointTransform.size() > 1)
        point = static_cast<std::int32_t>(
            monsters::random().below(static_cast<std::uint32_t>(shootPointTransform.size())));
    // The shot counts as clear unless the ray meets something that is not a player. A missing
    // muzzle, missing physics or a ray that hits nothing therefore all allow it.
    bool clear = true;
    const std::size_t muzzle = static_cast<std::size_t>(point);
    if (muzzle < shootPointTransform.size() && shootPointTransform[muzzle])
        if (Physics* physics = Physics::of(runtime())) {
            const glm::vec3 from = shootPointTransform[muzzle]->transform().position();
            // Any collider whose root object carries a PlayerScript leaves the line clear, even if
            // it belongs to a player other than the target.
            if (auto hit = physics->raycast(from, math::normalized(aim - from), distance);
                hit && hit->collider)
                clear = static_cast<bool>(hit->collider->object().root().getComponent<PlayerScript>());
        }
    if (clear) {
        monsterBhv = MonsterBhv::attackShoot;
    } else {
        monsterBhv = MonsterBhv::attackWalk;
        if (agentActive()) PFMS->Resume();
    }
    // onUpdate sets nextThink before it calls Think, so this value wins and the decision holds for
    // 2 s.
    nextThink = now() + 2;
}

void ShootMonsterScript::UpdateMonsterAttack() {
    // The base runs first because it may change the target or the state that the tests below read.
    MonsterScript::UpdateMonsterAttack();
    if (!targetPlayer || targetPlayer->dead) {
        monsterBhv = MonsterBhv::idle;
        return;
    }
    if (monsterBhv != MonsterBhv::attackShoot || !ownsView() || agentOnWall()) return;
    if (agentActive()) PFMS->Stop();
    // The attack starts only after the agent reports that it has stopped, so the monster does not
    // slide while shooting.
    if (agentActive() && !PFMS->isStopped()) return;
    const glm::vec3 pos = targetPlayer->transform().position();
    faceFlat(transform(), pos);
    // Despite its name this is a point in the world, not a direction; AE_CreateBullet hands it to
    // lookAt.
    dir = pos + glm::vec3(0, 1, 0);
    if (inRoom())
        sendRoomMessage("_playAnimationAttack", Target::All, {Value(dir)});
    else
        _playAnimationAttack(dir, MessageInfo{});
}

void ShootMonsterScript::_playAnimationAttack(glm::vec3 aim, const MessageInfo& info) {
    (void)info;
    // Stored on each client because the bullet is made later, in AE_CreateBullet, which has no
    // argument to carry the aim.
    dir = aim;
    if (anim) anim->SetTrigger("IsAttack");
}

void ShootMonsterScript::AE_CreateBullet() {
    if (dead) return;
    DamageMessage dm;
    dm.damage = static_cast<std::int16_t>(shootDamage);
    if (Ref<NetView> v = view()) dm.id_killer = -v->id();
    dm.weaponType = kBot;
    dm.team = 99;
    // The template is chosen with the old point and the muzzle with its partner, and the partner
    // is kept for the next shot. With four templates, point 0 fires template 0 from muzzle 1, and
    // the next event fires template 1 from muzzle 0. Moving the swap above this step would pair
    // them differently.
    const std::size_t fired = static_cast<std::size_t>(point);
    if (fired >= bullets.size() || !bullets[fired]) return;
    Object& bullet = CachedObject::Instantiate(bullets[fired].get(), glm::vec3(0), glm::quat(1, 0, 0, 0));
    bullet.sendMessage("sendIsMonsterShot");
    bullet.sendMessage("SetDamageParam", Arg::byReference(dm));
    point = partnerMuzzle(point, bullets.size());
    const std::size_t muzzle = static_cast<std::size_t>(point);
    if (muzzle < shootPointTransform.size() && shootPointTransform[muzzle])
        bullet.transform().setPosition(shootPointTransform[muzzle]->transform().position());
    else
        bullet.transform().setPosition(transform().position() + glm::vec3(0, 1.2f, 0));
    // The offset moves the aimed point in metres along world x and y, so a larger accuracy means a
    // wider miss. An offset of 1 m is about 11 degrees at 5 m but only about 1 degree at 50 m.
    const glm::vec3 spread(monsters::random().range(-accuracy, accuracy),
                           monsters::random().range(-accuracy, accuracy), 0);
    bullet.transform().lookAt(dir + spread);
}

// ---- Kamikaze -----------------------------------------------------------------------------------

void KamikazeScript::describe(Type<KamikazeScript>& type) {
    type.field("distToExplode", &KamikazeScript::distToExplode, true)
        .field("damageExplode", &KamikazeScript::damageExplode, true)
        .field("explosionRadius", &KamikazeScript::explosionRadius, true)
        .field("explosion", &KamikazeScript::explosion, true)
        .roomMessage("_Explode", &KamikazeScript::_Explode, From::owner);
}

void KamikazeScript::Think() {
    if (monsterBhv != MonsterBhv::attackWalk || !targetPlayer) return;
    Pawn& target = targetPlayer.get();
    if (target.dead) {
        monsterBhv = MonsterBhv::idle;
        return;
    }
    // Tested once per Think, so the blast can come a fraction of a second after the target enters
    // the distance.
    if (glm::length(target.transform().position() - transform().position()) < distToExplode) Explode();
}

void KamikazeScript::Explode() {
    if (dead) return;
    // The others hear of it first: the owner's own blast kills the kamikaze, and its "_Die" must
    // not reach them before the explosion does.
    if (inRoom()) sendRoomMessage("_Explode", Target::Others);
    // Called on the owner only, with the real damage; the receiver of "_Explode" passes false.
    blast(true);
}

void KamikazeScript::_Explode(const MessageInfo& info) {
    (void)info;
    // Copies show the blast without dealing damage; the owner's blast is the only one that hurts.
    blast(false);
}

void KamikazeScript::blast(bool dealsDamage) {
    if (dead) return;
    DamageMessage dm;
    dm.attacker = Ref<Pawn>(this);
    dm.damage = static_cast<std::int16_t>(dealsDamage ? damageExplode : 0);
    dm.weaponType = static_cast<std::int16_t>(WeaponType::Grenade);
    // With 10 health left, the blast's own damage can finish the monster however healthy it was. A
    // grenade hit counts as a body hit, so no area factor changes that damage.
    health = 10;
    Explosion::Create(runtime(), transform().position(), explosionRadius, dm, explosion.tryGet());
}

// ---- Held weapon --------------------------------------------------------------------------------

void MonsterWeaponScript::describe(Type<MonsterWeaponScript>& type) {
    type.field("idle", &MonsterWeaponScript::idle, true)
        .field("attack", &MonsterWeaponScript::attack, true)
        .message("AttackWeapon", &MonsterWeaponScript::AttackWeapon)
        .message("IdleWeapon", &MonsterWeaponScript::IdleWeapon);
}

void MonsterWeaponScript::onStart() { IdleWeapon(); }

void MonsterWeaponScript::IdleWeapon() {
    Ref<AudioSource> source = object().getComponent<AudioSource>();
    if (!source || !idle) return;
    // The clip and the loop flag are set before Play, and the attack switches looping off again,
    // since both sounds share one source.
    source->clip = idle;
    source->loop = true;
    source->Play();
}

// Reached through the "AttackWeapon" message that MonsterScript::_CreateHit sends to weaponGO.
// Without an attack clip the idle loop simply goes on.
void MonsterWeaponScript::AttackWeapon() {
    Ref<AudioSource> source = object().getComponent<AudioSource>();
    if (!source || !attack) return;
    source->clip = attack;
    source->loop = false;
    source->Play();
    // Returns to the idle loop when the attack clip has played to its end.
    invoke("IdleWeapon", attack->length());
}

}  // namespace vexa
