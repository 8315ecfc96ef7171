#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Asset.h"

namespace vexa {

class Texture;
class Mesh;

/// Thrown when a font file cannot be read.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One character at one pixel size. Distances are pixels, y up from the baseline.
struct Glyph {
    glm::vec2 offset{0};  ///< from the pen position to the picture's bottom-left corner
    glm::vec2 size{0};    ///< of the picture
    float advance = 0;
    glm::vec4 uv{0};       ///< u0, v0 (bottom left), u1, v1 in the atlas
    bool present = false;  ///< the face has this character
};

struct FontMetrics {
    float ascent = 0;      ///< above the baseline
    float descent = 0;     ///< below the baseline, positive
    float lineHeight = 0;  ///< baseline to baseline
};

/// A typeface rasterised on demand into one atlas texture, size by size, so text is drawn at its exact
/// pixel size and stays sharp.
class Font : public Asset {
public:
    static std::unique_ptr<Font> load(const std::string& path);
    static std::unique_ptr<Font> fromMemory(std::vector<std::uint8_t> data, std::string name = "Font");
    ~Font() override;

    bool hasCharacter(char32_t c) const;
    /// Rasterises on first use. A missing character gives the face's replacement box.
    const Glyph& glyph(char32_t c, int pixelSize);
    float kerning(char32_t left, char32_t right, int pixelSize);
    FontMetrics metrics(int pixelSize);

    /// White with the glyphs' coverage in alpha; grows as sizes are added.
    const Texture& atlas() const { return *atlas_; }
    Texture& atlas() { return *atlas_; }

    struct Impl;

private:
    explicit Font(std::unique_ptr<Impl> impl, std::string name);
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Texture> atlas_;
};

enum class TextAlign : std::uint8_t { Left, Center, Right };

struct TextStyle {
    int pixelSize = 16;
    float lineSpacing = 1;  ///< multiple of the font's line height
    TextAlign align = TextAlign::Left;
    float wrapWidth = 0;  ///< pixels; 0 does not wrap
};

/// A character's quad in laid-out text: pixels, y up, the block's top-left corner at the origin.
struct GlyphQuad {
    glm::vec2 min{0};
    glm::vec2 max{0};
    glm::vec4 uv{0};
    std::uint32_t character = 0;  ///< index of the character in the text
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    glm::vec2 size{0};  ///< width of the widest line and height of all lines
    int lines = 0;
    bool brokeWord = false;  ///< a word wider than the wrap width was broken between characters
};

/// Lays out UTF-8 text with kerning, breaking lines at '\n' and, with a wrap width, between words (a word
/// wider than the width breaks between characters). Invalid UTF-8 is shown as replacement characters.
TextLayout layoutText(Font& font, std::string_view text, const TextStyle& style);

/// Where a 3D text's origin sits on its block.
enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// Fills `mesh` with the laid-out text as quads in the x-y plane, `scale` metres per pixel, facing -z.
void buildTextMesh(const TextLayout& layout, float scale, TextAnchor anchor, glm::vec4 color, Mesh& mesh);

}  // namespace vexa
