#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Asset;
class AudioClip;
class AnimatorControllerAsset;
class Material;
class ObjectsHolderScript;
class Template;
class Texture;
template <class T>
class Type;

/// Base of the holders that survive logout.
class AssetBase : public Component {
public:
    static void describe(Type<AssetBase>& type);
};

/// Adds a holder's network-object templates to the session holder's list, once per session
/// holder: holders outlive logout, and the next session's holder needs them too.
class TemplatePublisher {
public:
    void publish(const std::vector<Ref<Template>>& templates);
    bool publishedTo(const ObjectsHolderScript* holder) const;

private:
    Ref<ObjectsHolderScript> target_;
};

/// A holder that brings network-object templates: it keeps itself across scenes and gives its
/// templates to every session holder it meets, the first at its start and each later one after a
/// logout.
class TemplateHolder : public AssetBase {
public:
    static void describe(Type<TemplateHolder>& type);

protected:
    /// The templates that the room service may create by name.
    virtual std::vector<Ref<Template>> published() const = 0;
    void onStart() override;
    void onUpdate() override;

private:
    TemplatePublisher publisher_;
};

/// Menu art of "Assets2", copied into the resource manager.
class AssetsScript2 : public AssetBase {
public:
    static void describe(Type<AssetsScript2>& type);
    std::vector<Ref<Texture>> gameItemsTex, specItemsInvTex;
    std::vector<Ref<Material>> RankTex;
    std::vector<Ref<Texture>> inventarBulletsTex, bonusTex;
    Ref<Texture> frags, kills, mission;
    std::vector<Ref<Texture>> inventarSkinsTex, inventarClothesHeadTex;

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
};

/// Match art and the network templates of "Assets3".
class AssetsScript3 : public TemplateHolder {
public:
    static void describe(Type<AssetsScript3>& type);
    std::vector<Ref<Template>> gameItemsGO, specItemsGO;
    Ref<Texture> darkness, rifleAimTex, underWaterTex;
    Ref<Template> sparksGroundBullet, KillCube, bloodSplash, meatSplash, bloodGibs;
    std::vector<Ref<Template>> bloodSplashFromBullets;
    std::vector<Ref<Template>> netObjectTemplates;
    std::vector<Ref<Texture>> playerRIPTex;
    Ref<Template> flagCapturedEffect;
    Ref<Texture> flagTexture, flagPointerTexture, flagCapturedTexture, bonusesBackground;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    std::vector<Ref<Template>> published() const override { return netObjectTemplates; }
};

/// The sounds of "Assets4".
class AssetBundle4 : public Component {
public:
    static void describe(Type<AssetBundle4>& type);
    std::vector<Ref<AudioClip>> bulletImpactSounds, painSounds, pickupSounds, mountSounds, kickSounds,
        waveSounds;
    Ref<Template> soundPrefab;
    std::vector<Ref<AudioClip>> footStep;
    Ref<AudioClip> damageSound;

protected:
    void onCreate() override;
    void onDestroy() override;
};

/// The avatar of "Assets5".
class AssetBundle5 : public TemplateHolder {
public:
    static void describe(Type<AssetBundle5>& type);
    std::vector<Ref<Template>> netObjectTemplates;
    Ref<Template> playerModel;
    std::vector<Ref<Template>> playerDress;
    Ref<AnimatorControllerAsset> rta;
    std::vector<Ref<Material>> playerMaterial, playerMaterialBlue;
    Ref<Template> spectatorModel;  ///< the local view of a room's spectator; not networked

    /// The body material of a skin for a team: the blue one for team 1 when there is one, else
    /// the plain one; none for a skin number the content has no material for.
    Ref<Material> skinMaterial(std::int32_t skin, std::int32_t team) const;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    std::vector<Ref<Template>> published() const override;
};

/// Projectiles of "Assets6", by weapon id.
class AssetsScript6 : public TemplateHolder {
public:
    static void describe(Type<AssetsScript6>& type);
    std::vector<Ref<Template>> weaponsBulletPrefab;
    // used by explosives
    /// Networked projectiles and placed explosives that no weapon id names (thrown grenades,
    /// mines, TNT, rockets made by a launch).
    std::vector<Ref<Template>> netObjectTemplates;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    std::vector<Ref<Template>> published() const override;
};

/// Network templates of "Assets7" (missions, survival and battle royale).
class AssetsScript7 : public TemplateHolder {
public:
    static void describe(Type<AssetsScript7>& type);
    std::vector<Ref<Template>> netObjectTemplates;

protected:
    void onCreate() override;

private:
    std::vector<Ref<Template>> published() const override { return netObjectTemplates; }
};

/// Keeps its assets loaded by referencing them.
class AssetPack : public AssetBase {
public:
    static void describe(Type<AssetPack>& type);
    std::vector<Ref<Template>> resources;

protected:
    void onCreate() override;
};

}  // namespace vexa
