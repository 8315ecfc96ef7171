/*
 * Checks UI motion over time: scroll views with their bars, tweens, panel springs and flipbooks.
 * Each test starts a movement, steps the clock with frame or ui.advance, and compares positions
 * with values worked out by hand. End positions are often compared exactly, since a movement that
 * finishes must land on its target and not merely near it. The scroll tests share one layout,
 * built in the fixture's constructor, where the view and its bar drive each other.
 */
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Tweens.h"
#include "tests/engine/ui/UiFixture.h"

namespace vexa::testing {
namespace {

/// A vertical scroll view with a window 100 high and ten rows of 30 under it, a scroll bar
/// beside it.
class ScrollTest : public UiTest {
protected:
    ScrollTest() {
        Object& view = make("view");
        panel = &view.addComponent<UIPanel>();
        panel->clipping = UIPanel::Clipping::Clip;
        panel->clipRegion = {0, 0, 200, 100};
        scroll = &view.addComponent<UIScrollView>();
        // The first row is centred here and is 30 high, so its top is at 35 + 15 = 50, the upper
        // edge of the 100 high window.
        Object& grid = make("grid", {0, 35}, &view);
        auto& g = grid.addComponent<UIGrid>();
        g.arrangement = UIGrid::Arrangement::Vertical;
        g.cellHeight = 30;
        for (int i = 0; i < 10; ++i) {
            Object& row = box("row" + std::to_string(i), {}, {200, 30}, 0, &grid);
            // Rows take the press, being the ones with colliders; this component hands the drag on
            // to the view.
            row.addComponent<UIDragScrollView>();
        }
        Object& barObject = make("bar", {120, 0});
        auto& track = barObject.addComponent<UISprite>();
        track.setSize({10, 100});
        Object& thumb = make("thumb", {}, &barObject);
        bar = &barObject.addComponent<UIScrollBar>();
        bar->background = Ref<UIWidget>(track);
        bar->direction = UIProgressBar::Direction::TopToBottom;
        bar->foreground = Ref<UIWidget>(thumb.addComponent<UISprite>());
        scroll->verticalScrollBar = Ref<UIScrollBar>(*bar);
        // The rows were all made at the same spot. A frame lets the grid space them and the view
        // measure them before a test reads the bounds.
        frame();
    }
    void settle() {
        // Long enough for a spring to come to rest, so tests can compare the final position
        // exactly.
        for (int i = 0; i < 120; ++i) frame();
    }
    // The scene objects own these components; the fixture only points at them.
    UIPanel* panel;
    UIScrollView* scroll;
    UIScrollBar* bar;
};

TEST_F(ScrollTest, ContentStartsAtTheTopAndTheBarReadsExactlyOneAtTheEnd) {
    Rect2 content = scroll->contentBounds();
    EXPECT_FLOAT_EQ(content.size().y, 300);
    EXPECT_FLOAT_EQ(content.max.y, panel->clipRect().max.y);
    EXPECT_EQ(bar->value(), 0);
    // The thumb covers the visible share of the content: 100 of 300.
    EXPECT_FLOAT_EQ(bar->barSize(), 100.0f / 300);
    // Wheel down far past the end: the view stops at the last row.
    for (int i = 0; i < 20; ++i) scroll->scroll(-1);
    EXPECT_EQ(bar->value(), 1.0f);
    EXPECT_FLOAT_EQ(scroll->contentBounds().min.y, panel->clipRect().min.y);
    scroll->resetPosition();
    EXPECT_EQ(bar->value(), 0);
    // Amounts run from 0 to 1 for x and y, and the bar shows the same share.
    scroll->setDragAmount(0, 0.5f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

TEST_F(ScrollTest, DraggingTheContentMovesItAndSpringsBackInside) {
    int finished = 0;
    scroll->onDragFinished.add([&] { ++finished; });
    // The middle of the screen falls on the second row, which spans -10 to 20, so a row and not
    // the view itself receives the press.
    glm::vec2 at = px({0, 0});
    ui.pointerDown(1, at, InputScheme::Touch);
    for (int i = 1; i <= 20; ++i) {
        // Twenty moves of 15 pixels make 300, while the content can travel only 300 - 100 = 200.
        // The view ends up 100 past its end and has to spring back.
        ui.pointerMove(1, at + glm::vec2(0, 15.0f * static_cast<float>(i)), InputScheme::Touch);
        frame();
    }
    EXPECT_TRUE(scroll->isDragging());
    ui.pointerUp(1, at + glm::vec2(0, 300), InputScheme::Touch);
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_EQ(finished, 1);
    settle();
    EXPECT_EQ(bar->value(), 1.0f) << "dragged past the end, the view springs back to exactly the end";
    // Dragging the bar moves the content.
    bar->setValue(0);
    // The content has already moved, with no frame in between, so setting the bar acts on the view
    // at once.
    EXPECT_FLOAT_EQ(scroll->contentBounds().max.y, panel->clipRect().max.y);
    scroll->moveRelative({0, 30});
    // The bar follows the view too: 30 of the 200 units of travel are 0.15.
    EXPECT_FLOAT_EQ(bar->value(), 0.15f);
}

TEST_F(UiTest, TweensEaseOneOfEachKindAndRestartFromWhereTheyAre) {
    Object& o = make("o");
    o.addComponent<UISprite>();
    auto& t = TweenPosition::begin(o, 1, {100, 0, 0});
    t.method = UITweener::Method::EaseOut;
    EXPECT_TRUE(t.isRunning());
    ui.advance(0.5f);
    // Ease out gives 1 - (1 - 0.5)² = 0.75 at half time, so x is 75 of 100.
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 75);
    // Again, toward the other way: it continues from 75, and it is the same tween.
    auto& again = TweenPosition::begin(o, 1, {0, 0, 0});
    EXPECT_EQ(&again, &t);
    EXPECT_EQ(o.getComponents<TweenPosition>().size(), 1u);
    EXPECT_FLOAT_EQ(t.from.x, 75);
    again.method = UITweener::Method::Linear;
    ui.advance(0.5f);
    // Halfway from 75 to 0 at an even pace is 37.5.
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 37.5f);
    // Snapping jumps to the end value and stops the tween, without waiting for the second half.
    again.snap();
    EXPECT_FALSE(again.isRunning());
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 0);

