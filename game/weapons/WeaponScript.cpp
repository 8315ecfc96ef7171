/*
 * Runs a held weapon: its first- and third-person models, shot effects, sounds, animations and the
 * bullet it sends out. SetView picks the model and from it finds the muzzle and the flash effects
 * that later shots use. PrimaryAttack looks up the bullet template and calls WeaponShot, which
 * settles where the shot starts and ends, starts the CreateBullet routine and shows the effects;
 * onUpdate then counts these down and switches them off. The rocket launcher variant adds hiding
 * its visible rocket for a moment after each shot.
 */
#include "game/weapons/WeaponScript.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/Descriptors.h"
#include "game/account/InventoryScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/CachedObject.h"
#include "game/core/GameUtils.h"
#include "game/core/ResourceManager.h"
#include "game/core/Vexa.h"
#include "game/player/DressScript.h"
#include "game/player/Pawn.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/BulletScript.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {

namespace {

constexpr double kMuzzleFlashSeconds = 0.2;
constexpr double kLightSeconds = 0.05;
constexpr float kFlashLightIntensity = 2;
/// A muzzle nearer the eye than a wall this close shoots from the eye instead.
constexpr float kMuzzleInWallDistance = 2;
constexpr float kLoopSoundTail = 0.25f;

// Null means either that there is no owner or that the owner is a pawn other than a PlayerScript.
// Callers then skip whatever depends on a player.
PlayerScript* avatarOf(const Ref<Pawn>& pawn) {
    return pawn ? dynamic_cast<PlayerScript*>(pawn.tryGet()) : nullptr;
}

}  // namespace

void WeaponBase::describe(Type<WeaponBase>&) {}

void WeaponScript::describe(Type<WeaponScript>& type) {
    type.field("firstPersonGOPrefab", &WeaponScript::firstPersonGOPrefab, true)
        .field("firstPersonGO", &WeaponScript::firstPersonGO, true)
        .field("thirdPersonGO", &WeaponScript::thirdPersonGO, true)
        .field("colliderDrop", &WeaponScript::colliderDrop, true)
        .field("shot", &WeaponScript::shot, true)
        .field("reload", &WeaponScript::reload, true)
        .field("empty", &WeaponScript::empty, true)
        .field("delaySound", &WeaponScript::delaySound)
        .field("delayBullet", &WeaponScript::delayBullet)
        .field("isLoopSound", &WeaponScript::isLoopSound)
        .field("shellGO", &WeaponScript::shellGO, true)
        .field("lightObj", &WeaponScript::lightObj, true)
        .field("fatalDistance", &WeaponScript::fatalDistance)
        .field("pickupAnim", &WeaponScript::pickupAnim, true)
        .field("holsterAnim", &WeaponScript::holsterAnim, true)
        .field("reloadAnim", &WeaponScript::reloadAnim, true)
        .field("fireAnim", &WeaponScript::fireAnim, true)
        .field("aimUpAnim", &WeaponScript::aimUpAnim, true)
        .field("aimDownAnim", &WeaponScript::aimDownAnim, true)
        .field("aimFireAnim", &WeaponScript::aimFireAnim, true)
        .field("demoAnim", &WeaponScript::demoAnim, true)
        .field("shopGoPrefab", &WeaponScript::shopGoPrefab, true)
        .message("SetAudioLoopFalse", &WeaponScript::SetAudioLoopFalse)
        .message("WeaponEmptyClip", &WeaponScript::WeaponEmptyClip)
        .message("WeaponReloadSound", &WeaponScript::WeaponReloadSound)
        .message("Show", &WeaponScript::Show)
        .message("Holster", &WeaponScript::Holster)
        .message("Demo", &WeaponScript::Demo);
}

void WeaponScript::onCreate() { _audio = object().getComponentInChildren<AudioSource>(true); }

// An inactive first-person model is passed over, but the third-person one is returned whether
// active or not, as the last resort.
Object* WeaponScript::modelInView() const {
    if (firstPersonGO && firstPersonGO->activeSelf()) return &firstPersonGO.get();
    return thirdPersonGO ? &thirdPersonGO.get() : nullptr;
}

