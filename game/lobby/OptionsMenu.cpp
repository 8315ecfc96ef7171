/*
 * Fills the options controls from live settings and stored preferences, and writes them back when
 * the screen is disabled. OptionsMenu::Init runs once from onStart; after it an enable leads to
 * OnShow and a disable to OnApply, so the controls are filled before they are read. Handlers take
 * no argument: they find the control that fired through a shared current sender, which must be set
 * before a handler is called by hand.
 */
#include "game/lobby/OptionsMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioComponents.h"
#include "engine/base/Preferences.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Handlers.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/core/Localize.h"
#include "game/core/MusicManagerScript.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/ui/Mox2UI.h"

namespace vexa {

// ---- LRButton -------------------------------------------------------------------------------

void LRButton::describe(Type<LRButton>& type) {
    type.field("left", &LRButton::left, true)
        .field("right", &LRButton::right, true)
        .field("label", &LRButton::label, true)
        .field("onChange", &LRButton::onChange)
        .message("onLeft", &LRButton::onLeft)
        .message("onRight", &LRButton::onRight);
}

// One static reference serves all choosers, and Invalidate overwrites it just before it fires, so
// a handler should read it during the event.
Ref<LRButton>& LRButton::current() {
    static Ref<LRButton> chooser;
    return chooser;
}

void LRButton::onStart() {
    if (left) left->onClick.add(this, &LRButton::onLeft);
    if (right) right->onClick.add(this, &LRButton::onRight);
}

// Keeps the old index and fires onChange. If the new list is shorter, an index past its end leaves
// the label unchanged until setIndex is called.
void LRButton::setStates(std::vector<std::string> states) {
    _states = std::move(states);
    hasStates_ = true;
    Invalidate();
}

void LRButton::setIndex(int value) {
    const int last = static_cast<int>(_states.size()) - 1;
    // The empty list is handled first because std::clamp needs a lower bound not above its upper
    // one. With three states, 7 becomes 2 and -1 becomes 0.
    _index = last < 0 ? 0 : std::clamp(value, 0, last);
    Invalidate();
}

// Stays silent until setStates has run once. After that it fires onChange on every call, even when
// the index did not change.
void LRButton::Invalidate() {
    if (!hasStates_) return;
    if (label && _index >= 0 && _index < static_cast<int>(_states.size()))
        label->setText(_states[static_cast<std::size_t>(_index)]);
    // Must come before fire(), as handlers take the sender from current().
    current() = Ref<LRButton>(this);
    onChange.fire();
}

void LRButton::onLeft() {
    const int n = static_cast<int>(_states.size());
    if (n == 0) return;
    // Wraps round: with four states, index 0 goes to 3 and index 3 to 2.
    _index = _index <= 0 ? n - 1 : _index - 1;
    Invalidate();
}

void LRButton::onRight() {
    const int n = static_cast<int>(_states.size());
    if (n == 0) return;
    _index = _index >= n - 1 ? 0 : _index + 1;
    Invalidate();
}

// ---- SliderValue and ProfileInfo ----------------------------------------------------------

void SliderValue::describe(Type<SliderValue>& type) {
    type.field("label", &SliderValue::label).message("onChange", &SliderValue::onChange);
}

void SliderValue::onStart() {
    if (!runtime().options().playing) return;
    auto slider = object().getComponent<UISlider>();
    if (!slider) return;
    slider->onChange.add(this, &SliderValue::onChange);
    // The options screen may have set the slider before this label listened: show where it is.
    CurrentSender<UIProgressBar> scope(UIProgressBar::current(), Ref<UIProgressBar>(slider.tryGet()));
    onChange();
}

void SliderValue::onChange() {
    Ref<UIProgressBar> slider = UIProgressBar::current();
    if (!slider || !label) return;
    // Rounds down, so 0.456 shows 45% and 100% appears only at a full slider.
    label->setText(std::to_string(static_cast<int>(std::floor(slider->value() * 100))) + "%");
}

void ProfileInfo::describe(Type<ProfileInfo>& type) {
    type.field("tx", &ProfileInfo::tx, true)
        .field("name", &ProfileInfo::name, true)
        .field("uid", &ProfileInfo::uid, true);
}

// Reads the identity once, at start, so a later change of name or picture does not reach these
// widgets. The uid is shown even when playerInfo() gives nothing.
void ProfileInfo::onStart() {
    if (!Vexa::SN) return;
    if (uid) uid->setText(Vexa::SN->playerUID());
    if (auto info = Vexa::SN->playerInfo()) {
        if (name) name->setText(info->name);
        if (tx) tx->texture = info->tx;
    }
}

// ---- OptionsMenu ----------------------------------------------------------------------------

void OptionsMenu::PlatformSpecific::describe(Type<PlatformSpecific>& type) {
    type.field("pt", &PlatformSpecific::pt).field("objects", &PlatformSpecific::objects);
}

void OptionsMenu::describe(Type<OptionsMenu>& type) {
    type.field("filters", &OptionsMenu::filters)
        .field("tabs", &OptionsMenu::tabs)
        .field("sounds", &OptionsMenu::sounds)
        .field("music", &OptionsMenu::music)
        .field("mouse", &OptionsMenu::mouse)
        .field("screen", &OptionsMenu::screen, true)
        .field("hideChat", &OptionsMenu::hideChat, true)
        .field("quality", &OptionsMenu::quality, true)
        .field("resolution", &OptionsMenu::resolution, true)
        .field("autoaim", &OptionsMenu::autoaim, true)
        .field("snURL", &OptionsMenu::snURL, true)
        .field("lefthanded", &OptionsMenu::lefthanded, true)
        .field("UID", &OptionsMenu::UID, true)
        .field("specific", &OptionsMenu::specific)
        .message("onSetupControls", &OptionsMenu::onSetupControls)
        .message("onLogout", &OptionsMenu::onLogout)
        .message("onAppGroup", &OptionsMenu::onAppGroup)
        .message("onSNGroup", &OptionsMenu::onSNGroup)
        .message("onVolumeChange", &OptionsMenu::onVolumeChange)
        .message("onMusicChange", &OptionsMenu::onMusicChange)
        .message("onFilterChange", &OptionsMenu::onFilterChange);
}

void OptionsMenu::onCreate() {
    for (const auto& toggle : filters) {
        if (!toggle) continue;
        toggle->onChange.add(this, &OptionsMenu::onFilterChange);
        // A toggle that starts active opens its tab here without waiting for a change event.
        // onFilterChange looks up UIToggle::current(), so the toggle is put there for the call and
        // the earlier sender is restored afterwards.
        if (toggle->startsActive) {
            Ref<UIToggle>& current = UIToggle::current();
            Ref<UIToggle> before = current;
            current = toggle;
            onFilterChange();
            current = before;
        }
    }
}

void OptionsMenu::onStart() {
    Init();
    const platformType here = Vexa::SN ? Vexa::SN->platform() : platformType::editor;
    // An entry with an empty platform list hides its objects, and without Vexa::SN the editor's
    // entries apply. If two entries hold the same object, the later one decides.
    for (const PlatformSpecific& entry : specific) {
        const bool shown = std::find(entry.pt.begin(), entry.pt.end(), here) != entry.pt.end();
        for (const auto& o : entry.objects)
            if (o) o->setActive(shown);
    }
    if (snURL && Vexa::SN) snURL->setText(Vexa::SN->GetLocale("ui_sn_url"));
}

// Runs its body once. onEnable does nothing before _init is set, so a screen that is already
// active gets its first OnShow from here.
void OptionsMenu::Init() {
    if (_init) return;
    if (Vexa::GPS) mouseSensDelta = Vexa::GPS->mouseSensMax - Vexa::GPS->mouseSensMin;
    resolutionNames.clear();
    if (const Window* window = runtime().service<Window>())
        for (const glm::ivec2& r : window->resolutions())
            resolutionNames.push_back(std::to_string(r.x) + "x" + std::to_string(r.y));
    if (resolution) resolution->setStates(resolutionNames);
    _init = true;
    if (object().activeInHierarchy()) OnShow();
}

void OptionsMenu::onEnable() {
    if (_init) OnShow();
}

// Without the _init check, a screen disabled before Init would store the unfilled controls over
// the player's settings.
void OptionsMenu::onDisable() {
    if (_init) OnApply();
}

void OptionsMenu::OnShow() {
    const Preferences* prefs = runtime().service<Preferences>();
    const float sens = prefs && Vexa::GPS ? prefs->getFloat("mouseSens", Vexa::GPS->mouseSens)
                                          : (Vexa::GPS ? Vexa::GPS->mouseSens : 0);
    const float listener = AudioListener::volume(runtime());
    const float musicNow = Vexa::MM && Vexa::MM->_aus ? Vexa::MM->_aus->volume : 1;
    const float sound = prefs ? prefs->getFloat("soundVol", listener) : listener;
    const float musicVol = prefs ? prefs->getFloat("musicVol", musicNow) : musicNow;

    if (quality) {
        const RenderWorld* world = runtime().service<RenderWorld>();
        const int levels = world ? world->qualityLevelCount() : 0;
        std::vector<std::string> names;
        names.reserve(static_cast<std::size_t>(std::max(levels, 0)));
        for (int i = 0; i < levels; ++i) names.push_back(Localize::at("graphStrs", i));
        quality->setStates(names);
        quality->setIndex(world ? world->qualityLevel() : 0);
    }
    if (resolution) {
        resolution->setStates(resolutionNames);
        // The "screen" key holds the resolution chooser's index, not the state of the screen
        // switch. It defaults to 1, and setIndex clamps it when fewer resolutions exist than when
        // it was stored.
        resolution->setIndex(prefs ? prefs->getInt("screen", 1) : 1);
    }
    if (Vexa::OH) {
        if (screen) screen->set(Vexa::OH->emptyScreen);
        if (hideChat) hideChat->set(Vexa::OH->hideChat);
        if (autoaim) autoaim->set(Vexa::OH->autofire);
        if (lefthanded) lefthanded->set(Vexa::OH->lefthanded);
    }
    if (sounds) sounds->setValue(sound);
    if (music) music->setValue(musicVol);
    // The zero check avoids a division by zero when the smallest and largest sensitivity are
    // equal. With limits 1 and 5, a sensitivity of 2 puts the slider at (2 - 1) / 4 = 0.25, and
    // OnApply turns 0.25 back into 2.
    if (mouse && Vexa::GPS && mouseSensDelta != 0)
        mouse->setValue((sens - Vexa::GPS->mouseSensMin) / mouseSensDelta);
}

// Copies the controls into the live objects first, because several preferences are then written
// from Vexa::GPS and Vexa::OH. The broadcast comes last, so listeners find the new values in
// place.
void OptionsMenu::OnApply() {
    if (RenderWorld* world = runtime().service<RenderWorld>();
        world && quality && world->qualityLevel() != quality->index())
        world->setQualityLevel(quality->index());
    if (Vexa::OH) {
        if (screen) Vexa::OH->emptyScreen = screen->value();
        if (hideChat) Vexa::OH->hideChat = hideChat->value();
        if (autoaim) Vexa::OH->autofire = autoaim->value();
        if (lefthanded) Vexa::OH->lefthanded = lefthanded->value();
    }
    if (Vexa::GPS && mouse) Vexa::GPS->mouseSens = mouse->value() * mouseSensDelta + Vexa::GPS->mouseSensMin;
    if (Preferences* prefs = runtime().service<Preferences>()) {
        if (Vexa::GPS) prefs->setFloat("mouseSens", Vexa::GPS->mouseSens);
        if (sounds) prefs->setFloat("soundVol", sounds->value());
        if (music) prefs->setFloat("musicVol", music->value());
        if (resolution) prefs->setInt("screen", resolution->index());
        if (Vexa::OH) {
            prefs->setInt("hideChat", Vexa::OH->hideChat ? 1 : 0);
            prefs->setInt("autoaim", Vexa::OH->autofire ? 1 : 0);
            prefs->setInt("lefthanded", Vexa::OH->lefthanded ? 1 : 0);
        }
        prefs->save();
    }
    // Only a fullscreen window is resized, to the size held in Vexa::OH; a width of 0 or less
    // leaves it alone.
    if (Window* window = runtime().service<Window>();
        window && window->isFullscreen() && Vexa::OH && Vexa::OH->screenResolution.width > 0)
        window->setResolution({Vexa::OH->screenResolution.width, Vexa::OH->screenResolution.height}, true);
    Vexa::SendMonoMessage("ApplyConfig");
}

void OptionsMenu::onSetupControls() { Mox2Menu::OpenTab("controls_menu"); }
void OptionsMenu::onLogout() {
    if (Vexa::SN) Vexa::SN->Logout();
}
void OptionsMenu::onAppGroup() {
    if (Vexa::SN) Vexa::SN->openURL("ui_public_url");
}
void OptionsMenu::onSNGroup() {
    if (Vexa::SN) Vexa::SN->openURL("ui_sn_url");
}

// Changes the volume at once; the value is stored only in OnApply.
void OptionsMenu::onVolumeChange() {
    if (sounds) AudioListener::setVolume(runtime(), sounds->value());
}

void OptionsMenu::onMusicChange() {
    if (music && Vexa::MM) Vexa::MM->maxVolume = music->value();
}

// Tabs and filters are paired by position: switching on filters[2] shows tabs[2] and hides the
// others. A toggle that is not in filters leaves i at -1, which hides every tab.
void OptionsMenu::onFilterChange() {
    Ref<UIToggle> changed = UIToggle::current();
    // A toggle that was switched off returns here, so it cannot hide the tab that another one
    // opened.
    if (!changed || !changed->value()) return;
    int i = -1;
    for (std::size_t k = 0; k < filters.size(); ++k)
        if (filters[k] == changed) i = static_cast<int>(k);
    for (std::size_t k = 0; k < tabs.size(); ++k)
        if (tabs[k]) tabs[k]->setActive(static_cast<int>(k) == i);
}

}  // namespace vexa
