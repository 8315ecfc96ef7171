// The avatar as the game builds it from its package, in a real level: it stands on the floor,
// runs and jumps by the keyboard, and pictures from beside it are saved for a look.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "apps/shared/GameHost.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Package.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Image.h"
#include "engine/render/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/core/Vexa.h"
#include "game/player/PlayerScript.h"
#include "tests/TestPaths.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(AvatarPicture, TheAvatarStandsRunsAndJumpsInQuarry) {
    const fs::path build = testing::buildDir();
    GameOptions options;
    options.server = "http://127.0.0.1:9/";  // nothing here asks it
    options.dataDir = build / ("avatar-picture-" + std::to_string(getpid()));
    options.silent = true;
    options.packages = build / "packages";
    auto host = std::make_unique<GameHost>(options);
    std::vector<std::string> errors;
    const int receiver = log::addReceiver([&](std::string_view m, std::string_view, LogKind k) {
        if (k == LogKind::Error || k == LogKind::Exception) errors.emplace_back(m);
    });
    try {
        host->openWindow(true);
    } catch (const RenderError& e) {
        log::removeReceiver(receiver);
        GTEST_SKIP() << "no offscreen drawing here: " << e.what();
    }
    ASSERT_TRUE(host->start("Entry"));
    for (const char* package : {"Assets5", "Quarry"})
        host->library().add(
            Package::fromBytes(package, readFile(build / "packages" / (std::string(package) + ".vxp"))));
    Runtime& runtime = host->runtime();
    runtime.loadScene("Quarry");
    host->frame(1.0 / 60);
    if (!Vexa::BCS) {
        // A level without its own match controller gets the built-in one.
        Ref<Template> controller =
            host->library().findAsset(std::type_index(typeid(Template)), "BattleController").as<Template>();
        ASSERT_TRUE(controller);
        runtime.instantiate(*controller, glm::vec3(0), glm::quat(1, 0, 0, 0));
        host->frame(1.0 / 60);
    }

    Object* spawn = runtime.findWithTag("Respawn");
    if (!spawn) spawn = runtime.findWithTag("RespawnRed");
    ASSERT_TRUE(spawn);
    Ref<Template> avatarTemplate =
        host->library().findAsset(std::type_index(typeid(Template)), "Player").as<Template>();
    ASSERT_TRUE(avatarTemplate);
    const glm::vec3 start = spawn->transform().position() + glm::vec3(0, 0.05f, 0);
    Object& avatar = runtime.instantiate(*avatarTemplate, start, glm::quat(1, 0, 0, 0));
    Ref<PlayerScript> ps = avatar.getComponent<PlayerScript>();
    ASSERT_TRUE(ps);
    host->frame(1.0 / 60);
    ps->_stamina = ps->maxStamina;
    ps->SetView(true);  // show the body, as other players see it

    Object& eye = runtime.createObject("Witness");
    eye.setTag("MainCamera");
    auto& camera = eye.addComponent<Camera>();
    camera.depth = 5;
    Display& display = *host->display();
    Image shot;
    const int hook = runtime.addHook(
        Stage::draw, [&] { shot = display.capture(); }, Display::guiOrder + 1000);
    auto picture = [&](const std::string& name) {
        const glm::vec3 body = avatar.transform().position() + glm::vec3(0, 1, 0);
        const glm::vec3 from = body + avatar.transform().rotation() * glm::vec3(2.5f, 0.6f, 2.5f);
        eye.transform().setPosition(from);
        eye.transform().setRotation(glm::quatLookAtLH(glm::normalize(body - from), {0, 1, 0}));
        host->frame(1.0 / 60);
        ASSERT_FALSE(shot.empty());
        shot.savePng((build / fmt::format("avatar-{}.png", name)).string());
    };

    for (int i = 0; i < 30; ++i) host->frame(1.0 / 60);
    EXPECT_TRUE(ps->grounded);
    EXPECT_NEAR(avatar.transform().position().y, start.y, 0.3f) << "stands on the floor";
    picture("stand");

    host->input().inject(InputEvent::keyEvent(KeyCode::W, true));
    for (int i = 0; i < 20; ++i) host->frame(1.0 / 60);
    picture("run");
    host->input().inject(InputEvent::keyEvent(KeyCode::Space, true));
    for (int i = 0; i < 12; ++i) host->frame(1.0 / 60);
    picture("jump");
    EXPECT_GT(avatar.transform().position().y, start.y + 0.4f);
    host->input().inject(InputEvent::keyEvent(KeyCode::Space, false));
    host->input().inject(InputEvent::keyEvent(KeyCode::W, false));
    for (int i = 0; i < 60; ++i) host->frame(1.0 / 60);
    EXPECT_GT(glm::distance(glm::vec2(avatar.transform().position().x, avatar.transform().position().z),
                            glm::vec2(start.x, start.z)),
              1.0f)
        << "ran forward";

    // The body it leaves: the ragdoll wakes, falls in a heap and stays on the floor.
    Ref<Template> corpseTemplate =
        host->library().findAsset(std::type_index(typeid(Template)), "PlayerRagdoll").as<Template>();
    ASSERT_TRUE(corpseTemplate);
    const glm::vec3 at = avatar.transform().position() + avatar.transform().rotation() * glm::vec3(0, 0, -2);
    Object& corpse = runtime.instantiate(*corpseTemplate, at, avatar.transform().rotation());
    for (int i = 0; i < 120; ++i) host->frame(1.0 / 60);
    Object* hips = corpse.findChild("Bip001");
    ASSERT_TRUE(hips);
    EXPECT_LT(hips->transform().position().y, at.y + 0.7f) << "the body has fallen";
    EXPECT_GT(hips->transform().position().y, at.y - 0.1f) << "and lies on the floor";
    {
        const glm::vec3 body = hips->transform().position();
        const glm::vec3 from = body + glm::vec3(2.5f, 1.5f, 2.5f);
        eye.transform().setPosition(from);
        eye.transform().setRotation(glm::quatLookAtLH(glm::normalize(body - from), {0, 1, 0}));
        host->frame(1.0 / 60);
        shot.savePng((build / "avatar-corpse.png").string());
    }

    // Through the avatar's own eyes: the body is hidden and the view looks along the yaw.
    ps->SetView(false);
    avatar.transform().setEulerAngles({0, 180, 0});
    eye.setActive(false);
    host->frame(1.0 / 60);
    host->frame(1.0 / 60);
    ASSERT_FALSE(shot.empty());
    shot.savePng((build / "avatar-eyes.png").string());

    runtime.removeHook(hook);
    log::removeReceiver(receiver);
    EXPECT_TRUE(errors.empty()) << errors.front();
    host.reset();
    std::error_code ec;
    fs::remove_all(options.dataDir, ec);
}

}  // namespace
}  // namespace vexa
