#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Json.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/AccountTypes.h"
#include "game/core/CoreTypes.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/GameTypeControllerBase.h"
#include "game/match/NetworkObjectScript.h"
#include "game/match/Registration.h"
#include "game/modes/Registration.h"
#include "game/player/Registration.h"
#include "tests/engine/rooms/TestRoom.h"

namespace vexa::testing {

/// A mode controller that only records what reaches it by name.
class RecordingMode : public RoundGameType {
public:
    static void describe(Type<RecordingMode>& type) {
        type.message("BombPlanted", &RecordingMode::BombPlanted)
            .message("ExitGame", &RecordingMode::ExitGame);
    }
    int bombPlanted = 0;
    int exits = 0;
    void BombPlanted() { ++bombPlanted; }
    void ExitGame() { ++exits; }
};

inline void registerMatchTestTypes() {
    registerCoreTypes(types());
    registerAccountTypes(types());
    registerMatchTypes(types());
    registerModeTypes(types());
    registerPlayerTypes(types());
    if (!types().find<RecordingMode>()) types().add<RecordingMode, RoundGameType>("RecordingMode");
}

/// One game client of a match: a runtime with the room service and the hub's template, and a
/// match controller that waits (disabled) for the test to drive it.
struct MatchGame {
    explicit MatchGame(RoomClient& client, Runtime::Options options = {})
        : runtime((registerMatchTestTypes(), types()), options),
          net(runtime, client, [this](std::string_view name) -> Template* {
              return name == "NetworkObject" ? hubTemplate.get() : nullptr;
          }) {
        hubTemplate = std::make_unique<Template>(
            runtime, "NetworkObject",
            Json::parse(
                R"({"name": "NetworkObject", "components": [{"type": "NetView"}, {"type": "NetworkObjectScript"}]})"));
        runtime.provide(net);
        Vexa::reset();
        Vexa::attach(runtime);
        Object& o = runtime.createObject("BattleController");
        bcs = Ref<BattleControllerScript>(&o.addComponent<BattleControllerScript>());
        bcs->setEnabled(false);  // the test plays the match's part itself
    }
    ~MatchGame() {
        runtime.shutdown();
        Vexa::reset();
    }
    void frame() { runtime.frame(1.0 / 60); }
    /// The local hub, created in the room.
    Ref<NetworkObjectScript> makeHub() {
        Object* hub = net.instantiate("NetworkObject", glm::vec3(0), glm::quat(1, 0, 0, 0));
        if (!hub) return {};
        bcs->NO = hub->getComponent<NetworkObjectScript>();
        return bcs->NO;
    }

    Runtime runtime;
    std::unique_ptr<Template> hubTemplate;
    RoomNet net;
    Ref<BattleControllerScript> bcs;
};

/// Runs frames of the game and the raw clients until `done` holds; false after 10 s.
inline bool runMatch(MatchGame& game, const std::vector<TestClient*>& clients,
                     const std::function<bool()>& done) {
    const double deadline = testClock() + 10;
    while (testClock() < deadline) {
        game.frame();
        for (TestClient* c : clients) c->frame();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace vexa::testing
