// The match bonuses as the first scenes give them: each has a picture and a name in both locales,
// and watches a counter that rises in a match.
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Package.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/InventoryScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/Vexa.h"
#include "game/match/MatchTypes.h"
#include "tests/TestPaths.h"
#include "tests/game/ShippedContent.h"

namespace vexa {
namespace {

/// The rows of a numbered table in a locale file.
std::size_t localeRows(const std::string& locale, const std::string& table) {
    std::ifstream in(testing::sourceDir() + "/content/builtin/" + locale + ".txt");
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);) n += line.rfind(table + "[", 0) == 0;
    return n;
}

class MatchBonuses : public testing::ShippedContent {
protected:
    MatchBonuses() : ShippedContent({"Assets2"}), assets2(packages[0]) {}

    /// The inventory of a first scene, built alone with the object that holds it.
    InventoryScript* inventory(const std::string& sceneName) {
        Object* holder = sceneObject(sceneName, "GameParams");
        return holder ? holder->getComponent<InventoryScript>().tryGet() : nullptr;
    }

    Package* assets2;
};

TEST_F(MatchBonuses, EveryBonusOfBothFirstScenesHasItsPictureItsNamesAndARisingCounter) {
    Ref<Asset> holderTemplate = assets2->load("Assets2", AssetKind::Template, loaders);
    ASSERT_TRUE(holderTemplate.as<Template>());
    Object& holder = runtime.instantiate(*holderTemplate.as<Template>(), glm::vec3(0), glm::quat(1, 0, 0, 0));
    auto pictures = holder.getComponent<AssetsScript2>();
    ASSERT_TRUE(pictures);
    using V = BonusVariableType;
    // Counters that nothing raises would make a bonus that can never be earned.
    const std::set<V> rising{V::kills,      V::headshots,       V::nearFights,      V::selfKill,
                             V::saves,      V::winnerTeam,      V::firstPlace,      V::secondPlace,
                             V::thirdPlace, V::capturedTheFlag, V::transportKilled, V::zombieKill,
                             V::demonKilled};
    for (const char* scene : {"Entry", "EntryWeb"}) {
        SCOPED_TRACE(scene);
        InventoryScript* is = inventory(scene);
        ASSERT_TRUE(is);
        const auto& bonuses = is->bonusParams;
        ASSERT_FALSE(bonuses.empty()) << "no match bonus can be earned";
        EXPECT_EQ(pictures->bonusTex.size(), bonuses.size());
        for (const char* locale : {"en_US", "ru_RU"})
            EXPECT_EQ(localeRows(locale, "bonusName"), bonuses.size()) << locale;
        for (std::size_t i = 0; i < bonuses.size(); ++i) {
            EXPECT_TRUE(rising.count(bonuses[i].bonusVariable)) << bonuses[i].name;
            EXPECT_GE(bonuses[i].needForGetBonus, 1) << bonuses[i].name;
            EXPECT_GT(bonuses[i].experience, 0) << bonuses[i].name;
            if (i < pictures->bonusTex.size()) {
                EXPECT_TRUE(pictures->bonusTex[i]) << bonuses[i].name;
            }
        }
    }
}

}  // namespace
}  // namespace vexa
