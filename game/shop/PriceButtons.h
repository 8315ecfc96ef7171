#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Handlers.h"
#include "engine/ui/UISystem.h"
#include "game/account/Inventar.h"

namespace vexa {

class Object;
class UILabel;
class UISprite;
class UITexture;

/// A picture with a line of text: a bonus in the bonus lists.
class BonusItem : public Component {
public:
    static void describe(Type<BonusItem>& type);
    Ref<UITexture> tx;
    Ref<UILabel> label;
};

/// The price on a buy button: a coin and a number, or the platform's money and its own text.
class PriceButton : public Component {
public:
    static void describe(Type<PriceButton>& type);

    Ref<UISprite> gold;
    Ref<UITexture> tx;
    Ref<UILabel> text;
    bool _ismoney = true;
    bool center = false;

    bool isGold() const { return _ismoney; }
    void setIsGold(bool gold);
    void setValue(int value);
    void setFi(const FastInventar& fi);
    virtual void collect();
    void Reposition();

protected:
    void onUpdate() override;
};

/// A price in the platform's money.
class RealPriceButton : public Component {
public:
    static void describe(Type<RealPriceButton>& type);

    std::string str = "{0}";
    Ref<UITexture> gold;
    Ref<UILabel> text;
    bool center = false;

    void setValue(int value);
    void setValueStr(const std::string& value);
    void Reposition();
    /// The format with every "{0}" replaced by the amount.
    static std::string formatText(const std::string& format, const std::string& amount);

protected:
    void onStart() override;
    void onUpdate() override;
};

/// The picture of one inventory entry with a count and its name as a tooltip.
class ItemDescIcon : public Component, public UIEventHandler {
public:
    static void describe(Type<ItemDescIcon>& type);

    Ref<UILabel> countLabel;
    Ref<UITexture> tx;
    int _itemId = 0;
    InventarType itemType = InventarType::items;
    Ref<Object> loading;
    std::string itemname;

    int itemId() const { return _itemId; }
    void setItemId(int id);
    void setFi(const FastInventar& fi);
    void setCount(int count);
    void setCountText(const std::string& text);
    void OnTooltip(bool show);
    void onAssetsLoaded(int id);
    void LoadTexture();
    /// The name of an entry of a kind; `current` for kinds without a table.
    static std::string nameOf(InventarType kind, int num, const std::string& current);

    void uiTooltip(bool show) override { OnTooltip(show); }

private:
    void setPicture();
};

/// Side by side, centred on the origin: the first `wFirst` wide, then a gap of 8, then the
/// second; the x of each centre.
glm::vec2 sideBySide(float wFirst, float wSecond);

/// Draws the name of a list tile in the theme's dark text while the tile is chosen, so that it
/// reads on the chosen tile's bright frame, and in the theme's text colour otherwise.
void showChosenName(UILabel* name, bool chosen);

}  // namespace vexa
