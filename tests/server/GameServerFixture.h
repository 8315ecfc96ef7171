/*
 * Gives the server tests a game server in a folder of their own and acts as the client towards it,
 * signing requests and reading login answers. SetUp loads the catalogue and calls start, which a
 * test may call again to restart on the same data with other settings. Requests go straight to the
 * server's handle method without a socket, and a login yields the Player whose id, token and
 * cookie the later requests carry. Time comes from a member that the tests move forward
 * themselves.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "tests/TestPaths.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "common/Signing.h"
#include "server/catalogue/Catalogue.h"
#include "server/http/GameServer.h"
#include "tools/wire/SignedRequest.h"

namespace vexa::server::testing {

inline std::string sourceDir() { return vexa::testing::sourceDir(); }

/// A signed-in test player as the client sees itself.
struct Player {
    std::int64_t id = 0;
    // Sent as a form field by post, while get proves the player by the cookie.
    std::string token;
    std::string cookie;  ///< "id=token"
    std::string json;    ///< the login answer's JSON text
};

/// A game server on a fresh data folder with the shipped catalogue, a known pass phrase and a
/// clock that the test moves.
class GameServerFixture : public ::testing::Test {
protected:
    // Eight hours into a UTC day, since 1,800,000,000 leaves 28,800 when divided by 86,400. A test
    // can add an hour and stay within that day.
    static constexpr std::int64_t kStart = 1'800'000'000;
    // Given to the server and also used by the tests to compute a match report's check value; the
    // two must agree.
    static constexpr std::int32_t kAddend = 48271;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("vexa-server-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run would bring its accounts along, and tests rely on new
        // ones.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "content");
        catalogue =
            std::make_shared<Catalogue>(Catalogue::load(sourceDir() + "/content/catalogue/catalogue.json"));
        start();
    }
    void TearDown() override {
        // The server goes first, so that its files are closed before their folder is removed.
        server.reset();
        std::filesystem::remove_all(dir);
    }

    void start(bool sandbox = false) {
        // The old server is destroyed before the new one opens the same data folder. Accounts stay
        // on disk, so a second call acts as a restart.
        server.reset();
        ServerSettings settings;
        settings.passPhrase = "test phrase";
        settings.mox2Addend = kAddend;
        settings.sandbox = sandbox;
        // Copied at this point, so a change to the set takes effect only with the next start.
        settings.moderators = moderators;
        settings.dataDir = (dir / "data").string();
        settings.contentDir = (dir / "content").string();
        settings.scripts = {{"mainScript.php", ""}, {"vk/mainScript.php", "vk"}};
        server = std::make_unique<GameServer>(settings, catalogue);
        // The lambda reads the member at each call, so assigning to now moves the running server's
        // time.
        server->setClock([this] { return now; });
    }

    // Derived from the phrase that start puts into the settings; if they differed, every signature
    // would be refused.
    std::string secret() const { return signing::secretFromPhrase("test phrase"); }

    HttpResponse send(HttpRequest request) {
        auto response = server->handle(request);
        // A target that the server does not answer gives no value. This records a failure, and an
        // empty response is returned so that the test can go on.
        EXPECT_TRUE(response.has_value()) << request.target;
        return response.value_or(HttpResponse{});
    }

    /// A POST as the client signs it: the player's id and token added, every field signed.
    std::string post(int code, std::map<std::string, std::string> fields, const Player* player = nullptr,
                     const std::string& script = "mainScript.php", bool forge = false) {
        fields["requestCode"] = std::to_string(code);
        // The player's id and token are added only when the test has not set its own, so a test
        // can send other values.
        if (player && !fields.count("id")) fields["id"] = std::to_string(player->id);
        if (player && !fields.count("token")) fields["token"] = player->token;
        std::vector<signing::Field> list(fields.begin(), fields.end());
        std::string sig = signing::signPost(list, secret());
        // Changes the first character to one that surely differs: 'a' becomes 'b', anything else
        // becomes 'a'.
        if (forge) sig[0] = sig[0] == 'a' ? 'b' : 'a';
        std::string body = wire::formBody(list) + "&sig=" + sig;
        HttpRequest request{
            "POST", "/" + script, {{"Content-Type", "application/x-www-form-urlencoded"}}, body, "127.0.0.1"};
        return send(request).body;
    }

    /// A GET as the client builds it: id, requestCode and the fields unescaped, in that order.
    std::string get(int code, const std::vector<signing::Field>& fields, const Player* player,
                    bool withCookie = true, const std::string& signedOnly = "") {
        // Without a player the id is 0, as before sign-in. The list's order is kept in the target
        // and in what is signed.
        std::vector<signing::Field> items = {{"id", std::to_string(player ? player->id : 0)},
                                             {"requestCode", std::to_string(code)}};
        items.insert(items.end(), fields.begin(), fields.end());
        HttpRequest request{
            "GET", wire::signedGetTarget("mainScript.php", items, secret(), signedOnly), {}, "", "127.0.0.1"};
        // The foreign cookie in front makes the server find its own among several.
        if (player && withCookie) request.headers.emplace_back("Cookie", "other=1; " + player->cookie);
        return send(request).body;
    }

    /// Request 1 for a guest; fails the test unless a valid login frame comes back.
    Player login(const std::string& uid = "mob@0123456789abcdef0123456789abcdef",
                 const std::string& guestSecret = "fedcba9876543210fedcba9876543210") {
        auto answer = loginAnswer({{"v", "0.63"},
                                   {"uid", uid},
                                   {"pt", "LinuxPlayer"},
                                   {"sn", "mobile"},
                                   {"sex", "0"},
                                   {"age", "0"},
                                   {"session_key", ""},
                                   {"secret", guestSecret}});
        Player player;
        // The frame is a 4-byte length, the JSON text and a 32-character check, so anything
        // shorter than 36 bytes is a refusal such as "error".
        if (answer.size() < 36) {
            ADD_FAILURE() << "not a login answer: " << answer;
            return player;
        }
        std::uint32_t length = 0;
        // The length is stored with its lowest byte first: bytes 16, 2, 0, 0 give 16 + 2 * 256 =
        // 528. The cast to unsigned char keeps a byte above 127 from turning negative and filling
        // the upper bits.
        for (int i = 0; i < 4; ++i)
            length |= static_cast<std::uint32_t>(static_cast<unsigned char>(answer[i])) << (8 * i);
        EXPECT_EQ(answer.size(), 4 + length + 32);
        player.json = answer.substr(4, length);
        EXPECT_EQ(answer.substr(4 + length), signing::loginCheck(player.json, secret()));
        player.id = std::stoll(field(player.json, "\"id\":"));
        player.token = field(player.json, "\"token\":\"");
        // Must be taken before the next login, which overwrites lastCookie.
        player.cookie = lastCookie;
        return player;
    }

    std::string loginAnswer(std::map<std::string, std::string> fields,
                            const std::string& script = "mainScript.php") {
        fields["requestCode"] = "1";
        std::string body = wire::signedPostBody({fields.begin(), fields.end()}, secret());
        auto response = send(HttpRequest{"POST", "/" + script, {}, body, "127.0.0.1"});
        // A refused login sets no cookie, and the one from an earlier login must not be mistaken
        // for its own.
        lastCookie.clear();
        for (const auto& [key, value] : response.headers)
            if (key == "Set-Cookie") lastCookie = value.substr(0, value.find(';'));
        return response.body;
    }

    /// The text after a marker up to the next quote, comma or brace.
    static std::string field(const std::string& json, const std::string& marker) {
        auto at = json.find(marker);
        if (at == std::string::npos) return {};
        at += marker.size();
        // For {"id":12,"t":3} and the marker "id": with its quotes, this gives 12. A text value
        // needs its opening quote in the marker, or the search would stop at once and return
        // nothing.
        return json.substr(at, json.find_first_of("\",}", at) - at);
    }

    std::filesystem::path dir;
    std::shared_ptr<Catalogue> catalogue;
    std::unique_ptr<GameServer> server;
    std::set<std::int64_t> moderators;
    std::int64_t now = kStart;
    std::string lastCookie;
};

}  // namespace vexa::server::testing
