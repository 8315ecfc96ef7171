/*
 * Turns window system events and injected events into input state that the game reads once per
 * frame. pollEvents first ages the previous frame's state, then applies the window system's events
 * and after them the injected ones, both through apply, so simulated input behaves like real
 * input. Keys keep a held flag plus pressed and released edges that last one frame; touches live
 * in a list that runs parallel to the list of their sources. Positions are in drawable pixels with
 * the origin at the bottom left. Text focus decides whether keys make edges and whether the window
 * system sends text.
 */
#include "engine/input/Input.h"

#include <SDL.h>
#include <glm/common.hpp>

#include "engine/base/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
// clang-format off
// A browser gives the pointer only on the player's click; the page shows a hint while the game
// asks for it and has not got it.
EM_JS(void, vexa_page_wants_pointer, (int wanted), {
    if (Module.vexaWantsPointer) Module.vexaWantsPointer(wanted !== 0);
});
// clang-format on
}  // namespace
#endif

namespace vexa {
namespace {

// Relies on Mouse0 to Mouse4 being consecutive key codes.
bool mouseButton(KeyCode code) { return code >= KeyCode::Mouse0 && code <= KeyCode::Mouse4; }

// Finger source id of the mouse when it acts as a finger; the window system never uses it.
constexpr std::int64_t kMouseFinger = INT64_MIN;

struct NamedButton {
    std::string_view name;
    KeyCode key;
};
constexpr std::array kNamedButtons = {NamedButton{"Jump", KeyCode::Space},
                                      NamedButton{"Down", KeyCode::LeftControl}};

// An unknown name gives nothing, which button, buttonDown and buttonUp turn into false.
std::optional<KeyCode> namedButtonKey(std::string_view name) {
    for (const NamedButton& b : kNamedButtons) {
        if (b.name == name) return b.key;
    }
    return std::nullopt;
}

// Letters and digits go by their place on the keyboard, so that movement keys stay where
// they are on every layout; other keys by what they are.
KeyCode translateKey(const SDL_Keysym& sym) {
    // On a French keyboard the key labelled A sits where Q is on a US one. Its scancode is
    // therefore Q's, 16 places after A, and the result is 'a' + 16 = 'q'.
    SDL_Scancode sc = sym.scancode;
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        return static_cast<KeyCode>('a' + (sc - SDL_SCANCODE_A));
    }
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) {
        return static_cast<KeyCode>('1' + (sc - SDL_SCANCODE_1));
    }
    // SDL puts 0 after 9 in its scancodes, so the formula above would turn it into '1' + 9, which
    // is ':'.
    if (sc == SDL_SCANCODE_0) return KeyCode::Alpha0;
    if (sc == SDL_SCANCODE_GRAVE) return KeyCode::BackQuote;
    SDL_Keycode k = sym.sym;
    // Works because the function keys are consecutive in both numberings: F5 is four past F1 in
    // each.
    if (k >= SDLK_F1 && k <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    }
    switch (k) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // a phone's back key
        default:
            break;
    }
    // Return, Escape, Space, Backspace and plain punctuation have ASCII values in SDL, and key
    // codes use the same numbers. SDL's other named keys lie far above 127 and need a case of
    // their own in the switch.
    if (k > 0 && k < 128) return static_cast<KeyCode>(k);
    return KeyCode::None;
}

// SDL counts left, middle, right, but here the right button is Mouse1 and the middle one Mouse2,
// so the numbers cannot simply be shifted.
KeyCode mouseButtonKey(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT:
            return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE:
            return KeyCode::Mouse2;
        case SDL_BUTTON_X1:
            return KeyCode::Mouse3;
        case SDL_BUTTON_X2:
            return KeyCode::Mouse4;
        default:
            return KeyCode::None;
    }
}

// Cursor, text input and clipboard calls need SDL's video part. Without it, as in a run with no
// window, the callers fall back to state kept in this class.
bool videoRunning() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// Removes one code point, not one byte. For "é", bytes C3 A9, A9 is a continuation byte and the
// loop goes on; C3 is not, so it stops there. Empty text stays empty.
void popLastCharacter(std::string& text) {
    while (!text.empty()) {
        auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;  // stop after the first byte of a UTF-8 sequence
    }
}

}  // namespace

