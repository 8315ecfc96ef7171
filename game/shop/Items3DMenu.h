#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/account/Inventar.h"

namespace vexa {

class Camera;
class EquipItem;
class Object;
class PagePanel;
class PriceButton;
class Template;
class UIButton;
class UIGrid;
class UILabel;
class UIToggle;
enum class SlotKind : std::int32_t;

/// The 3D items tab: usable items and weapons by catalogue page, the selected one turning on the
/// shared room stage; an owned item goes into the quick slot the tab was opened for.
class Items3DMenu : public Component {
public:
    static void describe(Type<Items3DMenu>& type);

    std::vector<Ref<UIToggle>> filters;
    Ref<Camera> camera;
    Ref<Object> roomWeapon;
    Ref<PagePanel> container;
    Ref<Template> itemTemplate;
    Ref<UIButton> findBtn, buyBtn, useBtn, skinsBtn;
    Ref<UILabel> amount;
    Ref<UILabel> rangLock;
    Ref<UILabel> title;  ///< the chosen tile's name, over its details
    std::vector<Ref<EquipItem>> items;
    Ref<Object> grid;
    Ref<Object> DragObj;
    int selectedSlot = 0;
    Ref<EquipItem> selecteditem;
    float newWpnRotation = 0;
    int _fastInvSlot = 0;

    void HideButtons(SlotKind kind, int index);
    void onFilter();
    void SelectItems();
    bool IsCurrent(const EquipItem& tile) const;
    void onItemSelect(Ref<EquipItem> item);
    void WeaponsUpdate();
    void ItemsCubesUpdate() { WeaponsUpdate(); }
    void onBuyClick();
    void onBuyItem(int itemId);
    void onBuyWeapon(int weaponId);
    void onFindClick();
    void onSkinSetup();
    void onUseClick();
    void OnDrag(glm::vec2 delta);

protected:
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    void shown();
    int pageOf(const EquipItem& tile) const;
    bool started_ = false;
};

}  // namespace vexa
