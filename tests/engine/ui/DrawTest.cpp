/*
 * Checks what the UI draws by building it into a SpriteBatch and reading back the vertices: colour
 * markup, label layout and wrapping, sprite atlases, sprites and textures. Positions in the batch
 * are screen pixels, with the middle of the fixture's screen at (500, 300), while widget sizes are
 * in units. The vertices come four to a quad, so a count divided by 4 is the number of quads.
 * Tests that need real glyphs skip themselves when the font is not there.
 */
#include <algorithm>

#include "engine/assets/Package.h"
#include "engine/base/Text.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"
#include "engine/ui/Markup.h"
#include "tests/engine/ui/UiFixture.h"

namespace vexa::testing {
namespace {

TEST(UiMarkup, ColourCodesTakeNoRoomAndOtherBracketsPrint) {
    // A code is exactly six hex digits in either case, or a minus that ends the last colour.
    // "[ABC]", "[12345G]" and an unclosed bracket are ordinary text, and a minus with no colour
    // open still vanishes.
    struct Case {
        const char* in;
        const char* plain;
    } cases[] = {
        {"[FF0000]red[-] plain", "red plain"},
        {"[ABC] Tag", "[ABC] Tag"},
        {"[ffb627]gold", "gold"},
        {"[-]", ""},
        {"[12345G]x", "[12345G]x"},
        {"[00FF00]a[0000FF]b[-]c[-]d", "abcd"},
        {"[FF0000", "[FF0000"},
        {"Привет [4CD07D]мир[-]", "Привет мир"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stripMarkup(c.in), c.plain) << c.in;
        EXPECT_EQ(parseMarkup(c.in).plain, c.plain) << c.in;
    }
    // With the second argument false, codes are not read and print as they are.
    EXPECT_EQ(parseMarkup("[FF0000]x", false).plain, "[FF0000]x");
    MarkedText nested = parseMarkup("[00FF00]a[0000FF]b[-]c[-]d");
    ASSERT_EQ(nested.colours.size(), 4u);
    EXPECT_EQ(nested.colours[0], glm::vec3(0, 1, 0));
    EXPECT_EQ(nested.colours[1], glm::vec3(0, 0, 1));
    // Colours nest: the first minus ends blue and brings back green for c, the second ends green,
    // so d has no colour of its own.
    EXPECT_EQ(nested.colours[2], glm::vec3(0, 1, 0));
    EXPECT_FALSE(nested.colours[3]);
    EXPECT_EQ(parseMarkup("Ж[FF0000]ё").colours.size(), 2u) << "one entry per character, not per byte";
    // Channels are scaled to 255 and rounded: 0.714 gives 182, or B6, and 0.153 gives 39, or 27.
    EXPECT_EQ(colourCode({1, 0.714f, 0.153f}), "[FFB627]");
}

/// The colours of the glyph quads a label drew, in order.
std::vector<glm::u8vec4> glyphColours(const SpriteBatch& batch) {
    std::vector<glm::u8vec4> out;
    // One step per quad, reading its first vertex. The caller must see to it that only labels are
    // in the batch.
    for (std::size_t i = 0; i < batch.vertices().size(); i += 4) out.push_back(batch.vertices()[i].color);
    return out;
}

TEST_F(UiTest, ColoursCarryAcrossWrappedLinesAndClampedLabelsDropWhatDoesNotFit) {
    if (!hasFont()) GTEST_SKIP() << "the Play typeface is not installed";
    auto& label = make("l").addComponent<UILabel>();
    label.setOverflow(UILabel::Overflow::ResizeHeight);
    label.setSize({90, 0});
    label.setFontSize(20);
    label.setText("[FF0000]red red red red[-] ok");
    EXPECT_GE(label.lineCount(), 2);
    EXPECT_GT(label.height(), 40);
    SpriteBatch batch;
    ui.build(batch);
    auto colours = glyphColours(batch);
    // Four times "red" and one "ok" are 12 + 2 letters, so the first 12 quads are red and the last
    // two white.
    ASSERT_EQ(colours.size(), 14u);  // letters only; spaces draw nothing
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(colours[i], glm::u8vec4(255, 0, 0, 255)) << i;
    EXPECT_EQ(colours[12], glm::u8vec4(255, 255, 255, 255));

    label.setOverflow(UILabel::Overflow::ClampContent);
    // 24 units have room for one line of size 20, so the lines after it are left out and fewer
    // quads are drawn.
    label.setSize({90, 24});
    SpriteBatch clamped;
    ui.build(clamped);
    EXPECT_LT(clamped.vertices().size() / 4, 14u);

    label.setOverflow(UILabel::Overflow::ResizeFreely);
    label.setText("Wide text stays on one line");
    EXPECT_EQ(label.lineCount(), 1);
    // The box follows the text, rounded up so that no part of the last glyph falls outside.
    EXPECT_EQ(label.width(), static_cast<int>(std::ceil(label.printedSize().x)));

    // Shrinking keeps the box and the one line, and prints only as small as the box needs.
    label.setOverflow(UILabel::Overflow::ShrinkContent);
    label.setSize({90, 24});
    EXPECT_EQ(label.lineCount(), 1);
    // One unit over the box width of 90 is tolerated.
    EXPECT_LE(label.printedSize().x, 91.0f);
    EXPECT_EQ(label.width(), 90);
    label.setText("ok");
    const float small = label.printedSize().y;
    label.setOverflow(UILabel::Overflow::ClampContent);
    // "ok" has the same height with and without shrinking, so the smaller print of the long text
    // did not stick.
    EXPECT_FLOAT_EQ(label.printedSize().y, small) << "a text that fits is not shrunk";
}

TEST_F(UiTest, ALabelOverflowsWhenItsTextDoesNotFitItsBox) {
    if (!hasFont()) GTEST_SKIP() << "the Play typeface is not installed";
    Texture plate(4, 4);
    Object& button = make("button");
    auto& back = button.addComponent<UITexture>();
    back.texture = Ref<Texture>(plate);
    back.setSize({160, 40});
    auto& caption = make("caption", {0, 0}, &button).addComponent<UILabel>();
    caption.setFontSize(20);
    // What counts as the box depends on the mode. A ResizeFreely label has no limit of its own and
    // is held to its parent's 160 by 40, while a clamped label is held to its own size. Empty text
    // fits in its box.
    struct Case {
        UILabel::Overflow overflow;
        glm::ivec2 size;
        const char* text;
        bool overflows;
    } cases[] = {
        {UILabel::Overflow::ResizeFreely, {0, 0}, "Play", false},
        {UILabel::Overflow::ResizeFreely, {0, 0}, "Play with your friends tonight", true},
        {UILabel::Overflow::ClampContent, {150, 30}, "Play", false},
        {UILabel::Overflow::ClampContent, {150, 30}, "Play with your friends tonight", true},
        {UILabel::Overflow::ResizeHeight, {150, 0}, "Play with your friends tonight", false},
        {UILabel::Overflow::ClampContent, {150, 30}, "", false},
        // A word too wide for its line is cut in two, which reads as a fault even when it fits.
        {UILabel::Overflow::ResizeHeight, {60, 0}, "Unbreakable", true},
        {UILabel::Overflow::ResizeHeight, {60, 0}, "Go on", false},
        // A shrinking label prints a long name smaller, on its one line, and so fits.
        {UILabel::Overflow::ShrinkContent, {150, 30}, "Play with your friends tonight", false},
        {UILabel::Overflow::ShrinkContent, {150, 30}, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", false},
    };
    for (const Case& c : cases) {
        caption.setOverflow(c.overflow);
        caption.setSize(c.size);
        caption.setText(c.text);
        std::string why;
        EXPECT_EQ(caption.overflows(&why), c.overflows)
            << c.text << " " << static_cast<int>(c.overflow) << ": " << why;
        // A reason is given exactly when the label overflows.
        EXPECT_EQ(why.empty(), !c.overflows) << why;
    }
    // A label beside its parent, not in it, is not held to the parent's box.
    caption.setOverflow(UILabel::Overflow::ResizeFreely);
    caption.setText("Play with your friends tonight");
    // The button spans -80 to 80, so a caption centred at 400 is well outside it. The same text
    // overflowed in the cases above.
    caption.transform().setLocalPosition({400, 0, 0});
    EXPECT_FALSE(caption.overflows());
}

TEST_F(UiTest, TheWrapperBreaksWhereTheLabelWouldAndEachLineKeepsItsColour) {
    if (!hasFont()) GTEST_SKIP() << "the Play typeface is not installed";
    auto& label = make("chat").addComponent<UILabel>();
    label.setOverflow(UILabel::Overflow::ResizeHeight);
    label.setSize({120, 0});
    std::string text = "[FF0000]Alex:[-] [4CD07D]good game everyone, well played[-]";
    std::string wrapped = label.wrapText(text);
    label.setText(text);
    // The local string does not hide the namespace text here, because a name in front of :: is
    // looked up only among namespaces and types.
    std::vector<std::string> lines = text::split(wrapped, '\n');
    EXPECT_EQ(static_cast<int>(lines.size()), label.lineCount());
    // With fewer lines the checks on continued lines below would have little or nothing to look
    // at.
    ASSERT_GE(lines.size(), 3u);
    // The breaks take the place of blanks; nothing else of the text changes.
    std::string printed = stripMarkup(wrapped);
    std::replace(printed.begin(), printed.end(), '\n', ' ');
    EXPECT_EQ(printed, stripMarkup(text));
    // Starts at 1 because the first line opens with the red name. The red ends before any break,
    // so each later line is inside the green part.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind("[4CD07D]", 0), 0u)
            << lines[i] << ": a continued line opens its colour again";
        EXPECT_TRUE(parseMarkup(lines[i]).colours.front().has_value());
    }
    // Every line fits on its own.
    for (const auto& l : lines) {
        label.setText(l);
        EXPECT_EQ(label.lineCount(), 1) << l;
    }
    // A width of 0 means no limit, not a break after each character.
    label.setSize({0, 0});
    EXPECT_EQ(label.wrapText("no width, no breaks"), "no width, no breaks");
}

TEST_F(UiTest, TextIsLaidOutAtItsSizeOnTheScreen) {
    if (!hasFont()) GTEST_SKIP() << "the Play typeface is not installed";
    auto& label = make("l").addComponent<UILabel>();
    label.setText("Score");
    glm::vec2 atOne = label.printedSize();
    ui.setScreenSize({2000, 1200});  // two pixels a unit
    glm::vec2 atTwo = label.printedSize();
    EXPECT_NEAR(atTwo.x, atOne.x, 2) << "the same size in units";
    SpriteBatch batch;
    ui.build(batch);
    // Glyphs drawn at 40 pixels: an S about 28 pixels high, not a 14-pixel one stretched.
    const auto& v = batch.vertices();
    ASSERT_GE(v.size(), 4u);
    float h = v[1].position.y - v[0].position.y;
    // The glyph's height in the font atlas, from its uv span. If it equals the height on the
    // screen, each texel covers one pixel and the glyph is not stretched.
    float texels = (v[1].uv.y - v[0].uv.y) * static_cast<float>(font->atlas().height());
    EXPECT_NEAR(h, texels, 0.01f);
}

const char* sheet = R"({"sprites": {
    "panel": {"shape": "round", "size": [48, 48], "radius": 16, "border": 16},
    "dot": {"shape": "circle", "size": [20, 20]},
    "tick": {"shape": "check", "size": [24, 24]}
}})";

