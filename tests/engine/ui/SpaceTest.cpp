/*
 * Checks where the UI kit puts things and which widget a point hits, through pivots, scaling,
 * depth, clipping, anchors and layouts. Most tests build a small tree under the fixture's root and
 * probe it by pixel, with px() turning root units into pixels. They change a property and ask
 * again at once, so hit tests and bounds must answer from the current state. The anchor and hint
 * tests step frames where the component acts during one.
 */
#include <cmath>
#include <limits>

#include "engine/render/SpriteBatch.h"
#include "tests/engine/ui/UiFixture.h"

namespace vexa::testing {
namespace {

// NaN needs its own rule: comparisons with it are false, so std::clamp would hand it back
// unchanged, and here it must come out as 0.
TEST(UiValues, ColoursAlphaAndFillsClampAndTolerateNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float in, out;
    } cases[] = {{-1, 0}, {0.25f, 0.25f}, {2, 1}, {nan, 0}, {std::numeric_limits<float>::infinity(), 1}};
    for (const auto& c : cases) EXPECT_EQ(clamp01(c.in), c.out) << c.in;
}

// The pivot is the point of the rectangle that lies on the object's origin, with y growing upward.
// TopLeft therefore spans x 0 to 100 and y -40 to 0, which makes its minimum (0, -40).
TEST(UiValues, PivotsPlaceTheRectangleAroundTheOrigin) {
    struct Case {
        Pivot pivot;
        glm::vec2 min;
    } cases[] = {{Pivot::Center, {-50, -20}},
                 {Pivot::TopLeft, {0, -40}},
                 {Pivot::BottomRight, {-100, 0}},
                 {Pivot::Top, {-50, -40}}};
    for (const auto& c : cases) {
        Runtime runtime(uiTypes());
        auto& w = runtime.createObject("w").addComponent<UISprite>();
        w.setSize({100, 40});
        w.setPivot(c.pivot);
        EXPECT_EQ(w.localRect().min, c.min) << static_cast<int>(c.pivot);
        EXPECT_EQ(w.localRect().size(), glm::vec2(100, 40));
    }
}

TEST_F(UiTest, TheRootScalesToAVirtualScreenOfItsHeight) {
    auto& r = *root->getComponent<UIRoot>();
    r.manualHeight = 600;
    ui.setScreenSize({1920, 1080});
    // 1080 pixels over 600 units give 1.8. The width, 1920 / 1.8 = 1066.67, is expected as the
    // whole number 1067.
    EXPECT_FLOAT_EQ(r.pixelsPerUnit(), 1.8f);
    EXPECT_EQ(r.virtualSize(), glm::vec2(1067, 600));
    // A widget at the root's origin sits at the screen's centre; y grows upward.
    auto& w = make("w", {100, 50}).addComponent<UISprite>();
    w.setSize({10, 10});
    // Corner 0 is the bottom left, half of the 10 units off each way: (95, 45) in units, pixel
    // (1131, 621).
    EXPECT_NEAR(w.worldCorners()[0].x, 960 + 95 * 1.8f, 1e-3);
    EXPECT_NEAR(w.worldCorners()[0].y, 540 + 45 * 1.8f, 1e-3);
}

TEST_F(UiTest, RotationTurnsCounterClockwiseAndMirroredWidgetsStillTakeInput) {
    Object& o = box("b", {0, 0}, {100, 20});
    o.transform().setLocalEulerAngles({0, 0, 90});
    auto& s = *o.getComponent<UISprite>();
    // The right end of the bar now points up.
    glm::vec2 right = s.worldCorners()[2];
    // Corner 2 is the top right, (50, 10) before the turn and (-10, 50) after it, hence pixel
    // (490, 350).
    EXPECT_NEAR(right.x, 500 - 10, 1e-3);
    EXPECT_NEAR(right.y, 300 + 50, 1e-3);
    EXPECT_EQ(ui.raycast({500, 340}), &o);
    EXPECT_FALSE(ui.raycast({540, 300}));

    o.transform().setLocalEulerAngles({0, 0, 0});
    // A negative scale reverses the order in which the corners run round the rectangle, so a hit
    // test relying on one winding would miss.
    o.transform().setLocalScale({-1, 1, 1});
    EXPECT_EQ(ui.raycast({540, 300}), &o);
    auto atlas = SpriteAtlas::fromSheet(
        "UI", Json::parse(R"({"sprites": {"dot": {"shape": "circle", "size": [8, 8]}}})"));
    // The system gets a plain pointer, so the atlas has to outlive both builds below.
    ui.setDefaultAtlas(atlas.get());
    s.setSpriteName("dot");
    SpriteBatch mirrored;
    ui.build(mirrored);
    ASSERT_EQ(mirrored.vertices().size(), 4u);
    EXPECT_EQ(mirrored.vertices()[0].position.x, 550) << "the left corner lands on the right";
    SpriteBatch batch;
    s.setSpriteName("");
    ui.build(batch);
    EXPECT_TRUE(batch.vertices().empty()) << "an empty sprite name draws nothing";
}

TEST_F(UiTest, LocalZNeitherOrdersNorCulls) {
    Object& near = box("near", {0, 0}, {50, 50}, 1);
    Object& far = box("far", {0, 0}, {50, 50}, 2);
    near.transform().setLocalPosition({0, 0, -500});
    far.transform().setLocalPosition({0, 0, 5000});
    EXPECT_EQ(ui.raycast(px({0, 0})), &far) << "depth decides, not z";
}

TEST_F(UiTest, OrderIsPanelDepthThenWidgetDepth) {
    Object& back = make("back");
    back.addComponent<UIPanel>().setDepth(5);
    Object& front = make("front");
    front.addComponent<UIPanel>().setDepth(7);
    box("a", {0, 0}, {50, 50}, 100, &back);
    Object& b = box("b", {0, 0}, {50, 50}, 0, &front);
    Object& c = box("c", {0, 0}, {50, 50}, 3, &front);
    // Panel 7 beats panel 5 before widget depths are compared, so `a` loses in spite of its 100;
    // within the panel 3 beats 0.
    EXPECT_EQ(ui.raycast(px({0, 0})), &c);
    c.getComponent<UISprite>()->setDepth(-1);
    EXPECT_EQ(ui.raycast(px({0, 0})), &b);
    front.getComponent<UIPanel>()->setDepth(1);
    EXPECT_EQ(ui.raycast(px({0, 0}))->name(), "a");
    // The next free depth is one above the highest in use: panels stand at 5 and 1, widgets reach
    // 100.
    EXPECT_EQ(UIPanel::nextUnusedDepth(runtime), 6);
    EXPECT_EQ(UIWidget::nextUnusedDepth(runtime), 101);
}

TEST_F(UiTest, AWidgetBelongsToItsNearestPanelAndPanelAlphaMultipliesDown) {
    Object& outer = make("outer");
    outer.addComponent<UIPanel>().setAlpha(0.5f);
    Object& inner = make("inner", {}, &outer);
    inner.addComponent<UIPanel>().setAlpha(0.5f);
    Object& lone = make("lone");
    lone.addComponent<UIPanel>();
    auto& w = make("w", {}, &inner).addComponent<UISprite>();
    w.setAlpha(0.8f);
    EXPECT_EQ(w.panel(), inner.getComponent<UIPanel>().tryGet());
    EXPECT_FLOAT_EQ(w.finalAlpha(), 0.2f);
    // The new panel must count at once, with no frame in between; a remembered one would still
    // give 0.2.
    w.object().setParent(&lone);
    EXPECT_EQ(w.panel(), lone.getComponent<UIPanel>().tryGet());
    EXPECT_FLOAT_EQ(w.finalAlpha(), 0.8f);
}

TEST_F(UiTest, ClippedContentTakesNoInputAndAnOffsetScrollsUnderAStillWindow) {
    Object& view = make("view");
    auto& panel = view.addComponent<UIPanel>();
    panel.clipping = UIPanel::Clipping::Clip;
    // The region is a centre and a size, so the window spans y -50 to 50. The item covers y 35 to
    // 85: 70 is on the item but outside the window, 40 is in both.
    panel.clipRegion = {0, 0, 200, 100};
    Object& item = box("item", {0, 60}, {50, 50}, 0, &view);  // reaches above the window's top at 50
    Object& above = box("above", {0, 140}, {50, 50}, 0, &view);
    EXPECT_FALSE(ui.raycast(px({0, 70})));
    EXPECT_EQ(ui.raycast(px({0, 40})), &item);

    // Offset +d with the panel at -d: the window stays, the content comes down under it.
    view.transform().setLocalPosition({0, -60, 0});
    // The window's centre stays at -60 + 60 = 0, while the item comes down to 0 and covers y -25
    // to 25. `above` comes down to 80, so the last probe meets a real box that only the clipping
    // keeps out.
    panel.clipOffset = {0, 60};
    EXPECT_EQ(ui.raycast(px({0, 20})), &item);
    EXPECT_EQ(ui.raycast(px({0, -20})), &item);
    EXPECT_FALSE(ui.raycast(px({0, 80}))) << "the window did not move with the panel";
    (void)above;

    // Rotated content clips in the panel's own space.
    view.transform().setLocalPosition({0, 0, 0});
    panel.clipOffset = {0, 0};
    view.transform().setLocalEulerAngles({0, 0, 90});  // the window is now 100 wide, 200 high
    // In the panel's space the item covers x 55 to 105, partly inside the window's limit of 100.
    // Moved to (0, 80) it starts at y 55, past the limit of 50.
    item.transform().setLocalPosition({80, 0, 0});     // shows at (0, 80) on the screen
    EXPECT_EQ(ui.raycast(px({0, 80})), &item);
    item.transform().setLocalPosition({0, 80, 0});  // shows at (-80, 0): clipped
    EXPECT_FALSE(ui.raycast(px({-80, 0})));

    // A round window takes what lies in its disc and not the corners of its square.
    view.transform().setLocalEulerAngles({0, 0, 0});
    panel.clipping = UIPanel::Clipping::Ellipse;
    panel.clipRegion = {0, 0, 100, 100};
    item.transform().setLocalPosition({0, 0, 0});
    // The item now fills the square, so only the disc of radius 50 can turn a point away: (42, 42)
    // is about 59 from the centre.
    item.getComponent<UISprite>()->setSize({100, 100});
    EXPECT_EQ(ui.raycast(px({0, 0})), &item);
    EXPECT_EQ(ui.raycast(px({0, 45})), &item);
    EXPECT_FALSE(ui.raycast(px({42, 42}))) << "a corner of the square lies outside the disc";
}

TEST_F(UiTest, SubtreeBoundsAreValidRightAfterCreationAndTextChanges) {
    if (!hasFont()) GTEST_SKIP() << "the Play typeface is not installed";
    Object& group = make("group", {100, 0});
    box("a", {0, 0}, {40, 40}, 0, &group);
    Object& t = make("t", {0, -100}, &group);
    auto& label = t.addComponent<UILabel>();
    // The text grows right and down from this pivot, so a longer one cannot move the left and top
    // bounds, which `a` sets at -20 and 20.
    label.setPivot(Pivot::TopLeft);
    label.setText("Hi");
    Rect2 small = calculateBounds(group);
    label.setText("A much longer line of text");
    Rect2 wide = calculateBounds(group);
    EXPECT_GT(wide.max.x, small.max.x + 100);
    EXPECT_EQ(wide.min.x, -20);
    EXPECT_EQ(wide.max.y, 20);
    Rect2 inParent = calculateBounds(group, *root);
    EXPECT_EQ(inParent.min.x, 80);
}

TEST_F(UiTest, AnchorsFollowTheScreenAndHearResizesWhileDisabled) {
    Object& bar = make("bar");
    auto& sprite = bar.addComponent<UISprite>();
    sprite.setSize({10, 40});
    auto& anchor = bar.addComponent<UIAnchor>();
    anchor.left = {true, 0, 16};
    anchor.right = {true, 1, -16};
    anchor.top = {true, 1, -8};
    frame();
    EXPECT_EQ(sprite.width(), 1000 - 32);
    // With no bottom anchor the bar keeps its height and moves: the top at 300, less 8, less half
    // of 40, gives 272.
    EXPECT_FLOAT_EQ(bar.transform().localPosition().y, 300 - 8 - 20);
    anchor.setEnabled(false);
    ui.setScreenSize({1200, 600});
    EXPECT_EQ(sprite.width(), 1200 - 32) << "the resize notice reaches a disabled anchor";
    // Anchored to another widget's edge.
    Object& side = box("side", {-100, 0}, {60, 60});
    Object& tag = make("tag");
    tag.addComponent<UISprite>().setSize({20, 20});
    auto& a2 = tag.addComponent<UIAnchor>();
    a2.target = Ref<Object>(side);
    a2.left = {true, 1, 4};
    a2.updateAnchors();
    // The tag's left edge goes to -100 + 30 + 4 = -66, and its centre lies half of its kept width
    // further on, at -56.
    EXPECT_FLOAT_EQ(tag.transform().localPosition().x, -100 + 30 + 4 + 10);
}

TEST_F(UiTest, GridsAndTablesPlaceActiveChildrenAtOnce) {
    Object& g = make("grid");
    auto& grid = g.addComponent<UIGrid>();
    grid.cellWidth = 100;
    grid.cellHeight = 50;
    grid.maxPerLine = 2;
    grid.sorted = true;
    for (const char* n : {"c", "a", "hidden", "b"}) box(n, {}, {10, 10}, 0, &g);
    g.findChild("hidden")->setActive(false);
    grid.reposition();
    auto at = [&](const char* n) { return glm::vec2(g.findChild(n)->transform().localPosition()); };
    EXPECT_EQ(at("a"), glm::vec2(0, 0));
    EXPECT_EQ(at("b"), glm::vec2(100, 0));
    EXPECT_EQ(at("c"), glm::vec2(0, -50));

    // One centred line sits around the grid's place, the hidden child taking no cell.
    grid.maxPerLine = 0;
    grid.centered = true;
    // Zero per line means no wrapping. Three cells shift left by (3 - 1) / 2 * 100 = 100; counting
    // the hidden child would shift them by 150.
    grid.reposition();
    EXPECT_EQ(at("a"), glm::vec2(-100, 0));
    EXPECT_EQ(at("b"), glm::vec2(0, 0));
    EXPECT_EQ(at("c"), glm::vec2(100, 0));

    Object& t = make("table");
    auto& table = t.addComponent<UITable>();
    table.columns = 2;
    table.padding = {2, 2};
    box("wide", {}, {80, 20}, 0, &t);
    box("tall", {}, {20, 60}, 0, &t);
    box("small", {}, {10, 10}, 0, &t);
    // A column is as wide as its widest child and a row as high as its tallest, plus padding on
    // both sides. The first row takes 60 + 4, so `small` begins at y -64 and is centred at (7,
    // -71).
    table.reposition();
    auto tat = [&](const char* n) { return glm::vec2(t.findChild(n)->transform().localPosition()); };
    EXPECT_EQ(tat("wide"), glm::vec2(2 + 40, -2 - 10));
    EXPECT_EQ(tat("tall"), glm::vec2(80 + 4 + 2 + 10, -2 - 30));
    EXPECT_EQ(tat("small"), glm::vec2(2 + 5, -60 - 4 - 2 - 5));
}

TEST_F(UiTest, AListsHintShowsWhileNoneOfItsRowsIsShown) {
    Object& rows = make("rows");
    auto& empty = rows.addComponent<UIEmptyHint>();
    Object& hint = make("hint");
    hint.setActive(false);
    empty.hint = Ref<Object>(&hint);
    frame();
    EXPECT_TRUE(hint.activeSelf()) << "no rows at all";

    Object& row = make("row", {}, &rows);
    frame();
    EXPECT_FALSE(hint.activeSelf()) << "a shown row";

    row.setActive(false);  // as a row is hidden before it is destroyed
    // The row is still a child of the list, so counting children instead of shown ones would keep
    // the hint away.
    frame();
    EXPECT_TRUE(hint.activeSelf()) << "only a hidden row";
}

}  // namespace
}  // namespace vexa::testing
