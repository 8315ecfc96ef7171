#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/account/Descriptors.h"
#include "game/shop/WeaponsMenu.h"

namespace vexa {

class Camera;
class Object;
class PagePanel;
class Template;
class UIButton;
class UILabel;
class UITexture;

/// A tile of the weapon-skin tab: a weapon in one of its skins; skin -2 is its own look.
class WSkinItem : public WeaponItem {
public:
    static void describe(Type<WSkinItem>& type);
    void OnClick() override;
};

/// The weapon-skin tab: the default look and every skin of the weapon on the room stage, a live
/// preview, and the chosen owned look saved when the tab closes.
class WSkinsMenu : public Component {
public:
    static void describe(Type<WSkinsMenu>& type);

    Ref<Camera> camera;
    Ref<Object> roomWeapon;
    Ref<PagePanel> container;
    Ref<Template> itemTemplate;
    Ref<UIButton> findBtn;
    Ref<Object> DragObj;
    std::vector<Ref<WSkinItem>> items;
    Ref<WSkinItem> defItem;
    Ref<WSkinItem> selecteditem;
    float newWpnRotation = 0;

    void onSelectWeapon(Ref<WSkinItem> tile);
    void onFindClick();
    void OnDrag(glm::vec2 delta);
    void WeaponsUpdate();
    void onBuyClick() {}
    void onBuyWeapon(int) {}

protected:
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    int roomWeaponId() const;
    Ref<WSkinItem> makeTile(int weaponId, int skinId, int order);
    void shown();
    void select();
    bool started_ = false;
};

/// Pages through the skins of one weapon with arrows; uses an owned one or finds it in a case.
class WeaponSkinDialog : public Component {
public:
    static void describe(Type<WeaponSkinDialog>& type);

    int weaponId = 0;
    Ref<UITexture> tx;
    Ref<Object> buttonBuy, buttonUse, buttonfind;
    Ref<UILabel> title;
    Ref<UIButton> left, right;
    Ref<UILabel> skinName;  ///< optional: the shown look's name
    Ref<Object> inUse;      ///< optional: says that the shown look is the weapon's current one
    int index = 0;
    std::vector<WeaponSkinDesc> weaponSkins;

    void onLRClick();
    void onUseClick();
    void onFindClick();
    void onBuyClick();
    void onUnlockClick() {}
    void WeaponsUpdate() { showEntry(); }
    /// Shows the skins of a weapon; no screen opens the dialog, a binding or a test does.
    void Open(int weapon);
    /// Steps through the list by `step`, wrapping round.
    void step(int step);
    void showEntry();

protected:
    void onEnable() override;
};

}  // namespace vexa
