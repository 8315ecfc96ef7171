/*
 * Checks the blood effects of hits and deaths in two layers. The first tests call the static rules
 * of Pawn, which pick the kind of blood and decide on an extra splash, with fixed inputs. The last
 * loads the effects from their built package into a runtime and steps it, so that an effect which
 * is missing, shows no particles or stays too long is found.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/EffectRenderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "game/core/AssetHolders.h"
#include "game/player/Pawn.h"
#include "tests/game/ShippedContent.h"

namespace vexa {
namespace {

// In these cases the coin decides only between kinds 0 and 1, while type 2 gives kind 2 whatever
// the mode and the coin.
TEST(Blood, KindFollowsTheCombatantAndChildMode) {
    struct Case {
        int bloodType;
        bool child;
        float coin;
        int kind;
    };
    const Case cases[] = {
        {0, false, 0.2f, 0}, {0, false, 0.7f, 1}, {0, true, 0.2f, 3}, {2, false, 0.2f, 2}, {2, true, 0.9f, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pawn::bloodKind(c.bloodType, c.child, c.coin), c.kind) << c.bloodType << " " << c.child;
}

// Of the first arguments only 1.5 passes, while 1.1 lies too low and 1.8 too high. Setting the
// flag, or a last argument of 2, turns the splash off at 1.5 too.
TEST(Blood, TheExtraSplashIsForTrunkHitsOnly) {
    EXPECT_TRUE(Pawn::showsExtraSplash(1.5f, false, 0));
    EXPECT_FALSE(Pawn::showsExtraSplash(1.1f, false, 0));
    EXPECT_FALSE(Pawn::showsExtraSplash(1.8f, false, 0));
    EXPECT_FALSE(Pawn::showsExtraSplash(1.5f, true, 0));
    EXPECT_FALSE(Pawn::showsExtraSplash(1.5f, false, 2));
}

/// The effects holder as the built package holds it.
class ShippedBlood : public testing::ShippedContent {
protected:
    ShippedBlood() : ShippedContent({"Assets3"}) {}
};

TEST_F(ShippedBlood, EveryBloodInUseSpraysAndThenGoesAway) {
    Ref<Asset> holderTemplate = packages[0]->load("Assets3", AssetKind::Template, loaders);
    ASSERT_TRUE(holderTemplate.as<Template>());
    Object& holder = runtime.instantiate(*holderTemplate.as<Template>(), glm::vec3(0), glm::quat(1, 0, 0, 0));
    auto effects = holder.getComponent<AssetsScript3>();
    ASSERT_TRUE(effects);
    const auto& hits = effects->bloodSplashFromBullets;
    // An index past the end gives an empty Ref, so the loop below can name the missing effect.
    auto kind = [&](std::size_t k) { return k < hits.size() ? hits[k] : Ref<Template>(); };
    // Kinds 0 and 1 are the two looks of a hit, 3 the game for children (a tutorial target's
    // kind 1 is among them); the splash and the burst body come from the death.
    const std::vector<std::pair<std::string, Ref<Template>>> used = {{"hit 0", kind(0)},
                                                                     {"hit 1", kind(1)},
                                                                     {"hit 3", kind(3)},
                                                                     {"splash", effects->bloodSplash},
                                                                     {"burst body", effects->bloodGibs}};
    for (const auto& [what, effect] : used) {
        ASSERT_TRUE(effect) << what << " has no effect";
        Object& made = runtime.instantiate(*effect, glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
        // This Ref turns false once the object is destroyed, which is what the loop of up to five
        // seconds waits for.
        Ref<Object> alive(&made);
        for (int i = 0; i < 3; ++i) runtime.frame(1.0 / 50);
        int sprayed = 0;
        for (const Ref<ParticleSystem>& p : made.getComponentsInChildren<ParticleSystem>(true))
            sprayed += p->particleCount();
        EXPECT_GT(sprayed, 0) << what << " shows nothing";
        for (int i = 0; i < 250 && alive; ++i) runtime.frame(1.0 / 50);
        EXPECT_FALSE(alive) << what << " stays in the level";
    }
}

}  // namespace
}  // namespace vexa
