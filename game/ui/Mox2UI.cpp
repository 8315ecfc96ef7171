/*
 * Tracks the open full-screen menu, finds screens and dialogs by object name, and converts screen
 * pixels to the virtual layout. Menus report their own activation and deactivation into one slot,
 * and the session holder's menu flag follows that slot. The UI root publishes itself when created
 * and refits the virtual screen at start and on every update, which the point and size conversions
 * rely on. Opening something here means activating its object, and the components on it do the
 * rest. The root and menu slots are statics that outlive a scene, so creation and destruction have
 * to keep them current.
 */
#include "game/ui/Mox2UI.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/TouchKit.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/hud/UIHUD.h"
#include "game/player/HUDTouch.h"
#include "game/ui/LoginMenu.h"
#include "game/ui/MainMenu.h"

namespace vexa {

namespace {

Ref<Object>& currentMenuSlot() {
    static Ref<Object> menu;
    return menu;
}

// The UI root's runtime comes first; without a root, the one Vexa is attached to serves. The
// result is null when there is neither, so callers must test it.
Runtime* anyRuntime() {
    if (Mox2UI::instance()) return &Mox2UI::instance()->runtime();
    return Vexa::attached() ? &Vexa::runtime() : nullptr;
}

UISystem* uiSystem() {
    Runtime* r = anyRuntime();
    return r ? r->service<UISystem>() : nullptr;
}

}  // namespace

// ---- Full-screen menus ------------------------------------------------------------------------

void Mox2MenuBase::describe(Type<Mox2MenuBase>&) {}

// Also runs when setCurrentMenu activates the object itself; that nested call finds the menu
// already stored and stops there.
void Mox2MenuBase::onEnable() { Mox2UI::setCurrentMenu(Ref<Object>(object())); }

// When another menu has just replaced this one, the slot already holds the newcomer, so this call
// leaves it in place and the menu flag stays up.
void Mox2MenuBase::onDisable() { Mox2UI::CloseMenu(object()); }

void Mox2MenuBase::onDestroy() { Mox2UI::CloseMenu(object()); }

// ---- The UI root ------------------------------------------------------------------------------

void Mox2UI::describe(Type<Mox2UI>& type) {
    type.field("hud", &Mox2UI::hud, true)
        .field("menu", &Mox2UI::menu, true)
        .field("loading", &Mox2UI::loading, true);
}

Ref<Mox2UI>& Mox2UI::instance() {
    static Ref<Mox2UI> root;
    return root;
}

// Publishes the root first, then drops what the previous scene left in the menu slot, and last
// makes sure there is a loading overlay.
void Mox2UI::onCreate() {
    instance() = Ref<Mox2UI>(this);
    runtime().provide<UIRootLink>(*this);
    // The touch kit's look and button zones take a finger only where a HUD control of theirs is.
    if (TouchKit* kit = runtime().service<TouchKit>()) kit->setHitTest(&Mox2UI::HitTest);
    // A menu remembered from the scene before is gone with it.
    if (Ref<Object>& remembered = currentMenuSlot()) {
        if (Vexa::OH) Vexa::OH->setIsMenu(false);
        remembered.reset();
    }
    currentMenuSlot().reset();
    // An overlay set in the scene wins over the template. If neither exists, `loading` stays empty
    // and BeginLoading does nothing.
    if (loading) return;
    Ref<Template> overlay = Vexa::attached() ? Vexa::Load<Template>("Loading") : Ref<Template>();
    if (!overlay) return;
    Object& made = runtime().instantiate(overlay.get(), glm::vec3(0), glm::quat(1, 0, 0, 0), &object());
    // The copy takes the root's layer and an identity local transform, so it sits on the root's
    // origin at unit scale whatever placement the template carried.
    made.setLayer(object().layer());
    made.transform().setLocalPosition(glm::vec3(0));
    made.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    made.transform().setLocalScale(glm::vec3(1));
    loading = made.getComponent<LoadingMenu>();
}

// The virtual screen is updated first because the comparison below needs the new activeHeight. The
// early return keeps this cheap enough to run on every update: the kit's root is refitted only
// when the height differs.
void Mox2UI::fitKitRoot() {
    updateVirtualScreen();
    // The kit's root draws the same virtual screen: as many units high as it is.
    Ref<UIRoot> kitRoot = object().getComponent<UIRoot>();
    if (!kitRoot || kitRoot->manualHeight == activeHeight) return;
    kitRoot->manualHeight = activeHeight;
    kitRoot->fitScreen(screenPixels());
}

void Mox2UI::onStart() {
    fitKitRoot();
    // A loading that began in the scene before stays visible until it ends.
    if (loading) loading->object().setActive(Vexa::OH && Vexa::OH->isLoading());
}

void Mox2UI::onUpdate() { fitKitRoot(); }

void Mox2UI::onDestroy() {
    runtime().withdraw<UIRootLink>(*this);
    // A root created later may already have taken the slot; it must not be cleared by the older
    // one going away.
    if (instance() == this) instance().reset();
}

// ---- The virtual screen ------------------------------------------------------------------------

glm::ivec2 Mox2UI::virtualScreen(glm::ivec2 pixels) { return ui::VUI::compute(pixels); }

void Mox2UI::updateVirtualScreen() { ui::VUI::update(screenPixels()); }

glm::ivec2 Mox2UI::screenPixels() {
    UISystem* ui = uiSystem();
    // Without the interface service the smallest virtual screen stands in for the pixel size, so
    // the conversions still have a size to divide by.
    return ui ? ui->screenSize() : glm::ivec2(ui::VUI::kWidth, ui::VUI::kMinHeight);
}

// On 2000 x 1200 pixels with a virtual screen of 1000 x 600, pixel (1500, 900) is 500 and 300
// pixels from the centre and becomes (250, 150). z passes through unchanged.
glm::vec3 Mox2UI::ScreenPoint(glm::vec3 pos) {
    const glm::ivec2 px = screenPixels();
    const float w = static_cast<float>(px.x), h = static_cast<float>(px.y);
    // Integer division drops the half pixel of an odd size: a height of 1125 gives 562.
    const glm::ivec2 centre = px / 2;  // a whole pixel
    return {(pos.x - static_cast<float>(centre.x)) / w * static_cast<float>(activeWidth),
            (pos.y - static_cast<float>(centre.y)) / h * static_cast<float>(activeHeight), pos.z};
}

glm::vec3 Mox2UI::FromScreenPoint(glm::vec3 pos) {
    glm::vec3 p = ScreenPoint(pos);
    // Flipping after centring is enough: on the same 1200 pixel high screen, y 300 from the top
    // gives -150 and then 150, above the middle.
    p.y = -p.y;
    return p;
}

// A size is only scaled, never shifted to the centre: 200 pixels on a 2000 pixel wide screen are
// 100 of 1000 units.
glm::vec2 Mox2UI::FromScreenSize(glm::vec2 size) {
    const glm::vec2 px = screenPixels();
    return {size.x / px.x * static_cast<float>(activeWidth),
            size.y / px.y * static_cast<float>(activeHeight)};
}

// ---- The current menu --------------------------------------------------------------------------

Ref<Object> Mox2UI::currentMenu() { return currentMenuSlot(); }

void Mox2UI::setCurrentMenu(Ref<Object> menu) {
    if (!Vexa::OH || !menu) return;
    // Raised before the equality test, so a menu that is already current still sets the flag
    // again.
    Vexa::OH->setIsMenu(true);
    Ref<Object>& current = currentMenuSlot();
    if (current == menu) return;
    // Has to be a copy, because `current` refers to the slot that is overwritten next.
    Ref<Object> previous = current;
    // The slot changes before the old menu is deactivated. In the other order the old menu's
    // CloseMenu would empty the slot and lower the flag, and nothing would raise it again for a
    // new menu that is already active.
    current = menu;
    if (previous) previous->setActive(false);
    if (!menu->activeSelf()) menu->setActive(true);
}

void Mox2UI::CloseMenu(Object& menuGo) {
    Ref<Object>& current = currentMenuSlot();
    if (current == &menuGo) current.reset();
    // The flag follows the slot and not `menuGo`: closing a menu that is no longer current leaves
    // the flag up for the one that is.
    if (Vexa::OH) Vexa::OH->setIsMenu(static_cast<bool>(current));
}

// ---- Lookup --------------------------------------------------------------------------------------

Object* Mox2UI::childNamed(const Object& parent, std::string_view name) {
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        Object& c = parent.child(i);
        // Objects waiting to be destroyed are passed over, so a replacement of the same name is
        // found instead. Among several matches the first in child order wins.
        if (c.name() == name && !c.destroyRequested()) return &c;
    }
    return nullptr;
}

