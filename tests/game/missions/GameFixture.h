/*
 * Gives game tests a runtime with the game's types registered, helpers that build a match and an
 * avatar, and a component that records the messages it hears. A test derives from GameTest, builds
 * its objects with make, match and avatar, and then moves time itself with frames or advance. Vexa
 * and Localize hold global state, so each test starts by resetting it and attaching its own
 * runtime.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/Localize.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/PlayerScript.h"

namespace vexa::testing {

/// Counts the named messages that reach its object.
class Recorder : public Component {
public:
    // Senders reach these methods by the message name, which can differ from the method's, as with
    // Command_On and On.
    static void describe(Type<Recorder>& type) {
        type.message("SetState", &Recorder::SetState)
            .message("Command_On", &Recorder::On)
            .message("Command_Off", &Recorder::Off)
            .message("Command_Toggle", &Recorder::Toggle)
            .message("Teleport", &Recorder::Teleport)
            .message("TriggerExitReached", &Recorder::Exit);
    }
    std::vector<int> states;
    std::vector<std::string> commands;
    std::vector<glm::vec3> teleports;
    int exits = 0;
    void SetState(std::int32_t s) { states.push_back(s); }
    void On() { commands.emplace_back("on"); }
    void Off() { commands.emplace_back("off"); }
    void Toggle() { commands.emplace_back("toggle"); }
    void Teleport(glm::vec3 p) { teleports.push_back(p); }
    void Exit() { ++exits; }
};

inline TypeRegistry& gameTypes() {
    registerAllTypes(types());
    // The registry outlives a single test, so the type is added only if an earlier test has not
    // done so.
    if (!types().find<Recorder>()) types().add<Recorder>("Recorder");
    return types();
}

/// A runtime with every game type, and a match and avatar that stay still unless asked.
class GameTest : public ::testing::Test {
protected:
    GameTest() : runtime(gameTypes()) {
        Vexa::reset();
        Localize::reset();
        Vexa::attach(runtime);
    }
    // A derived fixture that owns a Physics shuts the runtime down in its own destructor first, so
    // shutdown can run twice for one test.
    ~GameTest() override {
        runtime.shutdown();
        Vexa::reset();
    }
    // The parent is set before the component is added, so the component is created already in its
    // place in the hierarchy.
    template <class T>
    T& make(const std::string& name, Object* parent = nullptr) {
        Object& o = runtime.createObject(name);
        if (parent) o.setParent(parent, false);
        return o.addComponent<T>();
    }
    BattleControllerScript& match(GameType type = GameType::mission) {
        auto& bcs = make<BattleControllerScript>("Match");
        bcs.setEnabled(false);
        bcs.gameType = type;
        Vexa::BCS = Ref<BattleControllerScript>(&bcs);
        return bcs;
    }
    PlayerScript& avatar(BattleControllerScript& bcs) {
        auto& ps = make<PlayerScript>("Avatar");
        ps.setEnabled(false);
        bcs.ps = Ref<PlayerScript>(&ps);
        return ps;
    }
    // advance counts 60 frames to a second, so it relies on this default step: 0.6 s gives 36
    // frames.
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) runtime.frame(dt);
    }
    /// Frames until `seconds` of game time have passed.
    void advance(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

    // As a base member it is built before, and destroyed after, the members of derived fixtures
    // that refer to it.
    Runtime runtime;
};

}  // namespace vexa::testing
