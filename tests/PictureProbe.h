#pragma once

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/render/Image.h"

namespace vexa {

/// Largest value of `score` over a square of pixels around a point of a picture (pixels counted
/// from the bottom); `score` takes a colour with channels 0..1.
template <class Score>
float best(const Image& img, glm::vec2 at, int radius, Score score) {
    float top = -1e9f;
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x) {
            int px = static_cast<int>(at.x) + x, py = static_cast<int>(at.y) + y;
            if (px < 0 || py < 0 || px >= img.width() || py >= img.height()) continue;
            top = std::max(top, score(glm::vec3(img.pixel(px, py)) / 255.0f));
        }
    return top;
}

}  // namespace vexa
