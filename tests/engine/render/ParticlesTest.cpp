/*
 * Steps particle simulations at a fixed 60 updates a second and compares counts, positions and
 * colours with values worked out from the settings. Tests that need exact particles switch
 * emission off and call emit() themselves, so nothing else is born while time runs. The last tests
 * turn particles and a line strip into meshes and check the geometry that results.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/Lines.h"
#include "engine/render/Mesh.h"
#include "engine/render/Particles.h"

namespace vexa {
namespace {

// At 10 particles a second, each living 1 second, about 10 are alive once births and deaths
// balance. The counts expected below rest on these numbers.
ParticleSettings steady() {
    ParticleSettings s;
    s.rate = 10;
    s.lifetime = 1;
    s.speed = 2;
    s.duration = 5;
    return s;
}

void run(ParticleSimulation& p, float seconds, const glm::mat4& at = glm::mat4(1)) {
    // Adding 0.5 rounds to the nearest step. Without it a product just under a whole number would
    // lose a frame; 0.2 seconds should give 12 steps.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) p.update(1.0f / 60, at);
}

TEST(Particles, EmitAtTheRateWhilePlayingAndDieAtTheEndOfLife) {
    ParticleSimulation p(steady());
    EXPECT_TRUE(p.isPlaying());
    run(p, 0.5f);
    EXPECT_NEAR(p.particleCount(), 5, 1);
    run(p, 1.5f);  // a steady state: one second of particles alive
    EXPECT_NEAR(p.particleCount(), 10, 1);
    p.stop();
    EXPECT_TRUE(p.isAlive());  // what was emitted lingers
    // Slightly longer than the 1 second lifetime, so even a particle born just before stop() has
    // expired.
    run(p, 1.1f);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isAlive());
}

TEST(Particles, EmissionSwitchRateEmitAndClear) {
    ParticleSimulation p(steady());
    p.emissionEnabled = false;
    run(p, 1);
    EXPECT_EQ(p.particleCount(), 0);
    p.emit(7);
    EXPECT_EQ(p.particleCount(), 7);
    p.clear();
    EXPECT_EQ(p.particleCount(), 0);
    p.emissionEnabled = true;
    p.setRate(60);
    run(p, 0.5f);
    EXPECT_NEAR(p.particleCount(), 30, 1);
    p.setRate(-5);
    EXPECT_EQ(p.settings.rate, 0);
}

TEST(Particles, WorldSpaceParticlesStayWhenTheEmitterMoves) {
    ParticleSettings s = steady();
    s.speed = 0;
    s.radius = 0;
    ParticleSimulation p(s);
    p.emissionEnabled = false;
    p.emit(1, glm::translate(glm::mat4(1), {5, 0, 0}));
    // The particle is born at x = 5 and the emitter then sits at x = 50. Zero speed and radius
    // leave the emitter as the only thing that could move it.
    run(p, 0.2f, glm::translate(glm::mat4(1), {50, 0, 0}));
    ASSERT_EQ(p.particleCount(), 1);
    EXPECT_NEAR(p.particles()[0].position.x, 5, 1e-4);
}

TEST(Particles, GravityPullsDownAndColourFadesOverLife) {
    ParticleSettings s = steady();
    s.speed = 0;
    s.radius = 0;
    s.gravity = 1;
    s.lifetime = 2;
    s.endColor = {1, 1, 1, 0};
    ParticleSimulation p(s);
    p.emissionEnabled = false;
    p.emit(1);
    run(p, 1);
    ASSERT_EQ(p.particleCount(), 1);
    // Free fall for 1 second gives half of 9.81, about 4.9 down. Stepping at 1/60 can be off by
    // about 0.08, which the tolerance covers.
    EXPECT_NEAR(p.particles()[0].position.y, -0.5f * 9.81f, 0.1f);
    // One second is half of the 2 second life, so alpha is halfway to the end value of 0.
    EXPECT_NEAR(p.particles()[0].color.a, 0.5f, 0.02f);
}

TEST(Particles, SameSeedSameEffectAndLowQualityEmitsFewer) {
    ParticleSimulation a(steady()), b(steady());
    run(a, 1);
    run(b, 1);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (int i = 0; i < a.particleCount(); ++i)
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);

    ParticleSimulation low(steady());
    low.budget = 0.5f;
    low.emit(100);
    EXPECT_EQ(low.particleCount(), 50);
}

TEST(Particles, OneCameraFacingQuadPerParticleFarFirst) {
    ParticleSettings s = steady();
    s.speed = 0;
    s.radius = 0;
    ParticleSimulation p(s);
    p.emit(1, glm::translate(glm::mat4(1), {0, 0, 5}));
    p.emit(1, glm::translate(glm::mat4(1), {0, 0, 9}));
    CameraView cam;
    Mesh mesh;
    // The nearer particle was emitted first, so emission order alone would fail the check on
    // vertex 0. Two quads make 8 vertices and 12 indices.
    p.buildMesh(mesh, cam, glm::mat4(1));
    ASSERT_EQ(mesh.vertexCount(), 8);
    EXPECT_EQ(mesh.triangles().size(), 12u);
    EXPECT_NEAR(mesh.vertices()[0].z, 9, 1e-5);  // the far one first
    EXPECT_FALSE(mesh.problem().has_value());
    EXPECT_EQ(mesh.drawableTriangles(0).size(), 12u);
}

TEST(Lines, RibbonFacesTheEyeWithWidthAndColourAlong) {
    LineStrip line;
    line.points = {{0, 0, 0}, {10, 0, 0}};
    line.startWidth = 1;
    line.endWidth = 3;
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 1};
    Mesh mesh;
    line.buildMesh(mesh, {5, 0, -10});
    auto v = mesh.vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(glm::distance(v[0], v[1]), 1, 1e-5);
    EXPECT_NEAR(glm::distance(v[2], v[3]), 3, 1e-5);
    EXPECT_NEAR(v[0].z, 0, 1e-5);  // widened across the view, not towards the eye
    EXPECT_EQ(mesh.colors()[0], glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(mesh.colors()[3], glm::u8vec4(0, 0, 255, 255));
    EXPECT_FALSE(mesh.problem().has_value());

    line.points = {{0, 0, 0}};
    // One point gives no direction to widen across. The mesh still holds the earlier ribbon, so
    // this also shows that a rebuild empties it.
    line.buildMesh(mesh, {0, 0, -10});
    EXPECT_EQ(mesh.vertexCount(), 0);
}

}  // namespace
}  // namespace vexa
