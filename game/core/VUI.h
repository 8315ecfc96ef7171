#pragma once

#include <glm/glm.hpp>

namespace vexa::ui {

/// The virtual screen every layout of the interface is measured in: 1000 units wide and at
/// least 600 high, so a wide screen gets more width and a narrow one more height. The
/// immediate-mode interface (console, overlays) draws in the same units after DownScale.
class VUI {
public:
    VUI() = delete;

    /// The virtual screen's size; 0 until it is first computed. The UI root recomputes it
    /// every frame.
    static inline int activeWidth = 0;
    static inline int activeHeight = 0;

    static constexpr int kWidth = 1000;
    static constexpr int kMinHeight = 600;

    /// The virtual screen for a screen of that many pixels.
    static glm::ivec2 compute(glm::ivec2 pixels);
    /// Computes it for `pixels` and stores it.
    static void update(glm::ivec2 pixels);

    static int width() { return activeWidth; }
    static int height() { return activeHeight; }
    /// Fixes the virtual screen on first use and makes the rest of this GUI pass draw in
    /// virtual units, for a screen of `pixels`.
    static void DownScale(glm::ivec2 pixels);
};

}  // namespace vexa::ui