InputEvent InputEvent::keyEvent(KeyCode key, bool down) {
    InputEvent e;
    e.kind = Kind::Key;
    e.key = key;
    e.down = down;
    return e;
}

// Without a position the pointer moves by the delta from where it was; with one, the position
// wins. While the cursor is locked only the delta counts.
InputEvent InputEvent::mouseMotion(glm::vec2 delta, std::optional<glm::vec2> position) {
    InputEvent e;
    e.kind = Kind::MouseMove;
    e.delta = delta;
    e.position = position;
    return e;
}

InputEvent InputEvent::wheelEvent(float notches) {
    InputEvent e;
    e.kind = Kind::Wheel;
    e.wheel = notches;
    return e;
}

InputEvent InputEvent::touchEvent(std::int64_t finger, glm::vec2 position, TouchAction action) {
    InputEvent e;
    e.kind = Kind::Touch;
    e.finger = finger;
    e.position = position;
    e.touch = action;
    return e;
}

InputEvent InputEvent::textEvent(std::string text) {
    InputEvent e;
    e.kind = Kind::Text;
    e.text = std::move(text);
    return e;
}

Input::Input() : Input(Settings{}) {}

Input::Input(Settings settings) : settings_(settings) {
    // Touches reach us as touches; the mouse copies the window system makes of them would
    // count every tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Failure is not fatal: pollEvents then skips the window system, and injected events still
    // work.
    eventsStarted_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (!eventsStarted_) log::warning("input: no event queue: {}", SDL_GetError());
}

Input::~Input() {
    // SDL counts the users of each subsystem, so this gives back only the use taken in the
    // constructor, and only if that succeeded.
    if (eventsStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void Input::pollEvents(const WindowHandler& onWindow) {
    beginFrame();
    if (eventsStarted_) pollWindowSystem(onWindow);
    // Swapping empties the list before the loop, so each event is applied once. Events injected by
    // the window handler above are already in it and still count for this frame.
    std::vector<InputEvent> queued;
    queued.swap(injected_);
    for (const InputEvent& event : queued) apply(event);
    // A Return or Escape applied above can end the on-screen typing without telling the window
    // system; this passes the change on.
    updateTextInput();
}

void Input::inject(InputEvent event) { injected_.push_back(std::move(event)); }

// Must run before any event of the new frame is applied, or it would wipe that frame's edges,
// motion and typed text. Held keys stay held.
void Input::beginFrame() {
    for (std::uint8_t& k : keys_) k &= Held;
    mouseDelta_ = {};
    wheel_ = 0;
    typedText_.clear();
    // Goes backwards so that erasing an entry does not shift those still to be visited. An ended
    // touch has by now been visible for the rest of its last frame. Both lists lose the same
    // index, because touches_[i] and fingers_[i] describe the same finger.
    for (std::size_t i = touches_.size(); i-- > 0;) {
        Touch& t = touches_[i];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Survivors count as resting until a move in this frame says otherwise.
        t.phase = TouchPhase::Stationary;
        t.delta = {};
        t.began = false;
    }
}

void Input::apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::Key:
            applyKey(event);
            break;
        case InputEvent::Kind::MouseMove:
            applyMouseMotion(event);
            break;
        case InputEvent::Kind::Wheel:
            wheel_ += event.wheel;
            break;
        case InputEvent::Kind::Touch:
            if (event.position) applyTouch(event.finger, *event.position, event.touch);
            break;
        case InputEvent::Kind::Text:
            applyText(event.text);
            break;
    }
}