Object* Mox2UI::rootObject() { return instance() ? &instance()->object() : nullptr; }

Object* Mox2UI::findDialogObject(std::string_view name) {
    // A child with the right name but no ModalChild does not count, and the search goes on under
    // the main-menu root.
    if (Object* root = rootObject())
        if (Object* o = childNamed(*root, name); o && o->getComponent<ModalChild>()) return o;
    Ref<ModalChild> dialog = Mox2Menu::Find<ModalChild>(name);
    return dialog ? &dialog->object() : nullptr;
}

void Mox2UI::FindAndOpenDialog(std::string_view name) {
    if (Ref<ModalChild> dialog = Mox2Menu::Find<ModalChild>(name)) dialog->object().setActive(true);
}

bool Mox2UI::openDialog(std::string_view name) {
    // Looked up beforehand because the opening call returns nothing. Only the main-menu root is
    // searched, so a dialog under the UI root gives false.
    if (!Mox2Menu::Find<ModalChild>(name)) return false;
    FindAndOpenDialog(name);
    return true;
}

bool Mox2UI::openScreen(std::string_view name) {
    Object* o = childNamed(object(), name);
    if (!o) return false;
    o->setActive(true);
    return true;
}

void Mox2UI::MessageBox(const std::string& text, std::function<void()> callback) {
    Ref<vexa::MessageBox> box = FindAndOpenDialog<vexa::MessageBox>("dialog_message");
    if (!box) return;
    if (box->label) box->label->setText(text);
    // The box is shared, and an earlier ShowMessageChoice may have left all buttons visible and
    // spread out. Hiding all but the first and centring that one restores the plain message, so
    // ShowMessageChoice has to be called after this method.
    for (std::size_t i = 1; i < box->buttons.size(); ++i)
        if (box->buttons[i]) box->buttons[i]->object().setActive(false);
    if (!box->buttons.empty() && box->buttons[0]) {
        glm::vec3 at = box->buttons[0]->object().transform().localPosition();
        box->buttons[0]->object().transform().setLocalPosition(glm::vec3(0, at.y, at.z));
    }
    // An empty callback becomes a handler that does nothing, which also replaces the one from the
    // message before.
    box->handler.set(callback ? std::move(callback) : std::function<void()>([] {}));
}