void WeaponScript::onStart() {
    const PlayerScript* avatar = avatarOf(owner);
    const InventoryScript* is = Vexa::IS.tryGet();
    if (avatar && is && avatar->currentWeaponSkin >= 0) {
        const auto skin = static_cast<std::size_t>(avatar->currentWeaponSkin);
        const WSkinDescObj* entry = skin < is->weaponSkins.size() ? is->weaponSkins[skin].tryGet() : nullptr;
        // A skin belongs to one weapon, so the avatar's chosen skin is applied only when its
        // weapon id matches this weapon's.
        if (entry && entry->weaponParams && entry->weaponParams->id == weaponId) {
            Ref<Material> material = Vexa::RM().weaponSkins[avatar->currentWeaponSkin];
            if (Object* model = modelInView(); model && material)
                for (const Ref<MeshRenderer>& r : model->getComponentsInChildren<MeshRenderer>(true))
                    r->setSharedMaterial(material);
        }
    }
    // The light's object is made active while the light itself is off. Later code then only has to
    // switch the component; inside an inactive object that would show nothing. The flashes below
    // are prepared the same way through their emission.
    if (lightObj) {
        lightObj->object().setActive(true);
        lightObj->setEnabled(false);
        lightObj->setIntensity(kFlashLightIntensity);
    }
    for (const Ref<ParticleSystem>& p : muzzleFlash) {
        if (!p) continue;
        p->setEmissionEnabled(false);
        p->object().setActive(true);
    }
}

void WeaponScript::onUpdate() {
    const float dt = runtime().deltaTime();
    // The timer drops once per listed system, as the flashes are walked in one loop.
    for (const Ref<ParticleSystem>& p : muzzleFlash) {
        // With two systems listed, each frame takes 2 * dt off the timer, so a flash time of 0.2
        // lasts about 0.1 seconds.
        if (_muzzleFlashTime <= 0) {
            if (p) p->setEmissionEnabled(false);
        } else {
            _muzzleFlashTime -= dt;
        }
    }
    if (lightObj) {
        if (_lightTime <= 0)
            lightObj->setEnabled(false);
        else
            _lightTime -= dt;
    }
}

// A weapon flagged NonAuto may fire only while `controlFire1Down` is set; any other may fire
// whenever asked. A weapon without a player owner, or whose id has no entry in the table, is not
// held back.
bool WeaponScript::canShoot() {
    const PlayerScript* avatar = avatarOf(owner);
    if (!avatar) return true;
    if (avatar->controlFire1Down) return true;
    const InventoryScript* is = Vexa::IS.tryGet();
    const auto id = static_cast<std::size_t>(weaponId);
    const WeaponParamsObj* w =
        is && weaponId >= 0 && id < is->weaponParams.size() ? is->weaponParams[id].tryGet() : nullptr;
    return !(w && hasFlag(w->weaponFlags, WeaponFlags::NonAuto));
}

// Replaces the effects found earlier, so flashes and light come from the model now in use and not
// from the one just hidden.
void WeaponScript::findEffects(Object& model) {
    muzzleFlash = model.getComponentsInChildren<ParticleSystem>(true);
    lightObj = model.getComponentInChildren<Light>(true);
}

void WeaponScript::SetView(bool isThirdPerson) {
    if (firstPersonGO) firstPersonGO->setActive(!isThirdPerson);
    if (thirdPersonGO) thirdPersonGO->setActive(isThirdPerson);
    // Cleared first so that a muzzle point of the other view cannot remain when the new model has
    // none.
    shotPointTr = {};
    if (isThirdPerson) {
        if (thirdPersonGO) {
            shotPointTr = thirdPersonGO->findChild("ShootPoint");
            findEffects(thirdPersonGO.get());
        }
        if (_audio) _audio->spatial = true;
    } else {
        // The first-person model is made the first time this view is asked for, then kept and only
        // switched on and off.
        if (!firstPersonGO && firstPersonGOPrefab) {
            Object& made =
                runtime().instantiate(firstPersonGOPrefab.get(), glm::vec3(0), glm::quat(1, 0, 0, 0));
            made.setParent(&object(), false);
            made.transform().setLocalPosition(glm::vec3(0));
            firstPersonGO = made;
        }
        if (firstPersonGO) {
            shotPointTr = GameUtils::FindChildRecursively(firstPersonGO.get(), "ShootPoint");
            findEffects(firstPersonGO.get());
            // playClip, Show and Holster do nothing while `_anim` is empty, so first-person
            // animation depends on this lookup.
            _anim = firstPersonGO->getComponentInChildren<Animation>(true);
        }
        if (_audio) _audio->spatial = false;
    }
    // Falls back to the weapon's own object, so a model without a "ShootPoint" can still shoot.
    if (!shotPointTr) shotPointTr = object();
}

void WeaponScript::playShotSound() {
    if (_audio && shot) {
        _audio->clip = shot;
        // A looping sound that is already playing is left to run on. Restarting it at each shot
        // would break up the continuous sound of automatic fire.
        if (!(isLoopSound && _audio->isPlaying())) _audio->PlayDelayed(delaySound);
        if (isLoopSound) {
            _audio->loop = true;
            // Each shot drops the pending end of the loop and schedules a new one, so looping
            // stops kLoopSoundTail seconds after the last shot. With shots 0.1 seconds apart the
            // 0.25 second timer never runs out between them.
            cancelInvoke();
            invoke("SetAudioLoopFalse", kLoopSoundTail);
        }
    }
}

