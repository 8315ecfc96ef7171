// How a copy of an avatar learns and follows its owner: the observed state, the following each
// frame, the lag ring the claim checks read, and the slower identity and score messages.
#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/animation/AnimationComponents.h"
#include "engine/base/Numbers.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/ResourceManager.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/WorldHolderScript.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerScript.h"
#include "game/vehicles/TransportScript.h"

namespace vexa {

namespace {

// Used in three ways that have to agree: as the spacing of the lag samples, as the time a copy is
// projected ahead, and as the speed at which it closes in on its target.
constexpr float kObservedRate = 4;  ///< updates a second
constexpr float kObservedInterval = 1 / kObservedRate;
constexpr float kClimb = 0.5f;  ///< how far below its owner's place the collisions can still lift a copy
// These bits are part of the message: writeObserved sets them and readObserved tests them, so
// changing a value means changing it for all clients at once.
constexpr std::uint8_t kDeadBit = 1, kCrouchBit = 2, kJetPackBit = 4;
constexpr int kCrouchLayer = 6;  ///< the animator layer of the crouched body
const glm::vec3 kParked(0, -32768, 0);

/// The pitch as it travels: degrees plus 90, rounded halves to even, 0..180.
std::uint8_t packPitch(float pitch) {
    // Level sight (0) travels as 90 and readObserved takes the 90 off again. A half goes to the
    // even neighbour: -45.5 becomes 44.5, is sent as 44 and arrives as -46. The clamp comes before
    // the cast, because a value outside the byte's range would not survive it.
    return static_cast<std::uint8_t>(std::clamp(roundHalfEven(pitch + 90.0f), 0.0f, 180.0f));
}

}  // namespace

// Two handlers share the name _SynhronizePlayer and differ in their arguments: the long one takes
// thirteen values, the short one stops after the ninth.
void PlayerScript::describeSync(Type<PlayerScript>& type) {
    // Only the owner speaks for its avatar; a forged state would move or rename another player.
    type.roomMessage("_SynhronizePlayer", &PlayerScript::_SynhronizePlayer, From::owner)
        .roomMessage("_SynhronizePlayer", &PlayerScript::_SynhronizePlayerShort, From::owner)
        .roomMessage("_SynhronizePlayerTab", &PlayerScript::_SynhronizePlayerTab, From::owner)
        .message("Ghetto", &PlayerScript::Ghetto);
}

// Keeps the samples about one interval apart, so that a slot's distance from the newest one stands
// for an age. lagBufferCnt counts the samples ever written; the mask turns it into a slot, and the
// newest sample sits at lagBufferCnt - 1.
void PlayerScript::recordLagSample(glm::vec3 position, float time) {
    if (lagBufferCnt > 0) {
        // With an interval of 0.25 s, a gap of 0.75 s gives floor(3 + 0.5) - 1 = 2 missed samples,
        // while a gap of 0.25 s gives none.
        const float gap = time - lagBufferTime;
        // Whole intervals missed since the newest sample, at most a full ring.
        const float missed = std::floor(gap / kObservedInterval + 0.5f) - 1;
        // The time may come from a message, so a NaN or infinite gap is caught before the cast to
        // int, which is undefined for such values. A gap that runs backwards clamps to 0.
        const int fill = std::isfinite(missed) ? static_cast<int>(std::clamp(missed, 0.0f, 31.0f)) : 0;
        // Missed slots get the new position, not one blended between the old and the new.
        for (int i = 0; i < fill; ++i)
            lagBuffer[static_cast<std::size_t>(lagBufferCnt++ & LAGBUFFERMASK)] = position;
    }
    lagBuffer[static_cast<std::size_t>(lagBufferCnt & LAGBUFFERMASK)] = position;
    lagBufferCnt += 1;
    lagBufferTime = time;
}

void PlayerScript::onObserve(ObservedStream& stream, const MessageInfo& info) {
    if (stream.isWriting())
        writeObserved(stream);
    else
        readObserved(stream, info);
}

// The order and the types of the writes are the format: readObserved takes the values in the same
// sequence, so a change here needs the same change there.
void PlayerScript::writeObserved(ObservedStream& stream) {
    std::uint8_t flags = 0;
    if (dead) flags |= kDeadBit;
    if (controlDown) flags |= kCrouchBit;
    if (jetPackWork) flags |= kJetPackBit;
    stream.write(Value(flags));
    const glm::vec3 position = transform().position();
    RoomClient* room = combat::room(runtime());
    // In a room the sample is stamped with room time, since the copies stamp theirs with the time
    // of the message; the game's own clock differs from client to client.
    recordLagSample(position, room ? static_cast<float>(room->roomTime()) : runtime().time());
    stream.write(Value(position));
    stream.write(Value(transform().rotation()));
    stream.write(Value(moveDir));
    stream.write(Value(static_cast<std::int16_t>(currentWeapon)));
    stream.write(Value(static_cast<std::int16_t>(currentWeaponSkin)));
    stream.write(Value(packPitch(rotationY)));
    const BattleControllerScript* bcs = combat::match();
    const float timeout = bcs ? bcs->updatePlayerTimeout : updatePlayerTimeout;
    const float now = runtime().time();
    // This extra value goes out once more than half the timeout has passed since the last one:
    // with a timeout of 4 s, after more than 2 s. It comes last, and readObserved stops at the
    // pitch before it.
    if (now > lastUpdateTime + 0.5f * timeout) {
        lastUpdateTime = now;
        stream.write(Value(now));
    }
}

void PlayerScript::readObserved(ObservedStream& stream, const MessageInfo& info) {
    const float now = runtime().time();
    lastUpdateTime = now;
    const auto flags = stream.read<std::uint8_t>();
    // A state sent before the respawn can arrive after it and would kill the new life at once, so
    // the flag is ignored during the first second. A cleared flag does not revive a copy; that is
    // left to _Respawn.
    if (now > spawnTime + 1 && (flags & kDeadBit) && !dead) {
        BecomeDead();
        dead = true;
    }
    controlDown = (flags & kCrouchBit) != 0;
    jetPackWork = (flags & kJetPackBit) != 0;

    const auto position = stream.read<glm::vec3>();
    // The ring gets the position as received, before the projection below, so it holds places the
    // owner reported rather than guessed ones.
    recordLagSample(position, static_cast<float>(info.time));
    correctPlayerRot = stream.read<glm::quat>();

    const glm::vec3 previous(moveDir.x, 0, moveDir.z);
    glm::vec3 received = stream.read<glm::vec3>();
    // Limits how far a received speed can carry the copy. One that was standing still may start
    // with no more than half the walking speed; one already moving may go up to sprintSpeed.
    const float cap = glm::length(previous) > 0.1f ? sprintSpeed : 0.5f * walkSpeed;
    // Shortens the vector and keeps its direction: a length of 16 under a cap of 8 is scaled by
    // 0.5. The length > 0 test keeps the division from meeting a zero.
    if (const float length = glm::length(received); length > cap && length > 0) received *= cap / length;
    moveDir = received;
    // Aims a quarter of a second ahead, about when the next state is due. moveDir is relative to
    // the body, so it is turned by the received rotation first: a forward speed of 4 puts the
    // target 1 m ahead of the reported place.
    correctPlayerPos = position + correctPlayerRot * (moveDir / kObservedRate);

    const auto weapon = stream.read<std::int16_t>();
    const auto skin = stream.read<std::int16_t>();
    if (skin != currentWeaponSkin || weapon != currentWeapon) ChangeWeapon(weapon, skin);
    rotationY = static_cast<float>(stream.read<std::uint8_t>()) - 90.0f;
}

// Runs on a copy between two states: finds what is underfoot, lets old motion fade out, moves and
// turns the body towards correctPlayerPos and correctPlayerRot, then feeds the animator.
void PlayerScript::followObserved() {
    const float dt = runtime().deltaTime();
    const float now = runtime().time();
    const glm::vec3 delta = correctPlayerPos - transform().position();
    WorldHolderScript* world = Vexa::WHS.tryGet();
    // A copy that stands on something skips the lookup. Otherwise the world's cube half a metre
    // below decides, and without a world it counts as air.
    CubePhys floor = grounded
                         ? CubePhys::solid
                         : (world ? world->GetCubePhysType(transform().position() - glm::vec3(0, 0.5f, 0))
                                  : CubePhys::air);
    const glm::vec3 planar(moveDir.x, 0, moveDir.z);
    if (dt > 0 && glm::length(planar) / dt > 0.4f && floor != CubePhys::air && now >= nextStepTime) {
        StepSound();
        nextStepTime = now + stepDeltaTime;
    }
    currentTypePhysFloor = floor;
    // Taken before the next block can zero the motion, because the choice of step further down
    // depends on the speed the frame began with.
    const float planarBefore = glm::length(planar);
    // When no state has come for longer than one interval, the horizontal motion stops, so the
    // copy doesn't keep running on old data.
    if (now - lastUpdateTime > kObservedInterval) {
        moveDir.x = 0;
        moveDir.z = 0;
    }
    if (grounded)
        moveDir.y = 0;
    else if (floor == CubePhys::air)
        moveDir.y += (combat::match() ? combat::match()->gravity : -15.0f) * dt;

    // The share of the way covered this frame: 0.4 for a frame of 0.1 s. The cap at 1 keeps a long
    // frame of, say, 0.5 s from overshooting the target.
    const float follow = std::min(1.0f, dt * kObservedRate);
    // A seated avatar is the child of its vehicle and moves with it, so it is neither moved nor
    // turned here.
    if (!isDriveTransport) {
        const float teleportDist = playerConfig ? playerConfig->teleportDist : 2;
        if (glm::length(delta) > teleportDist) {
            // Far off, it glides straight there without collisions. A copy that comes from below
            // ends its glide on the owner's place itself: handed to the collisions short of it, it
            // would stay stuck under the floor its owner stands on. Any other copy is handed to
            // the collisions where the glide brings it, without a jump on the others' screens.
            glm::vec3 next = transform().position() + delta * follow;
            // Example with a teleportDist of 2: the copy is 3 m below its target and follow is
            // 0.5, so the glide ends 1.5 m short. That is within 2 m but more than kClimb below,
            // so it goes the whole way now.
            if (glm::length(correctPlayerPos - next) <= teleportDist && correctPlayerPos.y - next.y > kClimb)
                next = correctPlayerPos;
            transform().setPosition(next);
        } else if (controller && controller->enabled()) {
            glm::vec3 step = delta * dt * kObservedRate;
            // A copy at walking speed or faster, with more than one frame's travel left, advances
            // at its own speed. That gives an even pace, where the default step slows down as the
            // distance shrinks.
            if (planarBefore >= walkSpeed && glm::length(delta) > glm::length(moveDir) * dt)
                step = transform().rotation() * (moveDir * dt);
            const CollisionFlags hit = controller->move(step);
            grounded = controller->isGrounded() || hit.below;
        }
        transform().setRotation(glm::slerp(transform().rotation(), correctPlayerRot, follow));
    }
    // A dead copy still follows its owner's place, but the pose is left alone.
    if (dead) return;
    if (isDriveTransport) {
        if (transportToDriveScript) transportToDriveScript->AnimateDriver(transportToDrivePlace, *this);
        return;
    }
    if (anim) {
        anim->SetFloat("Jump", moveDir.y);
        if (floor == CubePhys::solid || floor == CubePhys::ledder) {
            // delta was measured before this frame's move. Turned into the body's own axes, it
            // tells the animator whether the copy goes forwards, backwards or sideways.
            const glm::vec3 local = transform().inverseTransformDirection(delta);
            anim->SetFloat("Speed", glm::length(local));
            anim->SetFloat("X", local.x);
            anim->SetFloat("Z", local.z);
        }
        // Not every animator has the crouch layer, so the layer count is checked first.
        if (anim->layerCount() > kCrouchLayer) anim->SetLayerWeight(kCrouchLayer, controlDown ? 1.0f : 0.0f);
    }
    if (controller && playerConfig)
        controller->setHeight(controlDown ? playerConfig->heightCrounch : playerConfig->height);
}

void PlayerScript::SynhronizePlayer() {
    if (!combat::room(runtime())) return;
    // The order has to match the parameters of _SynhronizePlayer. Target::Others leaves out the
    // sender, whose own values are the source.
    sendRoomMessage("_SynhronizePlayer", Target::Others,
                    {Value(playerName), Value(onlineId), Value(playerSkin), Value(playerClothes),
                     Value(frags), Value(deadTimes), Value(level), Value(team), Value(kills), Value(score),
                     Value(saves), Value(gem), Value(starSearch)});
}

// Overwrites the copy's identity and score, then refreshes what depends on them: the name label,
// the badge, the team, the clothes and the row in the player table.
void PlayerScript::_SynhronizePlayer(const std::string& _playerName, std::int32_t _id,
                                     std::int32_t _playerSkin, const std::string& _playerClothes,
                                     std::int32_t _frags, std::int32_t _deadTimes, std::int32_t _level,
                                     std::int32_t _team, std::int32_t _kills, std::int32_t _score,
                                     std::int32_t _saves, std::int32_t _gem, std::int32_t _starSearch,
                                     const MessageInfo& info) {
    (void)_id;
    if (type == 0) return;  // the owner's own avatar is its own authority
    playerName = _playerName;
    if (textGO) textGO->text = playerName;
    level = _level;
    showRank();
    frags = _frags;
    kills = _kills;
    score = _score;
    gem = _gem;
    starSearch = _starSearch;
    saves = _saves;
    deadTimes = _deadTimes;
    SetTeam(_team);
    playerClothes = _playerClothes;
    playerSkin = _playerSkin;
    _PlayerDressSkin(_playerSkin, _playerClothes, MessageInfo{});
    (void)info;
    if (BattleControllerScript* bcs = combat::match()) bcs->RefreshPlayerTable(Ref<PlayerScript>(this));
}

void PlayerScript::_SynhronizePlayerShort(const std::string& _playerName, std::int32_t _id,
                                          std::int32_t _playerSkin, const std::string& _playerClothes,
                                          std::int32_t _frags, std::int32_t _deadTimes, std::int32_t _level,
                                          std::int32_t _team, std::int32_t _kills, const MessageInfo& info) {
    // The short form carries no score, so the copy's present score is passed back in unchanged;
    // saves, gem and starSearch are set to 0.
    _SynhronizePlayer(_playerName, _id, _playerSkin, _playerClothes, _frags, _deadTimes, _level, _team,
                      _kills, score, 0, 0, 0, info);
}

void PlayerScript::SynhronizePlayerTab() {
    if (!combat::room(runtime())) return;
    sendRoomMessage("_SynhronizePlayerTab", Target::All, {Value(gem), Value(starSearch)});
}

// Changes just the label and the stars over the avatar and does not store the two numbers. The
// sender gets this message too, so its own instance shows the same.
void PlayerScript::_SynhronizePlayerTab(std::int32_t _gem, std::int32_t _starSearch,
                                        const MessageInfo& info) {
    (void)info;
    if (textCrystal) textCrystal->text = fmt::format("{}", _gem);
    // The count lights the stars from the first on: with _starSearch at 3, indices 0, 1 and 2 are
    // on and the rest off.
    for (std::size_t i = 0; i < BountyHuntingStars.size(); ++i)
        if (BountyHuntingStars[i]) BountyHuntingStars[i]->setActive(static_cast<int>(i) < _starSearch);
}

// Moves both the body and the follow target far below the map; with the body alone moved,
// followObserved would bring a copy straight back. Someone seated in a vehicle stays there.
void PlayerScript::Ghetto() {
    if (isDriveTransport) return;
    correctPlayerPos = kParked;
    transform().setPosition(kParked);
}

// The colours asked for make no difference: the answer is yes for any combination.
bool PlayerScript::HaveKeys(bool _red, bool _green, bool _blue, bool _gold) const {
    (void)_red, (void)_green, (void)_blue, (void)_gold;
    return true;
}

void PlayerScript::showRank() {
    const ResourceManager& rm = Vexa::RM();
    if (!rankPlane || rm.RankTex.empty()) return;
    // A peer's level indexes the badges: keep it inside the table.
    const int last = static_cast<int>(rm.RankTex.size()) - 1;
    // With five badges, a level of 9 shows the last one (index 4) and a level of -1 the first.
    const int index = std::clamp(level, 0, last);
    if (rm.RankTex[static_cast<std::size_t>(index)])
        rankPlane->setSharedMaterial(rm.RankTex[static_cast<std::size_t>(index)]);
}

}  // namespace vexa
