#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/account/Inventar.h"

namespace vexa {

class Camera;
class ExpireTimer;
class Object;
class PriceButton;
class Template;
class UIButton;
class UILabel;
class UISlider;
class UISprite;
class UITexture;
class UIToggle;
class UpgradeWeaponDialog;
class WeaponDialog;
class WeaponInfo;
enum class SlotKind : std::int32_t;

/// One weapon's tile in the arsenal: name, picture (in the weapon's current skin) and a mark.
class WeaponItem : public Component {
public:
    static void describe(Type<WeaponItem>& type);

    Ref<UILabel> title;
    int weaponId = 0;
    int order = 0;  ///< the list key, set when the list is built
    Ref<UITexture> tx;
    Ref<UISprite> checkmark;
    bool _selected = false;
    Ref<Object> loading;
    int skinId = -1;  ///< a skin whose picture this tile shows instead of the weapon's own

    bool selected() const { return _selected; }
    void setSelected(bool on);
    virtual void Invalidate();
    /// The picture of the weapon, or of the skin this tile stands for, once the pictures are in.
    void showPicture();
    virtual void OnClick();

protected:
    void onStart() override;
};

/// A weapon-group filter of the arsenal, with the picture of a weapon of that group.
class WeaponSlotBtn : public Component {
public:
    static void describe(Type<WeaponSlotBtn>& type);

    Ref<UITexture> tx;
    std::int32_t weaponGroup = 0;
    int _weaponId = -1;

    int weaponId() const { return _weaponId; }
    void setWeaponId(int id);

protected:
    void onUpdate() override;
};

/// One bar of the weapon detail panel: a slider, its value as text and an upgrade button.
class WeaponParams : public Component {
public:
    static void describe(Type<WeaponParams>& type);

    Ref<UISlider> slider;
    Ref<UILabel> label;
    Ref<UIButton> button;
    float maxValue = 100;
    float minValue = 10;
    float _value = 0;

    float value() const { return _value; }
    void setValue(float v);
};

/// The detail panel of the selected weapon: its bars, rental time, buy, find and skin buttons.
class WeaponInfo : public Component {
public:
    static void describe(Type<WeaponInfo>& type);

    Ref<UIButton> find;
    Ref<UILabel> rangLock;
    Ref<UILabel> availLabel;
    Ref<UILabel> title;
    Ref<UISprite> ammotype;
    std::vector<Ref<WeaponParams>> prms;
    Ref<UpgradeWeaponDialog> upgrade_dialog;
    Ref<PriceButton> buy;
    Ref<ExpireTimer> timer;
    Ref<UIButton> skinBtn;
    int weaponId = 0;

    void ShowWeapon(int id);
    void WeaponUpgradeEvent() { ShowWeapon(weaponId); }
    void WeaponsUpdate() { ShowWeapon(weaponId); }
    void onUpgrade();
    void onSkinSetup();
    void CollectParams();

protected:
    void onStart() override;
};

/// The arsenal tab: the weapons of one group as tiles, the selected one turning in the room and
/// described in the detail panel; the owned weapon selected on closing goes into its quick slot.
class WeaponsMenu : public Component {
public:
    static void describe(Type<WeaponsMenu>& type);

    Ref<Camera> camera;
    Ref<Object> roomWeapon;
    Ref<Object> container;
    Ref<Template> itemTemplate;
    Ref<WeaponDialog> popup;
    std::vector<Ref<WeaponItem>> items;
    Ref<WeaponInfo> info;
    std::vector<Ref<UIToggle>> filters;
    Ref<Object> DragObj;
    int selectedSlot = 0;
    Ref<WeaponItem> selecteditem;
    float newWpnRotation = 0;
    int IndexDisable = 0;

    void HideButtons(SlotKind kind, int index);
    void onFilter();
    void SelectItems();
    void onSelectWeapon(Ref<WeaponItem> item);
    void WeaponsUpdate();
    void CurrentStateWeapon();
    void onBuyClick();
    void onFindClick() { onBuyClick(); }
    void onBuyWeapon(int weaponId);
    void OnDrag(glm::vec2 delta);

protected:
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    void buildList();
    void shown();
    bool started_ = false;
};

}  // namespace vexa
