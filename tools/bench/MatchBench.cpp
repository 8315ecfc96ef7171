// The busy match: twelve driven clients in one survival round on the largest map, every player
// moving and firing, and the monsters shared out among the clients as the mode shares them. One
// client is measured; the others are stepped after it in each tick, so that its frame is not
// timed against their work. The clocks keep real time: one tick is one game frame of 1/60 s on
// every client. The game server is a real one on loopback, started here.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fmt/core.h>

#include "engine/base/Json.h"
#include "tools/bench/Bench.h"

extern char** environ;

namespace vexa::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// A child process with its standard input and output on pipes and its standard error in a file.
class Child {
public:
    Child(std::vector<std::string> argv, const fs::path& errorLog) {
        int inPipe[2], outPipe[2];
        if (::pipe(inPipe) != 0 || ::pipe(outPipe) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addclose(&actions, inPipe[1]);
        posix_spawn_file_actions_addclose(&actions, outPipe[0]);
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        const int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(inPipe[0]);
        ::close(outPipe[1]);
        in_ = inPipe[1];
        out_ = outPipe[0];
        if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
    }
    ~Child() {
        stop(0s);
        ::close(in_);
        ::close(out_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    int pid() const { return pid_; }
    void writeLine(const std::string& line) {
        const std::string data = line + "\n";
        std::size_t done = 0;
        while (done < data.size()) {
            const ssize_t n = ::write(in_, data.data() + done, data.size() - done);
            if (n <= 0) throw std::runtime_error("a child no longer reads its input");
            done += static_cast<std::size_t>(n);
        }
    }
    std::optional<std::string> readLine(std::chrono::milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        for (;;) {
            if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return std::nullopt;
            pollfd p{out_, POLLIN, 0};
            const int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
            if (r < 0) return std::nullopt;
            if (r == 0) continue;
            char chunk[4096];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    /// Waits up to `grace` for the child to end by itself, then kills it and waits for it.
    void stop(std::chrono::milliseconds grace) {
        if (exited_) return;
        const auto deadline = Clock::now() + grace;
        for (;;) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return;
            }
            if (Clock::now() >= deadline) break;
            std::this_thread::sleep_for(10ms);
        }
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exited_ = true;
    }

private:
    int pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    bool exited_ = false;
    std::string buffer_;
};

/// A driven game: one command a line, one JSON answer a line.
class Game {
public:
    Game(const fs::path& drive, const std::string& serverUrl, const fs::path& dataDir, std::string name)
        : name_(std::move(name)) {
        const fs::path profile = dataDir / name_;
        fs::create_directories(profile);
        // The training is done and the guest plays on the phone network, as after a first start.
        std::ofstream(profile / "preferences.json")
            << R"({"ints": {"tutorial": 99}, "texts": {"socialmenu.sn2": "mob"}})"
            << "\n";
        child_ =
            std::make_unique<Child>(std::vector<std::string>{drive.string(), "--data-dir", dataDir.string(),
                                                             "--profile", name_, "--server", serverUrl},
                                    dataDir / (name_ + ".log"));
    }
    const std::string& name() const { return name_; }
    int pid() const { return child_->pid(); }

    void send(const std::string& line) { child_->writeLine(line); }
    Json answer(const std::string& line) {
        auto text = child_->readLine(180s);
        if (!text) throw std::runtime_error(fmt::format("{}: no answer to \"{}\"", name_, line));
        return Json::parse(*text);
    }
    Json command(const std::string& line) {
        send(line);
        return answer(line);
    }
    /// Like command, and throws unless the answer is ok.
    Json must(const std::string& line) {
        Json a = command(line);
        if (!ok(a)) throw std::runtime_error(fmt::format("{}: {} -> {}", name_, line, a.dump()));
        return a;
    }
    static bool ok(const Json& a) {
        const Json* f = a.find("ok");
        return f && f->isBool() && f->asBool();
    }
    /// Asks the game to end; `stop` then waits for it.
    void quit() {
        try {
            child_->writeLine("quit");
        } catch (const std::exception&) {
        }
    }
    void stop() { child_->stop(30s); }

private:
    std::string name_;
    std::unique_ptr<Child> child_;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[(v.size() - 1) / 2];
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(std::max(0.0, std::ceil(p * static_cast<double>(v.size())) - 1));
    return v[std::min(i, v.size() - 1)];
}

/// Resident memory of a process, in KiB.
double residentKiB(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
    return 0;
}

constexpr double kFrame = 1.0 / 60;
const char* const kStep = "step 0.0166667";
const char* const kMap = "Wasteland";

class BusyMatch {
public:
    explicit BusyMatch(const MatchOptions& options) : options_(options) {}

    std::vector<Figure> run();

private:
    struct Sizes {
        int players;
        int fewer, more;  ///< monsters in the two simulated rounds
        int frames;       ///< simulated frames measured in each round
        int drawnFrames;
    };
    Sizes sizes() const;
    std::string startServer(const fs::path& work);
    double joinMatch(const std::string& url, const fs::path& work, int players);
    double simulate(int count, int frames, const std::string& suffix, std::vector<Figure>& figures);
    void measureDrawing(int count, int frames, std::vector<Figure>& figures);
    int loggedErrors();
    void stop();

    /// Sends a line to every game, then reads every answer: the games work at the same time.
    std::vector<Json> everyone(const std::vector<Game*>& games, const std::string& line) {
        for (Game* g : games) g->send(line);
        std::vector<Json> answers;
        answers.reserve(games.size());
        for (Game* g : games) answers.push_back(g->answer(line));
        return answers;
    }
    std::vector<Game*> all() {
        std::vector<Game*> out;
        for (auto& g : games_) out.push_back(g.get());
        return out;
    }
    std::vector<Game*> others() {
        std::vector<Game*> out;
        for (std::size_t i = 1; i < games_.size(); ++i) out.push_back(games_[i].get());
        return out;
    }
    /// One tick of real time: the measured game's frame alone, then everyone else's; answers the
    /// measured frame's milliseconds, and keeps its game thread's processor time in `cpuMs`.
    double tick(double* cpuMs = nullptr) {
        const auto next = Clock::now() + std::chrono::duration<double>(kFrame);
        const Json stepped = games_[0]->must(kStep);
        const double ms = stepped.at("ms").asNumber();
        if (cpuMs) *cpuMs = stepped.at("cpuMs").asNumber();
        everyone(others(), kStep);
        ++ticks_;
        if (ticks_ % 60 == 0) keepAlive();
        // The walkers turn now and then, so that they go round rather than into a wall.
        if (ticks_ % 20 == 0)
            for (std::size_t i = 0; i < games_.size(); ++i)
                if (moving_[i]) games_[i]->must("mouse 40 0");
        std::this_thread::sleep_until(next);
        return ms;
    }
    /// Ticks until `done` holds or `seconds` of real time pass.
    bool tickUntil(double seconds, const std::function<bool()>& done) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < deadline) {
            if (done()) return true;
            for (int i = 0; i < 6; ++i) tick();
        }
        return done();
    }
    /// The path of a player's avatar as a game sees it.
    static std::optional<std::string> avatarOf(Game& g, const std::string& player) {
        for (int i = 0; i < 16; ++i) {
            const std::string path = "Player(Clone)#" + std::to_string(i);
            Json a = g.command("get " + path + " PlayerScript.playerName");
            if (!Game::ok(a)) return std::nullopt;
            if (a.at("value").asString() == player) return path;
        }
        return std::nullopt;
    }
    static int avatarCount(Game& g) {
        int n = 0;
        while (Game::ok(g.command("get Player(Clone)#" + std::to_string(n) + " PlayerScript.playerName")))
            ++n;
        return n;
    }
    /// Ticks until the game's own player has an avatar, and keeps its path.
    bool tickUntilAvatar(Game& g, std::size_t index) {
        const std::string player = fmt::format("Bench{}", index);
        return tickUntil(120, [&] {
            if (auto path = avatarOf(g, player)) avatars_[index] = *path;
            return !avatars_[index].empty();
        });
    }
    int monsters() { return static_cast<int>(games_[0]->must("tagged Monster").at("count").asNumber()); }
    /// The players hold out against the monsters, as players who heal would.
    void keepAlive() {
        for (std::size_t i = 0; i < games_.size(); ++i)
            if (!avatars_[i].empty())
                games_[i]->command("set " + avatars_[i] + " PlayerScript.health 100000");
    }
    /// Shares `total` monsters out among the games, the measured one taking the largest share;
    /// the mode gives each game its total over the number of players.
    void shareMonsters(int total) {
        const int n = static_cast<int>(games_.size());
        for (int i = 0; i < n; ++i) {
            const int share = total / n + (i < total % n ? 1 : 0);
            games_[i]->must("set BattleController Survival.MaxMonsterInGame " + std::to_string(share * n));
            // What a game made before, while it had the room to itself, goes.
            games_[i]->must("cull Monster " + std::to_string(share));
        }
    }
    /// Every game's player walks in a circle with the fire button held.
    void moveAndFire(std::size_t index, bool on) {
        Game& g = *games_[index];
        moving_[index] = on;
        const char* state = on ? " down" : " up";
        g.must(std::string("key W") + state);
        g.must(std::string("key Mouse0") + state);
    }
    void enter(Game& g, const std::string& player);
    /// Frames of the measured game at the pace of the clock while the others play on; their
    /// processor times go to `cpuMs`.
    std::vector<double> measure(int frames, std::vector<double>* drawCalls = nullptr,
                                std::vector<double>* cpuMs = nullptr);

    MatchOptions options_;
    std::vector<std::unique_ptr<Game>> games_;
    std::vector<std::string> avatars_;
    std::vector<bool> moving_;
    std::unique_ptr<Child> server_;
    long ticks_ = 0;
};

void BusyMatch::enter(Game& g, const std::string& player) {
    g.must("clickable UI/MainMenu/dialog_name/Field 60");
    g.must("click UI/MainMenu/dialog_name/Field");
    g.must("step 0.1");
    g.must("type " + player);
    g.must("step 0.1");
    g.must("click UI/MainMenu/dialog_name/Apply");
    g.must("clickable UI/MainMenu/dialog_daily/Take 60");
    g.must("click UI/MainMenu/dialog_daily/Take");
    g.must("step 0.5");
    // Survival on the largest map only, and a round long enough for the whole run.
    g.must(fmt::format(
        R"(set ObjectsHolder ObjectsHolderScript.builtInMaps [{{"name": "{0}", "sceneName": "{0}", )"
        R"("mapPicture": "{0}Preview", "playersMax": 12, "playersTotalMax": 12, )"
        R"("gameTypesFlags": 8192}}])",
        kMap));
    g.must(R"(set GameParams GameParamsScript.gameTypeConfig [{"gametype": 13, "damegeDelay": 3, )"
           R"("gameMaxTime": 3600, "maxPlayers": 12, "minPlayers": 1}])");
    g.must("clickable UI/MainMenu/Head/Bar/Tools/OnlineBtn 60");
    g.must("click UI/MainMenu/Head/Bar/Tools/OnlineBtn");
    // The first visit of the tab may ask for the region; then the mode's play button waits.
    for (int i = 0; i < 600; ++i) {
        g.command("click UI/MainMenu/dialog_choose_server/Ok");
        if (Game::ok(g.command("clickable UI/MainMenu/online_menu/Mode13/Play 0.1"))) return;
        std::this_thread::sleep_for(20ms);
    }
    throw std::runtime_error(player + " found no way into survival");
}

std::vector<double> BusyMatch::measure(int frames, std::vector<double>* drawCalls,
                                       std::vector<double>* cpuMs) {
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        double cpu = 0;
        ms.push_back(tick(&cpu));
        if (cpuMs) cpuMs->push_back(cpu);
        if (drawCalls) drawCalls->push_back(games_[0]->must("stats").at("drawCalls").asNumber());
    }
    return ms;
}

