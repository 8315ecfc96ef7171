#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace vexa {

class Texture;
class Font;
struct TextLayout;

/// A clipping region: a rectangle in its own space, or the ellipse inside it, and the matrix from
/// screen pixels into that space, so rotated panels clip their content exactly. An empty region
/// clips nothing.
struct ClipRegion {
    glm::vec4 rect{0};        ///< x0, y0, x1, y1 in the region's space
    glm::mat3 fromScreen{1};  ///< screen pixels to the region's space
    bool active = false;
    bool ellipse = false;  ///< keeps only what lies inside the ellipse that fills the rectangle

    static ClipRegion none() { return {}; }
    static ClipRegion screenRect(glm::vec2 lo, glm::vec2 hi) {
        return {{lo.x, lo.y, hi.x, hi.y}, glm::mat3(1), true};
    }
    bool contains(glm::vec2 screen) const;
};

/// One vertex of the 2D layer, in screen pixels.
struct SpriteVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::u8vec4 color;
    glm::vec2 clipPosition;  ///< the vertex in its clip region's space
    glm::vec4 clipRect;      ///< x0 > x1 means no clipping; y0 > y1 the ellipse in (x0, y1)-(x1, y0)
};

/// Collects textured quads for the interface in submission order (textures must live until drawn) and merges
/// neighbours that use the same texture into one draw call; clipping travels with the vertices, so it never
/// splits a run.
class SpriteBatch {
public:
    struct Run {
        const Texture* texture = nullptr;  ///< none draws in plain colour
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    void clear();
    void setClip(const ClipRegion& clip) { clip_ = clip; }
    const ClipRegion& clip() const { return clip_; }

    /// A quad by its four corners (bottom left, top left, top right, bottom right) and their uv.
    void quad(const Texture* texture, const std::array<glm::vec2, 4>& corners,
              const std::array<glm::vec2, 4>& uv, glm::u8vec4 color);
    /// An upright rectangle from `lo` to `hi`, with uv from (u0, v0) to (u1, v1).
    void rect(const Texture* texture, glm::vec2 lo, glm::vec2 hi, glm::vec4 uv, glm::u8vec4 color);
    /// Laid-out text with its top-left corner at `origin`; `transform` may rotate or scale it about that.
    void text(const Font& font, const TextLayout& layout, glm::vec2 origin, glm::u8vec4 color,
              const glm::mat2& transform = glm::mat2(1));

    const std::vector<SpriteVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Run>& runs() const { return runs_; }

private:
    ClipRegion clip_;
    std::vector<SpriteVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Run> runs_;
};

}  // namespace vexa
