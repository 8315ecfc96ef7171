/*
 * Plays clips by name through a ClipPlayer, without a controller, and writes them into a pose the
 * test owns. Each update advances the clip, samples it into that pose and can report the bones
 * written and the events passed. Time and speed are kept per clip name.
 */
#include <gtest/gtest.h>

#include "engine/animation/ClipPlayer.h"
#include "tests/engine/animation/AnimationFixture.h"

namespace vexa {
namespace {

TEST(ClipPlayer, PlaysStopsRewindsAndKeepsSpeedsPerClip) {
    auto skeleton = test::testSkeleton();
    ClipPlayer player(skeleton, test::testClips(), "walk");
    std::vector<BonePose> pose = skeleton->restPose();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.play());
    EXPECT_TRUE(player.isPlaying("walk"));
    player.update(0.25f, pose);
    EXPECT_NEAR(pose[0].position.z, 0.5f, 1e-5f);

    player.setSpeed("walk", 2);
    // At double speed 0.25 s of real time advances the clip by 0.5 s, from 0.25 to 0.75.
    player.update(0.25f, pose);
    EXPECT_NEAR(player.time("walk"), 0.75f, 1e-5f);
    player.rewind("walk");
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.time("walk"), 0);
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FLOAT_EQ(player.speed("walk"), 2);  // speeds outlive stopping
    EXPECT_FLOAT_EQ(player.speed("missing"), 1);
    EXPECT_FALSE(player.play("missing"));
    EXPECT_FALSE(player.isPlaying());
}

TEST(ClipPlayer, AClipThatPlaysOnceEndsOnItsLastFrameAndFiresItsEvents) {
    auto skeleton = test::testSkeleton();
    ClipPlayer player(skeleton, test::testClips());
    EXPECT_EQ(player.defaultClip(), "idle");  // the first clip when none is named
    std::vector<BonePose> pose = skeleton->restPose();
    // Holds one flag per bone; update sets those of the bones the clip wrote, here the arm.
    std::vector<bool> written(pose.size(), false);
    int attacks = 0;
    auto count = [&](const ClipEvent& e) { attacks += e.function == "AE_Attack"; };
    ASSERT_TRUE(player.play("attack"));
    // Thirty steps of 0.05 s make 1.5 s, three times the clip's length. The pose must hold the
    // last key, 90 degrees, and the event must not fire again.
    for (int i = 0; i < 30; ++i) player.update(0.05f, pose, &written, count);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(attacks, 1);
    const int arm = skeleton->find("Arm");
    EXPECT_TRUE(written[std::size_t(arm)]);
    EXPECT_NEAR(glm::degrees(glm::angle(pose[std::size_t(arm)].rotation)), 90, 0.01f);
    ASSERT_TRUE(player.play("attack"));  // a finished clip starts over
    // Passing 0.25 s again fires the event again, which brings the running count to 2.
    player.update(0.3f, pose, &written, count);
    EXPECT_EQ(attacks, 2);
}

}  // namespace
}  // namespace vexa
