/*
 * Turns quads, rectangles and laid-out text into one shared vertex and index list, plus runs that
 * say which index range uses which texture. rect() and text() both end in quad(), which stamps the
 * current clip region onto its four vertices, so setClip() must come before the quads it should
 * affect.
 */
#include "engine/render/SpriteBatch.h"

#include <utility>

#include "engine/render/Font.h"

namespace vexa {

bool ClipRegion::contains(glm::vec2 screen) const {
    if (!active) return true;
    glm::vec2 p = glm::vec2(fromScreen * glm::vec3(screen, 1));
    if (ellipse) {
        const glm::vec2 centre{(rect.x + rect.z) / 2, (rect.y + rect.w) / 2};
        // The floor keeps a box without width or height from dividing by zero below.
        const glm::vec2 radius =
            glm::max(glm::vec2((rect.z - rect.x) / 2, (rect.w - rect.y) / 2), glm::vec2(1e-6f));
        const glm::vec2 d = (p - centre) / radius;
        return glm::dot(d, d) <= 1.0f;
    }
    return p.x >= rect.x && p.x <= rect.z && p.y >= rect.y && p.y <= rect.w;
}

// Drops the clip region too, so it has to be set again for the next batch.
void SpriteBatch::clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    clip_ = {};
}

void SpriteBatch::quad(const Texture* texture, const std::array<glm::vec2, 4>& corners,
                       const std::array<glm::vec2, 4>& uv, glm::u8vec4 color) {
    auto base = static_cast<std::uint32_t>(vertices_.size());
    // Without an active region, x0 = 1 above x1 = 0 marks the vertex as unclipped.
    glm::vec4 clipRect = clip_.active ? clip_.rect : glm::vec4(1, 0, 0, 0);
    // An ellipse travels as its box with the two y bounds swapped.
    if (clip_.active && clip_.ellipse && clipRect.y < clipRect.w) std::swap(clipRect.y, clipRect.w);
    for (int i = 0; i < 4; ++i) {
        glm::vec2 clipPos = glm::vec2(clip_.fromScreen * glm::vec3(corners[i], 1));
        vertices_.push_back({corners[i], uv[i], color, clipPos, clipRect});
    }
    // Only the last run may grow, since joining an earlier one would change the drawing order:
    // textures A, A, B, A give three runs.
    if (runs_.empty() || runs_.back().texture != texture)
        runs_.push_back({texture, static_cast<std::uint32_t>(indices_.size()), 0});
    // Two triangles share the corners 0 and 2. For the second quad base is 4, which gives 4, 5, 6,
    // 4, 6, 7.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    runs_.back().indexCount += 6;
}

void SpriteBatch::rect(const Texture* texture, glm::vec2 lo, glm::vec2 hi, glm::vec4 uv, glm::u8vec4 color) {
    quad(texture, {glm::vec2(lo.x, lo.y), {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}},
         {glm::vec2(uv.x, uv.y), {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}}, color);
}

void SpriteBatch::text(const Font& font, const TextLayout& layout, glm::vec2 origin, glm::u8vec4 color,
                       const glm::mat2& transform) {
    for (auto& q : layout.quads) {
        std::array<glm::vec2, 4> c{
            glm::vec2(q.min.x, q.min.y), {q.min.x, q.max.y}, {q.max.x, q.max.y}, {q.max.x, q.min.y}};
        for (auto& p : c) p = origin + transform * p;
        quad(&font.atlas(), c,
             {glm::vec2(q.uv.x, q.uv.y), {q.uv.x, q.uv.w}, {q.uv.z, q.uv.w}, {q.uv.z, q.uv.y}}, color);
    }
}

}  // namespace vexa
