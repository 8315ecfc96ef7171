#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"

namespace vexa {

class GameHost;
class Runtime;

/// Steers a game through text commands, one a line, each answered with one line of JSON:
/// `{"ok":true,...}` or `{"ok":false,"error":"..."}`. Scenario tests, the tour and the benchmarks
/// drive the game with it. Input goes in where real input does.
class Driver {
public:
    explicit Driver(GameHost& host);
    ~Driver();

    /// Runs one command line and returns its answer.
    Json run(std::string_view line);
    bool quitRequested() const { return quit_; }

    /// Every error logged since the driver started.
    const std::vector<std::string>& errors() const { return errors_; }

    using Command = std::function<Json(std::string_view arguments)>;
    /// Adds a command; modules that bring input, pictures or the console add theirs.
    void add(std::string name, Command command);

    static constexpr double frameSeconds = 1.0 / 60;

private:
    Json step(double seconds);
    Json runUntil(const std::function<bool()>& condition, double seconds, const std::string& what);
    /// Every shown label whose text does not fit its box: path, text and why.
    Json overflowingLabels();
    Json shot(const std::string& file);
    /// step, until, gone and scene: running frames until something has happened.
    void addWaitCommands();
    /// Looking at and arranging objects: tree, get, where, set, send, open and weapon.
    void addStateCommands();
    void addInputCommands();
    /// Commands for the benchmarks: frame times, what drawing cost, the bare level.
    void addMeasureCommands();
    /// The console, lag, pictures, the errors logged, and quitting.
    void addGameCommands();

    GameHost& host_;
    Runtime& runtime_;
    std::map<std::string, Command, std::less<>> commands_;
    std::vector<std::string> errors_;
    int logHandle_ = 0;
    bool quit_ = false;
    /// Wall milliseconds of each frame of the last `step`.
    std::vector<double> frameMs_;
    struct SceneRoots;
    /// The root objects of each scene as it was loaded, shared with the runtime's load listener.
    std::shared_ptr<SceneRoots> sceneRoots_;
};

/// Splits off the first word of a command's arguments.
std::pair<std::string, std::string_view> firstWord(std::string_view text);

}  // namespace vexa
