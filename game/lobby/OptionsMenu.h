#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Handlers.h"
#include "game/core/IPlatform.h"

namespace vexa {

class Object;
class UIButton;
class UILabel;
class UISlider;
class UITexture;
class UIToggle;
template <class T>
class Type;

/// A left/right chooser over a list of texts.
class LRButton : public Component {
public:
    static void describe(Type<LRButton>& type);

    Ref<UIButton> left;
    Ref<UIButton> right;
    Ref<UILabel> label;
    EventHandlers onChange;

    /// The chooser whose value changed last.
    static Ref<LRButton>& current();
    const std::vector<std::string>& states() const { return _states; }
    void setStates(std::vector<std::string> states);
    int index() const { return _index; }
    /// Clamped into the states; set the states first.
    void setIndex(int value);
    void Invalidate();
    void onLeft();
    void onRight();

private:
    void onStart() override;
    int _index = 0;
    std::vector<std::string> _states;
    bool hasStates_ = false;
};

/// Shows its slider's value as a whole percentage.
class SliderValue : public Component {
public:
    static void describe(Type<SliderValue>& type);
    Ref<UILabel> label;
    void onChange();

private:
    void onStart() override;
};

/// The player's identity on the options screen.
class ProfileInfo : public Component {
public:
    static void describe(Type<ProfileInfo>& type);
    Ref<UITexture> tx;
    Ref<UILabel> name;
    Ref<UILabel> uid;

private:
    void onStart() override;
};

/// The options tab "options_menu": quality, resolution, sound, music and look sensitivity, the
/// clean screen, chat, auto-aim and left-handed switches, the identity and the buttons to the
/// touch layout, logout and the community. It stores everything when it closes and broadcasts
/// "ApplyConfig".
class OptionsMenu : public Component {
public:
    static void describe(Type<OptionsMenu>& type);

    /// Objects shown only on some platforms.
    struct PlatformSpecific {
        std::vector<platformType> pt;
        std::vector<Ref<Object>> objects;
        static void describe(Type<PlatformSpecific>& type);
    };

    std::vector<Ref<UIToggle>> filters;
    std::vector<Ref<Object>> tabs;
    Ref<UISlider> sounds;
    Ref<UISlider> music;
    Ref<UISlider> mouse;
    Ref<UIToggle> screen;
    Ref<UIToggle> hideChat;
    Ref<LRButton> quality;
    Ref<LRButton> resolution;
    Ref<UIToggle> autoaim;
    Ref<UILabel> snURL;
    Ref<UIToggle> lefthanded;
    Ref<ProfileInfo> UID;
    std::vector<std::string> resolutionNames;
    std::vector<PlatformSpecific> specific;
    bool _init = false;
    float mouseSensDelta = 1;

    void onSetupControls();
    void onLogout();
    void onAppGroup();
    void onSNGroup();
    void onVolumeChange();
    void onMusicChange();
    void onFilterChange();
    void OnShow();
    void OnApply();
    void Init();

private:
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace vexa
