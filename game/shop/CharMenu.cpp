/*
 * Runs the wardrobe screen, where skins and clothes are listed, previewed on a figure, bought, put
 * on or traced to their case. tempClothes and playerSkin hold the preview while the account data
 * holds what is really worn; shown copies the worn state into the preview and onDisable restores
 * it. A filter change makes Invalidate rebuild the tiles, which ends in onItemSelect, the step
 * that updates buttons, bonuses and preview before ApplyDress dresses the figure. Slot 0 means
 * skins throughout, and slots from 1 up are clothes stored at entry slot - 1.
 */
#include "game/shop/CharMenu.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/core.h>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"
#include "game/account/Descriptors.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/GameUtils.h"
#include "game/core/IPlatform.h"
#include "game/core/Localize.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/shop/ArsenalRules.h"
#include "game/shop/CasesDialog.h"
#include "game/shop/PriceButtons.h"
#include "game/shop/ShopTables.h"
#include "game/shop/WardrobeRules.h"
#include "game/ui/Anchors.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Mox2UI.h"
#include "game/ui/PagePanel.h"
#include "game/ui/Turntable.h"

namespace vexa {

namespace {

using shop::at;

const DressDescObj* clothesAt(int id) { return Vexa::IS ? at(Vexa::IS->dressItems, id).tryGet() : nullptr; }

const SkinDescObj* skinAt(int id) { return Vexa::IS ? at(Vexa::IS->skins, id).tryGet() : nullptr; }

// Ownership is any value above 0; without account data nothing counts as owned.
bool clothesOwned(int id) { return Vexa::GPS && at(Vexa::GPS->playerIsClothes, id) > 0; }
bool skinOwned(int id) { return Vexa::GPS && at(Vexa::GPS->playerSkins, id) > 0; }

// Slot 3 reads playerClothes[2]. The result is -1 for an empty slot, for slot 0, for a slot past
// the end and when there is no account data, and -1 is also the id of the "none" tile.
int wornIn(int slot) {
    return Vexa::GPS && slot >= 1 ? (slot - 1 < static_cast<int>(Vexa::GPS->playerClothes.size())
                                         ? Vexa::GPS->playerClothes[static_cast<std::size_t>(slot - 1)]
                                         : -1)
                                  : -1;
}

// A column outside the row counts as no bonus.
float bonusOf(const std::array<float, GameParamsScript::kBonusColumns>& row, int i) {
    return i >= 0 && i < GameParamsScript::kBonusColumns ? row[static_cast<std::size_t>(i)] : 0.0f;
}

template <class R>
void show(const R& ref, bool on) {
    if (ref) ref->object().setActive(on);
}

void openCaseOf(const FastInventar& fi) { CasesDialog::ShowDialog(fi); }

// Rounds to the nearest whole number; with the default rounding mode ties go to the even one, so
// 2.5 gives "2" and 3.5 gives "4".
std::string number(float v) { return fmt::format("{}", static_cast<long long>(std::nearbyint(v))); }

}  // namespace

// ---- CharItem -------------------------------------------------------------------------------------

void CharItem::describe(Type<CharItem>& type) {
    type.field("itemId", &CharItem::itemId)
        .field("type", &CharItem::type)
        .field("checkmark", &CharItem::checkmark, true)
        .field("_selected", &CharItem::_selected, true)
        .message("OnClick", &CharItem::OnClick);
}

// Changes only this tile's look and flag. The menu keeps its own reference to the chosen tile, so
// selection has to go through onItemSelect to keep the two in step.
void CharItem::setSelected(bool on) {
    if (checkmark) checkmark->setAlpha(on ? 1.0f : 0.0f);
    showChosenName(object().getComponentInChildren<UILabel>(true).tryGet(), on);
    _selected = on;
}

// Expects the tile to sit directly in the list and the list directly under the object with the
// CharMenu. An extra level in between makes the click do nothing.
void CharItem::OnClick() {
    Object* list = object().parent();
    Object* owner = list ? list->parent() : nullptr;
    if (!owner) return;
    if (Ref<CharMenu> menu = owner->getComponent<CharMenu>()) menu->onItemSelect(Ref<CharItem>(this));
}

// ---- CharItemParam --------------------------------------------------------------------------------

void CharItemParam::describe(Type<CharItemParam>& type) {
    type.field("slider", &CharItemParam::slider, true)
        .field("sliderMain", &CharItemParam::sliderMain, true)
        .field("title", &CharItemParam::title, true)
        .field("value", &CharItemParam::value, true)
        .field("increment", &CharItemParam::increment, true);
}

void CharItemParam::onCreate() {
    // A bar assigned in the scene is kept; the search runs only when there is none.
    if (!sliderMain) collect();
}

void CharItemParam::collect() {
    std::vector<Ref<UIProgressBar>> bars = object().getComponentsInChildren<UIProgressBar>(true);
    // The second bar found is taken as the main one, so the order of the bars under this object
    // matters. With fewer than two, sliderMain stays empty and onItemSelect skips it.
    if (bars.size() > 1) sliderMain = bars[1];
}

// ---- InfoArmor ------------------------------------------------------------------------------------

void InfoArmor::describe(Type<InfoArmor>& type) {
    type.field("armor", &InfoArmor::armor, true)
        .field("iconsset", &InfoArmor::iconsset)
        .field("setArmor", &InfoArmor::setArmor, true);
}

// Shows the other pieces of the same armour set, in the order of the dress table, and at most
// three of them.
void InfoArmor::SetIcons(int setKind, int id) {
    std::size_t next = 0;
    const AssetsScript2* art = Vexa::ASS2.tryGet();
    if (Vexa::IS) {
        for (std::size_t i = 0; i < Vexa::IS->dressItems.size() && next < iconsset.size() && next < 3; ++i) {
            const ArmorDescObj* piece = Vexa::IS->dressItems[i].as<ArmorDescObj>().tryGet();
            // Leaves out garments that are not armour, the piece being viewed and pieces of other
            // sets.
            if (!piece || static_cast<int>(i) == id || static_cast<int>(piece->setKind) != setKind) continue;
            // Pictures come with "Assets2"; one that has not arrived, or has been unloaded, is none.
            Ref<Texture> picture =
                art ? at(art->inventarClothesHeadTex, static_cast<int>(i)) : Ref<Texture>();
            if (iconsset[next]) iconsset[next]->texture = picture;
            // The position advances even when the icon reference is empty, so each match uses up
            // one place.
            ++next;
        }
    }
    // Empties the places left over, so pictures of a previously viewed set do not linger: with two
    // matches and three icons, the third is cleared.
    for (; next < iconsset.size(); ++next)
        if (iconsset[next]) iconsset[next]->texture = {};
}

// ---- CharMenu -------------------------------------------------------------------------------------

void CharMenu::describe(Type<CharMenu>& type) {
    type.field("camera", &CharMenu::camera, true)
        .field("itemInfo", &CharMenu::itemInfo, true)
        .field("filters", &CharMenu::filters)
        .field("container", &CharMenu::container)
        .field("itemTemplate", &CharMenu::itemTemplate)
        .field("newCharRotation", &CharMenu::newCharRotation)
        .field("roomCharacter", &CharMenu::roomCharacter, true)
        .field("price", &CharMenu::price, true)
        .field("apply", &CharMenu::apply, true)
        .field("findCase", &CharMenu::findCase, true)
        .field("sliders", &CharMenu::sliders)
        .field("DragObj", &CharMenu::DragObj, true)
        .field("positionsCam", &CharMenu::positionsCam)
        .field("cam", &CharMenu::cam, true)
        .message("UpdateChar", &CharMenu::UpdateChar)
        .message("onAssetsLoaded", &CharMenu::onAssetsLoaded)
        .message("onBuyClick", &CharMenu::onBuyClick)
        .message("onApplyClick", &CharMenu::onApplyClick)
        .message("onFindClick", &CharMenu::onFindClick)
        .message("CharLeft", &CharMenu::CharLeft)
        .message("CharRight", &CharMenu::CharRight);
}

void CharMenu::onCreate() {
    if (!_infoArmor) _infoArmor = object().getComponentInChildren<InfoArmor>(true);
}

// Runs once, guarded by isInit, since repeating it would add the filter handlers again.
void CharMenu::Init() {
    clothesTypeNum = 0;
    tempClothes.assign(Vexa::GPS ? Vexa::GPS->playerClothes.size() : 0, -1);
    // The first filter is switched on before the handlers are added, so this does not call
    // onFilter; shown builds the list itself afterwards.
    if (!filters.empty() && filters[0]) filters[0]->set(true);
    for (auto& f : filters)
        if (f) f->onChange.add(this, &CharMenu::onFilter);
    if (DragObj) Turntable::forwardDrags(*DragObj, *this);
    // Only the target is set here; onUpdate moves the camera there gradually.
    if (!positionsCam.empty() && positionsCam[0]) camMove = positionsCam[0]->transform().position();
    isInit = true;
}

void CharMenu::onStart() {
    // Opens the way for onEnable and onDisable, which do nothing until the first start. The first
    // display is therefore made here, and later ones by onEnable.
    started_ = true;
    shown();
    ApplyDress();
}

void CharMenu::onEnable() {
    if (started_) shown();
}

// Prepares the screen each time it appears. The preview is loaded from the worn state before the
// list is built, because selecting a tile then changes one entry of that preview.
void CharMenu::shown() {
    if (!isInit) Init();
    if (MainMenu* mm = MainMenu::current()) mm->setRoomCamera(camera);
    if (Vexa::GPS) {
        tempClothes = Vexa::GPS->playerClothes;
        playerSkin = Vexa::GPS->playerSkin;
    }
    // Tiles may be built before this art has arrived; onAssetsLoaded fills in their pictures
    // later.
    if (Vexa::SS) Vexa::SS->require("Assets2");
    // Hidden before the rebuild, since selecting the worn tile there shows the panel again. If no
    // tile matches what is worn, it stays hidden.
    if (itemInfo) itemInfo->setActive(false);
    newCharRotation = 33;
    Invalidate();
    // Needed besides Invalidate, because onItemSelect returns before dressing the figure when no
    // tile is selected.
    ApplyDress();
}

// Gives the room camera back and drops the preview, so that the figure again wears what the
// account says, whatever was tried on.
void CharMenu::onDisable() {
    if (!started_) return;
    if (camera)
        if (MainMenu* mm = MainMenu::current()) mm->setRoomCamera({});
    // Sets the angle outright, finishing any turn that onUpdate was still easing towards.
    if (roomCharacter)
        roomCharacter->transform().setRotation(
            glm::angleAxis(glm::radians(newCharRotation), glm::vec3(0, 1, 0)));
    if (Vexa::GPS) {
        playerSkin = Vexa::GPS->playerSkin;
        tempClothes = Vexa::GPS->playerClothes;
    }
    ApplyDress();
}

void CharMenu::onFilter() {
    if (itemInfo) itemInfo->setActive(false);
    Ref<UIToggle> t = UIToggle::current();
    // The handler is attached to every filter, and only a toggle that has just come on is acted
    // upon; one being switched off is ignored.
    if (!t || !t->value()) return;
    // A toggle's position in filters is the slot number, so the order set in the scene must match:
    // skins first, then the clothes slots.
    for (std::size_t i = 0; i < filters.size(); ++i)
        if (filters[i] == t) clothesTypeNum = static_cast<int>(i);
    // A slot without a camera position keeps the previous target.
    if (clothesTypeNum >= 0 && clothesTypeNum < static_cast<int>(positionsCam.size()) &&
        positionsCam[static_cast<std::size_t>(clothesTypeNum)])
        camMove = positionsCam[static_cast<std::size_t>(clothesTypeNum)]->transform().position();
    Invalidate();
}

void CharMenu::Invalidate() {
    if (!container) return;
    VGUITools::removeAllChildren(container->object(), true);
    // The old tile has just been removed, so the reference is dropped before anything can try to
    // deselect it.
    _selectedItem = {};
    if (!Vexa::IS || !Vexa::GPS || !itemTemplate) return;
    const GameParamsScript& gps = *Vexa::GPS;
    const int slot = clothesTypeNum;
    const int worn = slot == 0 ? gps.playerSkin : wornIn(slot);
    ResourceManager& rm = Vexa::RM();
    // Creates one tile and fills it. An id of -1 makes the "none" tile, and the tile whose id
    // matches the worn one becomes the selection.
    auto add = [&](int id, const std::string& caption, Ref<Texture> picture) {
        Object& o = runtime().instantiate(itemTemplate.get(), glm::vec3(0), glm::quat(1, 0, 0, 0),
                                          &container->object());
        o.transform().setLocalPosition(glm::vec3(0));
        o.setName(id < 0 ? std::string("none") : fmt::format("c{}", id));
        if (Ref<UILabel> label = o.getComponentInChildren<UILabel>(true)) label->setText(caption);
        if (Ref<UITexture> tx = o.getComponentInChildren<UITexture>(true)) tx->texture = picture;
        Ref<CharItem> tile = o.getComponent<CharItem>();
        if (!tile) return;
        tile->itemId = id;
        tile->type = slot;
        tile->setSelected(id == worn);
        if (id == worn) _selectedItem = tile;
    };
    if (slot == 0) {
        for (std::size_t i = 0; i < Vexa::IS->skins.size(); ++i) {
            const SkinDescObj* s = Vexa::IS->skins[i].tryGet();
            const int id = static_cast<int>(i);
            // Whether a skin appears depends on its copy value against the account's minimum, on
            // ownership, on having a case and on being hidden; clothes go through the same rule
            // below.
            if (!s || !wardrobe::listedInCharMenu(static_cast<int>(s->copy), gps.minCopyright, skinOwned(id),
                                                  s->caseType != CaseType::none, s->hidden))
                continue;
            add(id, Localize::at("skinName", id), at(rm.inventarSkinsTex, id));
        }
    } else {
        // The clothes group of each clothes slot (slot 1 is entry 0).
        const auto& groups = InventoryDressDesc::drawItemsOrder;
        const int group = slot - 1 < static_cast<int>(groups.size())
                              ? static_cast<int>(groups[static_cast<std::size_t>(slot - 1)])
                              : -1;
        // Comes first in the list and has no picture. wornIn gives -1 for an empty slot, so this
        // tile is then the selected one.
        add(-1, Localize::text("is_no_item"), {});
        for (std::size_t i = 0; i < Vexa::IS->dressItems.size(); ++i) {
            const DressDescObj* d = Vexa::IS->dressItems[i].tryGet();
            const int id = static_cast<int>(i);
            if (!d || static_cast<int>(d->group) != group) continue;
            if (!wardrobe::listedInCharMenu(static_cast<int>(d->copy), gps.minCopyright, clothesOwned(id),
                                            d->caseType != CaseType::none, d->hidden))
                continue;
            add(id, Localize::at("clothesName", id), at(rm.inventarClothesHeadTex, id));
        }
    }
    // Lays the tiles out once all of them exist; each was created at the origin.
    container->Reposition();
    onItemSelect(_selectedItem);
}

// Makes a tile the current choice and brings the panel, buttons, preview and figure in line with
// it. Calling it again with the same tile is a plain refresh, which UpdateChar uses.
void CharMenu::onItemSelect(Ref<CharItem> tile) {
    if (_selectedItem && _selectedItem != tile) _selectedItem->setSelected(false);
    // Stored before the early return, so an empty argument also clears the selection.
    _selectedItem = tile;
    if (!tile || !Vexa::GPS) return;
    tile->setSelected(true);
    if (itemInfo) itemInfo->setActive(true);
    const GameParamsScript& gps = *Vexa::GPS;
    const int slot = tile->type;
    const int id = tile->itemId;
    // Health, armour, speed and defence, in that order; the bonus columns, the sliders and the
    // "BonusTypeStr" names are matched to it by index.
    const std::array<float, 4> levels{
        static_cast<float>(gps.playerHealth), static_cast<float>(gps.playerArmor),
        static_cast<float>(gps.playerSpeed), static_cast<float>(gps.playerDefend)};
    std::array<float, 4> bonus{};
    bool owned = true, current = false, onlyCase = false;
    // The "none" tile keeps owned at true, so it can be applied but is never offered for sale.
    if (slot != 0 && id < 0) {
        current = wornIn(slot) == -1;
    } else if (slot != 0) {
        const DressDescObj* d = clothesAt(id);
        owned = clothesOwned(id);
        current = wornIn(slot) == id;
        onlyCase = d && wardrobe::caseOnly(d->hidden, d->caseType != CaseType::none);
    } else {
        const SkinDescObj* s = skinAt(id);
        owned = skinOwned(id);
        current = id == gps.playerSkin;
        onlyCase = s && wardrobe::caseOnly(s->hidden, s->caseType != CaseType::none);
    }
    // At most one of the three buttons is visible: buy for something not owned that is on sale,
    // find for something not owned that only a case gives, apply for something owned but not worn.
    // The worn item shows none.
    show(price, !onlyCase && !owned);
    show(apply, owned && !current);
    show(findCase, onlyCase && !owned);
    // Slot 1 gives entry 0. Slot 0 is clamped to 0 as well, but the skin branch does not use the
    // value.
    const auto entry = static_cast<std::size_t>(std::max(0, slot - 1));
    if (slot != 0 && id >= 0) {
        if (price) {
            price->setIsGold(true);
            price->setValue(at(gps.clothesPrice, id));
        }
        if (id < static_cast<int>(gps.clothesBonus.size()))
            for (int i = 0; i < 4; ++i)
                bonus[static_cast<std::size_t>(i)] =
                    bonusOf(gps.clothesBonus[static_cast<std::size_t>(id)], i);
        // Changes the preview only; the account's playerClothes stays as it is until the player
        // applies the choice.
        if (entry < tempClothes.size()) tempClothes[entry] = id;
    } else if (slot == 0) {
        playerSkin = id;
        if (price) {
            price->setIsGold(true);
            price->setValue(at(gps.skinPrice, id));
        }
        if (id >= 0 && id < GameParamsScript::kSkins)
            for (int i = 0; i < 4; ++i)
                bonus[static_cast<std::size_t>(i)] = bonusOf(gps.skinBonus[static_cast<std::size_t>(id)], i);
    } else if (entry < tempClothes.size()) {
        tempClothes[entry] = -1;
    }
    const Localize::Table* names = Localize::table("BonusTypeStr");
    for (std::size_t i = 0; i < sliders.size() && i < 4; ++i) {
        CharItemParam* bar = sliders[i].tryGet();
        if (!bar || !names || !*names || i >= (*names)->size()) continue;
        // The total is rounded up, and 200 stands for a full bar. A level of 100 with a bonus of
        // 20 shows 120, fills the slider to 0.6 and sliderMain to 0.5, and prints "+20".
        const float v = std::ceil(levels[i] + bonus[i]);
        if (bar->title) bar->title->setText((**names)[i] + ": ");
        if (bar->slider) bar->slider->setValue(v / 200);
        if (bar->sliderMain) bar->sliderMain->setValue(levels[i] / 200);
        if (bar->value) bar->value->setText(number(v));
        if (bar->increment) bar->increment->setText("+" + number(bonus[i]));
    }
    // Stays null for skins, for the "none" tile and for garments that are not armour, and the
    // armour panel is then hidden.
    const ArmorDescObj* armour =
        slot != 0 && id >= 0 && Vexa::IS ? at(Vexa::IS->dressItems, id).as<ArmorDescObj>().tryGet() : nullptr;
    if (_infoArmor) {
        _infoArmor->object().setActive(armour != nullptr);
        if (armour) {
            show(_infoArmor->armor, armour->armor > 0);
            if (_infoArmor->armor && armour->armor > 0)
                _infoArmor->armor->setText(
                    arsenal::fill(Localize::at("ui_infoarmor", slot - 1), {number(armour->armor)}));
            // The icons are shown or hidden through their common parent, which is reached from the
            // first icon; without that icon the step is skipped.
            Object* icons = !_infoArmor->iconsset.empty() && _infoArmor->iconsset[0]
                                ? _infoArmor->iconsset[0]->object().parent()
                                : nullptr;
            if (icons) icons->setActive(armour->setKind != ArmorDescObj::SetKind::None);
            _infoArmor->SetIcons(static_cast<int>(armour->setKind), id);
            // Perk numbers count from 1 and the text table from 0, so perk 2 reads text 1.
            if (_infoArmor->setArmor)
                _infoArmor->setArmor->setText(
                    arsenal::fill(Localize::at("ui_infoarmorperk", static_cast<int>(armour->setPerk) - 1),
                                  {number(armour->perkAmmount)}));
        }
    }
    // Comes last, once the preview fields hold the new choice, because the dress text is made from
    // them.
    ApplyDress();
}

void CharMenu::onAssetsLoaded(int) {
    // The figure may have been waiting for assets too, so dressing is tried again before the tiles
    // are filled.
    ApplyDress();
    if (!container) return;
    ResourceManager& rm = Vexa::RM();
    for (const Ref<CharItem>& tile : container->object().getComponentsInChildren<CharItem>(true)) {
        if (tile->itemId < 0) continue;
        Ref<UITexture> tx = tile->object().getComponentInChildren<UITexture>(true);
        // Only tiles still without a picture are filled. The list is not rebuilt, so the player's
        // selection and preview survive.
        if (!tx || tx->texture) continue;
        tx->texture = tile->type == 0 ? at(rm.inventarSkinsTex, tile->itemId)
                                      : at(rm.inventarClothesHeadTex, tile->itemId);
    }
}

std::string CharMenu::dressText() const { return wardrobe::dressText(playerSkin, tempClothes); }

// Creates the model on the first call that finds its assets loaded, and reuses it afterwards.
// Until then calls return without effect, so dressing has to be requested again later, as
// onAssetsLoaded does.
void CharMenu::ApplyDress() {
    if (!roomCharacter) return;
    if (roomCharacter->childCount() == 0) {
        if (!Vexa::ASS5 || !Vexa::IS) return;
        Ref<Object> model = Vexa::IS->GetPlayerModel();
        if (!model) return;
        model->setParent(roomCharacter.tryGet(), false);
        model->transform().setLocalPosition(glm::vec3(0));
        model->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    }
    // The model is the stage's first child, and the message carries the whole preview, skin and
    // clothes together, not just the last change.
    roomCharacter->child(0).sendMessage("DressSkin", Arg(dressText()));
    // The figure itself too: every descendant of the stage is drawn by the room's camera.
    GameUtils::SetChildLayersRecursively(*roomCharacter, "MenuRoom");
}

void CharMenu::onUpdate() {
    const float dt = runtime().deltaTime();
    if (roomCharacter) Turntable::slerpToward(*roomCharacter, newCharRotation, dt);
    // Moves by a share of the remaining distance: a 0.1 s frame covers 20 percent of it. The cap
    // at 1 makes a frame of half a second or more land exactly on the target instead of passing
    // it.
    if (cam && cam->transform().position() != camMove)
        cam->transform().setPosition(glm::mix(cam->transform().position(), camMove, std::min(1.0f, 2 * dt)));
}

// Changes only the wanted angle; onUpdate turns the figure towards it.
void CharMenu::OnDrag(glm::vec2 delta) {
    newCharRotation = Turntable::dragged(newCharRotation, delta, runtime().deltaTime());
}

void CharMenu::UpdateChar() {
    if (roomCharacter && roomCharacter->activeInHierarchy())
        roomCharacter->sendMessageUpwards("DressSkin", Arg(dressText()));
    // Selecting the same tile again re-reads ownership and the worn state, so the buttons change
    // after a purchase or after applying.
    onItemSelect(_selectedItem);
}

void CharMenu::onBuyClick() {
    if (!_selectedItem || !Vexa::GPS) return;
    const int id = _selectedItem->itemId;
    const bool clothes = _selectedItem->type != 0;
    if (id < 0) return;
    const int p = clothes ? at(Vexa::GPS->clothesPrice, id) : at(Vexa::GPS->skinPrice, id);
    // A negative balance leads to the bank whatever the price is, even for an item that costs
    // nothing.
    if (Vexa::GPS->playerMoney < p || Vexa::GPS->playerMoney < 0) {
        MainMenu::ShowBank();
        return;
    }
    if (!Vexa::SS || !Vexa::IS) return;
    // The purchase replies go to the inventory object under the message names given below, not to
    // this menu.
    const Ref<Object> inventory(&Vexa::IS->object());
    if (clothes) {
        Vexa::SS->BuyClothes(id, inventory, "BuyClothesDone");
        if (Vexa::SN) Vexa::SN->PostClothesOnWall(id);
    } else {
        Vexa::SS->BuySkin(id, inventory, "BuySkinDone");
        if (Vexa::SN) Vexa::SN->PostSkinOnWall(id);
    }
}

void CharMenu::onApplyClick() {
    if (!_selectedItem || !Vexa::SS || !Vexa::GPS) return;
    // With {4, 7} worn and {4, 9} previewed, where 9 is not owned, {4, 7} is sent. A skin is a
    // single id and is sent as selected.
    if (_selectedItem->type != 0) {
        // Previewed garments that are not owned keep the slot's worn entry: only owned things
        // are put on, all of them at once.
        Vexa::SS->SetClothes(wardrobe::clothesToSave(tempClothes, Vexa::GPS->playerClothes, clothesOwned));
    } else {
        Vexa::SS->SetSkin(_selectedItem->itemId);
    }
}

// Hands over the kind and id of the selected tile. ShowDialog works out the case from them and
// opens nothing when there is none.
void CharMenu::onFindClick() {
    if (!_selectedItem) return;
    openCaseOf(FastInventar(_selectedItem->type == 0 ? InventarType::skin : InventarType::clothes,
                            _selectedItem->itemId));
}

}  // namespace vexa
