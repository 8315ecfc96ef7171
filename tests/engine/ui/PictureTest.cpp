/*
 * Draws a whole panel of widgets into a headless window, saves the result as a PNG and checks
 * pixels and draw calls. The built-in package supplies fonts, sprites and the panel's template, so
 * it has to be built before the test runs. The order matters: the window comes first, then the
 * runtime, loaders and library, then the UI with its fonts and atlas, and only then the objects.
 * World positions in the UI are pixels here, so a transform's position tells where to hover and
 * which pixel to read.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/AssetLibrary.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "tests/engine/ui/UiFixture.h"

namespace vexa::testing {
namespace {

/// A small map picture made here: sea, a quay and a row of houses.
std::unique_ptr<Texture> harbourPicture() {
    auto t = std::make_unique<Texture>(64, 36);
    for (int y = 0; y < 36; ++y) {
        for (int x = 0; x < 64; ++x) {
            glm::u8vec4 c = y < 14 ? glm::u8vec4(40, 110, 180, 255) : glm::u8vec4(120, 190, 235, 255);
            // Lighter specks on the sea, 11 pixels apart in a row and shifted by three from one
            // row to the next.
            if (y < 14 && (x + y * 3) % 11 == 0) c = {80, 150, 215, 255};
            if (y >= 14 && y < 17) c = {150, 140, 120, 255};
            // Each house takes 9 of 12 columns, leaving a gap of 3, and the two colours alternate.
            // At x = 13 the house number is 1, so it gets the red one.
            if (y >= 17 && y < 27 && x % 12 < 9)
                c = (x / 12) % 2 ? glm::u8vec4(230, 120, 90, 255) : glm::u8vec4(240, 220, 170, 255);
            t->setPixel(x, y, c);
        }
    }
    t->filter = TextureFilter::Pixel;
    return t;
}

TEST(UiPicture, OnePanelWithEveryWidgetDrawsInTheThemeInFewCalls) {
    const char* dir = std::getenv("VEXA_BUILD_DIR");
    std::string build = dir ? dir : ".";
    std::ifstream in(build + "/packages/builtin.vxp", std::ios::binary);
    ASSERT_TRUE(in) << "the built-in package is built with the tests";
    // The extra brackets round the first iterator keep this from being read as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    WindowSettings ws;
    ws.headless = true;
    ws.size = {1280, 720};
    std::unique_ptr<Window> window;
    try {
        // Made before the runtime and the UI, so it is destroyed after them, as locals go in
        // reverse order.
        window = std::make_unique<Window>(ws);
    } catch (const RenderError& e) {
        // A failure to open the window ends the test as failed; it is not skipped.
        FAIL() << e.what();
    }
    std::vector<std::string> errors;
    int receiver = log::addReceiver([&](std::string_view m, std::string_view, LogKind k) {
        // Only errors and exceptions are kept, so other log messages don't fail the test.
        if (k == LogKind::Error || k == LogKind::Exception) errors.emplace_back(m);
    });

    Runtime runtime(uiTypes());
    AssetLoaders loaders;
    addSceneLoaders(loaders, runtime);
    addRenderLoaders(loaders);
    addUiLoaders(loaders, runtime);
    AssetLibrary library(runtime, loaders);
    runtime.setContent(&library);
    // The bytes are moved into the package, so the vector is not to be read after this.
    library.setBuiltIn(Package::fromBytes("builtin", std::move(bytes)));
    UISystem ui(runtime);
    glm::ivec2 size = window->drawableSize();
    ui.setScreenSize(size);
    auto regular = library.loadBuiltIn("Play", AssetKind::Font).as<Font>();
    auto bold = library.loadBuiltIn("PlayBold", AssetKind::Font).as<Font>();
    ASSERT_TRUE(regular && bold);
    ui.setDefaultFont(regular.tryGet());
    ui.setBoldFont(bold.tryGet());
    auto atlas = library.loadBuiltIn("UI", AssetKind::Sprites).as<SpriteAtlas>();
    ASSERT_TRUE(atlas);
    ui.setDefaultAtlas(atlas.tryGet());
    // Sprites copied from the package's textures keep their pixels.
    const SpriteData* plate = atlas->find("plate");
    ASSERT_NE(plate, nullptr);
    // The last two numbers of the rectangle are its width and height, so adding 8 to each corner
    // coordinate below reads the middle of the plate, which must be opaque.
    EXPECT_EQ(glm::ivec2(plate->rect.z, plate->rect.w), glm::ivec2(16, 16));
    EXPECT_EQ(atlas->texture().pixel(plate->rect.x + 8, plate->rect.y + 8).a, 255);

    Object& root = runtime.createObject("UI Root");
    // A height of 600 units on a 720 pixel window makes 1.2 pixels to the unit, the factor used in
    // the pixel checks below.
    root.addComponent<UIRoot>().manualHeight = 600;
    auto tpl = library.findAsset(std::type_index(typeid(Template)), "WidgetGallery").as<Template>();
    ASSERT_TRUE(tpl);
    Object& gallery = runtime.instantiate(*tpl, glm::vec3(0), glm::quat(1, 0, 0, 0), &root);
    gallery.transform().setLocalPosition(glm::vec3(0));
    gallery.transform().setLocalScale(glm::vec3(1));
    // A round window beside the panel: only the disc inside its square is drawn.
    Object& round = runtime.createObject("Round");
    round.setParent(&root, false);
    round.transform().setLocalPosition({-450, 220, 0});
    auto& roundPanel = round.addComponent<UIPanel>();
    roundPanel.clipping = UIPanel::Clipping::Ellipse;
    roundPanel.clipRegion = {0, 0, 80, 80};
    Object& disc = runtime.createObject("Disc");
    disc.setParent(&round, false);
    auto& discSprite = disc.addComponent<UISprite>();
    discSprite.setSpriteName("plate");
    discSprite.setSize({80, 80});
    discSprite.setColor({1, 0, 0, 1});
    auto map = harbourPicture();
    // The texture is only referred to, and map still owns it, so map has to live until the panel
    // has been drawn.
    gallery.findChild("Map")->getComponent<UITexture>()->texture = Ref<Texture>(*map);
    // A frame runs before any position is read, so the root's scale and the layout are in place
    // when the quit button is looked up.
    runtime.frame(1.0 / 60);

    // Hover the quit button, scroll the list a little.
    auto* quit = gallery.findChild("Quit");
    glm::vec2 quitPixel = glm::vec2(quit->transform().position());
    ui.mouseAt(quitPixel);
    gallery.findChild("Scores")->getComponent<UIScrollView>()->setDragAmount(0, 0.25f);
    for (int i = 0; i < 5; ++i) runtime.frame(1.0 / 60);
    // The quit button must still be hovered after five more frames and the scrolling of the list.
    EXPECT_EQ(ui.hoveredObject(), quit);

    FrameRenderer renderer;
    renderer.beginFrame(size, 1);
    CameraPass pass;
    pass.clear = ClearMode::SolidColor;
    pass.background = {0.05f, 0.08f, 0.13f, 1};
    pass.view.screenSize = size;
    DrawList nothing;
    // The draw list is empty, so this pass only fills the window with the background colour. The
    // UI is then drawn on top.
    renderer.drawCameras(nothing, {&pass, 1}, RenderSettings{}, {});
    ui.draw(renderer);
    // Captured before it is presented, so this is the picture just drawn.
    Image shot = window->capture();
    window->present();
    log::removeReceiver(receiver);
    std::string path = build + "/ui-gallery.png";
    shot.savePng(path);
    std::printf("ui: %d draw calls -> %s\n", ui.drawCalls(), path.c_str());

    EXPECT_TRUE(errors.empty()) << errors.front();
    // One atlas and two typefaces: the whole panel takes a handful of calls.
    EXPECT_LE(ui.drawCalls(), 12);
    // The panel's colour shows between the widgets, and the main button is the money gold.
    auto near = [](glm::u8vec4 a, glm::ivec3 b) {
        // Each channel may be off by up to 13, which leaves room for blending and rounding.
        return glm::all(glm::lessThan(glm::abs(glm::ivec3(a) - b), glm::ivec3(14)));
    };
    glm::vec2 play = glm::vec2(gallery.findChild("Play")->transform().position());
    EXPECT_TRUE(
        near(shot.pixel(static_cast<int>(play.x) - 60, static_cast<int>(play.y) + 16), {0xFF, 0xB6, 0x27}));
    // This point is 108 units above the panel's middle, which is 129.6 pixels.
    glm::vec2 gap = glm::vec2(gallery.transform().position()) + glm::vec2(0, 1.2f * 108);
    EXPECT_TRUE(near(shot.pixel(static_cast<int>(gap.x), static_cast<int>(gap.y)), {0x14, 0x1D, 0x2A}))
        << glm::ivec4(shot.pixel(static_cast<int>(gap.x), static_cast<int>(gap.y))).r;
    const glm::ivec2 centre = glm::ivec2(glm::vec2(round.transform().position()));
    // This gives 43 pixels. The square reaches 48 from its middle, so a point 43 across and 43 up
    // is inside it, but it is about 61 away in a straight line and so outside the disc's radius of
    // 48.
    const int corner = static_cast<int>(0.45f * 80 * 1.2f);  // 600 units fill 720 pixels
    const glm::u8vec4 inside = shot.pixel(centre.x, centre.y);
    EXPECT_TRUE(inside.r > 180 && inside.g < 40 && inside.b < 40)
        << "the disc is drawn: " << glm::ivec4(inside).r;
    // With the red sprite clipped away, the background shows: 0.05, 0.08 and 0.13 of 255 are about
    // 13, 20 and 33.
    EXPECT_TRUE(near(shot.pixel(centre.x + corner, centre.y + corner), {13, 20, 33}))
        << "the square's corner is clipped: "
        << glm::ivec4(shot.pixel(centre.x + corner, centre.y + corner)).r;
}

}  // namespace
}  // namespace vexa::testing
