/*
 * Pins down when the scene runtime creates, enables, starts, updates, disables and destroys
 * components, and what happens to routines and references when their objects go. Recorder
 * components append lines such as "a.update" to one shared journal, and the tests compare its
 * content, counts or order after advancing frames with step(). Work that is due within a call is
 * checked before the next step, and deferred work after it. Failures raised inside the runtime are
 * collected in errors, which several tests require to be empty.
 */
#include "SceneFixture.h"
#include "TestComponents.h"

namespace vexa::testing {
namespace {

class Lifetime : public SceneTest {
protected:
    Lifetime() {
        registerTestTypes();
        // The journal is reached through a static function and shared by all recorders, so lines
        // from an earlier test must be dropped first.
        Recorder::journal().clear();
    }
    std::vector<std::string>& journal() { return Recorder::journal(); }
    Recorder& make(const char* name, Object* parent = nullptr) {
        auto& o = runtime.createObject(name);
        if (parent) o.setParent(parent);
        auto& r = o.addComponent<Recorder>();
        // Set only after addComponent has returned. Creation and enabling have run by then, so
        // they appear under the default label as "r.create" and "r.enable", while later events
        // carry the given name.
        r.label = name;
        return r;
    }
};

TEST_F(Lifetime, CreationAndActivationRunBeforeReturningAndStartWaitsForTheFrame) {
    auto& r = make("a");
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.create", "r.enable"}));
    r.label = "a";  // callers set fields between creation and start
    step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.create", "r.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(Lifetime, AComponentAddedDuringUpdateStartsThatFrameAndUpdatesTheNext) {
    auto& a = make("a");
    step();
    journal().clear();
    a.onUpdateDo = [&](Recorder& self) {
        // Limits the addition to the second step. Without the check, the third step would add yet
        // another component and change the expected journal.
        if (self.runtime().frameCount() == 2) {
            auto& late = self.object().addComponent<Recorder>();
            late.label = "b";
        }
    };
    step();
    // The new component is created and enabled inside a's update and started after the late
    // updates, but has no update of its own until the next frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.update", "r.create", "r.enable", "a.late", "b.start"}));
    journal().clear();
    step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.update", "b.update", "a.late", "b.late"}));
}

TEST_F(Lifetime, DestroyedThingsWorkUntilTheEndOfTheFrame) {
    auto& a = make("a");
    // References taken up front show whether the object and component still exist without touching
    // freed memory.
    Ref<Object> obj(a.object());
    Ref<Recorder> ref(a);
    step();
    a.onUpdateDo = [&](Recorder& self) {
        destroy(self.object());
        destroy(self.object());  // twice is harmless
        EXPECT_TRUE(obj);
        // Inside the frame that destroys it, the object can still be found by name and still
        // receives messages.
        EXPECT_EQ(runtime.find("a"), &self.object());
        self.object().sendMessage("Ping");
        EXPECT_EQ(self.pings, 1);
    };
    // A single component, too, is found and works until the frame ends.
    auto& other = runtime.createObject("other").addComponent<Recorder>();
    Ref<Recorder> otherRef(other);
    destroy(other);
    // Marked for destruction outside a frame, the component stays reachable until the next step
    // has run.
    EXPECT_EQ(other.object().getComponent<Recorder>().tryGet(), &other);
    step();
    EXPECT_FALSE(otherRef);
    EXPECT_FALSE(runtime.find("other")->getComponent<Recorder>());
    EXPECT_FALSE(obj);
    EXPECT_FALSE(ref);
    // A reference to something destroyed tests false, and going through it throws instead of
    // reading a dead object.
    EXPECT_THROW(ref->Ping(), NullRefError);
    EXPECT_EQ(journal().back(), "a.destroy");
}

TEST_F(Lifetime, AParentsDestructionRunsWhileItsChildrenExistAndAMovedChildSurvives) {
    auto& parent = make("parent");
    auto& kept = make("kept", &parent.object());
    auto& lost = make("lost", &parent.object());
    Ref<Object> keptObj(kept.object()), lostObj(lost.object());
    // Runs while both children are still attached. Moving one out at this point takes it off the
    // destruction that is under way, so only the other goes with the parent.
    parent.onDestroyDo = [&](Recorder& self) {
        EXPECT_EQ(self.object().childCount(), 2u);
        kept.object().setParent(nullptr);
    };
    destroy(parent.object());
    step();
    EXPECT_TRUE(keptObj);
    EXPECT_FALSE(lostObj);
    auto pos = std::find(journal().begin(), journal().end(), "parent.destroy");
    auto lostPos = std::find(journal().begin(), journal().end(), "lost.destroy");
    // Iterators into the same journal compare by position. If "parent.destroy" were missing, pos
    // would be the end and the check would fail.
    EXPECT_LT(pos, lostPos);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "kept.destroy"), 0);
}

TEST_F(Lifetime, DeactivatingFromInsideCallbacksAndMessages) {
    auto& a = make("a");
    auto& b = make("b", &a.object());
    step();
    journal().clear();
    // b turns off its own parent while updating; a and b are disabled once, and nothing updates after.
    b.onUpdateDo = [&](Recorder&) { a.object().setActive(false); };
    step();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "a.disable"), 1);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "b.disable"), 1);
    // The late update belongs to the same frame, so this shows that deactivation takes effect
    // within the frame and not at its end.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "a.late"), 0);
    a.object().setActive(true);
    // No step lies between activation and this check, so enabling has to happen inside setActive.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "a.enable"), 1);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "a.create"), 0);  // creation runs once
}

