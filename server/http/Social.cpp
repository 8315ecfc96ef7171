/*
 * Answers the social requests of a logged-in account: clans, clan wars, friendships, stored
 * values, bans and kicks. The dispatcher at the end picks a handler by request code, and the
 * handler reads its parameters from the call, checks them, changes the store and returns a short
 * text or JSON. The requesting account comes in by reference and is changed in place without being
 * saved here, while other accounts are loaded, changed and saved on the spot. Clan membership
 * lives in two places, the account's clan id and the membership rows, and handlers must keep both
 * in step.
 */
#include <algorithm>
#include <cctype>
#include <set>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "common/Digest.h"
#include "common/Signing.h"
#include "server/http/Requests.h"

namespace vexa::server {

namespace {

using json = nlohmann::ordered_json;  // answers keep their keys in the order written

// This level itself is enough: 14 is refused, 15 may found a clan.
constexpr std::int32_t kLevelToCreateClan = 15;
constexpr std::int32_t kLevelToJoinClan = 5;  ///< a player joins only above it
constexpr std::size_t kMaxApplications = 3;
// Lists longer than this are cut to their first entries, not refused; the same holds for friend
// ids.
constexpr std::size_t kMaxProfiles = 100;
constexpr std::size_t kMaxFriendIds = 1000;
// The text limits count UTF-8 bytes, not letters, so a name in a two-byte script holds at most 16
// letters.
constexpr std::size_t kMaxClanName = 32;
constexpr std::size_t kMaxClanTag = 6;
constexpr std::size_t kMaxHome = 200;
constexpr std::size_t kMaxViralValue = 64;
constexpr std::int64_t kClanWarWindow = 600;  ///< seconds in which the reports of one war are one

/// Clan texts travel inside JSON, but also into room properties and lists; separators and
/// control characters are refused.
bool clanText(const std::string* value, std::size_t maxBytes, bool allowEmpty) {
    // The null test must come first, as the later ones dereference the pointer. A missing
    // parameter is therefore refused even where an empty one is allowed.
    if (!value || (!allowEmpty && value->empty()) || value->size() > maxBytes || !text::cleanUtf8(*value))
        return false;
    // The cast matters where char is signed: bytes of multi-byte letters would be negative there
    // and count as control characters.
    return std::none_of(value->begin(), value->end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == '^' || c == ';' || c == '|';
    });
}

// Folds byte by byte, so it is meant for matching ASCII letters. The cast is needed because
// tolower is undefined for negative values other than EOF.
std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The totals are passed in because they are counted from the roster, while wins and loses are kept
// in the clan itself. "frags" and "kills" carry the same number.
json clanJson(const Clan& clan, ClanTotals totals) {
    return json{
        {"id", clan.id},         {"name", clan.name},     {"sname", clan.sname}, {"players", totals.players},
        {"frags", totals.frags}, {"kills", totals.frags}, {"wins", clan.wins},   {"loses", clan.loses},
        {"owner", clan.owner},   {"home", clan.home}};
}

// Clan id 0 means no clan. The result is a copy, so a handler that changes it has to call
// saveClan, and it stays readable after the player has left.
std::optional<Clan> ownClan(AccountStore& store, const Account& a) {
    if (a.clanId == 0) return std::nullopt;
    return store.clan(a.clanId);
}

/// Takes a player out of a clan; the caller's account is changed in place, any other is saved.
void leaveClan(AccountStore& store, Account& a, std::int64_t clanId, std::int64_t playerId) {
    store.removeMembership(clanId, playerId);
    // The player's own account must be changed through the reference; loading and saving a second
    // copy would leave the reference with the old clan id.
    if (playerId == a.id)
        a.clanId = 0;
    else if (auto other = store.byId(playerId); other && other->clanId == clanId) {
        // The clan id is cleared only if it names this clan. An applicant has a row here without
        // belonging, and may meanwhile be in another clan that must be left alone.
        other->clanId = 0;
        store.save(*other);
    }
}

}  // namespace

// Counts from the roster on every call, with one account lookup per member. Applicants are
// skipped; a member whose account isn't found still counts as a player but adds no frags.
ClanTotals GameServer::Impl::clanTotals(const Clan& clan) {
    ClanTotals totals;
    for (const auto& row : store.roster(clan.id)) {
        if (!row.member) continue;
        ++totals.players;
        if (auto member = store.byId(row.playerId)) totals.frags += member->frags;
    }
    return totals;
}

