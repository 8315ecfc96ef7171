#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/rooms/RoomClient.h"

namespace vexa::testing {

/// The pass phrase that the test server and its requests are signed with.
constexpr const char* kPassPhrase = "room service test phrase";

/// A real vexa-server on loopback, started for one test and stopped with SIGTERM at its end.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> extraArgs = {});
    ~ServerProcess();
    int port() const { return port_; }
    std::string roomsUrl() const { return "ws://127.0.0.1:" + std::to_string(port_) + "/rooms"; }
    bool running();
    /// Sends SIGTERM and returns the exit status.
    int stop();

private:
    int pid_ = -1;
    int port_ = 0;
    std::string dataDir_;
};

/// A guest account signed in through the game server, as a room client presents it.
struct Guest {
    std::int64_t id = 0;
    std::string uid;
    std::string token;
};
/// Signs in guest number `n` (any small number; the same n is the same account).
Guest signIn(const ServerProcess& server, int n);

/// Seconds since the test program started; the clients' clock.
double testClock();

/// Everything a listener was told, as readable lines.
class Recorder : public RoomListener {
public:
    std::vector<std::string> lines;
    std::vector<std::string> messages;  ///< names of messages received, in order
    std::vector<std::int32_t> senders;  ///< the sender the room stamped on each of them
    std::vector<Value::List> observed;
    std::vector<std::int32_t> observedSenders;
    std::function<void(const RoomView&, ObservedStream&)> writer;
    bool has(const std::string& line) const;

    void onConnected() override { lines.push_back("connected"); }
    void onAuthenticationFailed(const std::string&) override { lines.push_back("auth failed"); }
    void onConnectionFailed(const std::string&) override { lines.push_back("connection failed"); }
    void onDisconnected() override { lines.push_back("disconnected"); }
    void onRoomList() override { lines.push_back("room list"); }
    void onRoomListChanged() override { lines.push_back("room list changed"); }
    void onFriends() override { lines.push_back("friends"); }
    void onCreatedRoom() override { lines.push_back("created"); }
    void onJoinedRoom() override { lines.push_back("joined"); }
    void onCreateRoomFailed(int code, const std::string&) override {
        lines.push_back("create failed " + std::to_string(code));
    }
    void onJoinRoomFailed(int code, const std::string&) override {
        lines.push_back("join failed " + std::to_string(code));
    }
    void onLeftRoom() override { lines.push_back("left"); }
    void onPlayerJoined(const RoomPlayer& p) override { lines.push_back("player joined " + p.userId); }
    void onPlayerLeft(const RoomPlayer& p) override { lines.push_back("player left " + p.userId); }
    void onMasterSwitched(const RoomPlayer& p) override { lines.push_back("master " + p.userId); }
    void onRoomPropertiesChanged(const Properties& changed) override;
    void onOwnershipChanged(const RoomView& v, std::int32_t) override {
        lines.push_back("ownership " + v.templateName);
    }
    void onViewCreated(const RoomView& v) override { lines.push_back("view created " + v.templateName); }
    void onViewDestroyed(const RoomView& v) override { lines.push_back("view destroyed " + v.templateName); }
    void onMessage(const RoomView& v, const std::string& name, const Value::List& args,
                   const MessageInfo& info) override;
    void onObserved(const RoomView&, ObservedStream& stream, const MessageInfo& info) override {
        observed.push_back(stream.values());
        observedSenders.push_back(info.sender);
    }
    void writeObserved(const RoomView& v, ObservedStream& stream) override {
        if (writer) writer(v, stream);
    }
};

/// A room client with its recorder, driven like a game frame by frame.
struct TestClient {
    /// Signs in guest `n` on the server; `token` replaces the real token when given. The client
    /// dials `transports` when given (a TLS one, say), else the plain WebSocket transport.
    TestClient(const ServerProcess& server, int n, std::string token = {},
               RoomClient::TransportFactory transports = {});
    void connect();
    /// The game id as the room service names the user.
    std::string id() const { return std::to_string(credentials.id); }
    void frame() {
        client.update();
        client.flush();
    }

    Recorder recorder;
    RoomClient client;
    RoomCredentials credentials;
    const ServerProcess& server;
    /// Where connect dials; the server's own rooms address unless set.
    std::string url;
};

/// Runs frames of every client until `done` holds; false after the deadline.
bool runUntil(const std::vector<TestClient*>& clients, const std::function<bool()>& done,
              double seconds = 10);

}  // namespace vexa::testing
