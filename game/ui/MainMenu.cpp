/*
 * Starts the main menu scene and runs the bar of tab screens over it. Start-up notes the default
 * camera's pose, shows the room, asks for a package whose arrival places the player's figure, and
 * then goes through the prompts and the daily bonus. On each frame with the back key pressed, one
 * taker gets it: the top dialog, else the open tab, else the exit dialog. Tab switches, the step
 * back and the disabling of the bar all end in HeadPanel::select(int, bool), which keeps the home
 * page, currentTab and the history in step with each other.
 */
#include "game/ui/MainMenu.h"

#include <random>

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/device/DeviceServices.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/GameUtils.h"
#include "game/core/MusicManagerScript.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/VexaInput.h"

namespace vexa {

// ---- MainMenu -----------------------------------------------------------------------------------

void MainMenu::describe(Type<MainMenu>& type) {
    type.field("roomCharacter", &MainMenu::roomCharacter, true)
        .field("defaultCamera", &MainMenu::defaultCamera, true)
        .message("onPlayerModelsLoaded", &MainMenu::onPlayerModelsLoaded)
        .message("PlayAds", &MainMenu::PlayAds);
}

void MainMenu::onStart() {
    // The pose has to be read before a screen can move this camera, because setRoomCamera puts it
    // back whenever it is called without a camera.
    if (defaultCamera) {
        _initialCameraPos = defaultCamera->transform().localPosition();
        _initialCameraRot = defaultCamera->transform().localRotation();
    }
    setRoomCamera(defaultCamera);
    if (Vexa::MM) Vexa::MM->ChangeMusic(0);
    if (Vexa::SS) {
        // The package may arrive after the scene has changed, so the callback holds a Ref and
        // tests it instead of relying on a raw this.
        Ref<MainMenu> self(this);
        Vexa::SS->require("Assets5", [self] {
            if (self) self->onPlayerModelsLoaded();
        });
    }
    if (!head) head = object().getComponentInChildren<HeadPanel>(false);
    VexaScreen::setLockCursor(false);
    if (Vexa::OH) Vexa::OH->EndLoading();
    MissionBox::invalidate();
    afterMatchPrompt();
    if (Vexa::IS) Vexa::IS->resetInventory();
    dailyBonus();
    if (Vexa::GPS && Vexa::GPS->playerName().empty()) Mox2UI::FindAndOpenDialog("dialog_name");
    if (Vexa::OH) Vexa::OH->FillFriendsRating();
}

// Shows at most one thing after a match: the rating prompt if it is due, otherwise by an even coin
// toss either the video dialog or an advert for players without VIP. Without a last map, or after
// the tutorial, it shows nothing.
void MainMenu::afterMatchPrompt() {
    if (!Vexa::OH || !Vexa::OH->lastTempMap) return;
    const ObjectsHolderScript::TempMap& last = *Vexa::OH->lastTempMap;
    if (last.Id == kNoMap || last.mapName == "tutorial") return;
    Preferences* prefs = runtime().service<Preferences>();
    // The default of -2 means that no answer is stored. With askedAt at 0 the first check passes
    // at once; if the prompt was shown at 1000000, the next one can come at 1057600, which is 16
    // hours later.
    const int answered = prefs ? prefs->getInt("rateapp", -2) : -2;
    const int askedAt = prefs ? prefs->getInt("rateappt", 0) : 0;
    const int now = ServerScript::UnixTime();
    if (answered == -2 && now - askedAt >= kRateAppPause) {
        // The time is stored when the prompt opens, not when it is answered, so a player who
        // ignores it still gets the full pause.
        if (prefs) prefs->setInt("rateappt", now);
        Mox2UI::FindAndOpenDialog("dialog_rateapp");
        return;
    }
    static std::mt19937 coin{std::random_device{}()};
    if (std::uniform_int_distribution<int>(0, 1)(coin) == 0) {
        Mox2UI::FindAndOpenDialog("dialog_video");
        return;
    }
    if (!GameParamsScript::isVIP()) PlayAds();
}

void MainMenu::dailyBonus() {
    // Day d shows the dialog for day index d - 1; a profile that never had a day (below 1) has
    // no index to show.
    if (!Vexa::GPS || Vexa::GPS->bonusDay < 1) return;
    const int day = Vexa::GPS->bonusDay;
    if (Vexa::SS) Vexa::SS->SendStat("bonusDay" + std::to_string(day - 1));
    // Clearing the day in the profile keeps the next start of this menu from showing the same
    // bonus again. The local copy is taken first: with bonusDay 3, the statistic is "bonusDay2"
    // and the dialog gets 2.
    Vexa::GPS->bonusDay = 0;
    // The dialog lives with the shop screens; it opens itself.
    if (Object* dialog = Mox2UI::findDialogObject("dialog_daily")) dialog->sendDirected("Show", Arg(day - 1));
}

void MainMenu::PlayAds() {
    if (!Vexa::GPS || Vexa::GPS->playerVoices >= 1) return;
    if (Adverts* ads = runtime().service<Adverts>()) ads->show("video", [](AdvertResult) {});
}

void MainMenu::setRoomCamera(Ref<Camera> camera) {
    // The old camera goes off before the new one comes on. In the reverse order, passing the
    // camera that is already in use would leave it switched off.
    if (_roomCamera) _roomCamera->object().setActive(false);
    Ref<Camera> use = camera;
    // Screens may have moved the default camera, so falling back to it also restores the pose
    // saved in onStart. Passing defaultCamera explicitly keeps its present pose.
    if (!use && defaultCamera) {
        use = defaultCamera;
        defaultCamera->transform().setLocalPosition(_initialCameraPos);
        defaultCamera->transform().setLocalRotation(_initialCameraRot);
    }
    if (use) use->object().setActive(true);
    _roomCamera = use;
    // The interface's own camera lets the room show through while a room camera is set.
    UISystem* ui = runtime().service<UISystem>();
    Ref<UICamera> uiCam = ui ? ui->eventCamera() : Ref<UICamera>();
    // Without an event camera the first registered interface camera is used, so the clear mode
    // below can still be set.
    if (!uiCam) {
        auto all = UICamera::all(runtime());
        if (!all.empty()) uiCam = Ref<UICamera>(all.front());
    }
    if (uiCam)
        if (Ref<Camera> cam = uiCam->object().getComponent<Camera>())
            cam->clearFlags = _roomCamera ? ClearMode::DepthOnly : ClearMode::SolidColor;
}

// The scene's menu root may be another kind of Mox2Menu; the cast then gives null, so callers must
// test the result.
MainMenu* MainMenu::current() {
    Ref<Mox2Menu> menu = Mox2Menu::instance();
    return menu ? dynamic_cast<MainMenu*>(menu.tryGet()) : nullptr;
}

void MainMenu::ShowBank() {
    if (Mox2Menu::instance()) Mox2Menu::OpenTab("bank_menu");
}

// Reached from the package callback and by message, so each step must bear being repeated: the
// figure is attached, its local pose is reset, and it is dressed again from the profile.
void MainMenu::onPlayerModelsLoaded() {
    if (!Vexa::IS) return;
    Ref<Object> model = Vexa::IS->GetPlayerModel();
    if (!model) return;
    if (!roomCharacter) {
        log::warning("The main menu has no place for the player's figure");
        return;
    }
    model->setParent(roomCharacter.tryGet(), false);
    model->transform().setLocalPosition(glm::vec3(0));
    model->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    if (Vexa::GPS) {
        // The dress text is the skin number, a fixed 0 and the clothes, separated by semicolons;
        // skin 4 gives "4;0;" followed by the clothes text.
        const std::string dress =
            std::to_string(Vexa::GPS->playerSkin) + ";0;" + Vexa::GPS->playerClothesStr();
        model->sendMessageUpwards("DressSkin", Arg(dress));
    }
    GameUtils::SetChildLayersRecursively(model.get(), "MenuRoom");
}

void MainMenu::onUpdate() {
    // The game's own input: a touch binding of the key counts, and Escape typed into a field does not.
    if (!VexaInput::GetKeyDown(KeyCode::Escape)) return;
    // An open dialog takes the key even when closeOnEsc is false; otherwise the tab beneath it
    // would change while the dialog stays up.
    if (Ref<ModalChild> dialog = ModalPanel::currentDialog()) {
        if (dialog->closeOnEsc) dialog->Close(0);
        return;
    }
    if (head && head->currentTab) {
        head->CloseAll();
        return;
    }
    if (Ref<ExitMenu> exit = Mox2Menu::Find<ExitMenu>("dialog_exit"))
        exit->object().setActive(!exit->object().activeSelf());
}

// ---- HeadPanel ----------------------------------------------------------------------------------

void HeadPanel::describe(Type<HeadPanel>& type) {
    type.field("btn", &HeadPanel::btn, true)
        .field("tab", &HeadPanel::tab, true)
        .field("home", &HeadPanel::home, true)
        .field("quit", &HeadPanel::quit, true)
        .field("close", &HeadPanel::close, true)
        .field("toolbar", &HeadPanel::toolbar, true)
        .field("money2", &HeadPanel::money2, true)
        .field("fullscreenToggle", &HeadPanel::fullscreenToggle, true)
        .field("bottomButtons", &HeadPanel::bottomButtons, true)
        .message("onMenu", &HeadPanel::onMenu)
        .message("onMenuNum", &HeadPanel::onMenuNum)
        .message("onQuit", &HeadPanel::onQuit)
        .message("onBank", &HeadPanel::onBank)
        .message("onOptions", &HeadPanel::onOptions)
        .message("onFullscreen", &HeadPanel::onFullscreen)
        .message("onClose", &HeadPanel::onClose)
        .message("CloseAll", &HeadPanel::CloseAll)
        .message("onEquip", &HeadPanel::onEquip);
}

void HeadPanel::onCreate() {
    if (fullscreenToggle) fullscreenToggle->object().setActive(false);
}

void HeadPanel::onEnable() { init(); }

void HeadPanel::onStart() {
    init();
    if (toolbar)
        if (Ref<UIGrid> grid = toolbar->getComponent<UIGrid>()) grid->reposition();
}

// Called from both onEnable and onStart, whichever comes first. The isInit guard keeps a second
// call from adding the switch handlers and the extra tabs twice.
void HeadPanel::init() {
    if (isInit) return;
    // The quit control is hidden on the web platform.
    if (quit) quit->setActive(VexaApp::detectPlatform() != PlatformType::Web);
    for (const Ref<UIToggle>& t : btn) {
        if (!t) continue;
        t->onChange.add(this, &HeadPanel::onMenu);
        t->optionCanBeNone = true;
    }
    if (home) select(Ref<UIToggle>());
    isInit = true;
    // Screens under the home page's parent that the tab list does not name become tabs too.
    Object* parent = home ? home->parent() : nullptr;
    // The count allows for the home page and the listed tabs. With 2 tabs and 5 children, 5
    // exceeds 3, so the children are searched and the unlisted ones appended. Appending keeps
    // btn[i] and tab[i] paired; the added tabs have no switch.
    if (parent && parent->childCount() > tab.size() + 1) {
        for (std::size_t i = 0; i < parent->childCount(); ++i) {
            Object& c = parent->child(i);
            if (&c == home.tryGet() || indexOf(c) >= 0) continue;
            tab.emplace_back(c);
        }
    }
}

int HeadPanel::indexOf(const Object& tabObject) const {
    for (std::size_t i = 0; i < tab.size(); ++i)
        if (tab[i] == &tabObject) return static_cast<int>(i);
    return -1;
}

// A tab past the end of btn is open without a switch, so none is returned for it as well as for
// the home page.
Ref<UIToggle> HeadPanel::current() const {
    if (!currentTab) return {};
    const int i = indexOf(currentTab.get());
    return i >= 0 && i < static_cast<int>(btn.size()) ? btn[static_cast<std::size_t>(i)] : Ref<UIToggle>();
}

// With tab 0 open, select(2, true) hides tab 0, appends it to the history, hides the home page and
// makes tab 2 current. An index outside the tab list counts as -1, the home page.
void HeadPanel::select(int index, bool push) {
    const bool valid = index >= 0 && index < static_cast<int>(tab.size());
    if (!valid) index = -1;
    Ref<UIToggle> toggle = index >= 0 && index < static_cast<int>(btn.size())
                               ? btn[static_cast<std::size_t>(index)]
                               : Ref<UIToggle>();
    // The switches act as push buttons and never stay lit.
    if (toggle) toggle->set(false);
    // Choosing the switch of the tab that is already open skips this pass. A target without a
    // switch always takes it, since there is no switch to compare.
    if (!toggle || toggle != current()) {
        for (std::size_t i = 0; i < tab.size(); ++i)
            if (static_cast<int>(i) != index && tab[i]) tab[i]->setActive(false);
    }
    Ref<Object> target = index >= 0 ? tab[static_cast<std::size_t>(index)] : Ref<Object>();
    // A tab enters the history only once and only when it is really left, so choosing the same tab
    // again adds no step. This must come before currentTab is reset.
    if (currentTab && currentTab != target && push &&
        std::find(_history.begin(), _history.end(), currentTab) == _history.end())
        _history.push_back(currentTab);
    currentTab.reset();
    if (home) home->setActive(index == -1);
    if (target) {
        target->setActive(true);
        currentTab = target;
    }
    bool showClose = false;
    // The close button shows for an open tab unless its HeadTab marker hides it; a tab without a
    // marker shows it, and the home page never does.
    if (currentTab) {
        Ref<HeadTab> marker = currentTab->getComponent<HeadTab>();
        showClose = !marker || !marker->hideCloseButton;
    }
    if (close) close->object().setActive(showClose);
    if (bottomButtons) bottomButtons->setActive(!currentTab);
    if (toolbar) toolbar->setActive(!currentTab);
}

void HeadPanel::select(Ref<UIToggle> next) {
    int index = -1;
    for (std::size_t i = 0; next && i < btn.size(); ++i)
        if (btn[i] == next) index = static_cast<int>(i);
    select(index, true);
}

// Despite the name, this goes back a single step. With tab 0 in the history and tab 2 open, the
// first call opens tab 0 and the second the home page. Passing push as false keeps the tab being
// left out of the history, or two tabs would alternate forever. A remembered tab that is gone
// leads to the home page.
void HeadPanel::CloseAll() {
    if (_history.empty()) return select(-1, false);
    Ref<Object> last = _history.back();
    _history.pop_back();
    select(last ? indexOf(last.get()) : -1, false);
}

// Handles only a switch that has turned on. select turns the switch off again, and that change
// must not start another selection.
void HeadPanel::onMenu() {
    Ref<UIToggle> changed = UIToggle::current();
    if (changed && changed->value()) select(changed);
}

// The number is checked against btn, so tabs without a switch cannot be opened this way.
void HeadPanel::onMenuNum(int numMenu) {
    if (numMenu < 0 || numMenu >= static_cast<int>(btn.size())) return;
    const Ref<UIToggle>& t = btn[static_cast<std::size_t>(numMenu)];
    if (t && t->value()) select(t);
}

void HeadPanel::onQuit() { Mox2UI::FindAndOpenDialog("dialog_exit"); }

void HeadPanel::onBank() { MainMenu::ShowBank(); }

void HeadPanel::onOptions() { Mox2Menu::OpenTab("options_menu"); }

void HeadPanel::onEquip() { Mox2Menu::OpenTab("EquipMenu"); }

void HeadPanel::onFullscreen() {
    // onUpdate sets this toggle from the real screen state under isUpdate; without the test that
    // change would be taken for a player's click.
    if (isUpdate || !fullscreenToggle || !Vexa::OH) return;
    Vexa::OH->setFullScreen(fullscreenToggle->value());
}

void HeadPanel::onClose() { Mox2Menu::CloseTab(); }

void HeadPanel::onUpdate() {
    if (!Vexa::GPS) return;
    isUpdate = true;
    // The label is rewritten only when the balance differs from the cached one. The cache starts
    // at -1, so a balance of 0 is written too.
    if (Vexa::GPS->playerMoney != _playerMoney1) {
        _playerMoney1 = Vexa::GPS->playerMoney;
        if (money2) money2->setText(std::to_string(_playerMoney1));
    }
    if (fullscreenToggle && Vexa::OH) fullscreenToggle->set(Vexa::OH->fullScreen());
    isUpdate = false;
}

void HeadPanel::onDisable() {
    // Disabling the bar returns to the home page but records the open tab, so CloseAll can still
    // reach it later. Before init there is no prepared state to reset.
    if (isInit) select(-1, true);
}

// ---- HeadTab and ExitMenu ------------------------------------------------------------------------

void HeadTab::describe(Type<HeadTab>& type) { type.field("hideCloseButton", &HeadTab::hideCloseButton); }

void ExitMenu::describe(Type<ExitMenu>& type) {
    type.message("OnExitButton", &ExitMenu::OnExitButton)
        .message("OnAppExitButton", &ExitMenu::OnAppExitButton)
        .message("OnCancelButton", &ExitMenu::OnCancelButton);
}

// Acts only while a battle controller exists; elsewhere the button does nothing.
void ExitMenu::OnExitButton() {
    if (Vexa::BCS) Vexa::BCS->ExitToMainMenu();
}

void ExitMenu::OnAppExitButton() {
    if (Device* device = runtime().service<Device>()) device->quit();
}

void ExitMenu::OnCancelButton() { object().setActive(false); }

}  // namespace vexa