/// How big the bench is: the quick form only shows that it runs.
BusyMatch::Sizes BusyMatch::sizes() const {
    if (options_.quick) return {.players = 3, .fewer = 4, .more = 8, .frames = 30, .drawnFrames = 10};
    return {.players = 12, .fewer = 20, .more = 40, .frames = 600, .drawnFrames = 300};
}

/// Starts the game server and answers its address.
std::string BusyMatch::startServer(const fs::path& work) {
    server_ = std::make_unique<Child>(
        std::vector<std::string>{(fs::path(options_.programs) / "vexa-server").string(), "--listen",
                                 "127.0.0.1:0", "--sandbox", "--data-dir", (work / "server").string()},
        work / "server.log");
    std::string url;
    for (int i = 0; i < 600 && url.empty(); ++i) {
        if (auto line = server_->readLine(100ms); line && line->find("listening on ") != std::string::npos)
            url = line->substr(line->find("listening on ") + 13);
        std::ifstream log(work / "server.log");
        for (std::string line; std::getline(log, line);)
            if (auto at = line.find("listening on "); at != std::string::npos) url = line.substr(at + 13);
    }
    if (url.empty()) throw std::runtime_error("the game server did not start");
    return url;
}

/// Brings every player into the match and answers the seconds that the measured game's level
/// load took.
double BusyMatch::joinMatch(const std::string& url, const fs::path& work, int players) {
    for (int i = 0; i < players; ++i)
        games_.push_back(std::make_unique<Game>(fs::path(options_.programs) / "vexa-drive", url,
                                                work / "games", fmt::format("p{}", i)));
    avatars_.assign(games_.size(), "");
    moving_.assign(games_.size(), false);
    everyone(all(), "scene MainMenu 120");
    for (std::size_t i = 0; i < games_.size(); ++i) {
        Game& g = *games_[i];
        enter(g, fmt::format("Bench{}", i));
        // The others come in first, the second game making the room; the measured one comes last,
        // its level load timed alone.
        if (i == 0) continue;
        g.must("click UI/MainMenu/online_menu/Mode13/Play");
        if (!tickUntilAvatar(g, i)) throw std::runtime_error(g.name() + " did not get into the match");
    }
    // The measured game's way in: from the play button until the map's first frame has run. The
    // driven clock makes the waits the game prescribes take no time.
    Game& me = *games_[0];
    const auto loadStart = Clock::now();
    me.must("click UI/MainMenu/online_menu/Mode13/Play");
    me.must(std::string("scene ") + kMap + " 120");
    me.must(kStep);
    const double levelLoad = std::chrono::duration<double>(Clock::now() - loadStart).count();
    if (!tickUntilAvatar(me, 0)) throw std::runtime_error("the measured game did not get into the match");
    if (!tickUntil(120, [&] { return avatarCount(me) >= players; }))
        throw std::runtime_error(
            fmt::format("the measured game sees {} of {} players", avatarCount(me), players));
    return levelLoad;
}

