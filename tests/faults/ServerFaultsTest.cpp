// The game server under hard faults: killed outright in the middle of purchases, and out of disk.
// Whatever it acknowledged must still be there afterwards, and nothing may be paid or granted twice.

#include <sys/mount.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "server/accounts/Database.h"
#include "tests/faults/FaultKit.h"

namespace vexa::faults {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::int64_t kMedkit = 150;  // the price of item 0

/// What one player's account holds of the money and the medkits that the test buys.
struct Holdings {
    std::int64_t money = -1;
    std::int64_t medkits = -1;
};

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

/// Reads the money (request 8) and the item counts (a refused purchase of no items).
std::optional<Holdings> holdings(Player& player) {
    auto money = player.get(8);
    auto items = player.post({{"requestCode", "6"}, {"itemnum", "0"}, {"itemscount", "0"}});
    if (!money || !items || money->status != 200 || items->status != 200) return std::nullopt;
    auto moneyParts = split(money->body, '^');
    auto itemParts = split(items->body, '^');
    // status^0^money^vip^items^params^check^time
    if (moneyParts.size() < 3 || itemParts.size() < 5 || itemParts[0] != "1" || itemParts[2] != moneyParts[2])
        return std::nullopt;
    return Holdings{std::stoll(moneyParts[2]), std::stoll(split(itemParts[4], ';').at(0))};
}

/// Asks the store for a receipt until a definite answer comes; true when the receipt is granted,
/// now or before.
bool settleReceipt(Player& player, const std::string& receipt, bool* grantedNow = nullptr) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        auto reply = player.post(
            {{"requestCode", "903"}, {"object", receipt}, {"rp", "Android"}, {"item", "1000.gold.coins"}});
        if (reply && reply->status == 200 && (reply->body == "ok" || reply->body == "already redeemed")) {
            if (grantedNow) *grantedNow = reply->body == "ok";
            return true;
        }
        std::this_thread::sleep_for(25ms);
    }
    return false;
}

/// What one more store receipt gives a player who has paid before; `start` moves past it.
std::int64_t coinsPerReceipt(Player& player, Holdings& start) {
    if (!settleReceipt(player, fmt::format("measure-{}", player.id()))) return 0;
    auto after = holdings(player);
    if (!after) return 0;
    std::int64_t coins = after->money - start.money;
    start = *after;
    return coins;
}

std::string integrity(const fs::path& database) {
    vexa::server::Database db(database.string());
    vexa::server::Statement check(db, "PRAGMA integrity_check");
    return check.step() ? check.text(0) : "no answer";
}

/// One buyer's record: what the server acknowledged and what it may or may not have done.
struct Buyer {
    std::unique_ptr<Player> player;
    Holdings start;
    std::vector<std::string> receipts;  ///< every receipt sent, the last maybe unsettled
    bool receiptPending = false;
    std::int64_t ackedMedkits = 0;
    std::int64_t uncertainMedkits = 0;  ///< sent, and the answer never came
    std::int64_t refusedMedkits = 0;
    std::int64_t unexpected = 0;  ///< answers that are neither yes nor no
};

