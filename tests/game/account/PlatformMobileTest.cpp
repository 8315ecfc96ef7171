/*
 * Drives PlatformMobile through its guest, Apple and VK roads, then checks how a device model
 * chooses a quality level. The fixture provides fakes for the device, the sign-in service and the
 * UI root to one Runtime, and a test creates the platform component when it needs one. A test
 * either calls an Init method directly or runs frames so that the component's own start picks the
 * road. The outcome shows in the preferences, in the message count of the target component and in
 * whether the log-in screen was opened.
 */
#include "game/account/PlatformMobile.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Preferences.h"
#include "engine/device/DeviceServices.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/account/AccountTypes.h"
#include "game/account/GameParamsScript.h"
#include "game/account/LoadParamsScript.h"
#include "game/core/CoreTypes.h"
#include "game/core/UIRootLink.h"
#include "game/core/Vexa.h"

namespace vexa::testing {
namespace {

namespace fs = std::filesystem;

class FakeDevice : public Device {
public:
    std::string language = "en";
    std::string systemLanguage() const override { return language; }
    std::string model() const override { return "PC"; }
    std::string platformName() const override { return "Linux"; }
    bool hasTouchScreen() const override { return false; }
    void quit() override {}
    bool openAddress(std::string_view) override { return false; }
};

/// Answers only when told to, so that a test can start a second attempt while one is pending.
class FakeSignIn : public SignIn {
public:
    std::optional<SignInIdentity> vk;
    // Callbacks in the order of the attempts. The size tells how many attempts got through to the
    // service, and a test answers one by calling it.
    std::vector<std::function<void(const SignInResult&)>> waiting;
    std::optional<SignInIdentity> current(SignInService service) const override {
        return service == SignInService::VkApp ? vk : std::nullopt;
    }
    void signIn(SignInService, std::function<void(const SignInResult&)> done) override {
        waiting.push_back(std::move(done));
    }
    void signOut(SignInService) override { vk.reset(); }
    void share(const ShareRequest&, std::function<void(bool)> done) override { done(false); }
    void call(std::string_view, std::function<void(const ServiceAnswer&)>) override {}
};

/// Counts the end-of-sign-in messages.
class SignInTarget : public Component {
public:
    static void describe(Type<SignInTarget>& type) {
        type.message("LoadDataFromNetwork", &SignInTarget::LoadDataFromNetwork);
    }
    int calls = 0;
    void LoadDataFromNetwork() { ++calls; }
};

/// The UI root as the session sees it: it opens the screens of the scene by name.
class ScreenOpener : public UIRootLink {
public:
    explicit ScreenOpener(Runtime& runtime) : runtime_(runtime) {}
    void beginLoading(const std::string&) override {}
    void endLoading() override {}
    void showLoadingWarning() override {}
    bool openScreen(std::string_view name) override {
        Object* screen = nullptr;
        // The walk has to reach inactive objects too, because the screens to open start inactive.
        // It can't stop early, so the null check keeps the first match.
        runtime_.forEachObject(true, [&](Object& o) {
            if (!screen && o.name() == name) screen = &o;
        });
        if (screen) screen->setActive(true);
        return screen != nullptr;
    }
    bool openDialog(std::string_view name) override { return openScreen(name); }

private:
    Runtime& runtime_;
};

class PlatformMobileTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerCoreTypes(types());
        registerAccountTypes(types());
        // The type registry outlives a single test, so the type is added only if an earlier test
        // has not done so.
        if (!types().find<SignInTarget>()) types().add<SignInTarget>("SignInTarget");
        Vexa::reset();
        Vexa::attach(runtime);
        folder = fs::temp_directory_path() / ("platform-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        preferences.emplace(folder, "preferences.json");
        runtime.provide(*preferences);
        // The explicit type registers the fake under its interface. Deduction would register it as
        // FakeDevice, and a lookup of Device would not find it.
        runtime.provide<Device>(device);
        runtime.provide<SignIn>(signIn);
        runtime.provide<UIRootLink>(screens);
        Object& session = runtime.createObject("Session");
        session.addComponent<GameParamsScript>();
        target = &runtime.createObject("Loader").addComponent<SignInTarget>();
    }
    void TearDown() override {
        // The runtime is declared before the services and so is destroyed after them. Shutting it
        // down here ends its work while they, and the folder, still exist.
        runtime.shutdown();
        Vexa::reset();
        fs::remove_all(folder);
    }
    PlatformMobile& platform() { return runtime.createObject("Platform").addComponent<PlatformMobile>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(1.0 / 60);
    }

