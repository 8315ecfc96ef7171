/*
 * Turns a JSON sprite sheet into one texture and looks sprites up in it by name. fromSheet first
 * makes a separate image per entry, drawn from a distance function or copied from a picture, then
 * finds a place for each on a square sheet, and last copies the pixels across. The finished atlas
 * owns the texture and the sprite list, with a map from names to list indices. find gives a
 * sprite's record, and uv turns a part of it into texture coordinates.
 */
#include "engine/ui/Atlas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Json.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace vexa {

SpriteAtlas::SpriteAtlas(std::string name, std::unique_ptr<Texture> texture, std::vector<SpriteData> sprites)
    : Asset(std::move(name)), texture_(std::move(texture)), sprites_(std::move(sprites)) {
    // The map holds indices into sprites_, so the list must keep its order from here on. If two
    // sprites share a name, the later one is found.
    for (std::size_t i = 0; i < sprites_.size(); ++i) byName_[sprites_[i].name] = i;
}

// Defined here because the header only declares Texture, and unique_ptr needs the complete type to
// delete it.
SpriteAtlas::~SpriteAtlas() = default;

// Returns null for an unknown name. The pointer leads into sprites_, so it lasts no longer than
// the atlas.
const SpriteData* SpriteAtlas::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &sprites_[it->second];
}

std::vector<std::string> SpriteAtlas::names() const {
    std::vector<std::string> out;
    for (const auto& s : sprites_) out.push_back(s.name);
    return out;
}

// lo and hi count from the sprite's own corner. For a sprite at x = 2 in a texture 64 wide, lo.x =
// 0 and hi.x = 16 give u from 2/64 = 0.03125 to 18/64 = 0.28125.
glm::vec4 SpriteAtlas::uv(const SpriteData& sprite, glm::vec2 lo, glm::vec2 hi) const {
    glm::vec2 size(static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
    glm::vec2 origin(static_cast<float>(sprite.rect.x), static_cast<float>(sprite.rect.y));
    glm::vec2 a = (origin + lo) / size, b = (origin + hi) / size;
    return {a.x, a.y, b.x, b.y};
}

namespace {

/// Coverage of a pixel by a shape, from its signed distance in pixels (negative inside).
float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// p is measured from the box's centre. q is the offset from the centre of the corner's arc: its
// positive part gives the distance outside, its larger component the depth inside. With half (8,
// 8) and radius 2, p = (8, 0) gives q = (2, -6) and 2 + 0 - 2 = 0, exactly on the edge.
float roundedBoxDistance(glm::vec2 p, glm::vec2 half, float radius) {
    glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// t is the nearest point's place along the segment, clamped so that the ends come out round. a and
// b must differ, since their squared distance is the divisor.
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

/// Draws a white shape with its coverage in alpha, four samples a pixel for smooth edges.
Image drawShape(const std::string& shape, glm::ivec2 size, float radius, float outline) {
    Image image(size.x, size.y, {255, 255, 255, 0});
    glm::vec2 half = glm::vec2(size) * 0.5f;
    auto distance = [&](glm::vec2 p) -> float {
        glm::vec2 c = p - half;
        if (shape == "round" || shape == "rect") {
            // The half pixel taken off each side leaves room for the soft edge inside the image. A
            // "rect" ignores the radius.
            float d = roundedBoxDistance(c, half - glm::vec2(0.5f), shape == "rect" ? 0 : radius);
            // An outline turns the solid into a band just inside its edge. With outline 2, d = -1
            // gives -1, the middle of the band, and d = -3 gives 1, outside it again.
            return outline > 0 ? std::abs(d + outline * 0.5f) - outline * 0.5f : d;
        }
        if (shape == "circle") {
            float d = glm::length(c) - (std::min(half.x, half.y) - 0.5f);
            return outline > 0 ? std::abs(d + outline * 0.5f) - outline * 0.5f : d;
        }
        if (shape == "check") {
            glm::vec2 s = glm::vec2(size);
            // w is half the stroke's thickness, as it is taken off the distance to the centre
            // line.
            float w = std::max(2.0f, s.x * 0.09f);
            glm::vec2 a(s.x * 0.2f, s.y * 0.52f), b(s.x * 0.42f, s.y * 0.28f), e(s.x * 0.8f, s.y * 0.74f);
            return std::min(segmentDistance(p, a, b), segmentDistance(p, b, e)) - w;
        }
        if (shape == "arrow") {
            // A triangle pointing down.
            glm::vec2 s = glm::vec2(size);
            glm::vec2 a(s.x * 0.2f, s.y * 0.7f), b(s.x * 0.8f, s.y * 0.7f), e(s.x * 0.5f, s.y * 0.3f);
            auto side = [&](glm::vec2 u, glm::vec2 v) {
                // The normal points to the right of the way from u to v. The corners are passed
                // anticlockwise with y up, so that right is outside; the reverse order would turn
                // the triangle inside out.
                glm::vec2 n = glm::normalize(glm::vec2(v.y - u.y, u.x - v.x));
                return glm::dot(p - u, n);
            };
            return std::max({side(a, e), side(e, b), side(b, a)});
        }
        throw AtlasError("unknown shape \"" + shape + "\"");
    };
    const glm::vec2 samples[4] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            float a = 0;
            // Each sample stands for a cell half a pixel wide, so its distance is doubled to make
            // its ramp that narrow. With two samples fully inside and two fully outside, a is 0.5
            // and the alpha 128.
            for (const glm::vec2& s : samples) a += coverage(distance(glm::vec2(x, y) + s) * 2) * 0.25f;
            image.setPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))});
        }
    }
    return image;
}

