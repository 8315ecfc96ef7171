#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "game/core/UIRootLink.h"
#include "game/core/VUI.h"
#include "game/ui/ModalPanel.h"

namespace vexa {

class HeadPanel;
class HUDTouchBase;
class LoadingMenu;
class Template;
class UIHUD;
template <class T>
class Type;

/// The base of every full-screen menu: activating one makes it the current menu, so that at
/// most one shows at a time and the session knows a menu is open.
class Mox2MenuBase : public Component {
public:
    static void describe(Type<Mox2MenuBase>& type);

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

/// The UI root of a scene: screens and dialogs are its children (or the main-menu root's),
/// found by object name and opened by activation. It also keeps the virtual screen every layout
/// is measured in, the loading overlay and the hit test of the HUD's touch zones.
class Mox2UI : public Component, public UIRootLink {
public:
    static void describe(Type<Mox2UI>& type);

    /// The UI root of the current scene, or none.
    static Ref<Mox2UI>& instance();

    Ref<UIHUD> hud;                                ///< the match HUD under this root; set in the scene
    Ref<Mox2MenuBase> menu;                        ///< the in-match menu under this root; set in the scene
    std::vector<Ref<HUDTouchBase>> hudTouchZones;  ///< collected on first use
    Ref<LoadingMenu> loading;  ///< the loading overlay; made from "Loading" when the scene has none

    // ---- The virtual screen: 1000 units wide and at least 600 high, origin at the centre ----
    static inline int& activeWidth = ui::VUI::activeWidth;
    static inline int& activeHeight = ui::VUI::activeHeight;
    /// The virtual screen for a screen of that many pixels.
    static glm::ivec2 virtualScreen(glm::ivec2 pixels);
    /// Computes the virtual screen for the present screen and stores it.
    static void updateVirtualScreen();
    /// The screen in pixels, as the interface kit knows it.
    static glm::ivec2 screenPixels();
    /// Pixels (y up) to the virtual screen, centred on the middle of the screen.
    static glm::vec3 ScreenPoint(glm::vec3 pos);
    /// The same for points whose y counts from the top.
    static glm::vec3 FromScreenPoint(glm::vec3 pos);
    static glm::vec2 FromScreenSize(glm::vec2 size);

    // ---- The current full-screen menu ---------------------------------------------------------
    static Ref<Object> currentMenu();
    /// Makes `menu` current, closing the one before; none, or no session holder, is ignored.
    static void setCurrentMenu(Ref<Object> menu);
    /// `menuGo` is no longer shown; the session's menu flag follows.
    static void CloseMenu(Object& menuGo);

    // ---- Finding screens by name ----------------------------------------------------------------
    /// The direct child of that exact name, inactive ones included; nullptr when there is none.
    static Object* childNamed(const Object& parent, std::string_view name);
    /// The UI root's object, or nullptr.
    static Object* rootObject();

    template <class T>
    static Ref<T> Find(std::string_view name) {
        Object* root = rootObject();
        Object* o = root ? childNamed(*root, name) : nullptr;
        return o ? o->getComponent<T>() : Ref<T>();
    }
    template <class T>
    static Ref<T> FindMenu(std::string_view name) {
        return Find<T>(name);
    }
    /// Opens the screen only when it has the component asked for.
    template <class T>
    static Ref<T> FindAndOpenMenu(std::string_view name) {
        Ref<T> menu = FindMenu<T>(name);
        if (menu) menu->object().setActive(true);
        return menu;
    }
    /// The dialog object of that name (one with a ModalChild), under the UI root and then
    /// under the main-menu root; it is not opened.
    static Object* findDialogObject(std::string_view name);
    template <class T>
    static Ref<T> FindDialog(std::string_view name) {
        Object* o = findDialogObject(name);
        return o ? o->getComponent<T>() : Ref<T>();
    }
    /// Opens the dialog even when it lacks the component asked for.
    template <class T>
    static Ref<T> FindAndOpenDialog(std::string_view name) {
        Object* o = findDialogObject(name);
        if (!o) return {};
        o->setActive(true);
        return o->getComponent<T>();
    }
    /// Opens a dialog of the main-menu root; nothing else is searched.
    static void FindAndOpenDialog(std::string_view name);

    /// Opens "dialog_message" with a text; `callback` (may be empty) runs when any of its
    /// buttons closes it.
    static void MessageBox(const std::string& text, std::function<void()> callback = {});
    /// Shows every button of the open "dialog_message", for a question; a plain message shows
    /// only its first.
    static void ShowMessageChoice();
    static void CloseAllDialogs();

    // ---- The loading overlay --------------------------------------------------------------------
    /// Shows the overlay with a text: empty shows the generic loading text, "!" the last one.
    static void BeginLoading(const std::string& state = {});
    static void EndLoading();
    /// The text shown last, or the generic loading text.
    static std::string LoadingState();

    // ---- The HUD's touch zones ------------------------------------------------------------------
    /// Whether the touch kit's zone `name` may take a touch at a pixel counted from the top.
    static bool HitTest(std::string_view name, glm::vec2 touchPos);
    /// Whether a pixel (y up) hits an active, enabled HUD touch control of that zone.
    bool Raycast(std::string_view name, glm::vec2 point);
    /// How far past the interface plane the touch test's ray reaches, in world units.
    static constexpr float kTouchRayLength = 1000;
    void UpdateTouchZones();

    void beginLoading(const std::string& state) override { BeginLoading(state); }
    void endLoading() override { EndLoading(); }
    void showLoadingWarning() override;
    bool openScreen(std::string_view name) override;
    bool openDialog(std::string_view name) override;

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    /// Recomputes the virtual screen and makes the kit's root on this object draw it.
    void fitKitRoot();
    static std::string& state();
    bool zonesCollected_ = false;
};

/// The main-menu root (and the in-match menu's): opens the top bar's tabs by name and finds
/// the objects under itself.
class Mox2Menu : public Mox2MenuBase {
public:
    static void describe(Type<Mox2Menu>& type);

    /// The main-menu root of the current scene: the one made last, else the first active one.
    static Ref<Mox2Menu> instance();

    Ref<HeadPanel> head;          ///< the top bar
    Ref<Template> loadingPrefab;  ///< the small spinner that tiles show while pictures load

    template <class T>
    static Ref<T> Find(std::string_view name) {
        Ref<Mox2Menu> menu = instance();
        Object* o = menu ? Mox2UI::childNamed(menu->object(), name) : nullptr;
        return o ? o->getComponent<T>() : Ref<T>();
    }
    /// Switches the top bar to the tab of that name; none, changing nothing, when no tab has it.
    static Ref<Object> OpenTab(std::string_view name);
    /// The tab's component T, else the first T among its active children.
    template <class T>
    static Ref<T> OpenTab(std::string_view name) {
        Ref<Object> tab = OpenTab(name);
        if (!tab) return {};
        if (Ref<T> own = tab->getComponent<T>()) return own;
        for (std::size_t i = 0; i < tab->childCount(); ++i) {
            Object& c = tab->child(i);
            if (!c.activeSelf()) continue;
            if (Ref<T> t = c.getComponentInChildren<T>()) return t;
        }
        return {};
    }
    /// Back to the home page.
    static void CloseTab();

protected:
    void onCreate() override;
    void onDestroy() override;
};

}  // namespace vexa
