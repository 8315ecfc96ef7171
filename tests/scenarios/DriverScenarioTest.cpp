/*
 * Drives real game clients by text commands and checks the JSON answers that come back. The
 * Driving tests start clients through the Scenario fixture, either against a server started first
 * or with none, and then look at effects outside the answers too: a picture on disk, a listening
 * port, exit codes. The last test needs no client and checks the error filter alone.
 */
#include "Scenario.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <thread>

namespace vexa::testing {
namespace {

class Driving : public Scenario {};

TEST_F(Driving, ClientsStartAgainstARealServerAndAnswerEveryCommand) {
    server();
    auto& a = client("alice");
    auto& b = client("bob");
    a.must("scene Entry 10");
    b.must("scene Entry 10");
    Json stepped = a.must("step 0.5");
    EXPECT_GE(stepped.at("time").asNumber(), 0.5);
    Json tree = b.must("tree");
    EXPECT_TRUE(tree.at("tree").isArray());
    Json unknown = a.command("fly away");
    EXPECT_FALSE(unknown.at("ok").asBool());
    EXPECT_NE(unknown.at("error").asString().find("unknown command"), std::string::npos);
    // The refusals go through command() so that the test can read "ok" itself.
    EXPECT_FALSE(a.command("until NoSuchObject 0.1").at("ok").asBool());
    EXPECT_FALSE(a.command("get Nowhere Component.x").at("ok").asBool());
    a.must("console set colour blue");
    Json printed = a.must("console get colour");
    ASSERT_EQ(printed.at("lines").size(), 1u) << printed.dump();
    EXPECT_EQ(printed.at("lines").at(0).asString(), "colour = blue");
}

TEST_F(Driving, InputCommandsAreTakenOrRefusedAndAShotIsAPictureOfTheWindow) {
    auto& a = client("alice");
    a.must("scene Entry 10");
    for (const char* line : {"key w down", "step 0.1", "key w up", "mouse 12 -4", "touch 1 100 200 down",
                             "touch 1 120 210 move", "touch 1 120 210 up", "type Привет", "step 0.1"})
        a.must(line);
    for (const char* bad : {"key nosuch down", "key w sideways", "touch 1 2 3 twist", "mouse x"})
        EXPECT_FALSE(a.command(bad).at("ok").asBool()) << bad;
    const auto file = folder() / "alice.png";
    Json shot = a.must("shot " + file.string());
    EXPECT_EQ(shot.at("file").asString(), file.string());
    // A PNG of the window's size: the signature, then the header's width and height.
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each of width and height.
    std::vector<unsigned char> head(24);
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(head.data()), 24));
    EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
    // PNG stores numbers with the high byte first, so a width of 1280 is the bytes 0, 0, 5, 0, and
    // 5 << 8 gives 1280.
    auto word = [&](int at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    EXPECT_EQ(word(16), 1280);
    EXPECT_EQ(word(20), 720);
    EXPECT_FALSE(a.command("shot").at("ok").asBool());
}

// Tells whether something accepts TCP connections on this loopback port; the probe connection is
// closed at once, with nothing sent.
bool portAnswers(int port) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(s);
    return ok;
}

TEST_F(Driving, GamesWithoutAServerShareOneLocalServerThatStopsWhenTheyHaveGone) {
    auto& a = client("alice");
    a.must("step 0.1");
    auto& b = client("bob");
    b.must("step 0.1");
    std::ifstream in(folder() / "clients" / "server" / "port");
    int port = 0;
    ASSERT_TRUE(in >> port);
    EXPECT_TRUE(portAnswers(port));
    a.must("quit");
    b.must("quit");
    EXPECT_EQ(a.process().wait(std::chrono::seconds(30)), 0);
    EXPECT_EQ(b.process().wait(std::chrono::seconds(30)), 0);
    // The server may outlast the last game for a while, so the port is polled until it refuses or
    // 60 s have passed.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (portAnswers(port) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(portAnswers(port)) << "the local server outlived its games";
}

TEST(ScenarioErrors, OnlyNamedErrorsAreForgiven) {
    std::vector<std::string> errors{"room closed by the server", "scene \"X\" was not found", "boom"};
    // The first pattern is tied to the start of a message and the second to its end; "boom" fits
    // neither and stays.
    auto left = unexpectedErrors(errors, {"^room closed", "was not found$"});
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], "boom");
}

}  // namespace
}  // namespace vexa::testing
