/*
 * Stores accounts, clans, wars, memberships, relations and receipts in SQLite tables through one
 * shared connection, db_. The constructor opens the file and brings its schema up to date before
 * another method can run. An account is split in two: values with a column of their own, which
 * queries can filter and sort by, and one JSON text that dataOf writes and readData parses. Apart
 * from migrate, no method opens a transaction, so calls that must succeed together need one held
 * around them.
 */
#include "server/accounts/AccountStore.h"

#include <filesystem>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace vexa::server {

namespace {

using nlohmann::json;

// Files already at version 1 do not run this script again, so a change to these tables belongs in
// a new script and a higher kSchemaVersion. The constraints do real work: a negative money value
// or a second account with the same network and uid makes the statement throw DatabaseError, and
// the primary keys of receipts and once_keys carry redeem and once.
constexpr const char* kSchemaV1 = R"sql(
CREATE TABLE accounts(
  id INTEGER PRIMARY KEY,
  network TEXT NOT NULL,
  uid TEXT NOT NULL,
  secret_hash TEXT NOT NULL DEFAULT '',
  token TEXT NOT NULL DEFAULT '',
  name TEXT NOT NULL DEFAULT '',
  money INTEGER NOT NULL DEFAULT 0 CHECK(money >= 0),
  exp INTEGER NOT NULL DEFAULT 0,
  level INTEGER NOT NULL DEFAULT 0,
  banned INTEGER NOT NULL DEFAULT 0,
  clan_id INTEGER NOT NULL DEFAULT 0,
  registered INTEGER NOT NULL,
  data TEXT NOT NULL,
  UNIQUE(network, uid));
CREATE INDEX accounts_by_exp ON accounts(exp DESC);
CREATE TABLE clans(
  id INTEGER PRIMARY KEY CHECK(id BETWEEN 1 AND 4095),
  name TEXT NOT NULL,
  sname TEXT NOT NULL UNIQUE COLLATE NOCASE,
  home TEXT NOT NULL,
  owner INTEGER NOT NULL,
  wins INTEGER NOT NULL DEFAULT 0,
  loses INTEGER NOT NULL DEFAULT 0);
CREATE TABLE clan_members(
  clan_id INTEGER NOT NULL REFERENCES clans(id) ON DELETE CASCADE,
  player_id INTEGER NOT NULL,
  member INTEGER NOT NULL,
  PRIMARY KEY(clan_id, player_id));
CREATE TABLE friends(
  player_id INTEGER NOT NULL,
  other_id INTEGER NOT NULL,
  type INTEGER NOT NULL,
  PRIMARY KEY(player_id, other_id));
CREATE TABLE receipts(
  receipt TEXT PRIMARY KEY,
  player_id INTEGER NOT NULL,
  product TEXT NOT NULL,
  redeemed INTEGER NOT NULL);
CREATE TABLE once_keys(
  key TEXT PRIMARY KEY,
  value INTEGER NOT NULL);
)sql";

/// Clan wars by time, so that the clan list can rank by recent wins.
constexpr const char* kSchemaV2 = R"sql(
CREATE TABLE clan_wars(
  clan_id INTEGER NOT NULL REFERENCES clans(id) ON DELETE CASCADE,
  won INTEGER NOT NULL,
  at INTEGER NOT NULL);
CREATE INDEX clan_wars_by_time ON clan_wars(at);
)sql";

// JSON object keys are text, so task 12 is stored under "12" and readData turns it back with stoi.
// The keys "paid" and "gift" differ from the field names and must match the ones read there.
json tasksToJson(const std::map<std::int32_t, TaskState>& tasks) {
    json out = json::object();
    for (const auto& [id, t] : tasks)
        out[std::to_string(id)] = {{"score", t.score},
                                   {"progress", t.progress},
                                   {"day", t.day},
                                   {"paid", t.paidBits},
                                   {"gift", t.giftGiven}};
    return out;
}

