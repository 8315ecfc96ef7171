#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Scenario.h"
#include "server/accounts/Account.h"
#include "server/accounts/AccountStore.h"

namespace vexa::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double kPi = 3.14159265358979;

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

double flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

/// A weapon carried into the match: how the shop finds it, which quick slot holds it, how far
/// from the victim it is fired and what one shot at the body takes (0: some, not one fixed sum).
struct Weapon {
    int id;
    std::string name;
    int slot;      ///< quick slot: 0 the main gun, 1 the pistol, 2 the melee weapon
    int filter;    ///< the shop's filter of its group; -1 for a weapon every new player owns
    double range;  ///< metres between the two players for the shot
    int bodyHit;   ///< health one shot at the body takes, or 0
};

const std::string kHome = "UI/MainMenu/Head/home";
const std::string kArsenal = "UI/MainMenu/Arsenal_menu";
const std::string kInfo = kArsenal + "/Info";
const std::string kEquip = "UI/MainMenu/EquipMenu";

/// Two guests on a real server: Alpha, of a high enough rank and rich, buys the weapons of a case
/// in the shop, and both meet in a team-shooting match where Alpha uses each of them on Bravo.
class ArsenalMatch : public Scenario {
protected:
    std::vector<DrivenClient*> all;

    DrivenClient& guest(const std::string& profile, const std::string& name) {
        const fs::path prefs = folder() / "clients" / profile;
        fs::create_directories(prefs);
        // A returning player keeps the guest identity that the first visit stored.
        if (!fs::exists(prefs / "preferences.json"))
            std::ofstream(prefs / "preferences.json") << R"({"texts": {"socialmenu.sn2": "mob"}})";
        DrivenClient& c = client(profile);
        c.must("scene MainMenu 120");
        c.must("step 1");
        if (shown(c, "UI/MainMenu/dialog_name")) {
            c.must("clickable UI/MainMenu/dialog_name/Field 60");
            c.must("click UI/MainMenu/dialog_name/Field");
            c.must("step 0.1");
            c.must("type " + name);
            c.must("step 0.1");
            c.must("click UI/MainMenu/dialog_name/Apply");
            EXPECT_TRUE(stepUntil({&c}, 60, [&] { return !shown(c, "UI/MainMenu/dialog_name"); }));
        }
        takeDailyBonus(c);
        all.push_back(&c);
        return c;
    }

