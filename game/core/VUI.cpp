/*
 * Converts a screen's pixel size into virtual units and scales GUI drawing to match: update stores
 * what compute returns, and DownScale divides by the stored width, filling it first if it is still
 * zero.
 */
#include "game/core/VUI.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Gui.h"

namespace vexa::ui {

namespace {
// Halves go to the even neighbour, as the default rounding mode does.
int roundEven(float v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

glm::ivec2 VUI::compute(glm::ivec2 pixels) {
    const float w = static_cast<float>(std::max(pixels.x, 1));
    const float h = static_cast<float>(std::max(pixels.y, 1));
    const float ratio = w / h;
    // 1920x1080 gives 562 here, so the 600 minimum wins and the result is 1067x600; 1080x1920
    // gives 1778 and ends at 1000x1778.
    const int heightAtFullWidth = roundEven(static_cast<float>(kWidth) / ratio);
    const float unitsPerPixel = static_cast<float>(std::max(heightAtFullWidth, kMinHeight)) / h;
    return {roundEven(unitsPerPixel * w), roundEven(unitsPerPixel * h)};
}

void VUI::update(glm::ivec2 pixels) {
    const glm::ivec2 v = compute(pixels);
    activeWidth = v.x;
    activeHeight = v.y;
}

void VUI::DownScale(glm::ivec2 pixels) {
    if (activeWidth < 1) update(pixels);
    const float s = static_cast<float>(std::max(pixels.x, 1)) / static_cast<float>(activeWidth);
    gui::setMatrix(glm::mat3(s, 0, 0, 0, s, 0, 0, 0, 1));
}

}  // namespace vexa::ui
