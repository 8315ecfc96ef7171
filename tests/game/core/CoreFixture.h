/*
 * Gives the core tests a real server on the loopback address and a complete client run to connect
 * to it. LoopbackServer serves a content folder and records request bodies, while Session owns the
 * runtime and the services it offers and steps it frame by frame. Nothing on the client advances
 * by itself: web answers are polled by a hook inside runtime.frame, so a test must use runUntil or
 * frames. Both sides are given the same phrase and addend.
 */
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/PackageCache.h"
#include "engine/base/Log.h"
#include "engine/net/WebClient.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/account/GameParamsScript.h"
#include "game/core/CoreTypes.h"
#include "game/core/IPlatform.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "server/catalogue/Catalogue.h"
#include "server/http/GameServer.h"
#include "server/net/Front.h"
#include "tests/TestPaths.h"

namespace vexa::testing {

inline const char* kPhrase = "test phrase";

/// A guest's identity, as the phone platform gives it.
class TestPlatform : public IPlatform {
public:
    // The identity is fixed, so repeated logins come from the same guest.
    std::string playerUID() const override { return "mob@0123456789abcdef0123456789abcdef"; }
    std::string platformName() const override { return "mobile"; }
    std::string secret() const override { return "fedcba9876543210fedcba9876543210"; }
};

/// Collects the answers that reach it as named messages.
class AnswerBox : public Component {
public:
    static void describe(Type<AnswerBox>& type) {
        type.message("Answer", &AnswerBox::Answer)
            .message("ParamsLoaded", &AnswerBox::ParamsLoaded)
            .message("Ping", &AnswerBox::Ping);
    }
    std::vector<std::string> answers;
    int pings = 0;
    void Ping() { ++pings; }
    std::vector<std::uint8_t> login;
    void Answer(std::string text) { answers.push_back(std::move(text)); }
    // Keeps the latest login bytes, whereas Answer gathers every text.
    void ParamsLoaded(Arg::Bytes bytes) { login = std::move(bytes); }
};

// May be called by several suites in one process, so a type is looked up before it is added.
// IPlatform comes before TestPlatform, which names it as its base.
inline void registerTestTypes() {
    registerCoreTypes(types());
    if (!types().find<GameParamsScript>()) types().add<GameParamsScript>("GameParamsScript");
    if (!types().find<IPlatform>()) types().add<IPlatform>("IPlatform");
    if (!types().find<TestPlatform>()) types().add<TestPlatform, IPlatform>("TestPlatform");
    if (!types().find<AnswerBox>()) types().add<AnswerBox>("AnswerBox");
}

class NoSockets : public server::WebSocketHandler {
public:
    // The tests here use plain requests, so a socket is closed as soon as it opens.
    void onOpen(const std::shared_ptr<server::WebSocket>& socket) override { socket->close(); }
    void onMessage(server::WebSocket&, std::span<const std::uint8_t>, bool) override {}
    void onClosed(server::WebSocket&) override {}
};

/// A real game server on a free loopback port, serving packages from its own content folder.
struct LoopbackServer {
    /// A sandbox server also takes the stand-in store's receipts.
    explicit LoopbackServer(const std::filesystem::path& dir, bool sandbox = false) {
        std::filesystem::create_directories(dir / "content");
        server::ServerSettings settings;
        settings.sandbox = sandbox;
        settings.passPhrase = kPhrase;
        settings.mox2Addend = 48271;
        settings.dataDir = (dir / "data").string();
        settings.contentDir = (dir / "content").string();
        content = dir / "content";
        auto catalogue = std::make_shared<server::Catalogue>(
            server::Catalogue::load(sourceDir() + "/content/catalogue/catalogue.json"));
        game = std::make_unique<server::GameServer>(settings, catalogue);
        // Notes the body and returns an empty optional, which passes the request on to the next
        // handler. It therefore has to stand before the game's handler in the list below.
        server::HttpHandler record = [this](const server::HttpRequest& request) {
            // Requests are handled while the test thread may be reading the list, so both sides
            // take this lock.
            const std::lock_guard lock(seen);
            bodies.push_back(request.body);
            return std::optional<server::HttpResponse>();
        };
        front = std::make_unique<server::Front>(server::FrontSettings{}, std::vector{record, game->handler()},
                                                sockets);
        front->start();
    }
    // Uses the port the front really got, so it is meaningful once the constructor has started the
    // front.
    std::string base() const { return "http://127.0.0.1:" + std::to_string(front->port()) + "/"; }
    /// The bodies of the requests that reached the server, in the order they came.
    std::vector<std::string> requestBodies() {
        const std::lock_guard lock(seen);
        // Returns a copy, since a reference would be read after the lock is released.
        return bodies;
    }