void Mox2UI::ShowMessageChoice() {
    Ref<vexa::MessageBox> box = FindDialog<vexa::MessageBox>("dialog_message");
    if (!box) return;
    // The buttons stand side by side, the first on the left.
    const float step = 200, left = -step * (static_cast<float>(box->buttons.size()) - 1) / 2;
    // Positions go by index around x 0: two buttons stand at -100 and 100, three at -200, 0 and
    // 200. An empty entry leaves its place free.
    for (std::size_t i = 0; i < box->buttons.size(); ++i) {
        if (!box->buttons[i]) continue;
        Object& b = box->buttons[i]->object();
        b.setActive(true);
        glm::vec3 at = b.transform().localPosition();
        b.transform().setLocalPosition(glm::vec3(left + step * static_cast<float>(i), at.y, at.z));
    }
}

void Mox2UI::CloseAllDialogs() { ModalPanel::close(); }

// ---- Loading ----------------------------------------------------------------------------------

std::string& Mox2UI::state() {
    static std::string text;
    return text;
}

void Mox2UI::BeginLoading(const std::string& text) {
    Ref<Mox2UI> root = instance();
    // Without an overlay the text is not remembered either, so a later "!" shows the older one.
    if (!root || !root->loading) return;
    LoadingMenu& overlay = root->loading.get();
    overlay.object().setActive(true);
    // After a loading with "A", passing "!" shows "A" again. An empty text stores the generic
    // wording, which "!" then repeats.
    std::string shown = text.empty() ? Localize::text("ui_loading") : text == "!" ? state() : text;
    if (UILabel* label = overlay.loadingLabel.tryGet()) {
        // The state text stays when the language changes.
        if (Ref<MoxLocalize> binder = label->object().getComponent<MoxLocalize>()) binder->setEnabled(false);
        label->setText(shown);
    }
    state() = std::move(shown);
}

void Mox2UI::EndLoading() {
    Ref<Mox2UI> root = instance();
    // The state text is kept, so the next loading can still ask for it with "!".
    if (root && root->loading) root->loading->object().setActive(false);
}

