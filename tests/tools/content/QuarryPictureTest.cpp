// Draws the first map as the game would see it, from eye height and from above, with the cube set's
// atlases and the baked vertex light, and saves both pictures beside the build for a look.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/world/BlockScript.h"
#include "game/world/CubeGen.h"
#include "game/world/CubeGenAssets.h"
#include "game/world/Registration.h"
#include "game/world/WorldCubes.h"
#include "tools/content/CubeSet.h"
#include "tools/content/MapScript.h"

namespace vexa {
namespace {

// Both the input source-dir.txt and the saved pictures are looked up under this folder; without
// VEXA_BUILD_DIR it is the working directory.
std::string buildDir() {
    const char* dir = std::getenv("VEXA_BUILD_DIR");
    return dir ? dir : ".";
}

// A file that cannot be opened gives an empty string and no error, so a missing map reaches the
// parser as empty text.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Both tests share this one registry; the flag keeps the second call from registering the same
// types again.
TypeRegistry& pictureTypes() {
    static TypeRegistry types;
    static bool done = false;
    if (!done) {
        done = true;
        registerRenderTypes(types);
        registerPhysicsTypes(types);
        map::registerWorldTypes(types);
    }
    return types;
}

// source-dir.txt holds the path of the source tree. Its trailing newline or spaces must go, or
// they would end up in the middle of the map's path.
MapScript quarry() {
    std::string source = readText(buildDir() + "/source-dir.txt");
    while (!source.empty() && (source.back() == '\n' || source.back() == ' ')) source.pop_back();
    return MapScript::parse(readText(source + "/content/packages/Quarry/Quarry.map"));
}

TEST(QuarryPicture, LooksRightFromEyeHeightAndFromAbove) {
    const MapScript script = quarry();
    ASSERT_TRUE(script.ok()) << script.errors.front();

    // Declared first, so it is destroyed after the textures, materials and renderer below. A
    // machine that cannot draw offscreen skips the test here, before a log receiver or a static
    // reference is set that would need undoing.
    std::unique_ptr<Window> window;
    try {
        WindowSettings ws;
        ws.headless = true;
        ws.size = {960, 540};
        window = std::make_unique<Window>(ws);
    } catch (const RenderError& e) {
        GTEST_SKIP() << "no offscreen drawing here: " << e.what();
    }
    std::vector<std::string> errors;
    // The receiver writes into the local `errors` by reference, so it has to be removed before the
    // test returns. No fatal assertion stands between here and the removal.
    const int receiver = log::addReceiver([&](std::string_view m, std::string_view, LogKind k) {
        if (k == LogKind::Error) errors.emplace_back(m);
    });

    // No frame is run in this test: the meshes are drawn just as LoadWorld leaves them.
    Runtime runtime(pictureTypes(), {.playing = false});
    auto& assets = runtime.createObject("CubeSet").addComponent<map::CubeGenAssets>();
    assets.blockTypes = cubeset::blockTypes();
    assets.gameItemsGO.resize(117);
    map::CubeGen::ASS = &assets;
    auto& world = runtime.createObject("WorldCubes").addComponent<map::WorldCubes>();
    map::CubeGen::WCS = &world;
    EXPECT_EQ(world.LoadWorld(script.mapFile()), 0);

    Texture opaqueAtlas(cubeset::paintAtlas(0));
    opaqueAtlas.atlasTile = 16;
    Texture glassAtlas(cubeset::paintAtlas(1));
    glassAtlas.atlasTile = 16;
    Image ripples(16, 16);
    // Light texels fall where x + 2y divides by 7: x = 0, 7, 14 in row 0, then 5, 12 in row 1 and
    // 3, 10 in row 2, which makes slanted streaks.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ripples.setPixel(
                x, y,
                (x + 2 * y) % 7 == 0 ? glm::u8vec4(120, 190, 245, 255) : glm::u8vec4(60, 120, 200, 255));
    Texture waterTex(ripples);
    Material opaque(ShaderKind::Unlit);
    opaque.setTexture(&opaqueAtlas);
    Material glass(ShaderKind::Transparent);
    glass.setTexture(&glassAtlas);
    Material water(ShaderKind::Water);
    water.setTexture(&waterTex);
    water.setColor({1, 1, 1, 0.7f});

