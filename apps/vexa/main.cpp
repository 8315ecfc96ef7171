// vexa: the game in its window.

#include <chrono>
#include <cstdio>
#include <thread>

#include "apps/shared/GameHost.h"
#include "engine/render/Window.h"

int main(int argc, char** argv) {
    vexa::GameOptions options;
    if (int status = vexa::parseGameOptions(argc, argv, "Vexa, a multiplayer cube-world shooter.", options);
        status >= 0)
        return status;
    vexa::GameHost host(options);
    try {
        host.openWindow(false);
    } catch (const vexa::RenderError& e) {
        std::fprintf(stderr, "vexa: %s\n", e.what());
        return 1;
    }
    if (!host.start()) return 1;
    // The game runs at 60 frames a second, also without focus; some motion depends on that rate.
    using clock = std::chrono::steady_clock;
    constexpr auto frame = std::chrono::microseconds(16667);
    auto last = clock::now();
    auto next = last + frame;
    while (!host.quitRequested()) {
        auto now = clock::now();
        host.frame(std::chrono::duration<double>(now - last).count());
        last = now;
        std::this_thread::sleep_until(next);
        next += frame;
        if (clock::now() > next + frame * 4) next = clock::now() + frame;  // fell behind: do not race
    }
    return 0;
}
