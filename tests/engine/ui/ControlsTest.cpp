/*
 * Drives the UI controls as a user would, with presses, drags and typed text, and also through
 * their setters, then checks values, drawn text and the events fired. Controls are set up before
 * frame() starts them, and handlers are added where the events of interest begin. Handlers read
 * the control's static current(), which is set while its event runs.
 */
#include <limits>

#include "engine/input/Input.h"
#include "tests/engine/ui/UiFixture.h"

namespace vexa::testing {
namespace {

TEST_F(UiTest, TogglesOfAGroupAreRadioButtonsAndFireOnlyOnChange) {
    std::vector<std::string> log;
    std::vector<UIToggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        Object& o = box("t" + std::to_string(i), {static_cast<float>(i) * 100, 0}, {50, 50});
        auto& t = o.addComponent<UIToggle>();
        t.group = 4;
        t.startsActive = i == 1;
        // i is captured by value because the loop variable is gone by the time the event fires.
        t.onChange.add([&log, &t, i] {
            EXPECT_EQ(UIToggle::current().tryGet(), &t);
            log.push_back(std::to_string(i) + (t.value() ? "on" : "off"));
        });
        toggles.push_back(&t);
    }
    frame();
    EXPECT_EQ(log, std::vector<std::string>{"1on"});
    click(px({0, 0}));
    // The toggle that goes off reports before the one that comes on.
    EXPECT_EQ(log, (std::vector<std::string>{"1on", "1off", "0on"}));
    click(px({0, 0}));  // the one that is on stays on: the group may not be empty
    toggles[0]->set(true);
    EXPECT_EQ(log.size(), 3u);
    // With this set, a click may turn off the last active toggle, which leaves the group empty.
    toggles[0]->optionCanBeNone = true;
    click(px({0, 0}));
    EXPECT_EQ(log.back(), "0off");
    // current() is empty again once no handler is running.
    EXPECT_FALSE(UIToggle::current());
}

TEST_F(UiTest, TogglesCanBeSetWhileHiddenUnstartedOrInsideTheirOwnHandler) {
    Object& o = box("t", {0, 0}, {50, 50});
    auto& t = o.addComponent<UIToggle>();
    t.startsActive = true;
    t.set(false);  // before start: the code's value wins over startsActive
    o.setActive(false);
    int calls = 0;
    t.onChange.add([&] {
        ++calls;
        if (t.value()) t.set(false);  // refuses to stay on
    });
    t.set(true);
    // The outer set(true) makes call 1. The handler then sets false, which makes call 2, and that
    // one finds the toggle off and stops. An inactive object still fires its events.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(t.value());
    o.setActive(true);
    // This is where the toggle first starts. Neither startsActive nor the start itself may change
    // the value or fire again.
    frame();
    EXPECT_FALSE(t.value());
    EXPECT_EQ(calls, 2);
}

TEST_F(UiTest, AToggleDrawsItsCaptionInTheOnColourOnlyWhileOn) {
    const glm::vec4 white(0.95f, 0.96f, 0.98f, 1), dark(0.09f, 0.13f, 0.18f, 1);
    std::vector<UIToggle*> toggles;
    std::vector<UILabel*> labels;
    for (int i = 0; i < 2; ++i) {
        Object& o = box("t" + std::to_string(i), {static_cast<float>(i) * 100, 0}, {50, 50});
        auto& label = make("Label", {0, 0}, &o).addComponent<UILabel>();
        // Set before the toggle starts, so that white is the label's own colour to return to.
        label.setColor(white);
        auto& t = o.addComponent<UIToggle>();
        t.group = 5;
        t.startsActive = i == 0;
        t.label = Ref<UILabel>(&label);
        t.labelOnColor = dark;
        toggles.push_back(&t);
        labels.push_back(&label);
    }
    frame();
    EXPECT_EQ(labels[0]->color(), dark);
    EXPECT_EQ(labels[1]->color(), white);
    click(px({100, 0}));
    EXPECT_TRUE(toggles[1]->value());
    EXPECT_EQ(labels[0]->color(), white);  // back to its own colour, not the on colour
    EXPECT_EQ(labels[1]->color(), dark);
}

TEST_F(UiTest, SlidersClampSnapToStepsAndFollowTheDrag) {
    Object& track = make("slider");
    auto& back = track.addComponent<UISprite>();
    back.setSize({200, 20});
    track.addComponent<UICollider>();
    auto& slider = track.addComponent<UISlider>();
    slider.background = Ref<UIWidget>(back);
    // The track is 200 wide and centred, so its left edge is at -100. With a left pivot there, the
    // fill grows to the right and its width is 200 times the value.
    Object& fill = make("fill", {-100, 0}, &track);
    auto& fg = fill.addComponent<UISprite>();
    fg.setPivot(Pivot::Left);
    fg.setSize({200, 20});
    slider.foreground = Ref<UIWidget>(fg);
    frame();
    int changes = 0;
    slider.onChange.add([&] {
        ++changes;
        EXPECT_EQ(UIProgressBar::current().tryGet(), &slider);
    });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Out of range values clamp to 0 or 1, and NaN counts as 0. The cases run in order on one
    // slider, so each starts from the value before it.
    struct Case {
        float set, value;
        int width;
    } cases[] = {{0.5f, 0.5f, 100}, {2, 1, 200}, {nan, 0, 0}, {-3, 0, 0}, {0.25f, 0.25f, 50}};
    for (const auto& c : cases) {
        slider.setValue(c.set);
        EXPECT_EQ(slider.value(), c.value) << c.set;
        EXPECT_EQ(fg.width(), c.width) << c.set;
    }
    // The value goes 0.5, 1, 0, 0, 0.25: -3 clamps to the 0 that NaN left, so it fires nothing.
    EXPECT_EQ(changes, 4) << "setting 0 twice fires once";
    slider.numberOfSteps = 5;
    // 5 steps are the values 0, 0.25, 0.5, 0.75 and 1, and 0.3 is nearest to 0.25.
    slider.setValue(0.3f);
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);

