#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/ShopTiles.h"

namespace vexa {

class Object;
class Offer;
class PackInfo;
class RealPriceButton;
class MoxLocalize;
class Template;
class UILabel;
class UISprite;
class UITexture;

/// A home-page tile of a time-limited offer, counting down its last two days.
class UIOfferItem : public Component, public OfferReceiver {
public:
    static void describe(Type<UIOfferItem>& type);

    Ref<UILabel> label;
    Ref<UISprite> sprite;
    Ref<MoxLocalize> title;              ///< optional: the tile's name
    std::vector<std::string> titleKeys;  ///< text keys of the names, by offer type
    std::shared_ptr<Offer> offer;

    void receiveOffer(std::shared_ptr<Offer> o) override { offer = std::move(o); }
    void OnClick();
    void countdown();

protected:
    void onStart() override;
};

/// A home-page tile of a pack sold through the platform; the starter pack counts down its day.
class UIPackItem : public Component, public PackReceiver {
public:
    static void describe(Type<UIPackItem>& type);

    Ref<UISprite> sprite;
    std::shared_ptr<PackInfo> info;
    Ref<UILabel> label;
    Ref<MoxLocalize> title;       ///< optional: the tile's name
    std::string starterTitleKey;  ///< text key of the starter pack's name
    double expire = 0;            ///< Unix seconds: the end of the starter offer

    void receivePack(std::shared_ptr<PackInfo> p) override { info = std::move(p); }
    void Validate() override;
    void OnClick();
    void countdown();
    /// Replaces the sprite by the picture of an entry code once the pictures are in.
    void showEntryPicture(const std::string& code);

protected:
    void onStart() override;
};

/// Base of the offer dialogs: gets its offer from the home page and fills itself when shown.
class OfferDialog : public Component, public OfferReceiver {
public:
    static void describe(Type<OfferDialog>& type);

    std::shared_ptr<Offer> offer;

    void receiveOffer(std::shared_ptr<Offer> o) override { offer = std::move(o); }
    virtual void OfferInit() {}

protected:
    void onEnable() override { OfferInit(); }
};

/// The bank offer: one bank row at the offer's price; its button opens the bank.
class OfferDialogBank : public OfferDialog {
public:
    static void describe(Type<OfferDialogBank>& type);

    int _first_item = 0;
    Ref<UILabel> snValue, goldValue;
    Ref<UITexture> snIcon;

    void OfferInit() override;
    void onBank();
};

/// The discount offer: the discounted weapons and items; its button opens the tab selling them.
class OfferDialogDiscount : public OfferDialog {
public:
    static void describe(Type<OfferDialogDiscount>& type);

    Ref<Template> itemTemplate;
    Ref<Object> cont;
    bool isWeapon = false;

    void OfferInit() override;
    void OnButton();
};

/// The double-rewards offer's own component; the dialog shows fixed content.
class OfferDialogX2 : public Component {
public:
    static void describe(Type<OfferDialogX2>&) {}
};

/// A pack's contents and its platform price; the button buys it through the platform.
class PackDialog : public Component, public PackReceiver {
public:
    static void describe(Type<PackDialog>& type);

    Ref<Template> itemTemplate;
    Ref<Object> cont;
    Ref<RealPriceButton> btn;
    bool isWeapon = false;
    std::shared_ptr<PackInfo> info;

    void receivePack(std::shared_ptr<PackInfo> p) override { info = std::move(p); }
    virtual void PackInit();
    void OnButton();
    void WeaponReposition();

protected:
    void onEnable() override { PackInit(); }
    void fillPrice();
};

/// The starter pack: fixed contents, only the price is filled.
class StarterpackDialog : public PackDialog {
public:
    static void describe(Type<StarterpackDialog>&) {}
    /// Fills only the price; the entries are fixed in the layout and only load their pictures.
    void PackInit() override;
};

}  // namespace vexa
