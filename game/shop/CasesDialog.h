#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/account/Descriptors.h"
#include "game/account/Inventar.h"

namespace vexa {

class Object;
class PriceButton;
class Template;
class UILabel;
class UIPanel;
class UIScrollView;
class UITexture;

/// Buys a case, or opens an owned one with its key or for an opening price; while the game
/// server picks the prize a reel of every possible prize spins and stops on it.
class CasesDialog : public Component {
public:
    static void describe(Type<CasesDialog>& type);

    Ref<PriceButton> btn;
    Ref<PriceButton> btnPay;
    Ref<UIPanel> container;
    Ref<Template> itemTemplate;
    CaseType caseType = CaseType::none;
    FastInventar fi{InventarType::items, 0};
    FastInventar key{0, 0};  ///< a type below 1: no key is needed
    Ref<UIScrollView> scroll;
    Ref<UILabel> whatlabel;
    Ref<UILabel> descLabel;
    bool spin = false;
    float offsetX = 0;
    float dragOffsetX = 0;
    Ref<Object> placeToStop;
    FastInventar gift = FastInventar::NONE;
    FastInventar box = FastInventar::NONE;
    float w = 0;  ///< cell width, measured from the first cell
    float speed = 1;
    float initialSpeed = 600;  ///< panel units per second
    float slowDown = 100;      ///< panel units per second per second
    Ref<Object> spinner;
    std::vector<FastInventar> listNums;

    /// Opens the case that holds an entry (weapon, weapon skin, body skin or garment).
    static void ShowDialog(FastInventar fi);
    /// Opens the dialog for `caseType` and `fi`, which the caller sets first.
    void Open();
    void onOpenBtn();
    void ItemsCubesUpdate();
    void onUnbox(const std::string& ans);
    void ShowGift();

    /// Whether opening needs no key, or the key is there.
    bool hasKey() const;

protected:
    void onEnable() override { spin = false; }
    void onUpdate() override;

private:
    void SelectItemsForMenu();
    void grantPrize(const FastInventar& prize, const std::string& rental);
    void stopSpin();
    std::int32_t owned() const;
    std::int32_t openingPrice() const;
    Ref<PriceButton> pressed_;
};

/// Shows what a case, a gift or a reward gave.
class CaseGiftDialog : public Component {
public:
    static void describe(Type<CaseGiftDialog>& type);

    FastInventar fi = FastInventar::NONE;
    Ref<UITexture> tx;
    Ref<UILabel> title;

    /// Shows `fi`, which the caller sets first.
    void Open(bool isReplacementPack);
};

}  // namespace vexa
