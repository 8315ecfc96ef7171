#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace vexa::server {

/// What the game server is told at start. Every key has a shipped default in the settings file;
/// VEXA_PASS_PHRASE overrides the pass phrase.
struct ServerSettings {
    std::string passPhrase;             ///< shared with every client; its digest signs requests and answers
    std::int32_t mox2Addend = 0;        ///< shared integrity constant of the end-of-match report
    std::set<std::int64_t> moderators;  ///< game ids
    bool sandbox = false;               ///< accept the stand-ins' identities, receipts and payments
    std::string dataDir;                ///< holds the account database
    std::string contentDir;             ///< built content packages, served under /assets/
    std::string cataloguePath;
    /// Script address (without the leading "/") to the browser network it serves; "" for phones.
    std::map<std::string, std::string> scripts = {{"mainScript.php", ""}};
    /// Origins of host pages on other sites that may call the scripts with the player's cookie.
    std::set<std::string> allowedOrigins;

    /// Reads a settings file in JSON; keys left out keep the values already set.
    void read(const std::string& path);
    /// Applies VEXA_PASS_PHRASE when it is set.
    void applyEnvironment();
};

}  // namespace vexa::server
