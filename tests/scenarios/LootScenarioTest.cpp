#include <algorithm>
#include <cstdlib>
#include <string>

#include "Scenario.h"

namespace vexa::testing {
namespace {

/// Two guests in one quick-play match: what one drops, the other takes.
class LootMatch : public Scenario {};

TEST_F(LootMatch, AWeaponDroppedAtDeathIsTakenByOnePlayerAndGoneForAll) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    server();
    DrivenClient& a = guest("alpha", "Alpha");
    DrivenClient& b = guest("bravo", "Bravo");
    quickPlay(a, "Alpha", 0);
    quickPlay(b, "Bravo", 1);
    ASSERT_TRUE(stepAllUntil(60, [&] { return avatarOf(a, "Bravo") && avatarOf(b, "Alpha"); }))
        << "the two avatars are not on both clients";

    // A guest owns only the pistol, and nobody picks up the weapon already in hand: Alpha's avatar
    // is made to count the shotgun as its weapon in hand, which is what it drops.
    const int dropped = 1;
    ASSERT_NE(intField(b, "Bravo", "currentWeapon"), dropped);
    a.must("set " + *avatarOf(a, "Alpha") + " PlayerScript.currentWeapon " + std::to_string(dropped));

    // Alpha falls from high above and leaves its weapon where it lands.
    const int deaths = intField(a, "Alpha", "deadTimes");
    const Point ground = *whereIs(a, "Alpha");
    teleport(a, "Alpha", {ground.x, ground.y + 60, ground.z});
    ASSERT_TRUE(stepAllUntil(60, [&] { return intField(a, "Alpha", "deadTimes") > deaths; }))
        << "Alpha did not die";
    ASSERT_TRUE(stepAllUntil(20, [&] {
        return where(a, "WeaponDrop(Clone)") && where(b, "WeaponDrop(Clone)");
    })) << "the dropped weapon is not on both clients";
    EXPECT_EQ(a.must("get WeaponDrop(Clone) WeaponWorld.weaponId").at("value").asNumber(), dropped);
    EXPECT_EQ(b.must("get WeaponDrop(Clone) WeaponWorld.weaponId").at("value").asNumber(), dropped);
    // Let it come to rest before Bravo goes to it.
    stepAllUntil(3, [] { return false; });

    // Standing on it, Bravo reads which key takes it, with keys and mouse, and that key does.
    teleport(b, "Bravo", *where(b, "WeaponDrop(Clone)"));
    auto hint = [&] {
        const Json answer = b.command("tree UI/HUD/Centre/Activity/Message");
        if (!answer.at("ok").asBool()) return std::string();
        const Json& node = answer.at("tree").at(0);
        return node.find("text") ? node.at("text").asString() : std::string();
    };
    ASSERT_TRUE(stepAllUntil(10, [&] { return hint() == "Press E to pick up"; })) << hint();
    const bool taken = stepAllUntil(30, [&] {
        b.must("key e down");
        b.must("step 0.1");
        b.must("key e up");
        return intField(b, "Bravo", "currentWeapon") == dropped;
    });
    ASSERT_TRUE(taken) << "Bravo never took the weapon";
    EXPECT_TRUE(stepAllUntil(20, [&] {
        return !where(a, "WeaponDrop(Clone)") && !where(b, "WeaponDrop(Clone)");
    })) << "the taken weapon still lies on a client";
    EXPECT_TRUE(stepAllUntil(10, [&] { return intField(a, "Bravo", "currentWeapon") == dropped; }))
        << "Alpha's client does not see the weapon in Bravo's hand";
}

TEST_F(LootMatch, AfterFiveMinutesOfFireAsManyObjectsLiveAsBefore) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    server();
    DrivenClient& a = guest("alpha", "Alpha");
    quickPlay(a, "Alpha", 0);
    // Whatever the arrival shows settles first, and one shot makes the object pool's holder, which
    // stays for the session.
    stepAllUntil(3, [] { return false; });
    a.must("key mouse0 down");
    a.must("step 0.1");
    a.must("key mouse0 up");
    a.must("step 30");
    const int before = liveObjects(a);
    int most = before;
    // Five minutes of game time pulling the trigger: shots while the ammunition lasts, with a
    // reload whenever the clip is empty, then empty clicks.
    for (int i = 0; i < 1500; ++i) {
        a.must("key mouse0 down");
        a.must("step 0.1");
        a.must("key mouse0 up");
        a.must("step 0.1");
        if (i % 25 == 0) {
            a.must("key r down");
            a.must("step 0.05");
            a.must("key r up");
        }
        if (i % 10 == 0) most = std::max(most, liveObjects(a));
    }
    EXPECT_GT(most, before) << "the shots made nothing to clean up";
    // Tracers, holes, shells and sounds have their own lifetimes; give them time to end.
    a.must("step 30");
    EXPECT_EQ(liveObjects(a), before);
}

}  // namespace
}  // namespace vexa::testing