/// The simulation's frame times with `count` monsters; answers the median.
double BusyMatch::simulate(int count, int frames, const std::string& suffix, std::vector<Figure>& figures) {
    shareMonsters(count);
    // Monsters come every two seconds on each game; the round goes on once nearly all are in.
    tickUntil(120, [&] { return monsters() >= count * 9 / 10; });
    for (int i = 0; i < 120; ++i) tick();
    std::vector<double> seen;
    std::vector<double> ms;
    std::vector<double> cpu;
    for (int done = 0; done < frames; done += 60) {
        for (double m : measure(std::min(60, frames - done), nullptr, &cpu)) ms.push_back(m);
        seen.push_back(monsters());
    }
    const double mid = median(ms);
    figures.push_back({"sim_ms" + suffix, mid});
    figures.push_back({"sim_p99_over_median" + suffix, mid > 0 ? percentile(ms, 0.99) / mid : 0});
    // The same over the game thread's processor time: what of the stutter is the game's work
    // and what is the thread waiting, for the processor or the disk.
    const double cpuMid = median(cpu);
    figures.push_back({"sim_cpu_ms" + suffix, cpuMid});
    figures.push_back({"sim_cpu_p99_over_median" + suffix, cpuMid > 0 ? percentile(cpu, 0.99) / cpuMid : 0});
    figures.push_back({"sim_monsters" + suffix,
                       std::accumulate(seen.begin(), seen.end(), 0.0) / static_cast<double>(seen.size())});
    return mid;
}

