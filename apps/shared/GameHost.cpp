/*
 * Builds the whole game around one Runtime and tears it down again. The constructor creates the
 * modules and hands them to the runtime by reference, so the host owns them and the runtime and
 * its components only look them up. openWindow adds the display, while start settles the server
 * address, reads the client settings, loads the built-in package and asks for the first scene;
 * after that the caller drives everything through frame. Window events and the device services
 * report a wish to quit through one shared flag, which the caller polls. Construction order
 * matters, since later modules take references to earlier ones, and the destructor undoes it by
 * hand.
 */
#include "apps/shared/GameHost.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <CLI/CLI.hpp>

#include "apps/shared/LocalServer.h"
#include "apps/shared/Registration.h"
#include "common/CommandLine.h"
#include "common/Installed.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/PackageCache.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/device/DeviceFrame.h"
#include "engine/device/StandIns.h"
#ifdef __EMSCRIPTEN__
#include "engine/device/WebServices.h"
#endif
#include "engine/input/Input.h"
#include "engine/input/InputFrame.h"
#include "engine/input/TouchKit.h"
#include "engine/navigation/NavComponents.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "engine/physics/Physics.h"
#include "engine/render/Display.h"
#include "engine/render/Font.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Window.h"
#include "engine/rooms/RoomClient.h"
#include "engine/rooms/RoomNet.h"
#include "engine/rooms/RoomRegions.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/UISystem.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"

namespace vexa {

namespace fs = std::filesystem;

namespace {

// An environment variable that is set but empty counts as unset. A set variable is used as it
// stands, while the fallback is appended to HOME only: with HOME=/home/u and ".cache" the result
// is /home/u/.cache. With neither, the working directory serves.
fs::path xdgFolder(const char* variable, const char* fallback) {
    if (const char* v = std::getenv(variable); v && *v) return fs::path(v);
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / fallback;
    return fs::current_path();
}

/// What the immediate GUI reads of the player's input this frame: the first finger where one is
/// down, so that a tap clicks, else the mouse. The GUI counts pixels from the top-left corner.
GuiInput guiInputOf(const Input& input) {
    GuiInput g;
    const float height = static_cast<float>(input.screenSize().y);
    // When the mouse stands in for a finger, the mouse branch is taken, so the real buttons and
    // pointer still reach the GUI.
    const bool touching = input.touchCount() > 0 && !input.mouseIsFinger();
    const glm::vec2 pointer = touching ? input.touches()[0].position : input.mousePosition();
    // Input measures y from the bottom and the GUI from the top: on a screen 720 high, y = 700
    // becomes 20.
    g.mouse = {pointer.x, height - pointer.y};
    if (touching) {
        const TouchPhase phase = input.touches()[0].phase;
        // A lifted finger is still listed in its last phase. Reporting the button as up at that
        // finger's position lets the GUI see the release where the tap ended.
        g.buttons[0] = phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
    } else {
        g.buttons[0] = input.key(KeyCode::Mouse0);
        g.buttons[1] = input.key(KeyCode::Mouse1);
        g.buttons[2] = input.key(KeyCode::Mouse2);
    }
    g.wheel = input.wheel();
    g.control = input.key(KeyCode::LeftControl) || input.key(KeyCode::RightControl);
    g.shift = input.key(KeyCode::LeftShift) || input.key(KeyCode::RightShift);
    return g;
}

/// "assets/" against "http://host:port/" gives "http://host:port/assets/"; full addresses stay.
std::string against(const std::string& base, const std::string& address) {
    // Anything with a scheme is already whole. Otherwise one leading slash is dropped, because the
    // base is expected to end in one: "/assets/" and "assets/" give the same address.
    if (address.find("://") != std::string::npos) return address;
    return base + (address.rfind('/', 0) == 0 ? address.substr(1) : address);
}

}  // namespace

// The file is read once and parsed twice: ClientSettings takes its own fields from the text, then
// the room settings and regions are picked out of the same JSON. The server address must end in a
// slash, as start makes sure, or the joined addresses run together.
ShippedClientSettings readClientSettings(const fs::path& file, const std::string& serverUrl) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("the client settings are missing: " + file.string());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ShippedClientSettings out;
    try {
        out.client = ClientSettings::fromJson(text);
        for (std::string& path : out.client.assetPaths) path = against(serverUrl, path);
        out.client.phpServer = serverUrl;
        const Json json = Json::parse(text);
        // Both keys are optional; without them the defaults of RoomServiceSettings stand.
        if (const Json* version = json.find("roomVersion")) out.rooms.version = version->asString();
        if (const Json* best = json.find("autoBestRegion")) out.rooms.autoBestRegion = best->asBool();
        std::string wsBase = serverUrl;
        if (wsBase.rfind("https://", 0) == 0)
            wsBase = "wss://" + wsBase.substr(8);
        else if (wsBase.rfind("http://", 0) == 0)
            wsBase = "ws://" + wsBase.substr(7);
        if (const Json* regions = json.find("regions"))
            for (const Json& r : regions->items())
                out.regions.push_back({r.at("name").asString(), against(wsBase, r.at("url").asString())});
    } catch (const std::exception& e) {
        // Every failure of parsing or of a missing value is rethrown with the file's path, so that
        // the caller can log a single line that tells where to look.
        throw std::runtime_error("the client settings do not read: " + file.string() + ": " + e.what());
    }
    return out;
}

