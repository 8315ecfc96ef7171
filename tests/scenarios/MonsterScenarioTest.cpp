#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Scenario.h"

namespace vexa::testing {
namespace {

using Clock = std::chrono::steady_clock;

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
double distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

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
    void stepBoth(DrivenClient& a, DrivenClient& b) {
        a.must("step 0.1");
        b.must("step 0.1");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
};

TEST_F(MonsterHunt, EveryKindFindsThePlayersRoundTheWallAndUpTheStairsAndLooksTheSameOnBothClients) {
    // A client that asks for the game parameters while the hunt's round restarts is refused.
    expectError("bad time");
    server();
    auto& alpha = client("alpha");
    auto& bravo = client("bravo");
    alpha.must("scene MainMenu 90");
    bravo.must("scene MainMenu 90");
    // The crypt is a map for missions; here the first player's quick play is let to make a team
    // room on it, which the second then joins.
    alpha.must(
        R"(set ObjectsHolder ObjectsHolderScript.builtInMaps [{"name": "Crypt", "sceneName": "Crypt", "mapPicture": "CryptPicture", "playersMax": 6, "playersTotalMax": 6, "gameTypesFlags": 16}])");
    enter(alpha, "Team0");
    enter(bravo, "Team1");
    // The players stand their ground: a death would end this team round and reload the level.
    constexpr int kTough = 100000;
    for (DrivenClient* c : {&alpha, &bravo}) {
        c->must("until Player(Clone) 60");
        c->must("step 0.5");
    }
    for (DrivenClient* c : {&alpha, &bravo})
        for (int i = 0; i < 2; ++i)
            c->command("set Player(Clone)#" + std::to_string(i) + " PlayerScript.health " +
                       std::to_string(kTough));

    const std::vector<std::string> kinds{"Zombie", "Hound", "Gunner", "Bomber", "Demon", "Brute"};
    const Vec3 wallEnd{15, 2, 39};
    std::map<std::string, bool> reached, rounded, mirrored, started;
    bool hurt = false, bomberGone = false;
    const auto deadline = Clock::now() + std::chrono::seconds(150);
    auto done = [&] {
        for (const auto& k : kinds)
            if (!reached[k] || !mirrored[k]) return false;
        return hurt && bomberGone;
    };
    while (Clock::now() < deadline && !done()) {
        stepBoth(alpha, bravo);
        const std::vector<Vec3> players = avatars(alpha);
        for (const auto& k : kinds) {
            const std::string path = k + "(Clone)";
            auto own = where(alpha, path);
            if (!own) {
                if (k == "Bomber" && started[k]) bomberGone = true;
                continue;
            }
            started[k] = true;
            // The way leads past the north end of the wall, then up onto the platform.
            if (own->z > 36 && own->x > 12 && own->x < 18 && distance(*own, wallEnd) < 6) rounded[k] = true;
            for (const Vec3& p : players) {
                const double reach = k == "Gunner" ? 18.0 : 3.5;
                if (rounded[k] && own->x >= 29 && own->y > 4 && distance(*own, p) < reach) reached[k] = true;
                if (k == "Gunner" && rounded[k] && distance(*own, p) < reach) reached[k] = true;
            }
            // Once on its way, the second client's copy walks where the owner's monster walks.
            if (auto copy = where(bravo, path); rounded[k] && copy && distance(*copy, *own) < 1.5)
                mirrored[k] = true;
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
        std::string text =
            p ? "at " + std::to_string(p->x) + ", " + std::to_string(p->y) + ", " + std::to_string(p->z)
              : std::string("gone");
        const std::string script = k == "Hound"    ? "DogScript"
                                   : k == "Gunner" ? "ShootMonsterScript"
                                   : k == "Bomber" ? "KamikazeScript"
                                                   : "ZombieScript";
        if (auto b = number(alpha, path, script + ".monsterBhv")) text += ", state " + std::to_string(*b);
        if (auto h = number(alpha, path, script + ".health")) text += ", health " + std::to_string(*h);
        if (auto h = number(alpha, path, script + ".type")) text += ", type " + std::to_string(*h);
        text += ", freezed " + alpha.command("get " + path + " " + script + ".freezed").dump();
        for (DrivenClient* c : {&alpha, &bravo}) {
            int n = 0;
            while (where(*c, path + "#" + std::to_string(n))) ++n;
            text += ", " + std::to_string(n) + " on " + c->name();
        }
        return text;
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k + " " + state(k));
        EXPECT_TRUE(started[k]) << k << " never appeared";
        EXPECT_TRUE(rounded[k]) << k << " never went round the wall";
        EXPECT_TRUE(reached[k]) << k << " never reached the players on the platform";
        EXPECT_TRUE(mirrored[k]) << k << " is elsewhere on the second client";
    }
    EXPECT_TRUE(hurt) << "no player was hurt";
    EXPECT_TRUE(bomberGone) << "the bomber never blew itself up";
    // The dead bomber is gone from the second client too, once its owner has removed it.
    for (int i = 0; i < 400 && where(bravo, "Bomber(Clone)"); ++i) stepBoth(alpha, bravo);
    EXPECT_FALSE(where(bravo, "Bomber(Clone)").has_value())
        << bravo.command("tree Bomber(Clone)").dump().substr(0, 800);
}

}  // namespace
}  // namespace vexa::testing