// Holds the fields that have no column of their own. A new field needs the same key here and in
// readData, or it is lost at the next load.
std::string dataOf(const Account& a) {
    json missions = json::object();
    for (const auto& [id, score] : a.missions) missions[std::to_string(id)] = score;
    json d = {{"frags", a.frags},
              {"deaths", a.deaths},
              {"vipEnd", a.vipEnd},
              {"params", a.params},
              {"skin", a.skin},
              {"payments", a.payments},
              {"items", a.items},
              {"weapons", a.weapons},
              {"specItems", a.specItems},
              {"skins", a.skins},
              {"clothes", a.clothes},
              {"clothesWorn", a.clothesWorn},
              {"weaponSkins", a.weaponSkins},
              {"weaponSkinChosen", a.weaponSkinChosen},
              {"upgrades", a.upgrades},
              {"quickSlots", a.quickSlots},
              {"unlocks", a.unlocks},
              {"missions", missions},
              {"tasks", tasksToJson(a.tasks)},
              {"socialDone", a.socialDone},
              {"socialCollected", a.socialCollected},
              {"bonusStreak", a.bonusStreak},
              {"lastLoginDay", a.lastLoginDay},
              {"bonusParts", a.bonusParts},
              {"viral", a.viral},
              {"allowanceDay", a.allowanceDay},
              {"givenToday", a.givenToday},
              {"goldToday", a.goldToday},
              {"advertsToday", a.advertsToday},
              {"unclaimedMatchMoney", a.unclaimedMatchMoney},
              {"pendingMissionWin", a.pendingMissionWin},
              {"lastFirstWin", a.lastFirstWin}};
    return d.dump();
}

// A missing key leaves the field at its default, so accounts saved before a field existed still
// load. A key that is present with the wrong type throws json::exception, which read turns into
// DatabaseError.
void readData(Account& a, const std::string& text) {
    json d = json::parse(text);
    auto get = [&d](const char* key, auto& field) {
        if (auto it = d.find(key); it != d.end()) it->get_to(field);
    };
    get("frags", a.frags);
    get("deaths", a.deaths);
    get("vipEnd", a.vipEnd);
    get("params", a.params);
    get("skin", a.skin);
    get("payments", a.payments);
    get("items", a.items);
    get("weapons", a.weapons);
    get("specItems", a.specItems);
    get("skins", a.skins);
    get("clothes", a.clothes);
    get("clothesWorn", a.clothesWorn);
    get("weaponSkins", a.weaponSkins);
    get("weaponSkinChosen", a.weaponSkinChosen);
    get("upgrades", a.upgrades);
    get("quickSlots", a.quickSlots);
    get("unlocks", a.unlocks);
    if (auto it = d.find("missions"); it != d.end())
        for (const auto& [id, score] : it->items()) a.missions[std::stoi(id)] = score.get<std::int32_t>();
    if (auto it = d.find("tasks"); it != d.end()) {
        for (const auto& [id, t] : it->items()) {
            TaskState& s = a.tasks[std::stoi(id)];
            s.score = t.value("score", 0);
            s.progress = t.value("progress", "");
            // The type of the default decides the type returned; a plain 0 would cut the day down
            // to int.
            s.day = t.value("day", std::int64_t{0});
            s.paidBits = t.value("paid", 0);
            s.giftGiven = t.value("gift", false);
        }
    }
    get("socialDone", a.socialDone);
    get("socialCollected", a.socialCollected);
    get("bonusStreak", a.bonusStreak);
    get("lastLoginDay", a.lastLoginDay);
    get("bonusParts", a.bonusParts);
    get("viral", a.viral);
    get("allowanceDay", a.allowanceDay);
    get("givenToday", a.givenToday);
    get("goldToday", a.goldToday);
    get("advertsToday", a.advertsToday);
    get("unclaimedMatchMoney", a.unclaimedMatchMoney);
    get("pendingMissionWin", a.pendingMissionWin);
    get("lastFirstWin", a.lastFirstWin);
}

// read picks these columns by position, counting from 0 (money is 6, data is 12), so a change of
// order here must be made there too.
constexpr const char* kAccountColumns =
    "id, network, uid, secret_hash, token, name, money, exp, level, banned, clan_id, registered, data";

}  // namespace

AccountStore::AccountStore(const std::string& path) : db_(path) {
    // Session tokens live here; only the server's own user may read them.
    std::error_code ignored;
    // Opening db_ creates a missing file, so its mode can be set only after that.
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ignored);
    migrate();
}

