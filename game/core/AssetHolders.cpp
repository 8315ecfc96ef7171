/*
 * Keeps loaded assets reachable across scene changes. Most holders enter themselves in their slot
 * in Vexa on creation, move their root object to the persistent scene, and clear the slot on
 * destruction if it is still theirs. Holders with network templates also append them to the list
 * of the current session holder, Vexa::OH. They try at their start and check on each update, so a
 * session holder that appears later, or replaces an earlier one, is served too.
 */
#include "game/core/AssetHolders.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ResourceManager.h"
#include "game/core/Vexa.h"

namespace vexa {

namespace {
// Works on the root, so everything under the same root is kept along with the component. The scene
// test makes repeated calls harmless, and several holders do call this at both creation and start.
void keep(Component& c) {
    Object& root = c.object().root();
    if (root.scene() != &c.runtime().persistentScene()) c.runtime().keepAcrossScenes(root);
}
}  // namespace

void TemplatePublisher::publish(const std::vector<Ref<Template>>& templates) {
    ObjectsHolderScript* holder = Vexa::OH.tryGet();
    // With no session holder nothing is recorded, so a later update tries again.
    if (!holder || publishedTo(holder)) return;
    // This record is the only guard against duplicates: the loop below appends without looking at
    // what the list already holds.
    target_ = Ref<ObjectsHolderScript>(holder);
    for (const auto& t : templates) holder->netObjectTemplates.push_back(t);
}

bool TemplatePublisher::publishedTo(const ObjectsHolderScript* holder) const { return target_ == holder; }

void AssetBase::describe(Type<AssetBase>& type) { (void)type; }

void TemplateHolder::describe(Type<TemplateHolder>& type) { (void)type; }
void TemplateHolder::onStart() {
    keep(*this);
    publisher_.publish(published());
}
void TemplateHolder::onUpdate() {
    // Compares on every update but builds the template list only when the holder differs. When
    // there is no session holder, publish returns without doing anything.
    if (!publisher_.publishedTo(Vexa::OH.tryGet())) publisher_.publish(published());
}

// ---- Assets2 ----------------------------------------------------------------------------------

void AssetsScript2::describe(Type<AssetsScript2>& type) {
    type.field("gameItemsTex", &AssetsScript2::gameItemsTex, true)
        .field("specItemsInvTex", &AssetsScript2::specItemsInvTex, true)
        .field("RankTex", &AssetsScript2::RankTex, true)
        .field("inventarBulletsTex", &AssetsScript2::inventarBulletsTex, true)
        .field("bonusTex", &AssetsScript2::bonusTex, true)
        .field("frags", &AssetsScript2::frags, true)
        .field("kills", &AssetsScript2::kills, true)
        .field("mission", &AssetsScript2::mission, true)
        .field("inventarSkinsTex", &AssetsScript2::inventarSkinsTex, true)
        .field("inventarClothesHeadTex", &AssetsScript2::inventarClothesHeadTex, true);
}

void AssetsScript2::onCreate() {
    Vexa::ASS2 = Ref<AssetsScript2>(this);
    ResourceManager& rm = Vexa::RM();
    // Hands the menu art to the resource manager, so readers there need not go through this
    // component. A new texture field needs its own line here as well as in describe.
    rm.gameItemsTex = gameItemsTex;
    rm.specItemsInvTex = specItemsInvTex;
    rm.RankTex = RankTex;
    rm.bonusTex = bonusTex;
    rm.frags = frags;
    rm.kills = kills;
    rm.mission = mission;
    rm.inventarSkinsTex = inventarSkinsTex;
    rm.inventarClothesHeadTex = inventarClothesHeadTex;
    // Set last, after the assignments above are done.
    rm.minASS2 = true;
    keep(*this);
}
void AssetsScript2::onStart() { keep(*this); }
void AssetsScript2::onDestroy() {
    // A newer instance may have taken the slot before this one is destroyed, and its entry must
    // survive. Only the slot is cleared; the resource manager's entries and minASS2 stay as they
    // were set.
    if (Vexa::ASS2 == this) Vexa::ASS2 = nullptr;
}

// ---- Assets3 ----------------------------------------------------------------------------------

void AssetsScript3::describe(Type<AssetsScript3>& type) {
    type.field("gameItemsGO", &AssetsScript3::gameItemsGO, true)
        .field("specItemsGO", &AssetsScript3::specItemsGO, true)
        .field("darkness", &AssetsScript3::darkness, true)
        .field("rifleAimTex", &AssetsScript3::rifleAimTex, true)
        .field("underWaterTex", &AssetsScript3::underWaterTex, true)
        .field("sparksGroundBullet", &AssetsScript3::sparksGroundBullet, true)
        .field("KillCube", &AssetsScript3::KillCube, true)
        .field("bloodSplash", &AssetsScript3::bloodSplash, true)
        .field("meatSplash", &AssetsScript3::meatSplash, true)
        .field("bloodGibs", &AssetsScript3::bloodGibs, true)
        .field("bloodSplashFromBullets", &AssetsScript3::bloodSplashFromBullets, true)
        .field("netObjectTemplates", &AssetsScript3::netObjectTemplates, true)
        .field("playerRIPTex", &AssetsScript3::playerRIPTex, true)
        .field("flagCapturedEffect", &AssetsScript3::flagCapturedEffect, true)
        .field("flagTexture", &AssetsScript3::flagTexture, true)
        .field("flagPointerTexture", &AssetsScript3::flagPointerTexture, true)
        .field("flagCapturedTexture", &AssetsScript3::flagCapturedTexture, true)
        .field("bonusesBackground", &AssetsScript3::bonusesBackground, true);
}
// Publishing is left to the onStart inherited from TemplateHolder. An override of onStart here
// would have to call it, or the first publishing would wait for an update.
void AssetsScript3::onCreate() {
    Vexa::ASS3 = Ref<AssetsScript3>(this);
    keep(*this);
}
void AssetsScript3::onDestroy() {
    if (Vexa::ASS3 == this) Vexa::ASS3 = nullptr;
}

// ---- Assets4 ----------------------------------------------------------------------------------

void AssetBundle4::describe(Type<AssetBundle4>& type) {
    type.field("bulletImpactSounds", &AssetBundle4::bulletImpactSounds, true)
        .field("painSounds", &AssetBundle4::painSounds, true)
        .field("pickupSounds", &AssetBundle4::pickupSounds, true)
        .field("mountSounds", &AssetBundle4::mountSounds, true)
        .field("kickSounds", &AssetBundle4::kickSounds, true)
        .field("waveSounds", &AssetBundle4::waveSounds, true)
        .field("soundPrefab", &AssetBundle4::soundPrefab, true)
        .field("footStep", &AssetBundle4::footStep, true)
        .field("damageSound", &AssetBundle4::damageSound, true);
}
// This holder has no network templates and derives from Component directly, so it is kept across
// scenes but publishes nothing.
void AssetBundle4::onCreate() {
    Vexa::ASS4 = Ref<AssetBundle4>(this);
    keep(*this);
}
void AssetBundle4::onDestroy() {
    if (Vexa::ASS4 == this) Vexa::ASS4 = nullptr;
}

// ---- Assets5 ----------------------------------------------------------------------------------

void AssetBundle5::describe(Type<AssetBundle5>& type) {
    type.field("netObjectTemplates", &AssetBundle5::netObjectTemplates, true)
        .field("playerModel", &AssetBundle5::playerModel, true)
        .field("playerDress", &AssetBundle5::playerDress, true)
        .field("rta", &AssetBundle5::rta, true)
        .field("playerMaterial", &AssetBundle5::playerMaterial, true)
        .field("playerMaterialBlue", &AssetBundle5::playerMaterialBlue, true)
        .field("spectatorModel", &AssetBundle5::spectatorModel, true);
}
Ref<Material> AssetBundle5::skinMaterial(std::int32_t skin, std::int32_t team) const {
    // Tested before the cast, which would turn -1 into a huge index.
    if (skin < 0) return {};
    const auto i = static_cast<std::size_t>(skin);
    // Any team other than 0 tries the blue list first. With 3 blue and 5 plain materials, skin 4
    // of team 1 falls through to playerMaterial[4], and skin 5 gets an empty reference. An unset
    // blue entry falls back the same way.
    if (team != 0 && i < playerMaterialBlue.size() && playerMaterialBlue[i]) return playerMaterialBlue[i];
    return i < playerMaterial.size() ? playerMaterial[i] : Ref<Material>();
}
std::vector<Ref<Template>> AssetBundle5::published() const {
    // The avatar's template has a field of its own, so it is put in front of the others; without
    // it here the session list would not get it from this field.
    std::vector<Ref<Template>> all{playerModel};
    all.insert(all.end(), netObjectTemplates.begin(), netObjectTemplates.end());
    return all;
}
void AssetBundle5::onCreate() {
    Vexa::ASS5 = Ref<AssetBundle5>(this);
    keep(*this);
}
void AssetBundle5::onDestroy() {
    if (Vexa::ASS5 == this) Vexa::ASS5 = nullptr;
}

// ---- Assets6 ----------------------------------------------------------------------------------

void AssetsScript6::describe(Type<AssetsScript6>& type) {
    type.field("weaponsBulletPrefab", &AssetsScript6::weaponsBulletPrefab, true)
        .field("netObjectTemplates", &AssetsScript6::netObjectTemplates, true);
}
std::vector<Ref<Template>> AssetsScript6::published() const {
    std::vector<Ref<Template>> out;
    for (const auto& t : weaponsBulletPrefab)
        if (t && t->root().getComponent<NetView>()) out.push_back(t);
    // These are taken without the NetView test; only unset entries are dropped.
    for (const auto& t : netObjectTemplates)
        if (t) out.push_back(t);
    return out;
}
void AssetsScript6::onCreate() {
    Vexa::ASS6 = Ref<AssetsScript6>(this);
    keep(*this);
}
void AssetsScript6::onDestroy() {
    if (Vexa::ASS6 == this) Vexa::ASS6 = nullptr;
}

// ---- Assets7 and plain packs ------------------------------------------------------------------

void AssetsScript7::describe(Type<AssetsScript7>& type) {
    type.field("netObjectTemplates", &AssetsScript7::netObjectTemplates, true);
}
// Takes no slot in Vexa and so needs no onDestroy. Its templates reach the game through the
// inherited publishing.
void AssetsScript7::onCreate() { keep(*this); }

void AssetPack::describe(Type<AssetPack>& type) { type.field("resources", &AssetPack::resources, true); }
// The references in resources last as long as this component, so keeping its root across scenes
// keeps them too.
void AssetPack::onCreate() { keep(*this); }

}  // namespace vexa
