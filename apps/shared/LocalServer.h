#pragma once

#include <filesystem>
#include <string>

namespace vexa {

/// The game's own server on loopback, for a player who names none. It keeps its port in its data
/// folder, because the package cache is keyed by address, and it stops once no local game holds
/// the shared lock that every game takes here.
class LocalServer {
public:
    /// Takes the lock, and starts the server unless one already answers. Throws std::runtime_error
    /// with one line for the user when it cannot.
    explicit LocalServer(std::filesystem::path folder);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    /// "http://127.0.0.1:PORT/"
    const std::string& url() const { return url_; }

    static constexpr const char* portFile = "port";
    static constexpr const char* lockFile = "clients.lock";

private:
    std::filesystem::path folder_;
    std::string url_;
    int lock_ = -1;
};

}  // namespace vexa
