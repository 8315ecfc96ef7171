// The input against a real X server: Xvfb with xdotool typing and moving the mouse, as a
// player would, through the window system's own event queue.
#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"

// POSIX leaves it to the program to declare this. It is handed to posix_spawnp so that the server
// inherits the test's environment.
extern char** environ;

namespace vexa {
namespace {

using Clock = std::chrono::steady_clock;

// Gives each test its own X server and a focused window. The order in SetUp matters: the server
// has to run before DISPLAY can name it, and DISPLAY has to be set before SDL connects.
class InputX11 : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("/usr/bin/Xvfb") || !std::filesystem::exists("/usr/bin/xdotool")) {
            GTEST_SKIP() << "needs Xvfb and xdotool";
        }
        // Xvfb picks a free display itself and writes its number to the pipe.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::string fd = std::to_string(fds[1]);
        // argv takes pointers to writable characters, so the arguments are arrays and not string
        // literals.
        char program[] = "Xvfb";
        char displayFd[] = "-displayfd";
        char noTcp[] = "-nolisten";
        char tcp[] = "tcp";
        char screen[] = "-screen";
        char zero[] = "0";
        char size[] = "640x480x24";
        char* argv[] = {program, displayFd, fd.data(), noTcp, tcp, screen, zero, size, nullptr};
        ASSERT_EQ(posix_spawnp(&server, program, nullptr, nullptr, argv, environ), 0);
        // The test's own copy of the write end is closed, so that the read below meets the end of
        // the pipe if the server exits early.
        close(fds[1]);
        std::string number;
        // Reads one byte at a time, waiting up to 10 seconds for each, and stops at the line
        // break, the end of the pipe or the timeout. The bytes '9', '9' and a line break give
        // "99", and so the display ":99".
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        std::string name = ":" + number;
        setenv("DISPLAY", name.c_str(), 1);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("input test", 0, 0, 320, 240, SDL_WINDOW_SHOWN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // No window manager runs on this server, so the window is given the keyboard focus by
        // hand. The search goes by the title set above, and --sync waits until the focus has
        // arrived.
        xdotool("search --sync --name '^input test$' windowfocus --sync %1");
    }

    // TearDown also runs after SetUp has skipped or failed part way, so each resource is checked
    // before it is released.
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (server > 0) {
            kill(server, SIGTERM);
            // Waiting collects the ended server, which would otherwise stay behind as a zombie
            // process.
            waitpid(server, nullptr, 0);
        }
    }

    void xdotool(const std::string& arguments) {
        // The command goes through a shell, hence the quotes around window titles. A failed ASSERT
        // leaves only this method, and the calling test runs on.
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    }

    // Frames until the condition holds, or false after a few seconds.
    template <class F>
    bool frameUntil(Input& input, F condition) {
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < deadline) {
            input.pollEvents({});
            // The condition is tested after every single poll, because an edge is gone with the
            // next one.
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Stays 0 until the server is started. TearDown tests for that, since kill with 0 would signal
    // the test's own process group.
    pid_t server = 0;
    SDL_Window* window = nullptr;
};

TEST_F(InputX11, RealKeysAndMouseReachTheGame) {
    Input input;
    input.setScreenSize({320, 240});

    xdotool("search --name '^input test$' mousemove --window %1 100 50");
    // xdotool counts y from the top of the window, so 50 becomes 240 - 50 = 190.
    EXPECT_TRUE(frameUntil(input, [&] { return input.mousePosition() == glm::vec2(100, 190); }))
        << "origin bottom left: " << input.mousePosition().x << ", " << input.mousePosition().y;

    xdotool("keydown w");
    EXPECT_TRUE(frameUntil(input, [&] { return input.keyDown(KeyCode::W); }));
    EXPECT_TRUE(input.key(KeyCode::W));
    xdotool("keyup w");
    EXPECT_TRUE(frameUntil(input, [&] { return input.keyUp(KeyCode::W); }));

    xdotool("keydown Control_L");
    EXPECT_TRUE(frameUntil(input, [&] { return input.button("Down"); }));
    xdotool("keyup Control_L key F11");
    // The press and release of F11 may land in one poll; the edge is seen even then.
    EXPECT_TRUE(frameUntil(input, [&] { return input.keyDown(KeyCode::F11); }));

    // X numbers the right button 3 and a wheel step away from the user 4.
    xdotool("mousedown 3");
    EXPECT_TRUE(frameUntil(input, [&] { return input.key(KeyCode::Mouse1); }));
    xdotool("mouseup 3 click 4");
    EXPECT_TRUE(frameUntil(input, [&] { return input.wheel() > 0; })) << "the wheel turned away";
    EXPECT_FALSE(input.key(KeyCode::Mouse1));
}

TEST_F(InputX11, TypingFillsTheScreenKeyboardUntilReturn) {
    Input input;
    input.openKeyboard("");
    input.pollEvents({});
    xdotool("type gg");
    EXPECT_TRUE(frameUntil(input, [&] { return input.keyboard().text == "gg"; })) << input.keyboard().text;
    xdotool("key Return");
    EXPECT_TRUE(frameUntil(input, [&] { return input.keyboard().done; }));
    EXPECT_EQ(input.keyboard().text, "gg");
    EXPECT_FALSE(input.keyDown(KeyCode::Return)) << "the key that ends typing is no key press";
}

TEST_F(InputX11, ALockedCursorStillGivesRelativeMotion) {
    Input input;
    input.setScreenSize({320, 240});
    input.setCursorLocked(true);
    ASSERT_TRUE(SDL_GetRelativeMouseMode()) << "the window system locked the cursor";
    float moved = 0;
    xdotool("mousemove_relative -- 40 -30");
    // The motion may be spread over several frames, so it is summed, and only its direction is
    // checked.
    EXPECT_TRUE(frameUntil(input, [&] {
        moved += input.mouseDelta().x;
        return moved > 0;
    }));
    input.setCursorLocked(false);
    EXPECT_FALSE(SDL_GetRelativeMouseMode());

    input.setCursorLocked(true);
    // The lock is dropped behind the back of Input, so cursorLocked cannot answer from a
    // remembered flag alone.
    SDL_SetRelativeMouseMode(SDL_FALSE);
    EXPECT_FALSE(input.cursorLocked()) << "a lock the window system dropped reads as dropped";
}

}  // namespace
}  // namespace vexa
