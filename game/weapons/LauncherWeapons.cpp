#include "game/weapons/LauncherWeapons.h"

#include "engine/base/Math.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/player/Pawn.h"
#include "game/weapons/BulletScript.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/Grenades.h"

namespace vexa {

namespace {

constexpr float kLaunchImpulse = 300;

/// Makes the networked projectile named like the shot's bullet, at the muzzle and facing the aim.
/// Only the shooter's client makes it; every client then sees the one in the room.
Object* launch(Component& weapon, const Ref<Pawn>& owner, const Ref<Template>& bulletGO, glm::vec3 from,
               glm::vec3 to) {
    if (!bulletGO || (owner && owner->type != 0)) return nullptr;
    RoomNet* net = weapon.runtime().service<RoomNet>();
    // Made where it starts, as the others' copies are made from the creation's pose: a pose set
    // afterwards would reach them only with the first state, if it comes before the end.
    const glm::quat facing = to != from ? math::lookRotation(to - from) : glm::quat(1, 0, 0, 0);
    Object* made = net ? net->instantiate(bulletGO->name(), from, facing) : nullptr;
    if (!made) return nullptr;
    made->transform().setPosition(from);
    if (to != from) made->transform().lookAt(to);
    return made;
}

}  // namespace

void GrenadeWeapon::describe(Type<GrenadeWeapon>&) {}

Routine GrenadeWeapon::CreateBullet(Ref<Template> bulletGO, glm::vec3 shotPoint, glm::vec3 hitPoint,
                                    DamageMessage dm) {
    if (delayBullet > 0) co_await seconds(delayBullet);
    Object* grenade = launch(*this, owner, bulletGO, shotPoint, hitPoint);
    if (!grenade) co_return;
    if (auto g = grenade->getComponent<NetGrenadeScript>())
        g->Throw(grenade->transform().forward() * kLaunchImpulse);
    grenade->sendMessage("SetDamageParam", Arg::byReference(dm));
}

void PTURSWeapon::describe(Type<PTURSWeapon>& type) { type.field("bullet", &PTURSWeapon::bullet, true); }

bool PTURSWeapon::canShoot() { return !bullet; }

void PTURSWeapon::WeaponShot(Template& bulletGO, glm::vec3 hitPoint, const DamageMessage& dm) {
    WeaponScript::WeaponShot(bulletGO, hitPoint, dm);
}

Routine PTURSWeapon::CreateBullet(Ref<Template> bulletGO, glm::vec3 pos, glm::vec3 hitPoint,
                                  DamageMessage dm) {
    if (delayBullet > 0) co_await seconds(delayBullet);
    Object* missile = launch(*this, owner, bulletGO, pos, hitPoint);
    if (!missile) co_return;
    if (auto b = missile->getComponent<BulletScript>()) {
        b->accuarcy = accuarcy;
        b->fatalDistance = fatalDistance;
        b->owner = owner;
        b->shotPoint = hitPoint;
    }
    missile->sendMessage("SetDamageParam", Arg::byReference(dm));
}

}  // namespace vexa