TEST_F(Lifetime, DeactivationRunsOnAParentsDeactivationOnDestructionAndAtSceneUnload) {
    auto count = [&](const char* what) { return std::count(journal().begin(), journal().end(), what); };
    auto& parent = make("parent");
    make("child", &parent.object());
    step();
    parent.object().setActive(false);
    EXPECT_EQ(count("child.disable"), 1);
    parent.object().setActive(true);
    // Drops the lines from the first deactivation, so the counts below cover the destruction
    // alone.
    journal().clear();
    destroy(parent.object());
    step();
    EXPECT_EQ(count("parent.disable"), 1);
    EXPECT_EQ(count("child.disable"), 1);
    EXPECT_LT(std::find(journal().begin(), journal().end(), "child.disable"),
              std::find(journal().begin(), journal().end(), "child.destroy"));

    content.addScene(
        "A", R"({"objects": [{"name": "inA", "components": [{"type": "Recorder", "label": "inA"}]}]})");
    content.addScene("B", R"({"objects": []})");
    runtime.loadScene("A");
    step();
    journal().clear();
    runtime.loadScene("B");
    step();
    // Loading another scene has to disable its predecessor's components before destroying them,
    // just as an explicit destroy does.
    EXPECT_EQ(count("inA.disable"), 1);
    EXPECT_LT(std::find(journal().begin(), journal().end(), "inA.disable"),
              std::find(journal().begin(), journal().end(), "inA.destroy"));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.errors.empty()) << errors.errors.front();
}

TEST_F(Lifetime, DelayedCallsDieWithTheirObject) {
    auto& a = make("a");
    step();
    a.invokeRepeating("Ping", 0, 0.05f);
    step(4);
    EXPECT_GE(a.pings, 1);
    destroy(a.object());
    // Ten frames at 60 a second last about 0.17 s, more than three of the 0.05 s intervals, so a
    // surviving call would have had time to fire.
    step(10);  // nothing is called on what has gone
    EXPECT_TRUE(errors.errors.empty()) << errors.errors.front();
}

/// A routine that refers to another object and deactivates or destroys things as it goes.
class Walker : public Component {
public:
    Ref<Object> other;
    int steps = 0;
    bool killSelf = false;
    Routine walk() {
        for (;;) {
            // Counted before the reference is used, so the pass that throws is included in steps.
            ++steps;
            other->setName("visited");  // throws once `other` is gone, which ends the routine
            // Switches off the routine's own host while the routine is running. It still reaches
            // the wait below but is not resumed from it.
            if (killSelf) object().setActive(false);
            co_await nextFrame();
        }
    }
    Routine waitThenPing(RoutineHandle first) {
        co_await finished(first);
        object().sendMessage("Ping");
    }
};