    slider.numberOfSteps = 0;
    // Steps are off again, so the press maps straight to its place on the track: (50 + 100) / 200
    // = 0.75. The drag to 100 reaches the right end, 1.
    ui.pointerDown(1, px({50, 0}));
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    ui.pointerMove(1, px({60, 0}));
    ui.pointerMove(1, px({100, 0}));
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    ui.pointerUp(1, px({100, 0}));
}

TEST(UiInputValidation, KeepsOnlyWhatEachRuleAllows) {
    using V = UIInput::Validation;
    // before is the text already in the field, and kept is only what survives of the typed part.
    // The rules depend on both: a minus is good only at the very start, so after "5" it is
    // dropped, and a Float takes one point, so "-1.5.2" loses its second. Username lowers the
    // case, Cyrillic included, and Name raises the first letter of each word but not the one after
    // an apostrophe.
    struct Case {
        V rule;
        const char* before;
        const char* typed;
        const char* kept;
    } cases[] = {
        {V::None, "", "a b\x01!", "a b!"},
        {V::Integer, "", "-12a-3", "-123"},
        {V::Integer, "5", "-", ""},
        {V::Float, "", "-1.5.2", "-1.52"},
        {V::Alphanumeric, "", "ab_1 Жё!", "ab1Жё"},
        {V::Username, "", "Pro_Gamer 99", "pro_gamer99"},
        {V::Username, "", "ИГРОК", "игрок"},
        {V::Name, "", "  john  SMITH", "John Smith"},
        {V::Name, "", "o'neil", "O'neil"},
        {V::Name, "Анна", " мария", " Мария"},
    };
    for (const auto& c : cases) EXPECT_EQ(UIInput::validate(c.rule, c.before, c.typed), c.kept) << c.typed;
}