// Tries the places in order and returns the first that is a folder. When none is, the first
// candidate is returned all the same, so that start fails on opening the package and its message
// names a path.
fs::path defaultPackagesFolder() {
    fs::path bin = installed::programFolder();
    for (const fs::path& candidate :
         {bin / "../packages", bin / "../share/vexa/packages", bin / "packages"}) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec);
    }
    return bin / "../packages";
}

// Options are checked after parsing, and the result goes into the caller's struct, whose initial
// values are the defaults. A status from parseCommandLine ends the program as it is, a value
// refused here gives 2, and -1 means go on.
int parseGameOptions(int argc, char** argv, const char* description, GameOptions& options) {
    CLI::App app{description};
    app.set_version_flag("--version", VEXA_VERSION);
    std::string size;
    std::string dataDir;
    app.add_option("--server", options.server, "Game server address (default: a local server)");
    app.add_option("--profile", options.profile, "A separate guest with its own preferences");
    app.add_option("--data-dir", dataDir, "Where saved data goes");
    app.add_option("--size", size, "Window size, WxH");
    app.add_option("--lang", options.lang, "Language")->check(CLI::IsMember({"en", "ru"}));
    app.add_flag("--touch", options.touch, "Let the mouse act as a finger");
    const std::string program = fs::path(argv[0]).filename().string();
    if (const auto status = parseCommandLine(app, argc, argv, program)) return *status;
    if (!size.empty()) {
        // "1280x720" reads as 1280, 'x', 720. Sizes run from 320x240 up to 8192 a side, both ends
        // included; without --size the struct keeps its own default.
        int w = 0, h = 0;
        char x = 0;
        std::istringstream in(size);
        if (!(in >> w >> x >> h) || x != 'x' || w < 320 || h < 240 || w > 8192 || h > 8192) {
            std::fprintf(stderr, "%s: --size wants WxH, such as 1280x720\n", program.c_str());
            return 2;
        }
        options.size = {w, h};
    }
    options.dataDir = dataDir;
    // The profile becomes one folder name below the data directory. Separators and dots are
    // refused so that a name such as "../other" cannot lead out of it, and an empty name would put
    // the files in the shared parent.
    if (options.profile.empty() || options.profile.find_first_of("/\\.") != std::string::npos) {
        std::fprintf(stderr, "%s: --profile wants a plain name\n", program.c_str());
        return 2;
    }
    return -1;
}