// A new file reports user_version 0 and runs both scripts, version 1 runs the second alone, and
// version 2 returns early. A higher number is refused before anything is written.
void AccountStore::migrate() {
    Statement version(db_, "PRAGMA user_version");
    version.step();
    auto current = version.integer(0);
    if (current > kSchemaVersion)
        throw DatabaseError(fmt::format("the account database has schema {}, newer than this server's {}",
                                        current, kSchemaVersion));
    if (current == kSchemaVersion) return;
    Transaction transaction(db_);
    if (current < 1) db_.execute(kSchemaV1);
    if (current < 2) db_.execute(kSchemaV2);
    // Written inside the same transaction as the tables, so a failure halfway leaves the old
    // version and the old tables together.
    db_.execute(fmt::format("PRAGMA user_version={}", kSchemaVersion));
    transaction.commit();
}

// Expects a statement that stands on a row selected with kAccountColumns. The id is read first so
// that the error for bad JSON can name the account.
Account AccountStore::read(Statement& row) {
    Account a;
    a.id = row.integer(0);
    a.network = row.text(1);
    a.uid = row.text(2);
    a.secretHash = row.text(3);
    a.token = row.text(4);
    a.name = row.text(5);
    a.money = row.integer(6);
    a.exp = static_cast<std::int32_t>(row.integer(7));
    a.level = static_cast<std::int32_t>(row.integer(8));
    a.banned = row.integer(9) != 0;
    a.clanId = row.integer(10);
    a.registered = row.integer(11);
    try {
        readData(a, row.text(12));
    } catch (const json::exception& e) {
        throw DatabaseError(fmt::format("account {} holds unreadable data: {}", a.id, e.what()));
    }
    return a;
}

std::optional<Account> AccountStore::byId(std::int64_t id) {
    Statement s(db_, fmt::format("SELECT {} FROM accounts WHERE id = ?", kAccountColumns));
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    return read(s);
}

std::optional<Account> AccountStore::byUid(const std::string& network, const std::string& uid) {
    Statement s(db_, fmt::format("SELECT {} FROM accounts WHERE network = ? AND uid = ?", kAccountColumns));
    s.bind(1, network).bind(2, uid);
    if (!s.step()) return std::nullopt;
    return read(s);
}

// The id passed in is ignored, since SQLite assigns one. An existing pair of network and uid
// throws and leaves the id unset.
void AccountStore::insert(Account& a) {
    Statement s(
        db_,
        "INSERT INTO accounts(network, uid, secret_hash, token, name, money, exp, level, banned, clan_id, "
        "registered, data) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)");
    s.bind(1, a.network)
        .bind(2, a.uid)
        .bind(3, a.secretHash)
        .bind(4, a.token)
        .bind(5, a.name)
        .bind(6, a.money);
    s.bind(7, a.exp).bind(8, a.level).bind(9, a.banned ? 1 : 0).bind(10, a.clanId).bind(11, a.registered);
    s.bind(12, dataOf(a)).run();
    // Must follow the insert directly, because a later insert on this connection would change the
    // answer.
    a.id = db_.lastInsertId();
}

// Writes the whole account except network, uid and registered, which stay as inserted. An Account
// read before deleteClan still carries the old clan id, and saving it would put that id back. An
// unknown id updates no row and raises no error.
void AccountStore::save(const Account& a) {
    Statement s(
        db_,
        "UPDATE accounts SET secret_hash=?, token=?, name=?, money=?, exp=?, level=?, banned=?, clan_id=?, "
        "data=? WHERE id=?");
    s.bind(1, a.secretHash).bind(2, a.token).bind(3, a.name).bind(4, a.money).bind(5, a.exp).bind(6, a.level);
    s.bind(7, a.banned ? 1 : 0).bind(8, a.clanId).bind(9, dataOf(a)).bind(10, a.id).run();
}

// Equal experience is ordered by the lower id, which keeps the ranking stable between calls.
// SQLite takes a negative limit as no limit.
std::vector<Account> AccountStore::top(int limit) {
    Statement s(db_, fmt::format("SELECT {} FROM accounts WHERE banned = 0 ORDER BY exp DESC, id LIMIT ?",
                                 kAccountColumns));
    s.bind(1, limit);
    std::vector<Account> out;
    while (s.step()) out.push_back(read(s));
    return out;
}

