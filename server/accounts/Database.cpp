/*
 * Wraps the SQLite C interface so that failed calls surface as DatabaseError and handles are
 * released by destructors. A Statement works through the Database it refers to and must be
 * destroyed before it. Transaction serves a single caller, while GroupCommit gathers Jobs from
 * several threads: one caller becomes the leader, takes the queue and passes it to runBatch, and
 * the others sleep until their Job is marked done.
 */
#include "server/accounts/Database.h"

#include <fmt/core.h>
#include <sqlite3.h>

namespace vexa::server {

Database::Database(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, so the message is copied before
        // the handle is closed; a null handle means that memory ran out.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(fmt::format("cannot open the account database: {}", message));
    }
    sqlite3_busy_timeout(db_, 5000);
    execute("PRAGMA journal_mode=WAL");
    execute("PRAGMA synchronous=FULL");
    // SQLite leaves foreign keys off by default for each connection; without this the ON DELETE
    // CASCADE clauses would do nothing.
    execute("PRAGMA foreign_keys=ON");
}

Database::~Database() { sqlite3_close(db_); }

void Database::execute(std::string_view sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DatabaseError(fmt::format("database: {}", message));
    }
}

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
int Database::changes() const { return sqlite3_changes(db_); }

void Database::fail(std::string_view what) const {
    throw DatabaseError(fmt::format("database: {}: {}", what, sqlite3_errmsg(db_)));
}

Statement::Statement(Database& db, std::string_view sql) : db_(db) {
    // Compiles the first statement in the text and ignores what follows, so scripts of several
    // statements go through execute.
    if (sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
        SQLITE_OK)
        db.fail("prepare");
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) db_.fail("bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may end before step
    // runs.
    if (sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        db_.fail("bind");
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) db_.fail("bind");
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_.fail("step");
}

void Statement::run() {
    while (step()) {
    }
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::text(int column) const {
    // The text is fetched first because that settles the encoding whose length
    // sqlite3_column_bytes reports. NULL reads as an empty string; isNull tells them apart.
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
             : std::string();
}

bool Statement::isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

// IMMEDIATE takes the write lock now, so waiting for another writer happens here and not halfway
// through the work.
Transaction::Transaction(Database& db) : db_(db) { db_.execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    if (!done_) {
        try {
            db_.execute("ROLLBACK");
        } catch (const DatabaseError&) {
        }
    }
}

void Transaction::commit() {
    db_.execute("COMMIT");
    // Set only once COMMIT has succeeded, so the destructor still rolls back a failed one.
    done_ = true;
}

GroupCommit::GroupCommit(Database& db, std::mutex& lock) : db_(db), lock_(lock) {}

// The Job lives on this stack frame while queue_ holds its address, so run must not return before
// done is set. Work must not call run on the same GroupCommit: it would wait for the batch it
// belongs to.
void GroupCommit::run(Work work) {
    Job job{std::move(work)};
    std::unique_lock queue(queueMutex_);
    queue_.push_back(&job);
    while (!job.done) {
        if (leading_) {
            finished_.wait(queue);
            continue;
        }
        // Nobody is committing: this caller runs what has queued up, its own work included.
        leading_ = true;
        std::vector<Job*> batch;
        batch.swap(queue_);
        queue.unlock();
        runBatch(batch);
        queue.lock();
        for (Job* j : batch) j->done = true;
        // What queued up during the sync is run by one of its own callers.
        leading_ = false;
        finished_.notify_all();
    }
    if (job.error) std::rethrow_exception(job.error);
}

std::size_t GroupCommit::waiting() {
    std::lock_guard queue(queueMutex_);
    return queue_.size();
}

void GroupCommit::runBatch(const std::vector<Job*>& batch) {
    // Taken without queueMutex_, so callers can queue while the batch runs. Work must not lock
    // this mutex itself.
    std::lock_guard guard(lock_);
    sqlite3* handle = db_.handle();
    bool open = false;
    std::vector<Job*> kept;  // whose changes the open transaction holds
    auto failKept = [&kept](std::exception_ptr error) {
        for (Job* j : kept) j->error = error;
        kept.clear();
    };
    auto checkDropped = [&] {
        if (open && sqlite3_get_autocommit(handle)) {
            // The database rolled the whole transaction back (a full disk does): the changes
            // of the work before are gone, so none of it is acknowledged.
            failKept(std::make_exception_ptr(DatabaseError("database: the transaction was rolled back")));
            open = false;
        }
    };
    for (Job* job : batch) {
        try {
            if (!open) {
                db_.execute("BEGIN IMMEDIATE");
                open = true;
            }
            db_.execute("SAVEPOINT request");
        } catch (const DatabaseError&) {
            job->error = std::current_exception();
            checkDropped();
            continue;
        }
        bool keep = false;
        try {
            job->work(keep);
        } catch (...) {
            job->error = std::current_exception();
            keep = false;
        }
        try {
            // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE follows
            // either way. Work that ended without an error joins kept even if it kept nothing, and
            // so hears of a failed commit.
            if (!keep) db_.execute("ROLLBACK TO request");
            db_.execute("RELEASE request");
            if (!job->error) kept.push_back(job);
        } catch (const DatabaseError&) {
            if (!job->error) job->error = std::current_exception();
            // Its changes may still be in the transaction: the whole of it is given up.
            if (!sqlite3_get_autocommit(handle)) {
                try {
                    db_.execute("ROLLBACK");
                } catch (const DatabaseError&) {
                }
            }
        }
        // After a full ROLLBACK above, this also fails the earlier jobs and lets the next one
        // begin a new transaction.
        checkDropped();
    }
    if (!open) return;
    try {
        db_.execute("COMMIT");
    } catch (const DatabaseError&) {
        failKept(std::current_exception());
        if (!sqlite3_get_autocommit(handle)) {
            try {
                db_.execute("ROLLBACK");
            } catch (const DatabaseError&) {
            }
        }
    }
}

}  // namespace vexa::server
