#pragma once

#include <cstdint>
#include <string>

namespace vexa::server {

/// What a connecting room client presents: its game id, platform user id, session token and
/// client version.
struct RoomCredentials {
    std::int64_t id = 0;
    std::string uid;
    std::string token;
    std::string version;
};

/// Verifies a room client's credentials. The game server fills it in; the relay only asks.
/// It may be called from any of the front's worker threads, so an implementation locks what it shares.
class TokenChecker {
public:
    virtual ~TokenChecker() = default;
    virtual bool check(const RoomCredentials& credentials) = 0;
};

}  // namespace vexa::server