/// The clans whose names hold the search text.
Answer GameServer::Impl::listClans(Call& call, Account& a) {
    std::vector<json> rows;
    const std::string* find = call.get("find");
    std::string needle = find ? lower(*find) : std::string();
    for (const auto& clan : store.clans()) {
        // Without a search text every clan is listed. Otherwise a match in either the name or the
        // tag is enough.
        if (find && lower(clan.name).find(needle) == std::string::npos &&
            lower(clan.sname).find(needle) == std::string::npos)
            continue;
        rows.push_back(clanJson(clan, clanTotals(clan)));
    }
    // Ranked by clan wars won in the last d days (all of them for 0), then by members' kills.
    auto days = call.integer("d").value_or(0);
    // Zero or negative days give a start time of 0, which takes in all wars; with d=7 the count
    // starts seven days before now.
    auto wins = store.winsSince(days > 0 ? call.now - days * kDay : 0);
    auto winsOf = [&wins](const json& clan) {
        auto it = wins.find(clan["id"].get<std::int64_t>());
        return it == wins.end() ? std::int64_t{0} : it->second;
    };
    // The order uses wins within the chosen period, while the "wins" shown in a row is the clan's
    // running total, so the two may disagree. Full ties keep the store's order.
    std::stable_sort(rows.begin(), rows.end(), [&](const json& x, const json& y) {
        if (winsOf(x) != winsOf(y)) return winsOf(x) > winsOf(y);
        return x["frags"].get<std::int64_t>() > y["frags"].get<std::int64_t>();
    });
    json xref = json::array();
    // Lets the client mark the clans where this player has an application open.
    for (const auto& row : store.applications(a.id)) xref.push_back({{"clan", row.clanId}});
    return {json{{"items", rows}, {"xref", xref}}.dump()};
}

/// Founds a clan for a player of enough level and money.
Answer GameServer::Impl::createClan(Call& call, Account& a) {
    const Catalogue& c = *catalogue;
    const std::string* name = call.get("name");
    const std::string* tag = call.get("sname");
    const std::string* home = call.get("home");
    json refused = {{"r", 0}, {"cid", 0}};
    // The text checks stand before the tag lookup because they prove that the tag pointer isn't
    // null. Tags must be unique; names aren't checked for that.
    if (a.clanId != 0 || a.level < kLevelToCreateClan || a.money < c.rewards.clanPrice ||
        !clanText(name, kMaxClanName, false) || !clanText(tag, kMaxClanTag, false) ||
        !clanText(home, kMaxHome, true) || store.clanByTag(*tag))
        return {refused.dump()};
    // The id 0 is a placeholder; the store returns the real one. Money is taken only after the
    // insert succeeds, so a failed founding costs nothing.
    auto id = store.insertClan(Clan{0, *name, *tag, *home, a.id, 0, 0});
    if (!id) return {refused.dump()};
    a.money -= c.rewards.clanPrice;
    a.clanId = *id;
    // A founder's open applications are dropped, so that no other clan can still find him among
    // its applicants. His own member row is written afterwards.
    for (const auto& row : store.applications(a.id)) store.removeMembership(row.clanId, a.id);
    store.setMembership({*id, a.id, true});
    return {json{{"r", 1}, {"cid", *id}}.dump()};
}

/// The player's clan with its members and applicants, and the price of founding one.
Answer GameServer::Impl::showOwnClan(Call& /*call*/, Account& a) {
    const Catalogue& c = *catalogue;
    json out = {{"price", c.rewards.clanPrice}};
    json members = json::array(), applicants = json::array();
    if (auto clan = ownClan(store, a)) {
        out["info"] = clanJson(*clan, clanTotals(*clan));
        for (const auto& row : store.roster(clan->id)) {
            auto player = store.byId(row.playerId);
            if (!player) continue;
            json entry = {{"player", player->id},   {"name", player->name},   {"uid", player->uid},
                          {"kills", player->frags}, {"dead", player->deaths}, {"type", row.member ? 1 : 0}};
            (row.member ? members : applicants).push_back(entry);
        }
    }
    // Both lists are set even for a player without a clan, who gets them empty beside the price
    // and no "info".
    out["members"] = members;
    out["items"] = applicants;
    return {out.dump()};
}

