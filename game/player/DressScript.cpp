/*
 * Dresses models: it paints the skin material, hangs clothing parts on named bones and works out
 * the armour set. DressScript takes one text, parsed by ClothesText, looks each id up in the
 * inventory and asset lists, and binds the parts that the item's DressItemsScript lists. Its
 * clothesTypeGO slots, one per place, are what the view switches and the next dressing act on.
 * DressItemsScript can also bind its own parts to the figure it sits under. FPSHands dresses
 * first-person arms separately, and TeamDress swaps one material at start.
 */
#include "game/player/DressScript.h"

#include <algorithm>

#include "engine/animation/AnimationComponents.h"
#include "engine/base/Numbers.h"
#include "engine/base/Text.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/InventoryScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/GameUtils.h"
#include "game/core/ResourceManager.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/PlayerScript.h"

namespace vexa {

namespace {

bool teamGameRunning() { return Vexa::BCS && Vexa::BCS->gameMode == GameMode::teams; }

Color teamColour(std::size_t team) {
    const BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (bcs && team < bcs->teamColor.size()) return bcs->teamColor[team];
    return team == 0 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
}

/// The bone of a place, searched below `tr` depth first; none for a place without a bone name.
Object* boneBelow(Object& tr, ClothesPlace place) {
    const InventoryScript* is = Vexa::IS.tryGet();
    const auto index = static_cast<std::size_t>(place);
    if (!is || index >= is->clothesTransforms.size()) return nullptr;
    const std::string& name = is->clothesTransforms[index];
    for (std::size_t i = 0; i < tr.childCount(); ++i) {
        Object& child = tr.child(i);
        if (child.name() == name) return &child;
        if (Object* deeper = boneBelow(child, place)) return deeper;
    }
    return nullptr;
}

Object& bindTo(Runtime& runtime, Object& bone, Template& part) {
    Object& made = runtime.instantiate(part, glm::vec3(0), glm::quat(1, 0, 0, 0));
    made.setParent(&bone, false);
    // The part takes the bone's own pose: local values count from the parent, so they are set
    // after the parent.
    made.transform().setLocalPosition(glm::vec3(0));
    made.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    return made;
}

}  // namespace

std::optional<ClothesText> ClothesText::parse(std::string_view text) {
    const std::vector<std::string> fields = text::split(text, ';');
    if (fields.size() < 2) return std::nullopt;
    const std::optional<std::int32_t> skin = tryParseInt32(fields[0]);
    const std::optional<std::int32_t> team = tryParseInt32(fields[1]);
    if (!skin || !team) return std::nullopt;
    ClothesText out;
    out.skin = *skin;
    out.team = *team;
    // The text 3;1;12;x;40 gives skin 3, team 1 and clothes 12, 0, 40; ids past the seventh are
    // dropped.
    for (std::size_t k = 2; k < fields.size() && out.clothes.size() < kMaxClothes; ++k)
        out.clothes.push_back(tryParseInt32(fields[k]).value_or(0));
    return out;
}

Ref<Material> skinMaterial(std::int32_t skin, std::int32_t team, bool teamGame) {
    const AssetBundle5* holder = Vexa::ASS5.tryGet();
    if (!holder || skin < 0 || static_cast<std::size_t>(skin) >= holder->playerMaterial.size()) return {};
    const auto index = static_cast<std::size_t>(skin);
    const Ref<Material>& base = holder->playerMaterial[index];
    if (!teamGame || !base) return base;
    ResourceManager& rm = Vexa::RM();
    // Any team but 0 counts as blue, the -1 of an unset team included.
    const bool blue = team != 0;
    std::vector<Ref<Material>>& copies = blue ? rm.playerMaterialBlue : rm.playerMaterialRed;
    if (copies.size() < holder->playerMaterial.size()) copies.resize(holder->playerMaterial.size());
    if (!copies[index]) {
        // The colour is taken when the copy is made; a later change of teamColor does not reach
        // it.
        std::shared_ptr<Material> tinted(base->copy());
        tinted->setColor(teamColour(blue ? 1 : 0));
        // This list holds the shared pointer that keeps the copy alive once the function returns.
        rm.tintedMaterials.push_back(tinted);
        copies[index] = Ref<Material>(tinted.get());
    }
    return copies[index];
}

void DressScript::describe(Type<DressScript>& type) {
    // The menus dress their figure by this message.
    type.message("DressSkin", &DressScript::DressSkin);
}

void DressScript::takeOff() {
    for (Ref<Object>& o : clothesTypeGO) {
        if (o) o->destroy();
        o = {};
    }
}

int DressScript::armourPlace(DressGroup group) {
    // Head, body and foot lead the order in which clothes are put on.
    const auto& order = InventoryDressDesc::drawItemsOrder;
    const auto at = std::find(order.begin(), order.end(), group);
    const auto g = at - order.begin();
    return g < 3 ? static_cast<int>(g) : -1;
}

ArmorDescObj::SetKind DressScript::completedSet(const std::array<const ArmorDescObj*, 3>& pieces,
                                                int counted) {
    // The count is of armour items met, not of places filled: two head pieces and one body piece
    // give 3, but the missing foot piece still yields None.
    if (counted <= 2 || !pieces[0] || !pieces[1] || !pieces[2]) return ArmorDescObj::SetKind::None;
    const ArmorDescObj::SetKind kind = pieces[0]->setKind;
    return pieces[1]->setKind == kind && pieces[2]->setKind == kind ? kind : ArmorDescObj::SetKind::None;
}

void DressScript::DressSkin(const std::string& str) {
    takeOff();
    const std::optional<ClothesText> dress = ClothesText::parse(str);
    if (!dress) return;
    ado = {};
    setKind = ArmorDescObj::SetKind::None;
    const InventoryScript* is = Vexa::IS.tryGet();
    const AssetBundle5* holder = Vexa::ASS5.tryGet();
    int counted = 0;
    for (const std::int32_t id : dress->clothes) {
        // Negative ids are dropped before the cast, which would turn them into huge indexes.
        // Without the inventory or the asset list no clothes are put on, yet paint still runs.
        if (id < 0 || !is || !holder) continue;
        const auto n = static_cast<std::size_t>(id);
        if (n >= is->dressItems.size() || n >= holder->playerDress.size() || !holder->playerDress[n])
            continue;
        const DressDescObj* item = is->dressItems[n].tryGet();
        if (!item) continue;
        if (const int g = armourPlace(item->group); g >= 0) {
            // A later item of the same group replaces the earlier one here, and the count grows
            // only for an item that is an ArmorDescObj.
            ado[static_cast<std::size_t>(g)] = is->dressItems[n].as<ArmorDescObj>();
            if (ado[static_cast<std::size_t>(g)]) ++counted;
        }
        Template& itemTemplate = holder->playerDress[n].get();
        // The part lists are read from the template's root, so the item itself is never
        // instantiated, only its parts.
        auto parts = itemTemplate.root().getComponent<DressItemsScript>();
        if (!parts) continue;
        for (std::size_t i = 0; i < parts->dressItemsPrefabs.size() && i < parts->transformToBind.size();
             ++i) {
            const ClothesPlace place = parts->transformToBind[i];
            const auto slot = static_cast<std::size_t>(place);
            if (slot >= kPlaces || !parts->dressItemsPrefabs[i]) continue;
            // The later part wins a shared place. The slot is cleared because FindTransformToBind
            // leaves it alone when the model lacks the bone.
            if (clothesTypeGO[slot]) clothesTypeGO[slot]->destroy();
            clothesTypeGO[slot] = {};
            FindTransformToBind(object(), place, parts->dressItemsPrefabs[i].get());
        }
    }
    setKind = completedSet({ado[0].tryGet(), ado[1].tryGet(), ado[2].tryGet()}, counted);
    paint(dress->skin, dress->team);
}

void DressScript::paint(std::int32_t skin, std::int32_t team) {
    // A skin number outside the content's list changes no material.
    Ref<Material> material = skinMaterial(skin, team, teamGameRunning());
    if (!material) return;
    bool painted = false;
    for (const char* part : {"Model", "Head"})
        if (Object* o = GameUtils::FindChildRecursively(object(), part))
            if (auto r = o->getComponent<SkinnedMeshRenderer>()) {
                r->setSharedMaterial(material);
                painted = true;
            }
    // A figure made as one skinned mesh carries its renderer on the dressed object itself.
    if (!painted)
        if (auto r = object().getComponent<SkinnedMeshRenderer>()) r->setSharedMaterial(material);
}

// Returns false and makes nothing when the bone is missing. It overwrites the slot without
// destroying what was there, so the caller must empty the slot first, as DressSkin does.
bool DressScript::FindTransformToBind(Object& tr, ClothesPlace clothesPlace, Template& clothesGO) {
    Object* bone = boneBelow(tr, clothesPlace);
    if (!bone) return false;
    const auto slot = static_cast<std::size_t>(clothesPlace);
    Object& made = bindTo(runtime(), *bone, clothesGO);
    if (slot < kPlaces) clothesTypeGO[slot] = made;
    return true;
}

// Acts on the parts worn at the call; DressSkin makes new ones without regard to the view, so the
// view has to be set again after dressing.
void DressScript::SetView(bool _isThirdPerson) {
    for (std::size_t place = 0; place < kPlaces; ++place) {
        Object* o = clothesTypeGO[place].tryGet();
        if (!o) continue;
        if (place == static_cast<std::size_t>(ClothesPlace::spine)) {
            // The jet pack keeps working while the first-person view does not draw it.
            if (auto r = o->getComponentInChildren<MeshRenderer>(true)) r->setEnabled(_isThirdPerson);
        } else {
            o->setActive(_isThirdPerson);
        }
    }
}

void DressScript::SetHead(bool show) {
    (void)show;  // every caller hides the head; it never comes back within a life
    for (ClothesPlace place : {ClothesPlace::head, ClothesPlace::nimb})
        if (Object* o = clothesTypeGO[static_cast<std::size_t>(place)].tryGet()) o->setActive(false);
}

void DressItemsScript::describe(Type<DressItemsScript>& type) {
    type.field("dressItemsPrefabs", &DressItemsScript::dressItemsPrefabs)
        .field("transformToBind", &DressItemsScript::transformToBind);
}

void DressItemsScript::DressMe() {
    for (Ref<Object>& o : dressItems)
        if (o) o->destroy();
    dressItems.clear();
    // Bones are searched from the parent, the figure this object hangs under. Without a parent the
    // old parts are gone and no new ones are made.
    Object* from = object().parent();
    if (!from) return;
    for (std::size_t i = 0; i < dressItemsPrefabs.size() && i < transformToBind.size(); ++i)
        FindTransformToBind(*from, static_cast<int>(i));
}

// The parts hang on bones found from the parent, so destroying this object alone would leave them
// behind on the figure.
void DressItemsScript::DestroyMe() {
    for (Ref<Object>& o : dressItems)
        if (o) o->destroy();
    dressItems.clear();
    object().destroy();
}

bool DressItemsScript::FindTransformToBind(Object& tr, int numDressItems) {
    const auto i = static_cast<std::size_t>(numDressItems);
    if (i >= dressItemsPrefabs.size() || i >= transformToBind.size() || !dressItemsPrefabs[i]) return false;
    Object* bone = boneBelow(tr, transformToBind[i]);
    if (!bone) return false;
    dressItems.emplace_back(bindTo(runtime(), *bone, dressItemsPrefabs[i].get()));
    return true;
}

void TeamDress::describe(Type<TeamDress>& type) { type.field("mat", &TeamDress::mat); }

void TeamDress::onStart() {
    Ref<PlayerScript> avatar = object().getComponentInParent<PlayerScript>(true);
    // Only team 1 changes; others keep the material they came with, and the team is read once, at
    // start.
    if (!avatar || avatar->team != 1 || mat.size() < 2 || !mat[1]) return;
    if (auto r = object().getComponentInChildren<MeshRenderer>(true)) r->setSharedMaterial(mat[1]);
}

void FPSHands::describe(Type<FPSHands>& type) {
    type.field("animThrow", &FPSHands::animThrow, true).field("rightGand", &FPSHands::rightGand, true);
}

void FPSHands::onStart() { _anim = object().getComponentInChildren<Animation>(true); }

void FPSHands::Throw() {
    // Hands made this frame throw at once, before their start has found the player.
    if (!_anim) _anim = object().getComponentInChildren<Animation>(true);
    if (!_anim || !animThrow) return;
    _anim->Rewind(animThrow->name());
    _anim->Play(animThrow->name());
}

std::optional<Ref<SkinnedMeshRenderer>> dressArmsMesh(Object& root, std::int32_t playerSkin,
                                                      std::int32_t team, std::string_view mesh) {
    Object* found = GameUtils::FindChildRecursively(root, mesh);
    // An empty optional says the mesh is absent, an empty Ref inside it says the mesh has no
    // renderer; FPSHands picks its branch by the first alone.
    if (!found) return std::nullopt;
    Ref<SkinnedMeshRenderer> renderer = found->getComponent<SkinnedMeshRenderer>();
    const AssetBundle5* holder = Vexa::ASS5.tryGet();
    if (!renderer || !holder || playerSkin < 0) return renderer;
    // A skin number from the network that the content has no material for changes nothing.
    if (Ref<Material> material = holder->skinMaterial(playerSkin, team))
        renderer->setSharedMaterial(material);
    return renderer;
}

void FPSHands::DressSkin(std::int32_t playerSkin, std::int32_t team) {
    // Once a renderer is held, later calls do nothing, so a changed skin or team needs new hands
    // or an emptied _smr.
    if (_smr) return;
    // Finding Arm_Left means the hands may have a second arm mesh, so Arm_Left001 is dressed too;
    // else Hand_mesh is tried.
    if (DressSkinGovno(playerSkin, team, "Arm_Left"))
        DressSkinGovno(playerSkin, team, "Arm_Left001");
    else
        DressSkinGovno(playerSkin, team, "Hand_mesh");
}

bool FPSHands::DressSkinGovno(std::int32_t playerSkin, std::int32_t team, std::string_view mesh) {
    const auto dressed = dressArmsMesh(object(), playerSkin, team, mesh);
    if (!dressed) return false;
    // The last mesh found is the one kept. If it has no renderer, _smr is empty and the next
    // DressSkin call tries again.
    _smr = *dressed;
    return true;
}

}  // namespace vexa
