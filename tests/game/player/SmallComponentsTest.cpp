// The small components of the avatar's family that no level places on its own: the free-flying
// camera, the jet pack's effect switch, the team material of single objects and the centred
// crosshair.
#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/input/Input.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/Vexa.h"
#include "game/player/DressScript.h"
#include "game/player/JetPackScript.h"
#include "game/player/PlayerScript.h"
#include "game/player/Spectator.h"
#include "game/player/aimprizeltest.h"

namespace vexa {
namespace {

// Fifty of these frames make one second, which the flight distances below rely on.
constexpr double kFrame = 1.0 / 50;

class SmallComponents : public ::testing::Test {
protected:
    SmallComponents() {
        registerAllTypes(types());
        runtime.provide(input);
        // Vexa's state is static, so it is cleared before this test's runtime is attached.
        Vexa::reset();
        Vexa::attach(runtime);
    }
    ~SmallComponents() override { Vexa::reset(); }

    /// Runs one frame with these physical events.
    void frame(std::initializer_list<InputEvent> events = {}) {
        for (const auto& e : events) input.inject(e);
        input.beginFrame();
        for (const auto& e : events) input.apply(e);
        runtime.frame(kFrame);
    }

    Runtime runtime{types()};
    Input input;
};

TEST(FlyCameraAngles, PastHalfATurnAnAngleCountsBackwards) {
    struct Case {
        float in, out;
    };
    // The remainder after division by 360 is compared with 180, not the angle itself, and 360 is
    // taken off once at most. So 540 leaves 180 and stays as it is, while 541 leaves 181 and
    // becomes 181. Negative angles such as -190 pass unchanged, so the result is not confined to
    // half a turn either way.
    for (const Case& c : {Case{0, 0}, Case{180, 180}, Case{181, -179}, Case{350, -10}, Case{-190, -190},
                          Case{540, 540}, Case{541, 181}})
        EXPECT_FLOAT_EQ(FlyCamera::MakeRelative(c.in), c.out) << c.in;
}

TEST_F(SmallComponents, TheFlyCameraLocksTheCursorFliesByKeysAndStopsWhileTheCursorIsFree) {
    Object& o = runtime.createObject("Fly");
    o.addComponent<FlyCamera>().Speed = 2;
    frame();
    EXPECT_TRUE(input.cursorLocked()) << "it takes the cursor at start";

    // W and D held for one second: forward and right at Speed, turned by the camera's yaw.
    o.transform().setLocalEulerAngles({0, 90, 0});
    frame({InputEvent::keyEvent(KeyCode::W, true), InputEvent::keyEvent(KeyCode::D, true)});
    // With the frame above this makes 50 frames, one second at Speed 2. Each direction covers the
    // full 2 units, since the diagonal is not scaled down; the tolerance is slightly more than one
    // frame's travel of 0.04.
    for (int i = 1; i < 50; ++i) frame();
    const glm::vec3 p = o.transform().localPosition();
    EXPECT_NEAR(p.x, 2, 0.05f) << "forward is +x at a yaw of 90";
    EXPECT_NEAR(p.z, -2, 0.05f) << "right is -z at a yaw of 90";
    EXPECT_NEAR(p.y, 0, 1e-4f);

    // The mouse turns it; the pitch stops short of straight up.
    frame({InputEvent::keyEvent(KeyCode::W, false), InputEvent::keyEvent(KeyCode::D, false),
           InputEvent::mouseMotion({10, 200})});
    // One unit of motion turns the camera one degree here, so yaw goes from 90 to 100. The 200
    // units of pitch would pass the vertical and are held just below 90.
    EXPECT_NEAR(o.transform().localEulerAngles().y, 100, 0.01f);
    EXPECT_NEAR(FlyCamera::MakeRelative(o.transform().localEulerAngles().x), 89.9999f, 0.01f);

    // The back-quote frees the cursor; then keys move nothing until it is pressed again.
    frame({InputEvent::keyEvent(KeyCode::BackQuote, true)});
    EXPECT_FALSE(input.cursorLocked());
    const glm::vec3 before = o.transform().localPosition();
    // The back-quote is let go here so that the next press is a new edge. W stays down through the
    // loop, which shows that a held key is ignored while the cursor is free.
    frame({InputEvent::keyEvent(KeyCode::BackQuote, false), InputEvent::keyEvent(KeyCode::W, true)});
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(o.transform().localPosition(), before);
    frame({InputEvent::keyEvent(KeyCode::BackQuote, true)});
    EXPECT_TRUE(input.cursorLocked());
}

TEST_F(SmallComponents, TheJetPackStartsAndStopsItsFlamesOncePerChange) {
    Object& pack = runtime.createObject("JetPack");
    auto& jet = pack.addComponent<JetPackScript>();
    Object& flame = runtime.createObject("Flame");
    flame.setParent(&pack, false);
    auto& particles = flame.addComponent<ParticleSystem>();
    frame();
    // The effect is stopped by hand so that the playing state seen next can only come from
    // PlayStop.
    particles.stop();

    jet.PlayStop(true);
    EXPECT_TRUE(jet.playing);
    EXPECT_TRUE(particles.isPlaying());
    // This changes the particles behind the component's back. PlayStop compares the request with
    // its own playing flag, not with the particles, so a repeated request leaves them as they are.
    particles.stop();
    jet.PlayStop(true);  // already on: no restart
    EXPECT_FALSE(particles.isPlaying());

    particles.play();
    jet.PlayStop(false);
    EXPECT_FALSE(jet.playing);
    EXPECT_FALSE(particles.isPlaying());
    particles.play();
    jet.PlayStop(false);  // already off: left alone
    EXPECT_TRUE(particles.isPlaying());
}

TEST_F(SmallComponents, ATeamDressTakesTheBlueMaterialOnlyUnderABlueAvatar) {
    Material red(ShaderKind::Standard, "Red"), blue(ShaderKind::Standard, "Blue");
    // Builds an avatar with a part and a mesh below it, runs one frame and returns the material
    // the mesh then shows. The team is found on a parent and the renderer on a child of the part,
    // so both links are needed.
    auto dressed = [&](int team) {
        Object& avatar = runtime.createObject("Avatar");
        auto& ps = avatar.addComponent<PlayerScript>();
        ps.team = team;
        ps.setEnabled(false);  // only its team is read here
        Object& part = runtime.createObject("Part");
        part.setParent(&avatar, false);
        Object& mesh = runtime.createObject("Mesh");
        mesh.setParent(&part, false);
        auto& renderer = mesh.addComponent<MeshRenderer>();
        // The mesh starts red, so a blue result proves that the material was replaced.
        renderer.setSharedMaterial(Ref<Material>(&red));
        part.addComponent<TeamDress>().mat = {Ref<Material>(&red), Ref<Material>(&blue)};
        frame();
        const Material* shown = renderer.sharedMaterial().tryGet();
        // The avatar goes, and a frame passes, before the next case builds its own. The returned
        // pointer stays valid because the materials belong to the test body.
        avatar.destroy();
        frame();
        return shown;
    };
    EXPECT_EQ(dressed(1), &blue);
    EXPECT_EQ(dressed(0), &red);
    // Only team 1 selects blue. The values 2 and -1 lie outside the two-entry list and must not be
    // used as an index.
    EXPECT_EQ(dressed(2), &red);
    EXPECT_EQ(dressed(-1), &red);
}

TEST(CentredCrosshair, SitsInTheMiddleDroppingHalfPixels) {
    // Screen and picture are halved separately in whole numbers: 640 - 32 = 608 and 360 - 32 =
    // 328. Halving the difference instead, 1215 / 2, would give 607.
    EXPECT_EQ(aimprizeltest::centred(1280, 720, 65, 65), glm::ivec4(608, 328, 65, 65));
    EXPECT_EQ(aimprizeltest::centred(801, 601, 33, 31), glm::ivec4(384, 285, 33, 31));
}

}  // namespace
}  // namespace vexa