void WeaponScript::WeaponShot(Template& bulletGO, glm::vec3 hitPoint, const DamageMessage& dm) {
    playShotSound();

    Object& muzzle = shotPointTr ? shotPointTr.get() : object();
    glm::vec3 origin = muzzle.transform().position();
    glm::vec3 target = hitPoint;
    const PlayerScript* avatar = avatarOf(owner);
    // Only an avatar of type 0 with a camera gets this correction; other shots go from the muzzle
    // to `hitPoint` unchanged.
    if (avatar && avatar->type == 0 && avatar->cameraComp) {
        // A muzzle pushed into a wall must not shoot through it: aim from the eye instead.
        const glm::vec3 eye = avatar->cameraComp->transform().position();
        const glm::vec3 toHit = hitPoint - eye;
        const float length = glm::length(toHit);
        Physics* physics = Physics::of(runtime());
        // A zero length means the target is at the eye, where dividing by it would give no valid
        // direction.
        if (physics && length > 0) {
            if (auto hit = physics->raycast(eye, toHit / length, length, GameLayerMask::all)) {
                // An obstacle 5 metres from the eye becomes the new target, and the shot still
                // leaves the muzzle. One at 1.5 metres may lie between eye and muzzle, so the shot
                // starts at the eye and keeps its original target.
                if (hit->distance > kMuzzleInWallDistance)
                    target = hit->point;
                else
                    origin = eye;
            }
        }
    }
    startRoutine(CreateBullet(Ref<Template>(bulletGO), origin, target, dm));

    playClip(_aim ? aimFireAnim : fireAnim);
    if (!muzzleFlash.empty()) {
        for (const Ref<ParticleSystem>& p : muzzleFlash) {
            if (!p) continue;
            p->setEmissionEnabled(true);
            p->emit(1);
        }
        _muzzleFlashTime = kMuzzleFlashSeconds;
    }
    const RenderWorld* world = runtime().service<RenderWorld>();
    // At quality level 0 the light stays off, though the particle flash is still shown.
    if (lightObj && world && world->qualityLevel() > 0) {
        lightObj->setEnabled(true);
        _lightTime = kLightSeconds;
    }
    ejectShell();
}

void WeaponScript::ejectShell() {
    if (!shellGO) return;
    Object& muzzle = shotPointTr ? shotPointTr.get() : object();
    Object& shell = CachedObject::Instantiate(shellGO.get(), muzzle.transform().position(),
                                              muzzle.transform().rotation());
    shell.setActive(true);
    GameUtils::SetLayersRecursively(shell, "TransparentFX");
    const PlayerScript* avatar = avatarOf(owner);
    // Without a player owner the shell still appears but is given no launch force.
    if (!avatar) return;
    if (auto body = shell.getComponent<Rigidbody>()) {
        // Any motion the body already has is cleared, so the throw depends only on the forces
        // added next.
        body->setVelocity(glm::vec3(0));
        const glm::vec3 carried = avatar->controller ? avatar->controller->velocity() : glm::vec3(0);
        // The avatar's velocity is carried into the throw, so shells do not lag behind a running
        // player. At 5 metres per second it adds 100 along the movement, beside the constant 30 to
        // the muzzle's right.
        body->addForce(carried * 20.0f + muzzle.transform().right() * 30.0f);
    }
}

// Parameters are taken by value because the routine may still be waiting after WeaponShot has
// returned, when references to the caller's template and damage could be dangling. Here
// `shotPoint` is where the bullet starts and `hitPoint` is where it is aimed.
Routine WeaponScript::CreateBullet(Ref<Template> bulletGO, glm::vec3 shotPoint, glm::vec3 hitPoint,
                                   DamageMessage dm) {
    if (delayBullet > 0) co_await seconds(delayBullet);
    // Tested after the wait, since the template may have gone in the meantime.
    if (!bulletGO) co_return;
    Object& bullet = CachedObject::Instantiate(bulletGO.get(), glm::vec3(0), glm::quat(1, 0, 0, 0));
    bullet.transform().setPosition(shotPoint);
    if (hitPoint != shotPoint) bullet.transform().lookAt(hitPoint);
    if (auto b = bullet.getComponent<BulletScript>()) {
        b->accuarcy = accuarcy;
        b->fatalDistance = fatalDistance;
        b->owner = owner;
        // The bullet's field named `shotPoint` receives the point aimed at, not this routine's
        // parameter of the same name.
        b->shotPoint = hitPoint;
    }
    // Damage is sent by message and not set on BulletScript, so bullets driven by other
    // components, such as the special rounds, receive it too.
    bullet.sendMessage("SetDamageParam", Arg::byReference(dm));
}

