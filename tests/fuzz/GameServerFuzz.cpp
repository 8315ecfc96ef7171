// Arbitrary requests to the game server's scripts, raw and signed as a signed-in player.

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>

#include <fmt/core.h>

#include "common/Signing.h"
#include "server/catalogue/Catalogue.h"
#include "server/http/GameServer.h"
#include "tests/TestPaths.h"
#include "tests/fuzz/Harnesses.h"
#include "tools/wire/SignedRequest.h"

namespace vexa::fuzz {
namespace {

using namespace vexa::server;

// Feeds fuzz input to a game server held in the process, by calling its request handler directly.
// A single shared setup creates the server, logs a guest in and keeps the id, token and cookie
// from the answer. The first input byte then chooses how the remaining bytes are sent: as a raw
// body or target, or as fields signed with the server's secret and joined to the guest's identity.
// The login seed comes from the same server, so whatever it stores carries over from one call to
// the next.
constexpr const char* kPhrase = "fuzz phrase";

/// One server for the whole run, on a data folder in memory where there is one, and one guest.
struct Setup {
    std::filesystem::path dir;
    std::unique_ptr<GameServer> server;
    // Derived from the phrase that the server is given below, so that signatures made here match.
    // It is set before the constructor's body runs, which already needs it for the login.
    std::string secret = signing::secretFromPhrase(kPhrase);
    std::string id, token, cookie;