int killCount() {
    const char* text = std::getenv("VEXA_FAULT_KILLS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : 12;
}

// The server is killed with SIGKILL at random moments while 8 players buy store coins and spend
// them on medkits. After every restart each player settles its last receipt by asking again; at
// the end every account must balance: the coins of each receipt exactly once, and the medkits
// bought counted between those acknowledged and those also sent without an answer.
TEST(ServerFaults, KilledDuringPurchasesLosesNothingAcknowledgedAndGrantsNothingTwice) {
    TempDir temp("faults-kill");
    fs::path data = temp.path() / "data";
    auto server = std::make_unique<Server>(data);
    ASSERT_TRUE(server->running()) << server->errors();
    const std::uint16_t port = server->port();

    constexpr int kBuyers = 8;
    std::vector<Buyer> buyers(kBuyers);
    for (int n = 0; n < kBuyers; ++n) {
        buyers[n].player = std::make_unique<Player>(port, n);
        ASSERT_TRUE(buyers[n].player->signIn());
        // The first payment counts double; the ones measured here come after it.
        ASSERT_TRUE(settleReceipt(*buyers[n].player, fmt::format("kill-first-{}", n)));
        auto start = holdings(*buyers[n].player);
        ASSERT_TRUE(start);
        buyers[n].start = *start;
    }
    const std::int64_t coins = coinsPerReceipt(*buyers[0].player, buyers[0].start);
    ASSERT_GE(coins, 6 * kMedkit);

    std::atomic<bool> stop{false};
    std::atomic<long long> answered{0};
    std::vector<std::thread> threads;
    for (int n = 0; n < kBuyers; ++n)
        threads.emplace_back([&, n] {
            Buyer& b = buyers[n];
            int medkitsLeft = 0;
            while (!stop) {
                if (medkitsLeft == 0) {
                    if (!b.receiptPending) {
                        b.receipts.push_back(fmt::format("kill-{}-{}", n, b.receipts.size()));
                        b.receiptPending = true;
                    }
                    auto reply = b.player->post({{"requestCode", "903"},
                                                 {"object", b.receipts.back()},
                                                 {"rp", "Android"},
                                                 {"item", "1000.gold.coins"}});
                    if (!reply) {
                        std::this_thread::sleep_for(10ms);  // down; the receipt stays pending
                        continue;
                    }
                    if (reply->status == 200 && (reply->body == "ok" || reply->body == "already redeemed")) {
                        b.receiptPending = false;
                        medkitsLeft = 6;
                        ++answered;
                    } else {
                        ++b.unexpected;
                    }
                    continue;
                }
                auto reply = b.player->post({{"requestCode", "6"}, {"itemnum", "0"}, {"itemscount", "1"}});
                --medkitsLeft;
                if (!reply) {
                    ++b.uncertainMedkits;
                    std::this_thread::sleep_for(10ms);
                } else if (reply->status == 200 && reply->body.rfind("0^", 0) == 0) {
                    ++b.ackedMedkits;
                    ++answered;
                } else if (reply->status == 200 && reply->body.rfind("1^", 0) == 0) {
                    ++b.refusedMedkits;  // a purchase whose answer was lost may have spent the coins
                } else {
                    ++b.unexpected;
                }
            }
        });

    std::mt19937 random(1234);
    const int kills = killCount();
    std::string lastErrors;
    for (int k = 0; k < kills; ++k) {
        // Let some purchases through, then kill at a moment that falls anywhere in a request.
        long long before = answered;
        auto deadline = std::chrono::steady_clock::now() + 20s;
        while (answered < before + 5 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(2ms);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        server->killHard();
        for (int attempt = 0; attempt < 50; ++attempt) {
            server = std::make_unique<Server>(data, port);
            if (server->running()) break;
            lastErrors = server->errors();
            std::this_thread::sleep_for(100ms);
        }
        ASSERT_TRUE(server->running()) << "restart " << k << ": " << lastErrors;
    }
    stop = true;
    for (auto& t : threads) t.join();
    server->killHard();
    EXPECT_EQ(integrity(data / "accounts.sqlite"), "ok");

    server = std::make_unique<Server>(data, port);
    ASSERT_TRUE(server->running()) << server->errors();
    std::int64_t bought = 0;
    for (int n = 0; n < kBuyers; ++n) {
        Buyer& b = buyers[n];
        SCOPED_TRACE(fmt::format("buyer {}", n));
        if (b.receiptPending) {
            ASSERT_TRUE(settleReceipt(*b.player, b.receipts.back()));
        }
        // Every receipt is granted by now: asking again grants nothing.
        for (const auto& receipt : b.receipts) {
            bool grantedNow = true;
            ASSERT_TRUE(settleReceipt(*b.player, receipt, &grantedNow));
            EXPECT_FALSE(grantedNow) << receipt;
        }
        auto end = holdings(*b.player);
        ASSERT_TRUE(end);
        std::int64_t medkits = end->medkits - b.start.medkits;
        EXPECT_GE(medkits, b.ackedMedkits);
        EXPECT_LE(medkits, b.ackedMedkits + b.uncertainMedkits);
        EXPECT_EQ(end->money,
                  b.start.money + coins * static_cast<std::int64_t>(b.receipts.size()) - kMedkit * medkits);
        EXPECT_EQ(b.unexpected, 0);
        bought += static_cast<std::int64_t>(b.receipts.size()) + b.ackedMedkits;
    }
    EXPECT_GT(bought, kills * 5);
    std::cout << fmt::format("[ faults ] {} kills, {} purchases acknowledged\n", kills, bought);
}

/// Fills the file system under `folder` to the last few KiB; removing the returned file frees it.
fs::path fill(const fs::path& folder) {
    fs::path filler = folder / "filler";
    std::ofstream out(filler, std::ios::binary);
    std::string block(4096, 'x');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
    }
    return filler;
}

// With the disk full a purchase is refused, not acknowledged; what was refused is not recorded,
// and once there is room again the accounts open, balance and take new purchases. Where this
// process may mount a small tmpfs the disk is really full; elsewhere the server runs under a cap
// on the size of the files it writes, which fails its writes the same way.
TEST(ServerFaults, FullDiskRefusesPurchasesAndCorruptsNothing) {
    TempDir temp("faults-full");
    fs::path disk = temp.path() / "disk";
    fs::create_directories(disk);
    bool mounted = ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=3m") == 0;
    struct Unmount {
        fs::path at;
        bool on;
        ~Unmount() {
            if (on) ::umount2(at.c_str(), MNT_DETACH);
        }
    } unmount{disk, mounted};
    fs::path data = disk / "data";

    Player player(0, 77);
    auto server = std::make_unique<Server>(data);
    ASSERT_TRUE(server->running()) << server->errors();
    const std::uint16_t port = server->port();
    player.setPort(port);
    ASSERT_TRUE(player.signIn());
    ASSERT_TRUE(settleReceipt(player, "full-first"));
    auto h = holdings(player);
    ASSERT_TRUE(h);
    Holdings start = *h;
    const std::int64_t coins = coinsPerReceipt(player, start);
    ASSERT_GT(coins, 0);

    // The disk fills up under the running server.
    fs::path filler;
    if (mounted) {
        filler = fill(disk);
    } else {
        std::uint64_t largest = 0;
        for (const auto& entry : fs::directory_iterator(data))
            largest = std::max<std::uint64_t>(largest, entry.file_size());
        ASSERT_TRUE(server->limitFileSize(largest + 64 * 1024));
    }
    std::vector<std::string> granted, refused;
    // Large receipts need new pages at once; the first few may still fit in free pages.
    for (int i = 0; i < 60; ++i) {
        std::string receipt = fmt::format("full-{}-{}", i, std::string(8000, 'r'));
        auto reply = player.post(
            {{"requestCode", "903"}, {"object", receipt}, {"rp", "Android"}, {"item", "1000.gold.coins"}});
        ASSERT_TRUE(reply) << "no answer with the disk full";
        if (reply->status == 200 && reply->body == "ok") {
            granted.push_back(receipt);
        } else {
            EXPECT_EQ(reply->status, 500) << reply->body;
            refused.push_back(receipt);
        }
    }
    EXPECT_GE(refused.size(), 40u);

    // With room again the same server goes on; then a restart reads the same accounts.
    if (mounted)
        fs::remove(filler);
    else
        ASSERT_TRUE(server->limitFileSize(0));
    ASSERT_TRUE(settleReceipt(player, "full-after"));
    server->killHard();
    EXPECT_EQ(integrity(data / "accounts.sqlite"), "ok");
    server = std::make_unique<Server>(data, port);
    ASSERT_TRUE(server->running()) << server->errors();
    for (const auto& receipt : granted) {
        bool now = true;
        ASSERT_TRUE(settleReceipt(player, receipt, &now));
        EXPECT_FALSE(now) << "granted twice";
    }
    for (const auto& receipt : refused) {
        bool now = false;
        ASSERT_TRUE(settleReceipt(player, receipt, &now));
        EXPECT_TRUE(now) << "a refused receipt was recorded";
    }
    auto end = holdings(player);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->money,
              start.money + coins * static_cast<std::int64_t>(granted.size() + refused.size() + 1));
    std::cout << fmt::format("[ faults ] {}: {} granted, {} refused\n",
                             mounted ? "tmpfs of 3 MiB filled" : "file size cap", granted.size(),
                             refused.size());
}

}  // namespace
}  // namespace vexa::faults
