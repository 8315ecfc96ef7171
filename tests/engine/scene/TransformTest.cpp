#include <glm/gtc/epsilon.hpp>

#include "SceneFixture.h"

namespace vexa::testing {
namespace {

bool near(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

TEST(Euler, PositiveYawTurnsRightAndPositivePitchLooksDown) {
    EXPECT_TRUE(near(eulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}));
    EXPECT_TRUE(near(eulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0}));
    EXPECT_TRUE(near(quatToEuler(lookRotation({0, -1, 0})), {90, 0, 0}));
    EXPECT_TRUE(near(quatToEuler(lookRotation({0, 1, 0})), {270, 0, 0}));
    EXPECT_EQ(lookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
}

TEST(Euler, RoundTripsIntoZeroTo360AndStaysStable) {
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(-45, 350, 0), glm::vec3(89.5f, 180, 0),
                        glm::vec3(0, 359.9f, 0), glm::vec3(300, 10, 200)}) {
        glm::vec3 back = quatToEuler(eulerToQuat(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0);
            EXPECT_LT(back[i], 360);
        }
        EXPECT_TRUE(
            near(eulerToQuat(back) * glm::vec3(0.3f, 0.5f, 1), eulerToQuat(e) * glm::vec3(0.3f, 0.5f, 1)));
        glm::vec3 again = back;
        for (int i = 0; i < 100; ++i) again = quatToEuler(eulerToQuat(again));
        EXPECT_TRUE(near(again, back, 0.01f)) << e.x << "," << e.y << "," << e.z;
    }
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
    EXPECT_TRUE(near(child.transform().localPosition(), {-5, 0, -10}));
    child.setParent(nullptr);
    EXPECT_TRUE(near(child.transform().position(), {10, 0, 5}));
    EXPECT_EQ(runtime.find("p/c"), nullptr);
}

}  // namespace
}  // namespace vexa::testing