/// Drawn: back to the usual number, the measured player standing still so that the view stays,
/// with the whole match and with the bare level.
void BusyMatch::measureDrawing(int count, int frames, std::vector<Figure>& figures) {
    Game& me = *games_[0];
    shareMonsters(count);
    tickUntil(60, [&] { return monsters() <= count + count / 10; });
    moveAndFire(0, false);
    me.must("window");
    for (int i = 0; i < 120; ++i) tick();
    std::vector<double> calls;
    const double busy = median(measure(frames, &calls));
    double memory = residentKiB(me.pid()) + residentKiB(server_->pid());
    me.must(std::string("bare ") + kMap);
    for (int i = 0; i < 30; ++i) tick();
    std::vector<double> bareCalls;
    const double bare = median(measure(frames, &bareCalls));
    me.must("bare off");
    figures.push_back({"frame_ms", busy});
    figures.push_back({"level_frame_ms", bare});
    figures.push_back({"frame_over_level", bare > 0 ? busy / bare : 0});
    figures.push_back({"draw_calls", median(calls)});
    figures.push_back({"level_draw_calls", median(bareCalls)});
    figures.push_back({"client_mib", memory / 1024});
}

/// Every error that a game logged, printed; answers how many there were.
int BusyMatch::loggedErrors() {
    int failed = 0;
    for (Game* g : all()) {
        Json errors = g->must("errors");
        for (const Json& e : errors.at("errors").items()) {
            fmt::print(stderr, "vexa-bench: {} logged: {}\n", g->name(), e.asString());
            ++failed;
        }
    }
    return failed;
}