GameHost::GameHost(GameOptions options) : options_(std::move(options)) {
    // Each profile gets its own folder under the chosen root. With no --data-dir, no XDG_DATA_HOME
    // and HOME=/home/u, the default profile lands in /home/u/.local/share/vexa/default.
    dataDir_ =
        options_.dataDir.empty() ? xdgFolder("XDG_DATA_HOME", ".local/share") / "vexa" : options_.dataDir;
    dataDir_ /= options_.profile;
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    // Types come before the runtime that is built over them, and the loaders are filled before the
    // library that uses them.
    registerAllTypes(types());
    runtime_ = std::make_unique<Runtime>(types());
    loaders_ = std::make_unique<AssetLoaders>();
    addAllLoaders(*loaders_, *runtime_);
    library_ = std::make_unique<AssetLibrary>(*runtime_, *loaders_);
    runtime_->setContent(library_.get());
    preferences_ = std::make_unique<Preferences>(dataDir_, "preferences.json");
    runtime_->provide(*preferences_);
    runtime_->provide(*library_);
    web_ = std::make_unique<WebClient>();
    runtime_->provide(*web_);
    // Answers to web requests are handled when the runtime reaches this stage, so a request makes
    // progress only while frames run.
    runtime_->addHook(Stage::outside, [this] { web_->poll(); });
    navigation_ = std::make_unique<Navigation>(*runtime_);
    animation_ = std::make_unique<AnimationSystem>(*runtime_);
    renderWorld_ = std::make_unique<RenderWorld>(*runtime_);
    // The quality level the player chose last is kept with the preferences, like every setting.
    renderWorld_->setQualityLevel(preferences_->getInt("engine.quality", renderWorld_->qualityLevel()));
    // Set after the stored level has been applied, so that restoring it does not count as a change
    // by the player.
    renderWorld_->onQualityChanged = [this](int level) { preferences_->setInt("engine.quality", level); };
    physics_ = std::make_unique<Physics>(*runtime_);
    Input::Settings inputSettings{.mouseIsFinger = options_.touch};
#ifdef __EMSCRIPTEN__
    // A phone's browser says it has a touch screen; the first match then shows the touch controls.
    inputSettings.touchScreen = BrowserDevice().hasTouchScreen();
#endif
    input_ = std::make_unique<Input>(inputSettings);
    touchKit_ = std::make_unique<TouchKit>();
    // Closing the window only raises the flag; the caller's loop decides when to stop. A resize
    // goes to the input at once, since pointer positions are measured against the screen size.
    attachInput(*runtime_, *input_, *touchKit_, [this](const WindowEvent& e) {
        if (e.kind == WindowEvent::Kind::Quit) quit_ = true;
        if (e.kind == WindowEvent::Kind::Resized) input_->setScreenSize({e.width, e.height});
    });
    // Until a window opens, the requested size stands in for the real one, which also serves a
    // host that runs without a window.
    input_->setScreenSize(options_.size);
    serviceQueue_ = std::make_unique<ServiceQueue>();
    // The cache lies outside the profile's folder, so profiles share what has been downloaded.
    packageCache_ =
        std::make_unique<PackageCache>(xdgFolder("XDG_CACHE_HOME", ".cache") / "vexa" / "packages");
    runtime_->provide(*packageCache_);
    // The stand-ins for money and identities work only against a server that says it is a
    // sandbox; the answer is asked for each time, since the server may be another by then.
    SandboxCheck sandbox = [this](std::function<void(bool)> answer) {
        // No address is known before start has run, so the answer is no and nothing is sent.
        if (serverUrl_.empty()) return answer(false);
        auto request = WebRequest::get(serverUrl_ + "sandbox");
        request->onDone([answer](WebRequest& r) { answer(r.ok() && r.text() == "1"); });
        web_->start(request);
    };
    services_ = std::make_unique<DeviceServices>(makeStandInServices(
        {.queue = serviceQueue_.get(), .sandbox = std::move(sandbox), .profileDir = dataDir_}));
#ifdef __EMSCRIPTEN__
    services_->device = std::make_unique<BrowserDevice>();
    services_->hostPage = std::make_unique<WebHostPage>(*serviceQueue_);
#else
    services_->device = std::make_unique<DesktopDevice>(
        DesktopDevice::Settings{.quit = [this] { quit_ = true; },
                                .touchScreen = [this] { return options_.touch; },
                                .language = options_.lang});
#endif
    attachDeviceServices(*runtime_, *services_, *serviceQueue_);
    // The room service keeps wall-clock time: its peers and its server do not wait for our frames.
    rooms_ = std::make_unique<RoomClient>(
        [start = std::chrono::steady_clock::now()] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        },
        [this]() -> std::unique_ptr<RoomTransport> {
            // The layer is looked up for each new connection, not once here, so one set through
            // wrapRoomTransport after construction still applies to the connections that follow.
            auto transport = makeWebSocketTransport();
            return roomTransportLayer_ ? roomTransportLayer_(std::move(transport)) : std::move(transport);
        });
    rooms_->setBanCheck([](const std::string& userId) { return Vexa::IsBanned(userId); });
    roomNet_ = std::make_unique<RoomNet>(*runtime_, *rooms_, [](std::string_view name) -> Template* {
        return Vexa::Load<Template>(name).tryGet();
    });
    runtime_->provide(*rooms_);
    runtime_->provide(*roomNet_);
    ui_ = std::make_unique<UISystem>(*runtime_);
    // The interface holds plain pointers to the input and the touch kit, so it has to go before
    // either of them.
    ui_->setInput(input_.get());
    ui_->setTouchKit(touchKit_.get());
    ui_->setScreenSize(options_.size);
    // Buttons click through one flat voice, made when the sound device opens.
    ui_->playSound = [this](const std::string& sound) {
        // An unknown clip or a sound device that is not open yet leaves the click silent. As there
        // is a single voice, each click sets its clip anew.
        auto clip = library_->findAsset(std::type_index(typeid(AudioClip)), sound).as<AudioClip>();
        if (!clip || !uiVoice_) return;
        uiVoice_->setClip(*clip);
        uiVoice_->play();
    };
}

