// A live match with real clients: a slow network, late joiners, a spectator, chat and the master
// client leaving.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Scenario.h"
#include "server/accounts/Account.h"

namespace vexa::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

double distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }
std::string show(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

const std::string kRightFoot = "/Bip001/Bip001 R Thigh/Bip001 R Calf/Bip001 R Foot";
const std::string kLeftFoot = "/Bip001/Bip001 L Thigh/Bip001 L Calf/Bip001 L Foot";

class MatchLife : public Scenario {
protected:
    std::vector<DrivenClient*> all;

    void SetUp() override {
        ::setenv("LANG", "en_US.UTF-8", 1);
        server();
    }

    /// A guest who has chosen a name and is on the home page; `lag` holds its room messages.
    DrivenClient& guest(const std::string& profile, const std::string& name, double lag = 0) {
        rememberGuestSignIn(folder() / "clients" / profile);
        DrivenClient& c = client(profile);
        c.must("scene MainMenu 120");
        if (lag > 0) c.must("lag " + std::to_string(lag));
        c.must("click UI/MainMenu/dialog_name/Field");
        c.must("step 0.1");
        c.must("type " + name);
        c.must("step 0.1");
        c.must("click UI/MainMenu/dialog_name/Apply");
        EXPECT_TRUE(
            stepUntil({&c}, 30, [&] { return !c.command("tree UI/MainMenu/dialog_name").at("ok").asBool(); }))
            << name << ": the name was not taken";
        takeDailyBonus(c);
        all.push_back(&c);
        return c;
    }

    /// Steps the clients a little at a time until the condition holds, for at most `seconds` of
    /// real time: what the others send arrives in its own time, not in frames.
    static bool stepUntil(const std::vector<DrivenClient*>& clients, double seconds,
                          const std::function<bool()>& done, const std::string& step = "step 0.05") {
        const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (Clock::now() < deadline) {
            for (DrivenClient* c : clients) c->must(step);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    bool stepAllUntil(double seconds, const std::function<bool()>& done) {
        return stepUntil(all, seconds, done);
    }
    void stepAll(double seconds) {
        stepAllUntil(seconds, [] { return false; });
    }

    /// The path of the avatar of the named player as this client sees it, if it has one.
    static std::optional<std::string> avatarOf(DrivenClient& c, const std::string& name) {
        for (int i = 0; i < 8; ++i) {
            const std::string path = "Player(Clone)#" + std::to_string(i);
            Json answer = c.command("get " + path + " PlayerScript.playerName");
            if (!answer.at("ok").asBool()) return std::nullopt;
            if (answer.at("value").asString() == name) return path;
        }
        return std::nullopt;
    }
    static std::optional<Vec3> where(DrivenClient& c, const std::string& path) {
        Json answer = c.command("where " + path);
        if (!answer.at("ok").asBool()) return std::nullopt;
        const Json& p = answer.at("position");
        return Vec3{p.at(0).asNumber(), p.at(1).asNumber(), p.at(2).asNumber()};
    }
    static std::optional<Vec3> whereIs(DrivenClient& c, const std::string& name) {
        auto path = avatarOf(c, name);
        return path ? where(c, *path) : std::nullopt;
    }

    /// Presses quick play and joins the given side once the map shows the team choice.
    void quickPlay(DrivenClient& c, const std::string& name, int team) {
        c.must("click UI/MainMenu/Head/home/Play");
        const std::string join = "UI/start_teams/Team" + std::to_string(team) + "/Join";
        ASSERT_TRUE(stepAllUntil(120, [&] { return c.command("click " + join).at("ok").asBool(); }))
            << name << " never reached the team choice";
        ASSERT_TRUE(stepAllUntil(60, [&] { return avatarOf(c, name).has_value(); }))
            << name << " has no avatar";
    }

    /// Every one of `clients` has an avatar for each of `names`, and none for any other.
    bool everyoneSees(const std::vector<DrivenClient*>& clients, const std::vector<std::string>& names) {
        return stepAllUntil(60, [&] {
            for (DrivenClient* x : clients) {
                if (avatars(*x) != static_cast<int>(names.size())) return false;
                for (const auto& n : names)
                    if (!avatarOf(*x, n)) return false;
            }
            return true;
        });
    }

    static void press(DrivenClient& c, const std::string& key, bool down) {
        c.must("key " + key + (down ? " down" : " up"));
    }

    /// Walks the named player forward until it has gone `metres`, turning away from walls.
    bool walk(DrivenClient& c, const std::string& name, double metres) {
        const Vec3 start = *whereIs(c, name);
        press(c, "w", true);
        int tries = 0;
        const bool moved = stepAllUntil(30, [&] {
            auto now = whereIs(c, name);
            if (now && distance(*now, start) >= metres) return true;
            if (++tries % 15 == 0) c.must("mouse 150 0");
            return false;
        });
        press(c, "w", false);
        return moved;
    }

    /// The others see the named player's avatar where its own client has it.
    bool othersSeeWhereItIs(DrivenClient& owner, const std::string& name,
                            const std::vector<DrivenClient*>& others, std::string& report) {
        return stepAllUntil(30, [&] {
            const Vec3 own = *whereIs(owner, name);
            report = "own " + show(own);
            bool seen = true;
            for (DrivenClient* x : others) {
                auto there = whereIs(*x, name);
                report += ", " + x->name() + " " + (there ? show(*there) : "none");
                if (!there || distance(*there, own) > 0.5) seen = false;
            }
            return seen;
        });
    }

    /// The seconds left on the match's clock as this client shows it, or -1.
    static int clockSeconds(DrivenClient& c) {
        Json answer = c.command("tree UI/HUD/Top/Clock/Value");
        if (!answer.at("ok").asBool()) return -1;
        const Json* text = answer.at("tree").at(0).find("text");
        int minutes = 0, seconds = 0;
        if (!text || std::sscanf(text->asString().c_str(), "%d:%d", &minutes, &seconds) != 2) return -1;
        return minutes * 60 + seconds;
    }

    /// The text of the chat log as this client shows it.
    static std::string chatLog(DrivenClient& c) {
        Json answer = c.command("tree UI/HUD/Chat/Log");
        if (!answer.at("ok").asBool()) return {};
        const Json* text = answer.at("tree").at(0).find("text");
        return text ? text->asString() : std::string();
    }
    /// Opens the chat with the key, types the line and sends it with Return.
    static void say(DrivenClient& c, const std::string& key, const std::string& line) {
        press(c, key, true);
        c.must("step 0.05");
        press(c, key, false);
        c.must("step 0.05");
        c.must("until UI/HUD/Chat/Input 2");
        c.must("type " + line);
        c.must("step 0.05");
        press(c, "return", true);
        c.must("step 0.05");
        press(c, "return", false);
        c.must("step 0.05");
    }
};

/// Over 150 ms each way, a walking player's copy glides on the others' screens instead of
/// jumping from one observed update to the next, and its legs move.
TEST_F(MatchLife, OverAHundredAndFiftyMillisecondsOfDelayThePlayersSeeEachOtherMoveSmoothly) {
    DrivenClient& a = guest("alpha", "Alpha", 0.15);
    DrivenClient& b = guest("bravo", "Bravo", 0.15);
    DrivenClient& c = guest("charlie", "Charlie", 0.15);
    quickPlay(a, "Alpha", 0);
    quickPlay(b, "Bravo", 1);
    quickPlay(c, "Charlie", 1);
    ASSERT_TRUE(everyoneSees(all, {"Alpha", "Bravo", "Charlie"}))
        << "the three avatars are not on every client";
    std::string report;
    ASSERT_TRUE(othersSeeWhereItIs(a, "Alpha", {&b, &c}, report)) << "standing: " << report;

    // Alpha walks; every frame of Bravo's the copy of Alpha moves at most a little, although
    // Alpha's observed state comes only four times a second.
    const std::string onB = *avatarOf(b, "Alpha");
    const Vec3 start = *where(a, *avatarOf(a, "Alpha"));
    double largestStep = 0, copyTravel = 0;
    double narrowest = 1e9, widest = 0;
    int frames = 0;
    std::optional<Vec3> last;
    press(a, "w", true);
    int tries = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    // The game's frames are paced to the clock here, as a player's are, so that the observed
    // updates come at their real rate between the frames.
    while (Clock::now() < deadline && copyTravel < 6) {
        const auto due = Clock::now() + std::chrono::milliseconds(50);
        a.must("step 0.05");
        c.must("step 0.05");
        for (int i = 0; i < 3; ++i) {
            b.must("step");
            const Vec3 now = *where(b, onB);
            if (last) {
                const double d = std::hypot(now.x - last->x, now.z - last->z);
                largestStep = std::max(largestStep, d);
                copyTravel += d;
            }
            last = now;
            ++frames;
        }
        // The legs swing: the feet part and meet as the copy walks.
        const double stride = distance(*where(b, onB + kRightFoot), *where(b, onB + kLeftFoot));
        narrowest = std::min(narrowest, stride);
        widest = std::max(widest, stride);
        if (++tries % 20 == 0) a.must("mouse 150 0");  // facing a wall, Alpha turns and walks on
        std::this_thread::sleep_until(due);
    }
    press(a, "w", false);
    ASSERT_GE(copyTravel, 6) << "Bravo never saw Alpha walk far; it walked from " << show(start);
    // Walking at a few metres a second moves a body well under 0.2 m in a frame of 1/60 s; a
    // copy that took each update as it came would jump a metre and more.
    EXPECT_LT(largestStep, 0.35) << "the copy jumped over " << frames << " frames";
    EXPECT_GT(widest - narrowest, 0.1)
        << "the copy's feet kept " << narrowest << " to " << widest << " m apart";
    EXPECT_TRUE(othersSeeWhereItIs(a, "Alpha", {&b, &c}, report)) << "after the walk: " << report;
}

/// Two play, a third comes late and is seen and sees them; chat reaches everyone and team chat
/// only the team; then the master client leaves and the others play on, and a fourth who comes
/// after that gets the running clock from the new master.
TEST_F(MatchLife, ALateJoinerChatAndTheMasterLeavingMidMatch) {
    DrivenClient& a = guest("alpha", "Alpha");
    DrivenClient& b = guest("bravo", "Bravo");
    quickPlay(a, "Alpha", 0);
    quickPlay(b, "Bravo", 1);
    ASSERT_TRUE(everyoneSees(all, {"Alpha", "Bravo"}));
    const int startClock = clockSeconds(b);
    ASSERT_GT(startClock, 60) << "the match has a clock";
    ASSERT_TRUE(walk(a, "Alpha", 1.5)) << "Alpha did not walk";

    DrivenClient& c = guest("charlie", "Charlie");
    quickPlay(c, "Charlie", 1);
    ASSERT_TRUE(everyoneSees(all, {"Alpha", "Bravo", "Charlie"})) << "the late joiner is not on every client";
    std::string report;
    EXPECT_TRUE(othersSeeWhereItIs(a, "Alpha", {&b, &c}, report)) << "Alpha: " << report;
    EXPECT_TRUE(othersSeeWhereItIs(c, "Charlie", {&a, &b}, report)) << "Charlie: " << report;
    ASSERT_TRUE(walk(c, "Charlie", 1.5)) << "Charlie did not walk";
    EXPECT_TRUE(othersSeeWhereItIs(c, "Charlie", {&a, &b}, report)) << "Charlie walking: " << report;

    // A line to everyone reaches all three; a team line of Bravo's (blue) only Charlie, its mate.
    say(a, "return", "hello from alpha");
    EXPECT_TRUE(stepAllUntil(20,
                             [&] {
                                 for (DrivenClient* x : all)
                                     if (chatLog(*x).find("hello from alpha") == std::string::npos)
                                         return false;
                                 return true;
                             }))
        << "the line did not reach everyone: " << chatLog(b) << " | " << chatLog(c);
    say(b, "t", "blue only");
    EXPECT_TRUE(stepAllUntil(20,
                             [&] {
                                 return chatLog(b).find("blue only") != std::string::npos &&
                                        chatLog(c).find("blue only") != std::string::npos;
                             }))
        << "the team line did not reach the team: " << chatLog(c);
    stepAll(2);
    EXPECT_EQ(chatLog(a).find("blue only"), std::string::npos) << "the other team read it: " << chatLog(a);

    // The master client, Alpha, leaves mid-match.
    a.must("quit");
    EXPECT_EQ(a.process().wait(std::chrono::seconds(30)), 0);
    all.erase(std::find(all.begin(), all.end(), &a));
    ASSERT_TRUE(everyoneSees(all, {"Bravo", "Charlie"})) << "Alpha's avatar stays after it left";
    ASSERT_TRUE(walk(b, "Bravo", 1.5)) << "Bravo cannot play on";
    EXPECT_TRUE(othersSeeWhereItIs(b, "Bravo", {&c}, report)) << "Bravo after the master left: " << report;

    // A newcomer asks the master for the match's clock; the new master answers with the time
    // left, so that its clock shows what the others' show.
    EXPECT_TRUE(stepAllUntil(30, [&] { return clockSeconds(b) <= startClock - 8; }));
    DrivenClient& d = guest("delta", "Delta");
    quickPlay(d, "Delta", 0);
    ASSERT_TRUE(everyoneSees(all, {"Bravo", "Charlie", "Delta"}));
    const int bravoClock = clockSeconds(b), deltaClock = clockSeconds(d);
    EXPECT_NEAR(deltaClock, bravoClock, 2) << "the newcomer's clock is not the match's";
    for (DrivenClient* x : all)
        EXPECT_EQ(x->must("get BattleController BattleControllerScript._gameProcess").at("value").asInt(), 1)
            << x->name() << " no longer plays";
}

/// The creator of a private room with a spectator's place watches the match: no avatar of its
/// own and none on the others' screens, a free camera without the fighting part of the HUD, and
/// the players moving where they are.
TEST_F(MatchLife, TheSpectatorOfAPrivateRoomWatchesTheMatch) {
    DrivenClient& host = guest("host", "Hostess");
    DrivenClient& player = guest("player", "Visitor");
    for (DrivenClient* x : all) {
        x->must("click UI/MainMenu/Head/Bar/Tools/OnlineBtn");
        x->must("step 0.1");
        x->must("click UI/MainMenu/online_menu/Friends");
        x->must("step 0.1");
    }
    const std::string dialog = "UI/MainMenu/dialog_create_friends";
    for (const std::string& path : std::vector<std::string>{"UI/MainMenu/lobby_menu/Private",
                                                            dialog + "/Spectator", dialog + "/Create"}) {
        host.must("click " + path);
        host.must("step 0.1");
    }
    ASSERT_TRUE(host.waitForScene("Lobby"));
    player.must("click UI/MainMenu/lobby_menu/Find");
    player.must("step 0.1");
    player.must("type Hostess");
    player.must("step 0.1");
    player.must("click UI/MainMenu/lobby_menu/FindBtn");
    ASSERT_TRUE(stepAllUntil(30, [&] {
        return player.command("click UI/MainMenu/lobby_menu/List/000000").at("ok").asBool();
    })) << "the room is not listed";
    ASSERT_TRUE(stepAllUntil(30, [&] { return player.command("scene Lobby 0.1").at("ok").asBool(); }));
    ASSERT_TRUE(
        stepAllUntil(30, [&] { return host.command("click UI/PrivateRoomMenu/Start").at("ok").asBool(); }));

    ASSERT_TRUE(stepAllUntil(120, [&] {
        return host.command("where Spectator(Clone)").at("ok").asBool() && avatarOf(host, "Visitor") &&
               avatarOf(player, "Visitor");
    })) << "the spectator does not watch the player";
    stepAll(2);
    for (DrivenClient* x : all) EXPECT_EQ(avatars(*x), 1) << x->name() << ": the spectator has no avatar";
    EXPECT_FALSE(host.command("tree UI/HUD/Centre/Crosshair").at("ok").asBool())
        << "the spectator has no sight";

    // The player walks and the spectator sees it where it is.
    ASSERT_TRUE(walk(player, "Visitor", 1.5));
    std::string report;
    EXPECT_TRUE(othersSeeWhereItIs(player, "Visitor", {&host}, report)) << report;

    // The spectator flies forward and up.
    const Vec3 before = *where(host, "Spectator(Clone)");
    press(host, "w", true);
    press(host, "space", true);
    stepAll(1);
    press(host, "w", false);
    press(host, "space", false);
    const Vec3 after = *where(host, "Spectator(Clone)");
    EXPECT_GT(after.y, before.y + 0.5) << show(before) << " -> " << show(after);
    EXPECT_GT(std::hypot(after.x - before.x, after.z - before.z), 0.5)
        << show(before) << " -> " << show(after);

    // Watching is no reason to end the match.
    stepAll(3);
    EXPECT_EQ(host.must("get BattleController BattleControllerScript._gameProcess").at("value").asInt(), 1);
}

}  // namespace
}  // namespace vexa::testing

namespace vexa::testing {
namespace {

/// One player alone in a match on the quarry map, moved by the keys, the mouse or the fingers.
class Movement : public MatchLife {
protected:
    DrivenClient* me = nullptr;
    std::string avatar;

    /// The mover on the home page; a returning player keeps the guest identity of the first visit.
    DrivenClient& signIn(const std::vector<std::string>& extra) {
        const fs::path prefs = folder() / "clients" / "mover";
        if (!fs::exists(prefs / "preferences.json")) rememberGuestSignIn(prefs);
        DrivenClient& c = client("mover", extra);
        c.must("scene MainMenu 120");
        c.must("step 1");
        if (c.command("tree UI/MainMenu/dialog_name").at("ok").asBool()) {
            c.must("clickable UI/MainMenu/dialog_name/Field 60");
            c.must("click UI/MainMenu/dialog_name/Field");
            c.must("step 0.1");
            c.must("type Mover");
            c.must("step 0.1");
            c.must("click UI/MainMenu/dialog_name/Apply");
            EXPECT_TRUE(stepUntil(
                {&c}, 30, [&] { return !c.command("tree UI/MainMenu/dialog_name").at("ok").asBool(); }));
        }
        takeDailyBonus(c);
        return c;
    }

    /// `jetPack`: the mover has come once before and since then wears a jet pack on his back.
    void enter(const std::vector<std::string>& extra = {}, bool jetPack = false) {
        if (jetPack) {
            DrivenClient& first = signIn(extra);
            first.must("quit");
            first.process().wait(std::chrono::seconds(30));
            ASSERT_TRUE(editAccount("Mover", [](server::Account& account) {
                if (account.clothes.size() <= kJetPack) account.clothes.resize(kJetPack + 1, 0);
                account.clothes[kJetPack] = 1;
                if (account.clothesWorn.size() <= kBackPlace) account.clothesWorn.resize(kBackPlace + 1, -1);
                account.clothesWorn[kBackPlace] = kJetPack;
            })) << "the server keeps no account for Mover";
        }
        DrivenClient& c = signIn(extra);
        all.push_back(&c);
        me = &c;
        // Quick play takes a random map of the game type; the places below are the quarry's, so
        // the harbour, the other map of team shooting, is taken off this client's list.
        c.must(
            R"(set ObjectsHolder ObjectsHolderScript.builtInMaps [)"
            R"({"Id": 0, "name": "Quarry", "sceneName": "Quarry", "mapPicture": "QuarryPreview", )"
            R"("playersMax": 12, "playersTotalMax": 12, "gameTypesFlags": 7124}, )"
            R"({"Id": 1, "name": "Harbour", "sceneName": "Harbour", "mapPicture": "HarbourPreview", )"
            R"("playersMax": 12, "playersTotalMax": 12, "gameTypesFlags": 7108}, )"
            R"({"Id": 2, "name": "Crypt", "sceneName": "Crypt", "mapPicture": "CryptPreview", )"
            R"("playersMax": 6, "playersTotalMax": 6, "gameTypesFlags": 8224}, )"
            R"({"Id": 3, "name": "Wasteland", "sceneName": "Wasteland", "mapPicture": "WastelandPreview", )"
            R"("playersMax": 12, "playersTotalMax": 12, "gameTypesFlags": 9216}])");
        quickPlay(c, "Mover", 0);
        c.must("scene Quarry 60");
        avatar = *avatarOf(c, "Mover");
        c.must("step 1");
    }
    double number(const std::string& field) {
        return me->must("get " + avatar + " PlayerScript." + field).at("value").asNumber();
    }
    void set(const std::string& field, const std::string& json) {
        me->must("set " + avatar + " PlayerScript." + field + " " + json);
    }
    Vec3 position() { return *where(*me, avatar); }
    /// Puts the avatar's feet at the place, facing along the yaw, and lets it settle.
    void place(Vec3 p, double yaw = 0) {
        me->must("send " + avatar + " Teleport {\"x\":" + std::to_string(p.x) +
                 ",\"y\":" + std::to_string(p.y) + ",\"z\":" + std::to_string(p.z) + "}");
        // The teleport goes through the room, and comes back in the room's own time.
        EXPECT_TRUE(stepUntil(
            {me}, 10, [&] { return distance(position(), p) < 0.3; }, "step"))
            << "the teleport to " << show(p) << " did not come; at " << show(position());
        set("rotationX", std::to_string(yaw));
        set("moveDir", "[0, 0, 0]");
    }
    void settle() { me->must("step 1"); }
    /// How far the avatar goes over the ground in `seconds` while the keys are held.
    double run(const std::vector<std::string>& keys, double seconds) {
        const Vec3 start = position();
        for (const auto& k : keys) press(*me, k, true);
        me->must("step " + std::to_string(seconds));
        for (const auto& k : keys) press(*me, k, false);
        const Vec3 end = position();
        me->must("step 0.2");
        return std::hypot(end.x - start.x, end.z - start.z);
    }
    /// The highest the feet get in `seconds` after the start, relative to the start.
    double highest(double seconds) {
        const double from = position().y;
        double top = from;
        for (double t = 0; t < seconds; t += 0.05) {
            me->must("step 0.05");
            top = std::max(top, position().y);
        }
        return top - from;
    }

    // Open yard on the west side, a corner of it, the pond in the pit and the hut's ladder.
    static constexpr Vec3 kYard{8, 3.5, 32};
    static constexpr Vec3 kPond{38, 0.6, 38};
    static constexpr Vec3 kLadder{31, 2.6, 25};
    static constexpr Vec3 kCorner{8, 3.5, 54};
    static constexpr Vec3 kBeforeIce{53, 3.5, 10.5};  ///< south of the frozen puddle, facing it
    static constexpr int kWater = 2, kIce = 3, kLadderCell = 4;
    static constexpr std::size_t kJetPack = 65, kBackPlace = 3;  ///< a jet pack and where it is worn
};

TEST_F(Movement, WalkSprintJumpCrouchAndSwimByKeyboardAndMouse) {
    ASSERT_NO_FATAL_FAILURE(enter());
    {
        SCOPED_TRACE("look");
        const double yaw = number("rotationX");
        me->must("mouse 120 0");
        me->must("step 0.05");
        EXPECT_GT(std::abs(std::remainder(number("rotationX") - yaw, 360.0)), 1)
            << "the mouse turns the avatar";
    }
    double walked = 0;
    {
        SCOPED_TRACE("walk and sprint");
        place(kYard);
        settle();
        walked = run({"w"}, 1);
        EXPECT_NEAR(walked, number("runSpeed"), 1.5) << "a second's walk";
        place(kYard);
        settle();
        const double stamina = number("_stamina");
        const double sprinted = run({"w", "shift"}, 1);
        EXPECT_GT(sprinted, walked * 1.3) << "sprinting is faster than walking";
        EXPECT_LT(number("_stamina"), stamina - 1) << "sprinting spends stamina";
    }
    {
        SCOPED_TRACE("crouch");
        place(kYard);
        settle();
        press(*me, "ctrl", true);
        me->must("step 0.2");
        EXPECT_TRUE(me->must("get " + avatar + " PlayerScript.controlDown").at("value").asBool());
        const double crept = run({"w"}, 1);
        press(*me, "ctrl", false);
        EXPECT_LT(crept, walked * 0.8) << "crouching walks slowly";
        EXPECT_GT(crept, 0.5) << "but it walks";
    }
    {
        SCOPED_TRACE("jump");
        place(kYard);
        settle();
        press(*me, "space", true);
        const double top = highest(0.6);
        press(*me, "space", false);
        EXPECT_GT(top, 0.8) << "a jump";
        EXPECT_LT(top, 1.6) << "a jump, not a flight";
        settle();
        EXPECT_NEAR(position().y, kYard.y, 0.2) << "and down again";
    }
    {
        SCOPED_TRACE("swim");
        place(kPond);
        settle();
        EXPECT_EQ(number("typePhys"), kWater) << show(position());
        const double swum = run({"w"}, 1);
        EXPECT_NEAR(swum, walked / 2, 1) << "swimming goes at half speed";
        place(kPond);
        settle();
        press(*me, "space", true);
        const double rise = highest(0.5);
        press(*me, "space", false);
        EXPECT_GT(rise, 0.3) << "jump held swims up";
    }
}

/// The centre of a HUD control on the screen, in pixels from the bottom left.
static std::pair<int, int> centreOf(DrivenClient& c, const std::string& path) {
    Json answer = c.must("tree " + path);
    const Json& r = answer.at("tree").at(0).at("rect");
    return {static_cast<int>(r.at(0).asNumber() + r.at(2).asNumber() / 2),
            static_cast<int>(r.at(1).asNumber() + r.at(3).asNumber() / 2)};
}

TEST_F(Movement, WalkLookJumpCrouchAndSprintByTouch) {
    ASSERT_NO_FATAL_FAILURE(enter({"--touch"}));
    auto finger = [&](int id, std::pair<int, int> at, const char* action) {
        me->must("touch " + std::to_string(id) + " " + std::to_string(at.first) + " " +
                 std::to_string(at.second) + " " + action);
    };
    {
        SCOPED_TRACE("look");
        const double yaw = number("rotationX");
        for (int x = 700; x <= 820; x += 20) {
            finger(2, {x, 400}, x == 700 ? "down" : "move");
            me->must("step 0.05");
        }
        finger(2, {820, 400}, "up");
        me->must("step 0.05");
        EXPECT_GT(std::abs(std::remainder(number("rotationX") - yaw, 360.0)), 1)
            << "a swipe turns the avatar";
    }
    const auto stick = centreOf(*me, "UI/HUD/Touch/LeftStick");
    auto walkFor = [&](double seconds, const std::function<void()>& also) {
        const Vec3 start = position();
        finger(1, stick, "down");
        me->must("step 0.05");
        finger(1, {stick.first, stick.second + 80}, "move");
        also();
        me->must("step " + std::to_string(seconds));
        const Vec3 end = position();
        finger(1, {stick.first, stick.second + 80}, "up");
        me->must("step 0.2");
        return std::hypot(end.x - start.x, end.z - start.z);
    };
    double walked = 0;
    {
        SCOPED_TRACE("walk");
        place(kYard);
        settle();
        walked = walkFor(1, [] {});
        EXPECT_GT(walked, 3) << "the stick walks";
    }
    {
        SCOPED_TRACE("sprint");
        place(kYard);
        settle();
        const auto sprint = centreOf(*me, "UI/HUD/Touch/RightSide/Sprint");
        const double sprinted = walkFor(1, [&] {
            finger(3, sprint, "down");
            me->must("step 0.05");
        });
        finger(3, sprint, "up");
        EXPECT_GT(sprinted, walked * 1.3) << "the run button runs";
    }
    {
        SCOPED_TRACE("jump");
        place(kYard);
        settle();
        const auto jump = centreOf(*me, "UI/HUD/Touch/RightSide/jump");
        finger(4, jump, "down");
        const double top = highest(0.6);
        finger(4, jump, "up");
        EXPECT_GT(top, 0.8) << "the jump button jumps";
    }
    {
        SCOPED_TRACE("crouch");
        place(kYard);
        settle();
        const auto down = centreOf(*me, "UI/HUD/Touch/RightSide/Down");
        finger(5, down, "down");
        me->must("step 0.2");
        EXPECT_TRUE(me->must("get " + avatar + " PlayerScript.controlDown").at("value").asBool());
        finger(5, down, "up");
        me->must("step 0.2");
    }
    {
        SCOPED_TRACE("weapon change");
        auto panelAlpha = [&] {
            return me->must("get UI/HUD/WeaponsAnchor/Weapons UIPanel.alpha").at("value").asNumber();
        };
        EXPECT_EQ(panelAlpha(), 0) << "the weapon panel waits unseen";
        const auto change = centreOf(*me, "UI/HUD/Touch/RightSide/touchChange");
        finger(6, change, "down");
        me->must("step 0.1");
        finger(6, change, "up");
        me->must("step 0.2");
        EXPECT_EQ(panelAlpha(), 1) << "the change button brings up the weapon panel to step through";
    }
}

TEST_F(Movement, LadderFallDamageAndTheJetPackByKeyboard) {
    ASSERT_NO_FATAL_FAILURE(enter());
    settle();
    {
        SCOPED_TRACE("ladder");
        place(kLadder, 270);
        EXPECT_EQ(number("typePhys"), kLadderCell) << show(position());
        press(*me, "space", true);
        const double climbed = highest(1.5);
        press(*me, "space", false);
        EXPECT_GT(climbed, 2.5) << "the ladder climbs";
    }
    {
        SCOPED_TRACE("fall");
        EXPECT_EQ(number("health"), 100);
        place({kPond.x, 10, kPond.z});
        me->must("step 3");
        EXPECT_EQ(number("health"), 100) << "water breaks a fall";
        place({kCorner.x, kCorner.y + 8, kCorner.z});
        me->must("step 3");
        const double health = number("health");
        EXPECT_LT(health, 80) << "eight metres down hurt; at " << show(position());
        EXPECT_GT(health, 20) << "but do not kill";
    }
    {
        SCOPED_TRACE("jet pack");
        // The pack comes with the clothes; this avatar is given one with a full tank.
        set("jetPackDressed", "true");
        set("jetPackFuel", "1");
        place(kYard);
        settle();
        press(*me, "j", true);
        me->must("step 0.05");
        press(*me, "j", false);
        EXPECT_TRUE(me->must("get " + avatar + " PlayerScript.JetPackOn").at("value").asBool());
        press(*me, "space", true);
        const double flown = highest(2);
        press(*me, "space", false);
        EXPECT_GT(flown, 3) << "the jet pack lifts higher than a jump";
        EXPECT_LT(number("jetPackFuel"), 0.8) << "and burns fuel";
    }
}

TEST_F(Movement, LadderIceFallDamageAndTheJetPackByTouch) {
    ASSERT_NO_FATAL_FAILURE(enter({"--touch"}, true));
    settle();
    auto finger = [&](int id, std::pair<int, int> at, const char* action) {
        me->must("touch " + std::to_string(id) + " " + std::to_string(at.first) + " " +
                 std::to_string(at.second) + " " + action);
    };
    const auto stick = centreOf(*me, "UI/HUD/Touch/LeftStick");
    const auto jump = centreOf(*me, "UI/HUD/Touch/RightSide/jump");
    {
        SCOPED_TRACE("ladder");
        place(kLadder, 270);
        EXPECT_EQ(number("typePhys"), kLadderCell) << show(position());
        finger(4, jump, "down");
        const double climbed = highest(1.5);
        finger(4, jump, "up");
        EXPECT_GT(climbed, 2.5) << "the jump button climbs the ladder";
    }
    {
        SCOPED_TRACE("ice");
        // The stick walks onto the ice and lets go: on the ice the body slides on, on grass it stops.
        auto slideAfterLetGo = [&](double walk) {
            finger(1, stick, "down");
            me->must("step 0.05");
            finger(1, {stick.first, stick.second + 80}, "move");
            me->must("step " + std::to_string(walk));
            const int cell = static_cast<int>(number("typePhys"));
            finger(1, {stick.first, stick.second + 80}, "up");
            const Vec3 from = position();
            me->must("step 0.3");
            const Vec3 to = position();
            return std::make_pair(cell, std::hypot(to.x - from.x, to.z - from.z));
        };
        place(kYard);
        settle();
        const auto [grass, stopped] = slideAfterLetGo(0.8);
        EXPECT_LT(stopped, 0.5) << "on grass the avatar stops when the finger lets go";
        place(kBeforeIce, 0);
        settle();
        const auto [ice, slid] = slideAfterLetGo(0.8);
        EXPECT_EQ(ice, kIce) << "the walk did not reach the ice; at " << show(position());
        EXPECT_GT(slid, 0.8) << "on the ice the avatar slides on";
        (void)grass;
    }
    {
        SCOPED_TRACE("fall");
        settle();
        EXPECT_EQ(number("health"), 100);
        // Walking with the stick through a fall of eight metres.
        place({kCorner.x, kCorner.y + 8, kCorner.z});
        finger(1, stick, "down");
        me->must("step 0.05");
        finger(1, {stick.first, stick.second + 40}, "move");
        me->must("step 3");
        finger(1, {stick.first, stick.second + 40}, "up");
        const double health = number("health");
        EXPECT_LT(health, 80) << "eight metres down hurt; at " << show(position());
        EXPECT_GT(health, 20) << "but do not kill";
    }
    {
        SCOPED_TRACE("jet pack");
        // The pack on the mover's back puts its button on the screen; a tap switches it on.
        EXPECT_TRUE(me->must("get " + avatar + " PlayerScript.jetPackDressed").at("value").asBool());
        place(kYard);
        // The tank fills while the pack is off.
        EXPECT_TRUE(stepUntil(
            {me}, 60, [&] { return number("jetPackFuel") >= 0.99; }, "step 1"))
            << "the tank stays at " << number("jetPackFuel");
        const auto pack = centreOf(*me, "UI/HUD/Touch/RightSide/jetpack");
        finger(6, pack, "down");
        me->must("step 0.05");
        finger(6, pack, "up");
        me->must("step 0.05");
        EXPECT_TRUE(me->must("get " + avatar + " PlayerScript.JetPackOn").at("value").asBool());
        const double fuel = number("jetPackFuel");
        finger(4, jump, "down");
        const double flown = highest(2);
        finger(4, jump, "up");
        EXPECT_GT(flown, 3) << "the jet pack lifts higher than a jump";
        EXPECT_LT(number("jetPackFuel"), fuel - 0.2) << "and burns fuel";
    }
}

}  // namespace
}  // namespace vexa::testing
