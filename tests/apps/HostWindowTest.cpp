// The game in a real window on a real X server: Xvfb, with xdotool pressing keys and the mouse
// as a player would, through the window system's event queue and the whole game host.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "apps/shared/GameHost.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"
#include "tests/OfflineHost.h"

// Two tests cover the game host with a display and without one. The fixture starts a private X
// server, learns its number through a pipe and puts it in DISPLAY, which the in-process host and
// the xdotool child processes both read. An xdotool command returns before the game has handled
// its event, so the windowed test runs frames until the result shows. The other test launches the
// built game through the shell and judges it by exit status and stderr.
extern char** environ;

namespace vexa {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class HostWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/Xvfb") || !fs::exists("/usr/bin/xdotool"))
            GTEST_SKIP() << "needs Xvfb and xdotool";
        // Xvfb picks a free display itself and writes its number to the pipe.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The child inherits the pipe's write end under the same number, so passing that number as
        // text is enough.
        std::string fd = std::to_string(fds[1]);
        std::string args[] = {"Xvfb", "-displayfd", fd, "-nolisten", "tcp", "-screen", "0", "1280x720x24"};
        char* argv[9];
        for (int i = 0; i < 8; ++i) argv[i] = args[i].data();
        argv[8] = nullptr;
        ASSERT_EQ(posix_spawnp(&server, "Xvfb", nullptr, nullptr, argv, environ), 0);
        // With the parent's copy closed, an Xvfb that dies ends the read at once; left open, the
        // poll would sit out its 10 seconds.
        close(fds[1]);
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        oldDisplay = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }

    void TearDown() override {
        // Zero means no server was started, and kill with pid 0 would signal the test's own
        // process group.
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        if (oldDisplay.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", oldDisplay.c_str(), 1);
    }

    void xdotool(const std::string& arguments) {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    }

    /// Runs the game's frames until the condition holds, or false after a few seconds.
    template <class F>
    bool frameUntil(GameHost& host, F condition) {
        // The limit is real time, as X events arrive in real time, while each frame advances the
        // game by a fixed 1/60 s.
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < deadline) {
            host.frame(1.0 / 60);
            if (condition()) return true;
        }
        return false;
    }

    pid_t server = 0;
    std::string oldDisplay;
};

TEST_F(HostWindow, RealKeysAndClicksReachTheGameThroughItsWindow) {
    const char* dir = std::getenv("VEXA_BUILD_DIR");
    ASSERT_NE(dir, nullptr);
    GameOptions options = testing::offlineOptions(dir, fs::path(dir) / "host-window");
    options.size = {800, 600};
    GameHost host(options);
    host.openWindow(false);
    ASSERT_FALSE(host.window()->isHeadless());
    ASSERT_TRUE(host.start());
    host.frame(1.0 / 60);
    // Typed keys go to the focused window, so this waits for the window to exist and then to hold
    // the focus.
    xdotool("search --sync --name '^Vexa$' windowfocus --sync %1");

    // The panel with every widget, its main button clicked with the real mouse.
    Runtime& runtime = host.runtime();
    Object& root = runtime.createObject("UI Root");
    root.addComponent<UIRoot>().manualHeight = 600;
    auto gallery = host.library().findAsset("WidgetGallery", AssetKind::Template).as<Template>();
    ASSERT_TRUE(gallery);
    Object& panel = runtime.instantiate(*gallery, glm::vec3(0), glm::quat(1, 0, 0, 0), &root);
    panel.transform().setLocalPosition(glm::vec3(0));
    panel.transform().setLocalScale(glm::vec3(1));
    Object& play = *panel.findChild("Play");
    int clicks = 0;
    play.getComponent<UIButton>()->onClick.add([&] { ++clicks; });
    host.frame(1.0 / 60);

    Input& input = host.input();
    xdotool("keydown w");
    EXPECT_TRUE(frameUntil(host, [&] { return input.key(KeyCode::W); }));
    xdotool("keyup w");
    EXPECT_TRUE(frameUntil(host, [&] { return !input.key(KeyCode::W); }));

    // Pixels of the game count from the bottom, the window system's from the top.
    glm::ivec2 at(glm::vec2(play.transform().position()));
    // With a height of 600, a button at y 450 lies 150 below the top edge.
    int height = host.window()->drawableSize().y;
    xdotool(fmt::format("search --name '^Vexa$' mousemove --window %1 {} {}", at.x, height - at.y));
    EXPECT_TRUE(frameUntil(host, [&] { return host.ui().hoveredObject() == &play; }))
        << input.mousePosition().x << ", " << input.mousePosition().y;
    // The button is pressed wherever the pointer is, so the hover check has to come first.
    xdotool("click 1");
    // Two clicks counted within one frame would step past 1 and fail here.
    EXPECT_TRUE(frameUntil(host, [&] { return clicks == 1; }));
}

TEST(HostWithoutDisplay, TheGameSaysSoInOneLineAndFails) {
    const char* dir = std::getenv("VEXA_BUILD_DIR");
    ASSERT_NE(dir, nullptr);
    const fs::path work = fs::path(dir) / "host-no-display";
    fs::create_directories(work / "run");
    fs::permissions(work / "run", fs::perms::owner_all, fs::perm_options::replace);
    const fs::path err = work / "stderr.txt";
    // With WAYLAND_DISPLAY unset, a Wayland client still tries the default socket in
    // XDG_RUNTIME_DIR, so that variable points at the test's own directory.
    std::string command = fmt::format(
        "env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR='{}' XDG_DATA_HOME='{}' '{}' 2>'{}' >/dev/null",
        (work / "run").string(), (work / "data").string(), (fs::path(dir) / "bin/vexa").string(),
        err.string());
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // A program that cannot be found also exits nonzero (127), so the stderr checks below tie the
    // failure to the display.
    EXPECT_NE(WEXITSTATUS(status), 0);
    std::ifstream in(err);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.rfind("vexa: no display", 0), 0u) << all;
    // This counts newlines, so the message must end with one and a second logged line fails the
    // test.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 1) << all;
}

}  // namespace
}  // namespace vexa