void GameHost::openWindow(bool headless) {
    // A second call changes nothing, even with another value of headless.
    if (window_) return;
    window_ = std::make_unique<Window>(WindowSettings{.size = options_.size, .headless = headless});
    // The console and overlays write Cyrillic too, so they use the game's own typeface.
    const fs::path playFont = "/usr/share/fonts/truetype/play/Play-Regular.ttf";
    // The error code form of exists keeps a failed lookup from throwing; without the typeface the
    // display gets an empty path.
    std::error_code ec;
    display_ = std::make_unique<Display>(*runtime_, *renderWorld_, *window_,
                                         fs::exists(playFont, ec) ? playFont.string() : std::string());
    // The drawable size can differ from the size asked for, on a high-density screen for example,
    // so input and interface both take the window's own figure over the one set at construction.
    input_->setScreenSize(window_->drawableSize());
    // One step before the GUI's own order within the draw stage, so that the GUI reads this
    // frame's input and not the last one's. The hook lives as long as the runtime, hence its check
    // that the display still exists.
    runtime_->addHook(
        Stage::draw,
        [this] {
            if (display_) display_->guiInput = guiInputOf(*input_);
        },
        Display::guiOrder - 1);
    ui_->setRenderer(&display_->renderer());
    ui_->setScreenSize(window_->drawableSize());
    runtime_->provide(*window_);
    openAudio();
}

// Called from both openWindow and start; whichever comes first opens the device and the other
// returns at once. A host without a window thus still gets its audio.
void GameHost::openAudio() {
    // Opened once the window is known to work: a game that cannot show itself says so in one
    // line, without the sound device's messages before it.
    if (audio_) return;
    AudioSystem::Settings settings{.silent = options_.silent};
#ifdef __EMSCRIPTEN__
    // Opened before the player's first gesture, the browser's sound would start held and warn.
    settings.mayOpen = pageHasBeenActive;
#endif
    audio_ = std::make_unique<AudioSystem>(std::move(settings));
    attachAudio(*runtime_, *audio_);
    uiVoice_ = audio_->createVoice();
}

GameHost::~GameHost() {
    // Saved before anything is torn down, while the preferences and their folder are certainly
    // there.
    if (preferences_) preferences_->save();
    // The scene goes first, while the modules its components use still exist; then the modules,
    // newest first, while the runtime they hooked into still exists.
    runtime_->shutdown();
    Vexa::reset();
    // The interface goes before the input, touch kit and display it points at, and the click voice
    // before the audio system that made it.
    ui_.reset();
    uiVoice_.reset();
    display_.reset();
    // The runtime was given a reference to the window in openWindow, so that is taken back before
    // the window is destroyed. A host that never opened one has nothing to withdraw.
    if (window_) runtime_->withdraw(*window_);
    window_.reset();
    services_.reset();
    serviceQueue_.reset();
    // RoomNet refers to the room client and so goes first; the transport factory and layer stay
    // valid until both are gone.
    roomNet_.reset();
    rooms_.reset();
    roomSettings_.reset();
    regions_.reset();
    clientSettings_.reset();
    packageCache_.reset();
    audio_.reset();
    touchKit_.reset();
    input_.reset();
    physics_.reset();
    renderWorld_.reset();
    animation_.reset();
    navigation_.reset();
    // Reset by hand because members die in reverse order of declaration, which would destroy the
    // library, loaders and preferences before the runtime. The local server is left to that later
    // step, so its lock is held until the game is fully down.
    runtime_.reset();
}

