/*
 * Runs a real server process for the room tests and drives room clients against it. Constructing a
 * ServerProcess blocks until the server prints its listening line, which is where the port comes
 * from. A TestClient then signs in a guest over HTTP on that port and keeps the resulting
 * credentials for connect(). After that nothing moves unless frames are run, which runUntil does
 * for several clients in turn on the calling thread. The server object must outlive its clients,
 * since they hold a reference to it.
 */
#include "tests/engine/rooms/TestRoom.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/core.h>

#include "common/Signing.h"
#include "tests/ExecArgs.h"
#include "tests/TestPaths.h"
#include "tools/wire/SignedRequest.h"

namespace vexa::testing {

namespace {

/// The server of this build, unless VEXA_SERVER names another.
std::string serverBinary() {
    const char* chosen = std::getenv("VEXA_SERVER");
    // An empty variable counts as unset.
    return chosen && *chosen ? chosen : buildDir() + "/bin/vexa-server";
}

/// One HTTP exchange on a fresh connection, answered in full.
std::string httpExchange(int port, const std::string& request) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        throw std::runtime_error("cannot reach the server");
    }
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // would end the test program.
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        throw std::runtime_error("cannot send the request");
    std::string answer;
    char buffer[4096];
    // Reads until the server closes the connection, without looking at Content-Length. This relies
    // on the request carrying "Connection: close".
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return answer;
}

// A text search, not a JSON parser: it returns what lies between the prefix and the next comma,
// quote or brace. From {"id":42,"token":"ab"} the prefix "id": gives 42, while the prefix for the
// token includes its opening quote and gives ab. It suits only values without those characters.
std::string jsonField(const std::string& json, const std::string& prefix) {
    auto at = json.find(prefix);
    if (at == std::string::npos) throw std::runtime_error("no " + prefix + " in the login answer");
    at += prefix.size();
    return json.substr(at, json.find_first_of(",\"}", at) - at);
}

}  // namespace

Guest signIn(const ServerProcess& server, int n) {
    Guest guest;
    // The account follows from n alone, so the same n signs in the same guest. For n = 1 the uid
    // ends in 2 and the secret is 977 * 2 = 1954, or 7a2 in hex, both padded to 32 digits.
    guest.uid = fmt::format("mob@{:032x}", n + 1);
    std::vector<signing::Field> fields = {
        {"age", "0"},         {"pt", "LinuxPlayer"},
        {"requestCode", "1"}, {"secret", fmt::format("{:032x}", 977 * (n + 1))},
        {"session_key", ""},  {"sex", "0"},
        {"sn", "mobile"},     {"uid", guest.uid},
        {"v", "0.63"}};
    std::string body = wire::signedPostBody(fields, signing::secretFromPhrase(kPassPhrase));
    std::string answer =
        httpExchange(server.port(), fmt::format("POST /mainScript.php HTTP/1.1\r\nHost: localhost\r\n"
                                                "Content-Type: application/x-www-form-urlencoded\r\n"
                                                "Content-Length: {}\r\nConnection: close\r\n\r\n{}",
                                                body.size(), body));
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    if (answer.rfind("HTTP/1.1 200", 0) != 0) throw std::runtime_error("sign-in refused: " + answer);
    std::string json = answer.substr(answer.find("\r\n\r\n") + 4);
    guest.id = std::stoll(jsonField(json, "\"id\":"));
    guest.token = jsonField(json, "\"token\":\"");
    return guest;
}

