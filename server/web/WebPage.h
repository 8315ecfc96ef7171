#pragma once

#include <string>

#include "server/net/Http.h"

namespace vexa::server {

/// What the browser edition's page is served with.
struct WebPageSettings {
    std::string folder;      ///< the built page: index.html, its scripts and the program
    std::string passPhrase;  ///< written into the page, as the shipped client carries it
    bool sandbox = false;    ///< the page plays the networks' part itself
};

/// Serves the browser edition's host page at "/" and its files under "/web/", compressed when the
/// browser accepts it, with their types, and answers "not modified" for files it already has.
/// Only plain file names of the folder are served.
HttpHandler makeWebPageHandler(WebPageSettings settings);

/// The media type of a page file by its extension; "application/octet-stream" when unknown.
std::string webContentType(std::string_view fileName);
/// Whether a name is one the page handler serves: letters, digits, '.', '-' and '_', not
/// starting with a dot.
bool isServedFileName(std::string_view name);
/// The settings block written into the page, as a script that sets `vexaServer`.
std::string pageSettingsScript(const WebPageSettings& settings);

}  // namespace vexa::server
