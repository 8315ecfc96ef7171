/*
 * Loads scenes and templates from the game's built packages and checks that the modes find their
 * settings and that dropped objects come to rest where players can reach them. The settings tests
 * build a profile object, from a packaged scene or from a small JSON scene, and read each mode's
 * configuration through GetGameType. The physics tests put a floor into the runtime, create an
 * object from a packaged template above it and step frames of 1/50 second by hand before they
 * measure its height. Physics must therefore exist before those frames run.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Package.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/GameParamsScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/GameUtils.h"
#include "game/core/Vexa.h"
#include "game/match/MatchTypes.h"
#include "game/modes/BattleRoyale.h"
#include "game/modes/ClanAndCrystal.h"
#include "game/modes/ModeCommon.h"
#include "game/modes/Survival.h"
#include "game/weapons/MagicItem.h"
#include "tests/TestPaths.h"
#include "tests/game/ShippedContent.h"

namespace vexa {
namespace {

/// The game's built packages, and the profile object built from data as the first scene holds it.
class ModeContent : public testing::ShippedContent {
protected:
    // Assets3 is the one package asked for, so it is the first in the list.
    ModeContent() : ShippedContent({"Assets3"}), assets3(packages[0]) {}

    /// Builds the named object of a first scene alone and returns its profile.
    GameParamsScript* params(const std::string& sceneName) {
        Object* holder = sceneObject(sceneName, "GameParams");
        // The result is null both when the scene has no such object and when the object lacks the
        // component, so callers must check it.
        return holder ? holder->getComponent<GameParamsScript>().tryGet() : nullptr;
    }

    Package* assets3;
};

TEST_F(ModeContent, BothFirstScenesGiveBattleRoyaleAndTheCrystalHuntTheirSettings) {
    for (const char* scene : {"Entry", "EntryWeb"}) {
        GameParamsScript* gps = params(scene);
        ASSERT_TRUE(gps) << scene;
        // The configuration is held through a common base. The cast gives null if it is absent or
        // belongs to another mode, so the one check below covers both cases.
        auto* battle = dynamic_cast<const BattleRoyaleGameConfig*>(
            gps->GetGameType(GameType::BattleRoyale).GameConfig.tryGet());
        ASSERT_TRUE(battle) << scene << ": the battle's settings did not load";
        EXPECT_EQ(battle->timeToStartGame, 25) << scene;
        EXPECT_EQ(battle->MaxLocalMonster, 3) << scene;
        EXPECT_EQ(battle->KillCubePos[0], glm::vec3(63, -50, 63)) << scene;
        // Looking at the first and the fifth position shows that the list arrived in full and in
        // order.
        EXPECT_EQ(battle->KillCubePos[4], glm::vec3(193, 73, 63)) << scene;
        auto* crystals = dynamic_cast<const CrystalGameConfig*>(
            gps->GetGameType(GameType::CryatalGame).GameConfig.tryGet());
        ASSERT_TRUE(crystals) << scene << ": the hunt's settings did not load";
        EXPECT_EQ(crystals->CountGemForEndGame, 10) << scene;
        EXPECT_EQ(crystals->timeToEndGame, 10) << scene;
        EXPECT_EQ(crystals->timeToSpawnGem, 2) << scene;
        // The other modes have no settings of their own.
        EXPECT_FALSE(gps->GetGameType(GameType::teams).GameConfig) << scene;
    }
}

TEST_F(ModeContent, ASettingsAssetOverridesOnlyWhatItNamesAndReachesOnlyItsOwnMode) {
    // Three modes are listed, but settings are written for the battle alone, and only two of its
    // fields are named. Everything else must come from defaults or stay empty.
    Json data = Json::parse(R"({"objects": [{"name": "GameParams", "components": [
        {"type": "GameParamsScript", "gameTypeConfig": [{"gametype": 10}, {"gametype": 11}, {"gametype": 4}]},
        {"type": "ModeSettings", "battleRoyale": {"timeToStartGame": 7, "KillCubePos":
            [[1, 2, 3], [0, 0, 0], [0, 0, 0], [0, 0, 0], [0, 0, 0]]}}]}]})");
    runtime.loadSceneNow("Params", data);
    auto gps = runtime.find("GameParams")->getComponent<GameParamsScript>();
    auto* battle = dynamic_cast<const BattleRoyaleGameConfig*>(
        gps->GetGameType(GameType::BattleRoyale).GameConfig.tryGet());
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->timeToStartGame, 7);
    EXPECT_EQ(battle->KillCubePos[0], glm::vec3(1, 2, 3));
    EXPECT_EQ(battle->deltaCaseTime, 20) << "an unnamed setting keeps its default";
    EXPECT_FALSE(gps->GetGameType(GameType::CryatalGame).GameConfig) << "no hunt settings were written";
    EXPECT_FALSE(gps->GetGameType(GameType::teams).GameConfig);
}

TEST_F(ModeContent, TheCrystalHuntsCrystalIsARoomObjectThatFallsAndCountsForTheTeam) {
    Ref<Asset> holderTemplate = assets3->load("Assets3", AssetKind::Template, loaders);
    ASSERT_TRUE(holderTemplate.as<Template>());
    Object& holder = runtime.instantiate(*holderTemplate.as<Template>(), glm::vec3(0), glm::quat(1, 0, 0, 0));
    auto script = holder.getComponent<AssetsScript3>();
    ASSERT_TRUE(script);
    Ref<Template> gem;
    // The list may hold empty references, so each is tested before its name is read.
    for (const Ref<Template>& t : script->netObjectTemplates)
        if (t && t->name() == "gem") gem = t;
    ASSERT_TRUE(gem) << "the room does not know the crystal that the hunt drops";
    // A dying hunter scatters his crystals 10 m above his body: they fall to the floor, where
    // the others can take them.
    Physics physics{runtime};
    Object& floor = runtime.createObject("Floor");
    floor.setLayer(GameLayer::Cubes);
    // The box is 1 m thick and centred at -0.5, which puts its upper face at height 0. The heights
    // below are measured from there.
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().setSize({20, 1, 20});
    Object& crystal = runtime.instantiate(*gem, glm::vec3(0, 10, 0), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(crystal.getComponent<MagicGem>());
    EXPECT_TRUE(crystal.getComponent<NetView>());
    // 200 frames of 0.02 s make 4 seconds, ample for a fall of 10 m.
    for (int i = 0; i < 200; ++i) runtime.frame(1.0 / 50);
    EXPECT_NEAR(crystal.transform().position().y, 0, 0.5f);
    // Crystals that nobody takes keep falling on one spot; under the hunt's rule they do not
    // stack up.
    modes::keepCrystalsApart(runtime);
    std::vector<Object*> heap;
    for (int i = 0; i < 12; ++i) {
        // The spot lies away from the first crystal but still over the floor, which reaches 10 m
        // to each side of the centre.
        heap.push_back(&runtime.instantiate(*gem, glm::vec3(3, 1, 3), glm::quat(1, 0, 0, 0)));
        // Each crystal gets half a second to drop before the next appears at the same point, so
        // they arrive one on another instead of all at once.
        for (int f = 0; f < 25; ++f) runtime.frame(1.0 / 50);
    }
    for (int i = 0; i < 150; ++i) runtime.frame(1.0 / 50);
    // Every crystal must end below 1 m, the height at which it was created; a stack of twelve
    // would hold the upper ones above that.
    for (const Object* g : heap) EXPECT_LT(g->transform().position().y, 1.0f);
}

/// The survival avatar's revive marker as the built package holds it.
class MarkerContent : public testing::ShippedContent {
protected:
    MarkerContent() : ShippedContent({"Assets5"}) {}
};

TEST_F(MarkerContent, ARescueMarkerDropsToTheFloorBelowWhereThePlayerFell) {
    Ref<Asset> marker = packages[0]->load("SurvivalMarker", AssetKind::Template, loaders);
    ASSERT_TRUE(marker.as<Template>());
    Physics physics{runtime};
    Object& floor = runtime.createObject("Floor");
    floor.setLayer(GameLayer::Cubes);
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().setSize({20, 1, 20});
    // Killed in the middle of a jump, three metres up.
    Object& cross = runtime.instantiate(*marker.as<Template>(), glm::vec3(0, 3, 0), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(cross.getComponent<SurvivalRespawnScript>());
    // Three seconds of frames for a fall of 3 m. A marker that stayed where the player died would
    // still be at height 3.
    for (int i = 0; i < 150; ++i) runtime.frame(1.0 / 50);
    EXPECT_NEAR(cross.transform().position().y, 0, 0.3f);
}

}  // namespace
}  // namespace vexa
