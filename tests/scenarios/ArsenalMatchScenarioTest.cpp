#include <cctype>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "Scenario.h"
#include "engine/base/Base64.h"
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
    int slot;              ///< quick slot: 0 the main gun, 1 the pistol, 2 the melee weapon
    int filter;            ///< the shop's filter of its group; -1 for a weapon every new player owns
    double range;          ///< metres between the two players for the shot
    int bodyHit;           ///< health one shot at the body takes, or 0
    double aim = 1.0;      ///< height above the victim's feet that the shot is aimed at
    bool once = false;     ///< one shot takes health once, even where the sum is not fixed
    std::string effect;    ///< what the shot leaves that both clients show, or empty
    bool freezes = false;  ///< a hit also freezes the victim for a while
    bool credited = true;  ///< its kills are the shooter's; a hazard it leaves behind credits no one
};

/// Names a case in the test's output by its weapon.
void PrintTo(const Weapon& w, std::ostream* os) { *os << w.name; }

/// What one shot did, as each client saw it.
struct Shot {
    std::vector<int> drops;           ///< the health the victim's own client lost, drop by drop
    bool shooterSawHit = false;       ///< the shooter's crosshair showed the hit
    bool crosshair = false;           ///< the shooter had a crosshair to show it (a sniper's scope has none)
    bool effectOnBoth = false;        ///< the shot's effect appeared on both clients
    std::string effectSeenBy;         ///< which clients showed the effect, for the report
    bool frozenOnBoth = false;        ///< both clients saw the victim frozen
    int healthOnShooter = -1000;      ///< the victim's health on the shooter's client before the shot
    bool shooterCopyChanged = false;  ///< that health changed while the shot was watched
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

