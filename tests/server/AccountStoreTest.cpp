/*
 * Runs the account store against a real SQLite file in the temporary folder and checks what
 * survives closing and reopening it. Tests that need a second opening put the first store in an
 * inner block, so it is closed before the same path is opened again. The fixture gives each test
 * its own file name and deletes the file before and after, so no test sees another's rows.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "server/accounts/AccountStore.h"

namespace vexa::server {
namespace {

class AccountStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = std::filesystem::temp_directory_path() /
               ("vexa-accounts-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".sqlite");
        // Clears what an earlier run that stopped before TearDown may have left, since the path is
        // the same on every run.
        clean();
    }
    void TearDown() override { clean(); }
    void clean() {
        // SQLite in write-ahead mode keeps "-wal" and "-shm" files beside the database. One left
        // behind would be read with the next file of that name. Removing a file that does not
        // exist is not an error.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    }
    std::filesystem::path path;
};

TEST_F(AccountStoreTest, KeepsEverythingAcrossReopening) {
    std::int64_t id = 0;
    {
        AccountStore store(path.string());
        Account a;
        a.network = "mob";
        a.uid = "mob@1";
        a.name = "Ann";
        a.money = 40;
        a.weapons = {1, 0, 1900000000};
        a.missions[3] = 2;
        a.tasks[101].progress = "10;0";
        store.insert(a);
        // The id is read after insert, which writes it into the account passed in.
        id = a.id;
    }
    AccountStore store(path.string());
    auto a = store.byUid("mob", "mob@1");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->id, id);
    EXPECT_EQ(a->name, "Ann");
    EXPECT_EQ(a->weapons, (std::vector<std::int64_t>{1, 0, 1900000000}));
    EXPECT_EQ(a->missions.at(3), 2);
    EXPECT_EQ(a->tasks.at(101).progress, "10;0");
    EXPECT_FALSE(store.byUid("gpg", "mob@1")) << "accounts are keyed by network and user id";
}

TEST_F(AccountStoreTest, RefusesANewerSchemaAndNegativeMoney) {
    {
        AccountStore store(path.string());
        Account a;
        a.network = "mob";
        a.uid = "mob@2";
        store.insert(a);
        a.money = -1;
        EXPECT_THROW(store.save(a), DatabaseError);
        // Comes last in the block, so that the next opening finds a version above the one the
        // store knows and must throw.
        store.db().execute("PRAGMA user_version=99");
    }
    EXPECT_THROW(AccountStore store(path.string()), DatabaseError);
}

TEST_F(AccountStoreTest, UpgradesAnOlderSchemaInPlace) {
    {
        AccountStore store(path.string());
        Account a;
        a.network = "mob";
        a.uid = "mob@3";
        store.insert(a);
        // What a file of the first schema looked like.
        store.db().execute("DROP TABLE clan_wars; PRAGMA user_version=1");
    }
    AccountStore store(path.string());
    EXPECT_TRUE(store.byUid("mob", "mob@3"));
    ASSERT_TRUE(store.insertClan({0, "One", "ONE", "", 1, 0, 0}));
    store.recordWar(1, true, 100);
    // The war was recorded at time 100, so it counts from 0 on but not from 101 on.
    EXPECT_EQ(store.winsSince(0).at(1), 1);
    EXPECT_TRUE(store.winsSince(101).empty());
}

TEST_F(AccountStoreTest, ClanIdsReuseTheLowestFreeOneAndTagsIgnoreCase) {
    AccountStore store(path.string());
    EXPECT_EQ(store.insertClan({0, "One", "ONE", "", 1, 0, 0}), 1);
    EXPECT_EQ(store.insertClan({0, "Two", "TWO", "", 2, 0, 0}), 2);
    EXPECT_THROW(store.insertClan({0, "Dup", "one", "", 3, 0, 0}), DatabaseError);
    store.deleteClan(1);
    // Ids 1 and 2 were given and 1 was deleted, so this clan takes 1. The next finds 1 and 2 in
    // use and gets 3.
    EXPECT_EQ(store.insertClan({0, "Three", "THR", "", 3, 0, 0}), 1);
    EXPECT_EQ(store.insertClan({0, "Four", "FOU", "", 4, 0, 0}), 3);
    EXPECT_TRUE(store.clanByTag("thr"));
    EXPECT_TRUE(store.redeem("r", 1, "1.pack", 0));
    // The first argument is spent by the first call, so another player cannot redeem it either.
    EXPECT_FALSE(store.redeem("r", 2, "1.pack", 0));
}

}  // namespace
}  // namespace vexa::server
