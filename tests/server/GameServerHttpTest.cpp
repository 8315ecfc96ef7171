/*
 * Plays a guest's login and one purchase over real loopback connections, to show that the front
 * carries requests, cookies and the binary login frame unchanged. The front listens with the
 * fixture server's handler, and exchange opens a new connection for each request and reads until
 * the other side closes. The cookie and id from the first answer are put into the second request.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "server/net/Front.h"
#include "tests/server/GameServerFixture.h"

namespace vexa::server::testing {
namespace {

// The front needs a handler for web sockets, though this test opens none; one that did arrive
// would be closed at once.
class NoSockets : public WebSocketHandler {
public:
    void onOpen(const std::shared_ptr<WebSocket>& socket) override { socket->close(); }
    void onMessage(WebSocket&, std::span<const std::uint8_t>, bool) override {}
    void onClosed(WebSocket&) override {}
};

}  // namespace

/// One HTTP/1.1 exchange over a fresh loopback connection; the whole answer as received.
std::string exchange(std::uint16_t port, const std::string& request) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // A server that does not answer makes recv fail after five seconds, which ends the loop
    // instead of hanging the test.
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    // If the connection fails or the request is not sent in full, the answer stays empty and the
    // caller's checks fail.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
        char buffer[4096];
        ssize_t n;
        // Reading ends when the server closes the connection, so requests must ask for
        // "Connection: close".
        while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
            answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return answer;
}

namespace {

using GameServerHttpTest = GameServerFixture;

TEST_F(GameServerHttpTest, GuestSignsInAndBuysThroughTheFront) {
    NoSockets sockets;
    Front front(FrontSettings{}, {server->handler()}, sockets);
    front.start();

    std::map<std::string, std::string> fields = {
        {"v", "0.63"},         {"uid", "mob@0123456789abcdef0123456789abcdef"},
        {"pt", "LinuxPlayer"}, {"sn", "mobile"},
        {"sex", "0"},          {"age", "0"},
        {"session_key", ""},   {"secret", "fedcba9876543210fedcba9876543210"},
        {"requestCode", "1"}};
    std::string body = wire::signedPostBody({fields.begin(), fields.end()}, secret());
    std::string answer =
        exchange(front.port(), fmt::format("POST /mainScript.php HTTP/1.1\r\nHost: localhost\r\n"
                                           "Content-Type: application/x-www-form-urlencoded\r\n"
                                           "Content-Length: {}\r\nConnection: close\r\n\r\n{}",
                                           body.size(), body));
    ASSERT_EQ(answer.substr(0, 12), "HTTP/1.1 200") << answer;
    auto cookieAt = answer.find("Set-Cookie: ");
    ASSERT_NE(cookieAt, std::string::npos);
    // Skips the 12 characters of "Set-Cookie: " and stops before the first attribute.
    std::string cookie = answer.substr(cookieAt + 12, answer.find(';', cookieAt) - cookieAt - 12);
    std::string frame = answer.substr(answer.find("\r\n\r\n") + 4);
    // Cuts the 4 length bytes in front and the 32 check characters at the end, 36 in all.
    std::string json = frame.substr(4, frame.size() - 36);
    EXPECT_EQ(frame.substr(frame.size() - 32), signing::loginCheck(json, secret()));

    Player p;
    p.id = std::stoll(field(json, "\"id\":"));
    // Must list the same fields in the same order as the target below, since the signature covers
    // them.
    std::vector<signing::Field> items = {
        {"id", std::to_string(p.id)}, {"requestCode", "27"}, {"weaponnum", "7"}, {"tarif", "0"}};
    std::string target = fmt::format("/mainScript.php?id={}&requestCode=27&weaponnum=7&tarif=0&sig={}", p.id,
                                     signing::signGet(items, "", secret()));
    std::string bought =
        exchange(front.port(), fmt::format("GET {} HTTP/1.1\r\nHost: localhost\r\nCookie: {}\r\n"
                                           "Connection: close\r\n\r\n",
                                           target, cookie));
    std::string record = bought.substr(bought.find("\r\n\r\n") + 4);
    // A new account has 600 and the axe for a day costs 80, which leaves 520.
    EXPECT_EQ(record.substr(0, 8), "0^0^520^") << bought;
    // Stopped while the handlers it calls, sockets and server, still exist.
    front.stop();
}

}  // namespace
}  // namespace vexa::server::testing
