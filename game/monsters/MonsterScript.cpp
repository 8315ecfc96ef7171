/*
 * Runs the common monster: choosing a target, chasing, striking, taking damage and dying. The
 * client that owns the view (type 0) runs the mind, the nav agent and the health; the others (type
 * 1) follow the pose and state read in onObserve. Strikes, damage, death and freezes go through
 * toAll, which reaches the receivers with a leading underscore by room message or, outside a room,
 * by direct call. MonsterStart sets the role and runs again when ownership changes. The fields
 * monsterBhv, dead and freezed, together with the timers, decide what a frame may do.
 */
#include "game/monsters/MonsterScript.h"

#include <cmath>
#include <string>

#include <fmt/core.h>

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/navigation/NavComponents.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RagdollComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/account/Catalogues.h"
#include "game/account/InventoryScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/NetworkObjectScript.h"
#include "game/monsters/MonsterRules.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/AutoDestroyScript.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/WeaponEnums.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {

namespace {
constexpr float kObservedRate = 4;             // observed states a second
constexpr std::uint32_t kItemMask = 1u << 13;  // map items that a monster may bump into
constexpr std::int32_t kBot = static_cast<std::int32_t>(WeaponType::Bot);
constexpr std::int32_t kKick = static_cast<std::int32_t>(WeaponType::Kick);
constexpr std::int32_t kGas = static_cast<std::int32_t>(WeaponType::Gas);

// Suppresses blood, gibs and the lost head. Without the holder object it answers false, so these
// effects are shown.
bool childMode() { return Vexa::OH && Vexa::OH->ForChild; }
}  // namespace

void MonsterScript::describe(Type<MonsterScript>& type) {
    // The strings are what invoke, sendMessage and toAll look up, so renaming one means changing
    // its senders too. "DestroyNetworkObject", for example, leads to DestroyMonster.
    type.field("monsterBhv", &MonsterScript::monsterBhv, true)
        .field("head", &MonsterScript::head, true)
        .field("leftHand", &MonsterScript::leftHand, true)
        .field("rightHand", &MonsterScript::rightHand, true)
        .field("monsterNum", &MonsterScript::monsterNum, true)
        .field("viewAngle", &MonsterScript::viewAngle, true)
        .field("angryDist", &MonsterScript::angryDist, true)
        .field("searchTargetDeltaTime", &MonsterScript::searchTargetDeltaTime, true)
        .field("searchTargetListDeltaTime", &MonsterScript::searchTargetListDeltaTime, true)
        .field("distToHit", &MonsterScript::distToHit, true)
        .field("hitDeltaTime", &MonsterScript::hitDeltaTime, true)
        .field("hitDamage", &MonsterScript::hitDamage, true)
        .field("maxHealth", &MonsterScript::maxHealth, true)
        .field("health", &MonsterScript::health, true)
        .field("freezed", &MonsterScript::freezed, true)
        .field("createdFromRespawnNum", &MonsterScript::createdFromRespawnNum, true)
        .field("pointsForKillMe", &MonsterScript::pointsForKillMe, true)
        .field("ragdoll", &MonsterScript::ragdoll, true)
        .field("roarDeltaTime", &MonsterScript::roarDeltaTime, true)
        .field("roarSound", &MonsterScript::roarSound, true)
        .field("attackSound", &MonsterScript::attackSound, true)
        .field("deadSound", &MonsterScript::deadSound, true)
        .field("BossStepSount", &MonsterScript::BossStepSount, true)
        .field("weaponGO", &MonsterScript::weaponGO, true)
        .field("headshotMul", &MonsterScript::headshotMul, true)
        .field("bodyMul", &MonsterScript::bodyMul, true)
        .field("bones", &MonsterScript::bones, true)
        .field("isAngry", &MonsterScript::isAngry, true)
        .field("runSpeed", &MonsterScript::runSpeed, true)
        .message("ApplyDamage", &MonsterScript::ApplyDamage)
        .message("Freeze", &MonsterScript::Freeze)
        .message("SetRespawnNum", &MonsterScript::SetRespawnNum)
        .message("SetHealthMultiplier", &MonsterScript::SetHealthMultiplier)
        .message("SetDamageMultiplier", &MonsterScript::SetDamageMultiplier)
        .message("SetAngry", &MonsterScript::SetAngry)
        .message("OnNewOwner", &MonsterScript::OnNewOwner)
        .message("SetTargetPlayer", &MonsterScript::SetTargetPlayer)
        .message("AE_Attack", &MonsterScript::AE_Attack)
        .message("AE_BossStep", &MonsterScript::AE_BossStep)
        .message("AE_StandUp", &MonsterScript::AE_StandUp)
        .message("CreateHit", &MonsterScript::CreateHit)
        .message("GetUp", &MonsterScript::GetUp)
        .message("GetUpEnd", &MonsterScript::GetUpEnd)
        .message("UnFreeze", &MonsterScript::UnFreeze)
        .message("DestroyNetworkObject", &MonsterScript::DestroyMonster)
        // Only the owner speaks for the monster's mind; hits and freezes may come from anyone.
        .roomMessage("_SendMyParams", &MonsterScript::_SendMyParams)
        .roomMessage("_HereAreMyParams", &MonsterScript::_HereAreMyParams, From::owner)
        .roomMessage("_BossStep", &MonsterScript::_BossStep, From::owner)
        .roomMessage("_CreateHit", &MonsterScript::_CreateHit, From::owner)
        .roomMessage("_wall", &MonsterScript::_wall, From::owner)
        .roomMessage("_ApplyDamage", &MonsterScript::_ApplyDamage)
        .roomMessage("_Die", &MonsterScript::_Die, From::owner)
        .roomMessage("_Freeze", &MonsterScript::_Freeze)
        .roomMessage("_UnFreeze", &MonsterScript::_UnFreeze, From::owner);
}

