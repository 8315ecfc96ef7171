/*
 * Fills the server's settings from a JSON file and then from the environment. Each key found
 * replaces its field and the others keep their values, so applyEnvironment has to run after read
 * for its pass phrase to win.
 */
#include "server/http/ServerSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace vexa::server {

void ServerSettings::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("{}: cannot be read", path));
    std::stringstream text;
    text << in.rdbuf();
    try {
        // The arguments mean no callback, exceptions on bad input, and comments allowed in the
        // file.
        auto root = nlohmann::json::parse(text.str(), nullptr, true, true);
        if (root.contains("passPhrase")) passPhrase = root.at("passPhrase").get<std::string>();
        if (root.contains("mox2Addend")) mox2Addend = root.at("mox2Addend").get<std::int32_t>();
        if (root.contains("moderators")) moderators = root.at("moderators").get<std::set<std::int64_t>>();
        if (root.contains("sandbox")) sandbox = root.at("sandbox").get<bool>();
        if (root.contains("dataDir")) dataDir = root.at("dataDir").get<std::string>();
        if (root.contains("contentDir")) contentDir = root.at("contentDir").get<std::string>();
        if (root.contains("catalogue")) cataloguePath = root.at("catalogue").get<std::string>();
        if (root.contains("allowedOrigins"))
            allowedOrigins = root.at("allowedOrigins").get<std::set<std::string>>();
        // Replaces the whole map, so a file that has this key must list mainScript.php itself to
        // keep it.
        if (root.contains("scripts")) scripts = root.at("scripts").get<std::map<std::string, std::string>>();
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's own message quotes the text around the fault, which may be the pass phrase.
        throw std::runtime_error(fmt::format("{}: not valid JSON near byte {}", path, e.byte));
    } catch (const nlohmann::json::exception& e) {
        // Reached when a value has the wrong type. Keys read before it have already been assigned.
        throw std::runtime_error(fmt::format("{}: {}", path, e.what()));
    }
}

void ServerSettings::applyEnvironment() {
    // An empty variable counts as unset.
    if (const char* phrase = std::getenv("VEXA_PASS_PHRASE"); phrase && *phrase) passPhrase = phrase;
}

}  // namespace vexa::server