TEST(UiAtlas, SheetsPackShapesWithBordersIntoOneTexture) {
    auto atlas = SpriteAtlas::fromSheet("UI", Json::parse(sheet));
    EXPECT_TRUE(atlas->has("panel"));
    EXPECT_FALSE(atlas->has("nothing"));
    const SpriteData* p = atlas->find("panel");
    EXPECT_EQ(p->border, glm::ivec4(16));
    // rect holds x, y, width and height in pixels of the packed texture.
    EXPECT_EQ(glm::ivec2(p->rect.z, p->rect.w), glm::ivec2(48, 48));
    // Pictures never overlap.
    const SpriteData* d = atlas->find("dot");
    // Two rectangles are apart if they are clear of each other along at least one axis.
    bool apart = d->rect.x >= p->rect.x + p->rect.z || p->rect.x >= d->rect.x + d->rect.z ||
                 d->rect.y >= p->rect.y + p->rect.w || p->rect.y >= d->rect.y + d->rect.w;
    EXPECT_TRUE(apart);
    // A rounded corner is clear, its middle solid.
    const Texture& t = atlas->texture();
    EXPECT_EQ(t.pixel(p->rect.x, p->rect.y).a, 0);
    // The panel is 48 by 48 with corners of radius 16, so (0, 0) lies outside the curve and (24,
    // 24) is the middle.
    EXPECT_EQ(t.pixel(p->rect.x + 24, p->rect.y + 24).a, 255);

    // In turn: an unknown shape, a size with a zero side, a picture with no source to get it from,
    // and a sheet without sprites.
    const char* bad[] = {R"({"sprites": {"x": {"shape": "star", "size": [8, 8]}}})",
                         R"({"sprites": {"x": {"shape": "round", "size": [0, 8]}}})",
                         R"({"sprites": {"x": {"picture": "missing"}}})", R"({"pictures": []})"};
    for (const char* b : bad) EXPECT_THROW(SpriteAtlas::fromSheet("bad", Json::parse(b)), AtlasError) << b;
}

