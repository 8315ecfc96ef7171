/*
 * Drives real server and client processes for the scenario tests and reads the game's state back
 * as JSON. Process owns a child with its input, output and log; ServerProcess and DrivenClient
 * build on it, and a client is steered by single lines, one command out and one answer back.
 * Scenario starts them in a temporary folder of its own, steps the games and compares what they
 * show. A client takes the server's address when it is built, so the server has to be started
 * first. Game time advances through commands such as step, while the deadlines here count real
 * time.
 */
#include "Scenario.h"
#include "server/accounts/AccountStore.h"
#include "tests/TestPaths.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>
#include <thread>

// POSIX leaves this declaration to the program. Passing it on gives the children what setenv
// changed here, such as XDG_CACHE_HOME and LANG.
extern char** environ;

namespace vexa::testing {

namespace fs = std::filesystem;
using namespace std::chrono;

// The child gets one end of each pipe as standard input and output, and the log as standard error;
// the other two ends stay here as in_ and out_.
Process::Process(std::vector<std::string> argv, fs::path errorLog) : errorLog_(std::move(errorLog)) {
    int inPipe[2], outPipe[2];
    if (pipe(inPipe) != 0 || pipe(outPipe) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    // The log is emptied at each start, so a restarted server's log cannot show the address line
    // of the run before.
    posix_spawn_file_actions_addopen(&actions, 2, errorLog_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // If the child kept this writing end, it would hold its own input open and not see it end when
    // the parent closes in_.
    posix_spawn_file_actions_addclose(&actions, inPipe[1]);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    std::vector<char*> args;
    // The pointers lead into the strings of argv, which therefore must stay unchanged until the
    // spawn; the list ends with a null pointer.
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    // posix_spawn does not search PATH, so the first argument has to be a path, as
    // Scenario::binary gives. It returns an error number instead of setting errno.
    int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent lets go of the child's ends. With outPipe[1] still open here, readLine would not
    // see the end of the output when the child exits.
    close(inPipe[0]);
    close(outPipe[1]);
    in_ = inPipe[1];
    out_ = outPipe[0];
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
    // Holds for the whole test program: writing to a child that has gone then fails with an error,
    // which writeLine turns into an exception, instead of ending the tests by a signal.
    signal(SIGPIPE, SIG_IGN);
}

Process::~Process() {
    // exited_ is set by wait alone, so a child that ended without being waited for comes through
    // here too and is collected.
    if (!exited_) {
        kill(SIGKILL);
        wait(seconds(10));
    }
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
}

void Process::writeLine(const std::string& line) {
    std::string data = line + "\n";
    std::size_t done = 0;
    // write may take part of the data, so the rest is sent in further rounds.
    while (done < data.size()) {
        ssize_t n = ::write(in_, data.data() + done, data.size() - done);
        if (n <= 0) throw std::runtime_error("the process no longer reads its input");
        done += static_cast<std::size_t>(n);
    }
}

// Returns one line without its newline. What was read beyond it stays in buffer_: a chunk
// "a\nb\nc" yields "a", then "b" without another read, then waits for the rest of "c". No value
// means the time ran out, the output ended or polling failed.
std::optional<std::string> Process::readLine(milliseconds timeout) {
    auto deadline = steady_clock::now() + timeout;
    for (;;) {
        if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd p{out_, POLLIN, 0};
        // Waits at most a second at a time, then goes round to look at the deadline again; the cap
        // also keeps the number within int.
        int r = poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (r < 0) return std::nullopt;
        if (r == 0) continue;
        char chunk[4096];
        ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

void Process::kill(int sig) {
    // Once wait has collected the child, the system may give its id to another process, so no
    // signal is sent after that.
    if (!exited_ && pid_ > 0) ::kill(pid_, sig);
}

// Asks every 10 ms without blocking and returns -1 if the child still runs at the deadline; it may
// be called again. At least one check is made, so a timeout of 0 simply asks whether the child has
// ended. Death by a signal gives 128 plus its number, 137 for SIGKILL. The status is kept, because
// the system hands it out once.
int Process::wait(milliseconds timeout) {
    if (exited_) return status_;
    auto deadline = steady_clock::now() + timeout;
    for (;;) {
        int st = 0;
        pid_t r = waitpid(pid_, &st, WNOHANG);
        if (r == pid_) {
            exited_ = true;
            status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            return status_;
        }
        if (steady_clock::now() > deadline) return -1;
        std::this_thread::sleep_for(milliseconds(10));
    }
}

fs::path Scenario::binary(const std::string& name) { return fs::path(buildDir()) / "bin" / name; }

// Returns once the server has named its address, and throws after 60 s without one. The log and
// the standard output are both searched for that line.
ServerProcess::ServerProcess(const fs::path& dataDir, std::vector<std::string> extra, std::string listen) {
    fs::create_directories(dataDir);
    std::vector<std::string> argv{Scenario::binary("vexa-server").string(),
                                  "--listen",
                                  listen,
                                  "--data-dir",
                                  dataDir.string(),
                                  "--sandbox"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    process_ = std::make_unique<Process>(argv, dataDir / "server.log");
    // The server says where it listens once it is ready.
    auto deadline = steady_clock::now() + seconds(60);
    while (steady_clock::now() < deadline && url_.empty()) {
        std::ifstream log(dataDir / "server.log");
        std::string line;
        while (std::getline(log, line)) {
            // The phrase is 13 characters long, so the rest of the line after it is taken as the
            // address.
            auto at = line.find("listening on ");
            if (at != std::string::npos) url_ = line.substr(at + 13);
        }
        if (url_.empty()) {
            // The wait of up to 100 ms for a line also spaces out the readings of the log.
            if (auto out = process_->readLine(milliseconds(100))) {
                auto at = out->find("listening on ");
                if (at != std::string::npos) url_ = out->substr(at + 13);
            }
        }
    }
    if (url_.empty()) throw std::runtime_error("the server did not start");
}

DrivenClient::DrivenClient(const std::string& name, const std::string& serverUrl, const fs::path& dataDir,
                           const std::vector<std::string>& extra, bool newPlayer)
    : name_(name) {
    fs::create_directories(dataDir);
    // Written before the process starts, so that the game finds it when it loads the profile.
    if (!newPlayer) markTutorialDone(dataDir / name);
    std::vector<std::string> argv{Scenario::binary("vexa-drive").string(), "--data-dir", dataDir.string(),
                                  "--profile", name};
    if (!serverUrl.empty()) {
        argv.push_back("--server");
        argv.push_back(serverUrl);
    }
    argv.insert(argv.end(), extra.begin(), extra.end());
    process_ = std::make_unique<Process>(argv, dataDir / (name + ".log"));
}

// Answers are paired with commands by order alone, so each command must read its answer before the
// next is sent. When none comes, the failure is recorded and a made-up refusal is returned, which
// lets callers read "ok" as usual.
Json DrivenClient::command(const std::string& line, milliseconds timeout) {
    process_->writeLine(line);
    auto answer = process_->readLine(timeout);
    if (!answer) {
        ADD_FAILURE() << name_ << ": no answer to \"" << line << "\"; see " << process_->errorLog();
        return Json::parse(R"({"ok":false,"error":"no answer"})");
    }
    return Json::parse(*answer);
}

// A refusal, or an answer without a boolean "ok", is recorded as a failure, but the test goes on
// and the caller still gets the answer.
Json DrivenClient::must(const std::string& line, milliseconds timeout) {
    Json answer = command(line, timeout);
    const Json* okField = answer.find("ok");
    EXPECT_TRUE(okField && okField->isBool() && okField->asBool())
        << name_ << ": " << line << " -> " << answer.dump();
    return answer;
}

bool DrivenClient::waitForScene(const std::string& scene, std::chrono::seconds realTime) {
    // The game's frames run faster than the clock, while the server answers in real time.
    const auto deadline = std::chrono::steady_clock::now() + realTime;
    while (std::chrono::steady_clock::now() < deadline) {
        // The last number limits a single try; realTime limits the tries together.
        if (command("scene " + scene + " 1").at("ok").asBool()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << name_ << ": scene " << scene << " did not come within " << realTime.count() << " s";
    return false;
}

std::vector<std::string> DrivenClient::errors() {
    std::vector<std::string> out;
    Json answer = command("errors", seconds(30));
    if (const Json* list = answer.find("errors")) {
        for (const auto& e : list->items()) out.push_back(e.asString());
    }
    return out;
}

// Returns the errors that match no pattern. A pattern matches anywhere in the text unless it is
// anchored: "timeout" excuses each message containing it, while the two built-in ones, with ^ and
// $, excuse just the exact message.
std::vector<std::string> unexpectedErrors(const std::vector<std::string>& errors,
                                          const std::vector<std::string>& expectedPatterns) {
    // A hit taken while the round trip to the room service is above its limit logs the lag notice
    // as an error, as the game must; on a loaded machine even loopback can be that slow.
    std::vector<std::regex> patterns{std::regex("^Your ping is too high$"),
                                     std::regex("^Слишком высокий пинг$")};
    for (const auto& p : expectedPatterns) patterns.emplace_back(p);
    std::vector<std::string> out;
    for (const auto& e : errors) {
        bool expected = false;
        for (const auto& p : patterns) expected = expected || std::regex_search(e, p);
        if (!expected) out.push_back(e);
    }
    return out;
}

// Adds to the preferences that are there, so a sign-in or options stored earlier survive, and an
// existing tutorial value is kept. A missing or empty file counts as an empty object.
void markTutorialDone(const fs::path& profileFolder) {
    fs::create_directories(profileFolder);
    const fs::path file = profileFolder / "preferences.json";
    Json prefs = Json::object();
    if (std::ifstream in(file); in) {
        std::stringstream text;
        text << in.rdbuf();
        if (!text.str().empty()) prefs = Json::parse(text.str());
    }
    if (!prefs.contains("ints")) prefs["ints"] = Json::object();
    if (!prefs["ints"].contains("tutorial")) prefs["ints"]["tutorial"] = Json(99);
    std::ofstream(file) << prefs.dump(1) << "\n";
}

void takeDailyBonus(DrivenClient& client) {
    // Looks once and does not wait: when the dialog is not up at this moment, nothing is taken.
    if (!client.command("tree UI/MainMenu/dialog_daily").at("ok").asBool()) return;
    client.must("clickable UI/MainMenu/dialog_daily/Take 30");
    client.must("click UI/MainMenu/dialog_daily/Take");
    client.must("step 0.2");
}

// A round steps the given clients by 0.05, runs afterStep and then asks done, so done is first
// asked after a step. With keepPace a round is stretched to 0.05 + stepped seconds of real time; a
// done that steps the games by 0.1 itself passes 0.1, making rounds of 150 ms.
bool Scenario::stepUntil(const std::vector<DrivenClient*>& clients, double seconds,
                         const std::function<bool()>& done, double stepped) {
    const auto deadline = steady_clock::now() + milliseconds(static_cast<int>(seconds * 1000));
    while (steady_clock::now() < deadline) {
        const auto next = steady_clock::now() + milliseconds(static_cast<int>((0.05 + stepped) * 1000));
        for (DrivenClient* c : clients) c->must("step 0.05");
        afterStep();
        if (done()) return true;
        if (keepPace)
            std::this_thread::sleep_until(next);
        else
            std::this_thread::sleep_for(milliseconds(10));
    }
    return false;
}

void Scenario::waitAll(double seconds) {
    // Here seconds is game time: 2 gives 40 rounds, and a tiny value still gives one. Rounding
    // matters, as 0.15 / 0.05 comes out just below 3 and a plain cast would make it 2.
    const int rounds = std::max(1, static_cast<int>(std::lround(seconds / 0.05)));
    for (int i = 0; i < rounds; ++i) {
        const auto next = steady_clock::now() + milliseconds(50);
        for (DrivenClient* c : all) c->must("step 0.05");
        afterStep();
        if (keepPace) std::this_thread::sleep_until(next);
    }
}

// Tries the indices 0 to 7 and gives up at the first that does not answer. The name is matched as
// a part of the shown one, so "Ann" would also find "Anna"; players of one test need names that do
// not contain each other.
std::optional<std::string> Scenario::avatarOf(DrivenClient& c, const std::string& name) {
    for (int i = 0; i < 8; ++i) {
        const std::string path = "Player(Clone)#" + std::to_string(i);
        Json answer = c.command("get " + path + " PlayerScript.playerName");
        if (!answer.at("ok").asBool()) return std::nullopt;
        if (answer.at("value").asString().find(name) != std::string::npos) return path;
    }
    return std::nullopt;
}

int Scenario::avatars(DrivenClient& c) {
    int n = 0;
    while (c.command("get Player(Clone)#" + std::to_string(n) + " PlayerScript.playerName").at("ok").asBool())
        ++n;
    return n;
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// Leaves out y, the height.
double flatDistance(Point a, Point b) { return std::hypot(a.x - b.x, a.z - b.z); }

std::string show(Point p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

std::optional<Point> Scenario::where(DrivenClient& c, const std::string& path) {
    const Json answer = c.command("where " + path);
    if (!answer.at("ok").asBool()) return std::nullopt;
    const Json& p = answer.at("position");
    return Point{p.at(0).asNumber(), p.at(1).asNumber(), p.at(2).asNumber()};
}

std::optional<Point> Scenario::whereIs(DrivenClient& c, const std::string& name) {
    const auto path = avatarOf(c, name);
    return path ? where(c, *path) : std::nullopt;
}

// -1000 stands for "no avatar or no readable value"; callers have to rule it out before they
// calculate. A boolean field comes as 1 or 0.
int Scenario::intField(DrivenClient& c, const std::string& name, const std::string& field) {
    const auto path = avatarOf(c, name);
    if (!path) return -1000;
    return static_cast<int>(number(c, *path, "PlayerScript." + field));
}

// Takes the map's modes away from the other maps, so that a game in one of them can land on this
// map alone. With flags 5 on the wanted map, another map's 7 becomes 7 & ~5 = 2. An unknown map
// leaves modes at 0, which changes nothing and fails the check.
void Scenario::playOnlyOn(DrivenClient& c, const std::string& map) {
    const std::string field = "ObjectsHolder ObjectsHolderScript.builtInMaps";
    Json maps = c.must("get " + field).at("value");
    std::int64_t modes = 0;
    for (const Json& m : maps.items())
        if (m.at("name").asString() == map) modes = m.at("gameTypesFlags").asInt();
    EXPECT_NE(modes, 0) << "no map " << map;
    for (Json& m : maps.items())
        if (m.at("name").asString() != map)
            m["gameTypesFlags"] = Json(m.at("gameTypesFlags").asInt() & ~modes);
    c.must("set " + field + " " + maps.dump());
}

// The click is itself the condition: it is refused until the button is there, and the first one
// accepted ends the wait. A failed ASSERT leaves this function alone, so the caller runs on.
void Scenario::quickPlay(DrivenClient& c, const std::string& name, int team) {
    clickOn(c, "UI/MainMenu/Head/home/Play");
    const std::string join = "UI/start_teams/Team" + std::to_string(team) + "/Join";
    ASSERT_TRUE(stepAllUntil(120, [&] { return c.command("click " + join).at("ok").asBool(); }))
        << name << " never reached the team choice";
    ASSERT_TRUE(stepAllUntil(60, [&] { return avatarOf(c, name).has_value(); })) << name << " has no avatar";
}

void Scenario::teleport(DrivenClient& own, const std::string& name, Point at) {
    const auto avatar = avatarOf(own, name);
    if (!avatar) {
        ADD_FAILURE() << name << " has no avatar on " << own.name();
        return;
    }
    // A little above the ground, so that the feet do not start inside it.
    own.must("send " + *avatar + " Teleport {\"x\":" + std::to_string(at.x) +
             ",\"y\":" + std::to_string(at.y + 0.2) + ",\"z\":" + std::to_string(at.z) + "}");
}

// Succeeds when the player's own client shows the avatar on the spot and standing, and the other
// clients in all show their copy within 0.3 of it. seen is rebuilt in each round, so a failure
// reports the last positions.
bool Scenario::placeAt(DrivenClient& own, const std::string& name, Point at) {
    teleport(own, name, at);
    std::string seen;
    const bool placed = stepAllUntil(30, [&] {
        const auto mine = whereIs(own, name);
        seen = "own " + (mine ? show(*mine) : "none");
        // The teleport starts 0.2 above the target, already within the 0.3 allowed, so the
        // grounded field is what tells that the avatar has landed.
        if (!mine || flatDistance(*mine, at) > 0.3 || std::abs(mine->y - at.y) > 0.3 ||
            intField(own, name, "grounded") != 1)
            return false;
        bool everywhere = true;
        for (DrivenClient* x : all) {
            if (x == &own) continue;
            const auto copy = whereIs(*x, name);
            seen += ", " + x->name() + " " + (copy ? show(*copy) : "none");
            everywhere = everywhere && copy && distance(*copy, *mine) < 0.3;
        }
        return everywhere;
    });
    EXPECT_TRUE(placed) << name << " does not stand at " << show(at) << ": " << seen;
    return placed;
}

void Scenario::face(DrivenClient& c, const std::string& name, Point target, double height) {
    const auto avatar = avatarOf(c, name);
    const auto eye = whereIs(c, name);
    if (!avatar || !eye) return;
    // The angle is 0 along +z and 90 along +x, hence x before z in atan2.
    const double wanted = std::atan2(target.x - eye->x, target.z - eye->z) * 180 / std::numbers::pi;
    auto yawNow = [&] { return number(c, *avatar, "PlayerScript.rotationX"); };
    // Brings a difference into -180 to 180, so the turn takes the short way: 350 becomes -10.
    auto wrap = [](double d) { return std::remainder(d, 360.0); };
    // The mouse turns the avatar; how far a pixel turns it is learnt on the way.
    double perPixel = 0;
    for (int i = 0; i < 20; ++i) {
        const double before = yawNow();
        const double off = wrap(wanted - before);
        if (std::abs(off) < 0.5) break;
        // The first try moves 10 pixels towards the target. If that turned the avatar by 2
        // degrees, perPixel is 0.2, and 28 degrees still to go make 140 pixels.
        const double pixels = perPixel == 0 ? (off > 0 ? 10 : -10) : off / perPixel;
        c.must("mouse " + std::to_string(pixels) + " 0");
        c.must("step 0.05");
        const double turned = wrap(yawNow() - before);
        // A turn too small to measure keeps the former rate, which also keeps zero out of the
        // division above.
        if (std::abs(turned) > 0.01) perPixel = turned / pixels;
    }
    const double across = std::hypot(target.x - eye->x, target.z - eye->z);
    // The eye is taken as 1.6 above the avatar's position, so a height of 1.6 on level ground
    // gives a pitch of 0 and a higher one a positive pitch.
    const double pitch = std::atan2((target.y + height) - (eye->y + 1.6), across) * 180 / std::numbers::pi;
    c.must("set " + *avatar + " PlayerScript.rotationY " + std::to_string(pitch));
}

// Taps the key once and returns the losses of health as victimClient sees them: readings of 100,
// 75, 75, 60 give {25, 15}. Two hits between two readings count as one drop.
std::vector<int> Scenario::shootAndWatch(DrivenClient& shooter, DrivenClient& victimClient,
                                         const std::string& victim, const std::string& key, double window,
                                         double settle, bool wholeWindow, const std::function<void()>& look) {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](double s) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
    };
    std::vector<int> drops;
    // Read before the key goes down, so that a hit in the very first step is counted.
    int health = intField(victimClient, victim, "health");
    shooter.must("key " + key + " down");
    for (DrivenClient* x : all) x->must("step 0.05");
    shooter.must("key " + key + " up");
    auto deadline = Clock::now() + seconds(window);
    while (Clock::now() < deadline) {
        for (DrivenClient* x : all) x->must("step 0.05");
        if (look) look();
        const int now = intField(victimClient, victim, "health");
        if (now > -1000 && now < health) {
            drops.push_back(health - now);
            const auto settled = Clock::now() + seconds(settle);
            // After a drop the watch lasts settle seconds more, which may cut the window short;
            // with wholeWindow it can only be extended.
            deadline = wholeWindow ? std::max(deadline, settled) : settled;
        }
        // Follows health upwards too, so a loss after healing is measured from the healed value;
        // unreadable values are skipped.
        if (now > -1000) health = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return drops;
}

// along should have length 1 for range to be the real distance: from (0, 0, 0) along (0, 0, 1)
// with range 10 puts the target at (0, 0, 10). Both stand at the height of from.
bool Scenario::standOff(DrivenClient& shooter, const std::string& shooterName, DrivenClient& target,
                        const std::string& targetName, double range, double height, Point from, Point along) {
    if (!placeAt(shooter, shooterName, from)) return false;
    if (!placeAt(target, targetName, {from.x + range * along.x, from.y, from.z + range * along.z}))
        return false;
    // Both stand a while, so that hits are checked against where they stand.
    waitAll(2);
    // The aim goes to where the shooter's own game shows the target, not to the requested spot.
    const auto seen = whereIs(shooter, targetName);
    if (!seen) return false;
    face(shooter, shooterName, *seen, height);
    return true;
}

// Turns "3:25" into 205. Gives -1 when the clock is not shown or its text has another form.
int Scenario::clockSeconds(DrivenClient& c) {
    Json answer = c.command("tree UI/HUD/Top/Clock/Value");
    if (!answer.at("ok").asBool()) return -1;
    const Json* text = answer.at("tree").at(0).find("text");
    int minutes = 0, seconds = 0;
    if (!text || std::sscanf(text->asString().c_str(), "%d:%d", &minutes, &seconds) != 2) return -1;
    return minutes * 60 + seconds;
}

double Scenario::number(DrivenClient& c, const std::string& path, const std::string& field) {
    Json answer = c.command("get " + path + " " + field);
    if (!answer.at("ok").asBool()) return -1000;
    const Json& v = answer.at("value");
    return v.isBool() ? (v.asBool() ? 1 : 0) : v.isNumber() ? v.asNumber() : -1000;
}

int Scenario::liveObjects(DrivenClient& c) {
    // Counts a node and everything below it, so a root with two leaves gives 3. It is a
    // std::function because the lambda calls itself by name.
    const std::function<int(const Json&)> count = [&](const Json& node) {
        int n = 1;
        if (const Json* children = node.find("children"))
            for (const Json& child : children->items()) n += count(child);
        return n;
    };
    int n = 0;
    const Json answer = c.must("tree");
    for (const Json& root : answer.at("tree").items()) n += count(root);
    return n;
}

void clickOn(DrivenClient& client, const std::string& path, int seconds) {
    client.must("clickable " + path + " " + std::to_string(seconds));
    client.must("click " + path);
    client.must("step 0.2");
}

bool isShown(DrivenClient& client, const std::string& path) {
    return client.command("tree " + path).at("ok").asBool();
}

// An object that is not shown and one without text both give an empty string, and neither fails
// the test.
std::string textOf(DrivenClient& client, const std::string& path) {
    const Json answer = client.command("tree " + path);
    if (!answer.at("ok").asBool()) return {};
    const Json& node = answer.at("tree").at(0);
    return node.find("text") ? node.at("text").asString() : std::string();
}

// Gives 0 as well when the amount is not shown, so 0 alone does not prove an empty purse.
int coins(DrivenClient& client) {
    return std::atoi(textOf(client, "UI/MainMenu/Head/Bar/Money/Value").c_str());
}

void closeTab(DrivenClient& client) {
    clickOn(client, "UI/MainMenu/Head/Bar/Close");
    client.must("step 0.3");
}

Scenario::Scenario() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id keep runs side by side apart.
    std::string name = "vexa-scenario-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                       std::to_string(::getpid());
    // A test of a table has slashes in its name.
    std::replace(name.begin(), name.end(), '/', '_');
    folder_ = fs::temp_directory_path() / name;
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Downloaded packages stay inside the scenario, so that every scenario starts uncached.
    ::setenv("XDG_CACHE_HOME", (folder_ / "cache").c_str(), 1);
}

Scenario::~Scenario() {
    // The processes end before their folder is removed; a client still running is killed by its
    // Process. After a failure the folder stays, with its logs.
    clients_.clear();
    server_.reset();
    if (!HasFailure()) fs::remove_all(folder_);
}

// Ends the clients while the server still runs, so that its going away cannot show up among their
// errors. The errors are read before the quit, since an ended client cannot answer.
void Scenario::TearDown() {
    for (auto& c : clients_) {
        if (c->process().wait(milliseconds(0)) >= 0) continue;  // ended already; the test said why
        for (const auto& e : unexpectedErrors(c->errors(), expected_))
            ADD_FAILURE() << c->name() << " logged: " << e;
        c->command("quit", seconds(30));
        c->process().wait(seconds(30));
    }
    if (server_) {
        server_->process().kill(SIGTERM);
        // A server that merely died of the signal would give 143, not 0.
        EXPECT_EQ(server_->process().wait(seconds(30)), 0) << "the server did not stop cleanly";
    }
}

// Started on first use. A client built before that gets an empty address and runs without
// --server.
ServerProcess& Scenario::server() {
    if (!server_) server_ = std::make_unique<ServerProcess>(folder_ / "server");
    return *server_;
}

// Starts the server on an edited copy of the catalogue. Call it before building clients.
ServerProcess& Scenario::shopServer(const std::vector<std::pair<std::string, std::string>>& edits,
                                    const std::vector<std::string>& extra) {
    std::ifstream in(fs::path(sourceDir()) / "content" / "catalogue" / "catalogue.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string catalogue = text.str();
    auto replace = [&](const std::string& from, const std::string& to) {
        // The text must match to the letter, spaces included, and the first place found is
        // replaced. Edits build on one another: startMoney is changed first, so an edit to it has
        // to look for 20000.
        const auto at = catalogue.find(from);
        if (at == std::string::npos) {
            ADD_FAILURE() << "the catalogue holds no " << from;
            return;
        }
        catalogue.replace(at, from.size(), to);
    };
    replace("\"startMoney\": 500", "\"startMoney\": 20000");
    for (const auto& [from, to] : edits) replace(from, to);
    std::ofstream(folder_ / "catalogue.json") << catalogue;
    std::ofstream(folder_ / "server.json")
        << "{\"catalogue\": \"" << (folder_ / "catalogue.json").string() << "\"}";
    // extra is not kept here: restartServer repeats the settings, but has to be given the further
    // options again.
    serverArgs_ = {"--settings", (folder_ / "server.json").string()};
    std::vector<std::string> args = serverArgs_;
    args.insert(args.end(), extra.begin(), extra.end());
    server_ = std::make_unique<ServerProcess>(folder_ / "server", args);
    return *server_;
}

ServerProcess& Scenario::restartServer(const std::vector<std::string>& extra) {
    const std::string url = server().url();
    // Cuts host and port out of the address, between "//" and the next slash. Listening there
    // again lets running clients find the new server under the address they know.
    const auto host = url.substr(url.find("//") + 2);
    const std::string listen = host.substr(0, host.find('/'));
    server_->process().kill(SIGTERM);
    const int status = server_->process().wait(seconds(30));
    // A negative status means it still runs after 30 s. It has to be gone before the new one
    // starts, as both use the same port and data folder; the assignment below destroys the old
    // object only after the new process is up.
    if (status < 0) {
        server_->process().kill(SIGKILL);
        server_->process().wait(seconds(30));
    }
    EXPECT_EQ(status, 0) << "the server did not stop cleanly";
    std::vector<std::string> args = serverArgs_;
    args.insert(args.end(), extra.begin(), extra.end());
    server_ = std::make_unique<ServerProcess>(folder_ / "server", args, listen);
    return *server_;
}

// Replaces the whole file, so it is meant for a profile without stored preferences; guest calls it
// just for those.
void Scenario::rememberGuestSignIn(const fs::path& clientFolder) {
    fs::create_directories(clientFolder);
    std::ofstream(clientFolder / "preferences.json") << R"({"texts": {"socialmenu.sn2": "mob"}})";
}

DrivenClient& Scenario::guest(const std::string& profile, const std::string& name,
                              const std::vector<std::string>& extra) {
    const fs::path prefs = folder_ / "clients" / profile / "preferences.json";
    if (!fs::exists(prefs)) rememberGuestSignIn(prefs.parent_path());
    DrivenClient& c = client(profile, extra);
    c.must("scene MainMenu 120");
    c.must("step 1");
    // A profile that already has its name skips this, so a returning player keeps the old name
    // whatever name says.
    if (isShown(c, "UI/MainMenu/dialog_name")) {
        clickOn(c, "UI/MainMenu/dialog_name/Field", 90);
        c.must("type " + name);
        c.must("step 0.2");
        clickOn(c, "UI/MainMenu/dialog_name/Apply", 90);
        EXPECT_TRUE(stepUntil({&c}, 60, [&] { return !isShown(c, "UI/MainMenu/dialog_name"); }))
            << name << ": the name was not taken";
    }
    // From here on the helpers that step all include this client; until now it was stepped on its
    // own.
    all.push_back(&c);
    takeDailyBonus(c);
    return c;
}

void Scenario::firstVisit(const std::string& profile, const std::string& name) {
    DrivenClient& first = guest(profile, name);
    first.must("quit");
    first.process().wait(std::chrono::seconds(30));
    // A client that has quit cannot be stepped. Its object stays in clients_, where TearDown sees
    // that it has ended and passes over it.
    std::erase(all, &first);
}

// Reads the server's database file directly and searches among the accounts that top(100) gives.
std::optional<server::Account> Scenario::storedAccount(const std::string& name) {
    server::AccountStore store((folder_ / "server" / "accounts.sqlite").string());
    for (const server::Account& account : store.top(100))
        if (account.name == name) return account;
    return std::nullopt;
}

bool Scenario::editAccount(const std::string& name, const std::function<void(server::Account&)>& edit) {
    server::AccountStore store((folder_ / "server" / "accounts.sqlite").string());
    bool found = false;
    // The account is a copy, so edit takes effect through save. The loop does not stop at a match:
    // further accounts of the same name are changed too.
    for (server::Account account : store.top(100)) {
        if (account.name != name) continue;
        edit(account);
        store.save(account);
        found = true;
    }
    return found;
}

DrivenClient& Scenario::client(const std::string& name, const std::vector<std::string>& extra) {
    // The clients are held by pointer, so references handed out earlier stay valid when the vector
    // grows.
    clients_.push_back(
        std::make_unique<DrivenClient>(name, server_ ? server_->url() : "", folder_ / "clients", extra));
    return *clients_.back();
}

DrivenClient& Scenario::newPlayer(const std::string& name, const std::vector<std::string>& extra) {
    clients_.push_back(std::make_unique<DrivenClient>(name, server_ ? server_->url() : "",
                                                      folder_ / "clients", extra, true));
    return *clients_.back();
}

}  // namespace vexa::testing