TEST_F(UiTest, InputsTakeTypingUpToTheirLimitAndSubmit) {
    Object& o = box("name", {0, 0}, {200, 40});
    Object& text = make("text", {}, &o);
    auto& label = text.addComponent<UILabel>();
    auto& input = o.addComponent<UIInput>();
    input.defaultText = "Your name";
    input.characterLimit = 5;
    input.validation = UIInput::Validation::Username;
    // No label is assigned to the input; by the end of this frame it has taken the one on its
    // child and shows the hint there.
    frame();
    EXPECT_EQ(label.text(), "Your name");
    input.setDefaultText("Ваше имя");
    EXPECT_EQ(label.text(), "Ваше имя") << "a new hint shows without waiting for a click";
    std::vector<std::string> log;
    input.onChange.add([&] { log.push_back("change:" + UIInput::current()->value()); });
    input.onSubmit.add([&] { log.push_back("submit:" + UIInput::current()->value()); });

    click(px({0, 0}));
    EXPECT_TRUE(input.isSelected());
    EXPECT_EQ(ui.focusedInput(), &input);
    ui.typed("Ab");
    // Characters are handled one by one: c, d and e fill the limit of 5, f and g are dropped, the
    // backspace removes e, X is lowered to x, and the newline submits. The whole batch fires one
    // change, ahead of the submit.
    ui.typed("cdefg\bX\n");
    EXPECT_EQ(input.value(), "abcdx");
    EXPECT_EQ(log, (std::vector<std::string>{"change:ab", "change:abcdx", "submit:abcdx"}));
    EXPECT_FALSE(input.isSelected()) << "Return ends the typing";
    EXPECT_EQ(label.text(), "abcdx");
    input.setValue("abcdx");
    EXPECT_EQ(log.size(), 3u) << "no change, no event";
    input.setValue("Zed");
    // Values set from code pass through the validation too, so "Zed" becomes "zed".
    EXPECT_EQ(log.back(), "change:zed");
    input.setSelected(true);
    // The bar is the caret. It is part of the label's text only while typing, not of the value.
    EXPECT_EQ(label.text(), "zed|");
    EXPECT_FALSE(label.markup()) << "typed brackets stay text";
    box("elsewhere", {300, 0}, {50, 50});
    click(px({300, 0}));
    EXPECT_FALSE(input.isSelected()) << "a press elsewhere ends the typing";
    input.setSelected(true);
    input.setSelected(false);
    EXPECT_FALSE(ui.focusedInput());
    EXPECT_EQ(label.text(), "zed");
}

TEST_F(UiTest, AFingerOnAnInputOpensTheScreenKeyboard) {
    Input input;
    input.setScreenSize({1000, 600});
    ui.setInput(&input);
    Object& o = box("chat", {0, 0}, {200, 40});
    auto& field = o.addComponent<UIInput>();
    frame();
    click(px({0, 0}), InputScheme::Touch);
    EXPECT_TRUE(input.keyboard().active);
    EXPECT_TRUE(input.textFocus());
    input.inject(InputEvent::textEvent("gg"));
    // Injected events wait in a queue: pollEvents has to take them in before readInput can pass
    // the text to the focused field.
    input.pollEvents({});
    ui.readInput();
    EXPECT_EQ(field.value(), "gg");
    field.setSelected(false);
    EXPECT_FALSE(input.keyboard().active);
    // input is local to this test and is destroyed before the fixture's ui, which must not keep a
    // pointer to it.
    ui.setInput(nullptr);
}

TEST_F(UiTest, PopupListsOpenAboveEverythingAndChooseAnItem) {
    if (!hasFont()) GTEST_SKIP() << "the Play typeface is not installed";
    Object& o = box("mode", {0, 100}, {200, 40});
    Object& shown = make("shown", {}, &o);
    auto& label = shown.addComponent<UILabel>();
    auto& popup = o.addComponent<UIPopupList>();
    popup.items = {"Deathmatch", "Teams", "Zombies"};
    popup.label = Ref<UILabel>(label);
    // Set before the handler is added, so chosen holds only what the clicks pick.
    popup.setValue("Teams");
    frame();
    std::vector<std::string> chosen;
    popup.onChange.add([&] { chosen.push_back(UIPopupList::current()->value()); });
    // Covers y from -80 to 120, and so the whole button, which spans 80 to 120. Its depth of 50
    // puts it on top until the button is raised to 60.
    box("below", {0, 20}, {400, 200}, 50);  // drawn over the button, yet under the open list
    click(px({0, 100}));
    ASSERT_FALSE(popup.isOpen()) << "the widget above takes the click";
    o.getComponent<UISprite>()->setDepth(60);
    click(px({0, 100}));
    ASSERT_TRUE(popup.isOpen());
    // Rows of 32 below the button's bottom at 80, after a margin of 4.
    click(px({0, 80 - 2 - 4 - 32 * 2 - 16}));
    // The click was at 80 - 2 - 4 - 64 - 16 = -6: past two rows of 32 and half of the next, so on
    // the third item. The box at depth 50 lies there too, but the open list takes the press.
    EXPECT_EQ(chosen, std::vector<std::string>{"Zombies"});
    EXPECT_EQ(label.text(), "Zombies");
    EXPECT_FALSE(popup.isOpen());
    click(px({0, 100}));
    ASSERT_TRUE(popup.isOpen());
    click(px({300, -250}));
    EXPECT_FALSE(popup.isOpen()) << "a press elsewhere closes it";
    frame();
    // front() is evaluated only when the check fails, so it is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace vexa::testing