// Handles keyboard keys and mouse buttons alike. Codes outside the key table are dropped, and the
// release of a key that is not held changes nothing in the table.
void Input::applyKey(const InputEvent& event) {
    auto code = static_cast<std::int32_t>(event.key);
    if (code <= 0 || code >= kKeyCodeLimit) return;
    std::uint8_t& k = keys_[static_cast<std::size_t>(code)];
    // Keys typed into text make no edges, also the Return or Escape that ends the typing. The
    // mouse's buttons are not typed: a click that goes down and up within one frame while a text
    // field has the focus still reaches the button under it.
    const std::uint8_t edges = textFocus() && !mouseButton(event.key) ? 0 : 0xFF;
    if (event.down) {
        // Text events do not carry these two keys, so they are added as control characters. A
        // reader of the typed text thus sees "ab", Backspace, "c" in the order typed. Auto-repeat
        // adds them again each time.
        if (event.key == KeyCode::Backspace) typedText_ += '\b';
        if (event.key == KeyCode::Return) typedText_ += '\n';
        // May clear keyboard_.active, so the edge mask is worked out before this call; taken
        // afterwards, the Return that ends the typing could count as a press.
        editKeyboard(event.key);
        // The held check keeps auto-repeat from making a new press edge.
        if (!(k & Held)) k |= Held | (Pressed & edges);
    } else if (k & Held) {
        // Clears only the held flag. A key that goes down and up within one frame keeps both
        // edges, so a quick tap is not lost.
        k = static_cast<std::uint8_t>((k & ~Held) | (Released & edges));
    }
    // A press starts a finger only while the cursor is free. A release is passed on even when it
    // is locked, since applyTouch ignores it if no such finger is alive.
    if (settings_.mouseIsFinger && event.key == KeyCode::Mouse0 && !event.repeat) {
        if (event.down && !cursorLocked()) {
            applyTouch(kMouseFinger, mousePosition_, InputEvent::TouchAction::Down);
        } else if (!event.down) {
            applyTouch(kMouseFinger, mousePosition_, InputEvent::TouchAction::Up);
        }
    }
}

void Input::applyMouseMotion(const InputEvent& event) {
    // Motions within a frame add up, and they count while the cursor is locked, when the position
    // stands still.
    mouseDelta_ += event.delta;
    if (!cursorLocked()) {
        mousePosition_ = event.position ? *event.position : mousePosition_ + event.delta;
        mousePosition_ = glm::clamp(mousePosition_, glm::vec2(0), glm::vec2(screen_));
    }
    if (settings_.mouseIsFinger && key(KeyCode::Mouse0)) {
        applyTouch(kMouseFinger, mousePosition_, InputEvent::TouchAction::Move);
    }
}

// Finds the live touch of a source and updates it, or starts one on Down. For any other action
// without a live touch, such as a Move after a Cancel, it does nothing. Entries are never erased
// here, which callers looping over the lists rely on; beginFrame does that.
void Input::applyTouch(std::int64_t source, glm::vec2 position, InputEvent::TouchAction action) {
    auto it =
        std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.source == source; });
    std::size_t index = static_cast<std::size_t>(it - fingers_.begin());
    // A finger that already ended in this frame is gone for good; its source may start anew.
    if (it != fingers_.end() &&
        (touches_[index].phase == TouchPhase::Ended || touches_[index].phase == TouchPhase::Canceled)) {
        it = fingers_.end();
        // Only later entries can be the restarted finger, because new ones go to the end.
        for (std::size_t i = index + 1; i < fingers_.size(); ++i) {
            const TouchPhase p = touches_[i].phase;
            if (fingers_[i].source == source && p != TouchPhase::Ended && p != TouchPhase::Canceled) {
                it = fingers_.begin() + static_cast<std::ptrdiff_t>(i);
                break;
            }
        }
        index = static_cast<std::size_t>(it - fingers_.begin());
    }
    if (it == fingers_.end()) {
        if (action != InputEvent::TouchAction::Down) return;
        // Takes the smallest number not in use: with touches 0 and 2 present, the new one is 1. A
        // touch that ended in this frame still holds its number, so lifting finger 0 and tapping
        // again at once gives 1 rather than two touches with the same id.
        int id = 0;
        while (
            std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == id; })) {
            ++id;
        }
        fingers_.push_back({source, id});
        Touch t;
        t.fingerId = id;
        t.position = position;
        t.phase = TouchPhase::Began;
        // Kept apart from the phase, which an Up in the same frame overwrites with Ended; the flag
        // still tells that the touch also began in this frame.
        t.began = true;
        touches_.push_back(t);
        return;
    }
    Touch& t = touches_[index];
    // Sums the whole frame's movement: from 10 to 14 and back to 13 gives 4 - 1 = 3.
    t.delta += position - t.position;
    t.position = position;
    switch (action) {
        case InputEvent::TouchAction::Down:
        case InputEvent::TouchAction::Move:
            // A touch stays Began through its first frame even if it moves. A second Down for a
            // live finger is treated as a move.
            if (t.phase != TouchPhase::Began && t.delta != glm::vec2(0)) t.phase = TouchPhase::Moved;
            break;
        case InputEvent::TouchAction::Up:
            t.phase = TouchPhase::Ended;
            break;
        case InputEvent::TouchAction::Cancel:
            t.phase = TouchPhase::Canceled;
            break;
    }
}

