#pragma once

#include <memory>
#include <string>

#include "server/http/GameServer.h"

namespace vexa::server {

/// What the program's command line decides about the game server.
struct GameServerOptions {
    std::string dataDir;
    bool sandbox = false;
    std::string settingsFile;  ///< optional: overrides the shipped settings
};

/// Reads the shipped settings, then the given file and the environment, loads and checks the
/// catalogue and opens the accounts. Throws with a one-line reason when any of it fails.
std::shared_ptr<GameServer> makeGameServer(const GameServerOptions& options);

/// The shipped settings file and catalogue.
std::string shippedSettingsPath();
std::string shippedCataloguePath();

}  // namespace vexa::server