std::string Mox2UI::LoadingState() { return state().empty() ? Localize::text("ui_loading") : state(); }

void Mox2UI::showLoadingWarning() {
    if (loading && loading->warning) loading->warning->setActive(true);
}

// ---- Touch zones --------------------------------------------------------------------------------

bool Mox2UI::HitTest(std::string_view name, glm::vec2 touchPos) {
    const glm::ivec2 px = screenPixels();
    // The touch kit counts y from the top and the ray needs it from the bottom: on a 1200 pixel
    // high screen, 100 becomes 1100.
    const glm::vec2 point{touchPos.x, static_cast<float>(px.y) - touchPos.y};
    return instance() && instance()->Raycast(name, point);
}

bool Mox2UI::Raycast(std::string_view name, glm::vec2 point) {
    // The controls are gathered once. Those added to the HUD afterwards are tested only after
    // another UpdateTouchZones.
    if (!zonesCollected_) UpdateTouchZones();
    UISystem* ui = runtime().service<UISystem>();
    if (!ui) return false;
    if (!ui->eventCamera() && UICamera::all(runtime()).empty()) return false;
    // The kit's ray starts far behind the interface plane (z 0); it reaches that far past it.
    const Ray ray = ui->rayThroughPixel(point);
    const float reach = std::abs(ray.origin.z) + kTouchRayLength;
    for (const Ref<HUDTouchBase>& control : hudTouchZones) {
        // The list is not pruned as controls vanish or are switched off, so each entry is checked
        // again at every touch.
        if (!control || !control->isActiveAndEnabled()) continue;
        // A control without a zone name belongs to every zone.
        if (control->zone && *control->zone != name) continue;
        if (control->col && control->col->raycast(ray, reach)) return true;
    }
    return false;
}

void Mox2UI::UpdateTouchZones() {
    // Set even when there is no HUD, so that a root without one does not repeat the collection at
    // each touch.
    zonesCollected_ = true;
    hudTouchZones.clear();
    if (!hud) return;
    for (const Ref<HUDTouchBase>& control : hud->object().getComponentsInChildren<HUDTouchBase>(true))
        hudTouchZones.push_back(control);
}

// ---- The main-menu root -----------------------------------------------------------------------

namespace {
Ref<Mox2Menu>& menuSlot() {
    static Ref<Mox2Menu> menu;
    return menu;
}
}  // namespace

void Mox2Menu::describe(Type<Mox2Menu>& type) {
    type.field("head", &Mox2Menu::head, true).field("loadingPrefab", &Mox2Menu::loadingPrefab, true);
}

Ref<Mox2Menu> Mox2Menu::instance() {
    Ref<Mox2Menu>& menu = menuSlot();
    // A search runs only while the slot is empty, and what it finds is kept for the next call.
    if (!menu)
        if (Runtime* r = anyRuntime()) menu = r->findFirst<Mox2Menu>();
    return menu;
}

void Mox2Menu::onCreate() { menuSlot() = Ref<Mox2Menu>(this); }

void Mox2Menu::onDestroy() {
    // The base goes first to release the current-menu slot; the root's own slot is then cleared
    // only if no newer root has taken it.
    Mox2MenuBase::onDestroy();
    if (menuSlot() == this) menuSlot().reset();
}

Ref<Object> Mox2Menu::OpenTab(std::string_view name) {
    Ref<Mox2Menu> menu = instance();
    if (!menu) return {};
    Ref<HeadPanel> head = menu->object().getComponentInChildren<HeadPanel>(false);
    if (!head) return {};
    for (std::size_t i = 0; i < head->tab.size(); ++i) {
        const Ref<Object>& tab = head->tab[i];
        if (!tab || tab->name() != name) continue;
        // `btn` runs parallel to `tab` but may be shorter or have gaps. A tab with a button is
        // switched through it; otherwise the panel selects the index directly, such as tab 2 when
        // there are two buttons.
        if (i < head->btn.size() && head->btn[i])
            head->btn[i]->set(true);
        else
            head->select(static_cast<int>(i), true);
        return tab;
    }
    return {};
}

void Mox2Menu::CloseTab() {
    Ref<Mox2Menu> menu = instance();
    // Index -1 stands for no tab. This relies on the `head` field, while OpenTab searches the
    // hierarchy for the panel.
    if (menu && menu->head) menu->head->select(-1, true);
}

}  // namespace vexa
