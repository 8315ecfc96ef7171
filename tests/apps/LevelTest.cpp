// The baked levels as the game loads them: their scenes come up from their packages with cube
// colliders, spawn points and a navigation mesh that joins every spawn point, an avatar's
// controller walks from spawn point to spawn point, and pictures of each are saved for a look.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "apps/shared/GameHost.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/base/Log.h"
#include "engine/navigation/NavComponents.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "game/actors/ActionAreaScript.h"
#include "game/actors/ItemPropsScript.h"
#include "game/core/Vexa.h"
#include "game/match/WorldHolderScript.h"
#include "tests/OfflineHost.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

/// The levels the content builds, each with the spawn tags it must carry.
const char* const levels[] = {"Quarry", "Harbour"};

std::vector<std::uint8_t> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

fs::path buildDir() {
    const char* dir = std::getenv("VEXA_BUILD_DIR");
    return dir ? dir : "build";
}

/// A game host with a window for pictures, a level loaded from its package.
class LevelHost {
public:
    explicit LevelHost(const std::string& level, bool window) {
        host = std::make_unique<GameHost>(
            testing::offlineOptions(buildDir(), buildDir() / ("level-test-" + std::to_string(getpid()))));
        if (window) host->openWindow(true);
        started = host->start("Entry");
        host->library().add(Package::fromBytes(level, readFile(buildDir() / "packages" / (level + ".vxp"))));
        host->runtime().loadScene(level);
        host->frame(1.0 / 60);
    }
    ~LevelHost() {
        logged.stop();
        host.reset();
        std::error_code ec;
        fs::remove_all(buildDir() / ("level-test-" + std::to_string(getpid())), ec);
    }
    Runtime& runtime() { return host->runtime(); }

    std::vector<Object*> spawns() {
        std::vector<Object*> found;
        runtime().forEachObject(false, [&](Object& o) {
            if (o.tag().rfind("Respawn", 0) == 0) found.push_back(&o);
        });
        return found;
    }

    std::unique_ptr<GameHost> host;
    testing::LoggedErrors logged;
    bool started = false;
};

TEST(Levels, EveryMapLoadsWithCollidersSpawnsAndANavigationMeshJoiningItsSpawns) {
    for (const char* level : levels) {
        SCOPED_TRACE(level);
        LevelHost game(level, false);
        ASSERT_TRUE(game.started);
        int colliders = 0;
        bool builders = false;
        game.runtime().forEachObject(true, [&](Object& o) {
            builders = builders || o.name() == "WorldCubes";
            auto c = o.getComponent<MeshCollider>();
            if (c && o.layer() == 8 && c->sharedMesh() && c->sharedMesh()->vertexCount() > 0) ++colliders;
        });
        EXPECT_GT(colliders, 0);
        // The world that built the level is not in it.
        EXPECT_FALSE(builders);

        const auto spawns = game.spawns();
        ASSERT_GE(spawns.size(), 6u);
        int red = 0, blue = 0;
        for (Object* s : spawns) {
            red += s->tag() == "RespawnRed";
            blue += s->tag() == "RespawnBlue";
        }
        EXPECT_GE(red, 3);
        EXPECT_GE(blue, 3);

        const Navigation* navigation = Navigation::of(game.runtime());
        ASSERT_NE(navigation, nullptr);
        ASSERT_NE(navigation->mesh(), nullptr);
        for (Object* from : spawns)
            for (Object* to : spawns) {
                if (from == to) continue;
                const NavPath path =
                    navigation->findPath(from->transform().position(), to->transform().position());
                EXPECT_EQ(path.status, NavPath::Status::Complete) << from->name() << " to " << to->name();
            }
        EXPECT_TRUE(game.logged.errors.empty()) << game.logged.errors.front();
    }
}

