// The tutorial's guide, zones and dummies.
#include <unistd.h>
#include <filesystem>
#include <optional>

#include "engine/animation/AnimationComponents.h"
#include "engine/base/Json.h"
#include "engine/base/Preferences.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Widgets.h"
#include "game/core/AssetHolders.h"
#include "game/core/Localize.h"
#include "game/hud/HUDMenus.h"
#include "game/hud/UIHUD.h"
#include "game/match/WorldHolderScript.h"
#include "game/modes/Tutorial.h"
#include "game/ui/Mox2UI.h"
#include "game/weapons/DamageMessage.h"
#include "tests/game/missions/GameFixture.h"

namespace vexa::testing {
namespace {

// Gives each test its own preferences on disk, since the guide stores its progress there.
class Tutorial : public GameTest {
protected:
    Tutorial() {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Removing the folder first drops whatever an earlier process with the same id
        // left.
        folder = std::filesystem::temp_directory_path() / ("tutorial-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        prefs.emplace(folder, "preferences.json");
        runtime.provide(*prefs);
    }
    ~Tutorial() override {
        // The preferences are a member of this class and are destroyed before the base class, so
        // the runtime must let go of them first.
        runtime.withdraw(*prefs);
        std::filesystem::remove_all(folder);
    }
    /// A HUD with the touch controls the guide hides, and the guide.
    TutorialController& guide() {
        auto& root = make<Mox2UI>("UI");
        auto& hud = make<UIHUD>("HUD", &root.object());
        root.hud = Ref<UIHUD>(&hud);
        Object& controls = runtime.createObject("Controls");
        controls.setParent(&hud.object(), false);
        auto sprite = [&](const char* name) { return Ref<UISprite>(&make<UISprite>(name, &controls)); };
        hud.fire = sprite("Fire");
        hud.fireSniper = sprite("FireSniper");
        hud.zoom = sprite("Zoom");
        hud.jump = sprite("Jump");
        hud.touchDown = sprite("Down");
        hud.touchReload = Ref<Object>(&runtime.createObject("Reload"));
        hud.touchReload->setParent(&controls, false);
        auto& g = make<TutorialController>("Tutorial");
        // The guide does its hiding and writes its first progress value during this frame, so
        // callers get the controls already hidden.
        frames(1);
        return g;
    }
    // Looks at the whole chain of parents, because the guide can hide a control through an object
    // wrapped around it.
    static bool shown(const Ref<UISprite>& s) { return s->object().activeInHierarchy(); }
    std::filesystem::path folder;
    std::optional<Preferences> prefs;
};

TEST_F(Tutorial, ControlsComeBackStepByStepAndTheProgressIsKept) {
    TutorialController& g = guide();
    UIHUD& hud = *Mox2UI::instance()->hud;
    // The fallback of -2 would come back if nothing had been stored, so reading 0 proves that the
    // guide wrote it. The value goes from 0 to 1 with the fire step and to 99 on completion.
    EXPECT_EQ(prefs->getInt("tutorial", -2), 0);
    for (const auto& s : {hud.fire, hud.fireSniper, hud.zoom, hud.jump, hud.touchDown})
        EXPECT_FALSE(shown(s));
    EXPECT_EQ(hud.jump->object().parent()->name(), "wrap_Jump");
    g.ShowJump();
    EXPECT_TRUE(shown(hud.jump));
    EXPECT_FALSE(shown(hud.fire));
    g.ShowFire();
    EXPECT_TRUE(shown(hud.fire));
    EXPECT_TRUE(hud.touchReload->activeInHierarchy());
    // The fire step brings back the fire and reload buttons together but leaves the sniper's
    // button for later.
    EXPECT_FALSE(shown(hud.fireSniper));
    EXPECT_EQ(prefs->getInt("tutorial", -2), 1);
    g.onCompleted();
    EXPECT_EQ(prefs->getInt("tutorial", -2), 99);
}

TEST_F(Tutorial, AZoneWithOnceActsOnItsFirstEntryOnly) {
    guide();
    auto& zone = make<TutorialActivator>("Zone");
    Object& door = runtime.createObject("Door");
    door.setActive(false);
    zone.once = true;
    zone.goToActivate = {Ref<Object>(&door)};
    int runs = 0;
    zone.onTrigger.add([&runs] { ++runs; });
    zone.Trigger();
    // The door is closed by hand between the entries. A second activation would open it again and
    // raise runs to 2.
    door.setActive(false);
    zone.Trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(door.activeSelf());
}

TEST_F(Tutorial, ADummyFallsToTheHitAfterItsHealthIsGoneAndTheCounterCountsOnlyItsOwn) {
    auto& a = make<TutorialPawn>("A");
    auto& b = make<TutorialPawn>("B");
    auto& stray = make<TutorialPawn>("Stray");
    auto& counter = make<TutorialKill>("Counter");
    counter.kills = {Ref<TutorialPawn>(&a), Ref<TutorialPawn>(&b)};
    int done = 0;
    counter.onKilledNear.add([&done] { ++done; });
    for (TutorialPawn* p : {&a, &b, &stray}) {
        p->bloodType = 1;  // sparks, not blood
        // All three dummies send the same message to the counter, the stray one included, so the
        // counter itself has to tell whose death it is hearing about.
        p->onTrigger.add(Ref<Object>(&counter.object()), "KilledNearPawn");
    }
    frames(1);
    DamageMessage hit;
    hit.damage = 60;
    a.ApplyDamage(hit);
    // Two hits of 60 take the health from 100 to -20 without killing. Death comes with a hit that
    // finds the health already at zero or below, which is the third.
    a.ApplyDamage(hit);
    EXPECT_EQ(a.health, -20);
    EXPECT_FALSE(a.dead);
    a.ApplyDamage(hit);
    EXPECT_TRUE(a.dead);
    // With no health left, a single hit is enough to kill. The stray dies, but it is not in the
    // counter's list, so the count stays at 1.
    stray.health = 0;
    stray.ApplyDamage(hit);
    EXPECT_EQ(counter.nnKilledNear, 1);
    b.health = 0;
    // This is the second of the two listed dummies, so the count reaches 2 and the counter's own
    // event fires once.
    b.ApplyDamage(hit);
    EXPECT_EQ(done, 1);
    counter.KilledNearPawn();  // outside a dummy's death: nothing
    EXPECT_EQ(counter.nnKilledNear, 2);
}

TEST_F(Tutorial, ATextZoneSpeaksOfTheInputInUseAndWithOnceOnlyOnItsFirstEntry) {
    // A touch screen takes the entry with the _touch ending where there is one. "jump" has both
    // wordings, while "walk" has one and falls back to it.
    LocalizeUtils::load("key;value\njump;Press Space\njump_touch;Tap the jump button\nwalk;Walk on\n");
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "keys and mouse");
        Input input(Input::Settings{.mouseIsFinger = touch});
        runtime.provide(input);
        TutorialController& g = guide();
        g.tutorialUI = Ref<UITutorial>(&make<UITutorial>("Overlay"));
        g.tutorialUI->label = Ref<UILabel>(&make<UILabel>("Text", &g.tutorialUI->object()));
        auto& jump = make<TutorialText>("JumpZone");
        jump.locale = "jump";
        jump.once = true;
        auto& walk = make<TutorialText>("WalkZone");
        walk.locale = "walk";  // no touch wording: the same text for both
        frames(1);
        jump.ShowText();
        EXPECT_EQ(g.tutorialUI->label->text(), touch ? "Tap the jump button" : "Press Space");
        walk.ShowText();
        EXPECT_EQ(g.tutorialUI->label->text(), "Walk on");
        // The label still holds the walking text, so a zone that spoke twice would be seen to
        // replace it.
        jump.ShowText();  // spent
        EXPECT_EQ(g.tutorialUI->label->text(), "Walk on");
        walk.ShowText();
        g.ClearText();
        walk.ShowText();  // without once, every entry
        EXPECT_EQ(g.tutorialUI->label->text(), "Walk on");
        // The input lives for one pass of the loop and must be withdrawn before it goes out of
        // scope. The objects go as well, so that the second pass does not meet the first one's
        // guide or interface.
        runtime.withdraw(input);
        for (Object* o : {&g.object(), &jump.object(), &walk.object(), &g.tutorialUI->object()})
            runtime.destroy(*o);
        if (Ref<Mox2UI> ui = Mox2UI::instance()) runtime.destroy(ui->object());
        frames(1);
    }
}

TEST_F(Tutorial, TheSwipingFingerShowsOnlyOnATouchScreen) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "keys and mouse");
        Input input(Input::Settings{.mouseIsFinger = touch});
        runtime.provide(input);
        auto& overlay = make<UITutorial>("Overlay");
        Object& finger = runtime.createObject("Hand");
        finger.setParent(&overlay.object(), false);
        overlay.hand = Ref<Animation>(&finger.addComponent<Animation>());
        frames(1);
        // The flag of the hand object itself is compared, so it has to be on with touch and off
        // with keys and mouse.
        EXPECT_EQ(finger.activeSelf(), touch);
        runtime.withdraw(input);
        runtime.destroy(overlay.object());
        frames(1);
    }
}

