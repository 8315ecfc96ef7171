#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/account/Inventar.h"

namespace vexa {

class Camera;
class HomeMenu;
class Object;
class PagePanel;
class Template;
class UILabel;
class UISprite;
class UITexture;
class UIToggle;
enum class SlotKind : std::int32_t;

/// The list tile of one weapon, usable item or special item in the equip and 3D items menus.
class EquipItem : public Component {
public:
    static void describe(Type<EquipItem>& type);

    Ref<UISprite> checkmark;
    InventarType type = InventarType::items;
    int itemId = 0;
    bool _selected = false;
    bool isSet = false;  ///< the thing has been applied to the character

    bool selected() const { return _selected; }
    void setSelected(bool on);
    void Invalidate();
    void OnClick();

protected:
    void onStart() override;
};

/// The equip screen: the first eight quick slots as toggles and, for the chosen one, the owned
/// things that fit it; choosing one puts it in the slot and saves the layout at once.
class EquipMenu : public Component {
public:
    static void describe(Type<EquipMenu>& type);

    Ref<Camera> camera;
    std::vector<Ref<UIToggle>> filters;
    Ref<Template> itemTemplate;
    Ref<PagePanel> container;
    float newCharRotation = 33;
    Ref<Object> roomCharacter;
    Ref<HomeMenu> homeMenu;
    static constexpr std::array<InventarType, 8> slotType{
        InventarType::weapons, InventarType::weapons, InventarType::weapons, InventarType::items,
        InventarType::items,   InventarType::items,   InventarType::spec,    InventarType::spec};
    bool isInit = false;
    std::vector<int> _weaponsAvail;
    std::vector<int> _gameItemsAvail;
    std::vector<int> _specItemsAvail;
    int clothesTypeNum = 0;
    Ref<EquipItem> _selectedItem;

    void Init();
    void onFilter();
    void Invalidate();
    void ItemsUpdate();
    void onItemSelect(Ref<EquipItem> item);
    Ref<EquipItem> selectedItem() const { return _selectedItem; }
    void setSelectedItem(Ref<EquipItem> item);
    static bool checkDublicate(const FastInventar& currentItem, std::span<FastInventar> fastInventar);
    static std::vector<int> FilterSelected(const std::vector<int>& shopItemsAvail, InventarType tt);
    static std::vector<int> filterKind(const std::vector<int>& weaponsAvail, SlotKind slotKind);
    static std::vector<int> filterItemKind(const std::vector<int>& gameItemsAvail, SlotKind slotKind);
    void onApplyClick();
    void UpdateChar();
    void CharRight() { newCharRotation -= 45; }
    void CharLeft() { newCharRotation += 45; }
    void onAssetsLoaded(int) {}
    /// The shop of the chosen slot: its quick-slot tile opens the menu that sells what fits.
    void onShopClick();

protected:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    void shown();
    bool started_ = false;
};

/// The equip screen as the match's menu shows it.
class GameEquipMenu : public EquipMenu {
public:
    static void describe(Type<GameEquipMenu>&) {}
};

}  // namespace vexa