TEST(Levels, TheLevelHolderCarriesTheBakedValues) {
    struct Case {
        const char* level;
        glm::ivec3 ladder;  // a ladder cell, or y -1 for none
        glm::ivec3 water;   // a water cell
        int areaId;         // an action area's id
        AAType kind;
        std::size_t samples;
    } cases[] = {
        {"Quarry", {31, 3, 25}, {38, 1, 38}, 2, AAType::lift, 0},
        {"Harbour", {0, -1, 0}, {45, 1, 40}, 1, AAType::doorHorizontal, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelHost game(c.level, false);
        WorldHolderScript* holder = Vexa::WHS.tryGet();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->sizeX, 64);
        EXPECT_EQ(holder->sizeZ, 64);
        EXPECT_TRUE(holder->minimap.tx);
        EXPECT_TRUE(holder->battleCameraPos);
        EXPECT_EQ(holder->GetCubePhysType(glm::vec3(c.water)), CubePhys::water);
        EXPECT_EQ(holder->GetCubePhysType(glm::vec3(10, 8, 10)), CubePhys::air);
        if (c.ladder.y >= 0) {
            EXPECT_EQ(holder->GetCubePhysType(glm::vec3(c.ladder)), CubePhys::ledder);
        }
        // Items keep their packed cube ids, and each is found by it.
        ASSERT_FALSE(holder->gameItems.empty());
        for (const auto& item : holder->gameItems) {
            ASSERT_TRUE(item);
            EXPECT_EQ(holder->FindItem(item->id), &item->object());
        }
        // The minimap is the level from straight above: ground in the middle, not the sky behind.
        const Image& minimap = holder->minimap.tx->image();
        ASSERT_EQ(minimap.width(), minimap.height());
        minimap.savePng((buildDir() / fmt::format("level-{}-minimap.png", c.level)).string());
        const glm::u8vec4 middle = minimap.pixel(minimap.width() / 2 + 20, minimap.height() / 2 + 20);
        const glm::u8vec4 sky = minimap.pixel(0, 0);
        EXPECT_NE(middle, sky);
        EXPECT_EQ(holder->minimap.center, glm::vec2(128, 128));
        EXPECT_EQ(holder->minimap.mapscale, glm::vec2(4, 4));
        Object* area = holder->FindAA(c.areaId);
        ASSERT_NE(area, nullptr);
        auto mechanism = area->getComponent<ActionAreaScript>();
        EXPECT_EQ(mechanism->type, c.kind);
        EXPECT_EQ(mechanism->AAsamples.size(), c.samples);
        for (const auto& sample : mechanism->AAsamples) EXPECT_TRUE(sample);
        if (c.kind == AAType::lift) {
            // Its volume came with the scene: a convex trigger over the box.
            auto volume = area->getComponent<MeshCollider>();
            ASSERT_TRUE(volume);
            EXPECT_TRUE(volume->isTrigger());
            ASSERT_TRUE(volume->sharedMesh());
            EXPECT_EQ(volume->sharedMesh()->bounds().size(), glm::vec3(1, 3, 1));
        }
        EXPECT_TRUE(game.logged.errors.empty()) << game.logged.errors.front();
    }
}

/// The brightness baked into the cube meshes at the upward faces whose centre lies nearest `at`.
float floorLight(Runtime& runtime, glm::vec3 at) {
    float best = 1e9f, light = -1;
    runtime.forEachObject(false, [&](Object& o) {
        if (o.layer() != 8) return;
        auto filter = o.getComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh) return;
        const Mesh& mesh = *filter->sharedMesh;
        const auto vertices = mesh.vertices();
        const auto colors = mesh.colors();
        const auto normals = mesh.normals();
        const glm::mat4 m = o.transform().localToWorld();
        for (std::size_t i = 0; i < vertices.size() && i < normals.size(); ++i) {
            if (normals[i].y < 0.9f) continue;
            const glm::vec3 p = glm::vec3(m * glm::vec4(vertices[i], 1));
            const float d = glm::distance(p, at);
            if (d < best) {
                best = d;
                light = (colors[i].r + colors[i].g + colors[i].b) / 3.0f;
            }
        }
    });
    return light;
}

TEST(Levels, TheLightIsBakedIntoTheCubes) {
    LevelHost game("Quarry", false);
    // The open yard is lit by the sky; the middle of the red camp's house, under its roof, is
    // darker; the corner of its floor against two walls is darker still.
    const float yard = floorLight(game.runtime(), {20, 3.5f, 20});
    const float room = floorLight(game.runtime(), {11.4f, 6.5f, 11.4f});
    const float corner = floorLight(game.runtime(), {6.6f, 6.5f, 6.6f});
    std::printf("light: yard %.0f, room %.0f, corner %.0f\n", yard, room, corner);
    EXPECT_GT(yard, 200);
    EXPECT_LT(room, yard - 40);
    EXPECT_GT(room, 20);
    EXPECT_LT(corner, room);
}

