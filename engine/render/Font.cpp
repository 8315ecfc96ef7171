/*
 * Rasterises glyphs with FreeType into a growing atlas and turns text into textured quads. Glyphs
 * are cached by character and pixel size, and the first request for one draws it into the next
 * free place of the atlas. Layout decodes the text, breaks it into lines while measuring, then
 * places a quad for each visible glyph; the mesh builder shifts those quads to the anchor and
 * scales them. The FreeType face carries the current size as state, so size-dependent calls set it
 * first.
 */
#include "engine/render/Font.h"

#include <fstream>
#include <iterator>
#include <map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <utf8.h>

#include "engine/base/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace vexa {

namespace {
constexpr int atlasStart = 512;  // pixels; the atlas doubles in height as it fills
constexpr int atlasLimit = 4096;
constexpr int padding = 1;  // pixels between glyphs, so smooth sampling never reaches a neighbour
constexpr char32_t replacement = 0xFFFD;

struct Library {
    FT_Library handle = nullptr;
    Library() {
        if (FT_Init_FreeType(&handle)) throw FontError("cannot start the font library");
    }
    ~Library() { FT_Done_FreeType(handle); }
};

// Started on first use and shared by all fonts. If the start throws, the static stays unset and
// the next call tries again.
FT_Library library() {
    static Library lib;
    return lib.handle;
}
}  // namespace

struct Font::Impl {
    // FreeType reads from these bytes without copying them, so they must live as long as the face.
    // The destructor body closes the face before the members are released.
    std::vector<std::uint8_t> data;
    FT_Face face = nullptr;
    // A map keeps its elements in place, so references handed out by glyph() survive later
    // insertions.
    std::map<std::pair<char32_t, int>, Glyph> glyphs;
    int currentSize = 0;
    // Shelf packing: glyphs fill rows left to right, a new row starts above the tallest of the last.
    int penX = padding, penY = padding, rowHeight = 0;

    ~Impl() {
        if (face) FT_Done_Face(face);
    }

    void setSize(int pixels) {
        if (pixels != currentSize) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
            currentSize = pixels;
        }
    }
};

std::unique_ptr<Font> Font::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FontError("cannot open font " + path);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return fromMemory(std::move(bytes), path);
}

std::unique_ptr<Font> Font::fromMemory(std::vector<std::uint8_t> data, std::string name) {
    auto impl = std::make_unique<Impl>();
    impl->data = std::move(data);
    if (FT_New_Memory_Face(library(), impl->data.data(), static_cast<FT_Long>(impl->data.size()), 0,
                           &impl->face))
        throw FontError("not a font: " + name);
    return std::unique_ptr<Font>(new Font(std::move(impl), std::move(name)));
}

Font::Font(std::unique_ptr<Impl> impl, std::string name)
    : Asset(std::move(name)),
      impl_(std::move(impl)),
      atlas_(std::make_unique<Texture>(atlasStart, atlasStart, glm::u8vec4(255, 255, 255, 0))) {
    atlas_->filter = TextureFilter::Smooth;
    atlas_->wrap = TextureWrap::Clamp;
    // The parameter was moved into Asset, so the name is read back through this->name().
    atlas_->setName(this->name() + " atlas");
}

Font::~Font() = default;

bool Font::hasCharacter(char32_t c) const { return FT_Get_Char_Index(impl_->face, c) != 0; }