    /// Steps the clients at the pace of the clock until `done` holds, for at most `seconds`.
    bool stepUntil(const std::vector<DrivenClient*>& clients, double seconds,
                   const std::function<bool()>& done) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (Clock::now() < deadline) {
            const auto next = Clock::now() + std::chrono::milliseconds(50);
            for (DrivenClient* c : clients) c->must("step 0.05");
            if (done()) return true;
            std::this_thread::sleep_until(next);
        }
        return false;
    }
    bool stepAllUntil(double seconds, const std::function<bool()>& done) {
        return stepUntil(all, seconds, done);
    }
    void wait(double seconds) {
        stepAllUntil(seconds, [] { return false; });
    }

    static void click(DrivenClient& c, const std::string& path) {
        c.must("clickable " + path + " 60");
        c.must("click " + path);
        c.must("step 0.2");
    }
    static bool shown(DrivenClient& c, const std::string& path) {
        return c.command("tree " + path).at("ok").asBool();
    }

    /// Buys the weapon in the shop from the equip screen's slot, which then holds it.
    void buy(DrivenClient& c, const Weapon& w) {
        click(c, kHome + "/EquipBtn");
        click(c, kEquip + "/Slots/S" + std::to_string(w.slot));
        click(c, kEquip + "/Shop");
        ASSERT_TRUE(shown(c, kInfo)) << w.name;
        if (shown(c, kArsenal + "/Filters/F" + std::to_string(w.filter)))
            click(c, kArsenal + "/Filters/F" + std::to_string(w.filter));
        const std::string tile = kArsenal + "/List/w" + std::to_string(w.id);
        click(c, tile);
        ASSERT_TRUE(stepUntil({&c}, 30,
                              [&] {
                                  const Json title = c.must("tree " + kInfo + "/Title").at("tree").at(0);
                                  return title.find("text") && title.at("text").asString() == w.name;
                              }))
            << w.name << " is not the chosen weapon";
        if (w.filter < 0) {
            // Owned from the start: choosing it is enough.
            click(c, "UI/MainMenu/Head/Bar/Close");
            c.must("step 0.3");
            return;
        }
        click(c, kInfo + "/Buy");
        ASSERT_TRUE(stepUntil({&c}, 60, [&] { return shown(c, kInfo + "/Avail"); }))
            << w.name << " was not bought: " << c.command("tree UI/MainMenu/dialog_message/Text").dump()
            << " " << c.command("tree UI/MainMenu/Head/Bar/Money/Value").dump();
        // Closing the tab puts the weapon into the slot it was bought for.
        click(c, "UI/MainMenu/Head/Bar/Close");
        c.must("step 0.3");
    }

    static std::optional<std::string> avatarOf(DrivenClient& c, const std::string& name) {
        for (int i = 0; i < 8; ++i) {
            const std::string path = "Player(Clone)#" + std::to_string(i);
            Json answer = c.command("get " + path + " PlayerScript.playerName");
            if (!answer.at("ok").asBool()) return std::nullopt;
            if (answer.at("value").asString() == name) return path;
        }
        return std::nullopt;
    }
    static std::optional<Vec3> whereIs(DrivenClient& c, const std::string& name) {
        auto path = avatarOf(c, name);
        if (!path) return std::nullopt;
        Json answer = c.command("where " + *path);
        if (!answer.at("ok").asBool()) return std::nullopt;
        const Json& p = answer.at("position");
        return Vec3{p.at(0).asNumber(), p.at(1).asNumber(), p.at(2).asNumber()};
    }
    static int intField(DrivenClient& c, const std::string& name, const std::string& field) {
        auto path = avatarOf(c, name);
        if (!path) return -1000;
        Json answer = c.command("get " + *path + " PlayerScript." + field);
        if (!answer.at("ok").asBool()) return -1000;
        const Json& v = answer.at("value");
        return v.isBool() ? (v.asBool() ? 1 : 0) : static_cast<int>(v.asNumber());
    }

    void quickPlay(DrivenClient& c, const std::string& name, int team) {
        c.must("click " + kHome + "/Play");
        const std::string join = "UI/start_teams/Team" + std::to_string(team) + "/Join";
        ASSERT_TRUE(stepAllUntil(120, [&] { return c.command("click " + join).at("ok").asBool(); }))
            << name << " never reached the team choice";
        ASSERT_TRUE(stepAllUntil(60, [&] { return avatarOf(c, name).has_value(); }))
            << name << " has no avatar";
    }

    /// Bravo stands `range` metres from Alpha, on Alpha's floor and where Alpha can see it.
    bool placeBravo(DrivenClient& a, DrivenClient& b, double range, int firstSide = 0) {
        const std::string me = *avatarOf(a, "Alpha");
        const Vec3 shooter = *whereIs(a, "Alpha");
        const double yaw = a.must("get " + me + " PlayerScript.rotationX").at("value").asNumber() * kPi / 180;
        for (int side = firstSide; side < firstSide + 8; ++side) {
            const double heading = yaw + side * kPi / 4;
            const Vec3 target{shooter.x + range * std::sin(heading), shooter.y + 0.2,
                              shooter.z + range * std::cos(heading)};
            b.must("send " + *avatarOf(b, "Bravo") + " Teleport {\"x\":" + std::to_string(target.x) +
                   ",\"y\":" + std::to_string(target.y) + ",\"z\":" + std::to_string(target.z) + "}");
            wait(1.5);
            const bool placed = stepAllUntil(5, [&] {
                auto own = whereIs(b, "Bravo");
                auto seen = whereIs(a, "Bravo");
                return own && seen && flatDistance(*own, target) < 0.5 &&
                       std::abs(own->y + 0.2 - target.y) < 0.3 && flatDistance(*own, *seen) < 0.3;
            });
            if (!placed) continue;
            // Bravo stands a while, so that the hits are checked against where it stands.
            wait(2);
            return true;
        }
        return false;
    }

    /// Alpha turns with the mouse and looks at `height` above Bravo's feet.
    void aimAt(DrivenClient& a, double height) {
        const std::string me = *avatarOf(a, "Alpha");
        const Vec3 victim = *whereIs(a, "Bravo");
        const Vec3 eye = *whereIs(a, "Alpha");
        const double wanted = std::atan2(victim.x - eye.x, victim.z - eye.z) * 180 / kPi;
        auto yawNow = [&] { return a.must("get " + me + " PlayerScript.rotationX").at("value").asNumber(); };
        auto wrap = [](double d) { return std::remainder(d, 360.0); };
        double perPixel = 0;
        for (int i = 0; i < 20; ++i) {
            const double before = yawNow();
            const double off = wrap(wanted - before);
            if (std::abs(off) < 1) break;
            const double pixels = perPixel == 0 ? (off > 0 ? 10 : -10) : off / perPixel;
            a.must("mouse " + std::to_string(pixels) + " 0");
            a.must("step 0.05");
            const double turned = wrap(yawNow() - before);
            if (std::abs(turned) > 0.01) perPixel = turned / pixels;
        }
        const double across = std::hypot(victim.x - eye.x, victim.z - eye.z);
        const double pitch = std::atan2((victim.y + height) - (eye.y + 1.6), across) * 180 / kPi;
        a.must("set " + me + " PlayerScript.rotationY " + std::to_string(pitch));
    }

    /// Alpha fires one shot; the health that Bravo's own client then loses, over several
    /// seconds, as a list of separate drops.
    std::vector<int> shoot(DrivenClient& a, DrivenClient& b) {
        int health = intField(b, "Bravo", "health");
        std::vector<int> drops;
        a.must("key mouse0 down");
        for (DrivenClient* x : all) x->must("step 0.05");
        a.must("key mouse0 up");
        // A projectile flies a while; a drop more than a second after the last belongs to nothing.
        auto deadline = Clock::now() + std::chrono::seconds(4);
        while (Clock::now() < deadline) {
            for (DrivenClient* x : all) x->must("step 0.05");
            const int now = intField(b, "Bravo", "health");
            if (now > -1000 && now < health) {
                drops.push_back(health - now);
                deadline = std::max(deadline, Clock::now() + std::chrono::milliseconds(1500));
            }
            if (now > -1000) health = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        return drops;
    }

    /// Both meet in one match; Alpha has bought `loadout` first. Alpha then uses each weapon on
    /// Bravo, and the last one kills, credited to Alpha on both clients.
    void play(const std::vector<Weapon>& loadout);
};