void Input::applyText(std::string_view text) {
    typedText_ += text;
    if (keyboard_.active) keyboard_.text += text;
}

// Does nothing once the keyboard is closed. Return and Escape both leave the text in place and
// differ only in the flag they set, which tells the reader whether to accept it.
void Input::editKeyboard(KeyCode key) {
    if (!keyboard_.active) return;
    if (key == KeyCode::Backspace) {
        popLastCharacter(keyboard_.text);
    } else if (key == KeyCode::Return) {
        keyboard_.active = false;
        keyboard_.done = true;
    } else if (key == KeyCode::Escape) {
        keyboard_.active = false;
        keyboard_.canceled = true;
    }
}

// Applies the same limits as applyKey, so a code outside the table reads as neither held nor
// changed.
std::uint8_t Input::flags(KeyCode code) const {
    auto value = static_cast<std::int32_t>(code);
    if (value <= 0 || value >= kKeyCodeLimit) return 0;
    return keys_[static_cast<std::size_t>(value)];
}

// Unlike the edge queries below, this also answers for keys held while text is being typed.
bool Input::key(KeyCode code) const { return (flags(code) & Held) != 0; }
// Checks the focus again although applyKey already withholds edges: a key may have been pressed
// earlier in the frame, before a text field took the focus.
bool Input::keyDown(KeyCode code) const {
    return (!textFocus() || mouseButton(code)) && (flags(code) & Pressed) != 0;
}
bool Input::keyUp(KeyCode code) const {
    return (!textFocus() || mouseButton(code)) && (flags(code) & Released) != 0;
}

bool Input::button(std::string_view name) const {
    auto k = namedButtonKey(name);
    return k && key(*k);
}
bool Input::buttonDown(std::string_view name) const {
    auto k = namedButtonKey(name);
    return k && keyDown(*k);
}
bool Input::buttonUp(std::string_view name) const {
    auto k = namedButtonKey(name);
    return k && keyUp(*k);
}

// Answers 0 or 1, with nothing in between. "Fire1" is not in the button table; it means the left
// mouse button or any finger still down. Other names follow button, so "Jump" is 1 while Space is
// held and an unknown name is 0.
float Input::axis(std::string_view name) const {
    if (name == "Fire1") {
        bool finger = std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
            return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        });
        return key(KeyCode::Mouse0) || finger ? 1.0f : 0.0f;
    }
    return button(name) ? 1.0f : 0.0f;
}

// A size of zero becomes one pixel, which keeps the range that the mouse position is clamped to
// valid.
void Input::setScreenSize(glm::ivec2 pixels) { screen_ = glm::max(pixels, glm::ivec2(1)); }