// ---- Helpers ------------------------------------------------------------------------------------

float MonsterScript::now() const { return runtime().time(); }

// A monster without a view counts as outside the room even when the client is in one, because it
// has nothing to send messages through.
bool MonsterScript::inRoom() const {
    const RoomNet* net = runtime().service<RoomNet>();
    return net && net->client().inRoom() && view();
}

// Outside a room there is no other client to run the monster, so the answer is true. The service
// needs no second null test, since inRoom has already found it.
bool MonsterScript::ownsView() const {
    if (!inRoom()) return true;
    const RoomNet* net = runtime().service<RoomNet>();
    return net->client().offlineMode() || isMine();
}

// The arguments must match the receiver in order and type. A message newly sent through here needs
// its own branch below; otherwise it falls through to call, which is given the name but none of
// the arguments.
void MonsterScript::toAll(std::string_view name, Value::List args) {
    if (inRoom()) {
        sendRoomMessage(name, Target::All, std::move(args));
        return;
    }
    // In no room the receiver runs here at once, as a direct call.
    const MessageInfo direct;
    const std::string n(name);
    auto i32 = [&](std::size_t k) { return args.at(k).get<std::int32_t>(); };
    if (n == "_CreateHit")
        _CreateHit(direct);
    else if (n == "_BossStep")
        _BossStep(direct);
    else if (n == "_wall")
        _wall(args.at(0).get<bool>(), direct);
    else if (n == "_ApplyDamage")
        _ApplyDamage(args.at(0).get<std::int16_t>(), i32(1), i32(2), args.at(3).get<std::int16_t>(), i32(4),
                     direct);
    else if (n == "_Die")
        _Die(i32(0), i32(1), i32(2), direct);
    else if (n == "_Freeze")
        _Freeze(args.at(0).get<float>(), direct);
    else if (n == "_UnFreeze")
        _UnFreeze(direct);
    else
        call(n);
}

bool MonsterScript::agentActive() const { return PFMS && PFMS->isActiveAndEnabled(); }

bool MonsterScript::agentOnWall() const { return agentActive() && PFMS->surfaceName() == "wall"; }

// Roars, attacks, steps and death share one source, so a new clip replaces the one being played.
void MonsterScript::playClip(const Ref<AudioClip>& clip) {
    if (!clip) return;
    if (Ref<AudioSource> source = object().getComponent<AudioSource>()) {
        source->clip = clip;
        source->Play();
    }
}

bool MonsterScript::hasRagdollSwitch() const {
    return static_cast<bool>(object().getComponent<RagdollSwitch>());
}

// A rig that is not humanoid uses the object in bones as its head. The comparison is by identity,
// so a hit on a child of the head bone does not count.
bool MonsterScript::headBoneHit(const Ref<Object>& hit) const {
    if (!hit) return false;
    Ref<Object> headBone;
    if (anim && anim->isHuman())
        headBone = anim->GetBoneTransform(HumanBone::Head);
    else
        headBone = bones;
    return headBone && headBone.tryGet() == hit.tryGet();
}

// Falls back from the humanoid spine to bones and then to the monster itself, so the caller always
// gets an object whose position it can use.
Object& MonsterScript::spineBone() const {
    if (anim && anim->isHuman())
        if (Ref<Object> spine = anim->GetBoneTransform(HumanBone::Spine)) return spine.get();
    if (bones) return bones.get();
    return object();
}

// ---- Creation and start -------------------------------------------------------------------------

