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
#include "engine/render/Renderers.h"
#include "engine/render/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/core/GameUtils.h"
#include "game/core/ResourceManager.h"
#include "game/core/Vexa.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/WeaponScript.h"
#include "tests/OfflineHost.h"
#include "tests/TestPaths.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary, so that no line ending is changed on the way. The braces at the
// end stand for the end-of-stream iterator. A file that cannot be opened yields no characters and
// so an empty vector, without an error here.
std::vector<std::uint8_t> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

/// The game without a window of its own, drawing offscreen, with the avatar's package, the weapons'
/// and the quarry level loaded, and one avatar standing at a spawn point.
class InQuarry : public ::testing::Test {
protected:
    // Opens the offscreen window before the game starts, because a machine that cannot draw shows
    // itself by a RenderError there. A skip or a failed assertion in this method keeps the test
    // body from running, but TearDown still runs.
    void SetUp() override {
        options = testing::offlineOptions(build, build / ("avatar-picture-" + std::to_string(getpid())));
        host = std::make_unique<GameHost>(options);
        try {
            host->openWindow(true);
        } catch (const RenderError& e) {
            GTEST_SKIP() << "no offscreen drawing here: " << e.what();
        }
        ASSERT_TRUE(host->start("Entry"));
        for (const char* package : {"Assets5", "Assets6", "Quarry"})
            host->library().add(
                Package::fromBytes(package, readFile(build / "packages" / (std::string(package) + ".vxp"))));
        Runtime& runtime = host->runtime();
        // The frame after the load gives the level's own scripts time to set Vexa::BCS before the
        // check below.
        runtime.loadScene("Quarry");
        host->frame(1.0 / 60);
        if (!Vexa::BCS) {
            // A level without its own match controller gets the built-in one.
            Ref<Template> controller = find("BattleController");
            ASSERT_TRUE(controller);
            runtime.instantiate(*controller, glm::vec3(0), glm::quat(1, 0, 0, 0));
            host->frame(1.0 / 60);
        }
        // Either kind of spawn point will do: the common one is preferred, then one of the red
        // team.
        Object* spawn = runtime.findWithTag("Respawn");
        if (!spawn) spawn = runtime.findWithTag("RespawnRed");
        ASSERT_TRUE(spawn);
        Ref<Template> avatarTemplate = find("Player");
        ASSERT_TRUE(avatarTemplate);
        // Placed 5 cm above the point so that the avatar begins just clear of the floor. The tests
        // measure height and distance from `start`.
        start = spawn->transform().position() + glm::vec3(0, 0.05f, 0);
        avatar = runtime.instantiate(*avatarTemplate, start, glm::quat(1, 0, 0, 0));
        ps = avatar->getComponent<PlayerScript>();
        ASSERT_TRUE(ps);
        host->frame(1.0 / 60);
        ps->_stamina = ps->maxStamina;
    }
    // Stops the collecting of errors first, so that messages logged while the host shuts down do
    // not count. The host goes before its data directory, and the error code keeps a failed
    // removal from throwing.
    void TearDown() override {
        logged.stop();
        // The front of the list is read only when the expectation fails, and then the list has at
        // least one entry.
        EXPECT_TRUE(logged.errors.empty()) << logged.errors.front();
        host.reset();
        std::error_code ec;
        fs::remove_all(options.dataDir, ec);
    }
    Ref<Template> find(const std::string& name) {
        return host->library().findAsset(std::type_index(typeid(Template)), name).as<Template>();
    }
    // Each step advances the game by a fixed sixtieth of a second, so a frame count is a length of
    // game time: 30 frames are half a second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) host->frame(1.0 / 60);
    }
    void key(KeyCode code, bool down) { host->input().inject(InputEvent::keyEvent(code, down)); }

    const fs::path build = testing::buildDir();
    GameOptions options;
    std::unique_ptr<GameHost> host;
    // TearDown reads this list, so each test of the fixture also fails when the game logs an
    // error.
    testing::LoggedErrors logged;
    glm::vec3 start{0};
    Ref<Object> avatar;
    Ref<PlayerScript> ps;
};

