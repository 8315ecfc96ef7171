#include "Scenario.h"

namespace vexa::testing {
namespace {

class FirstScene : public Scenario {};

TEST_F(FirstScene, HoldsTheProfileTheConsoleAndMusicThatChangesTracks) {
    server();
    auto& a = client("alice");
    a.must("scene Entry 10");
    // The guest signs in and the session goes on to the menus, where the menu track plays.
    a.must("scene MainMenu 60");
    a.must("step 0.5");
    EXPECT_EQ(a.must("get Music AudioSource.clip").at("value").asText(), "Menu");
    a.must("send Music ChangeMusic 2");
    a.must("step 5");
    EXPECT_EQ(a.must("get Music AudioSource.clip").at("value").asText(), "Battle2");
    EXPECT_EQ(a.must("get GameParams GameParamsScript.playerLevelToCreateClan").at("value").asInt(), 15);
    a.must("send Console Execute \"clr\"");
}

}  // namespace
}  // namespace vexa::testing
