/*
 * Finds or starts the game server on this machine and keeps it alive while the game runs. The
 * constructor takes a shared file lock, then looks for a port in the data folder and tries it; if
 * nothing answers, it spawns the server program and polls until the port file names a port that
 * accepts connections. The server watches the same lock from its side, which is why the lock comes
 * first and is held until destruction.
 */
#include "apps/shared/LocalServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include <fmt/core.h>

#include "engine/base/Log.h"

extern char** environ;

namespace vexa {

namespace fs = std::filesystem;

namespace {

// Zero stands for every kind of failure: no file, no number, or a value outside 1 to 65535.
int readPort(const fs::path& folder) {
    std::ifstream in(folder / LocalServer::portFile);
    int port = 0;
    if (!(in >> port) || port <= 0 || port > 65535) return 0;
    return port;
}

// Connecting is the whole test; nothing is sent. A port file left by a server that has stopped is
// thus told from a live one.
bool answers(int port) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(s);
    return ok;
}

// Looks beside the running executable, whatever the working directory; if the link cannot be read,
// the working directory is used.
fs::path serverProgram() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (ec ? fs::path(".") : self.parent_path()) / "vexa-server";
}

void startServer(const fs::path& folder) {
    fs::path program = serverProgram();
    if (!fs::exists(program))
        throw std::runtime_error("the local server program is missing: " + program.string());
    std::vector<std::string> args{program.string(), "--local", "--sandbox", "--data-dir", folder.string()};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn. The
    // list ends in a null, as exec requires.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string log = (folder / "server.log").string();
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // The actions run in order, so output is already the log when errors are pointed at it.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session, so that it outlives this game for the others and ignores our terminal.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    // Success only means the process was launched; the constructor waits for its port.
    int rc = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) throw std::runtime_error("cannot start the local server");
}

}  // namespace

LocalServer::LocalServer(fs::path folder) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // Close-on-exec matters here: a server that inherited this descriptor would hold the lock
    // itself and never find it free.
    lock_ = ::open((folder_ / lockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ < 0 || ::flock(lock_, LOCK_SH) != 0)
        throw std::runtime_error("cannot lock " + (folder_ / lockFile).string());
    int port = readPort(folder_);
    if (port == 0 || !answers(port)) {
        // The server takes the old port again when it can, so the file may already be right.
        startServer(folder_);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            // The file is read again each round, since the server may publish a different port
            // from the old one.
            port = readPort(folder_);
            if (port && answers(port)) break;
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("the local server did not start; see " +
                                         (folder_ / "server.log").string());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    url_ = fmt::format("http://127.0.0.1:{}/", port);
    log::info("playing on the local server at {}", url_);
}

LocalServer::~LocalServer() {
    if (lock_ >= 0) ::close(lock_);  // releases the shared lock
}

}  // namespace vexa
