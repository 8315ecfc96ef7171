#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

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

/// A white dot of 16 pixels, smoothly filtered, opaque in the middle and clear at its edge: a spark
/// or a particle that shows where it draws.
inline std::unique_ptr<Texture> softDot() {
    auto tex = std::make_unique<Texture>(16, 16);
    tex->filter = TextureFilter::Bilinear;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float d = glm::length(glm::vec2(x - 7.5f, y - 7.5f)) / 7.5f;
            tex->setPixel(x, y,
                          {255, 255, 255, static_cast<std::uint8_t>(255 * glm::clamp(1 - d, 0.0f, 1.0f))});
        }
    return tex;
}

}  // namespace vexa