TEST(UiAtlas, APictureIsEnlargedBlockByBlockToItsScale) {
    // A 2x2 picture: one opaque red pixel at the bottom left, the rest clear.
    Image picture(2, 2);
    picture.setPixel(0, 0, {255, 0, 0, 255});
    // Returns null for a name it does not know, which is how a source reports a missing picture.
    auto source = [&](std::string_view name) -> const Image* { return name == "Dot" ? &picture : nullptr; };
    auto atlas = SpriteAtlas::fromSheet(
        "UI", Json::parse(R"({"sprites": {"dot": {"picture": "Dot", "scale": 3}}})"), source);
    const SpriteData* d = atlas->find("dot");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(glm::ivec2(d->rect.z, d->rect.w), glm::ivec2(6, 6));
    const Texture& t = atlas->texture();
    // Every pixel of the red block is fully red, and the next block is clear: no blending.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(t.pixel(d->rect.x + x, d->rect.y + y), glm::u8vec4(255, 0, 0, 255));
    // At scale 3 the red pixel covers 0 to 2 on both axes, so index 3 is the first of the clear
    // neighbour, to the right and above.
    EXPECT_EQ(t.pixel(d->rect.x + 3, d->rect.y).a, 0);
    EXPECT_EQ(t.pixel(d->rect.x, d->rect.y + 3).a, 0);
    for (const char* bad : {R"({"sprites": {"dot": {"picture": "Dot", "scale": 0}}})",
                            R"({"sprites": {"dot": {"picture": "Dot", "scale": 400}}})"})
        EXPECT_THROW(SpriteAtlas::fromSheet("bad", Json::parse(bad), source), AtlasError) << bad;
}