// Each step needs the one before: the address completes the client settings, the settings and
// fonts must be in place for the first scene, and loading that scene comes last. A false return
// leaves the host partly set up but fit to be destroyed.
bool GameHost::start(const std::string& firstScene) {
    openAudio();
    if (!options_.server.empty()) {
        serverUrl_ = options_.server;
        if (serverUrl_.back() != '/') serverUrl_ += '/';
    } else {
#ifdef __EMSCRIPTEN__
        log::error("the browser edition needs the address of the server that serves it");
        return false;
#else
        // The local server is shared by every profile on this machine.
        fs::path folder = options_.dataDir.empty()
                              ? xdgFolder("XDG_DATA_HOME", ".local/share") / "vexa" / "server"
                              : options_.dataDir / "server";
        try {
            // This may block for some seconds while the server comes up, and throws if it does
            // not.
            localServer_ = std::make_unique<LocalServer>(folder);
            serverUrl_ = localServer_->url();
        } catch (const std::exception& e) {
            log::error("{}", e.what());
            return false;
        }
#endif
    }
    try {
        ShippedClientSettings shipped = readClientSettings(
            installed::shippedPath("content", VEXA_CONTENT_DIR) / "settings" / "client.json", serverUrl_);
        clientSettings_ = std::make_unique<ClientSettings>(std::move(shipped.client));
        runtime_->provide(*clientSettings_);
        // The regions keep using the preferences, which outlive them.
        regions_ = std::make_unique<RoomRegions>(std::move(shipped.regions), *preferences_);
        runtime_->provide(*regions_);
        roomSettings_ = std::make_unique<RoomServiceSettings>(std::move(shipped.rooms));
        runtime_->provide(*roomSettings_);
    } catch (const std::exception& e) {
        log::error("{}", e.what());
        return false;
    }
    fs::path folder = options_.packages.empty() ? defaultPackagesFolder() : options_.packages;
    // The packages beside the program carry their revision: packages downloaded from the server
    // are kept under it, so a changed set of packages is fetched again rather than read stale.
    if (std::ifstream revision(folder / "revision"); revision) {
        // The file can only raise the revision: with 7 in the settings, a 9 here gives 9, while a
        // 5 or text that is no number leaves 7.
        int value = 0;
        if (revision >> value && value > clientSettings_->assetRevision)
            clientSettings_->assetRevision = value;
    }
    fs::path builtIn = folder / "builtin.vxp";
    std::ifstream in(builtIn, std::ios::binary);
    if (!in) {
        log::error("the built-in resources are missing: {}", builtIn.string());
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        library_->setBuiltIn(Package::fromBytes("builtin", std::move(bytes)));
    } catch (const PackageError& e) {
        log::error("{}", e.what());
        return false;
    }
    // The interface's typeface and sprites come with the built-in resources.
    auto font = library_->loadBuiltIn("Play", AssetKind::Font).as<Font>();
    // The bold face is not part of the check below; when it is absent the interface is simply
    // given a null for it.
    auto bold = library_->loadBuiltIn("PlayBold", AssetKind::Font).as<Font>();
    auto atlas = library_->loadBuiltIn("UI", AssetKind::Sprites).as<SpriteAtlas>();
    if (!font || !atlas) log::error("the built-in resources lack the interface's typeface or sprites");
    ui_->setDefaultFont(font.tryGet());
    ui_->setBoldFont(bold.tryGet());
    ui_->setDefaultAtlas(atlas.tryGet());
    // The game's registry reaches the scene through the runtime it runs in.
    Vexa::attach(*runtime_);
    runtime_->loadScene(firstScene);
    return true;
}

// Time comes in from the caller, so a driver can step the game at whatever pace it likes.
void GameHost::frame(double seconds) { runtime_->frame(seconds); }

}  // namespace vexa
