#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Json.h"
#include "server/accounts/Account.h"

namespace vexa::testing {

/// A child process with its standard input and output on pipes; standard error goes to a file.
class Process {
public:
    Process(std::vector<std::string> argv, std::filesystem::path errorLog);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    void writeLine(const std::string& line);
    /// The next line of output, or nullopt when none came before the deadline or the process ended.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);
    void kill(int signal);
    /// Waits for the exit and returns its status (-1 when still running after the timeout).
    int wait(std::chrono::milliseconds timeout);
    int pid() const { return pid_; }
    const std::filesystem::path& errorLog() const { return errorLog_; }

private:
    int pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
    std::filesystem::path errorLog_;
    bool exited_ = false;
    int status_ = 0;
};

/// A real `vexa-server` on a free loopback port with its own data folder.
class ServerProcess {
public:
    /// `listen` names the address, so that a restarted server can keep its predecessor's port.
    explicit ServerProcess(const std::filesystem::path& dataDir, std::vector<std::string> extra = {},
                           std::string listen = "127.0.0.1:0");
    const std::string& url() const { return url_; }
    Process& process() { return *process_; }

private:
    std::unique_ptr<Process> process_;
    std::string url_;
};

/// A `vexa-drive` client with its own data folder, answering one JSON line per command.
class DrivenClient {
public:
    /// `extra` goes on the command line, such as "--touch". Unless `newPlayer` is set, the
    /// client's preferences mark the training as done, as they are after a player's first start,
    /// so that the client signs in straight to the main menu.
    DrivenClient(const std::string& name, const std::string& serverUrl, const std::filesystem::path& dataDir,
                 const std::vector<std::string>& extra = {}, bool newPlayer = false);
    /// Sends a command and returns its answer; fails the test when no answer comes in time.
    Json command(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(120));
    /// Like command, and fails the test unless the answer is ok.
    Json must(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(120));
    /// Steps the game until the scene is loaded, for at most `realTime` of the clock.
    bool waitForScene(const std::string& scene, std::chrono::seconds realTime = std::chrono::seconds(60));
    std::vector<std::string> errors();
    const std::string& name() const { return name_; }
    Process& process() { return *process_; }

private:
    std::string name_;
    std::unique_ptr<Process> process_;
};

/// Marks the training as finished in the preferences of a client's data folder, keeping what the
/// file holds; a progress already stored stays.
void markTutorialDone(const std::filesystem::path& profileFolder);

/// Takes the daily bonus when its dialog is open, as a player does on the first visit of a day.
void takeDailyBonus(DrivenClient& client);

// ---- Steps of a player in the menus ---------------------------------------------------------

/// Waits until the control can be clicked, clicks it and lets a frame pass.
void clickOn(DrivenClient& client, const std::string& path, int seconds = 60);
/// Whether the object is there and shown.
bool isShown(DrivenClient& client, const std::string& path);
/// The text of the object's label, or nothing when it is not shown.
std::string textOf(DrivenClient& client, const std::string& path);
/// The coins that the main menu's top bar shows.
int coins(DrivenClient& client);
/// Back to the home page through the top bar's close button.
void closeTab(DrivenClient& client);

// ---- Places and players in a match ---------------------------------------------------------

/// A place in the world, as the driver reports it.
struct Point {
    double x = 0, y = 0, z = 0;
};
double distance(Point a, Point b);
/// The distance along the ground, whatever the heights.
double flatDistance(Point a, Point b);
std::string show(Point p);

/// Open, level ground in the south yard of the Quarry: from `kYardSpot` along +x and +z nothing
/// stands for ten metres, and no team's spawn is near enough to forbid setting something down.
inline constexpr Point kYardSpot{25, 3.5, 47};
/// Another open stretch, in the west yard, as far from the first as the map allows.
inline constexpr Point kWestYardSpot{5, 3.5, 20};
/// Open ground in the east yard, some thirty metres from `kYardSpot`: from here along +z
/// nothing stands for nine metres.
inline constexpr Point kEastYardSpot{50, 3.5, 25};
/// Open ground in the south yard with the rim wall at the back, where what rolls along the
/// ground from the north stops: five metres to the north lies open ground too.
inline constexpr Point kBySouthWall{28, 3.5, 60};

/// Removes from `errors` the lag notice, which a loaded machine can bring about, and those that match
/// one of the expected patterns; returns the rest.
std::vector<std::string> unexpectedErrors(const std::vector<std::string>& errors,
                                          const std::vector<std::string>& expectedPatterns);

/// A server and driven clients on loopback with temporary data folders. The scenario fails on
/// any logged error of a client that it has not named as expected.
class Scenario : public ::testing::Test {
public:
    /// A program of the build, found through the build folder that ctest names.
    static std::filesystem::path binary(const std::string& name);

protected:
    Scenario();
    ~Scenario() override;
    void TearDown() override;