TEST_F(UiTest, SpritesDrawWholeSlicedOrFilledAndTexturesRepeat) {
    auto atlas = SpriteAtlas::fromSheet("UI", Json::parse(sheet));
    ui.setDefaultAtlas(atlas.get());
    auto& s = make("s").addComponent<UISprite>();
    s.setSpriteName("panel");
    EXPECT_EQ(s.nativeSize(), glm::ivec2(48, 48));
    s.setSize({200, 60});
    // A sliced sprite is a 3 by 3 grid: four corners, four edges and the middle. A fill of 0 draws
    // no quad at all, not one of zero width.
    struct Case {
        UISprite::Kind kind;
        float fill;
        std::size_t quads;
    } cases[] = {{UISprite::Kind::Simple, 1, 1},
                 {UISprite::Kind::Sliced, 1, 9},
                 {UISprite::Kind::Filled, 0.5f, 1},
                 {UISprite::Kind::Filled, 0, 0}};
    for (const auto& c : cases) {
        s.kind = c.kind;
        s.setFillAmount(c.fill);
        SpriteBatch batch;
        ui.build(batch);
        EXPECT_EQ(batch.vertices().size() / 4, c.quads) << static_cast<int>(c.kind);
        if (c.kind == UISprite::Kind::Filled && c.quads) {
            // Vertex 2 is the corner opposite vertex 0. The sprite is 200 wide around 500, so it
            // runs from 400 to 600 and half of it ends at 500.
            EXPECT_FLOAT_EQ(batch.vertices()[2].position.x, 500);
        }
    }
    s.makePixelPerfect();
    EXPECT_EQ(s.size(), glm::ivec2(48, 48));
    // A name that is not in the atlas draws nothing, which also keeps this sprite out of the
    // batches built for the texture below.
    s.setSpriteName("unknown");
    SpriteBatch none;
    ui.build(none);
    EXPECT_TRUE(none.vertices().empty());

    auto tex = std::make_unique<Texture>(4, 4);
    auto& t = make("t").addComponent<UITexture>();
    t.setSize({100, 100});
    SpriteBatch empty;
    ui.build(empty);
    EXPECT_TRUE(empty.vertices().empty()) << "no texture draws nothing";
    t.texture = Ref<Texture>(*tex);
    // The uv range goes to 3 across and 2 up, so one quad shows the texture repeated 3 by 2 times.
    t.uvRect = {0, 0, 3, 2};
    t.border = {-10, -20, -10, -20};
    SpriteBatch tiled;
    ui.build(tiled);
    ASSERT_EQ(tiled.vertices().size(), 4u);
    EXPECT_EQ(tiled.vertices()[2].uv, glm::vec2(3, 2));
    // Half of 100 is 50, and the borders of -10 and -20 push the corner out by 10 more across and
    // 20 more down.
    EXPECT_EQ(tiled.vertices()[0].position, glm::vec2(500 - 60, 300 - 70))
        << "negative borders reach outside";
}

