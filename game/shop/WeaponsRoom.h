#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/account/Inventar.h"

namespace vexa {

class Object;

/// The stage of the 3D shop tabs: shows the selected weapon (in its skin) or usable item as a
/// model. Models are made the first time they are shown and kept, hidden, for the stage's life.
class WeaponsRoom : public Component {
public:
    static void describe(Type<WeaponsRoom>& type);

    std::vector<Ref<Object>> weaponCache;
    std::vector<Ref<Object>> itemsCache;
    FastInventar fi{InventarType::weapons, -1};
    int skinId = -1;

    int weaponId() const;
    void setWeaponId(int id) { fi = FastInventar(InventarType::weapons, id); }
    int itemId() const;
    void setItemId(int id) { fi = FastInventar(InventarType::items, id); }

    void onSelectWeapon(int weaponId);
    void onSelectItem(int itemId);
    /// Previews a skin; a negative number is the weapon's own look.
    void ChangeSkin(int skin);
    /// Shows the selected weapon's model and paints `model` (or it, when none) in the skin.
    void ChangeSkin(Object* model);

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    Ref<Object> copyUnderStage(Object& original);
};

/// A weapon model on a holder that turns by itself, one radian a second.
class InventarWeaponScript : public Component {
public:
    static void describe(Type<InventarWeaponScript>& type);

    Ref<Object> weaponHolder;
    Ref<Object> weapon;
    bool initialized = false;
    int _numWeapon = -1;

    void SetNewWeapon(int numWeapon);
    void onAssetsLoaded(int id);
    void Init() { initialized = true; }

protected:
    void onStart() override { Init(); }
    void onUpdate() override;
};

}  // namespace vexa
