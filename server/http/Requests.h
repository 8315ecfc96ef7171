#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/accounts/AccountStore.h"
#include "server/catalogue/Catalogue.h"
#include "server/http/GameServer.h"

namespace vexa::server {

/// One request to the game script after its signature has been checked.
struct Call {
    const HttpRequest& http;
    bool post = false;
    int code = 0;
    std::string network;  ///< the browser network of the script address, "" for phones
    std::map<std::string, std::string> fields;
    std::int64_t now = 0;

    const std::string* get(const std::string& key) const;
    /// A field that must be a decimal integer; nullopt when missing or malformed.
    std::optional<std::int64_t> integer(const std::string& key) const;
};

/// An answer body and anything the login adds to it.
struct Answer {
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
};

/// Who a login names, once its fields have been checked.
struct SignIn {
    std::string network, uid;
    std::string secret;  ///< a guest's own secret; outside networks have none
    bool guest = false;
};

/// What a clan's answers show of its members: how many there are, and their frags together.
struct ClanTotals {
    std::int64_t players = 0;
    std::int64_t frags = 0;
};

/// The shared state behind GameServer and the rules of every request, split by concern into
/// Login.cpp, Shop.cpp, Progress.cpp and Social.cpp.
class GameServer::Impl {
public:
    Impl(ServerSettings settings, std::shared_ptr<const Catalogue> catalogue);

    std::optional<HttpResponse> handle(const HttpRequest& request);
    bool checkRoomToken(const RoomCredentials& credentials);

    ServerSettings settings;
    std::shared_ptr<const Catalogue> catalogue;
    AccountStore store;
    std::string secret;  ///< S, the digest of the pass phrase
    std::function<std::int64_t()> clock;
    std::mutex mutex;  ///< one user of the database at a time
    /// Requests that arrive while a commit is synced share the next one.
    GroupCommit commits{store.db(), mutex};

private:
    std::optional<HttpResponse> script(const HttpRequest& request, const std::string& network);
    /// The request's own work; sets `keep` when its changes are to be committed.
    std::optional<HttpResponse> scriptWork(const HttpRequest& request, const std::string& network,
                                           bool& keep);
    std::optional<HttpResponse> content(const HttpRequest& request);
    Answer dispatch(Call& call, Account& account);
    void allowOrigin(const HttpRequest& request, HttpResponse& response) const;
    HttpResponse browserPayment(Call& call, const std::string& sig,
                                const std::vector<std::pair<std::string, std::string>>& signedItems,
                                bool& keep);
    std::optional<std::string> browserProduct(const std::string& order) const;

public:
    // Login.cpp
    Answer login(Call& call);
    /// Who the login names, or nullopt when it is refused.
    std::optional<SignIn> signInOf(const Call& call) const;
    /// A new player's account with its starting belongings, stored.
    Account newAccount(const SignIn& who, std::int64_t now);
    int payDailyBonus(Account& a, std::int64_t now) const;
    /// The login answer's body: the account and the catalogue that the client plays with.
    std::string loginBody(const Account& a, std::int64_t now, int bonusDay);
    void fitToCatalogue(Account& account) const;

    // Shop.cpp
    std::string record(const Account& a, const std::string& status, const std::string& list,
                       std::int64_t vipEnd = 0, bool withParams = true) const;
    Answer shop(Call& call, Account& a);
    Answer buyItems(Call& call, Account& a);
    Answer giveVideoGift(Call& call, Account& a, const std::string& give);
    Answer giveGold(Call& call, Account& a);
    Answer buyWeapon(Call& call, Account& a);
    Answer buyParam(Call& call, Account& a);
    Answer buyLook(Call& call, Account& a);
    Answer rename(Call& call, Account& a);
    Answer useItem(Call& call, Account& a);
    Answer buyVip(Call& call, Account& a);
    Answer chooseSkin(Call& call, Account& a);
    Answer wearClothes(Call& call, Account& a);
    Answer rentSpecItem(Call& call, Account& a);
    Answer buyUnlock(Call& call, Account& a);
    Answer saveQuickSlots(Call& call, Account& a);
    Answer upgradeWeapon(Call& call, Account& a);
    Answer buyWeaponSkin(Call& call, Account& a);
    Answer chooseWeaponSkin(Call& call, Account& a);
    Answer redeemReceipt(Call& call, Account& a);
    Answer openCase(Call& call, Account& a);
    Answer advertReward(Call& call, Account& a);
    std::string packAnswer(const Account& a, std::int64_t now) const;
    bool grant(Account& a, const std::string& token, std::int32_t count, std::int64_t now);
    bool redeemProduct(Account& a, const std::string& product, std::int64_t now);

    // Progress.cpp
    Answer progress(Call& call, Account& a);
    Answer topPlayers();
    Answer claimTask(Call& call, Account& a);
    Answer reportTask(Call& call, Account& a);
    Answer finishMission(Call& call, Account& a);
    Answer noteSocialMission(Call& call, Account& a);
    Answer collectSocialReward(Call& call, Account& a);
    std::string matchReport(Call& call, Account& a);

    // Social.cpp
    Answer social(Call& call, Account& a);
    ClanTotals clanTotals(const Clan& clan);
    Answer listClans(Call& call, Account& a);
    Answer createClan(Call& call, Account& a);
    Answer showOwnClan(Call& call, Account& a);
    Answer manageClanMember(Call& call, Account& a);
    Answer editClan(Call& call, Account& a);
    Answer applyToClan(Call& call, Account& a);
    Answer leaveOwnClan(Call& call, Account& a);
    Answer clanWarOrDisband(Call& call, Account& a);
    Answer listRelations(Call& call, Account& a);
    Answer viralValueOrProfiles(Call& call, Account& a);
    Answer changeRelation(Call& call, Account& a);
    Answer banPlayer(Call& call, Account& a);
    Answer checkKick(Call& call, Account& a);

    void resetAllowances(Account& a, std::int64_t now) const;
};

/// Helpers shared by the request files.
namespace text {
std::vector<std::string> split(const std::string& text, char separator);
template <class T>
std::string join(const std::vector<T>& values, const char* separator) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += separator;
        out += std::to_string(values[i]);
    }
    return out;
}
std::optional<std::int64_t> toInt(std::string_view text);
/// Whether the bytes are well-formed UTF-8 without control characters.
bool cleanUtf8(std::string_view text);
/// Whether every byte is printable ASCII other than "^".
bool plainAscii(std::string_view text);
std::string randomHex(std::size_t digits);
/// "YYYY-MM-DD HH:MM:SS" in UTC.
std::string utcText(std::int64_t unixSeconds);
}  // namespace text

constexpr std::int64_t kForGood = 1;
constexpr std::int64_t kFarTime = 2147483647;  ///< expiries stay below 2^31
constexpr std::int64_t kDay = 86400;

}  // namespace vexa::server
