// Durable purchases against a running game server: each client signs in as a guest of its own,
// then alternates a store purchase (a receipt of the sandbox's stand-in store, granted once) and
// a purchase in the game's shop paid with what the store gave. A purchase counts when the server
// acknowledged it; the server answers only once the account is written.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include <fmt/core.h>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "common/Signing.h"
#include "tools/bench/Bench.h"
#include "tools/wire/SignedRequest.h"

namespace vexa::bench {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

/// "http://HOST:PORT/" into host and port.
std::pair<std::string, std::string> hostAndPort(const std::string& url) {
    std::string rest = url.substr(url.find("//") + 2);
    rest = rest.substr(0, rest.find('/'));
    auto colon = rest.rfind(':');
    return {rest.substr(0, colon), rest.substr(colon + 1)};
}

class ShopClient {
public:
    ShopClient(const std::string& url, std::string secret, int number)
        : stream_(io_), secret_(std::move(secret)), number_(number) {
        auto [host, port] = hostAndPort(url);
        host_ = host;
        tcp::resolver resolver(io_);
        stream_.connect(resolver.resolve(host, port));
    }

    /// Signs in as a guest; false when no login answer came.
    bool signIn() {
        std::string body = post({{"v", "0.63"},
                                 {"uid", fmt::format("mob@{:032x}", 0xbe00 + number_)},
                                 {"pt", "LinuxPlayer"},
                                 {"sn", "mobile"},
                                 {"sex", "0"},
                                 {"age", "0"},
                                 {"session_key", ""},
                                 {"secret", fmt::format("{:032x}", 0xfeed00 + number_)},
                                 {"requestCode", "1"}});
        auto at = body.find("\"id\":");
        auto tokenAt = body.find("\"token\":\"");
        if (at == std::string::npos || tokenAt == std::string::npos) return false;
        id_ = std::stoll(body.substr(at + 5));
        tokenAt += 9;
        token_ = body.substr(tokenAt, body.find('"', tokenAt) - tokenAt);
        return true;
    }

    /// A store purchase with a fresh receipt; true when granted.
    bool buyCoins(long long receipt) {
        return post(withPlayer({{"requestCode", "903"},
                                {"object", fmt::format("bench-{}-{}", number_, receipt)},
                                {"rp", "Android"},
                                {"item", "1000.gold.coins"}})) == "ok";
    }
    /// One medkit from the shop; true when bought.
    bool buyMedkit() {
        return post(withPlayer({{"requestCode", "6"}, {"itemnum", "0"}, {"itemscount", "1"}}))
                   .rfind("0^", 0) == 0;
    }

private:
    std::map<std::string, std::string> withPlayer(std::map<std::string, std::string> fields) const {
        fields["id"] = std::to_string(id_);
        fields["token"] = token_;
        return fields;
    }

    std::string post(const std::map<std::string, std::string>& fields) {
        std::string body = wire::signedPostBody({fields.begin(), fields.end()}, secret_);
        http::request<http::string_body> request(http::verb::post, "/mainScript.php", 11);
        request.set(http::field::host, host_);
        request.set(http::field::content_type, "application/x-www-form-urlencoded");
        request.keep_alive(true);
        request.body() = std::move(body);
        request.prepare_payload();
        http::write(stream_, request);
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(stream_, buffer, response);
        return response.result() == http::status::ok ? response.body() : std::string();
    }

    asio::io_context io_;
    beast::tcp_stream stream_;
    std::string host_;
    std::string secret_;
    int number_;
    std::int64_t id_ = 0;
    std::string token_;
};

}  // namespace

std::vector<Figure> purchaseBench(const std::string& serverUrl, const std::string& passPhrase, bool quick) {
    const int clients = 32;
    const double seconds = quick ? 1 : 10;
    const std::string secret = signing::secretFromPhrase(passPhrase);
    std::atomic<long long> bought{0}, refused{0};
    std::atomic<int> ready{0}, failed{0};
    std::atomic<bool> go{false}, stop{false};
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(std::max(clients, 0)));
    for (int n = 0; n < clients; ++n)
        threads.emplace_back([&, n] {
            try {
                ShopClient client(serverUrl, secret, n);
                if (!client.signIn()) {
                    ++failed;
                    ++ready;
                    return;
                }
                ++ready;
                while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                long long receipt = 0;
                int medkits = 0;
                while (!stop) {
                    // 1000 coins pay for six medkits of 150.
                    bool ok = medkits > 0 ? client.buyMedkit() : client.buyCoins(receipt++);
                    medkits = medkits > 0 ? medkits - 1 : 6;
                    ++(ok ? bought : refused);
                }
            } catch (const std::exception&) {
                ++failed;
                ++ready;
            }
        });
    while (ready < clients) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto start = Clock::now();
    go = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& t : threads) t.join();
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return {{"purchases_per_s", static_cast<double>(bought) / wall},
            {"purchases_refused", static_cast<double>(refused)},
            {"purchase_clients_failed", static_cast<double>(failed)}};
}

}  // namespace vexa::bench
