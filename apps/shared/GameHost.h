#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <vector>

#include <glm/glm.hpp>

#include "engine/rooms/RoomRegions.h"
#include "game/core/ServerScript.h"

namespace vexa {

class PackageCache;
class RoomClient;
class RoomNet;
class RoomTransport;
class AnimationSystem;
class AssetLibrary;
class AssetLoaders;
class AudioSystem;
class AudioVoice;
class Display;
class Input;
class LocalServer;
class Physics;
class Navigation;
class Preferences;
class RenderWorld;
class Runtime;
class ServiceQueue;
class TouchKit;
class Window;
struct DeviceServices;
class UISystem;
class WebClient;

/// What `vexa` and `vexa-drive` are told on their command lines.
struct GameOptions {
    std::string server;               ///< game server address; empty: the local one
    std::string profile = "default";  ///< a separate guest with its own preferences
    std::filesystem::path dataDir;    ///< saved data; empty: the XDG data folder
    glm::ivec2 size{1280, 720};
    std::string lang;  ///< "en" or "ru"; empty: the system's
    bool touch = false;
    bool silent = false;             ///< open no sound device (the driver, tests)
    std::filesystem::path packages;  ///< the compiled packages; empty: beside the program
};

/// Reads the options shared by the game's programs. Returns an exit status when the program
/// should end at once (help, version, a bad option), or -1 to go on.
int parseGameOptions(int argc, char** argv, const char* description, GameOptions& options);

/// The game without its window: the runtime with every class registered, the built-in
/// resources loaded, preferences and the first scene. `vexa` adds a window, `vexa-drive` a driver.
class GameHost {
public:
    explicit GameHost(GameOptions options);
    ~GameHost();

    /// Finds the game server (starting the local one when none was named), opens the sound device
    /// if the window has not, loads the built-in package and asks for the first scene; false with
    /// a logged error when any of it fails.
    bool start(const std::string& firstScene = "Entry");
    void frame(double seconds);

    /// Opens the window and draws into it from then on; `headless` draws offscreen, for
    /// pictures without a display. Throws RenderError with one line for the user.
    void openWindow(bool headless);
    bool hasWindow() const { return window_ != nullptr; }
    /// True once the window was closed or the game asked to quit.
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    Runtime& runtime() { return *runtime_; }
    AssetLibrary& library() { return *library_; }
    Preferences& preferences() { return *preferences_; }
    WebClient& web() { return *web_; }
    Input& input() { return *input_; }
    Display* display() { return display_.get(); }
    Window* window() { return window_.get(); }
    UISystem& ui() { return *ui_; }
    const GameOptions& options() const { return options_; }
    /// The game server's address, known once `start` has run: "http://HOST:PORT/".
    const std::string& serverUrl() const { return serverUrl_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // used by the hostile-peer tests
    /// Puts a layer between the room client and each connection it opens from now on.
    using RoomTransportLayer = std::function<std::unique_ptr<RoomTransport>(std::unique_ptr<RoomTransport>)>;
    void wrapRoomTransport(RoomTransportLayer layer) { roomTransportLayer_ = std::move(layer); }

private:
    void openAudio();

    GameOptions options_;
    std::filesystem::path dataDir_;
    std::unique_ptr<WebClient> web_;  // outlives the runtime, whose callbacks may still send requests
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<AssetLoaders> loaders_;
    std::unique_ptr<AssetLibrary> library_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<RenderWorld> renderWorld_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<TouchKit> touchKit_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<ServiceQueue> serviceQueue_;
    std::unique_ptr<PackageCache> packageCache_;
    std::unique_ptr<ClientSettings> clientSettings_;
    std::unique_ptr<RoomRegions> regions_;
    std::unique_ptr<RoomServiceSettings> roomSettings_;
    std::unique_ptr<RoomClient> rooms_;
    std::unique_ptr<RoomNet> roomNet_;
    std::unique_ptr<DeviceServices> services_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Display> display_;
    bool quit_ = false;
    std::unique_ptr<Navigation> navigation_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<LocalServer> localServer_;
    std::string serverUrl_;
    std::unique_ptr<UISystem> ui_;         // goes before the runtime it serves
    std::unique_ptr<AudioVoice> uiVoice_;  // the buttons' clicks
    // used by the hostile-peer tests
    RoomTransportLayer roomTransportLayer_;
};

/// The client's shipped settings with every address made whole against the game server's:
/// content bases and room regions may be written relative to it.
struct ShippedClientSettings {
    ClientSettings client;
    std::vector<RoomRegion> regions;
    RoomServiceSettings rooms;
};
/// Throws std::runtime_error with one line when the file is missing or does not read.
ShippedClientSettings readClientSettings(const std::filesystem::path& file, const std::string& serverUrl);

/// The folder that holds the compiled packages: beside the program, or in the build tree.
std::filesystem::path defaultPackagesFolder();

}  // namespace vexa
