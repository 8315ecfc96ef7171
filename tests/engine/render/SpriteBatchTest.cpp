#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"

namespace vexa {
namespace {

TEST(SpriteBatch, NeighboursWithOneTextureShareADrawCall) {
    Texture atlasTex(4, 4), otherTex(4, 4);
    const Texture* atlas = &atlasTex;
    const Texture* other = &otherTex;
    SpriteBatch batch;
    batch.rect(atlas, {0, 0}, {10, 10}, {0, 0, 1, 1}, {255, 255, 255, 255});
    // Clipping changes, the texture does not: still one run.
    batch.setClip(ClipRegion::screenRect({0, 0}, {5, 5}));
    batch.rect(atlas, {10, 0}, {20, 10}, {0, 0, 1, 1}, {255, 255, 255, 255});
    batch.rect(other, {20, 0}, {30, 10}, {0, 0, 1, 1}, {255, 255, 255, 255});
    batch.rect(atlas, {30, 0}, {40, 10}, {0, 0, 1, 1}, {255, 255, 255, 255});
    ASSERT_EQ(batch.runs().size(), 3u);
    EXPECT_EQ(batch.runs()[0].indexCount, 12u);
    EXPECT_EQ(batch.runs()[1].texture, other);
    EXPECT_EQ(batch.vertices().size(), 16u);
    EXPECT_GT(batch.vertices()[0].clipRect.x, batch.vertices()[0].clipRect.z);  // first quad unclipped
    EXPECT_EQ(batch.vertices()[4].clipRect, glm::vec4(0, 0, 5, 5));
}

TEST(SpriteBatch, RotatedClipRegionTestsInItsOwnSpace) {
    // A panel turned by 45° about (100, 100): its clip space is the screen turned back.
    glm::mat3 toPanel(1);
    float c = std::cos(glm::radians(-45.0f)), s = std::sin(glm::radians(-45.0f));
    glm::mat3 rotate(c, s, 0, -s, c, 0, 0, 0, 1);
    glm::mat3 shift(1, 0, 0, 0, 1, 0, -100, -100, 1);
    toPanel = rotate * shift;
    ClipRegion clip{{-10, -10, 10, 10}, toPanel, true};
    EXPECT_TRUE(clip.contains({100, 100}));
    EXPECT_TRUE(clip.contains({100, 113}));   // inside the diamond's corner along y
    EXPECT_FALSE(clip.contains({109, 109}));  // inside the upright box, outside the turned one
    EXPECT_TRUE(ClipRegion::none().contains({-1000, 5}));
}

}  // namespace
}  // namespace vexa