// The reference stays valid for the font's life, but its uv changes when the atlas grows. Sizes
// are clamped before the lookup, so 600 and 512 share one entry.
const Glyph& Font::glyph(char32_t c, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(c, pixelSize);
    if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return it->second;

    Impl& f = *impl_;
    f.setSize(pixelSize);
    Glyph g;
    FT_UInt index = FT_Get_Char_Index(f.face, c);
    // Index 0 is the face's own missing-character glyph; it is still drawn, only marked as not
    // present.
    g.present = index != 0;
    // A failed load is cached as an empty glyph with no advance, so it is not tried again.
    if (FT_Load_Glyph(f.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        return f.glyphs.emplace(key, g).first->second;
    FT_GlyphSlot slot = f.face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    // FreeType counts in 1/64 pixel: 672 is an advance of 10.5.
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    // `bitmap_top` is the height of the top row above the baseline: a top of 10 with 13 rows puts
    // the bottom at -3.
    g.offset = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - h)};
    g.size = {static_cast<float>(w), static_cast<float>(h)};

    if (w > 0 && h > 0) {
        Image& atlas = atlas_->editImage();
        if (f.penX + w + padding > atlas.width()) {
            f.penX = padding;
            f.penY += f.rowHeight + padding;
            f.rowHeight = 0;
        }
        while (f.penY + h + padding > atlas.height()) {
            // Only the height can grow, so a glyph wider than the atlas can never fit. The glyph
            // then keeps its advance but has no size: the text leaves a gap, and caching it means
            // one log entry.
            if (atlas.height() * 2 > atlasLimit || w + 2 * padding > atlas.width()) {
                log::error("font atlas of {} is full", name());
                g.size = {0, 0};
                return f.glyphs.emplace(key, g).first->second;
            }
            // Grow upward: rows keep their pixel places, so only the v of earlier glyphs changes.
            Image bigger(atlas.width(), atlas.height() * 2, {255, 255, 255, 0});
            bigger.blit(atlas, 0, 0);
            float shrink = 0.5f;
            // The same pixel row over twice the height is half the v: 256 / 512 = 0.5 becomes 256
            // / 1024 = 0.25. The new glyph is not in the map yet; its uv is computed below from
            // the final height.
            for (auto& [k, old] : f.glyphs) {
                old.uv.y *= shrink;
                old.uv.w *= shrink;
            }
            atlas = std::move(bigger);
        }
        // FreeType rows run top first; the atlas keeps the bottom row first.
        for (int y = 0; y < h; ++y) {
            // Rows are `pitch` bytes apart, which may be more than the glyph's width.
            const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
            for (int x = 0; x < w; ++x)
                atlas.setPixel(f.penX + x, f.penY + (h - 1 - y), {255, 255, 255, row[x]});
        }
        float aw = static_cast<float>(atlas.width()), ah = static_cast<float>(atlas.height());
        g.uv = {f.penX / aw, f.penY / ah, (f.penX + w) / aw, (f.penY + h) / ah};
        f.penX += w + padding;
        f.rowHeight = std::max(f.rowHeight, h);
    }
    return f.glyphs.emplace(key, g).first->second;
}

float Font::kerning(char32_t left, char32_t right, int pixelSize) {
    if (!FT_HAS_KERNING(impl_->face)) return 0;
    impl_->setSize(std::clamp(pixelSize, 1, 512));
    FT_Vector k{};
    FT_Get_Kerning(impl_->face, FT_Get_Char_Index(impl_->face, left), FT_Get_Char_Index(impl_->face, right),
                   FT_KERNING_DEFAULT, &k);
    return static_cast<float>(k.x) / 64.0f;
}

FontMetrics Font::metrics(int pixelSize) {
    impl_->setSize(std::clamp(pixelSize, 1, 512));
    const FT_Size_Metrics& m = impl_->face->size->metrics;
    // FreeType gives the descender as negative below the baseline; the sign is turned to match
    // FontMetrics.
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(-m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

namespace {

std::u32string decodeUtf8(std::string_view text) {
    std::string valid;
    // Bad sequences are replaced first because utf8to32 throws on them.
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid), replacement);
    std::u32string out;
    utf8::utf8to32(valid.begin(), valid.end(), std::back_inserter(out));
    return out;
}

struct Line {
    std::size_t begin, end;  // characters [begin, end)
    float width;
};

}  // namespace

