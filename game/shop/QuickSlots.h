#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Handlers.h"
#include "engine/ui/UISystem.h"
#include "game/account/Inventar.h"

namespace vexa {

class Object;
class PagePanel;
class Template;
class Texture;
class UILabel;
class UISprite;
class UITexture;

/// What a quick slot holds, and so which menu fills it.
enum class SlotKind : std::int32_t {
    MELEE = 1,
    PISTOL = 2,
    GUN = 3,
    EXPLOSIVE = 4,
    ITEM = 5,
    ANY = 6,
    SPEC = 7
};

/// The tile of one quick slot: picture, count, lock and the name as a tooltip.
class SlotItem : public Component, public UIEventHandler {
public:
    static void describe(Type<SlotItem>& type);

    Ref<UILabel> id;
    Ref<UITexture> tx;
    Ref<UILabel> cnt;
    int index = 0;
    SlotKind kind = SlotKind::ANY;
    FastInventar _invItem{-1, 0};
    std::string itemname;
    EventHandlers onClick;
    Ref<UISprite> lockSprite;
    bool _locked = false;
    int _cnt = -1;
    /// The size the layout gives the picture; every picture is fitted into it.
    glm::ivec2 _layoutSize{-1, -1};

    static Ref<SlotItem>& current();

    const FastInventar& invItem() const { return _invItem; }
    void setInvItem(const FastInventar& item);
    bool locked() const { return _locked; }
    void setLocked(bool locked);
    int cntvalue() const { return _cnt; }
    void setCntvalue(int value);
    void UpdateCount();
    void SelectSlot();
    void AddTx();

    /// The picture's size inside a widget of `size` for a texture of `w` x `h`.
    static glm::ivec2 fit(glm::ivec2 size, int w, int h);

    void uiClick() override;
    void uiTooltip(bool show) override;

protected:
    void onStart() override;
    void onUpdate() override;

private:
    Routine _loadTx();
    void showPicture(const Ref<Texture>& picture);
    RoutineHandle loading_;
};

/// A row of quick-slot tiles over consecutive slots, with a mode that places a waiting item.
class FastInventarPanel : public Component {
public:
    static void describe(Type<FastInventarPanel>& type);

    Ref<Object> arrows;
    bool editable = true;
    static const FastInventar empty;
    int slotOffset = 0;
    Ref<UISprite> _current;
    FastInventar currentItem{-1, 0};
    std::vector<Ref<SlotItem>> slots;

    virtual std::span<const FastInventar> fastInventar() const;
    virtual int FindSlotIndex(int index) const { return index - slotOffset; }
    virtual void NameSlots();
    virtual void Invalidate();
    virtual void collect();

    void CurrentSlot(int index);
    void SelectSlot(const FastInventar& item);
    void _SelectSlot(const FastInventar& item);
    void stop();
    void _Stop();
    bool checkDublicate(std::span<FastInventar> slots);
    void onSlotClick();
    static int SortByName(const SlotItem& a, const SlotItem& b);

protected:
    void onStart() override;
    void onUpdate() override;
    void onEnable() override;
    /// The slot array this panel edits; the match panels edit none.
    virtual std::span<FastInventar> editableSlots();
    void save();
};

/// The match's item slots with the counts left in this life.
class FastItemPanel : public FastInventarPanel {
public:
    static void describe(Type<FastItemPanel>& type);
    std::span<const FastInventar> fastInventar() const override;
    void Invalidate() override;
};

/// The match's weapon slots, the weapon in hand marked.
class FastWeaponPanel : public FastInventarPanel {
public:
    static void describe(Type<FastWeaponPanel>& type);
    std::span<const FastInventar> fastInventar() const override;
    int FindSlotIndex(int index) const override { return index == 6 ? 3 : index; }
    void NameSlots() override;
    void Invalidate() override;
};

/// The case keys the player owns.
class KeyInfoList : public Component {
public:
    static void describe(Type<KeyInfoList>& type);

    Ref<Object> container;
    Ref<Template> itemTemplate;

    void SelectItemsForMenu();
    static std::vector<int> selectGameItems();

protected:
    void onStart() override { SelectItemsForMenu(); }
};

template <>
struct EnumNames<SlotKind> {
    static std::span<const std::pair<std::string_view, SlotKind>> list();
};

}  // namespace vexa