// No border means zeros, and a single number goes to all four sides. Four numbers are taken as
// left, bottom, right, top.
glm::ivec4 readBorder(const Json* j) {
    if (!j) return glm::ivec4(0);
    if (j->isNumber()) return glm::ivec4(static_cast<int>(j->asInt()));
    if (!j->isArray() || j->size() != 4) throw AtlasError("a border is one number or four");
    glm::ivec4 b;
    for (int i = 0; i < 4; ++i) b[i] = static_cast<int>(j->at(static_cast<std::size_t>(i)).asInt());
    return b;
}

/// The picture with each pixel as a block of k by k.
Image enlarged(const Image& picture, int k) {
    Image out(picture.width() * k, picture.height() * k);
    // Integer division picks the source pixel: with k = 3, x from 0 to 2 reads column 0 and x = 5
    // reads column 1.
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.setPixel(x, y, picture.pixel(x / k, y / k));
    return out;
}

constexpr int kPadding = 2;  ///< pixels between pictures, so that smooth sampling never bleeds
// Longest side of a drawn shape, and of a picture after a given scale is applied.
constexpr int kMaxShapeSide = 512;

}  // namespace

std::unique_ptr<SpriteAtlas> SpriteAtlas::fromSheet(std::string name, const Json& sheet,
                                                    const PictureSource& pictures) {
    const Json* list = sheet.find("sprites");
    if (!list || !list->isObject()) throw AtlasError("a sprite sheet needs a \"sprites\" object");
    std::vector<std::pair<SpriteData, Image>> items;
    try {
        for (const auto& [spriteName, def] : list->members()) {
            SpriteData data;
            data.name = spriteName;
            Image picture;
            // When an entry has both keys, "shape" wins and "picture" is not read.
            if (const Json* shape = def.find("shape")) {
                const Json& size = def.at("size");
                glm::ivec2 s(static_cast<int>(size.at(std::size_t{0}).asInt()),
                             static_cast<int>(size.at(std::size_t{1}).asInt()));
                if (s.x < 1 || s.y < 1 || s.x > kMaxShapeSide || s.y > kMaxShapeSide)
                    throw AtlasError("sprite \"" + spriteName + "\" has a bad size");
                float radius = def.find("radius") ? static_cast<float>(def.at("radius").asNumber()) : 0;
                float outline = def.find("outline") ? static_cast<float>(def.at("outline").asNumber()) : 0;
                picture = drawShape(shape->asString(), s, radius, outline);
            } else if (const Json* from = def.find("picture")) {
                // The picture source may be an empty function, as it is by default; then a
                // "picture" entry ends in the error below.
                const Image* found = pictures ? pictures(from->asString()) : nullptr;
                if (!found || found->empty())
                    throw AtlasError("sprite \"" + spriteName + "\" names no picture \"" + from->asString() +
                                     "\"");
                picture = *found;
                // Pixel art is enlarged here, block by block, so that smooth sampling keeps its
                // pixels sharp at the size it is shown.
                if (const Json* scale = def.find("scale")) {
                    // The range of k is tested before the products. A picture 40 wide may be
                    // scaled by 12, to 480, but not by 13, to 520.
                    const int k = static_cast<int>(scale->asInt());
                    if (k < 1 || k > 16 || picture.width() * k > kMaxShapeSide ||
                        picture.height() * k > kMaxShapeSide)
                        throw AtlasError("sprite \"" + spriteName + "\" has a bad scale");
                    picture = enlarged(picture, k);
                }
            } else {
                throw AtlasError("sprite \"" + spriteName + "\" needs a \"shape\" or a \"picture\"");
            }
            data.border = readBorder(def.find("border"));
            // Only the size is known yet; packing fills in x and y.
            data.rect = {0, 0, picture.width(), picture.height()};
            items.emplace_back(std::move(data), std::move(picture));
        }
    } catch (const JsonError& e) {
        // Callers of fromSheet then have one error type to handle for malformed entries.
        throw AtlasError(e.what());
    }

    // Shelves, tallest first, in a square power-of-two sheet that grows until all fit.
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Only the indices are sorted, so the sprites keep the sheet's order in the atlas. The stable
    // sort keeps equal heights in that order too, which makes the layout repeatable.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return items[a].second.height() > items[b].second.height();
    });
    int side = 64;
    for (;; side *= 2) {
        if (side > 4096) throw AtlasError("the sprites do not fit in one sheet");
        int x = kPadding, y = kPadding, shelf = 0;
        bool fits = true;
        for (std::size_t i : order) {
            const Image& p = items[i].second;
            // Starts a new shelf above the tallest picture of this one. On a side of 64, pictures
            // 28 by 28 land at x = 2 and x = 32; the third would need 62 + 28 + 2, so it goes to x
            // = 2, y = 32.
            if (x + p.width() + kPadding > side) {
                x = kPadding;
                y += shelf + kPadding;
                shelf = 0;
            }
            // A new shelf can't help a picture wider than the sheet, so width is tested again
            // along with height.
            if (p.width() + 2 * kPadding > side || y + p.height() + kPadding > side) {
                fits = false;
                break;
            }
            // A failed try leaves places behind, but the next one starts from the first picture
            // and overwrites them.
            items[i].first.rect.x = x;
            items[i].first.rect.y = y;
            x += p.width() + kPadding;
            shelf = std::max(shelf, p.height());
        }
        if (fits) break;
    }
    Image sheetImage(side, side, {255, 255, 255, 0});
    std::vector<SpriteData> sprites;
    for (auto& [data, picture] : items) {
        sheetImage.blit(picture, data.rect.x, data.rect.y);
        sprites.push_back(data);
    }
    auto texture = std::make_unique<Texture>(std::move(sheetImage));
    texture->filter = TextureFilter::Smooth;
    texture->wrap = TextureWrap::Clamp;
    // Must come before the next line, which moves name away.
    texture->setName(name);
    return std::make_unique<SpriteAtlas>(std::move(name), std::move(texture), std::move(sprites));
}

}  // namespace vexa