namespace {
// Fills Clan by position, so kClanColumns and the order of Clan's members must agree.
Clan readClan(Statement& s) {
    return Clan{s.integer(0), s.text(1), s.text(2), s.text(3), s.integer(4), s.integer(5), s.integer(6)};
}
constexpr const char* kClanColumns = "id, name, sname, home, owner, wins, loses";
}  // namespace

std::optional<Clan> AccountStore::clan(std::int64_t id) {
    Statement s(db_, fmt::format("SELECT {} FROM clans WHERE id = ?", kClanColumns));
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    return readClan(s);
}

std::optional<Clan> AccountStore::clanByTag(const std::string& sname) {
    // The column's NOCASE collation makes "abc" find "ABC"; it folds ASCII letters only.
    Statement s(db_, fmt::format("SELECT {} FROM clans WHERE sname = ?", kClanColumns));
    s.bind(1, sname);
    if (!s.step()) return std::nullopt;
    return readClan(s);
}

// The wins and loses passed in are ignored and start at 0. A tag already in use throws
// DatabaseError; nullopt is kept for a full table.
std::optional<std::int64_t> AccountStore::insertClan(const Clan& clan) {
    // The lowest id not in use: 1 when 1 is free, else one above an id whose successor is free.
    Statement free(db_,
                   "SELECT CASE WHEN NOT EXISTS(SELECT 1 FROM clans WHERE id = 1) THEN 1 ELSE "
                   "(SELECT MIN(id) + 1 FROM clans WHERE id + 1 NOT IN (SELECT id FROM clans)) END");
    free.step();
    std::int64_t id = free.integer(0);
    // With ids 1, 2 and 4 the query yields 3. With 1 to 4095 all taken it yields 4096, which is
    // refused here before the table's CHECK would throw.
    if (id < 1 || id > 4095) return std::nullopt;
    Statement s(db_, "INSERT INTO clans(id, name, sname, home, owner, wins, loses) VALUES(?,?,?,?,?,0,0)");
    s.bind(1, id).bind(2, clan.name).bind(3, clan.sname).bind(4, clan.home).bind(5, clan.owner).run();
    return id;
}

void AccountStore::saveClan(const Clan& clan) {
    Statement s(db_, "UPDATE clans SET name=?, sname=?, home=?, owner=?, wins=?, loses=? WHERE id=?");
    s.bind(1, clan.name).bind(2, clan.sname).bind(3, clan.home).bind(4, clan.owner).bind(5, clan.wins);
    s.bind(6, clan.loses).bind(7, clan.id).run();
}

// insertClan hands out freed ids again, so nothing may still point at this one. Accounts are reset
// by hand because clan_id there is no foreign key; the rows in clan_members and clan_wars go by ON
// DELETE CASCADE.
void AccountStore::deleteClan(std::int64_t id) {
    Statement(db_, "UPDATE accounts SET clan_id = 0 WHERE clan_id = ?").bind(1, id).run();
    Statement(db_, "DELETE FROM clans WHERE id = ?").bind(1, id).run();
}

std::vector<Clan> AccountStore::clans() {
    Statement s(db_, fmt::format("SELECT {} FROM clans ORDER BY id", kClanColumns));
    std::vector<Clan> out;
    while (s.step()) out.push_back(readClan(s));
    return out;
}

// Leaves the totals in clans alone; those change through saveClan. An unknown clan fails the
// foreign key and throws.
void AccountStore::recordWar(std::int64_t clanId, bool won, std::int64_t at) {
    Statement(db_, "INSERT INTO clan_wars(clan_id, won, at) VALUES(?,?,?)")
        .bind(1, clanId)
        .bind(2, won ? 1 : 0)
        .bind(3, at)
        .run();
}

// won is 0 or 1, so the sum counts wins: rows 1, 0, 1 give 2. A clan that only lost in this span
// appears with 0, and one without wars is absent. The start time itself is included.
std::map<std::int64_t, std::int64_t> AccountStore::winsSince(std::int64_t since) {
    Statement s(db_, "SELECT clan_id, SUM(won) FROM clan_wars WHERE at >= ? GROUP BY clan_id");
    s.bind(1, since);
    std::map<std::int64_t, std::int64_t> out;
    while (s.step()) out[s.integer(0)] = s.integer(1);
    return out;
}

