// The session holder's last-resort screens, its diagnostic overlays, the frame-rate meter, the
// desktop's full-screen and screenshot keys, and the play-time statistics.

#include <cmath>

#include <fmt/format.h>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/device/DeviceServices.h"
#include "engine/input/Input.h"
#include "engine/render/Gui.h"
#include "engine/render/Window.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widgets.h"
#include "game/core/IPlatform.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/VUI.h"
#include "game/core/Vexa.h"
#include "game/player/VexaInput.h"

namespace vexa {

// ---- Error screens ------------------------------------------------------------------------------

void ObjectsHolderScript::ServerError(const std::string& error, const std::string& url) {
    // Every error is logged, but only the first one brings up the screen. Later ones stop at
    // isError, so a run of failing requests does not reload the scene again and again.
    log::error("Server Error: {} {}", error, url);
    if (isError) return;
    isError = true;
    showError(formatText(Localize::connection_error(), error));
}

void ObjectsHolderScript::UpdateApp() { showError(Localize::text("update_app")); }

void ObjectsHolderScript::RestartApp() { showError(Localize::text("restart_app")); }

void ObjectsHolderScript::Banned() { showError(Localize::text("ban_cheater")); }

void ObjectsHolderScript::showError(std::string text) {
    // The text is copied into errorText first, because the next line moves it into the routine.
    errorText = text;
    startRoutine(_EmptyScreen(std::move(text)));
}

// The text is taken by value on purpose: the coroutine keeps its own copy across the wait, while a
// reference could outlive the caller's string.
Routine ObjectsHolderScript::_EmptyScreen(std::string text) {
    runtime().loadScene("Empty");
    // The scene's Empty component is looked up one frame after the load is asked for, to give its
    // objects time to exist. EndLoading runs even when none is found, so the loading state ends
    // either way.
    co_await nextFrame();
    if (Ref<Empty> screen = runtime().findFirst<Empty>()) screen->setText(text);
    EndLoading();
}

void ObjectsHolderScript::networkErrorGUI() {
    const Input* input = runtime().service<Input>();
    // Without an input service the layout falls back to 1280 by 720, which puts the box's corner
    // at 490, 260.
    const glm::vec2 screen = input ? glm::vec2(input->screenSize()) : glm::vec2(1280, 720);
    gui::box({screen.x / 2 - 150, screen.y / 2 - 100, 300, 60}, Localize::text("server_error"));
}

void Empty::describe(Type<Empty>& type) { type.field("infoLabel", &Empty::infoLabel, true); }

void Empty::onStart() {
    // A label assigned by the scene wins; the search through the children is only the fallback.
    if (!infoLabel) infoLabel = object().getComponentInChildren<UILabel>();
}

void Empty::setText(const std::string& text) {
    // The search is repeated here because setText may be called before onStart has run. With no
    // label at all the text is dropped.
    if (!infoLabel) infoLabel = object().getComponentInChildren<UILabel>();
    if (infoLabel) infoLabel->setText(text);
}

void Empty::onUpdate() {
    // Through the virtual input, so that the back key of a touch layout quits as well.
    if (!VexaInput::GetKeyDown(KeyCode::Escape)) return;
    if (Device* device = runtime().service<Device>()) device->quit();
}

// ---- Overlays, frame rate and keys --------------------------------------------------------------

void ObjectsHolderScript::CMD_fps(const std::vector<std::string>& /*argv*/) { showFPS = !showFPS; }

void ObjectsHolderScript::CMD_ping(const std::vector<std::string>& /*argv*/) { showPing = !showPing; }

// Rounds to the nearest whole number, with halves going to the even one in the default rounding
// mode: 59.5 and 60.5 both give 60.
int ObjectsHolderScript::GetFPS() const { return static_cast<int>(std::nearbyint(fps)); }

// Starts a fresh interval and drops the shown value too, so the meter reads 0 until
// updateFPSInterval has passed.
void ObjectsHolderScript::ResetFPS() {
    accum = 0;
    frames = 0;
    fps = 0;
    timeleft = updateFPSInterval;
}

// Averages the rates of single frames over an interval rather than dividing frames by time. At
// time scale 1, frames of 0.01 s and 0.03 s add 100 and 33.3 and give 66.7, where two frames in
// 0.04 s would be 50. A frame without length is skipped, as it would divide by zero.
void ObjectsHolderScript::meterFrame(float frameSeconds, float timeScale) {
    if (frameSeconds <= 0) return;
    timeleft -= frameSeconds;
    accum += timeScale / frameSeconds;
    ++frames;
    if (timeleft > 0) return;
    // The count is at least 1 here, because this frame was added just above.
    fps = accum / static_cast<float>(frames);
    timeleft = updateFPSInterval;
    accum = 0;
    frames = 0;
}

void ObjectsHolderScript::setFullScreen(bool value) {
    log::info("Change fullscreen {}", value ? "True" : "False");
    if (Window* window = runtime().service<Window>()) {
        if (value)
            window->setResolution({screenResolution.width, screenResolution.height}, true);
        else
            window->setFullscreen(false);
    }
    // Remembered even when there is no window service, so the F12 toggle still alternates.
    _fullscreen = value;
}

void ObjectsHolderScript::onUpdate() {
    // Metered before the input check, so the frame rate is kept up without an input service. The
    // frame time is unscaled, and the time scale enters only through meterFrame's sum.
    meterFrame(runtime().unscaledDeltaTime(), runtime().timeScale());
    const Input* input = runtime().service<Input>();
    if (!input) return;
    // Both keys act on release, so holding one down does not toggle or shoot again each frame.
    if (input->keyUp(KeyCode::F12)) setFullScreen(!fullScreen());
    if (input->keyUp(KeyCode::F11) && Vexa::SN) Vexa::SN->TakeScreenshot();
}

void ObjectsHolderScript::onGui() {
    if (!showFPS && !showPing) return;
    const Input* input = runtime().service<Input>();
    // The scale must be set before width() is read, since the frame-rate label is placed from the
    // right edge of the scaled screen.
    ui::VUI::DownScale(input ? input->screenSize() : glm::ivec2(1280, 720));
    const auto width = static_cast<float>(ui::VUI::width());
    if (showFPS) gui::label({width - 140, 10, 100, 20}, fmt::format("{:.2f} FPS", fps));
    if (showPing) {
        const RoomNet* net = runtime().service<RoomNet>();
        // The client's ping is multiplied by 1000 and rounded to a whole number, so 0.0834 is
        // drawn as 83.00. Without a room service it reads 0.
        const double ping = net ? std::round(net->client().ping() * 1000) : 0;
        gui::label({10, 10, 100, 20}, fmt::format("{:.2f}", ping));
    }
}

// ---- Play-time statistics -----------------------------------------------------------------------

void ObjectsHolderScript::sendPlayStat(const char* name) {
    // A mark that falls due while there is no server client is lost; nothing keeps it for later.
    if (Vexa::SS) Vexa::SS->SendStat(name);
}

// These marks keep no record of having been sent, so calling one twice sends its name twice.
void ObjectsHolderScript::ImHereSEC30() { sendPlayStat("play30sec"); }
void ObjectsHolderScript::ImHereMIN1() { sendPlayStat("play1min"); }
void ObjectsHolderScript::ImHereMIN2() { sendPlayStat("play2min"); }
void ObjectsHolderScript::ImHereMIN5() { sendPlayStat("play5min"); }
void ObjectsHolderScript::ImHereMIN10() { sendPlayStat("play10min"); }
void ObjectsHolderScript::ImHereMIN20() { sendPlayStat("play20min"); }
void ObjectsHolderScript::ImHereMIN60() { sendPlayStat("play60min"); }
void ObjectsHolderScript::ImHereMIN120() { sendPlayStat("play120min"); }

}  // namespace vexa