    NoSockets sockets;
    std::mutex seen;
    std::vector<std::string> bodies;
    std::filesystem::path content;
    std::unique_ptr<server::GameServer> game;
    // Declared last so that it is destroyed first: its handlers use the game, the sockets, the
    // mutex and the bodies above.
    std::unique_ptr<server::Front> front;
};

/// One run of the game: a runtime with the web client, the asset library and the package cache
/// as its services, and the registry attached to it.
struct Session {
    explicit Session(const std::filesystem::path& cacheDir)
        : runtime(types()), library(runtime, loaders), cache(cacheDir) {
        // Clears what an earlier run left in the registry before this runtime is attached.
        Vexa::reset();
        addSceneLoaders(loaders, runtime);
        runtime.setContent(&library);
        runtime.provide(web);
        runtime.provide(library);
        runtime.provide(cache);
        runtime.provide(settings);
        // Answers are taken in once per frame, on the thread that steps the runtime.
        runtime.addHook(Stage::outside, [this] { web.poll(); });
        Vexa::attach(runtime);
    }
    ~Session() {
        // The runtime is declared first and so destroyed last, after the services it was given.
        // Shutting it down here ends its objects while those services still exist.
        runtime.shutdown();
        Vexa::reset();
    }
    ServerScript& makeServer(const std::string& phpServer) {
        // The settings are filled before the component is created, so it never sees them empty.
        settings.phpServer = phpServer;
        settings.passPhrase = kPhrase;
        settings.mox2Addend = 48271;
        auto& ss = runtime.createObject("Server").addComponent<ServerScript>();
        return ss;
    }
    /// Steps frames of 1/60 s until the condition holds or `limit` real seconds pass.
    bool runUntil(const std::function<bool()>& condition, double limit = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        // The condition is tested before the clock, so one that already holds succeeds without
        // running a frame.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            runtime.frame(1.0 / 60);
            // Gives the network threads time to work. Game time moves 1/60 s per pass whatever the
            // real time taken, so it can run much faster than the clock.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Does not sleep between frames, so it suits work that needs frames, not answers from the
    // network.
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(1.0 / 60);
    }

    // The library is constructed from the runtime and the loaders, so both must be declared before
    // it.
    Runtime runtime;
    AssetLoaders loaders;
    AssetLibrary library;
    PackageCache cache;
    WebClient web;
    ClientSettings settings;
};

/// Collects logged lines of one kind.
class LogLines {
public:
    LogLines() {
        handle_ = log::addReceiver([this](std::string_view m, std::string_view, LogKind k) {
            (k == LogKind::Error || k == LogKind::Exception ? errors : infos).emplace_back(m);
        });
    }
    ~LogLines() { log::removeReceiver(handle_); }
    // Exceptions count as errors; every other kind, warnings included, goes to infos.
    std::vector<std::string> errors, infos;
    // Matches whole lines, not parts of them.
    bool hasInfo(std::string_view line) const {
        for (const auto& l : infos)
            if (l == line) return true;
        return false;
    }

private:
    int handle_;
};

inline std::filesystem::path tempDir(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("vexa-core-" + name + "-" + std::to_string(::getpid()));
    // Removes what an aborted run with the same process id may have left.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace vexa::testing
