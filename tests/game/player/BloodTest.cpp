#include <gtest/gtest.h>

#include "game/player/Pawn.h"

namespace vexa {
namespace {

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

TEST(Blood, TheExtraSplashIsForTrunkHitsOnly) {
    EXPECT_TRUE(Pawn::showsExtraSplash(1.5f, false, 0));
    EXPECT_FALSE(Pawn::showsExtraSplash(1.1f, false, 0));
    EXPECT_FALSE(Pawn::showsExtraSplash(1.8f, false, 0));
    EXPECT_FALSE(Pawn::showsExtraSplash(1.5f, true, 0));
    EXPECT_FALSE(Pawn::showsExtraSplash(1.5f, false, 2));
}

}  // namespace
}  // namespace vexa