/// The owner takes an applicant in or sends a member away.
Answer GameServer::Impl::manageClanMember(Call& call, Account& a) {
    auto other = call.integer("other");
    auto type = call.integer("t");
    auto clan = ownClan(store, a);
    // The owner can't name himself here; leaving or ending the clan has its own requests, which
    // settle the ownership.
    if (!clan || clan->owner != a.id || !other || !type || *other == a.id) return {"0"};
    auto roster = store.roster(clan->id);
    auto row = std::find_if(roster.begin(), roster.end(),
                            [&](const ClanMembership& m) { return m.playerId == *other; });
    if (row == roster.end()) return {"0"};
    if (*type == 1 && !row->member) {
        // The clan id is checked again at this point, since the applicant may have joined or
        // founded a clan after applying.
        auto player = store.byId(*other);
        if (!player || player->clanId != 0) return {"0"};
        player->clanId = clan->id;
        store.save(*player);
        // This sweep can remove the application to this clan too, so the member row has to be
        // written after it.
        for (const auto& app : store.applications(player->id)) store.removeMembership(app.clanId, player->id);
        store.setMembership({clan->id, player->id, true});
        return {"1"};
    }
    // Works for applicants as well: for them it turns the application down, because leaveClan
    // removes the row and leaves a foreign clan id untouched.
    if (*type == 2) {
        leaveClan(store, a, clan->id, *other);
        return {"1"};
    }
    return {"0"};
}

/// The owner renames the clan or moves its home.
Answer GameServer::Impl::editClan(Call& call, Account& a) {
    auto clan = ownClan(store, a);
    auto clanId = call.integer("clan");
    const std::string* name = call.get("name");
    const std::string* tag = call.get("sname");
    const std::string* home = call.get("home");
    if (!clan || clan->owner != a.id || (clanId && *clanId != clan->id) ||
        !clanText(name, kMaxClanName, false) || !clanText(tag, kMaxClanTag, false) ||
        !clanText(home, kMaxHome, true))
        return {"0"};
    // The tag may be held by this very clan, as when only the name or home changes; a different
    // holder blocks the edit.
    auto holder = store.clanByTag(*tag);
    if (holder && holder->id != clan->id) return {"0"};
    clan->name = *name;
    clan->sname = *tag;
    clan->home = *home;
    store.saveClan(*clan);
    return {"1"};
}

/// Asks to join a clan; a player has a few applications open at most.
Answer GameServer::Impl::applyToClan(Call& call, Account& a) {
    auto clanId = call.integer("cid");
    // The level itself isn't enough: 5 is refused and 6 is the first that passes.
    if (!clanId || a.clanId != 0 || a.level <= kLevelToJoinClan || !store.clan(*clanId)) return {"0"};
    auto applications = store.applications(a.id);
    bool already =
        std::any_of(applications.begin(), applications.end(), [&](auto& r) { return r.clanId == *clanId; });
    // Repeating an open application is accepted even at the limit. With three open, asking one of
    // those clans again answers "1", while a fourth clan answers "0".
    if (!already && applications.size() >= kMaxApplications) return {"0"};
    store.setMembership({*clanId, a.id, false});
    return {"1"};
}

/// Leaves the player's clan; an owner hands it on or ends it.
Answer GameServer::Impl::leaveOwnClan(Call& /*call*/, Account& a) {
    auto clan = ownClan(store, a);
    if (!clan) return {"0"};
    leaveClan(store, a, clan->id, a.id);
    // The roster is read after the owner's row is gone, so he can't be chosen as his own
    // successor.
    if (clan->owner == a.id) {
        // The owner may leave too: the clan passes to its longest-standing member, or ends.
        auto roster = store.roster(clan->id);
        auto next =
            std::find_if(roster.begin(), roster.end(), [](const ClanMembership& m) { return m.member; });
        // Applicants don't keep a clan alive: with no member left it is deleted even if
        // applications are open.
        if (next == roster.end()) {
            store.deleteClan(clan->id);
        } else {
            clan->owner = next->playerId;
            store.saveClan(*clan);
        }
    }
    return {"1"};
}

