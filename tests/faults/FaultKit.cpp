/*
 * Runs the real server program as a child process and speaks HTTP to it over raw loopback sockets,
 * so that a test can kill it or make its writes fail and see what a client would see. The Server
 * constructor forks, then polls the program's output until the ready line gives the port. Player
 * signs requests with a key made from the same pass phrase that the server gets in its
 * environment, and sends them through httpExchange. signIn has to succeed before post or get,
 * which use the id, token and cookie it stores.
 */
#include "tests/faults/FaultKit.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include <fmt/core.h>

#include "common/Signing.h"
#include "tests/ExecArgs.h"
#include "tests/TestPaths.h"
#include "tools/wire/SignedRequest.h"

namespace vexa::faults {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A file that cannot be opened reads as empty, which the start-up polling needs: the child may not
// have created its log yet.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string secret() { return signing::secretFromPhrase(Server::kPassPhrase); }

std::optional<Reply> signedPost(std::uint16_t port, const std::map<std::string, std::string>& fields) {
    std::string body = wire::signedPostBody({fields.begin(), fields.end()}, secret());
    // httpExchange reads until the peer closes, so without "Connection: close" a connection kept
    // open would run into the timeout.
    std::string request = fmt::format(
        "POST /mainScript.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: {}\r\n\r\n{}",
        body.size(), body);
    return httpExchange(port, request);
}

}  // namespace

fs::path binary(const std::string& name) { return fs::path(vexa::testing::buildDir()) / "bin" / name; }