TEST_F(UiTest, ThePanelsOfAScreenDrawInFewCalls) {
    if (!hasFont()) GTEST_SKIP() << "the Play typeface is not installed";
    auto atlas = SpriteAtlas::fromSheet("UI", Json::parse(sheet));
    ui.setDefaultAtlas(atlas.get());
    Object& panel = make("panel");
    panel.addComponent<UIPanel>();
    for (int i = 0; i < 20; ++i) {
        Object& row = box("row" + std::to_string(i), {0, static_cast<float>(i) * 20}, {100, 18}, 0, &panel);
        row.getComponent<UISprite>()->setSpriteName("panel");
        Object& text = make("text", {}, &row);
        auto& l = text.addComponent<UILabel>();
        l.setText("Row");
        // The row sprites are at depth 0, so all the text sorts after all the sprites and the
        // texture changes once, not once per row.
        l.setDepth(1);
    }
    SpriteBatch batch;
    ui.build(batch);
    EXPECT_EQ(batch.runs().size(), 2u) << "sprites first, then text: one run each";
}

TEST(UiAtlas, TheSpritesLoaderMakesAnAtlasFromASheet) {
    Runtime runtime(uiTypes());
    AssetLoaders loaders;
    addUiLoaders(loaders, runtime);
    const AssetLoader* load = loaders.find(AssetKind::Sprites);
    ASSERT_NE(load, nullptr);
    // The loader gets a view of these bytes, so they are held in a named string that outlives the
    // call.
    std::string text = sheet;
    auto asset = (*load)("UI", {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    auto* atlas = dynamic_cast<SpriteAtlas*>(asset.get());
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->names().size(), 3u);
    // Without content, as the content compiler tries a sheet, pictures stand in as one pixel.
    std::string withPicture = R"({"sprites": {"icon": {"picture": "Rifle", "border": 2}}})";
    auto tried =
        (*load)("Icons", {reinterpret_cast<const std::uint8_t*>(withPicture.data()), withPicture.size()});
    // Loading succeeds with no picture source, where fromSheet on its own throws for a picture it
    // cannot find.
    EXPECT_TRUE(dynamic_cast<SpriteAtlas*>(tried.get())->has("icon"));
}

}  // namespace
}  // namespace vexa::testing