    DrawList list;
    // Counted so that a world that loaded without its blocks fails the test instead of giving an
    // empty picture.
    int blocks = 0;
    for (int bx = 0; bx < world.nBlocksX; ++bx)
        for (int bz = 0; bz < world.nBlocksZ; ++bz) {
            auto block = world.blockAt(bx, 0, bz);
            if (!block) continue;
            ++blocks;
            // Slots without a mesh are passed over. The list keeps plain pointers to mesh and
            // material, so the world and the materials above must outlive the drawing.
            auto add = [&](const Ref<Object>& o, const Material& m) {
                if (Mesh* mesh = map::BlockScript::meshOf(o))
                    list.add({mesh, 0, &m, o->transform().localToWorld(), 0});
            };
            for (const auto& slot : block->solidMeshObjects) add(slot, opaque);
            add(block->transMeshObject, glass);
            add(block->waterMeshObject, water);
        }
    EXPECT_EQ(blocks, 16);

    FrameRenderer renderer;
    const glm::ivec2 size = window->drawableSize();
    RenderSettings settings;
    settings.fog.enabled = true;
    settings.fog.color = {0.72f, 0.84f, 0.96f, 1};
    // Horizon and fog share one colour, so far ground fades into the sky without an edge. The
    // search for holes below also takes this colour as the sky's.
    settings.sky.horizon = glm::vec3(settings.fog.color.r, settings.fog.color.g, settings.fog.color.b);
    settings.fog.start = 30;
    settings.fog.end = 120;
    std::vector<LightData> lights{
        {LightKind::Directional, {}, glm::normalize(glm::vec3(-0.2f, -0.5f, -0.2f)), {1, 0.97f, 0.9f}, 0.8f}};