/// Scores a war between two clans once, or lets the owner end the clan.
Answer GameServer::Impl::clanWarOrDisband(Call& call, Account& a) {
    // The presence of "c0" alone decides between a war report and ending the clan.
    if (call.get("c0")) {
        auto c0 = call.integer("c0"), c1 = call.integer("c1"), s0 = call.integer("s0"),
             s1 = call.integer("s1");
        if (!c0 || !c1 || !s0 || !s1 || *c0 == *c1 || (a.clanId != *c0 && a.clanId != *c1))
            return {R"({"clanid":0})"};
        // A draw gives 0, which is no clan's id.
        std::int64_t winner = *s0 > *s1 ? *c0 : *s1 > *s0 ? *c1 : 0;
        if (call.get("clanid")) return {json{{"clanid", winner}}.dump()};  // another client's repeat
        // Ordering the ids gives both sides the same key whichever way round they report. Clans 7
        // and 3 at time 1234 give "clanwar:3:7:2", since 1234 / 600 is 2, and so does any report
        // from 1200 to 1799.
        auto key = fmt::format("clanwar:{}:{}:{}", std::min(*c0, *c1), std::max(*c0, *c1),
                               call.now / kClanWarWindow);
        auto [stored, first] = store.once(key, winner);
        // Totals and war records change only for the first report under the key. A draw takes the
        // key too but scores nobody.
        if (first && winner != 0) {
            auto win = store.clan(winner);
            auto lose = store.clan(winner == *c0 ? *c1 : *c0);
            // The sides are handled apart, so a clan that no longer exists doesn't keep the other
            // from being scored.
            if (win) {
                ++win->wins;
                store.saveClan(*win);
                store.recordWar(win->id, true, call.now);
            }
            if (lose) {
                ++lose->loses;
                store.saveClan(*lose);
                store.recordWar(lose->id, false, call.now);
            }
        }
        // Answers with the stored result, not the one worked out from this request, so later
        // reports agree with the first.
        return {json{{"clanid", stored}}.dump()};
    }
    auto clanId = call.integer("clan");
    auto clan = ownClan(store, a);
    if (!clan || clan->owner != a.id || !clanId || *clanId != clan->id) return {"0"};
    // Clears the clan id of the other members before the clan goes, so none is left pointing at a
    // deleted clan. Applicants merely lose their row.
    for (const auto& row : store.roster(clan->id))
        if (row.playerId != a.id) leaveClan(store, a, clan->id, row.playerId);
    store.deleteClan(clan->id);
    a.clanId = 0;
    return {"1"};
}

/// The player's friends and those asked, and the players among the given ids.
Answer GameServer::Impl::listRelations(Call& call, Account& a) {
    std::vector<std::string> pairs;
    std::set<std::int64_t> seen;
    for (const auto& [other, type] : store.relations(a.id)) {
        auto player = store.byId(other);
        if (!player || player->uid == a.uid) continue;
        seen.insert(other);
        // The type digit is put straight before the uid: type 1, uid "77" and id 5 give "177^5".
        // Pairs are joined by the same sign, so the client reads the answer two fields at a time.
        pairs.push_back(fmt::format("{}{}^{}", type, player->uid, player->id));
    }
    if (const std::string* ids = call.get("ids")) {
        auto uids = text::split(*ids, '^');
        if (uids.size() > kMaxFriendIds) uids.resize(kMaxFriendIds);
        for (const auto& uid : uids) {
            if (uid.empty() || uid == a.uid) continue;
            auto player = store.byUid(a.network, uid);
            // Players already listed keep the type from their stored relation; without this test
            // they would appear again as type 1. It also drops repeated ids.
            if (!player || seen.count(player->id)) continue;
            seen.insert(player->id);
            pairs.push_back(fmt::format("1{}^{}", player->uid, player->id));
        }
    }
    std::string out;
    for (const auto& pair : pairs) out += (out.empty() ? "" : "^") + pair;
    return {out};
}

/// Reads or sets a stored value, or gives the names of the listed players.
Answer GameServer::Impl::viralValueOrProfiles(Call& call, Account& a) {
    if (const std::string* vid = call.get("vid")) {
        if (vid->empty() || vid->size() > kMaxViralValue || !text::plainAscii(*vid))
            return {R"({"value":"0"})"};
        // A value that isn't an integer is ignored rather than refused, and the answer then gives
        // what was stored before. The text is kept as sent.
        if (const std::string* value = call.get("value"); value && text::toInt(*value))
            a.viral[*vid] = *value;
        auto it = a.viral.find(*vid);
        // The client reads an integer here, so a value never set reads as 0.
        return {json{{"value", it == a.viral.end() ? std::string("0") : it->second}}.dump()};
    }
    const std::string* ids = call.get("ids");
    if (!ids) return {""};
    json profiles = json::array();
    auto list = text::split(*ids, ',');
    if (list.size() > kMaxProfiles) list.resize(kMaxProfiles);
    // Ids that aren't numbers or match no player are skipped, so the answer can be shorter than
    // the request; entries must be matched by id, not by position.
    for (const auto& id : list) {
        auto number = text::toInt(id);
        if (!number) continue;
        if (auto player = store.byId(*number))
            profiles.push_back({{"id", std::to_string(player->id)}, {"name", player->name}});
    }
    return {json{{"p", profiles}}.dump()};
}