    struct Case {
        UITweener::Method method;
        float at, eased;
    } cases[] = {{UITweener::Method::Linear, 0.25f, 0.25f},
                 {UITweener::Method::EaseOut, 0.25f, 0.4375f},
                 {UITweener::Method::EaseInOut, 0.25f, 0.125f},
                 {UITweener::Method::EaseInOut, 0.75f, 0.875f}};
    // Ease in and out is two halves of a parabola: 2 × 0.25² = 0.125 on the way in and 1 - 2 ×
    // 0.25² = 0.875 on the way out.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(UITweener::ease(c.method, c.at), c.eased);

    int done = 0;
    auto& fade = TweenAlpha::begin(o, 0.2f, 0);
    fade.onFinished.add([&] { ++done; });
    auto& grow = TweenScale::begin(o, 0.2f, {2, 2, 2});
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(o.getComponent<UISprite>()->alpha(), 0);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(2));
    // The frames run on well after the fade has ended, yet its handler is called once.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(grow.isRunning());
    // Playing again goes back to the starting scale of 1, and stopping at once keeps it there: the
    // second that follows must not move it on toward 2.
    grow.play();
    grow.stop();
    ui.advance(1);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(1)) << "stopped where it started";
}

TEST_F(UiTest, ASpringMovesAPanelWhileItsWindowStays) {
    Object& p = make("pages");
    auto& panel = p.addComponent<UIPanel>();
    panel.clipping = UIPanel::Clipping::Clip;
    int arrived = 0;
    auto& spring = SpringPanel::begin(p, {-300, 0, 0}, 8);
    spring.onFinished.add([&] { ++arrived; });
    for (int i = 0; i < 30; ++i) frame();
    // The spring slows as it nears its target, so after 30 frames it has covered more than 250 of
    // the 300 units but has not arrived.
    EXPECT_GT(p.transform().localPosition().x, -300);
    EXPECT_LT(p.transform().localPosition().x, -250);
    for (int i = 0; i < 90; ++i) frame();
    // An easing approach alone would only get ever closer, so the spring has to set the target
    // itself at the end and then report once.
    EXPECT_EQ(p.transform().localPosition().x, -300);
    // The clip offset runs against the position: -300 + 300 = 0, so the window stays put while the
    // content slides by.
    EXPECT_EQ(panel.clipOffset.x, 300);
    EXPECT_EQ(arrived, 1);
}

TEST_F(UiTest, AFlipbookTurnsItsPicturesOverAndStartsAgainWhenShown) {
    // The pictures are owned here and must outlive their use by the book, which only refers to
    // them.
    std::vector<std::unique_ptr<Texture>> pictures;
    for (int i = 0; i < 3; ++i) pictures.push_back(std::make_unique<Texture>(4, 4));
    Object& o = make("spinner");
    auto& widget = o.addComponent<UITexture>();
    auto& book = o.addComponent<UIFlipbook>();
    for (auto& p : pictures) book.frames.emplace_back(*p);
    book.framesPerSecond = 10;
    // The pictures were added after the component, so it is switched off and on to start from the
    // first one.
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(widget.texture.tryGet(), pictures[0].get());
    ui.advance(0.25f);  // two and a half steps
    EXPECT_EQ(book.frame(), 2u);
    EXPECT_EQ(widget.texture.tryGet(), pictures[2].get());
    // The clock is now at 0.31 seconds, or 3.1 steps, and step 3 of three pictures is picture 0.
    ui.advance(0.06f);  // past the last picture, round to the first
    EXPECT_EQ(widget.texture.tryGet(), pictures[0].get());
    o.setActive(false);
    // Time spent hidden must not count. Running on to 1.31 seconds would give step 13, which is
    // picture 1, but showing the book again starts it at 0.
    ui.advance(1);
    o.setActive(true);
    EXPECT_EQ(book.frame(), 0u);
    EXPECT_EQ(widget.texture.tryGet(), pictures[0].get());
}

}  // namespace
}  // namespace vexa::testing
