/*
 * Shows the selected weapon or item as a 3D model on a stage, and in a second component turns a
 * weapon model on a holder. Selecting just records a type and number in `fi`; onUpdate then makes
 * the missing copy once its template is there, fits it to the stage and stores it in a cache under
 * that number. ChangeSkin switches which cached copies are active and paints the weapon. The cache
 * sizes are set in onCreate from the counts in Vexa::IS, and a number outside them gets no model.
 */
#include "game/shop/WeaponsRoom.h"

#include <algorithm>

#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/account/Descriptors.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/actors/ItemPropsScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/GameUtils.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/weapons/WeaponParamsObj.h"
#include "game/weapons/WeaponScript.h"

namespace vexa {

namespace {

constexpr const char* kRoomLayer = "MenuRoom";

/// The model a weapon shows in the shop: its shop model, else its third-person model, else the
/// whole template.
Object* weaponModel(Template& tpl) {
    Object& root = tpl.root();
    if (Ref<WeaponScript> ws = root.getComponent<WeaponScript>()) {
        if (ws->shopGoPrefab) return &ws->shopGoPrefab->root();
        if (ws->thirdPersonGO) return &ws->thirdPersonGO.get();
    }
    return &root;
}

/// What the stage shows of an item: its shop model, else the item's own template.
Object& itemModel(Template& tpl) {
    Object& root = tpl.root();
    if (Ref<ItemPropsScript> props = root.getComponent<ItemPropsScript>())
        if (props->shopGoPrefab) return props->shopGoPrefab->root();
    return root;
}

/// The longest side a model shows on the stage, so that a sniper rifle and a grenade alike fill
/// the middle of the screen without spilling over the panels beside it.
constexpr float kShownSize = 0.42f;

/// Scales a copy just put on the stage to kShownSize and centres what it draws on the stage.
void fitOnStage(Object& copy) {
    bool any = false;
    Bounds box;
    for (const Ref<Renderer>& r : copy.getComponentsInChildren<Renderer>(true)) {
        Bounds b = r->bounds();
        // A renderer with zero extents draws nothing measurable, and its position alone would
        // still stretch the box, so it is left out.
        if (b.extents == glm::vec3(0)) continue;
        if (any)
            box.encapsulate(b);
        else
            box = b;
        any = true;
    }
    // Extents are half sizes, hence the doubling: a largest extent of 0.6 is a side of 1.2, and
    // the factor below becomes 0.42 / 1.2 = 0.35.
    const float longest = std::max({box.extents.x, box.extents.y, box.extents.z}) * 2.0f;
    // Written as a negated comparison so that a NaN size is turned away as well as a tiny one,
    // before the division.
    if (!any || !(longest > 1e-4f)) return;
    Transform& t = copy.transform();
    const float factor = kShownSize / longest;
    const Object* stage = copy.parent();
    // The offset from pivot to box centre is measured in world axes, then turned into the stage's
    // axes, because the local position is given in those. It is multiplied by the factor below,
    // since scaling the model about its pivot shrinks that distance too.
    const glm::vec3 offset = box.center - t.position();
    const glm::vec3 local = stage ? stage->transform().inverseTransformDirection(offset) : offset;
    t.setLocalScale(t.localScale() * factor);
    t.setLocalPosition(-local * factor);
}

// An index outside the cache gives an empty Ref, so callers may pass the -1 of weaponId()
// unchecked.
template <class V>
Ref<Object> cached(const V& cache, int i) {
    return i >= 0 && i < static_cast<int>(cache.size()) ? cache[static_cast<std::size_t>(i)] : Ref<Object>();
}

}  // namespace

void WeaponsRoom::describe(Type<WeaponsRoom>& type) {
    type.field("skinId", &WeaponsRoom::skinId)
        .message("ChangeSkin", static_cast<void (WeaponsRoom::*)(int)>(&WeaponsRoom::ChangeSkin));
}

void WeaponsRoom::onCreate() {
    weaponCache.resize(Vexa::IS ? Vexa::IS->weaponParams.size() : 0);
    itemsCache.resize(Vexa::IS ? Vexa::IS->itemDesc.size() : 0);
}

// `fi` holds one selection, so while an item is selected weaponId() is -1 and the other way round.
// The loops in ChangeSkin rely on this: comparing with -1 hides every copy of the other kind.
int WeaponsRoom::weaponId() const { return fi.Type == static_cast<int>(InventarType::weapons) ? fi.Num : -1; }
int WeaponsRoom::itemId() const { return fi.Type == static_cast<int>(InventarType::items) ? fi.Num : -1; }

void WeaponsRoom::onSelectWeapon(int id) {
    fi = FastInventar(InventarType::weapons, id);
    skinId = Vexa::GPS && id >= 0 && id < static_cast<int>(Vexa::GPS->weaponsCurrentSkin.size())
                 ? Vexa::GPS->weaponsCurrentSkin[static_cast<std::size_t>(id)]
                 : -1;
    // A chosen skin that belongs to another weapon does not paint this one.
    if (skinId >= 0) {
        const WSkinDescObj* desc = nullptr;
        if (Vexa::IS && skinId < static_cast<int>(Vexa::IS->weaponSkins.size()))
            desc = Vexa::IS->weaponSkins[static_cast<std::size_t>(skinId)].tryGet();
        if (!desc || !desc->weaponParams || desc->weaponParams->id != id) skinId = -1;
    }
    // When the model has not been made yet, this hides the other weapons and returns early;
    // onUpdate makes the copy and paints it with the skinId settled here.
    ChangeSkin(nullptr);
}

void WeaponsRoom::onSelectItem(int id) {
    fi = FastInventar(InventarType::items, id);
    ChangeSkin(nullptr);
    // ChangeSkin(nullptr) finds no weapon for an item selection and returns before its own loop
    // over the items, so they are switched here.
    for (std::size_t i = 0; i < itemsCache.size(); ++i)
        if (itemsCache[i]) itemsCache[i]->setActive(static_cast<int>(i) == id);
}

void WeaponsRoom::ChangeSkin(int skin) {
    skinId = skin < 0 ? -1 : skin;
    ChangeSkin(nullptr);
}

void WeaponsRoom::ChangeSkin(Object* model) {
    if (!model) {
        for (std::size_t i = 0; i < weaponCache.size(); ++i)
            if (weaponCache[i]) weaponCache[i]->setActive(static_cast<int>(i) == weaponId());
        Ref<Object> shown = cached(weaponCache, weaponId());
        if (!shown) return;
        model = shown.tryGet();
    }
    for (std::size_t i = 0; i < itemsCache.size(); ++i)
        if (itemsCache[i]) itemsCache[i]->setActive(static_cast<int>(i) == itemId());
    Ref<Material> material;
    // The weapon's own look is read from the template, because an earlier skin may have replaced
    // the material on the copy. The material of the first mesh renderer found goes onto all mesh
    // renderers of the model.
    if (skinId < 0) {
        Ref<Template> tpl = Vexa::RM().charWeaponsGO[weaponId()];
        if (!tpl) return;
        Ref<MeshRenderer> own = weaponModel(*tpl)->getComponentInChildren<MeshRenderer>(true);
        if (!own) return;
        material = own->sharedMaterial();
    } else {
        material = Vexa::RM().weaponSkins[skinId];
    }
    if (!material) return;
    for (const Ref<MeshRenderer>& r : model->getComponentsInChildren<MeshRenderer>(true))
        r->setSharedMaterial(material);
}

Ref<Object> WeaponsRoom::copyUnderStage(Object& original) {
    Object& copy =
        runtime().instantiate(original, object().transform().position(), glm::quat(1, 0, 0, 0), &object());
    copy.transform().setLocalPosition(glm::vec3(0));
    // The model turns with the stage: one made while the stage is turned faces the same way as
    // the first.
    copy.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    copy.setActive(true);
    GameUtils::SetLayersRecursively(copy, kRoomLayer);  // the copy and all below it
    // Fitting comes after the pose is reset, as it measures the bounds of the copy as it then
    // stands and replaces its local position.
    fitOnStage(copy);
    return Ref<Object>(&copy);
}

void WeaponsRoom::onUpdate() {
    if (fi.Num < 0) return;
    const int w = weaponId();
    if (w >= 0 && w < static_cast<int>(weaponCache.size()) && !weaponCache[static_cast<std::size_t>(w)]) {
        Ref<Template> tpl = Vexa::RM().charWeaponsGO[w];
        // A template that is not there yet leaves the cache slot empty, so the next frame tries
        // again.
        if (!tpl) return;
        Ref<Object> model = copyUnderStage(*weaponModel(*tpl));
        weaponCache[static_cast<std::size_t>(w)] = model;
        // Two calls with different work: the first hides the items and paints the new copy, the
        // second, given no model, also switches the weapon copies so that just this one stays
        // active. The copy must already be in the cache for the second to find it.
        ChangeSkin(model.tryGet());
        ChangeSkin(nullptr);
    }
    const int it = itemId();
    if (it >= 0 && it < static_cast<int>(itemsCache.size()) && !itemsCache[static_cast<std::size_t>(it)] &&
        Vexa::ASS3) {
        const auto& gos = Vexa::ASS3->gameItemsGO;
        if (it < static_cast<int>(gos.size()) && gos[static_cast<std::size_t>(it)]) {
            itemsCache[static_cast<std::size_t>(it)] =
                copyUnderStage(itemModel(*gos[static_cast<std::size_t>(it)]));
            onSelectItem(it);
        }
    }
}

// ---- InventarWeaponScript ---------------------------------------------------------------------

void InventarWeaponScript::describe(Type<InventarWeaponScript>& type) {
    type.field("weaponHolder", &InventarWeaponScript::weaponHolder, true)
        .message("SetNewWeapon", &InventarWeaponScript::SetNewWeapon)
        .message("onAssetsLoaded", &InventarWeaponScript::onAssetsLoaded);
}

void InventarWeaponScript::SetNewWeapon(int numWeapon) {
    if (!Vexa::ASS6) {
        // Without the assets the number is kept and the loads are requested; onAssetsLoaded then
        // calls this method again with it.
        _numWeapon = numWeapon;
        if (Vexa::SS) {
            Vexa::SS->require("Assets6");
            Vexa::SS->requireByTag("Weapons");
        }
        return;
    }
    // The old model goes before the new number is checked, so a number out of range, such as -1,
    // simply empties the holder.
    if (weapon) weapon->destroy();
    weapon = {};
    if (numWeapon < 0 || numWeapon >= Vexa::RM().charWeaponsGO.Length() || !weaponHolder) return;
    Ref<Template> tpl = Vexa::RM().charWeaponsGO[numWeapon];
    if (!tpl) return;
    Object& copy = runtime().instantiate(tpl.get(), object().transform().position(),
                                         object().transform().rotation(), weaponHolder.tryGet());
    copy.transform().setLocalPosition(glm::vec3(0));
    copy.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    weapon = Ref<Object>(&copy);
}

void InventarWeaponScript::onAssetsLoaded(int) {
    if (Vexa::ASS6 && _numWeapon != -1) SetNewWeapon(_numWeapon);
}

void InventarWeaponScript::onUpdate() {
    if (!weaponHolder) return;
    Transform& t = weaponHolder->transform();
    // Multiplying from the left turns the holder about the world's vertical axis, whatever its own
    // tilt. A full turn takes about 6.3 seconds at any frame rate.
    t.setRotation(glm::angleAxis(runtime().deltaTime(), glm::vec3(0, 1, 0)) * t.rotation());
}

}  // namespace vexa
