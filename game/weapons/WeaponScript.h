#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace vexa {

class Animation;
class AnimationClipAsset;
class AudioClip;
class AudioSource;
class Light;
class Object;
class ParticleSystem;
class Pawn;
class Renderer;
class Template;
struct DamageMessage;

/// The empty base of every weapon model component.
class WeaponBase : public Component {
public:
    static void describe(Type<WeaponBase>& type);
};

/// The model of the weapon an avatar holds, on every client: it turns a shot into a bullet from
/// its muzzle, with sound, flash, light and shell, and plays the weapon's animations. Only the
/// shooter's client gives the shot damage; elsewhere the same shot only shows.
class WeaponScript : public WeaponBase {
public:
    static void describe(Type<WeaponScript>& type);

    Ref<Template> firstPersonGOPrefab;
    Ref<Object> firstPersonGO;
    Ref<Object> thirdPersonGO;
    Ref<Object> colliderDrop;
    Ref<AudioClip> shot, reload, empty;
    float delaySound = 0;   ///< seconds from the shot to its sound
    float delayBullet = 0;  ///< seconds from the shot to its bullet
    bool isLoopSound = false;
    std::vector<Ref<ParticleSystem>> muzzleFlash;
    double _muzzleFlashTime = 0;  ///< seconds of flash left
    double _lightTime = 0;        ///< seconds of light left
    Ref<Template> shellGO;
    Ref<Pawn> owner;
    Ref<Light> lightObj;
    float fatalDistance = 0;  ///< metres of full damage, handed to each bullet
    float accuarcy = 0;       ///< spread of the next bullet, degrees
    Ref<Object> shotPointTr;  ///< the muzzle
    Ref<Animation> _anim;
    Ref<AnimationClipAsset> pickupAnim, holsterAnim, reloadAnim, fireAnim, aimUpAnim, aimDownAnim,
        aimFireAnim, demoAnim;
    std::int32_t weaponId = 0;
    bool _aim = false;
    Ref<Renderer> _smr;  ///< the arms dressed in the player's skin, once found
    bool _show = false;
    Ref<Template> shopGoPrefab;

    // The shot, in slot order of the weapon family.
    virtual bool canShoot();
    virtual void SetView(bool isThirdPerson);
    virtual void WeaponShot(Template& bulletGO, glm::vec3 hitPoint, const DamageMessage& dm);
    virtual Routine CreateBullet(Ref<Template> bulletGO, glm::vec3 shotPoint, glm::vec3 hitPoint,
                                 DamageMessage dm);
    /// The first-person path of a shot: the bullet of the weapon id from the projectile holder.
    virtual void PrimaryAttack(std::int32_t numWeapon, glm::vec3 shotPoint, const DamageMessage& dm);

    void WeaponEmptyClip();
    void WeaponReloadSound();
    void SetAudioLoopFalse();
    void HideWeapon(bool hide);
    void Aim(bool aim);
    void Show();
    void Holster();
    void Demo();
    void DressSkin(std::int32_t playerSkin, std::int32_t team);
    bool DressSkinGovno(std::int32_t playerSkin, std::int32_t team, std::string_view mesh);

    /// The model shown now: the first-person one when it is there and active, else the hand's.
    Object* modelInView() const;

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    Ref<AudioSource> _audio;

    void playClip(const Ref<AnimationClipAsset>& clip);
    /// The shot's sound after its delay; a looping one is not restarted while it plays, and it
    /// stops looping a little after the last shot.
    void playShotSound();

private:
    void findEffects(Object& model);
    void ejectShell();
};

/// A launcher whose loaded rocket disappears for a moment after each shot.
class WeaponRPGScript : public WeaponScript {
public:
    static void describe(Type<WeaponRPGScript>& type);

    Ref<Object> rocket;

    void WeaponShot(Template& bulletGO, glm::vec3 hitPoint, const DamageMessage& dm) override;
    void ReRocket();
};

}  // namespace vexa
