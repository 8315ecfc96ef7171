#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Gui.h"

namespace vexa {

class Runtime;
class RenderWorld;
class Window;
class Image;

/// Puts the scene on the window each frame: cameras by depth, then the 2D layer and the immediate
/// GUI of every component, then the picture is shown. Hooks itself into the runtime's frame.
class Display {
public:
    /// Order of the drawing hooks within the frame's drawing step.
    static constexpr int camerasOrder = 0;
    static constexpr int interfaceOrder = 100;  ///< the UI kit draws its 2D layer here
    static constexpr int guiOrder = 200;

    /// `guiFont` may be empty for the GUI's built-in font.
    Display(Runtime& runtime, RenderWorld& world, Window& window, const std::string& guiFont);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    FrameRenderer& renderer() { return renderer_; }
    ImmediateGui& gui() { return *gui_; }
    Window& window() { return window_; }
    /// Pointer and keys the immediate GUI reads next frame; the input module fills it.
    GuiInput guiInput;

    /// What the last frame cost, immediate GUI included.
    const FrameStats& lastStats() const { return stats_; }

    /// The picture drawn this frame, read back before it is shown. Call it from a routine waiting
    /// for the frame's end, or after drawing from code that drives frames itself.
    Image capture() const;

private:
    void drawCameras();
    void drawGui();

    Runtime& runtime_;
    RenderWorld& world_;
    Window& window_;
    FrameRenderer renderer_;
    std::unique_ptr<ImmediateGui> gui_;
    FrameStats stats_;
    std::vector<int> hooks_;
};

}  // namespace vexa
