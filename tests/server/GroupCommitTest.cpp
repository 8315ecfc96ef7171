/*
 * Runs five requests from five threads through one GroupCommit and checks that a commit they share
 * still treats each request on its own. The first request stalls inside its callback until the
 * rest are queued, then a commit hook counts the real commits. The surviving rows are read back
 * through the same connection and through a second one.
 */
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "server/accounts/Database.h"

namespace vexa::server {
namespace {

class GroupCommitTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = std::filesystem::temp_directory_path() /
               ("vexa-group-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                ".sqlite");
        clean();
    }
    void TearDown() override { clean(); }
    void clean() {
        // The log and shared-memory files go with the database, so that a leftover log never meets
        // a fresh one. Removing a file that does not exist is no error.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    }
    // Returning zero lets the commit proceed; SQLite turns a nonzero result into a rollback.
    static int countCommit(void* commits) {
        ++*static_cast<int*>(commits);
        return 0;
    }
    static void insert(Database& db, std::int64_t value) {
        Statement(db, "INSERT INTO t VALUES (?)").bind(1, value).run();
    }
    static std::vector<std::int64_t> values(Database& db) {
        std::vector<std::int64_t> out;
        Statement select(db, "SELECT v FROM t ORDER BY v");
        while (select.step()) out.push_back(select.integer(0));
        return out;
    }
    std::filesystem::path path;
};

TEST_F(GroupCommitTest, AFailingRequestInASharedCommitUndoesOnlyItself) {
    Database db(path.string());
    db.execute("CREATE TABLE t (v INTEGER)");
    int commits = 0;
    // Installed after the table is created, so that statement's own commit is not counted.
    sqlite3_commit_hook(db.handle(), &GroupCommitTest::countCommit, &commits);
    std::mutex lock;
    GroupCommit group(db, lock);

    // The first request holds its commit back until four more wait, so that those four share
    // the next transaction: one keeps its row, one throws after writing, one declines after
    // writing, one keeps its row.
    std::atomic<bool> started = false;
    std::thread first([&] {
        group.run([&](bool& keep) {
            insert(db, 1);
            started = true;
            // The deadline lets the request go on after 60 seconds if the others never queue up.
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (group.waiting() < 4 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            keep = true;
        });
    });
    while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The other threads start once the first is inside its callback, so none can get ahead of it.
    // This plain bool is read after the joins, which order the write before the read.
    bool threw = false;
    std::thread second([&] {
        group.run([&](bool& keep) {
            insert(db, 2);
            keep = true;
        });
    });
    std::thread third([&] {
        try {
            group.run([&](bool& keep) {
                insert(db, 3);
                keep = true;
                // keep is already true here, so the missing row 3 shows that an exception
                // outweighs it.
                throw std::runtime_error("refused");
            });
        } catch (const std::runtime_error&) {
            threw = true;
        }
    });
    // This callback never touches keep, and row 4 is expected to be gone: a request must ask for
    // its row to stay.
    std::thread fourth([&] { group.run([&](bool&) { insert(db, 4); }); });
    std::thread fifth([&] {
        group.run([&](bool& keep) {
            insert(db, 5);
            keep = true;
        });
    });
    for (auto* t : {&first, &second, &third, &fourth, &fifth}) t->join();

    EXPECT_TRUE(threw);
    EXPECT_EQ(commits, 2);  // the four that waited shared one
    EXPECT_EQ(values(db), (std::vector<std::int64_t>{1, 2, 5}));
    // A second connection sees committed rows only, so this proves the result reached the
    // database.
    Database reopened(path.string());
    EXPECT_EQ(values(reopened), (std::vector<std::int64_t>{1, 2, 5}));
}

}  // namespace
}  // namespace vexa::server
