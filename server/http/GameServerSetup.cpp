/*
 * Builds a GameServer from layered settings, where the order of the calls decides which source
 * wins: built-in paths, shipped file, optional file, environment, then the command line.
 */
#include "server/http/GameServerSetup.h"

#include <filesystem>

#include "common/Installed.h"
#include "server/catalogue/Catalogue.h"

namespace vexa::server {

std::string shippedSettingsPath() {
    return (installed::shippedPath("content", VEXA_CONTENT_DIR) / "settings" / "server.json").string();
}
std::string shippedCataloguePath() {
    return (installed::shippedPath("content", VEXA_CONTENT_DIR) / "catalogue" / "catalogue.json").string();
}

std::shared_ptr<GameServer> makeGameServer(const GameServerOptions& options) {
    ServerSettings settings;
    settings.cataloguePath = shippedCataloguePath();
    settings.contentDir = installed::shippedPath("packages", VEXA_SERVED_PACKAGES).string();
    settings.read(shippedSettingsPath());
    if (!options.settingsFile.empty()) settings.read(options.settingsFile);
    settings.applyEnvironment();
    // Set after every read, so the command line decides the data folder whatever the files say.
    settings.dataDir = options.dataDir;
    // The option can switch the sandbox on but cannot switch it off.
    settings.sandbox = settings.sandbox || options.sandbox;
    auto catalogue = std::make_shared<const Catalogue>(Catalogue::load(settings.cataloguePath));
    return std::make_shared<GameServer>(std::move(settings), std::move(catalogue));
}

}  // namespace vexa::server