/// Walks the avatar's controller along the corners of a path, jumping where a step stops it.
/// Returns where it ended.
glm::vec3 walk(Runtime& runtime, const std::vector<glm::vec3>& corners, glm::vec3 from) {
    Object& avatar = runtime.createObject("Walker");
    avatar.transform().setPosition(from + glm::vec3(0, 0.05f, 0));
    auto& controller = avatar.addComponent<CharacterController>();
    controller.setRadius(0.35f);
    controller.setHeight(1.8f);
    controller.setCenter({0, 0.95f, 0});
    constexpr float speed = 5, gravity = 20, jump = 7.5f, dt = 1.0f / 60;
    float vy = 0;
    std::size_t next = 1;
    int stuck = 0;
    glm::vec3 last = from;
    for (int frame = 0; frame < 60 * 90 && next < corners.size(); ++frame) {
        runtime.frame(dt);
        const glm::vec3 at = avatar.transform().position();
        const glm::vec3 goal = corners[next];
        const glm::vec2 to(goal.x - at.x, goal.z - at.z);
        if (glm::length(to) < 0.3f) {
            ++next;
            continue;
        }
        const glm::vec2 step = glm::normalize(to) * std::min(speed * dt, glm::length(to));
        vy -= gravity * dt;
        const CollisionFlags flags = controller.move({step.x, vy * dt, step.y});
        if (flags.below) vy = -1;
        // Stopped at a step or a ledge above the next corner: jump, as a player would.
        stuck = glm::distance(at, last) < speed * dt * 0.3f ? stuck + 1 : 0;
        if (flags.below && (flags.sides || stuck > 3 || goal.y > at.y + 0.6f)) vy = jump;
        last = at;
    }
    const glm::vec3 end = avatar.transform().position();
    avatar.destroy();
    runtime.frame(dt);
    return end;
}

TEST(Levels, TheCharacterControllerWalksFromSpawnToSpawn) {
    for (const char* level : levels) {
        SCOPED_TRACE(level);
        LevelHost game(level, false);
        const auto spawns = game.spawns();
        ASSERT_FALSE(spawns.empty());
        const Navigation* navigation = Navigation::of(game.runtime());
        ASSERT_TRUE(navigation && navigation->mesh());
        // From the first spawn point to every other, and from each team's first to the other's.
        for (Object* to : spawns) {
            if (to == spawns.front()) continue;
            SCOPED_TRACE(to->name());
            const glm::vec3 a = spawns.front()->transform().position(), b = to->transform().position();
            const NavPath path = navigation->findPath(a, b);
            ASSERT_EQ(path.status, NavPath::Status::Complete);
            const glm::vec3 end = walk(game.runtime(), path.corners, a);
            EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(b.x, b.z)), 0.6f);
            EXPECT_NEAR(end.y, b.y, 0.4f);
        }
        EXPECT_TRUE(game.logged.errors.empty()) << game.logged.errors.front();
    }
}

TEST(Levels, PicturesFromEyeHeightAndFromAbove) {
    for (const char* level : levels) {
        SCOPED_TRACE(level);
        std::unique_ptr<LevelHost> game;
        try {
            game = std::make_unique<LevelHost>(level, true);
        } catch (const RenderError& e) {
            GTEST_SKIP() << "no offscreen drawing here: " << e.what();
        }
        Runtime& runtime = game->runtime();
        const auto spawns = game->spawns();
        ASSERT_GE(spawns.size(), 2u);
        Object& eye = runtime.createObject("Main Camera");
        eye.setTag("MainCamera");
        auto& camera = eye.addComponent<Camera>();
        camera.farClipPlane = 400;
        // The level brings its own sun, sky and fog.

        Display& display = *game->host->display();
        Image shot;
        const int hook = runtime.addHook(
            Stage::draw, [&] { shot = display.capture(); }, Display::guiOrder + 1000);
        struct View {
            std::string file;
            glm::vec3 from, to;
        };
        const glm::vec3 a = spawns.front()->transform().position(), b = spawns.back()->transform().position();
        const glm::vec3 middle = (a + b) * 0.5f;
        const View views[] = {
            {fmt::format("level-{}-eye.png", level), a + glm::vec3(0, 1.7f, 0),
             middle + glm::vec3(0, 1.2f, 0)},
            {fmt::format("level-{}-back.png", level), b + glm::vec3(0, 1.7f, 0),
             middle + glm::vec3(0, 1.2f, 0)},
            // From above, but under the clouds, which drift 14 to 22 m over the level's top.
            {fmt::format("level-{}-above.png", level), middle + glm::vec3(-26, 30, -26), middle},
        };
        for (const View& v : views) {
            eye.transform().setPosition(v.from);
            eye.transform().setRotation(glm::quatLookAtLH(glm::normalize(v.to - v.from), {0, 1, 0}));
            game->host->frame(1.0 / 60);
            game->host->frame(1.0 / 60);
            ASSERT_FALSE(shot.empty());
            shot.savePng((buildDir() / v.file).string());
            std::printf("%s\n", (buildDir() / v.file).string().c_str());
        }
        runtime.removeHook(hook);
        EXPECT_TRUE(game->logged.errors.empty()) << game->logged.errors.front();
    }
}

}  // namespace
}  // namespace vexa
