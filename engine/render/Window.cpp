/*
 * Opens an SDL window with an OpenGL ES context and wraps what the game needs from it: size,
 * display modes, vsync, showing a frame and reading it back. The constructor works in steps, each
 * of which can throw, and Impl's destructor releases just what was reached by then. The context
 * generation grows when a context is made and again when it goes, so GPU objects can tell which
 * context they belong to.
 */
#include "engine/render/Window.h"

#include <cstdio>
#include <set>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Gpu.h"

namespace vexa {

namespace {
constexpr int minimumMajor = 3;

/// The picture sizes offered when the display has fewer modes than the list needs.
constexpr std::array<glm::ivec2, 3> fallbackSizes{{{1280, 720}, {1600, 900}, {1920, 1080}}};

bool sameSize(glm::ivec2 a, glm::ivec2 b) { return a.x == b.x && a.y == b.y; }
}  // namespace

// Owns the SDL handles. It is complete before the Window constructor's body runs, so a throw from
// there still cleans up through this destructor.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool initialised = false;

    ~Impl() {
        if (context) {
            // Objects of this context are not deleted through a later one.
            ++gpu::contextGeneration();
            // The context goes before its window, and the video subsystem last, since both depend
            // on it.
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        if (initialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Window::Window(const WindowSettings& settings) : impl_(std::make_unique<Impl>()), settings_(settings) {
    // The hint is read when the video subsystem starts, so it has to be set first. The reset keeps
    // an earlier headless window from forcing the next one offscreen.
    if (settings.headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw RenderError(std::string("no display: ") + SDL_GetError());
    // Set only after success, so that the quit call matches a start that really happened.
    impl_->initialised = true;
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Without a display SDL falls back to drawing offscreen; a window nobody can see is an error.
    if (!settings.headless && (driver == "offscreen" || driver == "dummy"))
        throw RenderError("no display: set DISPLAY or WAYLAND_DISPLAY, or run headless");

    // SDL takes these attributes into account while it creates the window and context, so they all
    // come before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, minimumMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (settings.antialiasSamples > 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, settings.antialiasSamples);
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!settings.headless) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A size of 0 or less is raised to 1 on each axis.
    glm::ivec2 size = glm::max(settings.size, glm::ivec2(1));
    impl_->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     size.x, size.y, flags);
    // A driver may have no multisampled format; a window without antialiasing is better than none,
    // so it is tried once more with samples off.
    if (!impl_->window && settings.antialiasSamples > 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        impl_->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    }
    if (!impl_->window) throw RenderError(std::string("cannot open a window: ") + SDL_GetError());
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) throw RenderError(std::string("no OpenGL ES 3.0: ") + SDL_GetError());

    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    // The string reads "OpenGL ES 3.2 Mesa ..."; anything else is not what we asked for.
    if (!version || std::sscanf(version, "OpenGL ES %d", &major) != 1 || major < minimumMajor)
        throw RenderError(std::string("no OpenGL ES 3.0: the context is ") + (version ? version : "unknown"));
    // Counted only once the context has passed the version check.
    ++gpu::contextGeneration();
    // The swap interval belongs to the current context, so this has to wait until one exists.
    setVsync(settings.vsync);
    log::info("drawing with {}", describe());
}

Window::~Window() = default;

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {std::max(w, 1), std::max(h, 1)};
}

// SDL's desktop full screen flag contains this bit too, so both kinds of full screen count.
bool Window::isFullscreen() const { return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log::warning("cannot change full screen: {}", SDL_GetError());
}

void Window::setVsync(bool on) {
    settings_.vsync = on;
    // Adaptive sync first, then plain; the offscreen driver may refuse both, which is harmless.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::setResolution(glm::ivec2 size, bool fullscreen) {
    size = glm::max(size, glm::ivec2(1));
    if (fullscreen) {
        SDL_DisplayMode want{}, got{};
        want.w = size.x;
        want.h = size.y;
        int display = std::max(SDL_GetWindowDisplayIndex(impl_->window), 0);
        // The closest mode the display really has is chosen before full screen starts, as that is
        // when SDL switches to it. If none is found, the window keeps the mode it had.
        if (SDL_GetClosestDisplayMode(display, &want, &got)) SDL_SetWindowDisplayMode(impl_->window, &got);
        SDL_SetWindowSize(impl_->window, size.x, size.y);
        SDL_SetWindowFullscreen(impl_->window, SDL_WINDOW_FULLSCREEN);
    } else {
        // Full screen ends first, so that the new size applies to the window itself.
        SDL_SetWindowFullscreen(impl_->window, 0);
        SDL_SetWindowSize(impl_->window, size.x, size.y);
    }
}

std::vector<glm::ivec2> Window::resolutions() const {
    std::set<std::pair<int, int>> sizes;
    int display = std::max(SDL_GetWindowDisplayIndex(impl_->window), 0);
    // An error gives a negative count, and the loop is then skipped.
    int modes = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < modes; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) == 0 && m.w > 0 && m.h > 0) sizes.insert({m.w, m.h});
    }
    glm::ivec2 current = drawableSize();
    sizes.insert({current.x, current.y});
    for (const auto& s : fallbackSizes) {
        // One size is there already, the current one. If that is 1280x720 and the display lists
        // nothing else, the first fallback is skipped, 1600x900 is added and the loop stops at
        // two.
        if (sizes.size() >= 2) break;
        if (!sameSize(s, current)) sizes.insert({s.x, s.y});
    }
    std::vector<glm::ivec2> out;
    out.reserve(sizes.size());
    for (auto& [w, h] : sizes) out.emplace_back(w, h);
    // Sorted by pixel count, not by width; equal counts fall back to width, so the order doesn't
    // vary between calls.
    std::sort(out.begin(), out.end(), [](glm::ivec2 a, glm::ivec2 b) {
        return a.x * a.y != b.x * b.y ? a.x * a.y < b.x * b.y : a.x < b.x;
    });
    return out;
}

void Window::present() { SDL_GL_SwapWindow(impl_->window); }

// Call it before present(), since the contents of the back buffer are undefined after a swap.
Image Window::capture() const {
    glm::ivec2 size = drawableSize();
    Image image(size.x, size.y);
    // Four bytes per pixel make each row a multiple of 4, so GL adds no padding and the rows fit
    // the picture exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL reads the bottom row first, as the picture keeps it.
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
    // Alpha left over from blending would make the saved picture partly transparent.
    for (auto& p : image.pixels()) p.a = 255;
    return image;
}

std::string Window::describe() const {
    auto text = [](GLenum what) {
        const char* s = reinterpret_cast<const char*>(glGetString(what));
        return std::string(s ? s : "?");
    };
    return text(GL_VERSION) + " on " + text(GL_RENDERER) + " (" + SDL_GetCurrentVideoDriver() + ")";
}

}  // namespace vexa