void Input::setCursorLocked(bool locked) {
#ifdef __EMSCRIPTEN__
    // On a touch screen the game is steered by its touch controls, with no pointer to give.
    if (locked != lockWanted_) vexa_page_wants_pointer(locked && !hasTouchScreen() ? 1 : 0);
#endif
    // The wish is kept apart from the real state. If the browser has dropped the lock, asking for
    // it again passes the check below and tries once more, although the wish has not changed.
    lockWanted_ = locked;
    if (locked == cursorLocked()) return;
    cursorLocked_ = locked;
    if (locked && settings_.mouseIsFinger) {
        // Under a lock the pointer no longer points at anything, so a drag in progress is
        // cancelled instead of ending as a tap.
        applyTouch(kMouseFinger, mousePosition_, InputEvent::TouchAction::Cancel);
    }
    // Without a window (the driver) the lock is kept as a state: motion is relative anyway.
    lockedByWindowSystem_ = videoRunning() && SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) == 0;
    if (videoRunning() && !lockedByWindowSystem_) {
        log::info("input: the cursor lock stays logical: {}", SDL_GetError());
    }
}

// The window system may drop the lock by itself, as a browser does on Escape.
bool Input::cursorLocked() const {
    // The flag means that SDL accepted the last change, be it locking or unlocking, so SDL's own
    // state is the true one. Otherwise the state kept here counts.
    if (lockedByWindowSystem_ && videoRunning()) return SDL_GetRelativeMouseMode() == SDL_TRUE;
    return cursorLocked_;
}

bool Input::hasTouchScreen() const {
    if (settings_.mouseIsFinger || settings_.touchScreen) return true;
    if (!eventsStarted_ || !videoRunning()) return false;
    // A touch pad is listed as a touch device too, but not as a direct one, so it does not make a
    // touch screen.
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) return true;
    }
    return false;
}

void Input::releaseEverything() {
    for (std::int32_t code = 1; code < kKeyCodeLimit; ++code) {
        // Goes through apply, so that release edges appear as usual and the mouse acting as a
        // finger is lifted as well.
        if (keys_[static_cast<std::size_t>(code)] & Held)
            apply(InputEvent::keyEvent(static_cast<KeyCode>(code), false));
    }
    // Cancelling changes phases but not the length of the lists, so the loop may index them.
    // Touches that have already ended are left as they are.
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        applyTouch(fingers_[i].source, touches_[i].position, InputEvent::TouchAction::Cancel);
    }
}

void Input::setTextFocus(bool focused) {
    textFocus_ = focused;
    updateTextInput();
}

void Input::openKeyboard(std::string text) {
    // Resets the done and cancelled flags, so the result of an earlier typing is not taken for
    // this one.
    keyboard_ = {};
    keyboard_.active = true;
    keyboard_.text = std::move(text);
    updateTextInput();
}

// Closing an open keyboard from the game sets neither done nor cancelled, which tells it apart
// from the player ending the typing.
void Input::closeKeyboard() {
    keyboard_.active = false;
    updateTextInput();
}

