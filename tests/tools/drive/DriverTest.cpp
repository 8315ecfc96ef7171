/*
 * Checks the text commands of the driver by building small interface trees in a game host's
 * runtime and reading the JSON answers. The fixture makes the host and the driver over it afresh
 * for each test, with a data folder that is removed afterwards. A test usually adds its objects,
 * runs one frame so that the interface takes them in, and then sends commands that name objects by
 * their path from the root. Commands that wait take a limit in seconds, and the tests set it
 * against routines that change the scene partway through.
 */
#include "tools/drive/Driver.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "apps/shared/GameHost.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Controls.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"
#include "game/core/GUIConsole.h"

namespace vexa::testing {
namespace {

namespace fs = std::filesystem;

/// A game host that is never started (so no server is looked for), with a driver over it.
class DriverTest : public ::testing::Test {
protected:
    // The process id in the folder's name keeps test processes running side by side apart. The
    // options must be filled in before the host is built from them.
    DriverTest() : folder(fs::temp_directory_path() / ("vexa-driver-" + std::to_string(::getpid()))) {
        options.dataDir = folder;
        options.silent = true;
        host = std::make_unique<GameHost>(options);
        driver = std::make_unique<Driver>(*host);
    }
    // The driver refers to the host, so it goes first, and the folder goes last, once no host uses
    // it. The error_code overload keeps a failed removal from throwing out of the destructor.
    ~DriverTest() override {
        driver.reset();
        host.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    /// A sized sprite with a collider under the interface's root.
    Object& box(Object& root, const std::string& name, glm::ivec2 size, int depth) {
        Object& o = host->runtime().createObject(name);
        o.setParent(&root, false);
        auto& sprite = o.addComponent<UISprite>();
        sprite.setSize(size);
        sprite.setDepth(depth);
        o.addComponent<UICollider>();
        return o;
    }

    fs::path folder;
    GameOptions options;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<Driver> driver;
};

TEST_F(DriverTest, TreeGivesLabelTextsAndScreenRectangles) {
    Object& root = host->runtime().createObject("UI Root");
    root.addComponent<UIRoot>();
    Object& button = box(root, "Play", {100, 40}, 0);
    Object& caption = host->runtime().createObject("Caption");
    caption.setParent(&button, false);
    caption.addComponent<UILabel>().setText("Start the match");
    host->frame(Driver::frameSeconds);

    Json tree = driver->run("tree UI Root/Play");
    ASSERT_TRUE(tree.at("ok").asBool()) << tree.dump();
    const Json& play = tree.at("tree").at(0);
    ASSERT_TRUE(play.at("rect").isArray()) << play.dump();
    // Entries 2 and 3 need only be positive, which leaves the test independent of window size and
    // interface scale.
    EXPECT_GT(play.at("rect").at(2).asNumber(), 0);
    EXPECT_GT(play.at("rect").at(3).asNumber(), 0);
    EXPECT_EQ(play.at("children").at(0).at("text").asString(), "Start the match");
}

TEST_F(DriverTest, ClickFailsOnWhatIsHiddenCoveredOrMissing) {
    Object& root = host->runtime().createObject("UI Root");
    root.addComponent<UIRoot>();
    Object& button = box(root, "Play", {100, 40}, 0);
    host->frame(Driver::frameSeconds);

    // Shows that the button can be clicked as built, so each refusal below comes from the change
    // made just before it.
    EXPECT_TRUE(driver->run("click UI Root/Play").at("ok").asBool());
    // Neither box is moved, so the larger one at depth 5 lies over the whole button at depth 0.
    Object& cover = box(root, "Cover", {300, 300}, 5);
    EXPECT_FALSE(driver->run("click UI Root/Play").at("ok").asBool());
    // The cover is taken away first, so that the next refusal can only be due to the button's own
    // hidden state.
    cover.setActive(false);
    button.setActive(false);
    EXPECT_FALSE(driver->run("click UI Root/Play").at("ok").asBool());
    Json missing = driver->run("click UI Root/Nothing");
    EXPECT_FALSE(missing.at("ok").asBool());
    // The wording tells a wrong path from a target that exists but cannot be clicked.
    EXPECT_NE(missing.at("error").asString().find("no object"), std::string::npos);
}

/// Enables a button after a while, as a screen does once what it waits for has come.
class EnablesLater : public Component {
public:
    Ref<UIButton> button;
    Routine enableAfter(double wait) {
        // Resumes only as the runtime's frames go by, so a command that waits for the button has
        // to run frames meanwhile.
        co_await seconds(wait);
        button->setIsEnabled(true);
    }
};

TEST_F(DriverTest, ADisabledButtonIsNotClickableUntilItIsEnabled) {
    Object& root = host->runtime().createObject("Menu");
    root.addComponent<UIRoot>();
    Object& play = box(root, "Play", {100, 40}, 0);
    auto& button = play.addComponent<UIButton>();
    int clicks = 0;
    // Counts what really reaches the button: refused clicks and waiting must leave it at 0.
    button.onClick.add([&clicks] { ++clicks; });
    button.setIsEnabled(false);
    host->frame(Driver::frameSeconds);

    Json refused = driver->run("click Menu/Play");
    EXPECT_FALSE(refused.at("ok").asBool());
    EXPECT_NE(refused.at("error").asString().find("disabled"), std::string::npos) << refused.dump();
    Json waited = driver->run("clickable Menu/Play 0.2");
    EXPECT_FALSE(waited.at("ok").asBool());
    EXPECT_NE(waited.at("error").asString().find("clickable"), std::string::npos) << waited.dump();
    EXPECT_EQ(clicks, 0);

    // A button whose component is switched off takes no clicks either.
    button.setIsEnabled(true);
    button.setEnabled(false);
    EXPECT_FALSE(driver->run("click Menu/Play").at("ok").asBool());
    // Undoes the component's switch and disables the button again, so the wait below depends on
    // setIsEnabled alone.
    button.setEnabled(true);
    button.setIsEnabled(false);

    // The type is registered before the component is added, and only if the registry does not hold
    // it yet.
    if (!host->runtime().types().find<EnablesLater>())
        host->runtime().types().add<EnablesLater>("EnablesLater");
    auto& later = play.addComponent<EnablesLater>();
    later.button = Ref<UIButton>(button);
    // Half a second lies inside the limit of 5 given next, so the wait has to end by the button
    // being enabled and not by running out.
    later.startRoutine(later.enableAfter(0.5));
    waited = driver->run("clickable Menu/Play 5");
    ASSERT_TRUE(waited.at("ok").asBool()) << waited.dump();
    EXPECT_TRUE(button.isEnabled());
    ASSERT_TRUE(driver->run("click Menu/Play").at("ok").asBool());
    // Exactly one: `clickable` only waits and does not click by itself.
    EXPECT_EQ(clicks, 1);
}

/// Hides its object after a while, as a screen hides a button once its request is answered.
class HidesLater : public Component {
public:
    Routine hideAfter(double wait) {
        co_await seconds(wait);
        // The last act of the routine, as it switches off the very object that the routine runs
        // on.
        object().setActive(false);
    }
};

TEST_F(DriverTest, GoneWaitsUntilTheObjectIsHidden) {
    Object& root = host->runtime().createObject("Menu");
    root.addComponent<UIRoot>();
    Object& apply = box(root, "Apply", {100, 40}, 0);
    host->frame(Driver::frameSeconds);

    // Nothing hides the object yet, so the limit runs out and the answer has to say why.
    Json early = driver->run("gone Menu/Apply 0.2");
    EXPECT_FALSE(early.at("ok").asBool());
    EXPECT_NE(early.at("error").asString().find("still shown"), std::string::npos) << early.dump();

    if (!host->runtime().types().find<HidesLater>()) host->runtime().types().add<HidesLater>("HidesLater");
    auto& later = apply.addComponent<HidesLater>();
    later.startRoutine(later.hideAfter(0.5));
    Json waited = driver->run("gone Menu/Apply 5");
    ASSERT_TRUE(waited.at("ok").asBool()) << waited.dump();
    EXPECT_FALSE(apply.activeSelf());
    // What is not there at all is gone at once.
    EXPECT_TRUE(driver->run("gone Menu/Nothing 0").at("ok").asBool());
}

TEST_F(DriverTest, TypedTextReachesTheFieldBeforeAClickThatFollowsIt) {
    // The browser runs its frames on its own time, so a click may come before the next frame:
    // what was typed must not wait for it and then find the field's typing ended.
    Object& root = host->runtime().createObject("UI Root");
    root.addComponent<UIRoot>();
    Object& field = box(root, "Name", {200, 40}, 0);
    // The centres of field and button end up 120 apart with heights of 40, so neither covers the
    // other although both have depth 0.
    field.transform().setLocalPosition({0, 60, 0});
    Object& text = host->runtime().createObject("Text");
    text.setParent(&field, false);
    // The input shows its text in this label, which is where the test reads it back through
    // `tree`.
    text.addComponent<UILabel>();
    auto& input = field.addComponent<UIInput>();
    box(root, "Apply", {100, 40}, 0).transform().setLocalPosition({0, -60, 0});
    host->frame(Driver::frameSeconds);

    ASSERT_TRUE(driver->run("click UI Root/Name").at("ok").asBool());
    ASSERT_TRUE(driver->run("type Webber").at("ok").asBool());
    // The test runs no frame between typing and this look, so the text must already be in the
    // field. The bar at the end is part of what a focused field shows, not of its value.
    EXPECT_EQ(driver->run("tree UI Root/Name/Text").at("tree").at(0).at("text").asString(), "Webber|");
    // Clicking elsewhere ends the typing; the value must outlive that, without the bar.
    ASSERT_TRUE(driver->run("click UI Root/Apply").at("ok").asBool());
    host->frame(Driver::frameSeconds);
    EXPECT_EQ(input.value(), "Webber");
    EXPECT_FALSE(input.isSelected());
    // Without a focused field the text goes to the input as before.
    ASSERT_TRUE(driver->run("type more").at("ok").asBool());
    host->frame(Driver::frameSeconds);
    // Still "Webber" and not "Webbermore": a field that has lost the focus takes no more text.
    EXPECT_EQ(input.value(), "Webber");
}

TEST_F(DriverTest, ConsoleRunsACommandAndAnswersWithWhatItPrinted) {
    EXPECT_FALSE(driver->run("console get colour").at("ok").asBool()) << "no console placed yet";
    host->runtime().createObject("Console").addComponent<GUIConsole>();
    ASSERT_TRUE(driver->run("console set colour blue").at("ok").asBool());
    Json answer = driver->run("console get colour");
    ASSERT_TRUE(answer.at("ok").asBool()) << answer.dump();
    // One line only: the answer holds what this command printed, not what the `set` before it may
    // have.
    ASSERT_EQ(answer.at("lines").size(), 1u) << answer.dump();
    EXPECT_EQ(answer.at("lines").at(0).asString(), "colour = blue");
}

}  // namespace
}  // namespace vexa::testing
