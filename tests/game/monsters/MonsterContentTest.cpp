// The monsters' places as the built levels hold them.
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Json.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/match/MatchTypes.h"
#include "tests/game/ShippedContent.h"

namespace vexa {
namespace {

class MonsterContent : public testing::ShippedContent {
protected:
    MonsterContent() : ShippedContent({}) {}
};

// The ghost moves the player it catches to the level's "Pectogramma"; a survival level without
// one would leave him where he stood, and the ghost's strike would be a mere scratch.
TEST_F(MonsterContent, EverySurvivalLevelHoldsThePlaceWhereTheGhostLeavesItsCatch) {
    Object* holder = sceneObject("Entry", "ObjectsHolder");
    ASSERT_NE(holder, nullptr);
    int survivalMaps = 0;
    for (const auto& map : holder->getComponent<ObjectsHolderScript>()->builtInMaps) {
        if (!(map.gameTypesFlags & (1 << static_cast<int>(GameType::survival)))) continue;
        ++survivalMaps;
        auto package = load(map.sceneName);
        const Json* scene = package->scene(map.sceneName);
        ASSERT_NE(scene, nullptr) << map.sceneName;
        int places = 0;
        for (const Json& o : scene->at("objects").items())
            if (o.at("name").asString() == "Pectogramma") ++places;
        EXPECT_EQ(places, 1) << map.sceneName;
    }
    EXPECT_GT(survivalMaps, 0);
}

}  // namespace
}  // namespace vexa