void BusyMatch::stop() {
    for (Game* g : all()) g->quit();
    for (Game* g : all()) g->stop();
    games_.clear();
    ::kill(server_->pid(), SIGTERM);
    server_->stop(30s);
}

std::vector<Figure> BusyMatch::run() {
    const Sizes size = sizes();
    const fs::path work = fs::path(options_.work);
    fs::create_directories(work / "server");
    // The downloaded packages stay in this run's folder, shared by its games.
    ::setenv("XDG_CACHE_HOME", (work / "cache").c_str(), 1);
    ::setenv("LANG", "en_US.UTF-8", 1);

    const std::string url = startServer(work);
    std::vector<Figure> figures;
    figures.push_back({"level_load_s", joinMatch(url, work, size.players)});
    keepAlive();
    for (std::size_t i = 0; i < games_.size(); ++i) moveAndFire(i, true);
    const double fewerMs = simulate(size.fewer, size.frames, "", figures);
    const double moreMs = simulate(size.more, size.frames, "_more", figures);
    figures.push_back({"sim_growth", fewerMs > 0 ? moreMs / fewerMs : 0});
    measureDrawing(size.fewer, size.drawnFrames, figures);
    figures.push_back({"match_errors_failed", static_cast<double>(loggedErrors())});
    stop();
    return figures;
}

}  // namespace

std::vector<Figure> matchBench(const MatchOptions& options) { return BusyMatch(options).run(); }

}  // namespace vexa::bench
