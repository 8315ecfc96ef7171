/*
 * Checks that transforms keep their angles when read and written back, and their world pose when
 * the parent changes.
 */
#include <glm/gtc/epsilon.hpp>

#include "SceneFixture.h"

namespace vexa::testing {
namespace {

bool near(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

TEST(TransformAngles, StayStableWhenRewrittenEveryFrame) {
    Runtime runtime(types());
    auto& o = runtime.createObject("o");
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(89.5f, 180, 0), glm::vec3(0, 359.9f, 0)}) {
        o.transform().setEulerAngles(e);
        // The baseline is what reads back, not e, since one rotation can be written as several
        // sets of angles.
        glm::vec3 first = o.transform().eulerAngles();
        for (int i = 0; i < 100; ++i) o.transform().setEulerAngles(o.transform().eulerAngles());
        EXPECT_TRUE(near(o.transform().eulerAngles(), first, 0.01f)) << e.x << "," << e.y << "," << e.z;
    }
    // Straight down is the awkward case: the view direction is parallel to the usual up vector,
    // yet yaw and roll must come out as 0.
    o.transform().lookAt(o.transform().position() + glm::vec3(0, -1, 0));
    EXPECT_TRUE(near(o.transform().eulerAngles(), {90, 0, 0}));
}

class Hierarchy : public SceneTest {};

TEST_F(Hierarchy, ReparentingKeepsTheWorldPose) {
    auto& parent = runtime.createObject("p");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    auto& child = runtime.createObject("c");
    child.transform().setPosition({0, 0, 5});
    child.setParent(&parent);
    EXPECT_TRUE(near(child.transform().position(), {0, 0, 5}));
    parent.transform().setPosition({20, 0, 0});
    EXPECT_TRUE(near(child.transform().position(), {10, 0, 5}));
    // The offset from the parent is (-10, 0, 5) in the world. The parent's yaw of 90 turns its z
    // axis to world x and its x axis to world -z, which gives (-5, 0, -10).
    EXPECT_TRUE(near(child.transform().localPosition(), {-5, 0, -10}));
    child.setParent(nullptr);
    EXPECT_TRUE(near(child.transform().position(), {10, 0, 5}));
    EXPECT_EQ(runtime.find("p/c"), nullptr);
}

}  // namespace
}  // namespace vexa::testing