TEST_F(Tutorial, ADummysSparksLookAlongTheHitsDirection) {
    Template sparks(runtime, "Sparks", Json::parse(R"({"name": "Sparks"})"));
    auto& effects = make<AssetsScript3>("Effects");
    // The template is a local of this test, which is why the global that leads to it is reset at
    // the end.
    effects.sparksGroundBullet = Ref<Template>(&sparks);
    Vexa::ASS3 = Ref<AssetsScript3>(&effects);
    auto& level = make<WorldHolderScript>("Level");
    auto& dummy = make<TutorialPawn>("Dummy");
    dummy.bloodType = 1;
    frames(1);
    Vexa::WHS = Ref<WorldHolderScript>(&level);
    DamageMessage hit;
    hit.damage = 10;
    hit.damagePos = {1, 2, 3};
    hit.damageDir = {0, 0, -1};  // back towards the shooter
    dummy.ApplyDamage(hit);
    // The copy made from a template carries the template's name with "(Clone)" added, which is how
    // it is found here.
    Object* shown = runtime.find("Sparks(Clone)");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->transform().position(), hit.damagePos);
    const glm::vec3 forward = shown->transform().forward();
    // Both vectors have length 1, so their dot product is 1 only when they point the same way;
    // sparks facing backwards would give -1.
    EXPECT_NEAR(glm::dot(forward, hit.damageDir), 1, 1e-4f);
    Vexa::ASS3.reset();
}

}  // namespace
}  // namespace vexa::testing
