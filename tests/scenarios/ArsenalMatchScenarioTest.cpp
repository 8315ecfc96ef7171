#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "Scenario.h"
#include "engine/base/Base64.h"
#include "server/accounts/Account.h"

namespace vexa::testing {
namespace {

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
    int damageSteps = 0;   ///< damage upgrades bought in the shop right after the weapon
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
const std::string kUpgrade = "UI/MainMenu/dialog_upgrade_weapon";
const std::string kMoney = "UI/MainMenu/Head/Bar/Money/Value";

/// Two guests on a real server: Alpha, of a high enough rank and rich, buys the weapons of a case
/// in the shop, and both meet in a team-shooting match where Alpha uses each of them on Bravo.
class ArsenalMatch : public Scenario {
protected:
    ArsenalMatch() { keepPace = true; }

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

    /// Buys the weapon in the shop from the equip screen's slot, which then holds it.
    void buy(DrivenClient& c, const Weapon& w) {
        clickOn(c, kHome + "/EquipBtn");
        clickOn(c, kEquip + "/Slots/S" + std::to_string(w.slot));
        clickOn(c, kEquip + "/Shop");
        ASSERT_TRUE(isShown(c, kInfo)) << w.name;
        if (isShown(c, kArsenal + "/Filters/F" + std::to_string(w.filter)))
            clickOn(c, kArsenal + "/Filters/F" + std::to_string(w.filter));
        const std::string tile = kArsenal + "/List/w" + std::to_string(w.id);
        // A tile on a later page of the list is reached with its next button, as a player pages.
        for (int page = 0; page < 4 && !c.command("clickable " + tile + " 3").at("ok").asBool(); ++page)
            clickOn(c, kArsenal + "/Next");
        clickOn(c, tile);
        ASSERT_TRUE(stepUntil({&c}, 30, [&] { return textOf(c, kInfo + "/Title") == w.name; }))
            << w.name << " is not the chosen weapon";
        if (w.filter < 0) {
            // Owned from the start: choosing it is enough.
            closeTab(c);
            return;
        }
        clickOn(c, kInfo + "/Buy");
        ASSERT_TRUE(stepUntil({&c}, 60, [&] { return isShown(c, kInfo + "/Avail"); }))
            << w.name << " was not bought: " << c.command("tree UI/MainMenu/dialog_message/Text").dump()
            << " " << c.command("tree UI/MainMenu/Head/Bar/Money/Value").dump();
        // Each damage step goes through the upgrade dialog and shows on the damage bar.
        for (int step = 0; step < w.damageSteps; ++step) {
            const std::string before = textOf(c, kInfo + "/Bar0/Value");
            clickOn(c, kInfo + "/Bar0/Up");
            ASSERT_TRUE(isShown(c, kUpgrade)) << w.name << ": no upgrade dialog";
            clickOn(c, kUpgrade + "/Buy");
            ASSERT_TRUE(stepUntil({&c}, 60, [&] { return !isShown(c, kUpgrade); }))
                << w.name << ": the upgrade dialog stays open";
            ASSERT_TRUE(stepUntil({&c}, 60, [&] { return textOf(c, kInfo + "/Bar0/Value") != before; }))
                << w.name << ": the damage bar stays at " << before << ", "
                << c.command("tree " + kMoney).dump();
        }
        // Closing the tab puts the weapon into the slot it was bought for.
        closeTab(c);
    }

