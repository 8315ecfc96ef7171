#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "apps/shared/GameHost.h"
#include "engine/base/Log.h"

namespace vexa::testing {

/// The options of a game host on the build's packages, silent, with its data in `dataDir`. Its
/// server is an address where nothing listens: what these tests do never asks it.
inline GameOptions offlineOptions(const std::filesystem::path& build, std::filesystem::path dataDir) {
    GameOptions options;
    options.server = "http://127.0.0.1:9/";
    options.dataDir = std::move(dataDir);
    options.silent = true;
    options.packages = build / "packages";
    return options;
}

/// The errors and exceptions that the log reports from its making until `stop` or its end.
class LoggedErrors {
public:
    LoggedErrors()
        : receiver_(log::addReceiver([this](std::string_view m, std::string_view, LogKind k) {
              if (k == LogKind::Error || k == LogKind::Exception) errors.emplace_back(m);
          })) {}
    ~LoggedErrors() { stop(); }
    LoggedErrors(const LoggedErrors&) = delete;
    LoggedErrors& operator=(const LoggedErrors&) = delete;

    /// Stops listening; what came before stays in `errors`.
    void stop() {
        if (listening_) log::removeReceiver(receiver_);
        listening_ = false;
    }

    std::vector<std::string> errors;

private:
    int receiver_;
    bool listening_ = true;
};

}  // namespace vexa::testing
