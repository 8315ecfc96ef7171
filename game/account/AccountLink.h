#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexa {
class Json;
}

namespace vexa {

/// What the account code needs of the game-server client, the platform and the engine. The game's
/// link goes to the registered server client and the engine; tests put their own in its place.
/// Every member may be empty: the account code then skips that step (no request is sent, the
/// clock stays, time reads 0).
struct AccountLink {
    using Fields = std::vector<std::pair<std::string, std::string>>;

    /// The request-signing secret; empty means no answer can be proved genuine.
    std::function<std::string()> secret;
    /// The engine's game time and the real time since start-up, in seconds.
    std::function<float()> gameTime;
    std::function<double()> realTime;
    /// Sets the server clock: the server's Unix time and the real time when it was taken.
    std::function<void(double serverTime, double localTime)> setServerClock;
    std::function<double()> serverTime;
    /// Queues a signed POST request; its answer goes to the named message of the inventory.
    std::function<void(int code, Fields fields, std::string answerMessage)> request;
    // The login answer's keys that belong to the server client, the platform and the room service.
    std::function<void(const std::string& token)> setToken;
    std::function<void(const std::string& address)> setFirstContentAddress;
    std::function<void(bool payer)> setPayer;
    std::function<void(bool sendStat)> setSendStat;
    std::function<void(const Json& sq)> missionsFromServer;
    /// The room service's enabled regions; clears its stored best region when that is not in them.
    std::function<void(std::int32_t regions)> setEnabledRegions;
    std::function<void()> clearBestRegion;
    std::function<void()> initPayments;
    /// Fetches the platform's locale file from the content address; the callback gets its text,
    /// or none when the fetch failed.
    std::function<void(std::function<void(std::optional<std::string>)>)> fetchLocale;
    /// Broadcast of a named message to every active object.
    std::function<void(std::string_view message)> broadcast;

    static AccountLink& get();
    /// The link of the running game.
    static AccountLink game();

    float now() const { return gameTime ? gameTime() : 0.0f; }
    double real() const { return realTime ? realTime() : 0.0; }
    void send(std::string_view message) const {
        if (broadcast) broadcast(message);
    }
};

}  // namespace vexa
