#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vexa::server {

/// Thrown for any failure of the account database; the request that met it changes nothing.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Database;

/// One prepared statement. Values are bound by position from 1; nothing is ever pasted into SQL.
class Statement {
public:
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view value);
    Statement& bindNull(int index);

    /// Advances to the next row; false when there are no more.
    bool step();
    /// Runs a statement that returns no rows.
    void run();

    std::int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    Database& db_;
    sqlite3_stmt* statement_ = nullptr;
};

/// The SQLite file of accounts: write-ahead log, full sync, one writer at a time.
class Database {
public:
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void execute(std::string_view sql);  ///< fixed SQL only: schema and transactions
    std::int64_t lastInsertId() const;
    int changes() const;
    sqlite3* handle() { return db_; }
    [[noreturn]] void fail(std::string_view what) const;

private:
    sqlite3* db_ = nullptr;
};

/// A transaction that rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

/// Runs requests' database work so that several share one commit and one sync of the log.
/// Work that arrives while a commit is being synced waits, and everything that waited is run
/// next, one after another in one transaction, each inside a savepoint of its own: work that
/// throws or does not keep its changes rolls back only itself. Each caller returns only after
/// the commit that holds its changes is durable; if that commit fails, every caller in it gets
/// the failure and none of their changes stay.
class GroupCommit {
public:
    /// `lock` guards every other use of the database: it is held while work runs and commits.
    GroupCommit(Database& db, std::mutex& lock);

    /// Work sets its argument to keep its changes; left false, they are rolled back.
    using Work = std::function<void(bool& keep)>;
    /// Runs work (on this thread or another waiting caller's) and returns once its changes are
    /// committed, or rethrows what it threw, or throws DatabaseError for a failed commit.
    void run(Work work);
    /// How many callers wait for their work to start.
    std::size_t waiting();

private:
    struct Job {
        Work work;
        std::exception_ptr error;
        bool done = false;
    };
    void runBatch(const std::vector<Job*>& batch);

    Database& db_;
    std::mutex& lock_;
    std::mutex queueMutex_;
    std::condition_variable finished_;
    std::vector<Job*> queue_;
    bool leading_ = false;
};

}  // namespace vexa::server