// The window system sends text only while text input is on; on a phone or in a browser that
// also brings up the on-screen keyboard.
void Input::updateTextInput() {
    // Without video nothing is recorded, so the first call after video starts still sets the mode.
    // Later calls reach SDL only when the wanted state changes.
    bool wanted = textFocus();
    if (!videoRunning() || (textInputKnown_ && wanted == textInputOn_)) return;
    // The window system may start with text input on; the first look sets it as wanted.
    textInputKnown_ = true;
    textInputOn_ = wanted;
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

std::string Input::clipboardText() const {
    if (!videoRunning()) return clipboardFallback_;
    // SDL allocates this text and the caller must release it with SDL_free; it is copied first.
    // Null gives an empty string.
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

void Input::setClipboardText(std::string_view text) {
    // Stored first for two reasons: it is what clipboardText answers without video, and SDL needs
    // the zero at the end that a string_view may lack.
    clipboardFallback_ = std::string(text);
    if (videoRunning() && SDL_SetClipboardText(clipboardFallback_.c_str()) != 0) {
        log::warning("input: clipboard: {}", SDL_GetError());
    }
}

void Input::pollWindowSystem(const WindowHandler& onWindow) {
    auto notify = [&](WindowEvent::Kind kind, int w = 0, int h = 0) {
        if (onWindow) onWindow(WindowEvent{kind, w, h});
    };
    // Window coordinates become drawable pixels, which differ on dense screens.
    auto toPixels = [&](Uint32 windowId, float x, float y) {
        // With a window of 800 x 600 and a screen of 1600 x 1200 the scale is 2. The point (50,
        // 100), measured from the top left, becomes (100, 1200 - 200) = (100, 1000), measured from
        // the bottom left. An unknown window or an empty size leaves the scale at 1.
        glm::vec2 scale(1);
        if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window, &ww, &wh);
            if (ww > 0 && wh > 0) scale = glm::vec2(screen_) / glm::vec2(ww, wh);
        }
        return glm::vec2(x * scale.x, static_cast<float>(screen_.y) - y * scale.y);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                notify(WindowEvent::Kind::Quit);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                notify(WindowEvent::Kind::FocusLost);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                notify(WindowEvent::Kind::FocusGained);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    glm::ivec2 size(e.window.data1, e.window.data2);
                    if (SDL_Window* window = SDL_GetWindowFromID(e.window.windowID)) {
                        // The event carries window units; the drawable size replaces them when it
                        // is known.
                        int pw = 0, ph = 0;
                        SDL_GL_GetDrawableSize(window, &pw, &ph);
                        if (pw > 0 && ph > 0) size = {pw, ph};
                    }
                    // Set before the handler is told, so that code it calls already works with the
                    // new size.
                    setScreenSize(size);
                    notify(WindowEvent::Kind::Resized, size.x, size.y);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    notify(WindowEvent::Kind::FocusGained);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Keys let go while another window has the keyboard would stay held.
                    releaseEverything();
                    notify(WindowEvent::Kind::FocusLost);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                InputEvent k = InputEvent::keyEvent(translateKey(e.key.keysym), e.type == SDL_KEYDOWN);
                // Lets applyKey tell auto-repeat from a real press.
                k.repeat = e.key.repeat != 0;
                apply(k);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Marks a mouse event that SDL made from a touch; the finger event itself is
                // handled below.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // The position must be current before the button is applied, because a mouse
                // acting as a finger starts its touch there.
                if (!cursorLocked()) {
                    mousePosition_ = toPixels(e.button.windowID, static_cast<float>(e.button.x),
                                              static_cast<float>(e.button.y));
                }
                apply(InputEvent::keyEvent(mouseButtonKey(e.button.button), e.type == SDL_MOUSEBUTTONDOWN));
                break;
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // SDL counts y downwards, so it is negated to match positions that grow upwards.
                glm::vec2 delta(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel));
                apply(
                    InputEvent::mouseMotion(delta, toPixels(e.motion.windowID, static_cast<float>(e.motion.x),
                                                            static_cast<float>(e.motion.y))));
                break;
            }
            case SDL_MOUSEWHEEL:
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // A flipped wheel reports the opposite sign, so -1 becomes 1 and both settings
                // read alike. The precise value keeps parts of a notch.
                apply(InputEvent::wheelEvent(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY
                                                                                         : e.wheel.preciseY));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Touch pads move the pointer; only fingers on the screen itself are touches.
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                SDL_TouchDeviceType kind = SDL_GetTouchDeviceType(e.tfinger.touchId);
                if (kind == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || kind == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE)
                    break;
                // Finger positions come as fractions of the window from its top left: (0.25, 0.25)
                // on 800 x 600 becomes (200, 450).
                glm::vec2 p(e.tfinger.x * static_cast<float>(screen_.x),
                            (1.0f - e.tfinger.y) * static_cast<float>(screen_.y));
                auto action = e.type == SDL_FINGERDOWN ? InputEvent::TouchAction::Down
                              : e.type == SDL_FINGERUP ? InputEvent::TouchAction::Up
                                                       : InputEvent::TouchAction::Move;
                apply(InputEvent::touchEvent(e.tfinger.fingerId, p, action));
                break;
            }
            case SDL_TEXTINPUT:
                apply(InputEvent::textEvent(e.text.text));
                break;
            default:
                break;
        }
    }
}

}  // namespace vexa
