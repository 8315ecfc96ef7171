#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fmt/core.h>

#include "Scenario.h"

namespace vexa::testing {
namespace {

using Clock = std::chrono::steady_clock;

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
double distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }
std::string show(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

/// Two players in the crypt, where one monster of every kind wakes in the low hall, walled off
/// from the players' platform: to reach them the monsters must go round the wall's end and up
/// the stairs.
class MonsterHunt : public Scenario {
protected:
    void enter(DrivenClient& c, const char* team) {
        c.must("send UI/MainMenu/Head/home onQuickPlay");
        c.must("scene HUDMob 120");
        c.must("until UI/start_teams 60");
        c.must(std::string("click UI/start_teams/") + team + "/Join");
    }
    static std::optional<Vec3> where(DrivenClient& c, const std::string& path) {
        Json answer = c.command("where " + path);
        if (!answer.at("ok").asBool()) return std::nullopt;
        const Json& p = answer.at("position");
        return Vec3{p.at(0).asNumber(), p.at(1).asNumber(), p.at(2).asNumber()};
    }
    static std::optional<double> number(DrivenClient& c, const std::string& path, const std::string& field) {
        Json answer = c.command("get " + path + " " + field);
        if (!answer.at("ok").asBool()) return std::nullopt;
        return answer.at("value").asNumber();
    }
    /// The positions of the avatars this client holds.
    static std::vector<Vec3> avatars(DrivenClient& c) {
        std::vector<Vec3> out;
        for (int i = 0; i < 4; ++i)
            if (auto p = where(c, "Player(Clone)#" + std::to_string(i))) out.push_back(*p);
        return out;
    }
    /// Steps both clients; answers the first one's game time.
    double stepBoth(DrivenClient& a, DrivenClient& b) {
        const double time = a.must("step 0.1").at("time").asNumber();
        b.must("step 0.1");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return time;
    }
    static constexpr int kTough = 100000;
    static std::vector<std::string> allKinds() {
        return {"Zombie", "Hound", "Gunner", "Bomber", "Demon", "Brute"};
    }
    static std::string scriptOf(const std::string& kind) {
        return kind == "Hound"    ? "DogScript"
               : kind == "Gunner" ? "ShootMonsterScript"
               : kind == "Bomber" ? "KamikazeScript"
                                  : "ZombieScript";
    }
    /// How many roots of that name this client holds.
    static int count(DrivenClient& c, const std::string& name) {
        int n = 0;
        while (where(c, name + "#" + std::to_string(n))) ++n;
        return n;
    }
    /// Whether this client shows the monster dead: its body no longer stops shots.
    static bool dead(DrivenClient& c, const std::string& path) {
        const Json answer = c.command("tree " + path);
        if (!answer.at("ok").asBool()) return false;
        for (const Json& component : answer.at("tree").at(0).at("components").items())
            if (component.asString() == "CapsuleCollider") return false;
        return true;
    }
    /// The local avatar of the client: the one that the mouse turns; empty when there is none.
    static std::string ownAvatar(DrivenClient& c) {
        std::vector<double> before;
        for (int i = 0; i < 2; ++i)
            before.push_back(
                number(c, "Player(Clone)#" + std::to_string(i), "PlayerScript.rotationX").value_or(0));
        c.must("mouse 60 0");
        c.must("step 0.1");
        for (int i = 0; i < 2; ++i)
            if (number(c, "Player(Clone)#" + std::to_string(i), "PlayerScript.rotationX").value_or(0) !=
                before[static_cast<std::size_t>(i)])
                return "Player(Clone)#" + std::to_string(i);
        return {};
    }
    /// The players' standing ground: they outlast every blow and blast of the monsters.
    static void toughen(DrivenClient& c) {
        for (int i = 0; i < 2; ++i)
            c.command("set Player(Clone)#" + std::to_string(i) + " PlayerScript.health " +
                      std::to_string(kTough));
    }
    /// The crypt is a map for missions; here the first player's quick play is let to make a team
    /// room on it, which the second then joins. The first player's client is the room's master,
    /// so the crypt's summoners make every monster there, and that client owns them.
    void meet(DrivenClient& alpha, DrivenClient& bravo) {
        // The room names its map by its place in the list, so both clients get the same list:
        // else the second would load the list's first map of its own.
        for (DrivenClient* c : {&alpha, &bravo}) {
            c->must("scene MainMenu 90");
            c->must(
                R"(set ObjectsHolder ObjectsHolderScript.builtInMaps [{"name": "Crypt", "sceneName": "Crypt", "mapPicture": "CryptPreview", "playersMax": 6, "playersTotalMax": 6, "gameTypesFlags": 16}])");
        }
        // Both fight on one side, so that a stray shot of one player never hurts the other.
        enter(alpha, "Team0");
        enter(bravo, "Team0");
        for (DrivenClient* c : {&alpha, &bravo}) {
            c->must("until Player(Clone) 60");
            c->must("step 0.5");
        }
        for (DrivenClient* c : {&alpha, &bravo}) {
            toughen(*c);
            // Every death drops a box of rounds here, so that each drop can be looked for on both
            // clients; a first-aid pack would bring the players' health back down to its most.
            c->must(
                R"(set BattleController BattleControllerScript.dropBonus [{"name": "AmmoBox", "probability": 1}])");
        }
    }
};

TEST_F(MonsterHunt, EveryKindFindsThePlayersRoundTheWallAndUpTheStairsAndLooksTheSameOnBothClients) {
    server();
    auto& alpha = client("alpha");
    auto& bravo = client("bravo");
    meet(alpha, bravo);

    const std::vector<std::string> kinds = allKinds();
    // The bomber's blast kills the monsters near it when it goes off, and one still on its way up
    // the stairs would never get there; so the others are made as tough as the players.
    for (const auto& k : kinds) {
        alpha.must("until " + k + "(Clone) 60");
        if (k == "Bomber") continue;
        for (const char* field : {".maxHealth ", ".health "})
            alpha.must("set " + k + "(Clone) " + scriptOf(k) + field + std::to_string(kTough));
    }

    const Vec3 wallEnd{15, 2, 39};
    std::map<std::string, bool> reached, rounded, mirrored, started;
    // Where the owner's monster has been since it went round the wall. The copy follows the
    // observed state, a little behind, so it is looked for on that trail.
    std::map<std::string, std::vector<Vec3>> trail;
    bool hurt = false;
    std::map<DrivenClient*, bool> bomberSeen, bomberGone;
    auto done = [&] {
        for (const auto& k : kinds)
            if (!reached[k] || !mirrored[k]) return false;
        return hurt && bomberGone[&alpha] && bomberGone[&bravo];
    };
    // Well inside the team round's clock of 600 s, whose end would reload the level.
    constexpr int kSteps = 4000;
    const auto deadline = Clock::now() + std::chrono::seconds(300);
    int steps = 0;
    while (steps < kSteps && Clock::now() < deadline && !done()) {
        stepBoth(alpha, bravo);
        ++steps;
        const std::vector<Vec3> players = avatars(alpha);
        for (const auto& k : kinds) {
            const std::string path = k + "(Clone)";
            auto own = where(alpha, path);
            auto copy = where(bravo, path);
            if (k == "Bomber")
                for (DrivenClient* c : {&alpha, &bravo}) {
                    const bool there = (c == &alpha ? own : copy).has_value();
                    if (there) bomberSeen[c] = true;
                    if (!there && bomberSeen[c]) bomberGone[c] = true;
                }
            if (!own) continue;
            started[k] = true;
            // The way leads past the north end of the wall, then up onto the platform.
            if (own->z > 36 && own->x > 12 && own->x < 18 && distance(*own, wallEnd) < 6) rounded[k] = true;
            for (const Vec3& p : players) {
                const double reach = k == "Gunner" ? 18.0 : 3.5;
                if (rounded[k] && own->x >= 29 && own->y > 4 && distance(*own, p) < reach) reached[k] = true;
                if (k == "Gunner" && rounded[k] && distance(*own, p) < reach) reached[k] = true;
            }
            if (!rounded[k] || mirrored[k]) continue;
            trail[k].push_back(*own);
            // Once on its way, the second client's copy walks where the owner's monster walks.
            if (copy)
                for (const Vec3& t : trail[k])
                    if (distance(*copy, t) < 1.5) mirrored[k] = true;
        }
        for (int i = 0; i < 2; ++i) {
            const std::string avatar = "Player(Clone)#" + std::to_string(i);
            for (DrivenClient* c : {&alpha, &bravo})
                if (auto h = number(*c, avatar, "PlayerScript.health"); h && *h < kTough) hurt = true;
        }
    }
    auto state = [&](const std::string& k) {
        const std::string path = k + "(Clone)";
        auto p = where(alpha, path);
        std::string text = p ? "at " + show(*p) : std::string("gone");
        const std::string script = scriptOf(k);
        if (auto b = number(alpha, path, script + ".monsterBhv")) text += ", state " + std::to_string(*b);
        if (auto h = number(alpha, path, script + ".health")) text += ", health " + std::to_string(*h);
        if (auto h = number(alpha, path, script + ".type")) text += ", type " + std::to_string(*h);
        text += ", freezed " + alpha.command("get " + path + " " + script + ".freezed").dump();
        if (auto q = where(bravo, path)) text += ", copy at " + show(*q);
        for (DrivenClient* c : {&alpha, &bravo})
            text += ", " + std::to_string(count(*c, path)) + " on " + c->name();
        return text + ", after " + std::to_string(steps) + " steps";
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k + " " + state(k));
        EXPECT_TRUE(started[k]) << k << " never appeared";
        EXPECT_TRUE(rounded[k]) << k << " never went round the wall";
        EXPECT_TRUE(reached[k]) << k << " never reached the players on the platform";
        EXPECT_TRUE(mirrored[k]) << k << " is elsewhere on the second client";
    }
    EXPECT_TRUE(hurt) << "no player was hurt";
    EXPECT_TRUE(bomberGone[&alpha]) << "the bomber never blew itself up";
    // Its owner removes the dead bomber, and so it leaves the second client too.
    EXPECT_TRUE(bomberGone[&bravo]) << bravo.command("tree Bomber(Clone)").dump().substr(0, 800);
}

// Both players shoot every monster that comes up to them. Only the monster's owner keeps its
// health and decides its death, so the hits of the other client must travel to it; the death, the
// body left behind and the pick-up it drops are then the same on both clients.
TEST_F(MonsterHunt, EveryKindTakesHitsDiesAndDropsAlikeOnBothClients) {
    server();
    auto& alpha = client("alpha");
    auto& bravo = client("bravo");
    meet(alpha, bravo);
    std::vector<DrivenClient*> both{&alpha, &bravo};
    std::map<DrivenClient*, std::string> me;
    for (DrivenClient* c : both) {
        me[c] = ownAvatar(*c);
        ASSERT_FALSE(me[c].empty()) << c->name() << " has no avatar that the mouse turns";
    }
    // Each player stands on one of the platform's spawn points of his side, where the monsters
    // come up the stairs; then both stand still a while, so that each client's record of the other
    // player's path holds the new place before a stray shot is checked against it.
    std::map<DrivenClient*, std::string> spot{{&alpha, R"({"x": 38, "y": 5.1, "z": 36})"},
                                              {&bravo, R"({"x": 42, "y": 5.1, "z": 38})"}};
    for (DrivenClient* c : both) c->must("send " + me[c] + " Teleport " + spot[c]);
    for (int i = 0; i < 20; ++i) stepBoth(alpha, bravo);
    std::map<DrivenClient*, double> perPixel;
    auto wrap = [](double d) { return std::remainder(d, 360.0); };
    // Turns the client's avatar toward the point and fires one short burst at it.
    int bursts = 0;
    auto shootAt = [&](DrivenClient& c, const Vec3& target) {
        ++bursts;
        constexpr double kDegrees = 180 / 3.14159265358979;
        const auto eye = where(c, me[&c] + "/CameraObj/Camera");
        if (!eye) return;
        const double yaw = std::atan2(target.x - eye->x, target.z - eye->z) * kDegrees;
        auto heading = [&] { return number(c, me[&c], "PlayerScript.rotationX").value_or(0); };
        for (int i = 0; i < 12; ++i) {
            const double off = wrap(yaw - heading());
            if (std::abs(off) < 0.5) break;
            const double pixels = perPixel[&c] == 0 ? (off > 0 ? 10 : -10) : off / perPixel[&c];
            const double was = heading();
            c.must("mouse " + std::to_string(pixels) + " 0");
            c.must("step 0.05");
            if (const double turned = wrap(heading() - was); std::abs(turned) > 0.01)
                perPixel[&c] = turned / pixels;
        }
        const double pitch =
            std::atan2(target.y - eye->y, std::hypot(target.x - eye->x, target.z - eye->z)) * kDegrees;
        c.must("set " + me[&c] + " PlayerScript.rotationY " + std::to_string(pitch));
        c.must("key mouse0 down");
        c.must("step 0.2");
        c.must("key mouse0 up");
        // The clip is filled again from the reserve now and then, as a player does.
        if (bursts % 6 == 0) {
            c.must("key r down");
            c.must("step 0.05");
            c.must("key r up");
        }
    };
    auto rounds = [](DrivenClient& c) {
        return textOf(c, "UI/HUD/AmmoAnchor/Ammo/Count") + "/" + textOf(c, "UI/HUD/AmmoAnchor/Ammo/Total");
    };

    constexpr int kFrail = 3;
    const std::vector<std::string> kinds = allKinds();
    // The first player's client owns every monster. Each is made so frail that any hit of the
    // starting pistol kills it, even a side hit that counts a fifth: the pistol's rounds would
    // not last through the monsters' full health; the bomber keeps its fuse, so that it comes up and is shot
    // like the others rather than blowing up whoever stands by the players (its blast has a scenario of its
    // own).
    for (const auto& k : kinds) alpha.must("until " + k + "(Clone) 60");
    for (const auto& k : kinds)
        alpha.must("set " + k + "(Clone) " + scriptOf(k) + ".health " + std::to_string(kFrail));
    alpha.must("set Bomber(Clone) KamikazeScript.distToExplode 0");
    std::map<std::string, bool> seen, hit, goneFromBoth;
    std::map<std::string, std::set<DrivenClient*>> deadOn;
    int dropsOnBoth = 0, deaths = 0;
    auto done = [&] {
        for (const auto& k : kinds)
            if (!goneFromBoth[k] || !hit[k] || deadOn[k].size() < 2) return false;
        return dropsOnBoth >= 1;
    };
    auto observe = [&] {
        for (const auto& k : kinds) {
            const std::string path = k + "(Clone)";
            const std::string script = scriptOf(k);
            if (where(alpha, path) || where(bravo, path)) {
                seen[k] = true;
                // The owner alone lowers the health, and a dead monster's stays at 0 or below
                // until it is removed.
                for (DrivenClient* c : both) {
                    const auto h = number(*c, path, script + ".health");
                    const auto max = number(*c, path, script + ".maxHealth");
                    if (h && max && *h < std::min(*max, static_cast<double>(kFrail))) hit[k] = true;
                }
            } else if (seen[k] && !goneFromBoth[k]) {
                goneFromBoth[k] = true;
                ++deaths;
            }
            // A dead monster loses its collider on every client, and leaves its body behind unless
            // a blast tore it apart; the owner removes it two seconds later.
            for (DrivenClient* c : both)
                if (dead(*c, path) || count(*c, k + "Ragdoll(Clone)") > 0) deadOn[k].insert(c);
        }
    };
    // Well inside the team round's clock of 600 s, whose end would reload the level.
    const double start = alpha.must("step 0.1").at("time").asNumber();
    const auto deadline = Clock::now() + std::chrono::seconds(300);
    double gameTime = start;
    int round = 0;
    while (gameTime - start < 400 && Clock::now() < deadline && !done()) {
        gameTime = stepBoth(alpha, bravo);
        if (++round % 50 == 0)
            for (DrivenClient* c : both) toughen(*c);
        observe();
        dropsOnBoth =
            std::max(dropsOnBoth, std::min(count(alpha, "AmmoBox(Clone)"), count(bravo, "AmmoBox(Clone)")));
        // A player whose pistol runs low steps onto a dropped box of rounds and back to his place.
        for (DrivenClient* c : both) {
            const std::string total = textOf(*c, "UI/HUD/AmmoAnchor/Ammo/Total");  // "/48"
            const int left = std::atoi(textOf(*c, "UI/HUD/AmmoAnchor/Ammo/Count").c_str()) +
                             std::atoi(total.substr(std::min<std::size_t>(1, total.size())).c_str());
            const auto box = where(*c, "AmmoBox(Clone)");
            if (left >= 12 || !box || dropsOnBoth < 1) continue;
            c->must("send " + me[c] + " Teleport " +
                    fmt::format(R"({{"x": {}, "y": {}, "z": {}}})", box->x, box->y + 0.1, box->z));
            for (int i = 0; i < 5; ++i) stepBoth(alpha, bravo);
            c->must("send " + me[c] + " Teleport " + spot[c]);
        }
        // Each player fires at the head of the nearest living monster that his own client shows,
        // from the eye of his camera.
        for (DrivenClient* c : both) {
            const auto eye = where(*c, me[c]);
            if (!eye) continue;
            std::optional<Vec3> best;
            std::string aimed;
            for (const auto& k : kinds)
                if (auto p = where(*c, k + "(Clone)");
                    p && !dead(*c, k + "(Clone)") && (!best || distance(*p, *eye) < distance(*best, *eye))) {
                    best = p;
                    aimed = k;
                }
            if (!best) continue;
            const auto head = where(*c, aimed + "(Clone)/Bip001/Bip001 Spine3/Bip001 Head");
            shootAt(*c,
                    head ? Vec3{head->x, head->y + 0.22, head->z} : Vec3{best->x, best->y + 1.5, best->z});
            observe();
        }
    }
    for (const auto& k : kinds) {
        std::string state = k;
        for (DrivenClient* c : both) {
            const auto p = where(*c, k + "(Clone)");
            const auto h = number(*c, k + "(Clone)", scriptOf(k) + ".health");
            const auto e = where(*c, me[c]);
            state += ", on " + c->name() + " with " + rounds(*c) + (p ? " at " + show(*p) : " gone") +
                     (h ? " health " + std::to_string(*h) : "") + (e ? ", its player at " + show(*e) : "");
        }
        SCOPED_TRACE(state);
        EXPECT_TRUE(seen[k]) << k << " never appeared";
        EXPECT_TRUE(goneFromBoth[k]) << k << " was never removed from both clients";
        EXPECT_TRUE(hit[k]) << k << " never lost health to a shot";
        EXPECT_EQ(deadOn[k].size(), 2u) << k << " was not seen dead on both clients";
    }
    EXPECT_GE(dropsOnBoth, 1) << "no dropped box was on both clients, after " << deaths << " deaths in "
                              << gameTime - start << " s";
}

// Team shooting brings a dead player back only when he asks: once the five seconds after his
// death have passed, the banner tells him to press, and the first press respawns him. A player
// whom the monsters kill and who presses nothing stays dead, however long the round lasts.
TEST_F(MonsterHunt, APlayerKilledByTheMonstersComesBackOnlyWhenHePresses) {
    server();
    auto& alpha = client("alpha");
    auto& bravo = client("bravo");
    meet(alpha, bravo);
    const std::string me = ownAvatar(bravo);
    ASSERT_FALSE(me.empty()) << "bravo has no avatar that the mouse turns";
    bravo.must("set " + me + " PlayerScript.health 100");
    // A dead avatar's health stays at nothing or below until it respawns.
    auto lying = [&] { return number(bravo, me, "PlayerScript.health").value_or(1) <= 0; };
    alpha.must("until Bomber(Clone) 60");
    // Bravo goes down among the monsters in the low hall, next to the bomber.
    const auto deadAt = Clock::now() + std::chrono::seconds(120);
    bool killed = false;
    while (!killed && Clock::now() < deadAt) {
        if (auto bomber = where(bravo, "Bomber(Clone)"))
            bravo.must(
                "send " + me + " Teleport " +
                fmt::format(R"({{"x": {}, "y": {}, "z": {}}})", bomber->x + 1, bomber->y + 0.2, bomber->z));
        for (int i = 0; i < 5; ++i) stepBoth(alpha, bravo);
        killed = lying();
    }
    ASSERT_TRUE(killed) << "the monsters never killed bravo";
    auto banner = [&] { return bravo.command("tree UI/HUD/Centre/Respawn").dump(); };
    EXPECT_NE(banner().find("Respawn in"), std::string::npos) << banner().substr(0, 1500);
    // Long past the delay, with nothing pressed, he is still dead; the banner asks for a press.
    for (int i = 0; i < 150; ++i) stepBoth(alpha, bravo);
    EXPECT_TRUE(lying()) << "came back unasked";
    EXPECT_NE(banner().find("to respawn"), std::string::npos) << banner().substr(0, 1500);
    bravo.must("key mouse0 down");
    stepBoth(alpha, bravo);
    bravo.must("key mouse0 up");
    for (int i = 0; i < 20 && lying(); ++i) stepBoth(alpha, bravo);
    EXPECT_FALSE(lying()) << "the press did not respawn him";
    EXPECT_EQ(number(bravo, me, "PlayerScript.health"), 100.0);
}

}  // namespace
}  // namespace vexa::testing
