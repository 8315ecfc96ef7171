#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"

namespace vexa {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// One finger as the game sees it in the current frame. Pixels, origin bottom left, y up.
struct Touch {
    int fingerId = 0;  ///< small and reused: the lowest number no other finger holds
    glm::vec2 position{};
    glm::vec2 delta{};  ///< motion in this frame
    TouchPhase phase = TouchPhase::Began;
    bool began = false;  ///< went down in this frame, also when it ended in it
};

/// One thing that happened to the keyboard, mouse or touch screen, in the engine's conventions:
/// pixels with the origin bottom left and y up. Real events and injected ones take this form.
struct InputEvent {
    enum class Kind : std::uint8_t { Key, MouseMove, Wheel, Touch, Text };
    enum class TouchAction : std::uint8_t { Down, Move, Up, Cancel };

    Kind kind = Kind::Key;
    KeyCode key = KeyCode::None;
    bool down = false;
    bool repeat = false;  ///< a key held long enough to repeat: no new edge, but text editing sees it
    std::optional<glm::vec2> position;  ///< mouse or finger position, when known
    glm::vec2 delta{};                  ///< relative mouse motion
    float wheel = 0;                    ///< notches, positive away from the player
    std::int64_t finger = 0;            ///< the source's own finger id
    TouchAction touch = TouchAction::Down;
    std::string text;  ///< UTF-8 characters typed

    static InputEvent keyEvent(KeyCode key, bool down);
    static InputEvent mouseMotion(glm::vec2 delta, std::optional<glm::vec2> position = std::nullopt);
    static InputEvent wheelEvent(float notches);
    static InputEvent touchEvent(std::int64_t finger, glm::vec2 position, TouchAction action);
    static InputEvent textEvent(std::string text);
};

/// Something that happened to the window or the application rather than to the player's input.
struct WindowEvent {
    enum class Kind : std::uint8_t { Resized, Quit, FocusGained, FocusLost };
    Kind kind = Kind::Resized;
    int width = 0;  ///< pixels, for Resized
    int height = 0;
};

/// Text typed while the on-screen keyboard is open; the physical keyboard stands in for it.
struct ScreenKeyboard {
    bool active = false;    ///< open and taking text
    bool done = false;      ///< closed by Return; stays set until it opens again
    bool canceled = false;  ///< closed by Escape
    std::string text;
};

/// The player's keyboard, mouse and touch screen, read once a frame. pollEvents gathers the
/// window system's events and applies them together with injected ones, so that down and up
/// edges, relative motion and wheel hold for exactly the frame in which they happened.
class Input {
public:
    struct Settings {
        bool mouseIsFinger = false;  ///< the left mouse button also acts as a finger (--touch)
        /// The screen is known to be a touch screen before its first touch, as a browser says of
        /// its own; the window system makes its touch device known only with the first touch.
        bool touchScreen = false;
    };
    using WindowHandler = std::function<void(const WindowEvent&)>;

    Input();
    explicit Input(Settings settings);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// Starts a frame and applies everything that arrived since the last one: the window
    /// system's events first (when its event queue is running), then injected events in order.
    /// Window events go to the handler, which may be empty.
    void pollEvents(const WindowHandler& onWindow);
    /// Queues an event for the next pollEvents, as the driver and tests give input.
    void inject(InputEvent event);
    /// The two halves of pollEvents, for callers that feed events themselves.
    void beginFrame();
    void apply(const InputEvent& event);
    /// Lets go of every key, button and finger, as when the window loses the focus.
    void releaseEverything();

    /// The drawable size in pixels; pointers are flipped and touches scaled by it.
    void setScreenSize(glm::ivec2 pixels);
    glm::ivec2 screenSize() const { return screen_; }

    bool key(KeyCode code) const;      ///< held
    bool keyDown(KeyCode code) const;  ///< went down in this frame; never while text has focus
    bool keyUp(KeyCode code) const;    ///< went up in this frame; never while text has focus
    /// Named buttons: "Jump" (Space) and "Down" (left Control). Unknown names read false.
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    /// "Fire1" is 1 while the left mouse button or a finger is down; named buttons read 0 or 1;
    /// anything else reads 0.
    float axis(std::string_view name) const;

    glm::vec2 mousePosition() const { return mousePosition_; }  ///< pixels, origin bottom left
    glm::vec2 mouseDelta() const { return mouseDelta_; }        ///< summed over the frame, y up
    float wheel() const { return wheel_; }                      ///< notches in this frame
    /// Locks the cursor to the window and hides it; motion keeps arriving as relative motion.
    /// A locked mouse makes no touches.
    void setCursorLocked(bool locked);
    bool cursorLocked() const;

    std::span<const Touch> touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    bool mouseIsFinger() const { return settings_.mouseIsFinger; }
    /// A touch screen is present, or the mouse stands in for one.
    bool hasTouchScreen() const;

    /// Characters typed in this frame, with '\b' for Backspace and '\n' for Return, for the
    /// focused text input of the UI.
    const std::string& typedText() const { return typedText_; }
    /// The UI says whether one of its text inputs has focus. While one has, or while the
    /// on-screen keyboard is open, keys give no down or up edges.
    void setTextFocus(bool focused);
    bool textFocus() const { return textFocus_ || keyboard_.active; }
    /// Opens the on-screen keyboard with a start text; on the desktop the physical keyboard types.
    void openKeyboard(std::string text);
    void closeKeyboard();
    const ScreenKeyboard& keyboard() const { return keyboard_; }

    std::string clipboardText() const;
    void setClipboardText(std::string_view text);

private:
    enum KeyFlag : std::uint8_t { Held = 1, Pressed = 2, Released = 4 };

    void applyKey(const InputEvent& event);
    void applyMouseMotion(const InputEvent& event);
    void applyTouch(std::int64_t source, glm::vec2 position, InputEvent::TouchAction action);
    void applyText(std::string_view text);
    void editKeyboard(KeyCode key);
    void updateTextInput();
    std::uint8_t flags(KeyCode code) const;
    void pollWindowSystem(const WindowHandler& onWindow);

    struct Finger {
        std::int64_t source = 0;
        int id = 0;
    };

    Settings settings_;
    bool eventsStarted_ = false;
    std::array<std::uint8_t, kKeyCodeLimit> keys_{};
    glm::ivec2 screen_{1, 1};
    glm::vec2 mousePosition_{};
    glm::vec2 mouseDelta_{};
    float wheel_ = 0;
    bool cursorLocked_ = false;
    bool lockedByWindowSystem_ = false;
    bool lockWanted_ = false;  ///< what the game last asked for, granted or not
    std::vector<Touch> touches_;
    std::vector<Finger> fingers_;  ///< source id of every finger in touches_, same order
    std::string typedText_;
    bool textFocus_ = false;
    bool textInputOn_ = false;
    bool textInputKnown_ = false;
    ScreenKeyboard keyboard_;
    std::string clipboardFallback_;
    std::vector<InputEvent> injected_;
};

}  // namespace vexa