// Full members come first and open applications after them, each group by player id.
std::vector<ClanMembership> AccountStore::roster(std::int64_t clanId) {
    Statement s(db_,
                "SELECT clan_id, player_id, member FROM clan_members WHERE clan_id = ? ORDER BY member DESC, "
                "player_id");
    s.bind(1, clanId);
    std::vector<ClanMembership> out;
    while (s.step()) out.push_back({s.integer(0), s.integer(1), s.integer(2) != 0});
    return out;
}

std::vector<ClanMembership> AccountStore::applications(std::int64_t playerId) {
    Statement s(db_,
                "SELECT clan_id, player_id, member FROM clan_members WHERE player_id = ? AND member = 0");
    s.bind(1, playerId);
    std::vector<ClanMembership> out;
    while (s.step()) out.push_back({s.integer(0), s.integer(1), false});
    return out;
}

// Replaces the row for the same clan and player, which is how an application becomes a membership.
// The account's own clan_id is not touched.
void AccountStore::setMembership(const ClanMembership& row) {
    Statement s(db_, "INSERT OR REPLACE INTO clan_members(clan_id, player_id, member) VALUES(?,?,?)");
    s.bind(1, row.clanId).bind(2, row.playerId).bind(3, row.member ? 1 : 0).run();
}

void AccountStore::removeMembership(std::int64_t clanId, std::int64_t playerId) {
    Statement(db_, "DELETE FROM clan_members WHERE clan_id = ? AND player_id = ?")
        .bind(1, clanId)
        .bind(2, playerId)
        .run();
}

std::vector<std::pair<std::int64_t, int>> AccountStore::relations(std::int64_t playerId) {
    Statement s(db_, "SELECT other_id, type FROM friends WHERE player_id = ? ORDER BY other_id");
    s.bind(1, playerId);
    std::vector<std::pair<std::int64_t, int>> out;
    while (s.step()) out.emplace_back(s.integer(0), static_cast<int>(s.integer(1)));
    return out;
}

// A missing row must be nullopt, because 0 is a relation type in its own right.
std::optional<int> AccountStore::relation(std::int64_t playerId, std::int64_t otherId) {
    Statement s(db_, "SELECT type FROM friends WHERE player_id = ? AND other_id = ?");
    s.bind(1, playerId).bind(2, otherId);
    if (!s.step()) return std::nullopt;
    return static_cast<int>(s.integer(0));
}

// Writes one direction only; the other player's view is a separate row and needs its own call.
void AccountStore::setRelation(std::int64_t playerId, std::int64_t otherId, int type) {
    Statement s(db_, "INSERT OR REPLACE INTO friends(player_id, other_id, type) VALUES(?,?,?)");
    s.bind(1, playerId).bind(2, otherId).bind(3, type).run();
}

// The receipt text alone decides: the same receipt from another player or for another product also
// returns false, and the first row stays as it was.
bool AccountStore::redeem(const std::string& receipt, std::int64_t playerId, const std::string& product,
                          std::int64_t now) {
    Statement s(db_, "INSERT OR IGNORE INTO receipts(receipt, player_id, product, redeemed) VALUES(?,?,?,?)");
    s.bind(1, receipt).bind(2, playerId).bind(3, product).bind(4, now).run();
    return db_.changes() == 1;
}

// once("k", 5) returns {5, true}; a later once("k", 9) returns {5, false} and leaves the 5 in
// place.
std::pair<std::int64_t, bool> AccountStore::once(const std::string& key, std::int64_t value) {
    Statement insert(db_, "INSERT OR IGNORE INTO once_keys(key, value) VALUES(?,?)");
    insert.bind(1, key).bind(2, value).run();
    // An ignored insert counts as 0 changes, which means that the key exists and the select below
    // finds its row.
    if (db_.changes() == 1) return {value, true};
    Statement s(db_, "SELECT value FROM once_keys WHERE key = ?");
    s.bind(1, key);
    s.step();
    return {s.integer(0), false};
}

}  // namespace vexa::server
