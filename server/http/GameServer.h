#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "server/http/ServerSettings.h"
#include "server/net/Http.h"
#include "server/rooms/TokenChecker.h"

namespace vexa::server {

class Catalogue;

/// The game server: answers every request of the game client from the account database and
/// the catalogue, and serves the content packages. Safe to call from several threads; requests
/// run one at a time, each in a savepoint of a transaction that the requests waiting together
/// share, and each is answered after that transaction is committed.
class GameServer {
public:
    /// Opens (or creates) the account database in the data folder. Throws when the database
    /// cannot be opened.
    GameServer(ServerSettings settings, std::shared_ptr<const Catalogue> catalogue);
    ~GameServer();

    std::optional<HttpResponse> handle(const HttpRequest& request);
    HttpHandler handler();
    /// The check the room relay asks; it shares this server's accounts.
    std::shared_ptr<TokenChecker> tokenChecker();

    /// The settings it runs with; fixed once it is made.
    const ServerSettings& settings() const;

    /// Unix seconds now; tests move it.
    void setClock(std::function<std::int64_t()> clock);

    class Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace vexa::server
