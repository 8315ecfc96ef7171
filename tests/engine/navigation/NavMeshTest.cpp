/*
 * Bakes box-and-quad worlds into a NavMesh and checks paths, surface names and the saved form. The
 * wall, pillar and ramp of wallWorld() pose one question each: a detour, a place out of reach, and
 * a slope that depends on its surface name. Other cases build stairs or feed in triangles without
 * area. The save tests compare a loaded mesh with its source and then give load() damaged bytes.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavMesh.h"
#include "tests/engine/navigation/NavTestWorld.h"

namespace vexa {
namespace {

/// A cube floor split by a wall along z = 12 that leaves a gap only at x >= 18, a tall pillar
/// nobody can climb, and a steep ramp up to a platform.
test::NavTestWorld wallWorld(std::string_view rampSurface) {
    test::NavTestWorld w;
    w.cubeFloor(24, 24);
    for (int x = 0; x < 18; ++x) w.box({x, 0, 12}, {x + 1, 3, 13});
    w.box({20, 0, 2}, {22, 3, 4});
    // A 48 degree ramp from x = 2 to 4 onto a platform 2.2 high.
    w.quad({2, 0, 18}, {4, 2.2f, 18}, {4, 2.2f, 22}, {2, 0, 22}, {-1, 1, 0}, rampSurface);
    w.box({4, 0, 18}, {8, 2.2f, 22});
    return w;
}

TEST(NavMesh, PathGoesRoundAWallThroughItsGap) {
    const NavMesh mesh = NavMesh::bake(wallWorld("").geometry, {});
    ASSERT_FALSE(mesh.empty());
    const NavPath path = mesh.findPath({3, 0, 4}, {3, 0, 20 - 4});
    ASSERT_EQ(path.status, NavPath::Status::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, 3, 0.01f);
    EXPECT_NEAR(glm::distance(path.corners.back(), glm::vec3(3, 0, 16)), 0, 0.2f);
    bool passedGap = false;
    for (const glm::vec3& c : path.corners) passedGap |= c.x > 17.9f && c.z > 11 && c.z < 14;
    EXPECT_TRUE(passedGap);
}

TEST(NavMesh, UnreachablePointGivesPartialPathToTheClosestPlace) {
    const NavMesh mesh = NavMesh::bake(wallWorld("").geometry, {});
    // The pillar's top is on the mesh, but nothing leads up there.
    const NavPath path = mesh.findPath({3, 0, 4}, {21, 3, 3});
    ASSERT_EQ(path.status, NavPath::Status::Partial);
    const glm::vec3 end = path.corners.back();
    EXPECT_NEAR(end.y, 0, 0.3f);
    // The pillar reaches 1 out from its centre at (21, 3), so 2.0 leaves 1 for the clearance kept
    // from its sides.
    EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(21, 3)), 2.0f);
}

TEST(NavMesh, SteepRampIsWalkableOnlyAsAWall) {
    struct Case {
        std::string_view surface;
        NavPath::Status status;
        std::string onRamp;
    };
    for (const Case& c :
         {Case{"", NavPath::Status::Partial, ""}, Case{"wall", NavPath::Status::Complete, "wall"}}) {
        SCOPED_TRACE(std::string(c.surface));
        const NavMesh mesh = NavMesh::bake(wallWorld(c.surface).geometry, {});
        EXPECT_EQ(mesh.findPath({1, 0, 20}, {6, 2.2f, 20}).status, c.status);
        // The point is halfway up the ramp: x = 3 of 2 to 4, y = 1.1 of 0 to 2.2.
        EXPECT_EQ(mesh.surfaceAt({3, 1.1f, 20}), c.onRamp);
        EXPECT_EQ(mesh.surfaceAt({10, 0, 5}), "");
    }
}

TEST(NavMesh, StairsOfHalfCubesLeadUpAndTheMeshLiesAtItsOffset) {
    test::NavTestWorld w;
    w.cubeFloor(16, 16);
    for (int k = 1; k <= 3; ++k) w.box({4 + k, 0, 4}, {5 + k, 0.5f * float(k), 8});
    w.box({8, 0, 0}, {15, 2, 14});
    NavBakeSettings settings;
    settings.heightOffset = 0.3f;
    const NavMesh mesh = NavMesh::bake(w.geometry, settings);
    // Queries use mesh heights: the floor at 0 + 0.3 and the platform at 2 + 0.3.
    const NavPath path = mesh.findPath({2, 0.3f, 6}, {12, 2.3f, 11});
    ASSERT_EQ(path.status, NavPath::Status::Complete);
    // The tolerance is half the offset, so a mesh lying at 0 would fail.
    EXPECT_NEAR(path.corners.front().y, 0.3f, 0.15f);
    EXPECT_NEAR(path.corners.back().y, 2.3f, 0.15f);
    for (const glm::vec3& c : path.corners) {  // the way up is the stairs, not the platform's sides
        // Corners on the floor (0.3) and on the platform (2.3) fall outside this band. What
        // remains must lie on the stairs, x 5 to 8 and z 4 to 8, give or take 0.5.
        if (c.y > 0.5f && c.y < 2.1f) {
            EXPECT_TRUE(c.x > 4.5f && c.x < 8.5f && c.z > 3.5f && c.z < 8.5f) << c.x;
        }
    }
    // A higher step than the climb is a wall.
    settings.agentMaxClimb = 0.4f;
    // The steps rise 0.5, over the 0.4 now allowed. The goal is still on the mesh, so the result
    // is Partial and not Invalid.
    EXPECT_EQ(NavMesh::bake(w.geometry, settings).findPath({2, 0.3f, 6}, {12, 2.3f, 11}).status,
              NavPath::Status::Partial);
}

TEST(NavMesh, DegenerateTrianglesAreIgnored) {
    test::NavTestWorld flat;
    flat.cubeFloor(8, 8);
    const int polygons = NavMesh::bake(flat.geometry, {}).polygonCount();

    NavGeometry degenerate;
    const std::vector<glm::vec3> v{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0}, {5, 0, 5}};
    // Three triangles without area: points on one line, a repeated corner, and a single point
    // three times.
    const std::vector<std::uint32_t> idx{0, 1, 2, 3, 3, 4, 4, 4, 4};
    degenerate.add(v, idx);
    const NavMesh none = NavMesh::bake(degenerate, {});
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.findPath({0, 0, 0}, {1, 0, 0}).status, NavPath::Status::Invalid);
    EXPECT_FALSE(none.nearestPoint({0, 0, 0}));
    // A mesh without polygons still saves to bytes that load() accepts, unlike an empty byte
    // array, which it refuses.
    EXPECT_TRUE(NavMesh::load(none.save()).empty());

    flat.geometry.add(v, idx);
    EXPECT_EQ(NavMesh::bake(flat.geometry, {}).polygonCount(), polygons);
}

TEST(NavMesh, SavedBytesLoadToTheSameMesh) {
    NavBakeSettings settings;
    settings.tileSize = 32;  // several tiles
    const NavMesh mesh = NavMesh::bake(wallWorld("wall").geometry, settings);
    const std::vector<std::uint8_t> bytes = mesh.save();
    const NavMesh loaded = NavMesh::load(bytes);
    EXPECT_EQ(loaded.polygonCount(), mesh.polygonCount());
    EXPECT_EQ(loaded.surfaceNames(), mesh.surfaceNames());
    EXPECT_EQ(loaded.save(), bytes);
    EXPECT_EQ(loaded.findPath({3, 0, 4}, {3, 0, 16}).corners, mesh.findPath({3, 0, 4}, {3, 0, 16}).corners);
    EXPECT_EQ(loaded.surfaceAt({3, 1.1f, 20}), "wall");
}

TEST(NavMesh, MalformedBytesAreRejectedOrHarmless) {
    NavBakeSettings settings;
    settings.tileSize = 32;
    const std::vector<std::uint8_t> good = NavMesh::bake(wallWorld("").geometry, settings).save();

    EXPECT_THROW(NavMesh::load({}), NavMeshError);
    for (std::size_t cut = 0; cut < good.size(); cut += 41) {
        // A proper prefix of the good bytes, from 0 upwards in steps of 41, so load() must notice
        // the missing end wherever the cut falls.
        const std::vector<std::uint8_t> truncated(good.begin(), good.begin() + std::ptrdiff_t(cut));
        EXPECT_THROW(NavMesh::load(truncated), NavMeshError) << cut;
    }
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_THROW(NavMesh::load(longer), NavMeshError);

    // Every byte spoilt in turn.
    for (std::size_t i = 0; i < good.size(); ++i)
        for (std::uint8_t value : {std::uint8_t(0xff), std::uint8_t(0x7f), std::uint8_t(0x00)}) {
            std::vector<std::uint8_t> bad = good;
            // If the byte already held this value the copy is still valid, so the test cannot
            // insist on a throw.
            bad[i] = value;
            try {
                // Another exception type would escape the catch and fail the test. The query
                // results are dropped because a changed byte may give a different but usable mesh.
                const NavMesh mesh = NavMesh::load(bad);
                (void)mesh.findPath({3, 0, 4}, {3, 0, 16});
                (void)mesh.surfaceAt({3, 0, 4});
            } catch (const NavMeshError&) {
            }
        }
}

}  // namespace
}  // namespace vexa