    Runtime runtime{types()};
    ScreenOpener screens{runtime};
    fs::path folder;
    std::optional<Preferences> preferences;
    FakeDevice device;
    FakeSignIn signIn;
    SignInTarget* target = nullptr;
};

bool lowerHex(const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(PlatformMobileTest, ANewGuestGetsARandomIdAndItsOwnSecretAndKeepsBoth) {
    PlatformMobile& first = platform();
    first.InitAsGuest(Ref<Object>(&target->object()), "LoadDataFromNetwork");
    EXPECT_EQ(target->calls, 1);
    EXPECT_TRUE(first.initialized);
    const std::string uid = first.playerUID();
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // It must hold before substr(4) cuts off the four characters of "mob@".
    ASSERT_EQ(uid.rfind("mob@", 0), 0u);
    EXPECT_TRUE(lowerHex(uid.substr(4))) << uid;
    EXPECT_TRUE(lowerHex(first.secret()));
    EXPECT_NE(uid.substr(4), first.secret());
    EXPECT_EQ(preferences->getString("mob.uid"), uid);
    EXPECT_EQ(preferences->getString("mob.secret"), first.secret());
    EXPECT_EQ(preferences->getString("socialmenu.sn2"), "mob");

    // The Apple button takes the same road and finds the same guest.
    PlatformMobile& again = platform();
    // This component is new and has no state from the first one, so an equal id and secret can
    // only come from the preferences.
    again.InitAsApple(Ref<Object>(&target->object()), "LoadDataFromNetwork");
    EXPECT_EQ(again.playerUID(), uid);
    EXPECT_EQ(again.secret(), first.secret());
    EXPECT_EQ(again.sn(), snType::mobile);

    // Another device's guest is another account.
    preferences->setString("mob.uid", "");
    preferences->setString("mob.secret", "");
    PlatformMobile& other = platform();
    other.InitAsGuest({}, "LoadDataFromNetwork");
    EXPECT_NE(other.playerUID(), uid);
    EXPECT_NE(other.secret(), first.secret());
}

TEST_F(PlatformMobileTest, TheRememberedChoiceOrTheLanguagePicksTheRoad) {
    struct Case {
        std::optional<std::string> choice;
        std::string language;
        bool signsIn;
    };
    for (const Case& c : std::vector<Case>{
             {"mob", "ru", true}, {std::nullopt, "ru", false}, {"", "en", false}, {"other", "en", false}}) {
        preferences->setString("mob.uid", "");
        if (c.choice)
            preferences->setString("socialmenu.sn2", *c.choice);
        else
            preferences->deleteKey("socialmenu.sn2");
        device.language = c.language;
        // The menu starts inactive, so finding it active means the platform opened it. In each
        // case one of two things happens: the guest is signed in or the menu opens.
        Object& menu = runtime.createObject("LogIn");
        menu.setActive(false);
        PlatformMobile& p = platform();
        frames(4);
        EXPECT_EQ(p.initialized, c.signsIn) << c.choice.value_or("(none)") << " " << c.language;
        EXPECT_EQ(menu.activeSelf(), !c.signsIn) << c.choice.value_or("(none)");
        // Both objects go before the next case, because the screen lookup takes the first "LogIn"
        // it meets and must not find an old one.
        runtime.destroy(p.object());
        runtime.destroy(menu);
        frames(1);
    }
}

TEST_F(PlatformMobileTest, RepeatedVkAttemptsSignInOnce) {
    PlatformMobile& p = platform();
    Ref<Object> go(&target->object());
    p.InitAsVK(go, "LoadDataFromNetwork");
    // Comes while the first attempt is still waiting, so it must not reach the service a second
    // time.
    p.InitAsVK(go, "LoadDataFromNetwork");
    ASSERT_EQ(signIn.waiting.size(), 1u);
    signIn.vk = SignInIdentity{.userId = "42", .token = "vk-token", .expiresIn = 3600};
    signIn.waiting.front()({.ok = true, .identity = *signIn.vk});
    EXPECT_EQ(target->calls, 1);
    EXPECT_EQ(p.playerUID(), "42");
    EXPECT_EQ(preferences->getString("socialmenu.sn2"), "vk");

    // A token about to expire is not taken, and the choice is forgotten.
    signIn.vk->expiresIn = 90;
    p.InitAsVK(go, "LoadDataFromNetwork");
    // The answered callback stays in the list, so a second entry means that a finished attempt no
    // longer blocks a new one. back() is then the new attempt.
    ASSERT_EQ(signIn.waiting.size(), 2u);
    signIn.waiting.back()({.ok = true, .identity = *signIn.vk});
    EXPECT_EQ(target->calls, 1);
    // The default "nop" separates a missing key from an empty value: getting "" shows that the key
    // is still there but was blanked.
    EXPECT_EQ(preferences->getString("socialmenu.sn2", "nop"), "");
}

TEST(PlatformQuality, OnlyAListedModelFollowedByAPresetDigitChoosesTheQuality) {
    struct Case {
        const char* table;
        const char* model;
        int level;
    };
    // A level of -1 means that the table makes no choice. With 3 as the last argument, 0 and 2 are
    // accepted and 7 is refused. A missing digit, a letter or an empty model also gives -1.
    for (const Case& c : std::vector<Case>{{"PC 2\nPhone 0", "PC", 2},
                                           {"PC 2\nPhone 0", "Phone", 0},
                                           {"Tablet 1", "PC", -1},
                                           {"PC", "PC", -1},
                                           {"PC ", "PC", -1},
                                           {"PC x", "PC", -1},
                                           {"PC 7", "PC", -1},
                                           {"PC 2", "", -1}})
        EXPECT_EQ(PlatformMobile::qualityFor(c.table, c.model, 3), c.level) << c.table << " / " << c.model;
}

}  // namespace
}  // namespace vexa::testing