    /// Alpha fires one shot; what Bravo's own client then loses, over several seconds, as a list
    /// of separate drops, and what each client shows of it.
    /// `window`: seconds to watch for the first drop, as long as the projectile may fly.
    Shot shoot(DrivenClient& a, DrivenClient& b, const std::string& effect = "",
               const std::string& key = "mouse0", int window = 4) {
        Shot shot;
        shot.healthOnShooter = intField(a, "Bravo", "health");
        bool effectOnA = effect.empty(), effectOnB = effect.empty();
        bool frozenOnA = false, frozenOnB = false;
        auto look = [&] {
            if (intField(a, "Bravo", "freezed") == 1) frozenOnA = true;
            if (intField(b, "Bravo", "freezed") == 1) frozenOnB = true;
            if (intField(a, "Bravo", "health") != shot.healthOnShooter) shot.shooterCopyChanged = true;
            if (isShown(a, "UI/HUD/Centre/Crosshair")) shot.crosshair = true;
            if (isShown(a, "UI/HUD/Centre/Crosshair/Red")) shot.shooterSawHit = true;
            if (!effectOnA) effectOnA = a.command("where " + effect).at("ok").asBool();
            if (!effectOnB) effectOnB = b.command("where " + effect).at("ok").asBool();
        };
        // A projectile flies a while; a drop more than a second after the last belongs to nothing.
        shot.drops = shootAndWatch(a, b, "Bravo", key, window, 1.5, true, look);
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
    firstVisit("alpha", "Alpha");
    ASSERT_TRUE(editAccount("Alpha", [&](server::Account& account) {
        account.level = 20;
        account.money = 200000;
        if (more) more(account);
    })) << "the server keeps no account for Alpha";
    DrivenClient& a = guest("alpha", "Alpha");
    for (const Weapon& w : loadout) {
        buy(a, w);
        if (HasFatalFailure()) return;
    }
    DrivenClient& b = guest("bravo", "Bravo");
    alpha = &a;
    bravo = &b;
    // The match is on the map whose open ground the players are placed on.
    playOnlyOn(a, "Quarry");
    playOnlyOn(b, "Quarry");
    quickPlay(a, "Alpha", 0);
    quickPlay(b, "Bravo", 1);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(stepAllUntil(60, [&] {
        for (DrivenClient* x : all)
            if (!avatarOf(*x, "Alpha") || !avatarOf(*x, "Bravo")) return false;
        return true;
    })) << "the two avatars are not on both clients";
    waitAll(3);  // past the spawn protection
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
        waitAll(3.5);  // past the spawn protection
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
        waitAll(1.5);  // the weapon is raised and ready
        // On open ground, face to face; a spread shot that goes past is fired again.
        const int deathsNow = intField(b, "Bravo", "deadTimes");
        ASSERT_TRUE(standOff(a, "Alpha", b, "Bravo", w.range, w.aim));
        Shot shot;
        for (int tries = 0; tries < 3 && shot.drops.empty(); ++tries) {
            shot = shoot(a, b, w.effect);
            EXPECT_LE(intField(b, "Bravo", "deadTimes"), deathsNow + 1) << "one shot, one death at most";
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
        if (const auto victim = whereIs(a, "Bravo")) face(a, "Alpha", *victim, loadout.back().aim);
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

INSTANTIATE_TEST_SUITE_P(
    MainGuns, ArsenalCase,
    ::testing::Values(Weapon{2, "Rifle", 0, 3, 8, 14}, Weapon{3, "Laser rifle", 0, 3, 6, 30},
                      Weapon{4, "Light sword", 2, 0, 1.2, 35}, Weapon{5, "Sniper rifle", 0, 5, 8, 90},
                      Weapon{6, "Rocket launcher", 0, 5, 7, 110, 0.0, true, "RocketBurst(Clone)"},
                      Weapon{8, "Blast rifle", 0, 3, 6, 0, 1.0, false, "BlastBurst(Clone)"},
                      Weapon{10, "Grenade launcher", 0, 5, 6, 85, 0.0, true, "GrenadeBurst(Clone)"},
                      Weapon{12, "Crossbow", 0, 5, 6, 70},
                      Weapon{13, "Arc gun", 0, 3, 5, 34, 1.0, true, "ArcBurst(Clone)"},
                      Weapon{14, "Mortar", 0, 5, 8, 100, 0.0, true, "RocketBurst(Clone)"},
                      Weapon{16, "Flame thrower", 0, 4, 4, 0, 1.0, false, "FlameBurst(Clone)"},
                      Weapon{17, "Napalm launcher", 0, 5, 6, 0, 0.0, false, "NapalmFire(Clone)"},
                      Weapon{18, "Tesla rifle", 0, 3, 6, 0, 1.0, false, "ArcBurst(Clone)"},
                      Weapon{19, "Plasma cannon", 0, 5, 7, 0, 0.0, false, "PlasmaBurst(Clone)"},
                      Weapon{20, "Acid launcher", 0, 5, 6, 0, 0.0, false, "AcidPool(Clone)", false, false},
                      Weapon{21, "Charge gun", 0, 5, 4, 60, 0.0, true, "RocketBurst(Clone)"},
                      Weapon{22, "Katana", 2, 0, 1.2, 30}, Weapon{23, "Submachine gun", 1, 1, 3, 8},
                      Weapon{24, "Double barrel", 0, 2, 3, 0}, Weapon{25, "Minigun", 0, 4, 6, 9}),
    caseName);

// The guided missile and the swarm rockets: one rocket in the room, steered by Alpha's client and
// followed by Bravo's, which shows the burst where Alpha's rocket burst.
INSTANTIATE_TEST_SUITE_P(
    GuidedRockets, ArsenalCase,
    ::testing::Values(Weapon{11, "Guided launcher", 0, 5, 8, 0, 0.0, false, "RocketBurst(Clone)"},
                      Weapon{15, "Swarm launcher", 0, 5, 8, 0, 0.0, false, "SmallBurst(Clone)"}),
    caseName);

/// The usable items: Alpha comes with TNT in quick slot 3, grenades in quick slot 4 and mines in
/// quick slot 5, as a player who bought them has them.
TEST_F(ArsenalMatch, AThrownGrenadeAPlacedMineAndTNTHurtTheOtherPlayerOnce) {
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
        slots[4] = kItems;  // the sixth slot, as the eighth, is for VIP players only
        slots[5] = kTNT;
        account.quickSlots = base64::encode(std::span<const std::uint8_t>(slots));
    }));
    DrivenClient& a = *alpha;
    DrivenClient& b = *bravo;
    const int deaths = intField(b, "Bravo", "deadTimes");
    {
        SCOPED_TRACE("grenade");
        // Thrown from slot 4 at Bravo's feet, with a wall behind him that stops it rolling on: it
        // bursts on its fuse and kills at once.
        ASSERT_TRUE(standOff(a, "Alpha", b, "Bravo", 5, 0.5,
                             {kBySouthWall.x, kBySouthWall.y, kBySouthWall.z - 5}, {0, 0, 1}));
        const Shot shot = shoot(a, b, "GrenadeBurst(Clone)", "4", 7);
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
        waitAll(3.5);  // past the spawn protection
        // Alpha sets a mine down from slot 5 on open ground and goes off; it arms and waits.
        ASSERT_TRUE(placeAt(a, "Alpha", kYardSpot));
        a.must("key 5 down");
        a.must("step 0.05");
        a.must("key 5 up");
        ASSERT_TRUE(stepAllUntil(30, [&] { return isShown(a, "Mine(Clone)") && isShown(b, "Mine(Clone)"); }))
            << "the mine is not on both clients";
        const Point mine = *where(b, "Mine(Clone)");
        ASSERT_TRUE(placeAt(a, "Alpha", kWestYardSpot));
        waitAll(6);  // armed
        const int health = intField(b, "Bravo", "health");
        teleport(b, "Bravo", mine);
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
        EXPECT_FALSE(isShown(a, "Mine(Clone)")) << "the burst mine is gone";
        EXPECT_FALSE(isShown(b, "Mine(Clone)"));
    }
    {
        SCOPED_TRACE("TNT");
        // The mine left Bravo alive; he gets well again, as a fresh spawn would.
        b.must("send " + *avatarOf(b, "Bravo") + " RestoreHealth");
        ASSERT_TRUE(stepAllUntil(20, [&] { return intField(b, "Bravo", "health") >= 100; }));
        // He steps off the mine's place, where the block goes next.
        ASSERT_TRUE(placeAt(b, "Bravo", kEastYardSpot));
        // Alpha sets a block down from slot 3 and goes off; Bravo stands beside it until it bursts.
        ASSERT_TRUE(placeAt(a, "Alpha", kYardSpot));
        a.must("key 3 down");
        a.must("step 0.05");
        a.must("key 3 up");
        ASSERT_TRUE(stepAllUntil(30, [&] { return isShown(a, "TNT(Clone)") && isShown(b, "TNT(Clone)"); }))
            << "the block is not on both clients: on Alpha's " << isShown(a, "TNT(Clone)") << ", on Bravo's "
            << isShown(b, "TNT(Clone)");
        const Point block = *where(b, "TNT(Clone)");
        teleport(a, "Alpha", kWestYardSpot);
        teleport(b, "Bravo", Point{block.x + 1, block.y, block.z});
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
        EXPECT_FALSE(isShown(a, "TNT(Clone)")) << "the burst block is gone";
        EXPECT_FALSE(isShown(b, "TNT(Clone)"));
    }
}

// The axe bought and upgraded once in the shop takes its next level's damage from Bravo in the
// match: 55 where the shop's axe takes 45.
TEST_F(ArsenalMatch, AnAxeWithItsDamageUpgradedInTheShopHitsHarderInTheMatch) {
    play({{.id = 7, .name = "Axe", .slot = 2, .filter = 0, .range = 1.2, .bodyHit = 55, .damageSteps = 1}});
}

// The freezing gun: its bullets hurt as well as freeze, and the freeze ends.
TEST_F(ArsenalMatch, FrostGunBoughtInTheShopHurtsTheOtherPlayer) {
    play({{9, "Frost gun", 0, 3, 4, 0, 1.0, false, "FrostBurst(Clone)", true}});
}

}  // namespace
}  // namespace vexa::testing
