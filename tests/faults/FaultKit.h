#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vexa::faults {

/// A real `vexa-server --sandbox` on loopback with its own data folder and a known pass phrase.
/// It is stopped by SIGKILL, as a crash or a power cut would stop it.
class Server {
public:
    static constexpr const char* kPassPhrase = "fault phrase";

    /// Starts on `port` (0 picks one).
    explicit Server(const std::filesystem::path& dataDir, std::uint16_t port = 0);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool running() const { return port_ != 0; }
    std::uint16_t port() const { return port_; }
    void killHard();
    /// Caps the size of every file the running server writes (0 lifts the cap): a write past
    /// it fails as on a full disk.
    bool limitFileSize(std::uint64_t bytes);
    /// The program's standard error so far.
    std::string errors() const;

private:
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
    std::filesystem::path errorLog_;
};

/// One HTTP exchange on a fresh connection; nullopt when no whole answer came (refused, reset,
/// cut off or timed out).
struct Reply {
    int status = 0;
    std::string headers;  ///< as sent, without the status line
    std::string body;
};
std::optional<Reply> httpExchange(std::uint16_t port, const std::string& request,
                                  std::chrono::milliseconds timeout = std::chrono::seconds(10));

/// A guest player speaking the game server's script protocol, as the client signs it.
class Player {
public:
    Player(std::uint16_t port, int number) : port_(port), number_(number) {}
    void setPort(std::uint16_t port) { port_ = port; }

    /// Signs in as this number's guest; false when no login answer came.
    bool signIn();
    /// A signed POST with the player's id and token; nullopt when no whole answer came.
    std::optional<Reply> post(std::map<std::string, std::string> fields);
    /// A signed GET of a request code, proven by the login's cookie.
    std::optional<Reply> get(int code);
    std::int64_t id() const { return id_; }

private:
    std::uint16_t port_;
    int number_;
    std::int64_t id_ = 0;
    std::string token_;
    std::string cookie_;
};

/// A scratch folder named after the process, removed at the end.
class TempDir {
public:
    explicit TempDir(const std::string& name);
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::filesystem::path binary(const std::string& name);

}  // namespace vexa::faults
