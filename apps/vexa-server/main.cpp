// vexa-server: accounts, content, rooms and the browser page on one port.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>

#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include "common/CommandLine.h"
#include "common/Installed.h"
#include "server/http/GameServerSetup.h"
#include "server/net/Front.h"
#include "server/rooms/Relay.h"
#include "server/web/WebPage.h"

namespace {

using namespace vexa::server;

struct Options {
    std::string listen = "127.0.0.1:8420";
    std::string dataDir;
    std::string settingsFile;
    std::string webDir =
        vexa::installed::shippedPath("web", VEXA_WEB_DIR).string();  ///< the browser edition's built page
    bool sandbox = false;
    bool local = false;  ///< started by a local game: keep the port, stop when no game is left
    bool listenGiven = false;
    int daysAhead = 0;  ///< sandbox only: the server's date runs this many days ahead
    RelaySettings relay;
};

/// A server that a local game started: it reuses the port it had, so that the games' package
/// caches stay valid, and it stops once no game holds the shared lock in its data folder.
class LocalLease {
public:
    explicit LocalLease(const std::filesystem::path& folder) : folder_(folder) {}

    std::optional<std::uint16_t> previousPort() const {
        std::ifstream in(folder_ / "port");
        int port = 0;
        if (in >> port && port > 0 && port <= 65535) return static_cast<std::uint16_t>(port);
        return std::nullopt;
    }
    void publish(std::uint16_t port) const {
        std::filesystem::path temp = folder_ / "port.part";
        std::ofstream(temp, std::ios::trunc) << port << "\n";
        std::error_code ec;
        std::filesystem::rename(temp, folder_ / "port", ec);
    }
    /// True when no game holds the lock; a game that is starting takes it before it asks.
    bool abandoned() const {
        int fd = ::open((folder_ / "clients.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // A data folder that has gone away has no games left to serve.
        if (fd < 0) return errno == ENOENT;
        bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return free;
    }

private:
    std::filesystem::path folder_;
};

/// The server's parts besides the relay: the HTTP handlers in the order they are asked, and the
/// token checker the relay asks. The game server keeps the accounts open while they run.
struct ServerParts {
    std::shared_ptr<GameServer> game;
    std::vector<HttpHandler> handlers;
    std::shared_ptr<TokenChecker> tokens;
};

ServerParts buildParts(const Options& options) {
    ServerParts parts;
    parts.game = makeGameServer({options.dataDir, options.sandbox, options.settingsFile});
    if (options.daysAhead != 0) {
        const std::int64_t ahead = static_cast<std::int64_t>(options.daysAhead) * 86400;
        parts.game->setClock([ahead] {
            return std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count() +
                   ahead;
        });
    }
    parts.handlers.push_back(parts.game->handler());
    const ServerSettings& settings = parts.game->settings();
    parts.handlers.push_back(makeWebPageHandler({options.webDir, settings.passPhrase, settings.sandbox}));
    parts.tokens = parts.game->tokenChecker();
    return parts;
}

std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vexa-server";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/vexa-server";
    return "vexa-server-data";
}

/// Splits HOST:PORT; the host may be a bracketed IPv6 address.
std::optional<std::pair<std::string, std::uint16_t>> splitListen(const std::string& text) {
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return std::nullopt;
    std::string host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    std::string portText = text.substr(colon + 1);
    if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    int port = std::stoi(portText);
    if (port > 65535) return std::nullopt;
    return std::make_pair(host, static_cast<std::uint16_t>(port));
}

int run(const Options& options) {
    if (options.daysAhead != 0 && !options.sandbox) {
        fmt::print(stderr, "vexa-server: --days-ahead is for a --sandbox server only\n");
        return 2;
    }
    auto address = splitListen(options.listen);
    if (!address) {
        fmt::print(stderr, "vexa-server: --listen wants HOST:PORT, not {}\n", options.listen);
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        fmt::print(stderr, "vexa-server: cannot use the data directory {}: {}\n", options.dataDir,
                   ec.message());
        return 1;
    }

    // SIGTERM and SIGINT are taken by sigwait below; every thread inherits the block.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    ServerParts parts;
    try {
        parts = buildParts(options);
    } catch (const std::exception& e) {
        fmt::print(stderr, "vexa-server: {}\n", e.what());
        return 1;
    }
    Relay relay(options.relay, *parts.tokens);
    FrontSettings frontSettings;
    frontSettings.host = address->first;
    frontSettings.port = address->second;
    frontSettings.maxMessageBytes = options.relay.wire.maxMessageBytes;
    frontSettings.handshakeSeconds = options.relay.room.helloTimeout;
    frontSettings.socketThreads = options.relay.threads;
    std::optional<LocalLease> lease;
    if (options.local) {
        lease.emplace(options.dataDir);
        if (auto previous = lease->previousPort(); previous && !options.listenGiven)
            frontSettings.port = *previous;
    }
    auto handlers = std::move(parts.handlers);
    auto front = std::make_unique<Front>(frontSettings, handlers, relay);
    relay.attach(*front);
    try {
        front->start();
    } catch (const std::exception& e) {
        if (!lease || frontSettings.port == 0) {
            fmt::print(stderr, "vexa-server: {}\n", e.what());
            return 1;
        }
        // The old port is taken: any free one will do, the caches simply fill again.
        frontSettings.port = 0;
        front = std::make_unique<Front>(frontSettings, handlers, relay);
        relay.attach(*front);
        front->start();
    }
    std::string host =
        front->host().find(':') != std::string::npos ? "[" + front->host() + "]" : front->host();
    fmt::print("listening on http://{}:{}/\n", host, front->port());
    std::fflush(stdout);
    if (lease) lease->publish(front->port());

    // A local server looks once a second whether any game is left, after a grace period for the
    // game that started it.
    auto started = std::chrono::steady_clock::now();
    for (;;) {
        timespec wait{1, 0};
        if (sigtimedwait(&stopSignals, nullptr, &wait) > 0) break;
        if (lease && std::chrono::steady_clock::now() - started > std::chrono::seconds(10) &&
            lease->abandoned()) {
            fmt::print("no local game is left; stopping\n");
            break;
        }
    }
    front->stop();
    relay.closeAll();
    return 0;
}

}  // namespace

// Past its setup of options, which throws only on a mistake in the code, every failure is caught.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    Options options;
    options.dataDir = defaultDataDir();
    CLI::App app{"Vexa's server: accounts, content, rooms and the browser page on one port."};
    app.set_version_flag("--version", std::string("vexa-server ") + VEXA_VERSION);
    app.set_config("--config", "", "Read settings from a file (key = value, as the long options)");
    auto* listen =
        app.add_option("--listen", options.listen, "Address and port to serve; port 0 picks a free one")
            ->capture_default_str();
    app.add_option("--data-dir", options.dataDir, "Where accounts and saved data live")
        ->capture_default_str();
    app.add_option("--settings", options.settingsFile,
                   "Game server settings in JSON (moderators, script addresses, ...) over the shipped ones");
    app.add_option("--web-dir", options.webDir, "The browser edition's built page")->capture_default_str();
    app.add_flag("--local", options.local,
                 "Started by a local game: reuse the last port and stop when no local game is left");
    app.add_flag("--sandbox", options.sandbox,
                 "A local server for development: the stand-in sign-ins, stores and payments are trusted");
    app.add_option("--days-ahead", options.daysAhead,
                   "With --sandbox: run the server's date this many days ahead, to see rentals end");
    auto& limits = options.relay;
    app.add_option("--max-frame-bytes", limits.wire.maxMessageBytes, "Largest room message")
        ->capture_default_str();
    app.add_option("--max-messages-per-second", limits.messagesPerSecond,
                   "Frames one room client may send a second")
        ->capture_default_str();
    app.add_option("--max-buffered", limits.room.bufferedPerPlayer, "Buffered messages one player may keep")
        ->capture_default_str();
    app.add_option("--max-objects", limits.room.objectsPerPlayer, "Live objects one player may own")
        ->capture_default_str();
    app.add_option("--max-send-queue-bytes", limits.sendQueueBytes, "Unsent bytes a room client may pile up")
        ->capture_default_str();
    app.add_option("--handshake-seconds", limits.room.helloTimeout,
                   "Seconds a new connection has to finish its handshake and present itself")
        ->capture_default_str();
    app.add_option("--silence-seconds", limits.silenceSeconds, "Seconds a room client may stay silent")
        ->capture_default_str();
    app.add_option("--relay-threads", limits.threads,
                   "Threads that serve the room clients, each its share of the rooms (0: one a processor, "
                   "at most 4)")
        ->check(CLI::Range(0, 64))
        ->capture_default_str();
    if (const auto status = vexa::parseCommandLine(app, argc, argv, "vexa-server")) return *status;
    options.listenGiven = listen->count() > 0;
    if (options.local && !options.listenGiven) options.listen = "127.0.0.1:0";
    // What the server does not handle itself ends it with its message rather than an abort.
    try {
        return run(options);
    } catch (const std::exception& e) {
        fmt::print(stderr, "vexa-server: {}\n", e.what());
        return 1;
    }
}