TempDir::TempDir(const std::string& name)
    : path_(fs::temp_directory_path() / fmt::format("vexa-{}-{}", name, ::getpid())) {
    // A process id can come round again, so a folder left by an earlier run is cleared first.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    // The error code keeps a failed removal from throwing out of the destructor, which would end
    // the program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// A failed start throws nothing here: port_ stays 0 and the caller checks running(). After a
// timeout pid_ is kept, so the destructor still kills the child.
Server::Server(const fs::path& dataDir, std::uint16_t port) {
    // The logs stay off the data's file system, which a test may fill.
    static int started = 0;
    fs::path logs = fs::temp_directory_path() / fmt::format("vexa-faults-logs-{}", ::getpid());
    fs::create_directories(logs);
    fs::path outLog = logs / fmt::format("server-{}.out", started);
    errorLog_ = logs / fmt::format("server-{}.err", started++);
    std::vector<std::string> args = {binary("vexa-server").string(),
                                     "--listen",
                                     fmt::format("127.0.0.1:{}", port),
                                     "--data-dir",
                                     dataDir.string(),
                                     "--sandbox"};
    // Built before the fork, because a test may restart the server while other threads run, and
    // the child of such a process must not allocate memory before exec.
    const vexa::testing::ExecArgs exec(std::move(args), "VEXA_PASS_PHRASE", kPassPhrase);

    pid_ = ::fork();
    if (pid_ == 0) {
        int out = ::open(outLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = ::open(errorLog_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // A write past a file size cap then fails with EFBIG instead of stopping the program.
        ::signal(SIGXFSZ, SIG_IGN);
        ::execve(exec.program(), exec.argv(), exec.envp());
        ::_exit(127);
    }
    if (pid_ < 0) return;
    // "listening on http://127.0.0.1:PORT/" once it is ready.
    auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        std::string text = readFile(outLog);
        auto at = text.find("listening on http://");
        // The line counts only once its newline is there; a half-written one could cut the port
        // short, 81 for 8123.
        auto end = at == std::string::npos ? at : text.find('\n', at);
        if (end != std::string::npos) {
            auto line = text.substr(at, end - at);
            // The last colon is the one before the port, and stoi stops at the closing slash.
            auto colon = line.rfind(':');
            port_ = static_cast<std::uint16_t>(std::stoi(line.substr(colon + 1)));
            return;
        }
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child is already reaped, so its id may be given to another process and must not
            // be signalled later.
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

Server::~Server() { killHard(); }

// Waiting for the child makes sure it is gone before a new server takes the same port and data. A
// second call does nothing, since pid_ is then -1.
void Server::killHard() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
    port_ = 0;
}

bool Server::limitFileSize(std::uint64_t bytes) {
    rlimit limit{bytes ? bytes : RLIM_INFINITY, RLIM_INFINITY};  // the soft cap, which may be lifted again
    return pid_ > 0 && ::prlimit(pid_, RLIMIT_FSIZE, &limit, nullptr) == 0;
}

std::string Server::errors() const { return readFile(errorLog_); }

std::optional<Reply> httpExchange(std::uint16_t port, const std::string& request,
                                  std::chrono::milliseconds timeout) {
    // Close-on-exec keeps a server started from another thread meanwhile from inheriting this
    // socket and holding the connection open.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    auto deadline = Clock::now() + timeout;
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    for (std::size_t sent = 0; ok && sent < request.size();) {
        // A server killed in mid-request would otherwise raise SIGPIPE and end the test program.
        ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) ok = false;
        sent += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    while (ok) {
        // One deadline covers the whole answer: if 4 of 10 seconds are gone, this poll waits at
        // most 6.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) {
            ok = false;
            break;
        }
        char buffer[4096];
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0) ok = false;
        // Zero is an orderly close and leaves ok set; an error such as a reset drops whatever had
        // arrived.
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    // A whole answer: a status line, headers and as many body bytes as announced.
    auto head = answer.find("\r\n\r\n");
    if (answer.rfind("HTTP/1.1 ", 0) != 0 || head == std::string::npos) return std::nullopt;
    Reply reply;
    reply.status = std::stoi(answer.substr(9, 3));
    reply.body = answer.substr(head + 4);
    reply.headers = answer.substr(answer.find("\r\n") + 2, head - answer.find("\r\n") - 2);
    // Only this copy is lowered, for the length search; reply.headers keeps its case, as signIn
    // looks for "Set-Cookie: " exactly.
    std::string headers = answer.substr(0, head);
    for (auto& c : headers) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto length = headers.find("content-length:");
    if (length == std::string::npos || std::stoul(headers.substr(length + 15)) != reply.body.size())
        return std::nullopt;
    return reply;
}

bool Player::signIn() {
    // The identity depends only on the number, so the same number signs in as the same guest after
    // a restart: 77 gives a uid ending in fa4d.
    auto reply = signedPost(port_, {{"v", "0.63"},
                                    {"uid", fmt::format("mob@{:032x}", 0xfa00 + number_)},
                                    {"pt", "LinuxPlayer"},
                                    {"sn", "mobile"},
                                    {"sex", "0"},
                                    {"age", "0"},
                                    {"session_key", ""},
                                    {"secret", fmt::format("{:032x}", 0xfa17 + number_)},
                                    {"requestCode", "1"}});
    if (!reply || reply->status != 200) return false;
    const std::string& body = reply->body;
    auto at = body.find("\"id\":");
    auto tokenAt = body.find("\"token\":\"");
    if (at == std::string::npos || tokenAt == std::string::npos) return false;
    id_ = std::stoll(body.substr(at + 5));
    tokenAt += 9;
    token_ = body.substr(tokenAt, body.find('"', tokenAt) - tokenAt);
    auto cookie = reply->headers.find("Set-Cookie: ");
    if (cookie == std::string::npos) return false;
    cookie += 12;
    // Keeps the name=value pair and drops the attributes after the semicolon; with neither mark
    // found, the rest of the headers is taken.
    cookie_ = reply->headers.substr(cookie, reply->headers.find_first_of(";\r", cookie) - cookie);
    return true;
}

std::optional<Reply> Player::get(int code) {
    std::vector<signing::Field> items = {{"id", std::to_string(id_)}, {"requestCode", std::to_string(code)}};
    std::string target = wire::signedGetTarget("mainScript.php", items, secret());
    return httpExchange(
        port_, fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nCookie: {}\r\n\r\n",
                           target, cookie_));
}

std::optional<Reply> Player::post(std::map<std::string, std::string> fields) {
    // The map is the method's own copy, and the player's id and token replace any the caller put
    // in.
    fields["id"] = std::to_string(id_);
    fields["token"] = token_;
    return signedPost(port_, fields);
}

}  // namespace vexa::faults