double testClock() {
    // Set on the first call, so the count starts near zero then. The clients and runUntil share
    // this clock.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

ServerProcess::ServerProcess(std::vector<std::string> extraArgs) {
    char pattern[] = "/tmp/vexa-rooms-test-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("no temporary directory");
    dataDir_ = pattern;
    std::string binary = serverBinary();
    std::vector<std::string> args{binary, "--listen", "127.0.0.1:0", "--data-dir", dataDir_};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());

    // Prepared before fork, so the child only has to pass finished pointers to execve and need not
    // allocate memory.
    const ExecArgs exec(std::move(args), "VEXA_PASS_PHRASE", kPassPhrase);

    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive a test that died
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execve(exec.program(), exec.argv(), exec.envp());
        // Reached only if execve failed. _exit skips the exit handlers and buffered output that
        // the child inherited from the test program.
        _exit(127);
    }
    // With the parent's copy of the write end closed, a server that dies early shows up as end of
    // file at once. Otherwise the loop would sit out the full 20 seconds.
    close(out[1]);
    // Wait for the listening line, with a deadline.
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The line may arrive in pieces, so reading goes on until a newline. Each poll gets only the
    // time left, which keeps the deadline total. Timeout, error and end of file all leave the loop
    // for the prefix check below.
    while (line.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        pollfd p{out[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[256];
        auto n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    const std::string prefix = "listening on http://127.0.0.1:";
    if (line.rfind(prefix, 0) != 0) {
        // A constructor that throws never gets its destructor called, so the child has to be
        // stopped here.
        stop();
        throw std::runtime_error("vexa-server did not start: " + line);
    }
    // std::stoi stops at the first character that is not a digit, so the newline after the port
    // does no harm.
    port_ = std::stoi(line.substr(prefix.size()));
}

ServerProcess::~ServerProcess() {
    // The server goes first, so that it is no longer using the directory when it is removed.
    stop();
    std::string cleanup = "rm -rf '" + dataDir_ + "'";
    if (std::system(cleanup.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", dataDir_.c_str());
}

bool ServerProcess::running() {
    if (pid_ <= 0) return false;
    int status;
    // With WNOHANG this does not block; 0 means the child has not exited yet.
    return waitpid(pid_, &status, WNOHANG) == 0;
}

int ServerProcess::stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    // Makes a second call, such as the destructor's after a test stopped the server itself, return
    // -1 without signalling anything. A death by signal is reported the way a shell does: SIGTERM,
    // number 15, gives 143.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Compares whole lines, so "player joined 4" does not match "player joined 42".
bool Recorder::has(const std::string& line) const {
    for (const auto& l : lines)
        if (l == line) return true;
    return false;
}

void Recorder::onRoomPropertiesChanged(const Properties& changed) {
    std::string line = "props";
    for (const auto& [key, value] : changed) line += " " + key + "=" + describeValue(value);
    lines.push_back(line);
}

void Recorder::onMessage(const RoomView& v, const std::string& name, const Value::List& args,
                         const MessageInfo& info) {
    std::string line = "message " + name + " on " + v.templateName;
    for (const auto& a : args) line += " " + describeValue(a);
    lines.push_back(line);
    // Filled together with senders, so the same index in both refers to the same message.
    messages.push_back(name);
    senders.push_back(info.sender);
}

TestClient::TestClient(const ServerProcess& s, int n, std::string token,
                       RoomClient::TransportFactory transports)
    : client(testClock,
             transports ? std::move(transports) : RoomClient::TransportFactory(makeWebSocketTransport)),
      server(s) {
    client.setListener(&recorder);
    // Signs in even when a token is passed, because the id and uid still come from the real
    // account. Only the token is replaced, which lets a test present a wrong one.
    Guest guest = signIn(server, n);
    credentials = RoomCredentials{"1.0", guest.id, guest.uid, token.empty() ? guest.token : token, "1.0"};
}

void TestClient::connect() { client.connect(url.empty() ? server.roomsUrl() : url, credentials); }

bool runUntil(const std::vector<TestClient*>& clients, const std::function<bool()>& done, double seconds) {
    double deadline = testClock() + seconds;
    while (testClock() < deadline) {
        // Every client gets a frame before the condition is tested, so done() sees what this round
        // brought in.
        for (auto* c : clients) c->frame();
        if (done()) return true;
        // One game frame of about a millisecond; the wait ends on the condition, not on time.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace vexa::testing
