#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Camera;
class Object;
class PagePanel;
class PriceButton;
class Template;
class Texture;
class Transform;
class UIButton;
class UILabel;
class UIProgressBar;
class UISprite;
class UITexture;
class UIToggle;

/// A tile of the character tab: a body skin or a garment; -1 is the "nothing" tile of a slot.
class CharItem : public Component {
public:
    static void describe(Type<CharItem>& type);

    int itemId = 0;
    int type = 0;  ///< the slot it was made for
    bool _selected = false;
    Ref<UISprite> checkmark;

    bool selected() const { return _selected; }
    void setSelected(bool on);
    void OnClick();

protected:
    void onStart() override { setSelected(_selected); }
};

/// One parameter bar of the character tab: the value with the item's bonus over the value
/// without it.
class CharItemParam : public Component {
public:
    static void describe(Type<CharItemParam>& type);

    Ref<UIProgressBar> slider, sliderMain;
    Ref<UILabel> title, value, increment;

    void collect();

protected:
    void onCreate() override;
};

/// The armour panel: the piece's armour, the other pieces of its set and the set's perk.
class InfoArmor : public Component {
public:
    static void describe(Type<InfoArmor>& type);

    Ref<UILabel> armor;
    std::vector<Ref<UITexture>> iconsset;
    Ref<UILabel> setArmor;

    /// Puts the head pictures of the other pieces of the set into the icons, at most three; a
    /// picture that has not arrived leaves its icon empty.
    void SetIcons(int setKind, int id);
};

/// The character tab: skins and clothes slot by slot, previewed on the figure in the room, with
/// price, parameter bonuses and armour; buys, puts on or finds the item in a case.
class CharMenu : public Component {
public:
    static void describe(Type<CharMenu>& type);

    Ref<Camera> camera;
    Ref<Object> itemInfo;
    std::vector<Ref<UIToggle>> filters;
    Ref<PagePanel> container;
    Ref<Template> itemTemplate;
    float newCharRotation = 33;
    Ref<Object> roomCharacter;
    Ref<PriceButton> price;
    Ref<UIButton> apply, findCase;
    Ref<InfoArmor> _infoArmor;
    std::vector<Ref<CharItemParam>> sliders;
    std::vector<int> tempClothes;
    int playerSkin = 0;
    Ref<Object> DragObj;
    std::vector<Ref<Object>> positionsCam;
    Ref<Object> cam;
    glm::vec3 camMove{0};
    bool isInit = false;
    int clothesTypeNum = 0;
    Ref<CharItem> _selectedItem;

    Ref<CharItem> selectedItem() const { return _selectedItem; }
    void Init();
    void onFilter();
    void Invalidate();
    void onItemSelect(Ref<CharItem> tile);
    void ApplyDress();
    void UpdateChar();
    /// The figure is built once its package is in; tiles made before the pictures arrived get
    /// them now.
    void onAssetsLoaded(int);
    void onBuyClick();
    void onApplyClick();
    void onFindClick();
    void CharLeft() { newCharRotation += 45; }
    void CharRight() { newCharRotation -= 45; }
    void OnDrag(glm::vec2 delta);
    std::string dressText() const;

protected:
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    void shown();
    bool started_ = false;
};

}  // namespace vexa
