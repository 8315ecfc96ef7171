#include "Scenario.h"

namespace vexa::testing {
namespace {

class Driving : public Scenario {};

TEST_F(Driving, ClientsStartAgainstARealServerAndAnswerEveryCommand) {
    server();
    auto& a = client("alice");
    auto& b = client("bob");
    a.must("scene Entry 10");
    b.must("scene Entry 10");
    Json stepped = a.must("step 0.5");
    EXPECT_GE(stepped.at("time").asNumber(), 0.5);
    Json tree = b.must("tree");
    EXPECT_TRUE(tree.at("tree").isArray());
    Json unknown = a.command("fly away");
    EXPECT_FALSE(unknown.at("ok").asBool());
    EXPECT_NE(unknown.at("error").asString().find("unknown command"), std::string::npos);
    EXPECT_FALSE(a.command("until NoSuchObject 0.1").at("ok").asBool());
    EXPECT_FALSE(a.command("get Nowhere Component.x").at("ok").asBool());
}

TEST(ScenarioErrors, OnlyNamedErrorsAreForgiven) {
    std::vector<std::string> errors{"room closed by the server", "scene \"X\" was not found", "boom"};
    auto left = unexpectedErrors(errors, {"^room closed", "was not found$"});
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], "boom");
}

}  // namespace
}  // namespace vexa::testing