TextLayout layoutText(Font& font, std::string_view text, const TextStyle& style) {
    std::u32string chars = decodeUtf8(text);
    int px = style.pixelSize;
    // Kerning with the next character is part of the advance, except at the end of the text or
    // before a newline.
    auto advanceOf = [&](std::size_t i) {
        float a = font.glyph(chars[i], px).advance;
        if (i + 1 < chars.size() && chars[i + 1] != U'\n') a += font.kerning(chars[i], chars[i + 1], px);
        return a;
    };

    // Break into lines first, so each can be aligned.
    std::vector<Line> lines;
    bool brokeWord = false;
    std::size_t start = 0;
    // The `<=` gives empty text one empty line, and "a\n" a second, empty one.
    while (start <= chars.size()) {
        std::size_t i = start, lastSpace = std::string::npos;
        float width = 0, widthAtSpace = 0;
        bool broke = false;
        for (; i < chars.size() && chars[i] != U'\n'; ++i) {
            float a = advanceOf(i);
            // The test `i > start` leaves at least one character on each line, so the loop moves
            // on even when the wrap width is narrower than a glyph.
            if (style.wrapWidth > 0 && width + a > style.wrapWidth && i > start) {
                if (lastSpace != std::string::npos) {
                    // The space itself is dropped: "ab cd" overflowing at 'd' gives the line [0,
                    // 2) and goes on from 3.
                    lines.push_back({start, lastSpace, widthAtSpace});
                    start = lastSpace + 1;
                } else {
                    lines.push_back({start, i, width});
                    start = i;
                    // If the character that overflows is a space, the word before it was complete
                    // and nothing was cut.
                    brokeWord = brokeWord || chars[i] != U' ';
                }
                broke = true;
                break;
            }
            if (chars[i] == U' ') {
                lastSpace = i;
                // Taken before the space is added, so a trailing space does not shift aligned
                // text.
                widthAtSpace = width;
            }
            width += a;
        }
        if (broke) continue;
        lines.push_back({start, i, width});
        start = i + 1;
    }

    TextLayout layout;
    layout.brokeWord = brokeWord;
    FontMetrics m = font.metrics(px);
    float lineStep = m.lineHeight * style.lineSpacing;
    for (auto& l : lines) layout.size.x = std::max(layout.size.x, l.width);
    layout.lines = static_cast<int>(lines.size());
    // With ascent 12, descent 4 and a step of 20, three lines are 16 + 40 = 56 high.
    layout.size.y =
        lines.empty() ? 0 : m.ascent + m.descent + lineStep * static_cast<float>(lines.size() - 1);
    // Measuring has already rasterised each glyph of the text, so the atlas does not grow in this
    // pass and the copied uvs agree with each other.
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x = 0;
        if (style.align == TextAlign::Center) x = std::round((layout.size.x - l.width) * 0.5f);
        if (style.align == TextAlign::Right) x = layout.size.x - l.width;
        // The block's top is at 0 and y points up, so baselines are negative.
        float baseline = -(m.ascent + lineStep * static_cast<float>(li));
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const Glyph& g = font.glyph(chars[i], px);
            if (g.size.x > 0 && g.size.y > 0) {
                // Whole pixels keep text at its native size sharp.
                glm::vec2 lo(std::round(x + g.offset.x), std::round(baseline + g.offset.y));
                layout.quads.push_back({lo, lo + g.size, g.uv, static_cast<std::uint32_t>(i)});
            }
            x += advanceOf(i);
        }
    }
    return layout;
}

void buildTextMesh(const TextLayout& layout, float scale, TextAnchor anchor, glm::vec4 color, Mesh& mesh) {
    // The block spans 0 to width and -height to 0. MiddleCenter is 4, column 1 and row 1, and
    // shifts by (-width / 2, height / 2). The arithmetic relies on the order of the enum's values.
    int a = static_cast<int>(anchor);
    // Anchors run in rows of three: the column and the row in the grid.
    glm::vec2 shift(-layout.size.x * 0.5f * static_cast<float>(a % 3),
                    layout.size.y * 0.5f * static_cast<float>(a / 3));  // NOLINT(bugprone-integer-division)
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> tris;
    for (auto& q : layout.quads) {
        glm::vec2 lo = (q.min + shift) * scale, hi = (q.max + shift) * scale;
        // Read before the insertion, so it is the quad's first index: the second quad uses 4, 5, 6
        // and 4, 6, 7.
        auto b = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}});
        uv.insert(uv.end(), {{q.uv.x, q.uv.y}, {q.uv.x, q.uv.w}, {q.uv.z, q.uv.w}, {q.uv.z, q.uv.y}});
        normals.insert(normals.end(), 4, glm::vec3(0, 0, -1));
        tris.insert(tris.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    mesh.clear();
    mesh.setVertices(std::move(vertices));
    mesh.setNormals(std::move(normals));
    mesh.setUV(std::move(uv));
    // Needs the vertices set already, as it takes their count.
    mesh.setColors(std::vector<glm::vec4>(mesh.vertexCount(), color));
    mesh.setTriangles(std::move(tris));
}

}  // namespace vexa