void MonsterScript::onCreate() {
    std::string name = object().name();
    // Instances carry this suffix of seven characters, while the table holds bare names:
    // "Dog(Clone)" is looked up as "Dog".
    if (auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
    if (Vexa::OH)
        for (const ObjectsHolderScript::MonsterDesc& row : Vexa::OH->monsterPrefabName)
            if (row.pointsForKillMe > 0 && row.name() == name) {
                // A positive value in the table replaces the one set on the prefab; with no
                // matching row the prefab's value stays.
                pointsForKillMe = row.pointsForKillMe;
                break;
            }
    Prepare();
}

// May be called from onCreate, onStart or _Die, whichever comes first. The flag makes later calls
// do nothing.
void MonsterScript::Prepare() {
    if (initialized) return;
    initialized = true;
    anim = object().getComponent<Animator>();
    rb = object().getComponent<Rigidbody>();
    // Kinematic bodies ignore forces, so physics does not pull the limbs away from the animation.
    for (const Ref<Rigidbody>& body : object().getComponentsInChildren<Rigidbody>(true))
        body->setKinematic(true);
    collider_ = object().getComponent<Collider>();
}

void MonsterScript::onStart() {
    Prepare();
    // Until the first observed state arrives a copy stays where it was made.
    correctPlayerPos = transform().position();
    correctPlayerRot = transform().rotation();
    MonsterStart();
}

// Sets up the role of this client. It runs at the start and again whenever ownership changes, so
// whatever is added here must bear being repeated.
void MonsterScript::MonsterStart() {
    if (Ref<NetView> v = view()) id = -v->id();
    PFMS = object().getComponent<NavMeshAgent>();
    const bool owner = ownsView();
    // A copy's agent is off; a client that takes the view over switches it on again.
    if (PFMS) PFMS->setEnabled(owner);
    health = maxHealth;
    if (owner) {
        type = 0;
        const BattleControllerScript* bcs = combat::match();
        // In these two missions a monster starts calm and must see a player within angryDist and
        // viewAngle. In the other cases it is angry, and chooseTarget accepts the nearest player
        // at any distance.
        const bool quietMission =
            bcs && bcs->gameType == GameType::mission &&
            (bcs->missionType == MissionType::reachTheExit || bcs->missionType == MissionType::findNitems);
        isAngry = !quietMission;
    } else {
        type = 1;
        // A copy asks for the values that onObserve does not carry; the owner answers with
        // _HereAreMyParams.
        if (!dead) sendRoomMessage("_SendMyParams", Target::Owner);
    }
    nextRoarTime = now() + 0.5f;
}

void MonsterScript::OnNewOwner(std::int32_t actor) {
    (void)actor;
    log::info("Owner changed");
    // Works out the role afresh, both on a client that gained the view and on one that lost it.
    MonsterStart();
}

void MonsterScript::SetTargetPlayer(Ref<PlayerScript> player) {
    if (dead || !player) return;
    targetPlayer = Ref<Pawn>(player.tryGet());
    // The walking state still allows a new choice, so refreshAndChoose may later replace this
    // target with a nearer one.
    monsterBhv = MonsterBhv::attackWalk;
}

bool MonsterScript::isOnGround() {
    Ref<RagdollSwitch> rs = object().getComponent<RagdollSwitch>();
    return rs && rs->ragdolled();
}

// ---- Each frame ---------------------------------------------------------------------------------

void MonsterScript::onUpdate() {
    const float t = now();
    const float dt = runtime().unscaledDeltaTime() * runtime().timeScale();
    // A monster that stands still looks for a door or another item in its way.
    glm::vec3 localVelocity = PFMS ? transform().inverseTransformDirection(PFMS->velocity()) : glm::vec3(0);
    // Without an agent the velocity is zero and the test passes. The delay of 1 s starts only
    // after something was hit; until then the ray is cast in each such frame.
    if (localVelocity.z <= 0 && t > nextRayTime) {
        if (Physics* physics = Physics::of(runtime())) {
            const glm::vec3 from = transform().position() + glm::vec3(0, 1, 0);
            if (auto hit = physics->raycast(from, transform().forward(), 1, kItemMask);
                hit && hit->collider) {
                // The collider may sit on a child of the item, so the message also climbs to its
                // parents.
                hit->collider->object().sendMessageUpwards("MonsterHit", Arg(Ref<MonsterScript>(this)));
                nextRayTime = t + 1;
            }
        }
    }
    // This client took the view over, or learnt only now that it owns it: it runs the mind from
    // here on, with its agent on.
    if (ownsView() && type != 0) MonsterStart();
    if (agentActive() && anim) {
        // The animator's flag serves as the last known state, so a message is due only when it
        // differs from the surface under the agent, not in each frame spent on the wall.
        const bool onWall = agentOnWall();
        if (onWall && !anim->GetBool("Wall")) toAll("_wall", {Value(true)});
        if (!onWall && anim->GetBool("Wall")) toAll("_wall", {Value(false)});
    }
    if (dead) return;
    // Returning here suspends roars, thinking, attacks and a copy's movement until freezed is
    // cleared. The agent has to be stopped explicitly, since it would go on walking by itself.
    if (freezed) {
        if (anim) anim->SetFloat("Speed", 0);
        if (agentActive()) PFMS->Stop();
        return;
    }
    if (t > nextRoarTime) {
        playClip(roarSound);
        // Comes before the split by role, so owner and copies roar, each at its own random times.
        nextRoarTime = t + monsters::random().range(roarDeltaTime.x, roarDeltaTime.y);
        lastRoarTime = t;
    }
    if (type == 1) {
        // The share of the gap closed in this frame: 0.02 s gives 0.08, and frames of 0.25 s or
        // more close it completely.
        const float k = std::min(1.0f, dt * kObservedRate);
        transform().setPosition(math::lerp(transform().position(), correctPlayerPos, k));
        transform().setRotation(glm::slerp(transform().rotation(), correctPlayerRot, k));
        // A copy's agent is off and has no velocity to show, so the remaining gap stands in for
        // it: the copy seems to run while it lags behind and to stop once it has caught up.
        if (anim) anim->SetFloat("Speed", glm::length(transform().position() - correctPlayerPos));
        return;
    }
    if (t > nextThink) {
        // Set before Think, so that a kind of monster can choose a longer pause by overwriting it,
        // as the shooter does.
        nextThink = t + monsters::random().range(0.3f, 0.7f);
        Think();
    }
    UpdateMonsterAttack();
    if (agentActive() && anim) anim->SetFloat("Speed", glm::length(PFMS->velocity()));
}

// Writing and reading must keep the same order and types: state, position, rotation, isHitting.
// Health is not part of the stream.
void MonsterScript::onObserve(ObservedStream& stream, const MessageInfo& info) {
    (void)info;
    if (stream.isWriting()) {
        stream.write(Value(static_cast<std::int32_t>(monsterBhv)));
        stream.write(Value(transform().position()));
        stream.write(Value(transform().rotation()));
        stream.write(Value(isHitting));
        return;
    }
    monsterBhv = static_cast<MonsterBhv>(stream.read<std::int32_t>());
    correctPlayerPos = stream.read<glm::vec3>();
    correctPlayerRot = stream.read<glm::quat>();
    isHitting = stream.read<std::int32_t>();
}

// ---- Target choice and chase --------------------------------------------------------------------

std::vector<Ref<Pawn>> MonsterScript::candidates() {
    std::vector<Ref<Pawn>> out;
    for (Object* o : runtime().findAllWithTag("Player")) {
        Ref<PlayerScript> p = o->getComponent<PlayerScript>();
        // A tagged object without a PlayerScript still takes a slot, as a null reference, which
        // refreshAndChoose treats as not eligible.
        out.emplace_back(p ? static_cast<Pawn*>(p.tryGet()) : nullptr);
    }
    return out;
}

bool MonsterScript::isCandidate(Pawn& candidate) { return !candidate.dead; }

// Works with two timers: one for the costly search of the scene, one for choosing from the stored
// list. Between searches a listed object may disappear, so each reference is tested again before
// use.
void MonsterScript::refreshAndChoose(bool anyState) {
    const float t = now();
    if (t - lastSearchTargetListTime > searchTargetListDeltaTime) {
        targetsGO = candidates();
        hasTargetList = true;
        lastSearchTargetListTime = t;
    }
    // A strike, leap or shot in progress keeps its target unless the caller passes anyState.
    const bool choosing = anyState || monsterBhv == MonsterBhv::idle || monsterBhv == MonsterBhv::attackWalk;
    if (!choosing || !(t - lastSearchTargetTime > searchTargetDeltaTime) || !hasTargetList) return;
    std::vector<monsters::Candidate> list;
    list.reserve(targetsGO.size());
    for (const Ref<Pawn>& p : targetsGO) {
        Pawn* pawn = p.tryGet();
        monsters::Candidate c;
        c.eligible = pawn && isCandidate(*pawn);
        if (pawn) c.position = pawn->transform().position();
        // Ineligible entries are added too, because the index returned by chooseTarget is used on
        // targetsGO. Skipping one would shift the later ones onto the wrong player.
        list.push_back(c);
    }
    const int chosen = monsters::chooseTarget(transform().position(), transform().forward(), angryDist,
                                              viewAngle, isAngry, list);
    // With nobody chosen, the old target and state stay as they are.
    if (chosen >= 0) {
        targetPlayer = targetsGO[static_cast<std::size_t>(chosen)];
        monsterBhv = MonsterBhv::attackWalk;
    }
    lastSearchTargetTime = t;
}

void MonsterScript::chaseTo(glm::vec3 destination) {
    if (!agentActive()) return;
    PFMS->SetDestination(destination);
}

void MonsterScript::UpdateMonsterAttack() {
    if (dead) return;
    refreshAndChoose(false);
    baseStates();
}

void MonsterScript::baseStates() {
    const float t = now();
    Pawn* target = targetPlayer.tryGet();
    if (monsterBhv == MonsterBhv::attackHit) {
        // A target that died or whose object is gone (a player who left) ends the fight.
        if (!target || target->dead) {
            monsterBhv = MonsterBhv::idle;
            return;
        }
        const float d = glm::length(target->transform().position() - transform().position());
        if (d <= distToHit) {
            isHitting = 1;
            if (t - lastHitTime > hitDeltaTime) {
                // Limits the swings to one per hitDeltaTime for as long as the target stays in
                // reach.
                lastHitTime = t;
                CreateHit();
            }
        } else if (t - lastHitTime > hitDeltaTime) {
            // The chase resumes only once the interval of the last swing is over, so a target
            // hovering at the edge of distToHit does not flip the state in each frame.
            monsterBhv = MonsterBhv::attackWalk;
        }
        return;
    }
    if (monsterBhv == MonsterBhv::attackWalk) {
        isHitting = 0;
        if (t < nextMoveTime) return;
        // Sets the agent going again after a flinch, freeze or knock-down stopped it. The
        // nextMoveTime test comes first, since otherwise the pause would end at once.
        if (agentActive()) PFMS->Resume();
        if (!targetPlayer) return;
        if (!target || target->dead) {
            monsterBhv = MonsterBhv::idle;
            return;
        }
        const glm::vec3 pos = target->transform().position();
        if (glm::length(pos - transform().position()) > distToHit)
            chaseTo(pos);
        else
            monsterBhv = MonsterBhv::attackHit;
    }
}

// ---- Strike -------------------------------------------------------------------------------------

void MonsterScript::CreateHit() {
    if (dead) return;
    // Starts the swing on each client. The damage itself comes later, when AE_Attack calls
    // RealHit.
    toAll("_CreateHit", {});
}

void MonsterScript::_CreateHit(const MessageInfo& info) {
    (void)info;
    if (dead) return;
    if (anim) anim->SetTrigger("IsAttack");
    if (weaponGO) weaponGO->sendMessage("AttackWeapon");
    // Outlasts the interval between strikes by half a second: with hitDeltaTime 1.5 the monster
    // stays put for 2 s.
    nextMoveTime = now() + hitDeltaTime + 0.5f;
    isHitting = 1;
}

void MonsterScript::AE_Attack() {
    playClip(attackSound);
    // The sound belongs to each client's own animation, but the damage may be dealt only once, so
    // it is left to the owner.
    if (type == 0 && !dead) RealHit();
}

void MonsterScript::RealHit() {
    Pawn* target = targetPlayer.tryGet();
    if (!target) return;
    // Measured again at the moment of the blow, so a target that backed away during the swing is
    // not hurt.
    if (glm::length(target->transform().position() - transform().position()) > distToHit) return;
    DamageMessage dm;
    dm.damage = static_cast<std::int16_t>(hitDamage);
    dm.id_killer = id;
    dm.team = 99;
    dm.weaponType = static_cast<std::int16_t>(kBot);
    target->object().sendMessage("ApplyDamage", Arg::byReference(dm));
}

void MonsterScript::AE_BossStep() {
    // The same step is reached on each client whose animation plays it. Only the owner sends, or
    // one step would sound once per client.
    if (type == 0 && !dead) toAll("_BossStep", {});
}

void MonsterScript::_BossStep(const MessageInfo& info) {
    (void)info;
    if (!dead) playClip(BossStepSount);
}

void MonsterScript::_wall(bool wall, const MessageInfo& info) {
    (void)info;
    if (anim) anim->SetBool("Wall", wall);
}

// ---- Damage -------------------------------------------------------------------------------------

void MonsterScript::ApplyDamage(const DamageMessage& dm) {
    // Placed before the test for death, so hits on a dead monster still reach it.
    PlayerBlood(dm.damagePos, dm.damageDir, dm.weaponType);
    if (dead) return;
    std::int16_t damage = dm.damage;
    if (BattleControllerScript* bcs = combat::match())
        if (Ref<PlayerScript> attacker = bcs->FindPlayerById(dm.id_killer); attacker && attacker->type == 0) {
            attacker->DamageOther(Ref<Pawn>(this));
            // Counts the damage before the area factors and before gas is set to zero. _Die turns
            // this sum into an assist share.
            _localDamage += static_cast<float>(dm.damage);
        }
    const std::int32_t area = monsters::hitArea(transform().forward(), dm.damagePos - transform().position(),
                                                headBoneHit(dm.tr), dm.weaponType);
    // Gas deals no damage here, yet the message is still sent and still delays the monster's next
    // move.
    if (dm.weaponType == kGas) damage = 0;
    // The area is worked out by the client that saw the hit and travels with the message, so the
    // owner need not repeat the test against its own pose.
    toAll("_ApplyDamage",
          {Value(damage), Value(dm.id_killer), Value(dm.team), Value(dm.weaponType), Value(area)});
}

void MonsterScript::_ApplyDamage(std::int16_t damage, std::int32_t killerId, std::int32_t team,
                                 std::int16_t weaponType, std::int32_t hitArea, const MessageInfo& info) {
    (void)team;
    (void)info;
    if (dead) return;
    nextMoveTime = now() + 0.1f;
    // A copy shows the knock-down of a kick but leaves health and death to the owner, whose "_Die"
    // reaches it separately.
    if (type == 1) {
        if (weaponType == kKick && hasRagdollSwitch()) Ragdoll();
        return;
    }
    const std::int32_t scaled = monsters::scaledDamage(damage, hitArea, headshotMul, bodyMul);
    health -= scaled;
    if (health <= 0) {
        // The head and hands are switched off before Die is called, because _Die passes them to
        // CopyGOState for the ragdoll body.
        if (hitArea == monsters::areaHead && head && !childMode()) {
            head->setActive(false);
            if (Vexa::ASS3 && Vexa::ASS3->bloodSplash) {
                const glm::vec3 at = anim && anim->isHuman() && anim->GetBoneTransform(HumanBone::Head)
                                         ? anim->GetBoneTransform(HumanBone::Head)->transform().position()
                                         : head->transform().position();
                runtime().instantiate(Vexa::ASS3->bloodSplash.get(), at, glm::quat(1, 0, 0, 0));
            }
        } else {
            Ref<Object> hand = hitArea == monsters::areaLeft    ? leftHand
                               : hitArea == monsters::areaRight ? rightHand
                                                                : Ref<Object>();
            // A side hit that kills costs the hand on that side about half the time, and only if
            // it is still there.
            if (hand && hand->activeSelf() && monsters::random().value() < 0.5f) {
                DropBodypart(hand, hand);
                hand->setActive(false);
            }
        }
        Die(killerId, pointsForKillMe, weaponType);
        return;
    }
    if (weaponType == kKick && hasRagdollSwitch()) {
        Ragdoll();
    } else if (static_cast<float>(scaled) > 0.5f * static_cast<float>(maxHealth) &&
               !(anim && anim->GetBool("Wall"))) {
        // Needs a hit above half of the full health: with maxHealth 100, a scaled 51 causes the
        // flinch and 50 does not. A monster on a wall never flinches.
        if (anim) anim->SetTrigger("Hit");
        if (agentActive()) PFMS->Stop();
        nextMoveTime = now() + 3;
    }
}

// Builds a loose piece that shares the mesh and materials of the part, so the caller can hide the
// part itself. A part without a MeshFilter gives a piece that falls but shows nothing.
void MonsterScript::DropBodypart(Ref<Object> part, Ref<Object> bone) {
    if (!part || !bone) return;
    Object& loose = runtime().createObject(part->name());
    loose.transform().setPositionAndRotation(bone->transform().position(), bone->transform().rotation());
    if (Ref<MeshFilter> filter = part->getComponentInChildren<MeshFilter>(true)) {
        auto& f = loose.addComponent<MeshFilter>();
        f.sharedMesh = filter->sharedMesh;
        auto& r = loose.addComponent<MeshRenderer>();
        if (Ref<MeshRenderer> source = part->getComponentInChildren<MeshRenderer>(true))
            r.sharedMaterials = source->sharedMaterials;
    }
    loose.addComponent<Rigidbody>();
    loose.addComponent<BoxCollider>().setSize(glm::vec3(0.15f));
    loose.addComponent<AutoDestroyScript>();
    if (!childMode() && Vexa::ASS3 && Vexa::ASS3->bloodSplash)
        runtime().instantiate(Vexa::ASS3->bloodSplash.get(), bone->transform().position(),
                              glm::quat(1, 0, 0, 0));
}

// ---- Death --------------------------------------------------------------------------------------

void MonsterScript::Die(std::int32_t killerId, std::int32_t points, std::int32_t weaponType) {
    if (dead) return;
    // The value -1 stands for a monster that came from no respawn point, so there is nothing to
    // report. This runs before the message, while dead is still false.
    if (createdFromRespawnNum != -1)
        if (BattleControllerScript* bcs = combat::match(); bcs && bcs->NO)
            bcs->NO->MonsterDead(createdFromRespawnNum);
    toAll("_Die", {Value(killerId), Value(points), Value(weaponType)});
}

void MonsterScript::_Die(std::int32_t killerId, std::int32_t points, std::int32_t weaponType,
                         const MessageInfo& info) {
    (void)info;
    // Death may arrive before onStart has run on this client, and the steps below need the
    // animator and collider that this looks up.
    Prepare();
    if (dead) return;
    // Set before any reward is given, so a second "_Die" cannot pay the points twice.
    dead = true;
    BattleControllerScript* bcs = combat::match();
    if (bcs)
        if (Ref<PlayerScript> killer = bcs->FindPlayerById(killerId))
            killer->YouKilledMonster(Ref<MonsterScript>(this), points);
    std::int32_t share = 0;
    // The killer's client books the full points and raises its counters; a client whose player
    // only helped gets a share for the damage counted in ApplyDamage.
    if (bcs && killerId == bcs->playerId()) {
        bcs->bonusCounters.setZombieKill(bcs->bonusCounters.zombieKill() + 1);
        if (monsterNum == 4) bcs->bonusCounters.setDemonKilled(bcs->bonusCounters.demonKilled() + 1);
        share = points;
    } else if (_localDamage > 0) {
        share = monsters::assistShare(points, _localDamage, maxHealth);
        if (bcs && bcs->ps && share > 0) bcs->ps->YouKilledMonster(Ref<MonsterScript>(this), share);
    }
    if (share > 0 && bcs && bcs->pointsText) {
        Object& label = runtime().instantiate(
            bcs->pointsText.get(), transform().position() + glm::vec3(0, 2, 0), glm::quat(1, 0, 0, 0));
        label.sendMessage("SetText", fmt::format("+{}", points));
    }
    playClip(deadSound);
    if (combat::gameMode() == GameMode::cooperative) combat::toMatch("MonsterDead");
    // Left to the owner alone; otherwise each client would create a bonus of its own. The delay
    // leaves 2 s for the death to be seen before the object goes.
    if (type == 0) {
        invoke("DestroyNetworkObject", 2);
        dropBonus();
    }
    if (weaponGO) {
        // Detached before hideChildren runs, since a weapon still attached as a child would be
        // switched off with the rest.
        weaponGO->setParent(nullptr);
        if (!weaponGO->getComponent<Rigidbody>()) weaponGO->addComponent<Rigidbody>();
        weaponGO->addComponent<AutoDestroyScript>();
        const int defaultLayer = 0;
        weaponGO->visit(true, [&](const Object& o) {
            const_cast<Object&>(o).setLayer(defaultLayer);
            return true;
        });
    }
    bool gibs = false;
    if (weaponType < 0) {
        gibs = monsters::weaponGibs(weaponType, false);
    } else if (Vexa::IS) {
        // A weapon id beyond the table tears nothing apart.
        const auto& table = Vexa::IS->weaponParams;
        // Negative ids were handled by the first branch, so the conversion to an unsigned index
        // cannot wrap.
        if (static_cast<std::size_t>(weaponType) < table.size() &&
            table[static_cast<std::size_t>(weaponType)])
            gibs = table[static_cast<std::size_t>(weaponType)]->gibs;
    }
    // Hides the monster instead of destroying it, as the object must last until the delayed
    // removal.
    auto hideChildren = [this] {
        for (std::size_t i = 0; i < object().childCount(); ++i) object().child(i).setActive(false);
        if (Ref<SkinnedMeshRenderer> skin = object().getComponent<SkinnedMeshRenderer>())
            skin->setEnabled(false);
    };
    // Asks for clear overkill: from 20 health, a hit of 30 leaves -10 and the body stays whole,
    // while 31 leaves -11 and may tear it apart.
    if (health < -10 && gibs && !childMode()) {
        if (Vexa::ASS3 && Vexa::ASS3->bloodGibs)
            runtime().instantiate(Vexa::ASS3->bloodGibs.get(), transform().position(), glm::quat(1, 0, 0, 0));
        hideChildren();
    } else if (ragdoll) {
        Object& body = runtime().instantiate(ragdoll.get(), glm::vec3(0), glm::quat(1, 0, 0, 0));
        body.setActive(true);
        body.transform().setPositionAndRotation(transform().position(), transform().rotation());
        // Copies the pose bone by bone after the body is placed, so the ragdoll starts to fall
        // from the monster's last position.
        CopyTransformsRecurse(transform(), body.transform());
        if (head) CopyGOState(body, head.get());
        if (leftHand) CopyGOState(body, leftHand.get());
        if (rightHand) CopyGOState(body, rightHand.get());
        hideChildren();
    }
    // Removes the collider, so the dead monster no longer blocks players or shots while it waits
    // for removal.
    if (collider_) runtime().destroy(collider_.get());
    if (agentActive()) PFMS->setEnabled(false);
}

void MonsterScript::dropBonus() {
    BattleControllerScript* bcs = combat::match();
    if (!bcs || bcs->dropBonus.empty()) return;
    // Drops grow rarer with the waves: at wave 25 about a quarter are cancelled here, before the
    // entry's own probability is tested.
    if (monsters::random().value() < static_cast<float>(bcs->survivalWaveNum() * 0.01)) return;
    const auto& entry =
        bcs->dropBonus[monsters::random().below(static_cast<std::uint32_t>(bcs->dropBonus.size()))];
    if (entry.probability < monsters::random().value()) return;
    if (RoomNet* net = runtime().service<RoomNet>())
        net->instantiate(entry.name, spineBone().transform().position(), glm::quat(1, 0, 0, 0));
}

// ---- Knock-down and freeze ----------------------------------------------------------------------

void MonsterScript::Ragdoll() {
    Ref<RagdollSwitch> rs = object().getComponent<RagdollSwitch>();
    if (!rs) return;
    if (anim) {
        // Clears attacks still waiting in the animator, which would otherwise play when the
        // monster gets up.
        anim->ResetTrigger("IsAttack");
        anim->ResetTrigger("IsFireShoot");
        anim->SetFloat("Speed", 0);
    }
    rs->setRagdolled(true);
    if (collider_) collider_->setEnabled(false);
    // Holds onUpdate at its frozen branch for the whole fall. GetUp follows after 2 s and GetUpEnd
    // after the blend time plus 3.5 s, so a blend of 0.5 s makes it 6 s in total.
    freezed = true;
    invoke("GetUp", 2);
}

void MonsterScript::GetUp() {
    Ref<RagdollSwitch> rs = object().getComponent<RagdollSwitch>();
    if (!rs) return;
    rs->setRagdolled(false);
    invoke("GetUpEnd", rs->blendTime() + 3.5f);
}

void MonsterScript::GetUpEnd() {
    // Does not restart the agent; the walking state does that with its own Resume.
    freezed = false;
    if (collider_) collider_->setEnabled(true);
}

void MonsterScript::Freeze(const FreezeStruct& fs) { toAll("_Freeze", {Value(fs.freezeTime)}); }

void MonsterScript::_Freeze(float seconds, const MessageInfo& info) {
    (void)info;
    freezed = true;
    // Only the owner times the thaw, and the copies wait for its "_UnFreeze", so the clients do
    // not end the freeze at different moments.
    if (type == 0) invoke("UnFreeze", seconds);
}

void MonsterScript::UnFreeze() { toAll("_UnFreeze", {}); }

void MonsterScript::_UnFreeze(const MessageInfo& info) {
    (void)info;
    freezed = false;
    // Needed because onUpdate stopped the agent during the freeze.
    if (agentActive()) PFMS->Resume();
}

// ---- Late joiners -------------------------------------------------------------------------------

void MonsterScript::_SendMyParams(const MessageInfo& info) {
    (void)info;
    if (dead || type != 0) return;
    // Goes to the other clients together, not just to the one that asked. The two constant ones
    // fill the multiplier arguments, which the receiver ignores.
    sendRoomMessage("_HereAreMyParams", Target::Others,
                    {Value(createdFromRespawnNum), Value(health), Value(maxHealth), Value(std::int32_t{1}),
                     Value(std::int32_t{1}), Value(id)});
}

void MonsterScript::_HereAreMyParams(std::int32_t respawnNum, std::int32_t _health, std::int32_t _maxHealth,
                                     std::int32_t healthMul, std::int32_t damageMul, std::int32_t _id,
                                     const MessageInfo& info) {
    (void)healthMul, (void)damageMul, (void)info;
    // The owner keeps its own values. A copy needs them for later: maxHealth sets its assist share
    // in _Die, and the respawn number is reported by Die if this client takes the monster over.
    if (type != 1 || dead) return;
    createdFromRespawnNum = respawnNum;
    health = _health;
    maxHealth = _maxHealth;
    id = _id;
}

}  // namespace vexa
