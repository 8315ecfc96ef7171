/*
 * Runs font loading, glyph lookup, layout and text meshes against an installed typeface. The
 * fixture loads the font anew for each of its tests, and glyph and line measurements are held to
 * loose bounds. The last test needs no typeface and covers input that must be refused.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace vexa {
namespace {

const char* playRegular = "/usr/share/fonts/truetype/play/Play-Regular.ttf";

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP leaves SetUp at once and the test body is not run, so no test meets a null
        // font.
        if (!std::filesystem::exists(playRegular)) GTEST_SKIP() << "the Play typeface is not installed";
        font = Font::load(playRegular);
    }
    std::unique_ptr<Font> font;
};

TEST_F(FontTest, LatinAndCyrillicHaveGlyphsWithRealPixels) {
    for (char32_t c : {U'A', U'g', U'Ж', U'я'}) {
        EXPECT_TRUE(font->hasCharacter(c));
        const Glyph& g = font->glyph(c, 16);
        EXPECT_TRUE(g.present);
        EXPECT_GT(g.advance, 4);
        EXPECT_GT(g.size.x * g.size.y, 10);
        // uv keeps one corner of the glyph's atlas rectangle in x and y and the opposite one in z
        // and w.
        EXPECT_LT(g.uv.x, g.uv.z);
        EXPECT_LT(g.uv.y, g.uv.w);
    }
    // A descender reaches below the baseline.
    EXPECT_LT(font->glyph(U'g', 16).offset.y, 0);
    // Some pixels of the atlas got coverage.
    int covered = 0;
    for (auto& p : font->atlas().image().pixels()) covered += p.a > 128;
    EXPECT_GT(covered, 50);
}

TEST_F(FontTest, LayoutWrapsBetweenWordsAndAligns) {
    TextStyle style;
    style.pixelSize = 20;
    TextLayout one = layoutText(*font, "Привет, world", style);
    EXPECT_EQ(one.lines, 1);
    EXPECT_GT(one.size.x, 80);

    style.wrapWidth = one.size.x * 0.7f;
    TextLayout wrapped = layoutText(*font, "Привет, world", style);
    EXPECT_EQ(wrapped.lines, 2);
    EXPECT_LE(wrapped.size.x, style.wrapWidth);
    // "world" starts the second line at the left edge.
    const GlyphQuad& w = wrapped.quads[7];
    // Seven quads precede this one, six letters and the comma, since the space has none; character
    // counts the space too, giving 8. It counts characters, as a byte offset would be 14.
    EXPECT_EQ(w.character, 8u);
    EXPECT_LT(w.min.x, 3);
    EXPECT_LT(w.max.y, -font->metrics(20).lineHeight * 0.5f);

    // A word longer than the width breaks between characters.
    style.wrapWidth = 30;
    EXPECT_GE(layoutText(*font, "WWWWWW", style).lines, 3);

    // Width 0 turns wrapping off, so the newline is the only break.
    style.wrapWidth = 0;
    style.align = TextAlign::Right;
    TextLayout right = layoutText(*font, "a\nlonger line", style);
    EXPECT_EQ(right.lines, 2);
    EXPECT_GT(right.quads[0].min.x, right.size.x * 0.8f);
}

TEST_F(FontTest, KerningTightensPairsThatNeedIt) {
    TextStyle style;
    style.pixelSize = 40;
    float apart = font->glyph(U'A', 40).advance + font->glyph(U'V', 40).advance;
    float kerned = layoutText(*font, "AV", style).size.x;
    // Equality is allowed, so a typeface without kerning for this pair passes too.
    EXPECT_LE(kerned, apart);
}

TEST_F(FontTest, InvalidUtf8ShowsReplacementsAndTextMeshIsDrawable) {
    TextStyle style;
    TextLayout l = layoutText(*font, std::string("ok\xff\xfe"), style);
    EXPECT_GE(l.quads.size(), 2u);
    Mesh mesh;
    buildTextMesh(layoutText(*font, "Vexa", style), 0.01f, TextAnchor::MiddleCenter, {1, 1, 0, 1}, mesh);
    // Four letters with four corners each.
    EXPECT_EQ(mesh.vertexCount(), 16);
    EXPECT_FALSE(mesh.problem().has_value());
    // Centred on its origin.
    EXPECT_NEAR(mesh.bounds().center.x, 0, 0.03f);
    EXPECT_NEAR(mesh.bounds().center.y, 0, 0.05f);
}

TEST(Font, NotAFontThrows) {
    EXPECT_THROW(Font::fromMemory({1, 2, 3}), FontError);
    EXPECT_THROW(Font::load("/nonexistent/font.ttf"), FontError);
}

}  // namespace
}  // namespace vexa