/// Asks, accepts or refuses a friendship.
Answer GameServer::Impl::changeRelation(Call& call, Account& a) {
    auto other = call.integer("oid");
    if (!other || *other == a.id || !store.byId(*other)) return {"0"};
    // Each side has its own row, seen from that side: 0 is asked by the other, 1 friends, 2
    // refused, 3 has asked and waits. No row is an empty optional, which doesn't equal 0.
    auto mine = store.relation(a.id, *other);
    auto type = call.integer("type");
    if (!call.get("type")) {
        if (mine == 1) return {"1"};
        if (mine == 0) {  // they asked first: this makes a friendship
            store.setRelation(a.id, *other, 1);
            store.setRelation(*other, a.id, 1);
            return {"1"};
        }
        store.setRelation(a.id, *other, 3);
        // The other side's refusal stays in place, yet the asker still gets "3" as for any open
        // request.
        if (store.relation(*other, a.id) != 2) store.setRelation(*other, a.id, 0);
        return {"3"};
    }
    if (type == 1 && mine == 0) {
        store.setRelation(a.id, *other, 1);
        store.setRelation(*other, a.id, 1);
        return {"1"};
    }
    // Refusing needs an existing relation of some kind. If the two were friends, the other side
    // falls back from 1 to 3, as if still waiting for an answer.
    if (type == 2 && mine) {
        store.setRelation(a.id, *other, 2);
        if (store.relation(*other, a.id) == 1) store.setRelation(*other, a.id, 3);
        return {"2"};
    }
    // A request that fits no case changes nothing and reports the current type, with 0 also
    // standing for no relation.
    return {std::to_string(mine.value_or(0))};
}

/// A moderator bans a player; any player may ask whether one is banned.
Answer GameServer::Impl::banPlayer(Call& call, Account& a) {
    const std::string* uid = call.get("uid");
    if (!uid || uid->empty()) return {"0"};
    auto target = store.byUid(a.network, *uid);
    // The question is answered before the moderator check, which is what opens it to everyone. An
    // unknown uid reads as not banned.
    if (call.get("p")) return {target && target->banned ? "1" : "0"};
    if (!settings.moderators.count(a.id) || !target || target->id == a.id) return {"0"};
    target->banned = true;
    store.save(*target);
    return {"1"};
}

/// Whether a moderator's signed kick of this player holds.
Answer GameServer::Impl::checkKick(Call& call, Account& a) {
    auto kicker = call.integer("uid");
    const std::string* test = call.get("test");
    // Here "uid" is the moderator's account id, not the network uid that a ban uses.
    if (!kicker || !test || !settings.moderators.count(*kicker)) return {"0"};
    auto moderator = store.byId(*kicker);
    // An empty token can't vouch for a kick, as the digest would then depend on the player's id
    // alone.
    if (!moderator || moderator->token.empty()) return {"0"};
    // The digest covers the requesting player's id followed by the moderator's token, so a kick
    // made for one player doesn't match for another. Id 42 and token "abc" are hashed as "42abc".
    std::string expected = md5Hex(std::to_string(a.id) + moderator->token);
    // Ends this session only: the client leaves on "ban", the account stays open.
    return {signing::sameDigest(*test, expected) ? "ban" : "0"};
}

// A new request code needs a case here; codes without one answer "error" and touch nothing.
Answer GameServer::Impl::social(Call& call, Account& a) {
    switch (call.code) {
        case 830:
            return listClans(call, a);
        case 831:
            return createClan(call, a);
        case 832:
            return showOwnClan(call, a);
        case 833:
            return manageClanMember(call, a);
        case 834:
            return editClan(call, a);
        case 835:
            return applyToClan(call, a);
        case 836:
            return leaveOwnClan(call, a);
        case 837:
            return clanWarOrDisband(call, a);
        case 905:
            return listRelations(call, a);
        case 906:
            return viralValueOrProfiles(call, a);
        case 907:
            return changeRelation(call, a);
        case 1314:
            return banPlayer(call, a);
        case 1315:
            return checkKick(call, a);
        default:
            return {"error"};
    }
}

}  // namespace vexa::server
