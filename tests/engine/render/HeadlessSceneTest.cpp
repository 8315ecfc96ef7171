/*
 * Draws whole frames, mostly into headless windows, reads the picture back and judges it by the
 * colour of chosen pixels. The tests go from a scene assembled by hand through FrameRenderer, to
 * the same drawing driven by Runtime and Display, then to sky faces, GUI depth and clicks, and
 * opening a window with and without a display. World points are turned into pixels by the camera
 * that drew them, so a probe follows the geometry. A window is created before anything draws, and
 * each picture is captured after the last layer it should show.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Font.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Gui.h"
#include "engine/render/Lines.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Particles.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderers.h"
#include "engine/render/Skinning.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "tests/PictureProbe.h"

namespace vexa {
namespace {

const char* playRegular = "/usr/share/fonts/truetype/play/Play-Regular.ttf";
const char* playBold = "/usr/share/fonts/truetype/play/Play-Bold.ttf";

/// Appends a box to the arrays: 24 vertices with uv per face, clockwise seen from outside.
void addBox(Mesh& mesh, glm::vec3 center, glm::vec3 size, glm::u8vec4 color, int bone = 0) {
    // Works on copies of the mesh arrays and writes them all back at the end, so several calls on
    // one mesh add up. The figure below is made of two boxes this way.
    auto v = mesh.vertices();
    auto n = mesh.normals();
    auto uv = mesh.uv();
    auto c = mesh.colors();
    auto w = mesh.boneWeights();
    auto t = mesh.triangles();
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& nrm : normals) {
        // up must not be parallel to the normal, or the cross product is zero and the face
        // collapses to a line. The top and bottom faces therefore take z.
        glm::vec3 up = std::abs(nrm.y) > 0 ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        glm::vec3 across = glm::cross(nrm, up);
        glm::vec3 half = size * 0.5f;
        // The products work per component, so each vector keeps only the half size along its own
        // axis. For the top of a 40 x 0.1 x 60 box, mid is 0.05 above the centre, du is (20, 0, 0)
        // and dv is (0, 0, 30).
        glm::vec3 mid = center + nrm * half, du = across * half, dv = up * half;
        // Taken before the insert, so the indices of this face start at its own first corner,
        // whatever the mesh held already.
        auto base = static_cast<std::uint32_t>(v.size());
        // The order is what makes the winding clockwise. For the normal (0, 0, -1) du points to +x
        // and dv to +y, so a viewer in front meets bottom left, top left, top right, bottom right.
        v.insert(v.end(), {mid - du - dv, mid - du + dv, mid + du + dv, mid + du - dv});
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        n.insert(n.end(), 4, nrm);
        c.insert(c.end(), 4, color);
        BoneWeight bw;
        // Only the first slot names the wanted bone; the weights keep the defaults of BoneWeight.
        bw.bones = {bone, 0, 0, 0};
        w.insert(w.end(), 4, bw);
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.setVertices(v);
    mesh.setNormals(n);
    mesh.setUV(uv);
    mesh.setColors(c);
    mesh.setBoneWeights(w);
    mesh.setTriangles(t);
}

/// A 16x16 pixel-art tile: a base colour with a darker pattern from `pattern`.
std::unique_ptr<Texture> tile(glm::u8vec4 base, glm::u8vec4 dark, bool (*pattern)(int x, int y)) {
    // pattern is a plain function pointer, so the lambdas passed in cannot capture anything.
    auto tex = std::make_unique<Texture>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) tex->setPixel(x, y, pattern(x, y) ? dark : base);
    return tex;
}

glm::vec3 rgb(const Image& img, glm::vec3 screen) {
    // The fraction is cut off, depth and alpha are dropped, and channels come out as 0 to 1. Here
    // y counts up from the bottom of the picture, unlike GUI coordinates.
    return glm::vec3(img.pixel(static_cast<int>(screen.x), static_cast<int>(screen.y))) / 255.0f;
}

TEST(HeadlessScene, DrawsALitFoggedSceneWithFigureParticlesLinesAndText) {
    std::unique_ptr<Window> window;
    WindowSettings ws;
    ws.headless = true;
    ws.size = {640, 400};
    try {
        window = std::make_unique<Window>(ws);
    } catch (const RenderError& e) {
        // FAIL returns from the test, so the code below can rely on having a window.
        FAIL() << e.what();
    }
    std::vector<std::string> errors;
    int receiver = log::addReceiver([&](std::string_view m, std::string_view, LogKind k) {
        // Errors logged while drawing are gathered here and checked after the frame, which catches
        // problems that do not throw.
        if (k == LogKind::Error) errors.emplace_back(m);
    });
    FrameRenderer renderer;
    glm::ivec2 size = window->drawableSize();

    // Materials.
    auto grassTex =
        tile({96, 186, 72, 255}, {70, 150, 52, 255}, [](int x, int y) { return (x * 7 + y * 3) % 11 < 2; });
    auto crateTex = tile({196, 142, 80, 255}, {120, 80, 40, 255}, [](int x, int y) {
        return x == 0 || y == 0 || x == 15 || y == 15 || y % 5 == 0 || x == y;
    });
    // Materials, meshes and draw items are linked by raw pointers, so the owning locals have to
    // live until the frame is drawn.
    auto grass = std::make_unique<Material>(ShaderKind::Standard);
    grass->setTexture(grassTex.get());
    // Each box face has uv from 0 to 1 whatever its size, so one tile covers 2 x 3 units on the 40
    // x 60 top of the ground.
    grass->textureScale = {20, 20};
    auto crate = std::make_unique<Material>(ShaderKind::Standard);
    crate->setTexture(crateTex.get());
    auto figureMat = std::make_unique<Material>(ShaderKind::Standard);
    auto sparks = std::make_unique<Material>(ShaderKind::Additive);
    auto dot = softDot();
    sparks->setTexture(dot.get());
    sparks->setColor("_TintColor", {1, 0.75f, 0.3f, 1});
    auto lineMat = std::make_unique<Material>(ShaderKind::Particle);
    auto textMat = std::make_unique<Material>(ShaderKind::Text);
    // Water, lava and glass: every surface shader gets compiled and drawn.
    auto waterTex =
        tile({70, 140, 220, 255}, {120, 190, 245, 255}, [](int x, int y) { return (x + 2 * y) % 7 == 0; });
    auto water = std::make_unique<Material>(ShaderKind::Water);
    water->setTexture(waterTex.get());
    water->setColor({1, 1, 1, 0.75f});
    water->textureScale = {3, 3};
    auto lavaTex =
        tile({250, 120, 20, 255}, {200, 40, 10, 255}, [](int x, int y) { return (x * x + y) % 5 == 0; });
    auto lava = std::make_unique<Material>(ShaderKind::Lava);
    lava->setTexture(lavaTex.get());
    auto glass = std::make_unique<Material>(ShaderKind::Transparent);
    glass->setColor({0.7f, 0.9f, 1, 0.35f});
    auto marker = std::make_unique<Material>(ShaderKind::Unlit);
    marker->setColor({1, 1, 1, 1});

    // Meshes.
    auto ground = std::make_unique<Mesh>();
    // The top lies exactly at y = 0 and the ground runs from z -10 to 50, so it starts behind the
    // camera.
    addBox(*ground, {0, -0.05f, 20}, {40, 0.1f, 60}, {255, 255, 255, 255});
    auto cube = std::make_unique<Mesh>();
    addBox(*cube, {0, 0, 0}, {1, 1, 1}, {255, 255, 255, 255});

    // A figure of a body and an arm that hangs down at rest and is raised sideways when posed.
    // Bone 0 is the body at the figure's origin, bone 1 the arm at the shoulder.
    const glm::vec3 shoulder(0.45f, 1.4f, 0);
    const int body = 0, arm = 1;
    auto figure = std::make_unique<Mesh>();
    addBox(*figure, {0, 1, 0}, {0.6f, 1, 0.4f}, {60, 110, 240, 255}, body);
    addBox(*figure, {0.45f, 1.0f, 0}, {0.2f, 0.8f, 0.2f}, {240, 60, 60, 255}, arm);
    glm::mat4 armRest = glm::translate(glm::mat4(1), shoulder);
    // A bind pose is the inverse of the bone's rest placement: it carries a vertex into bone
    // space, where the shoulder is the origin of the arm.
    figure->setBindPoses({glm::mat4(1), glm::inverse(armRest)});
    glm::mat4 figureAt = glm::translate(glm::mat4(1), {2.6f, 0, 0});
    // The rotation stands on the right, so it turns about the shoulder and not the figure's
    // origin. The arm's lower end at (0.45, 0.6) is (0, -0.8) from the shoulder, becomes (0.8, 0)
    // and lands at (1.25, 1.4).
    glm::mat4 armPosed = armRest * glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // The order must match the bone numbers given to addBox: body 0, arm 1.
    std::vector<glm::mat4> boneWorld{figureAt, figureAt * armPosed};
    // The figure's placement is part of both bone matrices and is passed here as well; the draw
    // item later uses the same figureAt, so the three have to agree.
    auto palette = skinPalette(boneWorld, figure->bindPoses(), figureAt);

    // Camera and world settings.
    CameraPass pass;
    pass.view.position = {0, 2.5f, -7};
    // Left-handed view: the camera looks along its +z, here from z -7 slightly down towards the
    // scene.
    pass.view.rotation =
        glm::quatLookAtLH(glm::normalize(glm::vec3(0, 1, 0) - pass.view.position), {0, 1, 0});
    // Must equal the size of the captured picture, because the probes below use worldToScreenPoint
    // results directly as pixel positions.
    pass.view.screenSize = size;
    const CameraView& cam = pass.view;

    RenderSettings settings;
    settings.fog.enabled = true;
    settings.fog.color = {0.72f, 0.84f, 0.96f, 1};
    // The horizon takes the fog colour, so distant ground and crates blend into the sky without an
    // edge.
    settings.sky.horizon = glm::vec3(toVec4(settings.fog.color));
    settings.fog.start = 8;
    settings.fog.end = 45;
    std::vector<LightData> lights;
    lights.push_back(
        {LightKind::Directional, {}, glm::normalize(glm::vec3(-0.5f, -1, 0.7f)), {1, 0.96f, 0.88f}, 0.9f});
    lights.push_back({LightKind::Point, {-1.2f, 1.2f, -1.2f}, {}, {1, 0.55f, 0.2f}, 2.5f, 4});
    // A negative intensity must not darken the scene, which a light of this range above the middle
    // would otherwise do.
    lights.push_back({LightKind::Point, {0, 5, 0}, {}, {1, 1, 1}, -3, 10});  // clamps to off

    // Particles: a fountain of sparks that has been running for a second.
    ParticleSettings ps;
    // 120 a second over 60 steps of 1/60 gives about two new sparks a step. With lifetimes of 0.6
    // to 1 second the earliest have already died, so the fountain has reached its steady state.
    ps.rate = 120;
    ps.lifetime = {0.6f, 1.0f};
    ps.speed = {2, 3};
    ps.size = {0.15f, 0.3f};
    ps.angle = 20;
    ps.radius = 0.1f;
    ps.gravity = 0.3f;
    ps.endColor = {1, 0.3f, 0.1f, 0};
    ParticleSimulation fountain(ps);
    // Turning by -90 degrees about x maps local +z to world +y, which points the emitter upwards.
    glm::mat4 fountainAt = glm::translate(glm::mat4(1), {-2.6f, 0.2f, 0}) *
                           glm::mat4_cast(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    for (int i = 0; i < 60; ++i) fountain.update(1.0f / 60, fountainAt);
    auto sparkMesh = std::make_unique<Mesh>();
    // Sparks and line are built for a given viewpoint, so the camera has to be placed before this
    // and the meshes rebuilt if it moves.
    fountain.buildMesh(*sparkMesh, cam, fountainAt);

    LineStrip line;
    line.points = {{-2.5f, 0.3f, -2.5f}, {2.5f, 0.3f, -2.5f}};
    line.startWidth = line.endWidth = 0.08f;
    line.startColor = line.endColor = {0.2f, 1, 1, 1};
    auto lineMesh = std::make_unique<Mesh>();
    line.buildMesh(*lineMesh, cam.position);

    ASSERT_TRUE(std::filesystem::exists(playBold));
    auto font = Font::load(playBold);
    TextStyle big;
    big.pixelSize = 48;
    auto textMesh = std::make_unique<Mesh>();
    buildTextMesh(layoutText(*font, "VEXA", big), 0.012f, TextAnchor::LowerCenter, {1, 0.71f, 0.15f, 1},
                  *textMesh);
    // The material samples the atlas owned by font, so font has to stay alive for as long as the
    // title is drawn.
    textMat->setTexture(&font->atlas());

    DrawList list;
    list.add({ground.get(), 0, grass.get(), glm::mat4(1), 0});
    list.add({cube.get(), 0, crate.get(),
              glm::translate(glm::mat4(1), {0, 0.5f, 0}) *
                  glm::mat4_cast(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0))),
              0});
    // A long row of crates into the fog, and some behind the camera that culling drops.
    for (int i = 0; i < 60; ++i)
        list.add({cube.get(), 0, crate.get(),
                  glm::translate(glm::mat4(1), {-6.0f + (i % 2) * 12, 0.5f, 2.0f + i}), 0});
    for (int i = 0; i < 20; ++i)
        list.add({cube.get(), 0, crate.get(), glm::translate(glm::mat4(1), {0, 0.5f, -20.0f - i}), 0});
    list.add({figure.get(), 0, figureMat.get(), figureAt, 0, palette});
    // The vertices of the sparks and the line are already in world space, hence the identity
    // matrix. The empty braces mean no bone palette, and the final true exempts the item from the
    // frustum test.
    list.add({sparkMesh.get(), 0, sparks.get(), glm::mat4(1), 0, {}, true});
    list.add({lineMesh.get(), 0, lineMat.get(), glm::mat4(1), 0, {}, true});
    glm::mat4 textAt = glm::translate(glm::mat4(1), {0, 1.35f, 0});
    list.add({textMesh.get(), 0, textMat.get(), textAt, 0});
    auto pool = std::make_unique<Mesh>();
    // Placed at y 0.02 the slab spans 0.01 to 0.03, just clear of the ground, so the two surfaces
    // do not share a plane and flicker.
    addBox(*pool, {0, 0, 0}, {3, 0.02f, 2}, {255, 255, 255, 255});
    list.add({pool.get(), 0, water.get(), glm::translate(glm::mat4(1), {-3.2f, 0.02f, 3.5f}), 0});
    list.add({cube.get(), 0, lava.get(), glm::translate(glm::mat4(1), {3.5f, 0.5f, 4.5f}), 0});
    list.add({cube.get(), 0, glass.get(), glm::translate(glm::mat4(1), {-1.6f, 0.5f, 1.5f}), 0});
    list.add({cube.get(), 0, marker.get(),
              glm::translate(glm::mat4(1), {1.6f, 0.15f, -1}) * glm::scale(glm::mat4(1), glm::vec3(0.3f)),
              0});

    // The interface layer: a theme panel with text in Latin and Cyrillic.
    auto uiFont = Font::load(playRegular);
    TextStyle label;
    label.pixelSize = 18;
    SpriteBatch ui;
    // With y counting up from the bottom, the panel takes y 336 to 384 of 400, near the top of the
    // picture.
    glm::vec2 panelLo(16, size.y - 64), panelHi(300, size.y - 16);
    ui.rect(nullptr, panelLo, panelHi, {0, 0, 1, 1}, {0x16, 0x20, 0x2E, 224});
    ui.text(*uiFont, layoutText(*uiFont, "Привет, Vexa! Score 1250", label), {28, size.y - 28.0f},
            {0xF2, 0xF5, 0xF9, 255});

    // The order of these calls is the order of the layers: the scene first, then the sprites in
    // pixel units over it.
    renderer.beginFrame(size, 1.0f);
    renderer.drawCameras(list, {&pass, 1}, settings, lights);
    renderer.drawSprites(ui, renderer.screenProjection());

    ImmediateGui gui(playRegular);
    GuiInput input;
    // The gui functions take no context argument; they add to the frame opened here until
    // endFrame. Their y counts down from the top, so this box sits in the upper right corner.
    gui.beginFrame(size, 1.0f / 60, input);
    gui::box({static_cast<float>(size.x) - 220, 12, 208, 54}, "Консоль");
    gui::label({static_cast<float>(size.x) - 210, 36, 190, 24}, "fps 60, draw calls ok");
    gui.endFrame();

    FrameStats stats = renderer.stats();
    // Taken after endFrame, so the picture holds the scene, the sprites and the GUI together.
    Image shot = window->capture();
    window->present();
    log::removeReceiver(receiver);

    const char* dir = std::getenv("VEXA_BUILD_DIR");
    // Without the variable the picture goes to the working directory; a null pointer must not
    // reach std::string.
    std::string path = std::string(dir ? dir : ".") + "/headless-scene.png";
    shot.savePng(path);
    std::printf("scene: %d draw calls for %d items in %d batches, %d culled, %lld triangles -> %s\n",
                stats.drawCalls, stats.items, stats.batches, stats.culled,
                static_cast<long long>(stats.triangles), path.c_str());

    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Batching: 63 crates in view share one call; the whole scene stays within a handful.
    EXPECT_EQ(stats.culled, 20);
    // The visible items make ten different pairs of mesh and material, which leaves a few calls
    // for the sky and the sprites. Without batching the crates alone would need sixty.
    EXPECT_LE(stats.drawCalls, 14);
    // The list holds 90 items: 60 crates in the row, 20 behind the camera and 10 others. Taking
    // off the 20 culled leaves 70.
    EXPECT_GE(stats.items, 70);

    // The sky at the top is blue above a paler horizon.
    glm::vec3 sky = rgb(shot, {size.x / 2.0f, size.y - 2.0f, 0});
    EXPECT_GT(sky.b, sky.r + 0.2f);

    // The crate in front is textured (planks differ) and lit: brown, not fog-grey.
    glm::vec3 cratePoint = cam.worldToScreenPoint({0, 0.35f, -0.5f});
    glm::vec3 c = rgb(shot, cratePoint);
    EXPECT_GT(c.r, c.b + 0.15f) << c.r << " " << c.g << " " << c.b;

    // The furthest crates fade into the fog colour.
    glm::vec3 far = rgb(shot, cam.worldToScreenPoint({-6, 0.5f, 60}));
    EXPECT_LT(glm::distance(far, glm::vec3(toVec4(settings.fog.color))), 0.12f);

    // The posed arm points sideways at shoulder height; where it hung at rest there is no red.
    auto redness = [](glm::vec3 p) { return p.r - std::max(p.g, p.b); };
    // Given in the figure's own space and moved by figureAt. The raised arm spans x 0.45 to 1.25
    // at height 1.4, and z -0.1 is its front side.
    glm::vec3 raised = cam.worldToScreenPoint(glm::vec3(figureAt * glm::vec4(1.1f, 1.4f, -0.1f, 1)));
    // Inside the resting arm, which spans y 0.6 to 1.4, and beside the body, which ends at x 0.3.
    // Red would show here if the pose were ignored.
    glm::vec3 hanging = cam.worldToScreenPoint(glm::vec3(figureAt * glm::vec4(0.45f, 0.7f, -0.1f, 1)));
    EXPECT_GT(best(shot, glm::vec2(raised), 2, redness), 0.3f);
    EXPECT_LT(best(shot, glm::vec2(hanging), 2, redness), 0.1f);
    // The body is blue.
    glm::vec3 chest = rgb(shot, cam.worldToScreenPoint(glm::vec3(figureAt * glm::vec4(0, 1, -0.2f, 1))));
    EXPECT_GT(chest.b, chest.r + 0.2f);

    // Sparks glow warm above the fountain.
    glm::vec3 sparkAt = cam.worldToScreenPoint({-2.6f, 1.2f, 0});
    // White scores 1 with this formula, so 1.2 cannot be reached by brightness alone; blue has to
    // stay low.
    EXPECT_GT(best(shot, glm::vec2(sparkAt), 12, [](glm::vec3 p) { return p.r + p.g - p.b; }), 1.2f);

    // The line is cyan where it crosses the middle.
    glm::vec3 lineAt = cam.worldToScreenPoint({0, 0.3f, -2.5f});
    // Greys score 0 and the line's own colour 1.6, so half of that is still clearly cyan.
    EXPECT_GT(best(shot, glm::vec2(lineAt), 2, [](glm::vec3 p) { return p.g + p.b - 2 * p.r; }), 0.8f);

    // The 3D title is amber above the crate.
    glm::vec3 titleAt = cam.worldToScreenPoint({-0.6f, 1.55f, 0});
    EXPECT_GT(best(shot, glm::vec2(titleAt), 10, [](glm::vec3 p) { return p.r - p.b; }), 0.6f);

    // Lava glows orange, water is blue, the unlit marker is pure white.
    glm::vec3 lavaAt = rgb(shot, cam.worldToScreenPoint({3.5f, 0.5f, 4.0f}));
    EXPECT_GT(lavaAt.r, lavaAt.b + 0.4f);
    glm::vec3 waterAt = rgb(shot, cam.worldToScreenPoint({-3.2f, 0.04f, 3.5f}));
    EXPECT_GT(waterAt.b, waterAt.r + 0.1f);
    glm::vec3 markerAt = rgb(shot, cam.worldToScreenPoint({1.6f, 0.15f, -1.15f}));
    // Reaching nearly the full sum of 3 needs no shading and no fog; the marker is about 6.5 units
    // from the camera, nearer than the fog start of 8.
    EXPECT_GT(markerAt.r + markerAt.g + markerAt.b, 2.9f);

    // The panel is the theme's dark blue at 88 % over the sky, and its text is light.
    glm::vec3 panel = rgb(shot, {panelHi.x - 6, panelLo.y + 6, 0});
    // Read at the same height just right of the panel, because the sky changes with height.
    // Blending this colour with the panel colour at 224/255 gives the expected value.
    glm::vec3 skyBehind = rgb(shot, {panelHi.x + 6, panelLo.y + 6, 0});
    glm::vec3 expected = glm::mix(skyBehind, glm::vec3(0x16, 0x20, 0x2E) / 255.0f, 224 / 255.0f);
    EXPECT_LT(glm::distance(panel, expected), 0.03f);
    EXPECT_GT(best(shot, {120, size.y - 40.0f}, 14, [](glm::vec3 p) { return p.r + p.g + p.b; }), 2.4f);
}

/// Draws an overlay from the GUI callback, as the console does.
class GuiProbe : public Component {
public:
    int calls = 0;

protected:
    void onGui() override {
        // Counts the callbacks; the test expects exactly one for each frame.
        ++calls;
        gui::setDepth(1);
        gui::box({10, 10, 200, 60}, "Overlay");
        gui::setColor({1, 0.2f, 0.2f, 1});
        gui::label({20, 40, 180, 24}, "Красный текст");
    }
};

TEST(HeadlessScene, TheRunningFrameDrawsCamerasComponentsAndTheGui) {
    WindowSettings ws;
    ws.headless = true;
    ws.size = {320, 240};
    Window window(ws);
    static bool registered = false;
    // The type registry outlives the test, so the static flag keeps registration to a single time
    // even when the test is repeated in one process. It has to happen before the components are
    // added.
    if (!registered) {
        registerRenderTypes(types());
        types().add<GuiProbe>("GuiProbe");
        registered = true;
    }
    Runtime runtime(types());
    RenderWorld world(runtime);
    // Locals are destroyed in reverse order, so the display goes before the world, runtime and
    // window it was built on.
    Display display(runtime, world, window, playRegular);
    world.settings.fog.enabled = true;
    world.settings.fog.color = {0.8f, 0.8f, 0.9f, 1};

    Object& eye = runtime.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 1, -5});
    eye.addComponent<Camera>();
    Object& sun = runtime.createObject("Sun");
    sun.transform().setRotation(glm::quatLookAtLH(glm::normalize(glm::vec3(0.3f, -1, 0.5f)), {0, 1, 0}));
    auto& sunLight = sun.addComponent<Light>();
    sunLight.kind = LightKind::Directional;

    auto cubeMesh = std::make_unique<Mesh>();
    addBox(*cubeMesh, {0, 0, 0}, {1, 1, 1}, {255, 255, 255, 255});
    Material green;
    green.setColor({0.3f, 0.85f, 0.4f, 1});
    Object& cube = runtime.createObject("Cube");
    // At the camera's height and straight ahead of it, so the front face at z -0.5 fills the
    // middle of the picture.
    cube.transform().setPosition({0, 1, 0});
    cube.addComponent<MeshFilter>().sharedMesh = cubeMesh.get();
    cube.addComponent<MeshRenderer>().setSharedMaterial(&green);
    auto& probe = runtime.createObject("Console").addComponent<GuiProbe>();

    Image shot;
    // One step after the GUI order, so the overlay is already in the picture. The hook runs in
    // each of the three frames and the last capture remains.
    int captureHook = runtime.addHook(
        Stage::draw, [&] { shot = display.capture(); }, Display::guiOrder + 1);
    for (int i = 0; i < 3; ++i) runtime.frame(1.0 / 60);
    runtime.removeHook(captureHook);
    ASSERT_FALSE(shot.empty());
    shot.savePng(std::string(std::getenv("VEXA_BUILD_DIR") ? std::getenv("VEXA_BUILD_DIR") : ".") +
                 "/headless-frame.png");

    EXPECT_EQ(probe.calls, 3);
    // The resolution list always has a default entry at index 1.
    EXPECT_GE(window.resolutions().size(), 2u);
    Camera& cam = *eye.getComponent<Camera>();
    glm::vec3 c = rgb(shot, cam.worldToScreenPoint({0, 1, -0.5f}));
    EXPECT_GT(c.g, c.r + 0.2f) << c.r << " " << c.g << " " << c.b;
    // The overlay box sits at the top left (GUI pixels count from the top) with its red label.
    glm::vec3 box = rgb(shot, {150, 240 - 20.0f, 0});
    EXPECT_LT(box.r + box.g + box.b, 1.0f);
    // The label covers GUI rows 40 to 64, so 52 is its middle.
    EXPECT_GT(best(shot, {60, 240 - 52.0f}, 12, [](glm::vec3 p) { return p.r - p.g; }), 0.4f);
    EXPECT_GE(display.lastStats().drawCalls, 3);

    // Without a camera the screen clears to one colour.
    destroy(eye);
    // A full frame passes before the captured one, so the camera is gone by the time the picture
    // is taken.
    runtime.frame(1.0 / 60);
    // This capture follows the camera step directly, so it shows the clear colour of that step.
    captureHook = runtime.addHook(
        Stage::draw, [&] { shot = display.capture(); }, Display::camerasOrder + 1);
    runtime.frame(1.0 / 60);
    glm::vec3 empty = rgb(shot, {160, 120, 0});
    // The numbers are 0x16, 0x20 and 0x2E over 255, the same dark blue as the panel in the first
    // test.
    EXPECT_LT(glm::distance(empty, glm::vec3(0.086f, 0.125f, 0.18f)), 0.02f);
}

TEST(HeadlessScene, ASkyBoxShowsTheFaceOfEachDirection) {
    WindowSettings ws;
    ws.headless = true;
    ws.size = {64, 64};
    Window window(ws);
    FrameRenderer renderer;
    // The index is the face number in Material::skyFaces, and the Look table below pairs the
    // numbers with +x, -x, +y, -y, +z and -z.
    const std::array<glm::u8vec4, 6> colors{{{255, 0, 0, 255},
                                             {0, 255, 0, 255},
                                             {0, 0, 255, 255},
                                             {255, 255, 0, 255},
                                             {255, 0, 255, 255},
                                             {0, 255, 255, 255}}};
    std::vector<std::unique_ptr<Texture>> faces;
    Material sky(ShaderKind::Sky);
    for (std::size_t i = 0; i < 6; ++i) {
        // The material is given a raw pointer. The textures are held through unique_ptr, so their
        // addresses stay put when the vector grows.
        faces.push_back(std::make_unique<Texture>(4, 4, colors[i]));
        sky.setTexture(Material::skyFaces[i], faces.back().get());
    }
    RenderSettings settings;
    struct Look {
        glm::vec3 direction;
        std::size_t face;
    };
    // Up and down lean by 0.001 towards z, because a look direction parallel to the up vector (0,
    // 1, 0) leaves the rotation undefined.
    for (const Look& look : {Look{{1, 0, 0}, 0}, Look{{-1, 0, 0}, 1}, Look{{0, 1, 0.001f}, 2},
                             Look{{0, -1, 0.001f}, 3}, Look{{0, 0, 1}, 4}, Look{{0, 0, -1}, 5}}) {
        CameraPass pass;
        pass.skybox = &sky;
        pass.view.rotation = glm::quatLookAtLH(glm::normalize(look.direction), {0, 1, 0});
        pass.view.screenSize = window.drawableSize();
        renderer.beginFrame(window.drawableSize(), 0);
        // With no items and no lights only the sky is drawn. Each face has a single flat colour,
        // so the centre pixel can be compared exactly.
        renderer.drawCameras(DrawList{}, {&pass, 1}, settings, {});
        Image shot = window.capture();
        EXPECT_EQ(shot.pixel(32, 32), colors[look.face]) << look.face;
        window.present();
    }
}

TEST(HeadlessScene, GuiLowerDepthIsInFrontAndButtonsClickUnderTheScale) {
    WindowSettings ws;
    ws.headless = true;
    ws.size = {200, 100};
    Window window(ws);
    ImmediateGui gui(playRegular);
    FrameRenderer renderer;
    glm::ivec2 size = window.drawableSize();
    // Runs one complete frame with the given input, reports the button through clicked and returns
    // the picture. Button state has to carry over between calls, so all of them share one gui.
    auto frame = [&](const GuiInput& input, bool& clicked) {
        renderer.beginFrame(size, 0);
        renderer.clear({0, 0, 0, 1});
        gui.beginFrame(size, 1.0f / 60, input);
        // Drawn first but at depth 0: in front of the box drawn later at depth 5.
        gui::setDepth(0);
        gui::drawTexture({10, 10, 40, 40}, nullptr);
        gui::setColor({0, 1, 0, 1});
        gui::box({10, 10, 40, 40});
        gui::setDepth(5);
        gui::setColor({1, 0, 0, 1});
        gui::box({30, 10, 40, 40});
        // Colour and depth stay set until changed, so both are put back before the button is
        // drawn.
        gui::setColor({1, 1, 1, 1});
        gui::setDepth(0);
        // A button placed in units of a half-size layout, scaled up twice.
        gui::setMatrix(glm::mat3(2, 0, 0, 0, 2, 0, 0, 0, 1));
        clicked = gui::button({60, 10, 30, 15}, "OK");
        gui.endFrame();
        Image shot = window.capture();
        window.present();
        return shot;
    };
    bool clicked = false;
    GuiInput idle;
    Image shot = frame(idle, clicked);
    // Where the boxes overlap (x 30..50, from the top y 10..50) the green one shows.
    glm::vec3 overlap = rgb(shot, {40, static_cast<float>(size.y) - 30, 0});
    EXPECT_GT(overlap.g, overlap.r) << overlap.r << " " << overlap.g;
    // The green box ends at x 50 and the red one runs from 30 to 70, so only red can show at 65.
    glm::vec3 redOnly = rgb(shot, {65, static_cast<float>(size.y) - 30, 0});
    EXPECT_GT(redOnly.r, redOnly.g);

    // Press and release over the button's scaled place (pixels 120..180, 20..50).
    GuiInput press;
    // The mouse is given in window pixels. Divided by the scale of 2 it is (75, 17.5), inside the
    // button's 60 to 90 by 10 to 25.
    press.mouse = {150, 35};
    press.buttons[0] = true;
    GuiInput release = press;
    release.buttons[0] = false;
    // A click needs three frames in this order: hover, press, release. It is reported only in the
    // frame of the release.
    frame(release, clicked);  // hover first
    EXPECT_FALSE(clicked);
    frame(press, clicked);
    EXPECT_FALSE(clicked);
    EXPECT_TRUE(gui.wantsPointer());
    frame(release, clicked);
    EXPECT_TRUE(clicked);
    // Outside the scaled button nothing clicks.
    press.mouse = release.mouse = {100, 35};
    frame(press, clicked);
    frame(release, clicked);
    EXPECT_FALSE(clicked);
}

TEST(HeadlessScene, UnderADisplayARealWindowDrawsAndOffersResolutions) {
    const char* display = std::getenv("DISPLAY");
    // A variable that is set but empty counts as no display.
    if (!display || !*display) GTEST_SKIP() << "no display; run under Xvfb to check the real window";
    WindowSettings ws;
    ws.size = {320, 200};
    ws.vsync = false;
    Window window(ws);
    EXPECT_FALSE(window.isHeadless());
    EXPECT_NE(window.describe().find("x11"), std::string::npos) << window.describe();
    FrameRenderer renderer;
    renderer.beginFrame(window.drawableSize(), 0);
    renderer.clear({0, 1, 0, 1});
    EXPECT_EQ(window.capture().pixel(5, 5), glm::u8vec4(0, 255, 0, 255));
    window.present();
    auto sizes = window.resolutions();
    ASSERT_GE(sizes.size(), 2u);
    // Sizes are sorted by area, smallest first. Starting at 1 keeps i - 1 from wrapping below
    // zero.
    for (std::size_t i = 1; i < sizes.size(); ++i)
        EXPECT_LE(sizes[i - 1].x * sizes[i - 1].y, sizes[i].x * sizes[i].y);
    window.setFullscreen(true);
    window.setFullscreen(false);
    // The assertion above guarantees that index 1 exists. This and the fullscreen switches are
    // only required not to throw.
    window.setResolution(sizes[1], false);
}

TEST(HeadlessScene, WithoutADisplayAWindowIsOneClearError) {
    // A visible window needs a display; with none the error says so in one line.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // The reverse of the test above: it runs only where neither variable names a display.
    if ((display && *display) || (wayland && *wayland)) GTEST_SKIP() << "a display is present";
    WindowSettings ws;
    ws.headless = false;
    try {
        Window w(ws);
        // Reached only if the constructor did not throw, so a window that opens here fails the
        // test.
        FAIL() << "a window opened without a display";
    } catch (const RenderError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("no display"), std::string::npos) << what;
        EXPECT_EQ(what.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace vexa
