// A scene drawn through the whole game host, offscreen: a textured box figure compiled from its
// text source and animated by a clip, a spark fountain, and the panel that shows every widget.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "apps/shared/GameHost.h"
#include "apps/shared/Registration.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widget.h"
#include "tests/OfflineHost.h"
#include "tests/PictureProbe.h"
#include "tools/content/ContentCompiler.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

// A figure of six parts. Its shirt and face are tiles, so the texture shows in the picture.
const char* figureModel = R"(// a figure that waves
scale 0.0625
colors s f0c8a0  h 5a3a22  b 3d9bff  d 1c4f9a  p 2b2f3a  k 16202e  w f2f5f9  r f0524f
tile shirt 4 4
  bbbb
  bddb
  bddb
  bbbb
tile face 6 6
  hhhhhh
  ssssss
  swksws
  ssssss
  srrrrs
  ssssss
part body at 0 12 0
  box 0 3 0  8 6 4  shirt
part head parent body at 0 6 0
  box 0 3 0  6 6 6  s  front=face back=h top=h
part armL parent body at -5 5.5 0
  box 0 -3 0  2 6 2  r
part armR parent body at 5 5.5 0
  box 0 -3 0  2 6 2  r
part legL parent body at -2 0 0
  box 0 -6 0  3 12 3  p
part legR parent body at 2 0 0
  box 0 -6 0  3 12 3  p
clips Wave
)";

// The right arm swings up and down over a second while the legs step.
const char* waveClip = R"({"name": "Wave", "length": 1, "loop": true, "tracks": {
  "armR": {"r": [0, 0, 0, 60, 0.5, 0, 0, 150, 1, 0, 0, 60]},
  "legL": {"r": [0, 25, 0, 0, 0.5, -25, 0, 0, 1, 25, 0, 0]},
  "legR": {"r": [0, -25, 0, 0, 0.5, 25, 0, 0, 1, -25, 0, 0]}}}
)";

