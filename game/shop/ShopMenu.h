#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UISystem.h"
#include "game/account/Inventar.h"

namespace vexa {

class BuyItemDialog;
class Object;
class PriceButton;
class RentItemDialog;
class SpecItem;
class Template;
class UIButton;
class UIInput;
class UILabel;
class UISlider;
class UISprite;
class UITexture;
class UIToggle;

/// The tile of one inventory entry in a shop list: name, owned count, value, price button,
/// level lock and the open button of owned cases.
class UIInventoryItem : public Component {
public:
    static void describe(Type<UIInventoryItem>& type);

    Ref<UISprite> checkmark;
    Ref<UISprite> currentmark;
    Ref<Object> rangLock;
    bool _value = false;
    bool _current = false;
    Ref<UITexture> tx;
    Ref<UILabel> title;
    Ref<UILabel> cnt;
    Ref<UILabel> damage;
    Ref<PriceButton> btn;
    Ref<UIButton> openBtn;
    Ref<Object> loading;
    FastInventar _fi;

    const FastInventar& fi() const { return _fi; }
    void setFi(const FastInventar& fi);
    int itemId() const { return _fi.Num; }
    void setItemId(int id);
    bool value() const { return _value; }
    void setValue(bool on);
    bool current() const { return _current; }
    void setCurrent(bool on);

    void Invalidate();
    virtual void OnBuyClick() {}
    /// Puts the entry's picture on the tile once the menu art has arrived.
    void showPicture();

protected:
    void onStart() override { Invalidate(); }
    void onUpdate() override;
    void UnlockEvent() { Invalidate(); }
    void ItemsCubesUpdate() { Invalidate(); }
    void buyClicked() { OnBuyClick(); }
};

/// A tile of the items tab; its buy click and its own click go to the tab that holds it.
class SpecItem : public UIInventoryItem, public UIEventHandler {
public:
    static void describe(Type<SpecItem>& type);

    void OnBuyClick() override;
    void uiClick() override;
};

/// The shop base of the main menu's item tabs: filter toggles over a paged grid of tiles.
class ShopMenu : public Component {
public:
    static void describe(Type<ShopMenu>& type);

    Ref<Object> container;
    std::vector<Ref<UIToggle>> filters;
    Ref<Template> itemTemplate;
    Ref<BuyItemDialog> dialog;
    bool _init = false;
    std::int32_t inventoryPageType = -1;
    Ref<SpecItem> _selected;

    void Init();
    void onChangeFilter();

    virtual void SelectItemsForMenu(Ref<UIToggle> currentToggle) { (void)currentToggle; }
    virtual void InitFilter(Ref<UIToggle> filter, int index) {
        (void)filter;
        (void)index;
    }
    virtual void onSelectVexa(int vexaId) { (void)vexaId; }
    virtual void onSelectItem(Ref<SpecItem> item);
    virtual void onBuyVexa(FastInventar fi) { (void)fi; }

protected:
    void onEnable() override;
    void onStart() override;
};

/// The items tab: usable items and placeable special items, with cases on the later pages.
class SpecMenu : public ShopMenu {
public:
    static void describe(Type<SpecMenu>& type);

    std::vector<Ref<Object>> specificInfo;
    Ref<RentItemDialog> rentDialog;
    std::vector<InventarType> pageTypes{InventarType::items, InventarType::items};

    /// Switches on exactly the filter `index`; the quick-slot panel calls it after opening the tab.
    void HideButtons(int index);
    /// Opens the case dialog for the case of an entry.
    static void BuyOrOpenCase(FastInventar fi);

    void SelectItemsForMenu(Ref<UIToggle> currentToggle) override;
    void InitFilter(Ref<UIToggle> filter, int index) override;
    void onSelectVexa(int vexaId) override;
    void onSelectItem(Ref<SpecItem> item) override;
    void onBuyVexa(FastInventar fi) override;

    /// The entries a page lists, in index order.
    static std::vector<FastInventar> pageEntries(InventarType kind, int page);

protected:
    void onStart() override;
};

/// Buys a chosen number of one usable item for in-game money.
class BuyItemDialog : public Component {
public:
    static void describe(Type<BuyItemDialog>& type);

    std::int32_t itemId = 0;
    Ref<UILabel> title;
    Ref<UITexture> tx;
    Ref<UIInput> cnt;
    Ref<UISlider> slider;
    Ref<PriceButton> btn;
    std::int32_t itemCount = 1;
    std::int32_t Price = 0;
    bool _changing = false;

    void onSlider();
    void onEditCount();
    void onInc();
    void onDec();
    void onBuy();

protected:
    void onEnable() override;

private:
    void refresh(bool writeInput);
};

/// Rents a special item for in-game money, one button per tariff.
class RentItemDialog : public Component {
public:
    static void describe(Type<RentItemDialog>& type);

    std::int32_t itemId = 0;
    Ref<UITexture> tx;
    std::vector<Ref<Object>> buttons;
    Ref<UILabel> title;
    Ref<UILabel> desc;

    void onBuyClick();
    void showPicture();
    /// Opens the dialog for one special item.
    void OpenFor(int specItem);

protected:
    void onEnable() override;
};

}  // namespace vexa