    struct Shot {
        const char* name;
        glm::vec3 eye, target;
    } shots[] = {
        {"quarry-eye.png", {9, 5.6f, 52}, {32, 3, 30}},
        {"quarry-pit.png", {22, 3.6f, 38}, {30, 3, 26}},
        {"quarry-above.png", {32, 70, 31.9f}, {32, 0, 32}},
    };
    for (const Shot& shot : shots) {
        // Fog belongs to eye height; from high above it would only grey the picture.
        settings.fog.enabled = std::string_view(shot.name) != "quarry-above.png";
        CameraPass pass;
        pass.view.position = shot.eye;
        // For the picture from above the direction is (0, -70, 0.1) before normalizing. The tenth
        // in z keeps it from being parallel to the up vector, where their cross product would
        // vanish and leave the rotation undefined.
        pass.view.rotation = glm::quatLookAtLH(glm::normalize(shot.target - shot.eye), {0, 1, 0});
        pass.view.screenSize = size;
        renderer.beginFrame(size, 1.0f);
        renderer.drawCameras(list, {&pass, 1}, settings, lights);
        // Captured before present, while the frame just drawn is still the current one.
        Image picture = window->capture();
        window->present();
        picture.savePng(buildDir() + "/" + shot.name);
        if (std::string_view(shot.name) == "quarry-above.png") {
            // Seen from above the whole yard is ground: no pixel inside the rim shows the sky.
            const glm::vec3 sky = glm::vec3(settings.fog.color.r, settings.fog.color.g, settings.fog.color.b);
            // Samples 23 by 23 points at height 4 and reads the pixel each one lands on. The sky
            // is about (184, 214, 245) in bytes: that pixel counts as a hole, while (170, 214,
            // 245) is 0.053 away and does not.
            int holes = 0;
            for (int x = 10; x <= 54; x += 2)
                for (int z = 10; z <= 54; z += 2) {
                    const glm::vec3 p = pass.view.worldToScreenPoint({x, 4, z});
                    const glm::vec3 c =
                        glm::vec3(picture.pixel(static_cast<int>(p.x), static_cast<int>(p.y))) / 255.0f;
                    if (glm::distance(c, sky) < 0.05f) ++holes;
                }
            EXPECT_EQ(holes, 0);
        }
    }
    log::removeReceiver(receiver);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // These are statics, and the objects they refer to belong to this test's runtime; the next
    // test must not find them still set.
    map::CubeGen::ASS.reset();
    map::CubeGen::WCS.reset();
}

// The character controller walks the baked cubes from spawn point to spawn point: across the yard,
// up the red camp's stairs onto its roof, and down into the pit by its step.
TEST(QuarryWalk, TheControllerWalksFromSpawnToSpawn) {
    const MapScript script = quarry();
    ASSERT_TRUE(script.ok()) << script.errors.front();
    Runtime runtime(pictureTypes());
    // Refers to the runtime and is declared after it, so it is destroyed first.
    Physics physics(runtime);
    auto& assets = runtime.createObject("CubeSet").addComponent<map::CubeGenAssets>();
    assets.blockTypes = cubeset::blockTypes();
    assets.gameItemsGO.resize(117);
    map::CubeGen::ASS = &assets;
    auto& world = runtime.createObject("WorldCubes").addComponent<map::WorldCubes>();
    map::CubeGen::WCS = &world;
    world.LoadWorld(script.mapFile());
    // The cube colliders, as the block template's mesh objects carry them.
    for (int bx = 0; bx < world.nBlocksX; ++bx)
        for (int bz = 0; bz < world.nBlocksZ; ++bz) {
            auto block = world.blockAt(bx, 0, bz);
            if (!block) continue;
            // Solid and glass meshes get colliders; the water mesh is left out, so water does not
            // hold the walker up.
            std::vector<Ref<Object>> parts(block->solidMeshObjects.begin(), block->solidMeshObjects.end());
            parts.push_back(block->transMeshObject);
            for (const auto& o : parts) {
                Mesh* mesh = map::BlockScript::meshOf(o);
                if (!mesh) continue;
                auto data = std::make_shared<MeshData>();
                data->vertices = mesh->vertices();
                data->indices = mesh->drawableTriangles(0);
                o->addComponent<MeshCollider>().setTriangles(std::move(data));
            }
        }

    // A cell is centred on its coordinates, so its floor lies half a unit lower: the spawn cell
    // (13, 7, 11) gives feet at y 6.5.
    auto feetOf = [](map::Int3 cell) { return glm::vec3(cell.x, cell.y - 0.5f, cell.z); };
    // Takes the point from the map itself, so a spawn that was moved is reported by its cell. The
    // failure is not fatal: the walk then goes on with the origin.
    auto spawnAt = [&](int x, int y, int z) {
        for (const auto& s : script.spawns)
            if (s.cell == map::Int3(x, y, z)) return feetOf(s.cell);
        ADD_FAILURE() << "no spawn point at " << x << ", " << y << ", " << z;
        return glm::vec3(0);
    };
    // Waypoints steer by x and z only; of their heights, just the last one's is checked, at the
    // end.
    struct Walk {
        const char* what;
        glm::vec3 from;
        std::vector<glm::vec3> waypoints;  // the last is the other spawn point
    } walks[] = {
        {"across the yard", spawnAt(8, 4, 54), {spawnAt(8, 4, 32)}},
        {"onto the red roof", spawnAt(32, 4, 8), {{21, 3.5f, 11}, spawnAt(13, 7, 11)}},
        {"into the pit", spawnAt(32, 4, 56), {{31.5f, 3.5f, 46}, {31.5f, 1.5f, 36}, spawnAt(22, 2, 40)}},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.what);
        Object& avatar = runtime.createObject("Avatar");
        avatar.transform().setPosition(walk.from + glm::vec3(0, 0.05f, 0));
        auto& controller = avatar.addComponent<CharacterController>();
        controller.setRadius(0.35f);
        controller.setHeight(1.8f);
        // Half the height of 1.8 below a centre at 0.95 puts the capsule's bottom 0.05 above the
        // avatar's position, which therefore stands for the feet.
        controller.setCenter({0, 0.95f, 0});
        float vy = 0;
        std::size_t next = 0;
        // At most 2400 frames, 40 seconds of game time, so a walker that gets stuck fails the
        // check on `next` below instead of looping forever.
        for (int frame = 0; frame < 60 * 40 && next < walk.waypoints.size(); ++frame) {
            runtime.frame(1.0 / 60);
            const glm::vec3 at = avatar.transform().position();
            const glm::vec3 goal = walk.waypoints[next];
            glm::vec2 to(goal.x - at.x, goal.z - at.z);
            // Leaving here when close also keeps a zero vector from reaching normalize below.
            if (glm::length(to) < 0.25f) {
                ++next;
                continue;
            }
            // Four units a second is about 0.067 a frame, well within the 0.25 that counts as
            // arrival, so a waypoint is not stepped over.
            const glm::vec2 step = glm::normalize(to) * std::min(4.0f / 60, glm::length(to));
            vy -= 20.0f / 60;
            const CollisionFlags flags = controller.move({step.x, vy / 60, step.y});
            // A small downward speed instead of zero presses the next move against the floor, so
            // that `below` goes on being reported while walking.
            if (flags.below) vy = -1;
            // Must follow the line above, which would otherwise overwrite the jump. With 20 units
            // of gravity a speed of 7 rises about 1.17 units, enough for a step one cube high.
            if (flags.below && flags.sides) vy = 7;  // a step too high to walk: jump it
        }
        EXPECT_EQ(next, walk.waypoints.size());
        const glm::vec3 end = avatar.transform().position();
        // Arrival is judged in the plane alone, so the height tells standing on the roof at 6.5
        // from standing in the yard at 3.5.
        EXPECT_NEAR(end.y, walk.waypoints.back().y, 0.3f);
        avatar.destroy();
    }
    map::CubeGen::ASS.reset();
    map::CubeGen::WCS.reset();
}

}  // namespace
}  // namespace vexa
