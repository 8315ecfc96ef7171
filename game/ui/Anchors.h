#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widgets.h"
#include "game/core/VUI.h"

namespace vexa {

class Animation;
class Object;
class UICamera;

/// Puts its object on one of nine points of the virtual screen plus offsets, once or every
/// frame, and again whenever the screen changes size.
class VexaAnchor : public Component {
public:
    static void describe(Type<VexaAnchor>& type);

    enum class Side : std::uint8_t {
        BottomLeft,
        Left,
        TopLeft,
        Top,
        TopRight,
        Right,
        BottomRight,
        Bottom,
        Center
    };

    Ref<UICamera> uiCamera;  ///< found at start as the camera of the object's layer when unset
    Side side = Side::Center;
    bool runOnlyOnce = true;      ///< place once, then disable itself
    glm::vec2 relativeOffset{0};  ///< fractions of the virtual screen's width and height
    glm::vec2 pixelOffset{0};     ///< virtual units

    /// The anchor point of a side on a virtual screen of that size.
    static glm::vec2 sidePoint(Side side, glm::ivec2 screen);
    /// Places the object now (unless an animation of it is playing).
    void place();

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    Ref<Animation> animation_;
    int listener_ = 0;
    bool started_ = false;
};

/// Lets a screen laid out for the least virtual height use what a narrower screen (4:3) adds
/// above and below: moves its object up by `move` times the added height and makes its widget,
/// its clipped panel and its page grid taller by `grow` times it, downwards. At 600 high it
/// leaves everything as the scene has it.
class HeightFit : public Component {
public:
    static void describe(Type<HeightFit>& type);

    float move = 0;  ///< fractions of the added height; below 0 moves down
    float grow = 0;

    /// Lays the object out for a virtual screen of that height.
    void fit(int virtualHeight);

private:
    void onStart() override;
    void onUpdate() override;

    bool started_ = false;
    int fitted_ = 0;
    glm::vec3 position_{0};
    int height_ = 0;
    glm::vec4 clip_{0};
    int rows_ = 0;
};

/// Widens a picture made for a 1000 x 600 screen by the margins the virtual screen adds.
class DownScale : public Component {
public:
    static void describe(Type<DownScale>& type);
    Ref<UITexture> tx;

    /// The border for a virtual screen: left, bottom, right, top.
    static glm::vec4 borderFor(glm::ivec2 virtualScreen);

private:
    void onUpdate() override;
};

/// A texture that widens itself past a 1000 x 600 area by the screen's margins, measured by
/// its root's height.
class UITextureBorder : public UITexture {
public:
    static void describe(Type<UITextureBorder>& type);

    /// The border for a root of `manualHeight` on a screen of `pixels`.
    static glm::vec4 borderFor(int manualHeight, glm::ivec2 pixels);

private:
    void onUpdate() override;
};

/// Helpers for list screens.
class VGUITools {
public:
    VGUITools() = delete;
    /// Hides every direct child of the object, and destroys them when `destroy` is set.
    static void removeAllChildren(Object& gameObject, bool destroy);
};

template <>
struct EnumNames<VexaAnchor::Side> {
    static std::span<const std::pair<std::string_view, VexaAnchor::Side>> list();
};

}  // namespace vexa