// `numWeapon` indexes the holder's bullet prefabs. If the holder, the index or the entry is
// missing, nothing happens at all: no sound, no flash and no animation.
void WeaponScript::PrimaryAttack(std::int32_t numWeapon, glm::vec3 shotPoint, const DamageMessage& dm) {
    const AssetsScript6* holder = Vexa::ASS6.tryGet();
    if (!holder || numWeapon < 0 || static_cast<std::size_t>(numWeapon) >= holder->weaponsBulletPrefab.size())
        return;
    const Ref<Template>& bullet = holder->weaponsBulletPrefab[static_cast<std::size_t>(numWeapon)];
    if (bullet) WeaponShot(bullet.get(), shotPoint, dm);
}

void WeaponScript::WeaponEmptyClip() {
    if (!empty || !_audio) return;
    _audio->clip = empty;
    // The source is shared with playShotSound, which may have left it looping; without this the
    // empty click could repeat.
    _audio->loop = false;
    _audio->Play();
}

void WeaponScript::WeaponReloadSound() {
    playClip(reloadAnim);
    // Played at the weapon's position and not through `_audio`, so the clip set on that source is
    // not replaced.
    if (reload) Vexa::PlayClipAtPoint(reload, transform().position(), 1, 1);
}

// Clearing the flag lets the current pass of the sound play to its end instead of cutting it off.
void WeaponScript::SetAudioLoopFalse() {
    if (_audio) _audio->loop = false;
}

void WeaponScript::HideWeapon(bool hide) {
    if (firstPersonGO) GameUtils::HideRenderer(firstPersonGO.get(), hide);
    if (thirdPersonGO) GameUtils::HideRenderer(thirdPersonGO.get(), hide);
}

void WeaponScript::playClip(const Ref<AnimationClipAsset>& clip) {
    if (!_anim || !clip) return;
    // Rewinding first makes a clip start over even if it is still partway through, as with quick
    // repeated shots.
    _anim->Rewind(clip->name());
    _anim->Play(clip->name());
}

void WeaponScript::Aim(bool aim) {
    playClip(aim ? aimUpAnim : aimDownAnim);
    // Recorded even when there is no aim clip, because WeaponShot uses it to choose between the
    // aimed and the ordinary fire animation.
    _aim = aim;
}

// `_show` pairs this with Holster: a weapon already shown does not play its pickup again, and
// Holster does nothing until a Show has succeeded.
void WeaponScript::Show() {
    if (!_anim || !pickupAnim || _show || _anim->IsPlaying(pickupAnim->name())) return;
    playClip(pickupAnim);
    _show = true;
}

void WeaponScript::Holster() {
    if (!_anim || !holsterAnim || !_show) return;
    playClip(holsterAnim);
    _show = false;
}

void WeaponScript::Demo() { playClip(demoAnim); }

// Arm meshes are named differently between models, so the names are tried in turn: "Arms" alone,
// then the "Arm_Left" and "Arm_Left001" pair, then "Hand_mesh". A successful try fills `_smr`,
// which makes later calls return at once; if none matched, a later call tries again.
void WeaponScript::DressSkin(std::int32_t playerSkin, std::int32_t team) {
    if (_smr) return;
    if (DressSkinGovno(playerSkin, team, "Arms")) return;
    if (DressSkinGovno(playerSkin, team, "Arm_Left"))
        DressSkinGovno(playerSkin, team, "Arm_Left001");
    else
        DressSkinGovno(playerSkin, team, "Hand_mesh");
}

bool WeaponScript::DressSkinGovno(std::int32_t playerSkin, std::int32_t team, std::string_view mesh) {
    const auto dressed = dressArmsMesh(object(), playerSkin, team, mesh);
    if (!dressed) return false;
    _smr = *dressed;
    return true;
}

void WeaponRPGScript::describe(Type<WeaponRPGScript>& type) {
    type.field("rocket", &WeaponRPGScript::rocket, true).message("ReRocket", &WeaponRPGScript::ReRocket);
}

void WeaponRPGScript::WeaponShot(Template& bulletGO, glm::vec3 hitPoint, const DamageMessage& dm) {
    // The base shot comes first because a looping sound makes it cancel pending calls. Scheduled
    // before it, ReRocket could be cancelled and the rocket would stay hidden.
    WeaponScript::WeaponShot(bulletGO, hitPoint, dm);
    if (!rocket) return;
    rocket->setActive(false);
    invoke("ReRocket", 0.6f);
}

void WeaponRPGScript::ReRocket() {
    // Tested again because the rocket object may have gone during the delay.
    if (rocket) rocket->setActive(true);
}

}  // namespace vexa
