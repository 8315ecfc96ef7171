#include "apps/shared/GameHost.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "apps/shared/Registration.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/navigation/NavComponents.h"
#include "engine/net/WebClient.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa {

namespace fs = std::filesystem;

namespace {

fs::path xdgFolder(const char* variable, const char* fallback) {
    if (const char* v = std::getenv(variable); v && *v) return fs::path(v);
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / fallback;
    return fs::current_path();
}

fs::path programFolder() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

}  // namespace

fs::path defaultPackagesFolder() {
    fs::path bin = programFolder();
    for (const fs::path& candidate :
         {bin / "../packages", bin / "../share/vexa/packages", bin / "packages"}) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec);
    }
    return bin / "../packages";
}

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
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (!size.empty()) {
        int w = 0, h = 0;
        char x = 0;
        std::istringstream in(size);
        if (!(in >> w >> x >> h) || x != 'x' || w < 320 || h < 240 || w > 8192 || h > 8192) {
            std::fprintf(stderr, "%s: --size wants WxH, such as 1280x720\n", argv[0]);
            return 2;
        }
        options.size = {w, h};
    }
    options.dataDir = dataDir;
    if (options.profile.empty() || options.profile.find_first_of("/\\.") != std::string::npos) {
        std::fprintf(stderr, "%s: --profile wants a plain name\n", argv[0]);
        return 2;
    }
    return -1;
}

GameHost::GameHost(GameOptions options) : options_(std::move(options)) {
    dataDir_ =
        options_.dataDir.empty() ? xdgFolder("XDG_DATA_HOME", ".local/share") / "vexa" : options_.dataDir;
    dataDir_ /= options_.profile;
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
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
    runtime_->addHook(Stage::outside, [this] { web_->poll(); });
    navigation_ = std::make_unique<Navigation>(*runtime_);
    animation_ = std::make_unique<AnimationSystem>(*runtime_);
}

GameHost::~GameHost() {
    if (preferences_) preferences_->save();
}

bool GameHost::start(const std::string& firstScene) {
    fs::path folder = options_.packages.empty() ? defaultPackagesFolder() : options_.packages;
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
    runtime_->loadScene(firstScene);
    return true;
}

void GameHost::frame(double seconds) { runtime_->frame(seconds); }

}  // namespace vexa