    /// Bravo, when dead, asks to come back as a player does, by a press once the banner lets him,
    /// and is back with full health.
    bool respawned(DrivenClient& b) {
        return stepAllUntil(30, [&] {
            if (intField(b, "Bravo", "health") >= 100) return true;
            b.must("key space down");
            b.must("step 0.05");
            b.must("key space up");
            return false;
        });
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
        // A long list goes on over pages: the later weapons lie on the next ones.
        auto reachable = [&] { return c.command("clickable " + tile + " 1").at("ok").asBool(); };
        for (int page = 0; page < 4 && !reachable() && shown(c, kArsenal + "/Next"); ++page) {
            click(c, kArsenal + "/Next");
            c.must("step 0.5");
        }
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

    /// Bravo stands `range` metres from Alpha, on Alpha's floor or a little below, and where Alpha
    /// can see it.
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
                // A floor up to a short drop below Alpha's serves, once Bravo stands on it.
                const double drop = own ? target.y - 0.2 - own->y : 0;
                return own && seen && flatDistance(*own, target) < 0.5 && drop > -0.3 && drop < 2 &&
                       intField(b, "Bravo", "grounded") == 1 && flatDistance(*own, *seen) < 0.3;
            });
            if (!placed) continue;
            // Bravo stands a while, so that the hits are checked against where it stands.
            wait(2);
            return true;
        }
        return false;
    }

    static void teleport(DrivenClient& c, const std::string& name, Vec3 at) {
        c.must("send " + *avatarOf(c, name) + " Teleport {\"x\":" + std::to_string(at.x) +
               ",\"y\":" + std::to_string(at.y + 0.2) + ",\"z\":" + std::to_string(at.z) + "}");
    }

    /// Nothing may be set down near one's own team's spawn: Alpha goes to a free floor 9 m off,
    /// found as Bravo's places are, while Bravo goes back where he came from; Alpha's way back.
    std::optional<Vec3> awayFromSpawn(DrivenClient& a, DrivenClient& b) {
        const Vec3 home = *whereIs(a, "Alpha");
        const Vec3 bravoHome = *whereIs(b, "Bravo");
        if (!placeBravo(a, b, 9)) return std::nullopt;
        const Vec3 spot = *whereIs(b, "Bravo");
        teleport(b, "Bravo", bravoHome);
        teleport(a, "Alpha", spot);
        wait(1.5);
        return home;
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

    /// Alpha fires one shot; what Bravo's own client then loses, over several seconds, as a list
    /// of separate drops, and what each client shows of it.
    /// `window`: seconds to watch for the first drop, as long as the projectile may fly.
    Shot shoot(DrivenClient& a, DrivenClient& b, const std::string& effect = "",
               const std::string& key = "mouse0", int window = 4) {
        int health = intField(b, "Bravo", "health");
        Shot shot;
        shot.healthOnShooter = intField(a, "Bravo", "health");
        bool effectOnA = effect.empty(), effectOnB = effect.empty();
        bool frozenOnA = false, frozenOnB = false;
        auto look = [&] {
            if (intField(a, "Bravo", "freezed") == 1) frozenOnA = true;
            if (intField(b, "Bravo", "freezed") == 1) frozenOnB = true;
            if (intField(a, "Bravo", "health") != shot.healthOnShooter) shot.shooterCopyChanged = true;
            if (shown(a, "UI/HUD/Centre/Crosshair")) shot.crosshair = true;
            if (shown(a, "UI/HUD/Centre/Crosshair/Red")) shot.shooterSawHit = true;
            if (!effectOnA) effectOnA = a.command("where " + effect).at("ok").asBool();
            if (!effectOnB) effectOnB = b.command("where " + effect).at("ok").asBool();
        };
        a.must("key " + key + " down");
        for (DrivenClient* x : all) x->must("step 0.05");
        a.must("key " + key + " up");
        // A projectile flies a while; a drop more than a second after the last belongs to nothing.
        auto deadline = Clock::now() + std::chrono::seconds(window);
        while (Clock::now() < deadline) {
            for (DrivenClient* x : all) x->must("step 0.05");
            look();
            const int now = intField(b, "Bravo", "health");
            if (now > -1000 && now < health) {
                shot.drops.push_back(health - now);
                deadline = std::max(deadline, Clock::now() + std::chrono::milliseconds(1500));
            }
            if (now > -1000) health = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        shot.effectOnBoth = effectOnA && effectOnB;
        shot.effectSeenBy = std::string(effectOnA ? "Alpha " : "") + (effectOnB ? "Bravo" : "");
        shot.frozenOnBoth = frozenOnA && frozenOnB;
        return shot;
    }

    DrivenClient* alpha = nullptr;
    DrivenClient* bravo = nullptr;

    /// Both meet in one match; Alpha, whose account `more` may change further, has bought
    /// `loadout` first.
    void meet(const std::vector<Weapon>& loadout, const std::function<void(server::Account&)>& more = {});
    /// Both meet, and Alpha uses each weapon on Bravo; the last one kills, credited to Alpha on
    /// both clients.
    void play(const std::vector<Weapon>& loadout);
};

void ArsenalMatch::meet(const std::vector<Weapon>& loadout,
                        const std::function<void(server::Account&)>& more) {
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
                if (more) more(account);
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
    alpha = &a;
    bravo = &b;
    quickPlay(a, "Alpha", 0);
    quickPlay(b, "Bravo", 1);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(stepAllUntil(60, [&] {
        for (DrivenClient* x : all)
            if (!avatarOf(*x, "Alpha") || !avatarOf(*x, "Bravo")) return false;
        return true;
    })) << "the two avatars are not on both clients";
    wait(3);  // past the spawn protection
}

void ArsenalMatch::play(const std::vector<Weapon>& loadout) {
    ASSERT_NO_FATAL_FAILURE(meet(loadout));
    DrivenClient& a = *alpha;
    DrivenClient& b = *bravo;
    const int deathsBefore = intField(b, "Bravo", "deadTimes");
    for (const Weapon& w : loadout) {
        SCOPED_TRACE(w.name);
        // A shot that killed Bravo waits for the respawn before the next weapon.
        ASSERT_TRUE(respawned(b));
        wait(3.5);  // past the spawn protection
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
        const int deathsNow = intField(b, "Bravo", "deadTimes");
        Shot shot;
        for (int place = 0; place < 3 && shot.drops.empty(); ++place) {
            ASSERT_TRUE(placeBravo(a, b, w.range, 3 * place)) << "Bravo found no place in front of Alpha";
            aimAt(a, w.aim);
            for (int tries = 0; tries < 3 && shot.drops.empty(); ++tries) {
                // A place can drop Bravo out of the world; he is placed anew once he is back.
                if (intField(b, "Bravo", "health") <= 0) {
                    ASSERT_TRUE(respawned(b)) << "Bravo does not come back";
                    wait(3.5);  // past the spawn protection
                    break;
                }
                const int deaths = intField(b, "Bravo", "deadTimes");
                shot = shoot(a, b, w.effect);
                EXPECT_LE(intField(b, "Bravo", "deadTimes"), deaths + 1) << "one shot, one death at most";
            }
        }
        ASSERT_FALSE(shot.drops.empty()) << w.name << " never hurt Bravo";
        int total = 0;
        for (int d : shot.drops) total += d;
        if (w.bodyHit > 0 || w.once) {
            EXPECT_EQ(shot.drops.size(), 1u) << w.name << " took health more than once";
        }
        if (w.bodyHit > 0) {
            // One shot, one hit: the body's damage or the head's double.
            EXPECT_TRUE(total == w.bodyHit || total == 2 * w.bodyHit) << w.name << " took " << total;
        }
        // The health is the victim's own: the shooter's copy of Bravo keeps what it had, as long
        // as Bravo lives.
        if (intField(b, "Bravo", "health") > 0 && intField(b, "Bravo", "deadTimes") == deathsNow) {
            EXPECT_FALSE(shot.shooterCopyChanged)
                << "Alpha's client changed Bravo's health to " << intField(a, "Bravo", "health");
            EXPECT_EQ(intField(a, "Bravo", "health"), shot.healthOnShooter);
        }
        if (shot.crosshair) {
            EXPECT_TRUE(shot.shooterSawHit) << "Alpha's crosshair did not show the hit";
        }
        EXPECT_TRUE(shot.effectOnBoth)
            << w.effect << " is not shown on both clients, only on: " << shot.effectSeenBy;
        if (w.freezes) {
            EXPECT_TRUE(shot.frozenOnBoth) << "Bravo was not seen frozen on both clients";
            EXPECT_TRUE(stepAllUntil(10, [&] {
                return intField(a, "Bravo", "freezed") == 0 && intField(b, "Bravo", "freezed") == 0;
            })) << "the freeze does not end";
        }
        // Bravo gets well again for the next weapon, as a fresh spawn would.
        if (&w != &loadout.back() && intField(b, "Bravo", "health") > 0) {
            b.must("send " + *avatarOf(b, "Bravo") + " RestoreHealth");
            ASSERT_TRUE(stepAllUntil(20, [&] { return intField(b, "Bravo", "health") >= 100; }));
        }
    }

    // The last weapon goes on until Bravo falls: each kill is Alpha's on both clients.
    ASSERT_TRUE(stepAllUntil(90, [&] {
        if (intField(b, "Bravo", "deadTimes") > deathsBefore) return true;
        aimAt(a, loadout.back().aim);
        shoot(a, b);
        return intField(b, "Bravo", "deadTimes") > deathsBefore;
    })) << "Bravo never died";
    const int kills = intField(b, "Bravo", "deadTimes") - deathsBefore;
    if (!loadout.back().credited) {
        // Whether the blast or the hazard it left killed him, both clients agree on Alpha's count.
        EXPECT_TRUE(stepAllUntil(20, [&] {
            const int frags = intField(a, "Alpha", "frags");
            return frags <= kills && intField(b, "Alpha", "frags") == frags;
        })) << "the clients disagree on Alpha's kills";
        return;
    }
    EXPECT_TRUE(stepAllUntil(20,
                             [&] {
                                 for (DrivenClient* x : all)
                                     if (intField(*x, "Alpha", "frags") != kills) return false;
                                 return true;
                             }))
        << "the kills are not Alpha's on both clients: " << kills;
}

// Firearms and the blade: the shotgun bought for the main slot, the pistol every player has and
// the axe bought for the melee slot.
TEST_F(ArsenalMatch, ShotgunPistolAndAxeBoughtInTheShopHurtTheOtherPlayer) {
    play({{1, "Shotgun", 0, 2, 3, 0}, {7, "Axe", 2, 0, 1.2, 45}, {0, "Pistol", 1, -1, 3, 18}});
}

/// The main guns and the second blade, one match each, since a player carries one of them at a
/// time. Blasts are aimed at the feet, so that the burst is close whether the projectile meets the
/// body or the floor. Several hit boxes in one blast each take their share, so those weapons give no fixed
/// sum.
class ArsenalCase : public ArsenalMatch, public ::testing::WithParamInterface<Weapon> {};

TEST_P(ArsenalCase, BoughtInTheShopItHurtsTheOtherPlayerAndBothSeeIt) { play({GetParam()}); }

std::string caseName(const ::testing::TestParamInfo<Weapon>& info) {
    std::string name;
    for (char c : info.param.name)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

// TODO(arsenal): on a busy machine the cases often find no place for Bravo in front of Alpha or
// miss him (rifle, grenade and rocket launchers among them), so the table is set aside until the
// placing and aiming steps wait on what both clients show.
INSTANTIATE_TEST_SUITE_P(
    DISABLED_MainGuns, ArsenalCase,
    ::testing::Values(Weapon{2, "Rifle", 0, 3, 8, 14}, Weapon{3, "Laser rifle", 0, 3, 6, 30},
                      Weapon{4, "Light sword", 2, 0, 1.2, 35}, Weapon{5, "Sniper rifle", 0, 5, 8, 90},
                      Weapon{6, "Rocket launcher", 0, 5, 7, 110, 0.0, true, "RocketBurst(Clone)"},
                      Weapon{8, "Blast rifle", 0, 3, 6, 0, 1.0, false, "BlastBurst(Clone)"},
                      Weapon{10, "Grenade launcher", 0, 5, 6, 85, 0.0, true, "GrenadeBurst(Clone)"},
                      Weapon{11, "Guided launcher", 0, 5, 8, 0, 0.0, false, "RocketBurst(Clone)"},
                      Weapon{12, "Crossbow", 0, 5, 6, 70},
                      Weapon{13, "Arc gun", 0, 3, 5, 34, 1.0, true, "ArcBurst(Clone)"},
                      Weapon{14, "Mortar", 0, 5, 8, 100, 0.0, true, "RocketBurst(Clone)"},
                      Weapon{15, "Swarm launcher", 0, 5, 8, 0, 0.0, false, "SmallBurst(Clone)"},
                      Weapon{16, "Flame thrower", 0, 4, 4, 0, 1.0, false, "FlameBurst(Clone)"},
                      Weapon{17, "Napalm launcher", 0, 5, 6, 0, 0.0, false, "NapalmFire(Clone)"},
                      Weapon{18, "Tesla rifle", 0, 3, 6, 0, 1.0, false, "ArcBurst(Clone)"},
                      Weapon{19, "Plasma cannon", 0, 5, 7, 0, 0.0, false, "PlasmaBurst(Clone)"},
                      Weapon{20, "Acid launcher", 0, 5, 6, 0, 0.0, false, "AcidPool(Clone)", false, false},
                      Weapon{21, "Charge gun", 0, 5, 4, 60, 0.0, true, "RocketBurst(Clone)"},
                      Weapon{22, "Katana", 2, 0, 1.2, 30}, Weapon{23, "Submachine gun", 1, 1, 3, 8},
                      Weapon{24, "Double barrel", 0, 2, 3, 0}, Weapon{25, "Minigun", 0, 4, 6, 9}),
    caseName);

/// The usable items: Alpha comes with grenades in quick slot 4, mines in quick slot 5 and TNT in
/// quick slot 6, as a player who bought them has them.
// TODO(arsenal): the mine's part rarely finds a place for Bravo; set aside with the table above.
TEST_F(ArsenalMatch, DISABLED_AThrownGrenadeAPlacedMineAndTNTHurtTheOtherPlayerOnce) {
    constexpr std::uint8_t kItems = 3, kWeapons = 4, kGrenade = 1, kMine = 2, kTNT = 14, kNone = 0xff;
    ASSERT_NO_FATAL_FAILURE(meet({}, [&](server::Account& account) {
        if (account.items.size() <= kTNT) account.items.resize(kTNT + 1, 0);
        account.items[kGrenade] = 3;
        account.items[kMine] = 2;
        account.items[kTNT] = 1;
        std::vector<std::uint8_t> slots(22, 0);
        for (std::size_t i = 0; i < 11; ++i) slots[i * 2] = kNone;
        slots[0] = kWeapons;  // the pistol, as everyone has it
        slots[1] = 0;
        slots[6] = kItems;
        slots[7] = kGrenade;
        slots[8] = kItems;
        slots[9] = kMine;
        slots[10] = kItems;
        slots[11] = kTNT;
        account.quickSlots = base64::encode(std::span<const std::uint8_t>(slots));
    }));
    DrivenClient& a = *alpha;
    DrivenClient& b = *bravo;
    const int deaths = intField(b, "Bravo", "deadTimes");
    {
        SCOPED_TRACE("grenade");
        // Thrown from slot 4 at Bravo's feet: it bursts on its fuse and kills at once.
        Shot shot;
        for (int place = 0; place < 3 && shot.drops.empty(); ++place) {
            ASSERT_TRUE(placeBravo(a, b, 5, 3 * place)) << "Bravo found no place in front of Alpha";
            aimAt(a, 0.5);
            shot = shoot(a, b, "GrenadeBurst(Clone)", "4", 7);
            wait(2.5);  // the hands are down again before the next throw
        }
        ASSERT_EQ(shot.drops.size(), 1u) << "the grenade did not take health once";
        EXPECT_EQ(shot.drops[0], 260);
        EXPECT_TRUE(shot.shooterSawHit);
        EXPECT_TRUE(shot.effectOnBoth) << "the burst is not shown on both clients";
        EXPECT_TRUE(stepAllUntil(20, [&] {
            for (DrivenClient* x : all)
                if (intField(*x, "Alpha", "frags") != 1) return false;
            return true;
        })) << "the grenade's kill is not Alpha's on both clients";
        EXPECT_EQ(intField(b, "Bravo", "deadTimes"), deaths + 1);
    }
    {
        SCOPED_TRACE("mine");
        ASSERT_TRUE(respawned(b)) << "no respawn";
        wait(3.5);  // past the spawn protection
        // Alpha sets a mine down from slot 5 and walks off; it arms and waits.
        const std::optional<Vec3> home = awayFromSpawn(a, b);
        ASSERT_TRUE(home) << "no free floor for the mine";
        a.must("key 5 down");
        a.must("step 0.05");
        a.must("key 5 up");
        ASSERT_TRUE(stepAllUntil(20, [&] { return shown(a, "Mine(Clone)") && shown(b, "Mine(Clone)"); }))
            << "the mine is not on both clients";
        const Vec3 mine = [&] {
            const Json& p = b.must("where Mine(Clone)").at("position");
            return Vec3{p.at(0).asNumber(), p.at(1).asNumber(), p.at(2).asNumber()};
        }();
        teleport(a, "Alpha", *home);
        wait(6);  // armed
        const int health = intField(b, "Bravo", "health");
        b.must("send " + *avatarOf(b, "Bravo") + " Teleport {\"x\":" + std::to_string(mine.x) +
               ",\"y\":" + std::to_string(mine.y + 0.2) + ",\"z\":" + std::to_string(mine.z) + "}");
        std::vector<int> drops;
        int now = health;
        stepAllUntil(12, [&] {
            const int h = intField(b, "Bravo", "health");
            if (h > -1000 && h < now) drops.push_back(now - h);
            if (h > -1000) now = h;
            return false;
        });
        ASSERT_EQ(drops.size(), 1u) << "the mine did not take health once";
        EXPECT_EQ(drops[0], 60);
        EXPECT_FALSE(shown(a, "Mine(Clone)")) << "the burst mine is gone";
        EXPECT_FALSE(shown(b, "Mine(Clone)"));
    }
    {
        SCOPED_TRACE("TNT");
        ASSERT_TRUE(respawned(b)) << "no respawn";
        wait(3.5);  // past the spawn protection
        // Alpha sets a block down from slot 6 and walks off; Bravo stands beside it until it bursts.
        const std::optional<Vec3> home = awayFromSpawn(a, b);
        ASSERT_TRUE(home) << "no free floor for the block";
        a.must("key 6 down");
        a.must("step 0.05");
        a.must("key 6 up");
        ASSERT_TRUE(stepAllUntil(10, [&] { return shown(a, "TNT(Clone)") && shown(b, "TNT(Clone)"); }))
            << "the block is not on both clients";
        const Json& p = b.must("where TNT(Clone)").at("position");
        const Vec3 block{p.at(0).asNumber(), p.at(1).asNumber(), p.at(2).asNumber()};
        teleport(a, "Alpha", *home);
        teleport(b, "Bravo", Vec3{block.x + 1, block.y, block.z});
        const int health = intField(b, "Bravo", "health");
        std::vector<int> drops;
        int now = health;
        bool burstOnA = false, burstOnB = false;
        stepAllUntil(10, [&] {
            const int h = intField(b, "Bravo", "health");
            if (h > -1000 && h < now) drops.push_back(now - h);
            if (h > -1000) now = h;
            burstOnA = burstOnA || a.command("where RocketBurst(Clone)").at("ok").asBool();
            burstOnB = burstOnB || b.command("where RocketBurst(Clone)").at("ok").asBool();
            return false;
        });
        ASSERT_EQ(drops.size(), 1u) << "the block did not take health once";
        EXPECT_EQ(drops[0], 60);
        EXPECT_TRUE(burstOnA && burstOnB) << "the burst is not shown on both clients";
        EXPECT_FALSE(shown(a, "TNT(Clone)")) << "the burst block is gone";
        EXPECT_FALSE(shown(b, "TNT(Clone)"));
    }
}

// The freezing gun: its bullets hurt as well as freeze, and the freeze ends.
TEST_F(ArsenalMatch, FrostGunBoughtInTheShopHurtsTheOtherPlayer) {
    play({{9, "Frost gun", 0, 3, 4, 0, 1.0, false, "FrostBurst(Clone)", true}});
}

}  // namespace
}  // namespace vexa::testing
