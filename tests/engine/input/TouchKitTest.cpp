/*
 * Checks how TouchKit shares fingers out between its walk stick and its zones, and what presses,
 * drags and releases they report. Fingers are injected into a real Input, polled, and passed to
 * kit.update once a frame, so the kit sees the same touches as in a game. The stick keeps a finger
 * to itself, while zones can share one. The kit works in pixels with y down, whereas Input has y
 * up, so the fixture converts.
 */
#include "engine/input/TouchKit.h"

#include <gtest/gtest.h>

namespace vexa {
namespace {

using Action = InputEvent::TouchAction;

// A landscape screen with the look zone on the right half and the buttons found by a hook.
class TouchKitTest : public testing::Test {
protected:
    static constexpr glm::ivec2 kScreen{1280, 640};

    void SetUp() override {
        input.setScreenSize(kScreen);
        TouchZone& look = kit.zone(TouchKit::kLookZone);
        look.settings.area = TouchZone::Area::Rect;
        // In fractions of the screen: x from 0.5 with a width of 0.5 covers the pixels 640 to
        // 1280.
        look.settings.rect = {0.5f, 0, 0.5f, 1};
        // The hook notes each question, so that a test can check the name and pixel it was given,
        // and claims only the top right corner for "BUTTONS".
        kit.setHitTest([this](std::string_view zone, glm::vec2 pixel) {
            asked.emplace_back(zone, pixel);
            return zone == "BUTTONS" && pixel.x > 1100 && pixel.y < 100;
        });
    }

    // Fingers given y down, as on the screen; the input takes them y up.
    InputEvent finger(std::int64_t id, glm::vec2 yDown, Action action) {
        // For example, y 300 from the top becomes 640 - 300 = 340 from the bottom.
        return InputEvent::touchEvent(id, {yDown.x, static_cast<float>(kScreen.y) - yDown.y}, action);
    }
    void frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& e : events) input.inject(e);
        input.pollEvents({});
        // The kit has to be updated after the poll, or it would work on the touches of the frame
        // before.
        kit.update(input.touches(), input.screenSize());
    }
    glm::vec2 stickCentre() const {
        // The rectangle is x, y, width and height with y down, so its centre can go straight into
        // finger(). It needs an earlier update, which is where the kit learns the screen size.
        glm::vec4 r = kit.stick(TouchKit::kWalkStick).rect();
        return {r.x + r.z / 2, r.y + r.w / 2};
    }

    Input input;
    TouchKit kit;
    std::vector<std::pair<std::string, glm::vec2>> asked;
};

TEST_F(TouchKitTest, StickPressDragAndRelease) {
    frame();
    const TouchStick& stick = kit.stick(TouchKit::kWalkStick);
    glm::vec4 r = stick.rect();
    // The width is twice the radius, and the radius is a share of the screen height: 2 * 0.13 *
    // 640 = 166.4 pixels.
    EXPECT_NEAR(r.z, 2 * 0.13f * kScreen.y, 0.01f);
    EXPECT_FLOAT_EQ(stick.alpha(), stick.settings.idleAlpha);

    glm::vec2 c = stickCentre();
    frame({finger(1, c, Action::Down)});
    EXPECT_TRUE(stick.justPressed());
    EXPECT_TRUE(stick.held());
    EXPECT_FALSE(kit.zone(TouchKit::kLookZone).heldByAny()) << "the stick keeps its finger";
    EXPECT_FLOAT_EQ(stick.alpha(), stick.settings.activeAlpha);

    float radius = r.z / 2;
    // Half a radius right and half a radius up the screen gives (0.5, 0.5): the stick turns y
    // round, and the length of about 0.71 needs no limiting.
    frame({finger(1, c + glm::vec2(radius / 2, -radius / 2), Action::Move)});
    EXPECT_FALSE(stick.justPressed());
    EXPECT_TRUE(stick.dragging());
    EXPECT_NEAR(stick.value().x, 0.5f, 1e-4f);
    EXPECT_NEAR(stick.value().y, 0.5f, 1e-4f) << "dragging up walks forward";

    // Ten radii down would give -10, so the value is cut to length 1.
    frame({finger(1, c + glm::vec2(0, 10 * radius), Action::Move)});
    EXPECT_NEAR(stick.value().y, -1, 1e-4f) << "at most 1 long";
    EXPECT_TRUE(stick.held()) << "a finger leaving the stick still holds it";

    frame({finger(1, c, Action::Up)});
    EXPECT_TRUE(stick.justReleased());
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(stick.value(), glm::vec2(0, 0));
}