void ArsenalMatch::play(const std::vector<Weapon>& loadout) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    server();
    // Alpha comes back with a rank that opens every weapon and the money to buy them.
    DrivenClient& first = guest("alpha", "Alpha");
    first.must("quit");
    first.process().wait(std::chrono::seconds(30));
    std::erase(all, &first);
    {
        server::AccountStore store((folder() / "server" / "accounts.sqlite").string());
        bool found = false;
        for (server::Account account : store.top(100))
            if (account.name == "Alpha") {
                account.level = 20;
                account.money = 200000;
                store.save(account);
                found = true;
            }
        ASSERT_TRUE(found) << "the server keeps no account for Alpha";
    }
    DrivenClient& a = guest("alpha", "Alpha");
    for (const Weapon& w : loadout) {
        buy(a, w);
        if (HasFatalFailure()) return;
    }
    DrivenClient& b = guest("bravo", "Bravo");
    quickPlay(a, "Alpha", 0);
    quickPlay(b, "Bravo", 1);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(stepAllUntil(60, [&] {
        for (DrivenClient* x : all)
            if (!avatarOf(*x, "Alpha") || !avatarOf(*x, "Bravo")) return false;
        return true;
    })) << "the two avatars are not on both clients";
    wait(3);  // past the spawn protection

    const std::string me = *avatarOf(a, "Alpha");
    for (const Weapon& w : loadout) {
        SCOPED_TRACE(w.name);
        a.must("key " + std::to_string(w.slot + 1) + " down");
        a.must("step 0.05");
        a.must("key " + std::to_string(w.slot + 1) + " up");
        // The others see the weapon in Alpha's hand too.
        ASSERT_TRUE(stepAllUntil(30,
                                 [&] {
                                     for (DrivenClient* x : all)
                                         if (intField(*x, "Alpha", "currentWeapon") != w.id) return false;
                                     return true;
                                 }))
            << "Alpha does not hold " << w.name
            << " on both clients: " << intField(a, "Alpha", "currentWeapon");
        wait(1.5);  // the weapon is raised and ready
        // A place where something stands between the two, or where a spread shot goes past, is
        // left for another side.
        std::vector<int> drops;
        for (int place = 0; place < 3 && drops.empty(); ++place) {
            ASSERT_TRUE(placeBravo(a, b, w.range, 3 * place)) << "Bravo found no place in front of Alpha";
            aimAt(a, 1.0);
            for (int tries = 0; tries < 3 && drops.empty(); ++tries) drops = shoot(a, b);
        }
        ASSERT_FALSE(drops.empty()) << w.name << " never hurt Bravo";
        int total = 0;
        for (int d : drops) total += d;
        if (w.bodyHit > 0) {
            // One shot, one hit: the body's damage or the head's double, once.
            EXPECT_EQ(drops.size(), 1u) << w.name;
            EXPECT_TRUE(total == w.bodyHit || total == 2 * w.bodyHit) << w.name << " took " << total;
        }
        // Bravo gets well again for the next weapon, as a fresh spawn would.
        if (&w != &loadout.back()) {
            b.must("send " + *avatarOf(b, "Bravo") + " RestoreHealth");
            ASSERT_TRUE(stepAllUntil(20, [&] { return intField(b, "Bravo", "health") >= 100; }));
        }
    }

    // The last weapon goes on until Bravo falls: the kill is Alpha's on both clients.
    const int deaths = intField(b, "Bravo", "deadTimes");
    ASSERT_TRUE(stepAllUntil(90, [&] {
        if (intField(b, "Bravo", "deadTimes") > deaths) return true;
        aimAt(a, 1.0);
        shoot(a, b);
        return intField(b, "Bravo", "deadTimes") > deaths;
    })) << "Bravo never died";
    EXPECT_TRUE(stepAllUntil(20, [&] {
        for (DrivenClient* x : all)
            if (intField(*x, "Alpha", "frags") != 1) return false;
        return true;
    })) << "the kill is not Alpha's on both clients";
    (void)me;
}

// Firearms and the blade: the shotgun bought for the main slot, the pistol every player has and
// the axe bought for the melee slot.
TEST_F(ArsenalMatch, ShotgunPistolAndAxeBoughtInTheShopHurtTheOtherPlayer) {
    play({{1, "Shotgun", 0, 2, 3, 0}, {7, "Axe", 2, 0, 1.2, 45}, {0, "Pistol", 1, -1, 3, 18}});
}

// TODO(arsenal): the launchers (rocket, grenade, guided, swarm, mortar), the sniper, blast and arc
// guns, the crossbow and the usable items still want their cases here; a rocket bought the same
// way hurts Bravo in some runs and flies past in others, which a case must first make certain.

// The freezing gun: its bullets hurt as well as freeze.
TEST_F(ArsenalMatch, FrostGunBoughtInTheShopHurtsTheOtherPlayer) { play({{9, "Frost gun", 0, 3, 4, 0}}); }

}  // namespace
}  // namespace vexa::testing
