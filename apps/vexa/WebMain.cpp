// vexa in the browser: the page has mounted the saved-data folder and fetched the built-in
// resources before this runs; the game then lives in one frame function called by the browser.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "apps/shared/GameHost.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/render/Window.h"
#include "engine/scene/Runtime.h"
#include "tools/drive/Driver.h"

namespace {

/// Where the page mounts the browser's database; what lies below it survives a reload.
constexpr const char* savedFolder = "/vexa";
/// Seconds between two writes of the saved folder back to the database.
constexpr double syncPeriod = 2.0;

struct WebGame {
    std::unique_ptr<vexa::GameHost> host;
    std::unique_ptr<vexa::Driver> driver;  ///< made on the first command
    std::string answer;
    double lastTime = 0;
    double sinceSync = 0;
};

WebGame& game() {
    static WebGame instance;
    return instance;
}

// clang-format off
EM_JS(void, vexa_sync_saved, (), {
    if (Module.vexaSyncSaved) Module.vexaSyncSaved();
});
EM_JS(void, vexa_ready, (), {
    if (Module.vexaReady) Module.vexaReady();
});
// clang-format on

void frame() {
    WebGame& g = game();
    double now = emscripten_get_now() / 1000.0;
    double dt = g.lastTime > 0 ? now - g.lastTime : 1.0 / 60.0;
    g.lastTime = now;
    // A tab in the background gets no frames; the game should not jump by the whole pause.
    if (dt > 0.25) dt = 0.25;
    g.host->frame(dt);
    g.sinceSync += dt;
    if (g.sinceSync >= syncPeriod) {
        g.sinceSync = 0;
        if (g.host->preferences().hasUnsavedChanges()) g.host->preferences().save();
        vexa_sync_saved();
    }
}

}  // namespace

// What the page's tests ask, as the driver's "scene" and "until" commands do natively.
extern "C" EMSCRIPTEN_KEEPALIVE int vexa_has_scene(const char* name) {
    WebGame& g = game();
    return g.host && name && g.host->runtime().findScene(name) != nullptr ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE int vexa_has_object(const char* path) {
    WebGame& g = game();
    return g.host && path && g.host->runtime().find(path) != nullptr ? 1 : 0;
}

// One command of the driver, as the page's tests steer the game; its answer is JSON text. The
// browser runs the frames, so commands that step the game themselves are refused.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vexa_drive(const char* line) {
    WebGame& g = game();
    if (!g.host || !line) return "{\"ok\":false,\"error\":\"no game\"}";
    const std::string_view command(line);
    for (std::string_view stepping : {"step", "until", "scene", "clickable", "quit"})
        if (command.substr(0, command.find(' ')) == stepping)
            return "{\"ok\":false,\"error\":\"the browser runs the frames\"}";
    if (!g.driver) g.driver = std::make_unique<vexa::Driver>(*g.host);
    g.answer = g.driver->run(command).dump();
    return g.answer.c_str();
}

int main(int argc, char** argv) {
    // Saved data and the package cache follow the XDG folders, which here lie in the database.
    std::string data = std::string(savedFolder) + "/data";
    std::string cache = std::string(savedFolder) + "/cache";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    setenv("HOME", savedFolder, 1);

    vexa::GameOptions options;
    if (int status = vexa::parseGameOptions(argc, argv, "Vexa in the browser.", options); status >= 0)
        return status;
    if (options.packages.empty()) options.packages = "/vexa-packages";
    WebGame& g = game();
    g.host = std::make_unique<vexa::GameHost>(options);
    try {
        g.host->openWindow(false);
    } catch (const vexa::RenderError& e) {
        std::fprintf(stderr, "vexa: %s\n", e.what());
        return 1;
    }
    if (!g.host->start("EntryWeb")) return 1;
    vexa_ready();
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