    Setup() {
        std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        // The process id keeps runs that overlap in separate folders; the removal below clears
        // what an earlier process with the same id left.
        dir = base / fmt::format("vexa-fuzz-server-{}", ::getpid());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "content");
        ServerSettings settings;
        settings.passPhrase = kPhrase;
        settings.mox2Addend = 48271;
        settings.sandbox = true;
        settings.moderators = {1};
        settings.dataDir = (dir / "data").string();
        settings.contentDir = (dir / "content").string();
        settings.scripts = {{"mainScript.php", ""}, {"vk/mainScript.php", "vk"}};
        auto catalogue = std::make_shared<Catalogue>(
            Catalogue::load(vexa::testing::sourceDir() + "/content/catalogue/catalogue.json"));
        server = std::make_unique<GameServer>(settings, catalogue);
        // A constant time means that an input's result does not depend on when it runs.
        server->setClock([] { return std::int64_t{1'800'000'000}; });
        auto answer = post({{"requestCode", "1"},
                            {"v", "0.63"},
                            {"uid", "mob@0123456789abcdef0123456789abcdef"},
                            {"pt", "LinuxPlayer"},
                            {"sn", "mobile"},
                            {"sex", "0"},
                            {"age", "0"},
                            {"session_key", ""},
                            {"secret", "fedcba9876543210fedcba9876543210"}});
        auto at = answer.body.find("\"id\":");
        auto tokenAt = answer.body.find("\"token\":\"");
        if (at != std::string::npos && tokenAt != std::string::npos) {
            // Skips the five characters of the key and reads digits up to the first other
            // character, so a body with "id":12, gives "12".
            id = std::to_string(std::stoll(answer.body.substr(at + 5)));
            // Nine is the length of the key with its colon and the value's opening quote; the
            // token then runs to the next quote.
            tokenAt += 9;
            token = answer.body.substr(tokenAt, answer.body.find('"', tokenAt) - tokenAt);
        }
        // Keeps the name=value part before the first semicolon, which is what a client sends back;
        // the cookie's attributes are dropped.
        for (const auto& [key, value] : answer.headers)
            if (key == "Set-Cookie") cookie = value.substr(0, value.find(';'));
    }
    ~Setup() {
        // The server goes first, so that it no longer exists when its data folder is deleted. The
        // error code keeps the removal from throwing out of a destructor.
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Signs the fields and posts them. When the server gives no response, the caller gets an empty
    // one, whose body has to be checked before use.
    HttpResponse post(const std::vector<signing::Field>& fields,
                      const std::string& script = "mainScript.php") {
        return server
            ->handle(HttpRequest{"POST", "/" + script, {}, wire::signedPostBody(fields, secret), "127.0.0.1"})
            .value_or(HttpResponse{});
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

/// "k=v&k=v" into fields, in their order; no decoding.
std::vector<signing::Field> fieldsOf(std::string_view text) {
    std::vector<signing::Field> fields;
    std::size_t start = 0;
    // The bound includes the end, so empty text gives one empty field and a trailing separator
    // adds one: "a=1&b&" becomes a with "1", b with "", and an empty name. Only the first equals
    // sign splits, so "a=b=c" gives a the value "b=c".
    while (start <= text.size()) {
        auto end = text.find('&', start);
        auto item = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        auto eq = item.find('=');
        fields.emplace_back(std::string(item.substr(0, eq)),
                            eq == std::string_view::npos ? std::string() : std::string(item.substr(eq + 1)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return fields;
}

}  // namespace

void requestImpl(Setup& s, std::uint8_t mode, std::string_view rest);

int gameServerRequest(const std::uint8_t* data, std::size_t size) {
    // The mode byte must exist before it is read, so an empty input ends here.
    if (size < 1) return 0;
    Setup& s = setup();
    std::string_view rest = textOf(data + 1, size - 1);
    // The front answers 500 to a handler's exception; anything else escaping is a fault.
    try {
        requestImpl(s, data[0], rest);
    } catch (const std::exception&) {
    }
    return 0;
}

void requestImpl(Setup& s, std::uint8_t mode, std::string_view rest) {
    // Bit 2 of the mode picks the script and the low two bits the kind of request: mode 6 is a
    // signed POST to the vk script. Mode 1 ignores the script, since the input is the whole
    // target.
    const std::string script = mode & 4 ? "vk/mainScript.php" : "mainScript.php";
    switch (mode % 4) {
        case 0:
            s.server->handle(HttpRequest{"POST", "/" + script, {}, std::string(rest), "127.0.0.1"});
            break;
        case 1:
            s.server->handle(
                HttpRequest{"GET", "/" + std::string(rest), {{"Cookie", s.cookie}}, "", "127.0.0.1"});
            break;
        case 2: {
            auto fields = fieldsOf(rest);
            // The identity goes after the input's own fields, so an id or token in the input comes
            // before the guest's.
            fields.emplace_back("id", s.id);
            fields.emplace_back("token", s.token);
            s.post(fields, script);
            break;
        }
        default: {
            auto fields = fieldsOf(rest);
            fields.insert(fields.begin(), {"id", s.id});
            std::string target = wire::signedGetTarget(script, fields, s.secret);
            s.server->handle(HttpRequest{"GET", target, {{"Cookie", s.cookie}}, "", "127.0.0.1"});
        }
    }
}

}  // namespace vexa::fuzz

namespace vexa::fuzz {

// Logs in a second guest, with a uid other than the setup's, and cuts the JSON text out of the
// framed answer. An answer that is too short gives an empty string.
std::string loginJsonSeed() {
    Setup& s = setup();
    auto answer = s.post({{"requestCode", "1"},
                          {"v", "0.63"},
                          {"uid", "mob@00112233445566778899aabbccddeeff"},
                          {"pt", "LinuxPlayer"},
                          {"sn", "mobile"},
                          {"sex", "0"},
                          {"age", "0"},
                          {"session_key", ""},
                          {"secret", "00112233445566778899aabbccddeeff"}});
    if (answer.body.size() < 36) return {};
    std::uint32_t n = 0;
    // The length is stored lowest byte first: 2c 01 00 00 reads as 44 + 256 = 300. The cast to
    // unsigned char stops bytes from 0x80 up from being sign-extended where char is signed.
    for (int i = 0; i < 4; ++i)
        n |= static_cast<std::uint32_t>(static_cast<unsigned char>(answer.body[i])) << (8 * i);
    return answer.body.substr(4, n);
}

}  // namespace vexa::fuzz
