#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Image.h"

namespace vexa {

/// Thrown when there is no display or no OpenGL ES 3; the message is one line for the user.
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowSettings {
    std::string title = "Vexa";
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    bool vsync = true;
    /// Draws without a display, through SDL's offscreen driver; for screenshots and tests.
    bool headless = false;
    int antialiasSamples = 0;
};

/// The game's window and its OpenGL ES 3.0 context. One exists at a time.
class Window {
public:
    /// Throws RenderError.
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Pixels of the drawing surface.
    glm::ivec2 drawableSize() const;
    bool isHeadless() const { return settings_.headless; }
    bool isFullscreen() const;
    void setFullscreen(bool on);
    void setVsync(bool on);
    /// Resizes the window; in full screen it also picks that display mode.
    void setResolution(glm::ivec2 size, bool fullscreen);

    /// Screen sizes offered, smallest first, with no repeats; always at least two entries, so that
    /// index 1 exists as the default.
    std::vector<glm::ivec2> resolutions() const;

    /// Shows the frame drawn since the last call.
    void present();
    /// The frame drawn so far, read back before it is shown.
    Image capture() const;

    /// The renderer and version of the context, for the log.
    std::string describe() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    WindowSettings settings_;
};

}  // namespace vexa
