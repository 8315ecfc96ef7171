#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/account/Descriptors.h"

namespace vexa {

class AnimationClipAsset;
class Animation;
class Material;
class Object;
class SkinnedMeshRenderer;
class Template;

/// Where on the model a piece of clothing sits; each place binds to one bone.
enum class ClothesPlace : std::int32_t {
    head = 0,
    rhand = 1,
    lhand = 2,
    rshoulder = 3,
    lshouder = 4,
    rfoot = 5,
    lfoot = 6,
    spine = 7,
    body = 8,
    rforearm = 9,
    lforearm = 10,
    nimb = 11,
};

/// The clothes text as the room carries it: skin, team, then the worn clothes ids.
struct ClothesText {
    static constexpr std::size_t kMaxClothes = 7;  ///< one per clothes group of the draw order

    std::int32_t skin = 0;
    std::int32_t team = -1;
    std::vector<std::int32_t> clothes;  ///< at most seven; text that is no number reads as 0

    /// None when the skin or the team is not a number.
    static std::optional<ClothesText> parse(std::string_view text);
};

/// The model's dress: the body skin's material, clothes bound to the bones, and the armour worn.
class DressScript : public Component {
public:
    static void describe(Type<DressScript>& type);

    static constexpr std::size_t kPlaces = 32;

    std::array<Ref<Object>, kPlaces> clothesTypeGO{};
    std::array<Ref<ArmorDescObj>, 3> ado{};  ///< head, body and foot armour
    ArmorDescObj::SetKind setKind = ArmorDescObj::SetKind::None;

    void DressSkin(const std::string& str);
    /// In first person the clothes hide, but the spine's (a jet pack) only stops drawing.
    void SetView(bool _isThirdPerson);
    void SetHead(bool show);
    bool FindTransformToBind(Object& tr, ClothesPlace clothesPlace, Template& clothesGO);

    /// The armour place (0 head, 1 body, 2 foot) of a clothes group, -1 for the groups that carry
    /// no armour: the first three of the clothes' draw order.
    static int armourPlace(DressGroup group);
    /// The set the three armour pieces complete, or None.
    static ArmorDescObj::SetKind completedSet(const std::array<const ArmorDescObj*, 3>& pieces, int counted);

private:
    void takeOff();
    void paint(std::int32_t skin, std::int32_t team);
};

/// The parts a clothes item consists of and the places they bind to.
class DressItemsScript : public Component {
public:
    static void describe(Type<DressItemsScript>& type);

    std::vector<Ref<Template>> dressItemsPrefabs;
    std::vector<ClothesPlace> transformToBind;
    std::vector<Ref<Object>> dressItems;

    void DressMe();
    void DestroyMe();
    bool FindTransformToBind(Object& tr, int numDressItems);
};

/// A single object that takes its team's material under a blue avatar.
class TeamDress : public Component {
public:
    static void describe(Type<TeamDress>& type);
    std::vector<Ref<Material>> mat;

protected:
    void onStart() override;
};

/// Finds the descendant `mesh` of `root` and gives its skinned mesh the content's material for the
/// player's skin and team, where the content has one. Nothing when no descendant has that name;
/// else its skinned mesh renderer, which is empty when the mesh has none.
std::optional<Ref<SkinnedMeshRenderer>> dressArmsMesh(Object& root, std::int32_t playerSkin,
                                                      std::int32_t team, std::string_view mesh);

/// First-person hands dressed in the player's skin, with a throw clip.
class FPSHands : public Component {
public:
    static void describe(Type<FPSHands>& type);

    Ref<AnimationClipAsset> animThrow;
    Ref<Object> rightGand;
    Ref<Animation> _anim;
    Ref<SkinnedMeshRenderer> _smr;

    void Throw();
    void DressSkin(std::int32_t playerSkin, std::int32_t team);
    bool DressSkinGovno(std::int32_t playerSkin, std::int32_t team, std::string_view mesh);

protected:
    void onStart() override;
};

/// The material of a skin number, tinted for a team in team games; none for a number outside
/// the content's list. Tinted copies are made once per skin and kept for the whole run.
Ref<Material> skinMaterial(std::int32_t skin, std::int32_t team, bool teamGame);

}  // namespace vexa
