/*
 * Takes each HTTP request from its path to an answer: the sandbox flag, a content package, or a
 * game script run against the account database. A script request is split into fields, checked by
 * signature, tied to an account by token or cookie and sent to a handler by its numeric code; the
 * account is then saved before the answer goes back. Login and browser payments leave that path
 * early and prove their sender in their own way. GameServer, its handler and the room token
 * checker share one Impl, so they work on the same accounts and settings.
 */
#include "server/http/GameServer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <fmt/core.h>

#include "common/Signing.h"
#include "server/http/Requests.h"

namespace vexa::server {

namespace fs = std::filesystem;

// ---- helpers shared by the request files

std::vector<std::string> text::split(const std::string& value, char separator) {
    // Empty pieces are kept, so there is one more part than there are separators: "a;;b" gives
    // "a", "" and "b", and an empty text gives one empty part.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = value.find(separator, start);
        parts.push_back(value.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

std::optional<std::int64_t> text::toInt(std::string_view value) {
    std::int64_t out = 0;
    // from_chars takes a leading minus but no plus sign or space, and stops at the first character
    // that is not a digit. Comparing end with the end of the text turns "12a" into nullopt instead
    // of 12, and a number too large for 64 bits is refused through ec.
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    if (value.empty() || ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return out;
}

bool text::cleanUtf8(std::string_view value) {
    // Each pass reads one character: the top bits of its first byte give the length, and i then
    // jumps past it. For the bytes c3 a9, c3 >> 5 is 6, so the length is 2, and a9 & c0 is 80, so
    // the character passes.
    for (std::size_t i = 0; i < value.size();) {
        auto c = static_cast<unsigned char>(value[i]);
        std::size_t length = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xe  ? 3
                             : (c >> 3) == 0x1e ? 4
                                                : 0;
        // Refuses a stray continuation byte, a character cut off by the end of the text, control
        // characters, and bytes that cannot start a character: c0 and c1 would spell ASCII in two
        // bytes, and anything above f4 lies past the last Unicode code point. The length test must
        // come before the loop below, which reads value[i + k].
        if (length == 0 || i + length > value.size() || c < 0x20 || c == 0x7f || c == 0xc0 || c == 0xc1 ||
            c > 0xf4)
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(value[i + k]) & 0xc0) != 0x80) return false;
        i += length;
    }
    return true;
}

// Takes the range from space to '~' except '^'. Bytes from 0x80 up fail whether char is signed or
// not, and an empty text passes.
bool text::plainAscii(std::string_view value) {
    return std::all_of(value.begin(), value.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '^'; });
}

// Each draw adds eight digits and the surplus is cut, so 32 digits take four draws and 10 digits
// take two. The device is per thread, so callers need no lock.
std::string text::randomHex(std::size_t digits) {
    static thread_local std::random_device device;  // the kernel's secure source on Linux
    std::string out;
    while (out.size() < digits) out += fmt::format("{:08x}", device());
    out.resize(digits);
    return out;
}

// gmtime_r fills a local tm, so threads do not share a buffer as they would with gmtime. A time of
// 86400 gives "1970-01-02 00:00:00".
std::string text::utcText(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

// Null means that the field was not sent, which differs from a field sent empty. The pointer leads
// into fields, so it must not outlive the call.
const std::string* Call::get(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() ? nullptr : &it->second;
}

// A missing field and one that is not a whole number both come back as nullopt, so a caller that
// must tell them apart has to use get.
std::optional<std::int64_t> Call::integer(const std::string& key) const {
    const std::string* value = get(key);
    return value ? text::toInt(*value) : std::nullopt;
}

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A '%' without two hex digits after it is copied as it stands, so "50%" stays "50%" while
// "a%2Bb+c" becomes "a+b c".
std::string formDecode(std::string_view in) {
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '+') {
            out += ' ';
        } else if (in[i] == '%' && i + 2 < in.size() + 0 && hexValue(in[i + 1]) >= 0 &&
                   hexValue(in[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(in[i + 1]) * 16 + hexValue(in[i + 2]));
            i += 2;
        } else {
            out += in[i];
        }
    }
    return out;
}

/// Splits "a=1&b=2" into its items; decoding is the caller's choice because GET values travel raw.
std::vector<signing::Field> splitItems(std::string_view query) {
    // Items keep their order of arrival, and repeated keys are left for the caller to judge.
    // "a=1&&b&c=x=y" gives a with "1", b with an empty value and c with "x=y", since only the
    // first '=' divides.
    std::vector<signing::Field> items;
    std::size_t start = 0;
    while (start <= query.size() && !query.empty()) {
        std::size_t end = query.find('&', start);
        std::string_view item =
            query.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!item.empty()) {
            std::size_t eq = item.find('=');
            if (eq == std::string_view::npos)
                items.emplace_back(std::string(item), std::string());
            else
                items.emplace_back(std::string(item.substr(0, eq)), std::string(item.substr(eq + 1)));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return items;
}

// The front's own accessors live with the front; these few lines keep this module free of it.
std::string_view pathOf(const HttpRequest& request) {
    // The view points into request.target, so it must not outlive the request. Without a '?' find
    // gives npos and substr keeps the whole target.
    std::string_view target = request.target;
    return target.substr(0, target.find('?'));
}

std::string_view queryOf(const HttpRequest& request) {
    std::string_view target = request.target;
    auto mark = target.find('?');
    return mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
}

std::string cookie(const HttpRequest& request, const std::string& name) {
    // Several Cookie headers are joined by ';' first, so one loop covers them. From "7=abc;
    // 12=def" the name "12" gives "def". The first match wins, and a missing cookie gives the same
    // empty text as an empty one, which callers must rule out themselves.
    std::string header;
    for (const auto& [key, value] : request.headers) {
        // The length test comes first because std::equal gets no end for "cookie" and could read
        // past it when the header name is longer.
        if (key.size() == 6 && std::equal(key.begin(), key.end(), "cookie", [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            }))
            header += (header.empty() ? "" : ";") + value;
    }
    for (const auto& part : text::split(header, ';')) {
        std::size_t begin = part.find_first_not_of(' ');
        if (begin == std::string::npos) continue;
        std::size_t eq = part.find('=', begin);
        if (eq != std::string::npos && part.compare(begin, eq - begin, name) == 0) return part.substr(eq + 1);
    }
    return {};
}

// The status stays 200 unless one is given, so a refusal such as "error" or "ban" arrives as an
// ordinary answer, and only its text tells the client what happened.
HttpResponse textResponse(std::string body, int status = 200) {
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

/// Requests that the client sends as GET; every other code is a POST.
bool isGetCode(int code, bool post) {
    switch (code) {
        case 5:
        case 7:
        case 8:
        case 9:
        case 10:
        case 14:
        case 15:
        case 17:
        case 18:
        case 21:
        case 22:
        case 26:
        case 27:
        case 28:
        case 30:
        case 31:
        case 32:
        case 34:
            return true;
        // Code 23 may come either way: the result here is the opposite of post, and scriptWork
        // refuses a request only when the two are equal.
        case 23:
            return !post;
        default:
            return false;
    }
}

std::int64_t systemClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// ---- GameServer

class RoomTokenChecker : public TokenChecker {
public:
    // Holding Impl by shared pointer lets the room relay go on asking after the GameServer object
    // is gone.
    explicit RoomTokenChecker(std::shared_ptr<GameServer::Impl> impl) : impl_(std::move(impl)) {}
    bool check(const RoomCredentials& credentials) override { return impl_->checkRoomToken(credentials); }

private:
    std::shared_ptr<GameServer::Impl> impl_;
};

GameServer::GameServer(ServerSettings settings, std::shared_ptr<const Catalogue> catalogue)
    : impl_(std::make_shared<Impl>(std::move(settings), std::move(catalogue))) {}

GameServer::~GameServer() = default;

std::optional<HttpResponse> GameServer::handle(const HttpRequest& request) { return impl_->handle(request); }

HttpHandler GameServer::handler() {
    // The lambda captures this copy of the pointer and not the GameServer, so the handler keeps
    // working after that object is destroyed.
    auto impl = impl_;
    return [impl](const HttpRequest& request) { return impl->handle(request); };
}

const ServerSettings& GameServer::settings() const { return impl_->settings; }

std::shared_ptr<TokenChecker> GameServer::tokenChecker() { return std::make_shared<RoomTokenChecker>(impl_); }

void GameServer::setClock(std::function<std::int64_t()> clock) {
    std::lock_guard lock(impl_->mutex);
    impl_->clock = std::move(clock);
}

// The initialisers read the member settings, because s has been moved from. Members are built in
// order of declaration, so settings must be declared before store and secret. The comma expression
// creates the data folder before it yields the database path, so the folder exists when the store
// is built.
GameServer::Impl::Impl(ServerSettings s, std::shared_ptr<const Catalogue> c)
    : settings(std::move(s)),
      catalogue(std::move(c)),
      store((fs::create_directories(settings.dataDir),
             (fs::path(settings.dataDir) / "accounts.sqlite").string())),
      secret(signing::secretFromPhrase(settings.passPhrase)),
      clock(systemClock) {}

// Returns nullopt for a path that is none of its own, which leaves the answer to the caller. The
// scripts map is keyed by the path without its leading slash, and its value is the network name
// handed on to the script.
std::optional<HttpResponse> GameServer::Impl::handle(const HttpRequest& request) {
    std::string path(pathOf(request));
    if (path == "/sandbox" && request.method == "GET") return textResponse(settings.sandbox ? "1" : "0");
    if (path.rfind("/assets/", 0) == 0) return content(request);
    if (!path.empty() && path[0] == '/') {
        auto script = settings.scripts.find(path.substr(1));
        if (script != settings.scripts.end()) {
            try {
                // Browsers send OPTIONS ahead of some cross-site calls, without the cookie. It is
                // answered here with an empty 204 because scriptWork would refuse the method with
                // 405; what the browser needs are the headers that allowOrigin adds next.
                auto response = request.method == "OPTIONS" ? std::optional(textResponse("", 204))
                                                            : this->script(request, script->second);
                allowOrigin(request, *response);
                return response;
            } catch (const std::exception& e) {
                // The transaction has rolled back; the request changed nothing.
                fmt::print(stderr, "game server: request failed: {}\n", e.what());
                return textResponse("error", 500);
            }
        }
    }
    return std::nullopt;
}

void GameServer::Impl::allowOrigin(const HttpRequest& request, HttpResponse& response) const {
    // A host page on another site may use the scripts with the player's cookie, when listed.
    for (const auto& [key, value] : request.headers) {
        if (key.size() != 6 || !std::equal(key.begin(), key.end(), "origin", [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            }))
            continue;
        if (!settings.allowedOrigins.count(value)) return;
        // The origin is repeated by name because browsers do not accept "*" together with
        // credentials. Vary then keeps a cache from giving one site's answer to another.
        response.headers.emplace_back("Access-Control-Allow-Origin", value);
        response.headers.emplace_back("Access-Control-Allow-Credentials", "true");
        response.headers.emplace_back("Access-Control-Allow-Methods", "GET, POST");
        response.headers.emplace_back("Access-Control-Allow-Headers", "Content-Type");
        response.headers.emplace_back("Vary", "Origin");
        return;
    }
}

std::optional<HttpResponse> GameServer::Impl::script(const HttpRequest& request, const std::string& network) {
    // The job writes to this local by reference, so it depends on commits.run finishing the job
    // before it returns. scriptWork returns a value on every path that does not throw, which is
    // what lets handle dereference the result.
    std::optional<HttpResponse> response;
    commits.run([&](bool& keep) { response = scriptWork(request, network, keep); });
    return response;
}

std::optional<HttpResponse> GameServer::Impl::scriptWork(const HttpRequest& request,
                                                         const std::string& network, bool& keep) {
    // Refusals made in this function return without setting keep; it turns true only beside work
    // that is ready to be stored.
    bool post = request.method == "POST";
    if (!post && request.method != "GET") return textResponse("error", 405);
    std::string_view raw = post ? std::string_view(request.body) : queryOf(request);
    auto items = splitItems(raw);

    // The clock is read once, so the whole request works with the same second even if midnight
    // passes while it runs.
    Call call{request, post, 0, network, {}, clock()};
    std::string sig;
    std::vector<signing::Field> signedItems;
    for (auto& [key, value] : items) {
        // POST fields are decoded before they are stored and signed, while GET fields stay as they
        // arrived. Either way the signature covers the same text that the handlers read.
        std::string k = post ? formDecode(key) : key;
        std::string v = post ? formDecode(value) : value;
        if (k == "sig") {
            sig = v;
            continue;
        }
        if (call.fields.count(k))
            return textResponse("error");  // a repeated key could be signed one way and read another
        call.fields[k] = v;
        signedItems.emplace_back(k, v);
    }
    // This branch leaves before the signature check below, so browserPayment has to make that
    // check itself.
    if (post && !call.get("requestCode") && call.get("order"))
        return browserPayment(call, sig, signedItems, keep);
    auto code = call.integer("requestCode");
    if (!code) return textResponse("error");
    call.code = static_cast<int>(*code);
    // Refuses a code sent with the wrong method. Code 5 gives true, so a GET compares true with
    // false and goes on, while a POST compares true with true and is refused.
    if (isGetCode(call.code, post) == post) return textResponse("error");

    std::optional<Account> account;
    // A missing or malformed id counts as 0, which stands for no account.
    auto id = call.integer("id").value_or(0);
    if (id != 0) account = store.byId(id);

    // Request 18 signs the item count that it does not send.
    std::string signedOnly;
    // numitem comes from the client, so it is used as an index only within the stored items;
    // outside them signedOnly stays empty.
    if (call.code == 18 && account) {
        auto item = call.integer("numitem");
        if (item && *item >= 0 && *item < static_cast<std::int64_t>(account->items.size()))
            signedOnly = std::to_string(account->items[static_cast<std::size_t>(*item)]);
    }
    std::string expected =
        post ? signing::signPost(signedItems, secret) : signing::signGet(signedItems, signedOnly, secret);
    if (!signing::sameDigest(sig, expected)) return textResponse("error");

    // Login goes ahead of the account and token checks because it is the step that hands out the
    // token.
    if (call.code == 1) {
        if (!post) return textResponse("error");
        Answer answer = login(call);
        // Set even when login refuses, since its refusals return before anything is written.
        keep = true;
        HttpResponse response = textResponse(std::move(answer.body));
        response.contentType = answer.contentType;
        response.headers = std::move(answer.headers);
        return response;
    }

    if (!account) {
        // Only the keep-alive may come before sign-in.
        if (call.code == 32 && id == 0 && !post) return textResponse("");
        return textResponse("error");
    }
    // The signature proves nothing about the sender: a POST proves itself by its token, a GET
    // by the cookie that the login answer set.
    const std::string* token = call.get("token");
    // The token must not be empty: cookie gives an empty text when the cookie is missing, and that
    // would equal the empty token of an account that has none.
    bool proven = post ? (token && !account->token.empty() && signing::sameDigest(*token, account->token))
                       : (!account->token.empty() &&
                          signing::sameDigest(cookie(request, std::to_string(id)), account->token));
    if (!proven) return textResponse("error");
    // Comes after the proof, so a ban is told to someone who holds the account's token and not to
    // anyone who merely sends its id.
    if (account->banned) return textResponse("ban");
    // A script without a network name compares the account's network with itself and so takes any
    // account; a named one takes only accounts of its own network.
    if (account->network != (network.empty() ? account->network : network)) return textResponse("error");

    // Both steps come before dispatch, so the handlers find lists as long as the catalogue's and
    // counters that belong to today.
    fitToCatalogue(*account);
    resetAllowances(*account, call.now);
    Answer answer = dispatch(call, *account);
    // A last guard behind all handlers: throwing here skips the save, and handle answers with
    // status 500.
    if (account->money < 0) throw std::logic_error("money below zero");
    store.save(*account);
    keep = true;
    HttpResponse response = textResponse(std::move(answer.body));
    response.contentType = answer.contentType;
    response.headers = std::move(answer.headers);
    return response;
}

Answer GameServer::Impl::dispatch(Call& call, Account& account) {
    // Code 11 sits in the first group but still goes to shop; the others there answer with an
    // empty body. A code that no case names ends in social.
    switch (call.code) {
        case 5:
        case 11:
        case 14:
        case 18:
        case 21:
        case 22:
        case 32:
        case 325:
            // Accepted and ignored: nothing is sold or recorded for these.
            if (call.code == 11) return shop(call, account);
            return {""};
        case 15:
            return {matchReport(call, account)};
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 12:
        case 17:
        case 23:
        case 26:
        case 27:
        case 28:
        case 30:
        case 31:
        case 34:
        case 36:
        case 668:
        case 700:
        case 701:
        case 702:
        case 903:
        case 910:
        case 1001:
        case 1002:
            return shop(call, account);
        case 201:
        case 300:
        case 301:
        case 667:
        case 901:
        case 902:
            return progress(call, account);
        default:
            return social(call, account);
    }
}

std::optional<HttpResponse> GameServer::Impl::content(const HttpRequest& request) {
    if (request.method != "GET" && request.method != "HEAD") return textResponse("", 405);
    // "/assets/v<revision>/<path>": any revision is served from the one folder of built packages.
    std::string rest(pathOf(request).substr(std::string_view("/assets/").size()));
    // The revision is dropped only when a whole number follows the v: "v12/maps/a" becomes
    // "maps/a", while "video/a" stays whole.
    if (rest.size() > 1 && rest[0] == 'v') {
        std::size_t slash = rest.find('/');
        if (slash != std::string::npos && text::toInt(std::string_view(rest).substr(1, slash - 1)))
            rest = rest.substr(slash + 1);
    }
    // Decoding has to come before the checks below, so that they also see a ".." that was sent as
    // "%2e%2e".
    rest = formDecode(rest);
    if (rest.empty() || settings.contentDir.empty() || rest.find('\0') != std::string::npos)
        return textResponse("", 404);
    for (const auto& part : fs::path(rest))
        if (part == ".." || part == "." || part.has_root_directory()) return textResponse("", 404);
    // An absolute rest has to be refused because root / rest would then drop root altogether.
    if (fs::path(rest).is_absolute() || rest.find('\\') != std::string::npos) return textResponse("", 404);
    std::error_code error;
    fs::path root = fs::canonical(settings.contentDir, error);
    if (error) return textResponse("", 404);
    // Links are resolved here, so one that leads out of the folder fails the comparison. That goes
    // by whole path parts: with the root /srv/pack, the file /srv/pack2/a already differs at
    // "pack2", although the two texts begin alike.
    fs::path file = fs::weakly_canonical(root / rest, error);
    auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (error || rootEnd != root.end() || !fs::is_regular_file(file, error)) return textResponse("", 404);
    HttpResponse response;
    response.contentType = "application/octet-stream";
    // A package is fetched again only when it changed: the browser edition's page and cache
    // revalidate with the tag.
    auto modified = fs::last_write_time(file, error);
    // Size and modification time stand in for the contents, so the tag is known without reading
    // the file.
    std::string tag = fmt::format("\"{:x}-{:x}\"", fs::file_size(file, error),
                                  static_cast<std::uint64_t>(modified.time_since_epoch().count()));
    response.headers.emplace_back("ETag", tag);
    response.headers.emplace_back("Cache-Control", "no-cache");
    if (const std::string* seen = request.header("If-None-Match"); seen && *seen == tag) {
        response.status = 304;
        return response;
    }
    if (request.method == "GET") {  // a HEAD probe only asks whether the package is there
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        response.body = bytes.str();
    }
    return response;
}

HttpResponse GameServer::Impl::browserPayment(
    Call& call, const std::string& sig, const std::vector<std::pair<std::string, std::string>>& signedItems,
    bool& keep) {
    // The host page signs like the client and is sent the player's cookie. Its network's own
    // notice of payment cannot be checked from here, so only the sandbox credits it.
    if (!signing::sameDigest(sig, signing::signPost(signedItems, secret)) || call.network.empty())
        return textResponse("refused");
    // The payer is named by his game id, or, as a network's own notice names him, by his user id
    // on that network; either way the request must carry his cookie.
    auto player = call.integer("player");
    const std::string* uid = call.get("uid");
    const std::string* order = call.get("order");
    const std::string* receipt = call.get("receipt");
    // Without a player, uid must be there and not empty, which is what permits *uid in the lookup
    // below. When both are sent, player decides.
    if (!settings.sandbox || (!player && (!uid || uid->empty())) || !order || !receipt || receipt->empty() ||
        receipt->size() > 8192)
        return textResponse("refused");
    auto account = player ? store.byId(*player) : store.byUid(call.network, *uid);
    if (!account || account->network != call.network || account->banned || account->token.empty() ||
        !signing::sameDigest(cookie(call.http, std::to_string(account->id)), account->token))
        return textResponse("refused");
    fitToCatalogue(*account);
    auto product = browserProduct(*order);
    // The network goes in front of the receipt, so the same receipt text from two networks makes
    // two different keys. If either call says no, the account is not saved and keep is not set.
    if (!product || !redeemProduct(*account, *product, call.now) ||
        !store.redeem(call.network + ":" + *receipt, account->id, *product, call.now))
        return textResponse("refused");
    store.save(*account);
    keep = true;
    return textResponse("ok");
}

std::optional<std::string> GameServer::Impl::browserProduct(const std::string& order) const {
    // "item" and a pack id, "vip" and a tariff, "gold" and coins, or a bank row's whole price.
    const Catalogue& c = *catalogue;
    auto number = [&order](std::size_t prefix) {
        return text::toInt(std::string_view(order).substr(prefix));
    };
    // "item5" becomes "5.pack" and "vip2" becomes "2.vip". With a bank row of 100 coins and a
    // bonus of 20, both "gold100" and "gold120" become "100.gold.coins". A known prefix followed
    // by anything but a whole number gives nullopt and is not tried as a price.
    if (order.rfind("item", 0) == 0) {
        if (auto id = number(4)) return fmt::format("{}.pack", *id);
    } else if (order.rfind("vip", 0) == 0) {
        if (auto tariff = number(3)) return fmt::format("{}.vip", *tariff);
    } else if (order.rfind("gold", 0) == 0) {
        // A payment box that was given the gold to buy names it with the row's bonus included.
        if (auto gold = number(4))
            for (const auto& row : c.bank)
                if (row.coins == *gold || row.coins + row.bonus == *gold)
                    return fmt::format("{}.gold.coins", row.coins);
    } else if (auto price = number(0)) {
        // Rows are tried in catalogue order, so the first one with this price wins.
        for (const auto& row : c.bank)
            if (row.price == *price) return fmt::format("{}.gold.coins", row.coins);
    }
    return std::nullopt;
}

// An exception counts as a refusal, so a database failure keeps the player out of the room and
// does not reach the relay.
bool GameServer::Impl::checkRoomToken(const RoomCredentials& credentials) {
    try {
        std::lock_guard lock(mutex);
        auto account = store.byId(credentials.id);
        if (!account) return false;
        // Room clients may name themselves by platform user id or by game id.
        bool named = credentials.uid == account->uid || credentials.uid == std::to_string(account->id);
        return account && !account->banned && named && !account->token.empty() &&
               signing::sameDigest(credentials.token, account->token);
    } catch (const std::exception& e) {
        fmt::print(stderr, "game server: token check failed: {}\n", e.what());
        return false;
    }
}

void GameServer::Impl::resetAllowances(Account& a, std::int64_t now) const {
    // The division numbers the days since 1970 in UTC, so the counters start again at the same
    // moment for every player.
    std::int64_t today = now / kDay;
    // Looks for a different day, not a later one, so a clock that is moved back clears the
    // counters too.
    if (a.allowanceDay == today) return;
    a.allowanceDay = today;
    a.givenToday = a.goldToday = a.advertsToday = 0;
}

}  // namespace vexa::server