    ServerProcess& server();
    DrivenClient& client(const std::string& name, const std::vector<std::string>& extra = {});
    /// A client whose preferences say nothing of the training, as on a first start.
    DrivenClient& newPlayer(const std::string& name, const std::vector<std::string>& extra = {});
    /// Starts the server on the shipped catalogue with a start of 20000 coins, so that a new
    /// player can shop at once; each edit replaces a text that the catalogue must hold. `extra`
    /// goes on the server's command line.
    ServerProcess& shopServer(const std::vector<std::pair<std::string, std::string>>& edits = {},
                              const std::vector<std::string>& extra = {});
    /// Stops the server and starts it again on the same address and data, with `extra` added.
    ServerProcess& restartServer(const std::vector<std::string>& extra);
    /// A guest of the profile on the main menu: the name is chosen on the first visit, and the
    /// day's bonus is taken; he joins `all`. A returning guest keeps the identity that the first
    /// visit stored. `extra` goes on the client's command line.
    DrivenClient& guest(const std::string& profile, const std::string& name,
                        const std::vector<std::string>& extra = {});
    /// Writes the preferences of a client folder as the login menu's guest button leaves them, so
    /// that the game signs in as a guest without asking.
    static void rememberGuestSignIn(const std::filesystem::path& clientFolder);
    /// The guest's first visit: he chooses his name, takes the day's bonus and quits, so that the
    /// server keeps his account for what the scenario writes into it; he leaves `all`.
    void firstVisit(const std::string& profile, const std::string& name);
    /// The account that the server keeps for the named player.
    std::optional<server::Account> storedAccount(const std::string& name);
    /// Changes the stored account of every player of that name as `edit` says, while none of them
    /// is signed in; false when the server keeps none.
    bool editAccount(const std::string& name, const std::function<void(server::Account&)>& edit);
    /// Names an error that this scenario expects; a regular expression.
    void expectError(std::string pattern) { expected_.push_back(std::move(pattern)); }
    const std::filesystem::path& folder() const { return folder_; }

    /// Steps the clients a little at a time until the condition holds, for at most `seconds` of
    /// real time. With `keepPace` set, each round of steps lasts at least as long on the clock as
    /// the game time it adds, as a player's game runs; `stepped` is the game time that one round
    /// of `done` adds to the step before it.
    bool stepUntil(const std::vector<DrivenClient*>& clients, double seconds,
                   const std::function<bool()>& done, double stepped = 0);
    /// The same for every client in `all`.
    bool stepAllUntil(double seconds, const std::function<bool()>& done, double stepped = 0) {
        return stepUntil(all, seconds, done, stepped);
    }
    /// Steps every client in `all` until `seconds` of game time have passed on each, and as long
    /// on the clock when the pace is kept: what the game counts, such as an item's pause or the
    /// protection after a spawn, is over afterwards however slowly the machine runs.
    void waitAll(double seconds);
    /// Runs after each step of the clients; a scenario may keep something up here.
    virtual void afterStep() {}

    /// The path of the avatar whose name holds `name` (a clan member's carries his clan's tag).
    static std::optional<std::string> avatarOf(DrivenClient& c, const std::string& name);
    /// The number of avatars on this client, its own among them.
    static int avatars(DrivenClient& c);
    /// Where the object is on this client.
    static std::optional<Point> where(DrivenClient& c, const std::string& path);
    /// Where the named player's avatar is on this client.
    static std::optional<Point> whereIs(DrivenClient& c, const std::string& name);
    /// A number or flag (1 or 0) of the named player's `PlayerScript`; -1000 when it cannot be read.
    static int intField(DrivenClient& c, const std::string& name, const std::string& field);

    /// Every mode that the named map offers is played on it alone, so that a match is on known
    /// ground.
    static void playOnlyOn(DrivenClient& c, const std::string& map);
    /// Presses quick play and joins the team once the map shows the choice; waits for the avatar.
    void quickPlay(DrivenClient& c, const std::string& name, int team);
    /// Sends the named player on its own client to `at`, without waiting: where a blast may throw
    /// it, it need not stay there.
    static void teleport(DrivenClient& own, const std::string& name, Point at);
    /// Teleports the named player on its own client `own` to stand at `at`, and waits until it
    /// stands there, on the ground, on its own client and as every client in `all` sees it.
    bool placeAt(DrivenClient& own, const std::string& name, Point at);
    /// The named player turns with the mouse to face `target` and looks at `height` above it.
    static void face(DrivenClient& c, const std::string& name, Point target, double height);
    /// Puts the shooter at `from` and the target `range` metres on along the level direction
    /// `along`, both standing still and seen there by every client, and the shooter aiming at
    /// `height` above the target's feet.
    bool standOff(DrivenClient& shooter, const std::string& shooterName, DrivenClient& target,
                  const std::string& targetName, double range, double height, Point from = kYardSpot,
                  Point along = {1, 0, 0});
    /// One shot: the shooter presses `key` for one step, and the games run while the victim's own
    /// client is watched. Each fall of the victim's health is one entry, in order. The watch waits
    /// `window` seconds for a fall (as long as a projectile may fly) and goes on `settle` seconds
    /// past each fall; with `wholeWindow` it lasts at least the whole window, so that a late second
    /// hit shows too. `look` runs after every step, for what else the caller notes.
    std::vector<int> shootAndWatch(DrivenClient& shooter, DrivenClient& victimClient,
                                   const std::string& victim, const std::string& key, double window,
                                   double settle, bool wholeWindow, const std::function<void()>& look = {});
    /// A number or flag (1 or 0) of a component's field; -1000 when it cannot be read.
    static double number(DrivenClient& c, const std::string& path, const std::string& field);
    /// The match clock that the HUD shows, in seconds; -1 when none shows.
    static int clockSeconds(DrivenClient& c);
    /// The number of active objects the client has, all scenes and all depths.
    static int liveObjects(DrivenClient& c);

    /// The clients that play together and are stepped together.
    std::vector<DrivenClient*> all;
    /// Whether stepping keeps the games to the pace of the clock.
    bool keepPace = false;

private:
    std::filesystem::path folder_;
    std::unique_ptr<ServerProcess> server_;
    std::vector<std::unique_ptr<DrivenClient>> clients_;
    std::vector<std::string> expected_;
    std::vector<std::string> serverArgs_;
};

}  // namespace vexa::testing