TEST_F(Lifetime, ARoutineThatOutlivesWhatItRefersToEndsCleanly) {
    // Several tests use this type, so it is registered only if an earlier one in the same process
    // has not done so.
    if (!types().find<Walker>()) types().add<Walker>("Walker");
    auto& host = runtime.createObject("host");
    auto& walker = host.addComponent<Walker>();
    auto& target = runtime.createObject("target");
    walker.other = Ref<Object>(target);
    step();
    walker.startRoutine(walker.walk());
    step(3);
    // startRoutine runs the first pass at once, up to its wait, and each of the three steps adds
    // one: 1 + 3 = 4.
    EXPECT_EQ(walker.steps, 4);
    destroy(target);
    step(3);
    // The first step after destroy still finds the target and makes 5. The second makes 6 and
    // throws at setName, which ends the routine, so the third adds nothing.
    EXPECT_EQ(walker.steps, 6);  // the target lives until the end of the frame that destroys it
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_NE(errors.errors[0].find("destroyed"), std::string::npos);
    errors.errors.clear();
}

TEST_F(Lifetime, ARoutineDiesWithItsHostEvenWhenItDeactivatesItself) {
    if (!types().find<Walker>()) types().add<Walker>("Walker");
    auto& host = runtime.createObject("host");
    auto& walker = host.addComponent<Walker>();
    walker.other = Ref<Object>(host);
    walker.killSelf = true;
    step();
    walker.startRoutine(walker.walk());
    step(5);
    // Only the pass made inside startRoutine counts, because the host was inactive from then on.
    EXPECT_EQ(walker.steps, 1);
    host.setActive(true);
    step(2);
    EXPECT_EQ(walker.steps, 1);  // restarting the object does not restart the routine
    // A routine waiting on another resumes when that one ends with its host.
    auto& r = host.addComponent<Recorder>();
    walker.killSelf = false;
    RoutineHandle first = walker.startRoutine(walker.walk());
    walker.startRoutine(walker.waitThenPing(first));
    step();
    // The empty reference makes walk() throw on its next pass. Ending that way also counts as
    // finished, so the waiting routine resumes and pings the recorder on the same host once.
    walker.other = Ref<Object>();
    step(2);
    EXPECT_EQ(r.pings, 1);
    errors.errors.clear();
}

TEST_F(Lifetime, SecondsAndZeroWaitsLastAtLeastAFrame) {
    struct Timer : Component {
        std::vector<std::uint64_t> frames;
        Routine run() {
            co_await seconds(0);
            frames.push_back(runtime().frameCount());
            co_await seconds(0.1);
            frames.push_back(runtime().frameCount());
        }
    };
    if (!types().find<Timer>()) types().add<Timer>("Timer");
    auto& o = runtime.createObject("t");
    auto& t = o.addComponent<Timer>();
    step();
    std::uint64_t start = runtime.frameCount();
    t.startRoutine(t.run());
    step(10);
    ASSERT_EQ(t.frames.size(), 2u);
    // A wait of zero seconds does not continue in the same frame but resumes in the next one.
    EXPECT_EQ(t.frames[0], start + 1);
    // The second wait begins at start + 1, and 0.1 s is six frames, hence start + 7.
    EXPECT_EQ(t.frames[1], start + 7);  // 0.1 s at 60 frames a second
}

TEST_F(Lifetime, AConditionKeepsWhatItCapturesUntilTheRoutineEnds) {
    struct Waiter : Component {
        int seen = 0;
        Routine run(std::shared_ptr<int> value) {
            // The condition holds its own copy of the pointer, in addition to the routine's
            // parameter, so the value stays alive while the routine is suspended.
            auto ready = [value] { return *value > 0; };
            co_await until(ready);
            seen = *value;
        }
    };
    if (!types().find<Waiter>()) types().add<Waiter>("Waiter");
    auto& w = runtime.createObject("w").addComponent<Waiter>();
    step();
    auto value = std::make_shared<int>(0);
    w.startRoutine(w.run(value));
    step(2);
    EXPECT_EQ(w.seen, 0);
    *value = 7;
    step();
    EXPECT_EQ(w.seen, 7);
    // Only the test's own pointer is left. A copy that leaked would make this higher, and one
    // released twice would make it lower.
    EXPECT_EQ(value.use_count(), 1);  // every copy the routine held is gone, and only once
}