std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HostPicture, AnAnimatedTexturedFigureSparksAndEveryWidgetDrawTogether) {
    const char* dir = std::getenv("VEXA_BUILD_DIR");
    ASSERT_NE(dir, nullptr);
    const fs::path build = dir;
    const fs::path work = build / "host-picture";
    fs::remove_all(work);
    fs::create_directories(work / "content/packages/Showcase");
    std::ofstream(work / "content/packages/Showcase/Figure.model") << figureModel;
    std::ofstream(work / "content/packages/Showcase/Wave.clip") << waveClip;

    GameHost host(testing::offlineOptions(build, work / "data"));
    testing::LoggedErrors logged;
    try {
        host.openWindow(true);
    } catch (const RenderError& e) {
        FAIL() << e.what();
    }
    ASSERT_TRUE(host.start());
    host.frame(1.0 / 60);
    // The first scene's own screens (login, loading) would cover the picture.
    if (Object* screens = host.runtime().find("UI")) screens->setActive(false);

    // The figure goes through the content compiler as any model would.
    AssetLoaders loaders;
    addAllLoaders(loaders, host.runtime());
    ContentCompiler compiler(types(), loaders);
    auto result = compiler.run({.source = work / "content", .output = work / "out", .force = true});
    ASSERT_TRUE(result.ok()) << result.errors.front();
    host.library().add(Package::fromBytes("Showcase", readFile(work / "out/Showcase.vxp")));
    host.frame(1.0 / 60);

    Runtime& runtime = host.runtime();
    Object& eye = runtime.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({-1.2f, 1.3f, -3.6f});
    eye.transform().setRotation(glm::quatLookAtLH(
        glm::normalize(glm::vec3(-1.2f, 0.9f, 0) - glm::vec3(-1.2f, 1.3f, -3.6f)), {0, 1, 0}));
    eye.addComponent<Camera>();
    Object& sun = runtime.createObject("Sun");
    sun.transform().setRotation(glm::quatLookAtLH(glm::normalize(glm::vec3(0.4f, -1, 0.6f)), {0, 1, 0}));
    sun.addComponent<Light>().kind = LightKind::Directional;

    auto figureTemplate = host.library().findAsset("Figure", AssetKind::Template).as<Template>();
    ASSERT_TRUE(figureTemplate);
    auto wave = host.library().findAsset("Wave", AssetKind::Clip).as<AnimationClipAsset>();
    ASSERT_TRUE(wave);
    // The figure faces forward, along +z, so it is turned to the camera.
    Object& figure = runtime.instantiate(*figureTemplate, {-1.8f, 0, 0},
                                         glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    auto& animation = figure.addComponent<Animation>();
    animation.clips.push_back(wave);

    auto dot = softDot();
    Material sparks(ShaderKind::Additive);
    sparks.setTexture(dot.get());
    sparks.setColor("_TintColor", {1, 0.75f, 0.3f, 1});
    Object& fountain = runtime.createObject("Fountain");
    fountain.transform().setPosition({-3.2f, 0.1f, 0});
    fountain.transform().setRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    auto& particles = fountain.addComponent<ParticleSystem>();
    particles.settings.rate = 120;
    particles.settings.lifetime = {0.6f, 1.0f};
    particles.settings.speed = {2, 3};
    particles.settings.size = {0.06f, 0.12f};
    particles.settings.angle = 20;
    particles.settings.radius = 0.05f;
    particles.settings.gravity = 0.3f;
    particles.settings.endColor = {1, 0.3f, 0.1f, 0};
    particles.setSharedMaterial(Ref<Material>(sparks));

    Object& root = runtime.createObject("UI Root");
    root.addComponent<UIRoot>().manualHeight = 720;
    auto galleryTemplate = host.library().findAsset("WidgetGallery", AssetKind::Template).as<Template>();
    ASSERT_TRUE(galleryTemplate);
    Object& gallery = runtime.instantiate(*galleryTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0), &root);
    gallery.transform().setLocalPosition({180, 0, 0});
    gallery.transform().setLocalScale(glm::vec3(0.7f));

    // Two pictures a quarter of a swing apart: the arm has moved between them.
    Display& display = *host.display();
    Image shot;
    int hook = runtime.addHook(
        Stage::draw, [&] { shot = display.capture(); }, Display::guiOrder + 1000);
    for (int i = 0; i < 45; ++i) host.frame(1.0 / 60);  // the arm half raised, on its way down
    Image first = shot;
    for (int i = 0; i < 15; ++i) host.frame(1.0 / 60);  // the arm lowest
    runtime.removeHook(hook);
    logged.stop();
    ASSERT_FALSE(first.empty());
    first.savePng((build / "host-scene.png").string());
    shot.savePng((build / "host-scene-later.png").string());
    std::printf("host scene: %d draw calls -> %s\n", display.lastStats().drawCalls,
                (build / "host-scene.png").string().c_str());

    EXPECT_TRUE(logged.errors.empty()) << logged.errors.front();
    EXPECT_TRUE(animation.isPlaying());
    Camera& cam = *eye.getComponent<Camera>();

    // The shirt's tile shows both of its blues on the chest.
    glm::vec2 chest(cam.worldToScreenPoint({-1.8f, 0.95f, -0.13f}));
    auto light = [](glm::vec3 p) { return p.b - p.r + p.g; };
    auto dark = [](glm::vec3 p) { return p.b - p.r - p.g; };
    EXPECT_GT(best(first, chest, 6, light), 0.8f);
    EXPECT_GT(best(first, chest, 6, dark), 0.1f);
    // The swung arm is somewhere else in the two pictures.
    int changed = 0;
    glm::vec2 shoulder(cam.worldToScreenPoint({-1.8f - 0.31f, 1.1f, 0}));
    for (int y = -40; y <= 40; ++y)
        for (int x = -40; x <= 40; ++x) {
            int px = static_cast<int>(shoulder.x) + x, py = static_cast<int>(shoulder.y) + y;
            if (px >= 0 && py >= 0 && px < first.width() && py < first.height() &&
                first.pixel(px, py) != shot.pixel(px, py))
                ++changed;
        }
    EXPECT_GT(changed, 100);
    // Sparks add warm light above the fountain, where the sky alone is bluer than red.
    glm::vec2 sparkAt(cam.worldToScreenPoint({-3.2f, 0.9f, 0}));
    EXPECT_GT(best(first, sparkAt, 14, [](glm::vec3 p) { return p.r - p.b; }), 0.02f);
    EXPECT_LT(best(first, {sparkAt.x, first.height() - 4.0f}, 14, [](glm::vec3 p) { return p.r - p.b; }), 0);
    // The main button of the panel is the money gold.
    glm::vec2 play(gallery.findChild("Play")->transform().position());
    EXPECT_GT(best(first, play, 20,
                   [](glm::vec3 p) { return -glm::distance(p, glm::vec3(0xFF, 0xB6, 0x27) / 255.0f); }),
              -0.06f);
}

}  // namespace
}  // namespace vexa
