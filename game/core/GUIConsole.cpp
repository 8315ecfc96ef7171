/*
 * Collects log lines while enabled, draws them as a scrolling list and runs typed commands. A log
 * receiver appends to the entries; onUpdate turns a press and release into a swipe that sets the
 * visibility, and onGui draws only while that is set. The input button starts a routine that waits
 * for the keyboard and passes its text to Execute. Command results go out through the log and so
 * come back as entries.
 */
#include "game/core/GUIConsole.h"

#include <cmath>

#include <fmt/core.h>

#include "engine/base/Numbers.h"
#include "engine/base/Preferences.h"
#include "engine/base/Text.h"
#include "engine/input/Input.h"
#include "engine/render/Gui.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/VUI.h"
#include "game/core/Vexa.h"

namespace vexa {

namespace {

/// The guest's credential: the console never shows it.
constexpr std::string_view kSecretKey = "mob.secret";

// The count includes the command word itself, so "set key value" needs 3. A short line logs the
// usage, and the caller returns without effect.
bool enoughWords(const std::vector<std::string>& w, std::size_t needed, std::string_view usage) {
    if (w.size() >= needed) return true;
    log::info("usage: {}", usage);
    return false;
}

}  // namespace

void GUIConsole::describe(Type<GUIConsole>& type) {
    type.field("collapse", &GUIConsole::collapse, true)
        .message("CMD_clr", &GUIConsole::CMD_clr)
        .message("CMD_set", &GUIConsole::CMD_set)
        .message("CMD_get", &GUIConsole::CMD_get)
        .message("CMD_geti", &GUIConsole::CMD_geti)
        .message("CMD_getf", &GUIConsole::CMD_getf)
        .message("Clear", &GUIConsole::Clear)
        .message("Execute", &GUIConsole::Execute);
}

void GUIConsole::onCreate() {
    Vexa::console = Ref<GUIConsole>(this);
    if (object().parent() == nullptr) runtime().keepAcrossScenes(object());
}

void GUIConsole::onDestroy() {
    // Another console may have taken the pointer in its own onCreate; only the current holder
    // clears it.
    if (Vexa::console && &Vexa::console.get() == this) Vexa::console = {};
}

void GUIConsole::onEnable() {
    // A negative id means not registered; the test keeps a second enable from adding a receiver
    // that would double each line.
    if (receiver_ < 0)
        receiver_ = log::addReceiver(
            [this](std::string_view m, std::string_view trace, LogKind kind) { HandleLog(m, trace, kind); });
}

// A runtime torn down without callbacks never disables the console: the log must not keep it.
GUIConsole::~GUIConsole() {
    if (receiver_ >= 0) log::removeReceiver(receiver_);
}

void GUIConsole::onDisable() {
    if (receiver_ >= 0) log::removeReceiver(receiver_);
    // Back to the unregistered mark, so that the destructor does not remove the receiver again and
    // a later enable can add one.
    receiver_ = -1;
}

void GUIConsole::HandleLog(std::string_view message, std::string_view stackTrace, LogKind type) {
    // The views are copied into strings because the entry outlives this call.
    entries.push_back({std::string(message), std::string(stackTrace), type});
    // Far beyond any real content height, to ask for the newest line; the next draw stores the
    // position that the scroll view answers.
    scrollPos.y = 1e9f;
}

void GUIConsole::Execute(const std::string& args) {
    std::vector<std::string> words = text::split(args, ' ');
    // For "set volume 5" the method is "CMD_set" and the words are "set", "volume" and "5", so
    // arguments start at index 1.
    const std::string method = "CMD_" + words.front();
    entries.push_back({"> " + args, "", LogKind::Info});
    // The words travel by reference: every receiver runs within this call.
    const Arg list = Arg::byReference(words);
    // The console's own commands come first; the broadcast happens only when call answers false.
    if (!call(method, list)) Vexa::SendMonoMessage(method, {list});
    scrollPos.y = 1e9f;
}

void GUIConsole::CMD_clr(const std::vector<std::string>&) { Clear(); }

void GUIConsole::CMD_set(const std::vector<std::string>& w) {
    if (!enoughWords(w, 3, "set key value")) return;
    Preferences* prefs = runtime().service<Preferences>();
    if (!prefs) return;
    const std::string& value = w[2];
    // The narrowest type wins: "5" is stored as an integer, "0.5" as a float and "abc" as text. A
    // number that is not finite also ends up as text. Words after the third are ignored.
    if (auto i = tryParseInt32(value)) {
        prefs->setInt(w[1], *i);
    } else if (auto f = tryParseFloat(value); f && std::isfinite(*f)) {
        prefs->setFloat(w[1], *f);
    } else {
        prefs->setString(w[1], value);
    }
}

void GUIConsole::CMD_get(const std::vector<std::string>& w) {
    if (!enoughWords(w, 2, "get key")) return;
    const Preferences* prefs = runtime().service<Preferences>();
    std::string value = prefs ? prefs->getString(w[1]) : std::string();
    // The line below goes through the log, so the value would reach the entries and other
    // receivers. An empty value is left empty, which still shows that nothing is stored.
    if (w[1] == kSecretKey && !value.empty()) value = "***";
    log::info("{} = {}", w[1], value);
}

void GUIConsole::CMD_geti(const std::vector<std::string>& w) {
    if (!enoughWords(w, 2, "geti key")) return;
    const Preferences* prefs = runtime().service<Preferences>();
    log::info("{} = {}", w[1], prefs ? prefs->getInt(w[1]) : 0);
}

void GUIConsole::CMD_getf(const std::vector<std::string>& w) {
    if (!enoughWords(w, 2, "getf key")) return;
    const Preferences* prefs = runtime().service<Preferences>();
    log::info("{} = {}", w[1], prefs ? prefs->getFloat(w[1]) : 0.0f);
}

// With y up, a downward swipe has a negative d.y. Pressing at y 0.9 and releasing at 0.25 gives
// -0.65 and shows the console; the same travel from 0.7 starts too low and changes nothing. An
// upward move of more than 0.2 hides it from any starting height, and a drift to the right of more
// than 0.1 cancels either effect.
bool GUIConsole::swipe(bool shown, glm::vec2 down, glm::vec2 up) {
    const glm::vec2 d = up - down;
    if (d.x > 0.1f) return shown;
    if (d.y > 0.2f) return false;
    if (std::abs(d.y) >= 0.6f && d.y < 0 && down.y > 0.8f) return true;
    return shown;
}

void GUIConsole::onUpdate() {
    const Input* input = runtime().service<Input>();
    if (!input) return;
    // At least 1 in each axis, since the positions below are divided by it.
    const glm::vec2 screen = glm::max(glm::vec2(input->screenSize()), glm::vec2(1));
    const bool touching = input->touchCount() > 0;
    const glm::vec2 pos = touching ? input->touches()[0].position : input->mousePosition();
    const bool pressed =
        input->keyDown(KeyCode::Mouse0) || (touching && input->touches()[0].phase == TouchPhase::Began);
    const bool released =
        input->keyUp(KeyCode::Mouse0) || (touching && (input->touches()[0].phase == TouchPhase::Ended ||
                                                       input->touches()[0].phase == TouchPhase::Canceled));
    const bool held = input->key(KeyCode::Mouse0) || touching;
    const glm::vec2 start = glm::vec2(_waitDownPos) / screen;
    const glm::vec2 now = pos / screen;
    if (_waitForUp && released) {
        show = swipe(show, start, now);
        _waitForUp = false;
    } else if (pressed) {
        _waitDownPos = glm::vec3(pos, 0);
        _waitForUp = true;
    } else if (_waitForUp && held && now.x - start.x > 0.2f) {
        // Moving over a fifth of the screen to the right while held abandons the gesture until the
        // next press, even if the pointer comes back before release.
        _waitForUp = false;
    }
}

void GUIConsole::onGui() {
    if (!show) return;
    const Input* input = runtime().service<Input>();
    const glm::ivec2 pixels = input ? input->screenSize() : glm::ivec2(1280, 720);
    ui::VUI::DownScale(pixels);
    const glm::vec2 screen{ui::VUI::width(), ui::VUI::height()};
    gui::setDepth(-6);
    gui::box({0, 0, screen.x, screen.y});
    const float line = 20;
    float height = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Only direct neighbours are compared, and only by message: A, A, B, A shows as A, B, A.
        // The drawing loop must skip by the same test, or the height would not fit the rows.
        if (collapse && i > 0 && entries[i].message == entries[i - 1].message) continue;
        // Three entries of which one has a trace take 20 + 20 + 40 = 80 units.
        height += line * (entries[i].stackTrace.empty() ? 1.0f : 2.0f);
    }
    const gui::Rect view{0, 0, screen.x, screen.y - 60};
    scrollPos = gui::beginScrollView(view, scrollPos, {0, 0, screen.x - 20, height});
    float y = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ConsoleMessage& e = entries[i];
        if (collapse && i > 0 && e.message == entries[i - 1].message) continue;
        const bool bad = e.type == LogKind::Error || e.type == LogKind::Exception;
        gui::setColor(bad                          ? Color::red()
                      : e.type == LogKind::Warning ? Color(1, 0.92f, 0.016f, 1)
                                                   : Color::white());
        if (bad && !e.stackTrace.empty()) {
            gui::label({0, y, screen.x, line}, e.stackTrace);
            y += line;
        }
        gui::label({0, y, screen.x, line}, e.message);
        y += line;
    }
    gui::setColor(Color::white());
    gui::endScrollView();
    gui::setNextControlName("ConsoleInput");
    if (gui::button({0, screen.y - 50, 80, 40}, ">>")) startRoutine(readKeyboard());
    // Drawn after the list, so a change shows from the next onGui call.
    collapse = gui::toggle({90, screen.y - 50, 120, 40}, collapse, collapseText);
}

Routine GUIConsole::readKeyboard() {
    Input* input = runtime().service<Input>();
    if (!input) co_return;
    input->openKeyboard("");
    while (true) {
        // The keyboard is polled once a frame, because the text arrives long after the button
        // press; cancelling ends the routine without running anything.
        co_await nextFrame();
        if (input->keyboard().done) {
            Execute(input->keyboard().text);
            co_return;
        }
        if (input->keyboard().canceled) co_return;
    }
}

}  // namespace vexa