// Drives one avatar through standing, running and jumping with injected key events, then drops its
// ragdoll behind it and finally looks through its own camera. The steps build on each other: the
// run starts from the settled pose, the jump from the run.
TEST_F(InQuarry, TheAvatarStandsRunsAndJumps) {
    Runtime& runtime = host->runtime();
    Object& avatar = this->avatar.get();
    ps->SetView(true);  // show the body, as other players see it

    // While this object is active its camera supplies the pictures. It is switched off near the
    // end to get the view from the avatar's own camera.
    Object& eye = runtime.createObject("Witness");
    eye.setTag("MainCamera");
    auto& camera = eye.addComponent<Camera>();
    camera.depth = 5;
    Display& display = *host->display();
    Image shot;
    // The order, 1000 past Display::guiOrder, puts the capture after the interface is drawn.
    // `shot` is replaced in every frame from here on.
    const int hook = runtime.addHook(
        Stage::draw, [&] { shot = display.capture(); }, Display::guiOrder + 1000);
    // Aims at a point 1 m above the avatar's origin from about 3.6 m away. The offset turns with
    // the avatar, so each picture shows it from the same side. Taking a picture also runs one
    // frame, so it moves the game on.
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
    // W stays down, so this is a jump out of a run. With the picture's own frame the height is
    // checked 13 frames, about 0.22 s, after the key went down.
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
    // Two metres behind the avatar, along its own backward axis, so that the two bodies do not
    // start inside each other.
    const glm::vec3 at = avatar.transform().position() + avatar.transform().rotation() * glm::vec3(0, 0, -2);
    Object& corpse = runtime.instantiate(*corpseTemplate, at, avatar.transform().rotation());
    for (int i = 0; i < 120; ++i) host->frame(1.0 / 60);
    // The height of this child tells a heap from a standing body: after two seconds it must be
    // less than 0.7 m above the height the ragdoll was placed at, and no more than 0.1 m under it.
    Object* hips = corpse.findChild("Bip001");
    ASSERT_TRUE(hips);
    EXPECT_LT(hips->transform().position().y, at.y + 0.7f) << "the body has fallen";
    EXPECT_GT(hips->transform().position().y, at.y - 0.1f) << "and lies on the floor";
    {
        // The offset here is in world axes and the aim is the fallen body; `picture` would look at
        // the avatar instead.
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

    // The hook refers to `shot` and `display`, which are locals of this test, so it is taken out
    // before they end.
    runtime.removeHook(hook);
}

TEST_F(InQuarry, AnotherPlayersNamePlateShowsHisRankBadgeAndBountyStars) {
    Runtime& runtime = host->runtime();
    host->library().add(Package::fromBytes("Assets2", readFile(build / "packages" / "Assets2.vxp")));
    Ref<Template> pictures = find("Assets2");
    ASSERT_TRUE(pictures);
    runtime.instantiate(*pictures, glm::vec3(0), glm::quat(1, 0, 0, 0));
    frames(1);
    ASSERT_GT(Vexa::RM().RankTex.size(), 12u);

    ps->SetView(true);
    // The avatar as another client holds it: its camera is off, so the plate turns to the witness.
    ps->type = 1;
    ps->cameraComp->object().setActive(false);
    // Among these arguments 12 is the level, which picks the badge, -1 the team and the final 3
    // the number of stars.
    ps->_SynhronizePlayer("Eve", 9, 0, "0;-1;", 0, 0, 12, -1, 0, 0, 0, 0, 3, MessageInfo{});
    ps->_SynhronizePlayerTab(0, 3, MessageInfo{});
    Object* plate = avatar->findChild("TextName");
    ASSERT_TRUE(plate);
    plate->setActive(true);  // as in the modes that show it
    ASSERT_TRUE(ps->rankPlane);
    EXPECT_EQ(ps->rankPlane->sharedMaterial().tryGet(), Vexa::RM().RankTex[12].tryGet());
    ASSERT_EQ(ps->BountyHuntingStars.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(ps->BountyHuntingStars[i]->activeSelf(), i < 3) << i;

    Object& eye = runtime.createObject("Witness");
    eye.setTag("MainCamera");
    eye.addComponent<Camera>().depth = 5;
    Display& display = *host->display();
    Image shot;
    const int hook = runtime.addHook(
        Stage::draw, [&] { shot = display.capture(); }, Display::guiOrder + 1000);
    // The witness stands 1.6 m behind the plate, then 1.6 m in front, so a plate with a fixed
    // direction would fail in one of the two passes.
    for (const auto& [name, side] : {std::pair{"behind", -1.0f}, std::pair{"front", 1.0f}}) {
        const glm::vec3 at = plate->transform().position() + glm::vec3(0, 0.1f, 0);
        const glm::vec3 from = at + avatar->transform().rotation() * glm::vec3(0.3f, 0.2f, 1.6f * side);
        eye.transform().setPosition(from);
        eye.transform().setRotation(glm::quatLookAtLH(glm::normalize(at - from), {0, 1, 0}));
        frames(2);
        // The plate turns to whoever looks, so that its name reads the right way round from any side:
        // a text reads when it is seen along its own forward axis.
        Object* nameText = plate->findChild("TextMesh");
        ASSERT_TRUE(nameText);
        const glm::vec3 textAt = nameText->transform().position();
        // A dot product above 0.95 allows about 18 degrees between the text's forward axis and the
        // line of sight.
        EXPECT_GT(
            glm::dot(nameText->transform().rotation() * glm::vec3(0, 0, 1), glm::normalize(textAt - from)),
            0.95f)
            << "the name reads mirrored from " << name;
        ASSERT_FALSE(shot.empty());
        shot.savePng((build / fmt::format("avatar-plate-{}.png", name)).string());
    }
    runtime.removeHook(hook);
}

TEST_F(InQuarry, IceOnTheFloorCarriesTheWalkerAcrossAfterTheKeyIsLetGo) {
    // The frozen puddle north-east of the pit: cells x 51 to 55, z 13 to 17, on the yard's floor.
    ps->transform().setPosition({53, 3.55f, 10});
    // Yaw 0 walks along +z, from z 10 toward the ice that starts at z 13.
    ps->rotationX = 0;
    frames(30);
    ASSERT_TRUE(ps->grounded);
    ASSERT_NE(ps->typePhys, CubePhys::ice);
    key(KeyCode::W, true);
    for (int i = 0; i < 120 && ps->typePhys != CubePhys::ice; ++i) frames(1);
    ASSERT_EQ(ps->typePhys, CubePhys::ice) << "walked onto the ice at z " << ps->transform().position().z;
    key(KeyCode::W, false);
    // Two frames let the released key take effect before the slide is measured.
    frames(2);
    const float z = ps->transform().position().z;
    frames(15);
    // 15 frames are a quarter of a second, so a slide at full running speed covers runSpeed ×
    // 0.25.
    EXPECT_NEAR(ps->transform().position().z - z, ps->runSpeed * 0.25f, 0.3f) << "slides on, keys let go";
    EXPECT_GT(ps->transform().position().y, 3.5f) << "on the sheet, not in the floor";
    for (int i = 0; i < 180 && ps->typePhys == CubePhys::ice; ++i) frames(1);
    EXPECT_NE(ps->typePhys, CubePhys::ice) << "and off the far side";
    frames(10);
    const float off = ps->transform().position().z;
    frames(30);
    EXPECT_GT(off, 17.5f);
    EXPECT_NEAR(ps->transform().position().z, off, 0.05f) << "where the ice ends the slide ends";
}

// Takes each picture twice, with and without the arms, and counts the pixels that differ, so arms
// that exist but are not drawn also fail.
TEST_F(InQuarry, EveryWeaponIsHeldInFirstPersonByArmsDressedLikeTheBody) {
    Display& display = *host->display();
    Image shot;
    const int hook = host->runtime().addHook(
        Stage::draw, [&] { shot = display.capture(); }, Display::guiOrder + 1000);
    ps->SetView(false);
    avatar->transform().setEulerAngles({0, 180, 0});
    frames(2);
    auto body = avatar->getComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(body);
    Object* mount = ps->cameraComp->object().parent();
    ASSERT_TRUE(mount);
    for (const char* weapon : {"Pistol",          "Axe",
                               "AssaultRifle",    "BlastRifle",
                               "FrostGun",        "Shotgun",
                               "SniperRifle",     "Crossbow",
                               "ArcGun",          "RocketLauncher",
                               "GrenadeLauncher", "GuidedLauncher",
                               "SwarmLauncher",   "Mortar",
                               "FlameThrower",    "NapalmLauncher",
                               "TeslaRifle",      "PlasmaCannon",
                               "AcidLauncher",    "ChargeGun",
                               "Katana",          "SMG",
                               "DoubleBarrel",    "Minigun"}) {
        SCOPED_TRACE(weapon);
        Ref<Template> go = find(std::string(weapon) + "GO");
        ASSERT_TRUE(go);
        Object& held = host->runtime().instantiate(*go, glm::vec3(0), glm::quat(1, 0, 0, 0));
        held.setParent(mount, false);
        held.transform().setLocalPosition(glm::vec3(0));
        auto model = held.getComponent<WeaponScript>();
        ASSERT_TRUE(model);
        model->SetView(false);
        ASSERT_TRUE(model->firstPersonGO);
        GameUtils::SetLayersRecursively(model->firstPersonGO.get(), "FPSWeapon");
        model->DressSkin(ps->playerSkin, ps->team);
        ASSERT_TRUE(model->_smr) << "the arms were found";
        EXPECT_EQ(model->_smr->sharedMaterial(), body->sharedMaterial()) << "and wear the body's skin";
        std::vector<Object*> arms;
        // Models name their arms differently; a name that is not found is left out of the list.
        for (const char* name : {"Arms", "Arm_Left", "Arm_Left001"})
            if (Object* o = GameUtils::FindChildRecursively(model->firstPersonGO.get(), name))
                arms.push_back(o);
        frames(3);
        ASSERT_FALSE(shot.empty());
        // A copy, because the hook overwrites `shot` in the next frame.
        const Image with = shot;
        with.savePng((build / fmt::format("hands-{}.png", weapon)).string());
        for (Object* o : arms) o->setActive(false);
        frames(2);
        int changed = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x) changed += with.pixel(x, y) != shot.pixel(x, y) ? 1 : 0;
        // The bar is half a percent of the screen: 1536 pixels of a 640 by 480 picture.
        EXPECT_GT(changed, with.width() * with.height() / 200) << "the arms show on the screen";
        // The frame after the destruction clears the model away before the next weapon is mounted.
        held.destroy();
        frames(1);
    }
    host->runtime().removeHook(hook);
}

}  // namespace
}  // namespace vexa