TEST_F(TouchKitTest, ZoneDragDeltasAreInScreensWithYDown) {
    const TouchZone& look = kit.zone(TouchKit::kLookZone);
    frame({finger(3, {900, 300}, Action::Down)});
    EXPECT_TRUE(look.justPressed());
    EXPECT_FALSE(look.dragging());
    // The two moves add up to 964 - 900 = 64 and 268 - 300 = -32 pixels. Both are divided by 1280,
    // so equal distances count the same on either axis.
    frame({finger(3, {932, 280}, Action::Move), finger(3, {964, 268}, Action::Move)});
    EXPECT_TRUE(look.dragging());
    EXPECT_NEAR(look.dragDelta().x, 64.f / 1280, 1e-6f);
    EXPECT_NEAR(look.dragDelta().y, -32.f / 1280, 1e-6f) << "up is negative, both axes over the long side";
    // Dragging describes this frame's motion, so a finger that rests is held but not dragging.
    frame();
    EXPECT_EQ(look.dragDelta(), glm::vec2(0, 0));
    EXPECT_TRUE(look.held());
    EXPECT_FALSE(look.dragging());
}

TEST_F(TouchKitTest, APressAndReleaseWithinAFrameCountsOnlyWhenAsked) {
    const TouchZone& look = kit.zone(TouchKit::kLookZone);
    // The finger is already gone when the frame is read, so plain held() is false; passing true
    // also counts a press that began and ended in this frame.
    frame({finger(4, {1000, 300}, Action::Down), finger(4, {1000, 300}, Action::Up)});
    EXPECT_TRUE(look.justPressed());
    EXPECT_TRUE(look.justReleased());
    EXPECT_FALSE(look.held());
    EXPECT_TRUE(look.held(true));
    frame();
    EXPECT_FALSE(look.held(true));
}

TEST_F(TouchKitTest, TheFirstFingerHoldsUntilItLifts) {
    const TouchZone& look = kit.zone(TouchKit::kLookZone);
    frame({finger(1, {900, 300}, Action::Down)});
    frame({finger(2, {1000, 400}, Action::Down)});
    EXPECT_FALSE(look.justPressed()) << "a second finger is no new press";
    // The second finger does not take over when the first lifts: it shows in heldByAny and
    // combinedDelta, while held and dragDelta follow the first finger only.
    frame({finger(1, {900, 300}, Action::Up), finger(2, {1010, 400}, Action::Move)});
    EXPECT_TRUE(look.justReleased());
    EXPECT_FALSE(look.held());
    EXPECT_TRUE(look.heldByAny());
    EXPECT_NEAR(look.combinedDelta().x, 10.f / 1280, 1e-6f);
    EXPECT_EQ(look.dragDelta(), glm::vec2(0, 0));
    // Finger 2 is still down, but the zone has no first finger, so finger 5 becomes it and counts
    // as a new press.
    frame({finger(5, {1100, 300}, Action::Down)});
    EXPECT_TRUE(look.justPressed()) << "a finger landing on a control without a first finger is one";
}

TEST_F(TouchKitTest, HitTestZonesAskTheHookByNameWithYDownPixels) {
    TouchZone* buttons = kit.findZone("BUTTONS");
    ASSERT_EQ(buttons, &kit.zone(TouchKit::kButtonZone));
    EXPECT_EQ(kit.findZone("nothing"), nullptr);

    frame({finger(1, {1200, 50}, Action::Down)});
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().first, "BUTTONS");
    EXPECT_EQ(asked.back().second, glm::vec2(1200, 50));
    EXPECT_TRUE(buttons->held());
    EXPECT_TRUE(kit.zone(TouchKit::kLookZone).held()) << "zones share a finger";

    // x would match, but y 500 is outside the top 100 pixels that the hook accepts.
    frame({finger(2, {1200, 500}, Action::Down)});
    EXPECT_FALSE(buttons->justPressed());
}

TEST_F(TouchKitTest, LeftHandedMirrorsStickAndRectangles) {
    frame();
    glm::vec4 right = kit.stick(0).rect();
    kit.setLeftHanded(true);
    frame();
    glm::vec4 left = kit.stick(0).rect();
    // The new left edge is the screen width less the old right edge. A stick 166.4 wide at x 100
    // would move to 1280 - 100 - 166.4 = 1013.6.
    EXPECT_NEAR(left.x, kScreen.x - right.x - right.z, 0.01f);
    EXPECT_FLOAT_EQ(left.y, right.y);

    // x 100 lies outside the configured right half, so the zone can hold this finger only if its
    // rectangle was mirrored to 0 to 640.
    frame({finger(1, {100, 300}, Action::Down)});
    EXPECT_TRUE(kit.zone(TouchKit::kLookZone).held()) << "the look zone moved to the left";
}

}  // namespace
}  // namespace vexa
