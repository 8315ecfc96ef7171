/*
 * Hunts one player, strikes once and then leaves. The client that owns the view runs the hunt in
 * onUpdate: it finds a target, flies at it and, within 1 m, has the caught player's client run
 * _GhostAttack, deals the damage itself and schedules the ghost's removal. Other clients only ease
 * their copy toward the pose that onObserve last read. The strike switches active and y together,
 * which turns the hunt into a departure.
 */
#include "game/monsters/GhostScript.h"

#include <algorithm>

#include "engine/audio/AudioComponents.h"
#include "engine/base/Math.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerScript.h"
#include "game/vehicles/TransportScript.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/WeaponEnums.h"

namespace vexa {

namespace {
constexpr float kObservedRate = 4;
}

void GhostScript::describe(Type<GhostScript>& type) {
    // onUpdate passes the name "destroy" to invoke, so the two strings must stay the same.
    type.field("speed", &GhostScript::speed, true)
        .message("destroy", &GhostScript::destroyGhost)
        .roomMessage("_GhostAttack", &GhostScript::_GhostAttack, From::owner);
}

bool GhostScript::ownsView() const {
    const RoomNet* net = runtime().service<RoomNet>();
    if (!net || !net->client().inRoom() || !view()) return true;
    return net->client().offlineMode() || isMine();
}

void GhostScript::onStart() {
    if (Ref<AudioSource> source = object().getComponent<AudioSource>()) source->Play();
    Pectogramma = Ref<Object>(runtime().find("Pectogramma"));
    if (Ref<NetView> v = view()) id = -v->id();
    // Taken before findTarget moves the ghost. A copy does not use these values until isSinch is
    // set by the first observed state.
    newPos = transform().position();
    newRot = transform().rotation();
    findTarget();
    y = 0;
}

// In a room the target is the player who owns this view, otherwise the match's own player. Finding
// one also moves the ghost: at speed 15 it appears 7.5 m along that player's forward direction.
// onUpdate calls this again while there is no target, so the jump can come later than the start.
void GhostScript::findTarget() {
    BattleControllerScript* bcs = combat::match();
    if (!bcs) return;
    if (Ref<NetView> v = view();
        v && runtime().service<RoomNet>() && runtime().service<RoomNet>()->client().inRoom())
        ps_target = bcs->FindPlayerByPV(v->owner());
    else
        ps_target = bcs->ps;
    if (PlayerScript* target = ps_target.tryGet())
        transform().setPosition(target->transform().position() +
                                target->transform().forward() * (speed * 0.5f));
}

void GhostScript::onUpdate() {
    const float dt = runtime().unscaledDeltaTime() * runtime().timeScale();
    if (!ownsView()) {
        if (!isSinch) return;
        // The cap keeps a long frame from overshooting: 0.3 s would otherwise give a factor of
        // 1.2.
        const float k = std::min(1.0f, dt * kObservedRate);
        transform().setPosition(math::lerp(transform().position(), newPos, k));
        transform().setRotation(glm::slerp(transform().rotation(), newRot, k));
        return;
    }
    PlayerScript* target = ps_target.tryGet();
    if (!target) {
        findTarget();
        return;
    }
    if (target->dead) {
        destroyGhost();
        return;
    }
    const glm::vec3 targetPos = target->transform().position();
    dist = glm::length(targetPos - transform().position());
    if (dist <= 1 && active) {
        if (RoomNet* net = runtime().service<RoomNet>();
            net && net->client().inRoom() && view() && !net->client().offlineMode()) {
            // _GhostAttack acts on the local player of the client that runs it, so the message
            // must go to the client that owns the target's view.
            if (const RoomPlayer* owner = net->client().player(target->view() ? target->view()->owner() : 0))
                sendRoomMessage("_GhostAttack", Target::Player, {}, owner->actor);
        } else {
            _GhostAttack(MessageInfo{});
        }
        DamageMessage dm;
        dm.damage = 5;
        dm.id_killer = id;
        dm.weaponType = static_cast<std::int16_t>(WeaponType::Bot);
        dm.team = -1;
        target->object().sendMessage("ApplyDamage", Arg::byReference(dm));
        // Cleared with the first strike, so that the damage cannot repeat in later frames within 1
        // m.
        active = false;
        y = 300;
        if (Pectogramma) transform().setPosition(Pectogramma->transform().position());
        // The climb toward 300 is cut short here: at speed 15 the ghost covers at most 90 m in 6
        // s.
        invoke("destroy", 6);
    }
    const glm::vec3 goal = targetPos + glm::vec3(0, static_cast<float>(y), 0);
    transform().setPosition(math::moveTowards(transform().position(), goal, speed * dt));
    // After the strike the ghost no longer turns to the target. The length test skips a target at
    // the same position, which gives no direction to look in.
    if (y != 300 && glm::length(targetPos - transform().position()) > 1e-4f) transform().lookAt(targetPos);
}

void GhostScript::_GhostAttack(const MessageInfo& info) {
    (void)info;
    BattleControllerScript* bcs = combat::match();
    PlayerScript* me = bcs ? bcs->ps.tryGet() : nullptr;
    if (!me) return;
    // A caught player who drives or rides leaves the vehicle first.
    if (me->isDriveTransport && me->transportToDriveScript)
        me->transportToDriveScript->ExitDrive(me->onlineId);
    if (Pectogramma) me->Teleport(Pectogramma->transform().position());
    FreezeStruct fs;
    fs.team = -1;
    fs.freezeTime = 1;
    me->Freeze(fs);
}

void GhostScript::destroyGhost() {
    if (RoomNet* net = runtime().service<RoomNet>(); net && view())
        net->destroy(object());
    else
        object().destroy();
}

void GhostScript::onObserve(ObservedStream& stream, const MessageInfo& info) {
    (void)info;
    if (stream.isWriting()) {
        // Position goes first and rotation second; the reading branch depends on this order.
        stream.write(Value(transform().position()));
        stream.write(Value(transform().rotation()));
        return;
    }
    newPos = stream.read<glm::vec3>();
    newRot = stream.read<glm::quat>();
    isSinch = true;
}

}  // namespace vexa