TEST_F(Lifetime, ARoutineWaitingWhenItsHostIsDestroyedLetsGoOfWhatItHolds) {
    struct Holder : Component {
        Routine run(std::shared_ptr<int> value) {
            // Never ends by itself, so what it holds can only be released by destroying the
            // suspended routine.
            for (;;) co_await seconds(*value);
        }
    };
    if (!types().find<Holder>()) types().add<Holder>("Holder");
    auto& o = runtime.createObject("holder");
    auto& h = o.addComponent<Holder>();
    step();
    auto value = std::make_shared<int>(1);
    h.startRoutine(h.run(value));
    step(2);
    // One owner is the test and the other is the parameter stored in the routine.
    EXPECT_EQ(value.use_count(), 2);
    destroy(o);
    step(3);
    EXPECT_EQ(value.use_count(), 1);  // the routine's frame went with its host
}

TEST_F(Lifetime, ASceneLoadDestroysTheOldSceneFirstAndKeepsPersistentObjects) {
    content.addScene(
        "A", R"({"objects": [{"name": "inA", "components": [{"type": "Recorder", "label": "inA"}]}]})");
    content.addScene(
        "B", R"({"objects": [{"name": "inB", "components": [{"type": "Recorder", "label": "inB"}]}]})");
    runtime.loadScene("A");
    step();
    auto& keeper = make("keeper");
    runtime.keepAcrossScenes(keeper.object());
    // Also removes the keeper's own "r.create" line, which the search for the new scene's creation
    // would otherwise find first.
    journal().clear();
    runtime.loadScene("B");
    step();
    auto destroyA = std::find(journal().begin(), journal().end(), "inA.destroy");
    auto createB = std::find(journal().begin(), journal().end(), "r.create");
    // Guards the comparison below by making sure the old scene's destruction was recorded at all.
    ASSERT_NE(destroyA, journal().end());
    EXPECT_LT(destroyA, createB);
    EXPECT_TRUE(runtime.find("keeper"));
    EXPECT_TRUE(runtime.find("inB"));
    EXPECT_FALSE(runtime.find("inA"));
    EXPECT_EQ(runtime.activeScene().name(), "B");
}

TEST_F(Lifetime, TemplatesAreCopiedWithReferencesIntoTheCopy) {
    Template& t = content.addTemplate("Tower", R"({"name": "Tower",
        "components": [{"type": "Beacon", "burnTime": 1, "lamp": "Lamp"}],
        "children": [{"name": "Lamp", "active": false, "components": [{"type": "Beacon", "lamp": "."}]}]})");
    // glm takes w first, so this quaternion is the identity and the copy is only moved, not
    // turned.
    Object& a = runtime.instantiate(t, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(a.name(), "Tower(Clone)");
    EXPECT_EQ(a.transform().position(), glm::vec3(1, 2, 3));
    // The reference named the template's Lamp and must now name the copy's own child, even though
    // that child is inactive.
    EXPECT_EQ(a.getComponent<Beacon>()->lamp.tryGet(), a.findChild("Lamp"));
    EXPECT_FALSE(t.root().activeInHierarchy());
    EXPECT_EQ(t.root().getComponent<Beacon>()->burnTime, 1.0f);      // a template's components can be read
    EXPECT_TRUE(t.root().getComponent<Beacon>()->call("Flash", 2));  // and called, without starting
    EXPECT_EQ(t.root().getComponent<Beacon>()->strength, 2);
    // A template's child copied alone: its reference to the template's root still names the template.
    Object& lamp = runtime.instantiate(*t.root().findChild("Lamp"), {}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(lamp.name(), "Lamp(Clone)");
    // The child's "." stands for the template's root. That root lies outside what was copied here,
    // so the reference is left as it was.
    EXPECT_EQ(lamp.getComponent<Beacon>()->lamp.tryGet(), &t.root());
    // A live object is copied as it is now.
    a.getComponent<Beacon>()->burnTime = 7;
    Object& b = runtime.instantiate(a);
    EXPECT_EQ(b.getComponent<Beacon>()->burnTime, 7.0f);
    // The copy's reference leads to its own Lamp and not to the one under a, while the changed
    // burnTime comes along.
    EXPECT_EQ(b.getComponent<Beacon>()->lamp.tryGet(), b.findChild("Lamp"));
    EXPECT_TRUE(errors.errors.empty()) << errors.errors.front();
}

}  // namespace
}  // namespace vexa::testing
