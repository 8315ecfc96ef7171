/*
 * Exercises PhysicsWorld directly, without a Runtime or components: ray, sphere and capsule
 * queries first, then how shapes are built and which layers collide. The helpers fill in a
 * ColliderDesc and return the owning pointer, which a test keeps in a local for as long as the
 * collider should exist. Each test declares its world first, so those locals are destroyed before
 * it. Hits name colliders by id, and the query tests never step the world, so results must be
 * right without a simulation step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include "engine/physics/CharacterMotor.h"
#include "tests/engine/physics/CubeMesh.h"

namespace vexa {
namespace {

using test::CubeMesh;

// The size is the full extent, so a unit box at z = 5 has its near face at z = 4.5.
std::unique_ptr<PhysicsCollider> box(PhysicsWorld& world, glm::vec3 at, glm::vec3 size, int layer = 0,
                                     bool trigger = false) {
    ColliderDesc d;
    d.shape = ShapeDesc::box(size);
    d.position = at;
    d.layer = layer;
    d.trigger = trigger;
    return world.createCollider(d);
}

// Puts the mesh on layer 8, which the tests rely on when they mask the level in or out with
// layerBit(8).
std::unique_ptr<PhysicsCollider> level(PhysicsWorld& world, const CubeMesh& mesh) {
    ColliderDesc d;
    d.shape = ShapeDesc::triangles(mesh.build());
    d.layer = 8;
    return world.createCollider(d);
}

TEST(PhysicsQueries, RaysNormaliseTheirDirectionHonourMasksAndGiveTheNearestHit) {
    PhysicsWorld world;
    auto near = box(world, {0, 0, 5}, glm::vec3(1), 3);
    auto far = box(world, {0, 0, 10}, glm::vec3(1), 4);

    // Distance must be in world units: without normalising, the hit at 4.5 would come out as 4.5 /
    // 7, about 0.64.
    auto hit = world.raycast({0, 0, 0}, {0, 0, 7});  // not unit length
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near->id());
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

    // The mask removes the nearer box, so the ray reaches the one behind it.
    hit = world.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, layerBit(4));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, far->id());
    // The near face is at 4.5, just beyond this limit of 4.
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
    // A zero direction cannot be normalised; the result is no hit.
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, layerBit(5)));
}

TEST(PhysicsQueries, AllHitsComeOncePerColliderAndTheBufferCapsThem) {
    PhysicsWorld world;
    CubeMesh wall;
    wall.fill({-2, -2, 3}, {2, 2, 5});  // one mesh, its front and back faces both on the ray
    auto mesh = level(world, wall);
    std::vector<std::unique_ptr<PhysicsCollider>> boxes;
    // Centres at z = 10, 12, 14, 16 and 18, behind the wall, whose back face is at z = 5.5.
    for (int i = 0; i < 5; ++i) boxes.push_back(box(world, {0, 0, 10.0f + 2 * i}, glm::vec3(1)));

    auto all = world.raycastAll({0, 0, 0}, {0, 0, 1}, 100.0f);
    // One hit for the mesh and five for the boxes.
    EXPECT_EQ(all.size(), 6u);
    int meshHits = 0;
    for (const RaycastHit& h : all) {
        if (h.collider == mesh->id()) {
            ++meshHits;
            EXPECT_NEAR(h.distance, 2.5f, 1e-3f);  // the nearest face of that collider
        }
    }
    EXPECT_EQ(meshHits, 1);

    std::array<RaycastHit, 3> buffer;
    // Six colliders lie on the ray but the buffer holds three, and the return value is the number
    // written. Which three they are is not checked.
    EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, buffer, 100.0f), 3);
    EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, buffer, 100.0f, layerBit(8)), 1);
    EXPECT_EQ(buffer[0].collider, mesh->id());
    EXPECT_EQ(world.raycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, layerBit(8)).size(), 1u);
}

TEST(PhysicsQueries, ARayIgnoresTheColliderItStartsInsideButSeesTriggersAndControllers) {
    PhysicsWorld world;
    auto around = box(world, {0, 0, 0}, glm::vec3(4));
    auto zone = box(world, {0, 0, 5}, glm::vec3(1), 24, true);
    CharacterMotorDesc c;
    // Placed so that a ray along y = 0 passes through the motor's body.
    c.position = {0, -1.08f, 8};
    auto walker = world.createMotor(c);

    auto all = world.raycastAll({0, 0, 0}, {0, 0, 1}, 100.0f);
    // The trigger and the walker. The box around the origin is left out although the ray crosses
    // its far side at z = 2.
    ASSERT_EQ(all.size(), 2u);
    auto hit = world.raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, zone->id());
    // Starts past the trigger's far face at z = 5.5, which leaves only the walker ahead.
    EXPECT_TRUE(world.raycast({0, 0, 6}, {0, 0, 1}));
    EXPECT_EQ(world.raycast({0, 0, 6}, {0, 0, 1})->collider, walker->id());
}

TEST(PhysicsQueries, QueriesSeeColliderMovedThisFrameAndSkipDisabledOnes) {
    PhysicsWorld world;
    auto b = box(world, {0, 0, 5}, glm::vec3(1));
    // Nothing steps the world between this and the queries, so the new pose must reach them
    // directly.
    b->setPose({3, 0, 5}, glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(world.raycast({3, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(world.overlapSphere({3, 0, 5}, 0.1f).size(), 1u);
    b->setEnabled(false);
    EXPECT_FALSE(world.raycast({3, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(world.overlapSphere({3, 0, 5}, 0.1f).empty());
    b->setEnabled(true);
    EXPECT_TRUE(world.raycast({3, 0, 0}, {0, 0, 1}));
}

TEST(PhysicsQueries, SphereOverlapsFindEachColliderOnceWithinTheirMask) {
    PhysicsWorld world;
    CubeMesh cubes;
    cubes.fill({-3, 0, -3}, {3, 0, 3});
    auto floor = level(world, cubes);
    auto a = box(world, {0, 1, 0}, glm::vec3(1), 12);
    auto trigger = box(world, {1.5f, 1, 0}, glm::vec3(1), 24, true);
    auto far = box(world, {10, 1, 0}, glm::vec3(1));

    // The sphere reaches down to y = -0.2, into the floor whose top is at 0.5, and sideways from x
    // = -0.7 to 1.7, which takes in both nearby boxes but not the one at x = 10.
    auto found = world.overlapSphere({0.5f, 1, 0}, 1.2f);
    EXPECT_EQ(found.size(), 3u);  // the floor mesh once, though many of its faces touch
    found = world.overlapSphere({0.5f, 1, 0}, 1.2f, kAllLayers & ~layerBit(8));
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(std::count(found.begin(), found.end(), far->id()), 0);
    EXPECT_TRUE(world.overlapSphere({0.5f, 1, 0}, 1.2f, layerBit(5)).empty());
}

TEST(PhysicsQueries, SweepsOverCubeSeamsReportTheFacesOwnNormal) {
    PhysicsWorld world;
    CubeMesh cubes;
    cubes.fill({-4, 0, -4}, {4, 0, 4});
    cubes.fill({-4, 1, 4}, {4, 2, 4});  // a wall along x, its face at z = 3.5
    // This local hides the level() helper and keeps the descriptor's default layer.
    auto level = world.createCollider(ColliderDesc{ShapeDesc::triangles(cubes.build())});
    CapsuleShape capsule{0.4f, 2.0f};
    int worst = 0;
    float worstAngle = 0.0f;
    for (int i = 0; i < 400; ++i) {
        // Every offset from a seam, on and off the corners where four faces meet.
        float x = -2.0f + 0.0101f * static_cast<float>(i), z = -1.5f + 0.00737f * static_cast<float>(i);
        auto down = world.sweepCapsule(capsule, {x, 3, z}, {x, 0, z}, SweepFilter{});
        // Travels from z = 1 to z = 5, so it has to cross the wall face at z = 3.5.
        auto ahead = world.sweepCapsule(capsule, {x, 2, 1}, {x, 2, 5}, SweepFilter{});
        ASSERT_TRUE(down && ahead);
        for (auto [hit, face] :
             {std::pair{down->normal, glm::vec3(0, 1, 0)}, std::pair{ahead->normal, glm::vec3(0, 0, -1)}}) {
            // Rounding can push the dot product just past 1, where acos gives NaN. NaN compares
            // false below, so without the clamp such a sample would drop out unnoticed.
            float angle = glm::degrees(std::acos(std::clamp(glm::dot(hit, face), -1.0f, 1.0f)));
            if (angle > worstAngle) worstAngle = angle, worst = i;
        }
    }
    // One check on the worst sample gives a single readable failure instead of up to 800.
    EXPECT_LT(worstAngle, 0.01f) << "at sample " << worst;
}

TEST(PhysicsColliders, BoundsGiveCentreAndClosestPointAndBoxesFitTheirMesh) {
    PhysicsWorld world;
    auto mesh = std::make_shared<MeshData>();
    mesh->vertices = {{1, 2, 3}, {3, 2, 3}, {3, 6, 3}, {1, 2, 7}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    // The vertices span (1, 2, 3) to (3, 6, 7), so the centre is (2, 4, 5); moving the collider by
    // 10 along x puts it at x = 12.
    Bounds meshBounds = boundsAround(mesh->vertices);
    ColliderDesc d;
    d.shape = ShapeDesc::boxAround(meshBounds);
    d.position = {10, 0, 0};
    auto c = world.createCollider(d);
    Bounds b = c->bounds();
    EXPECT_NEAR(b.center.x, 12.0f, 1e-3f);
    EXPECT_NEAR(b.center.y, 4.0f, 1e-3f);
    EXPECT_NEAR(b.size().z, 4.0f, 1e-3f);
    // The point is clamped on each axis separately: only x lies outside, so y and z come back
    // unchanged.
    EXPECT_EQ(b.closestPoint({0, 4, 5}), glm::vec3(b.min().x, 4, 5));
    EXPECT_EQ(b.closestPoint(b.center), b.center);
    EXPECT_TRUE(b.contains(b.max()));
}

TEST(PhysicsColliders, DegenerateTrianglesAreIgnoredEvenAWholeMeshOfThem) {
    PhysicsWorld world;
    auto bad = std::make_shared<MeshData>();
    bad->vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0}};
    bad->indices = {0, 1, 2, 0, 0, 3, 1, 1, 1, 0, 1, 99};  // collinear, repeated, out of range
    auto none = world.createCollider(ColliderDesc{ShapeDesc::triangles(bad)});
    EXPECT_TRUE(world.raycastAll({0.5f, 1, 0}, {0, -1, 0}).empty());
    // With no usable triangle the collider still exists, but its bounds have no size.
    EXPECT_EQ(none->bounds().size(), glm::vec3(0));
    // An empty shape must also get through a simulation step.
    world.step();

    auto mixed = std::make_shared<MeshData>(*bad);
    mixed->vertices.push_back({0, 0, 1});
    // The one real triangle has corners (0, 0, 0), (0, 0, 1) and (1, 0, 0); the ray at x = z = 0.2
    // falls inside it since 0.2 + 0.2 is below 1.
    mixed->indices.insert(mixed->indices.end(), {0, 4, 1});
    auto some = world.createCollider(ColliderDesc{ShapeDesc::triangles(mixed)});
    auto hit = world.raycast({0.2f, 1, 0.2f}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, some->id());
    // Either sign is accepted, so the test does not depend on the triangle's winding.
    EXPECT_NEAR(std::abs(hit->normal.y), 1.0f, 1e-4f);
}

TEST(PhysicsColliders, AConvexMeshIsItsHullAndARayFromInsideIgnoresIt) {
    PhysicsWorld world;
    auto cube = std::make_shared<MeshData>();
    CubeMesh one;
    one.cube(0, 0, 0);
    *cube = *one.build();
    cube->vertices.push_back({0, 3, 0});  // a lone point that no triangle uses is not part of the hull
    ColliderDesc d;
    d.shape = ShapeDesc::convex(cube);
    d.position = {0, 0, 5};
    d.trigger = true;
    auto lift = world.createCollider(d);
    auto hit = world.raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, 0.01f);
    EXPECT_NEAR(lift->bounds().max().y, 0.5f, 0.01f);
    // Not even the hull's far side is reported, whereas the overlap below does find the hull
    // around its centre.
    EXPECT_FALSE(world.raycast({0, 0, 5}, {0, 0, 1}));  // starts inside
    EXPECT_EQ(world.overlapSphere({0, 0, 5}, 0.1f).size(), 1u);
}

TEST(PhysicsColliders, LayersThatDoNotCollidePassThroughEachOther) {
    PhysicsWorld world;
    auto ground = box(world, {0, -0.5f, 0}, {10, 1, 10}, 8);
    // Shell and ball differ only in layer, so the layer alone explains why one lands and the other
    // falls through.
    auto makeBall = [&](int layer) {
        ColliderDesc d;
        d.shape = ShapeDesc::sphere(0.5f);
        d.position = {0, 2, 0};
        d.layer = layer;
        return world.createBody(d, BodyDesc{});
    };
    world.setLayerCollision(8, 16, false);
    auto shell = makeBall(16);
    auto ball = makeBall(0);
    for (int i = 0; i < 100; ++i) world.step();
    EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);
    EXPECT_LT(shell->position().y, -5.0f);
    // Set as (8, 16) and read as (16, 8): the pair has no order.
    EXPECT_FALSE(world.layersCollide(16, 8));
    EXPECT_TRUE(world.layersCollide(16, 0));
}

}  // namespace
}  // namespace vexa
