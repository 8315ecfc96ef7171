#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/accounts/Account.h"
#include "server/accounts/Database.h"

namespace vexa::server {

/// Accounts, clans, friendships and redeemed receipts in one SQLite file under a versioned schema.
/// Callers hold a Transaction around each request.
class AccountStore {
public:
    explicit AccountStore(const std::string& path);

    Database& db() { return db_; }
    static constexpr int kSchemaVersion = 2;

    std::optional<Account> byId(std::int64_t id);
    std::optional<Account> byUid(const std::string& network, const std::string& uid);
    /// Adds the account and sets its id.
    void insert(Account& account);
    void save(const Account& account);
    /// Accounts by experience, best first.
    std::vector<Account> top(int limit);

    std::optional<Clan> clan(std::int64_t id);
    std::optional<Clan> clanByTag(const std::string& sname);  ///< tags compare without case
    /// Adds a clan under the lowest free id from 1 to 4095; nullopt when all are taken.
    std::optional<std::int64_t> insertClan(const Clan& clan);
    void saveClan(const Clan& clan);
    void deleteClan(std::int64_t id);
    std::vector<Clan> clans();
    void recordWar(std::int64_t clanId, bool won, std::int64_t at);
    /// Clan wars won since the given time, by clan.
    std::map<std::int64_t, std::int64_t> winsSince(std::int64_t since);
    std::vector<ClanMembership> roster(std::int64_t clanId);
    std::vector<ClanMembership> applications(std::int64_t playerId);
    void setMembership(const ClanMembership& row);
    void removeMembership(std::int64_t clanId, std::int64_t playerId);

    /// Relation types seen from the player: 0 received, 1 friend, 2 rejected, 3 sent.
    std::vector<std::pair<std::int64_t, int>> relations(std::int64_t playerId);
    std::optional<int> relation(std::int64_t playerId, std::int64_t otherId);
    void setRelation(std::int64_t playerId, std::int64_t otherId, int type);

    /// Records the receipt; false when it was redeemed before.
    bool redeem(const std::string& receipt, std::int64_t playerId, const std::string& product,
                std::int64_t now);
    /// Stores a value under a key once; the value stored first, and whether this call stored it.
    std::pair<std::int64_t, bool> once(const std::string& key, std::int64_t value);

private:
    void migrate();
    Account read(Statement& row);

    Database db_;
};

}  // namespace vexa::server
