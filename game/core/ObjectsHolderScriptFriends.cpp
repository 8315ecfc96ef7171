// The session holder's friends list: the network names the friends, the game server maps them to
// players and relations (905) and then gives their names in batches (906).

#include <stdexcept>

#include "engine/base/Json.h"
#include "engine/base/Numbers.h"
#include "engine/base/Text.h"
#include "engine/scene/Object.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"

namespace vexa {

namespace {

constexpr int kFriendIds = 905;
constexpr int kFriendProfiles = 906;

}  // namespace

void ObjectsHolderScript::FillFriendsRating() {
    // The answer arrives through the message named here, so the name must match the one registered
    // in describe().
    if (Vexa::SN) Vexa::SN->FillFriendsRating(Ref<Object>(&object()), "GotFriends");
}

void ObjectsHolderScript::GotFriends(const FriendList& fis) {
    if (!Vexa::SS) return;
    ServerScript::Fields fields;
    // With no friends the "ids" field is left out, which makes this the same request that
    // UpdateFriendList sends.
    if (!fis.empty()) {
        std::string ids;
        for (std::size_t i = 0; i < fis.size(); ++i) {
            if (i > 0) ids += '^';
            // A null entry still gets its separator: uids a, none and c give "a^^c".
            if (fis[i]) ids += fis[i]->uid;
        }
        fields["ids"] = ids;
    }
    Vexa::SS->Request(kFriendIds, std::move(fields),
                      [self = Ref<ObjectsHolderScript>(this)](const std::string& s) {
                          if (self) self->onFriendsIds905(s);
                      });
}

void ObjectsHolderScript::UpdateFriendList() {
    if (!Vexa::SS) return;
    Vexa::SS->Request(kFriendIds, {}, [self = Ref<ObjectsHolderScript>(this)](const std::string& s) {
        if (self) self->onFriendsIds905(s);
    });
}

void ObjectsHolderScript::onFriendsIds905(const std::string& str) {
    if (str.empty()) return;
    // Fields come in pairs: a relation digit with an optional uid behind it, then the player id.
    // "1abc^42^2^43" gives friend 42 with type 1 and uid abc, and friend 43 with type 2 and no
    // uid.
    const auto fields = text::split(str, '^');
    for (std::size_t i = 0; i < fields.size(); i += 2) {
        // Pairs before the odd field have already been applied when this throws.
        if (i + 1 >= fields.size())
            throw std::runtime_error("friend list answer ends with an unpaired field");
        const std::int32_t id = parseInt32(fields[i + 1]);
        if (fields[i].empty()) throw std::runtime_error("friend list answer has an empty relation");
        const std::int32_t type = fields[i][0] - '0';
        const std::string ident = fields[i].substr(1);
        if (std::shared_ptr<FriendRecord> known = FriendID(id)) {
            // For a friend already listed only the relation changes, so the name and uid stay and
            // no duplicate is added.
            known->type = type;
            continue;
        }
        auto record = std::make_shared<FriendRecord>();
        record->type = type;
        record->id = id;
        if (!ident.empty()) record->uid = ident;
        friends.push_back(std::move(record));
    }
    startRoutine(_loadProfiles());
}

Routine ObjectsHolderScript::_loadProfiles() {
    std::vector<int> batch;
    // The list only grows while this runs, so positions stay valid across the waits.
    for (std::size_t i = 0; i < friends.size(); ++i) {
        // Friends that already have a name are passed over, so a repeated run asks just for the
        // missing ones.
        if (friends[i] && friends[i]->name.empty()) batch.push_back(friends[i]->id);
        // Goes on collecting until the batch is full or the list ends: 250 nameless friends go out
        // as 100, 100 and 50.
        if (batch.size() < profilesPerRequest && i + 1 < friends.size()) continue;
        if (Vexa::SS) {
            Vexa::SS->Request(kFriendProfiles, {{"ids", IntArrayToString(batch)}},
                              [self = Ref<ObjectsHolderScript>(this)](const std::string& s) {
                                  if (self) self->cbLoadProfiles906(s);
                              });
        }
        batch.clear();
        co_await seconds(profileRequestPause);
    }
}

void ObjectsHolderScript::cbLoadProfiles906(const std::string& json) {
    if (json.empty()) return;
    const Json answer = Json::parse(json);
    for (const Json& profile : answer.at("p").items()) {
        // An id that cannot be read becomes 0 and does not stop the rest of the batch.
        const std::int32_t id = parseInt32Or(profile.at("id").asText(), 0);
        const std::string& name = profile.at("name").asString();
        for (const auto& f : friends)
            if (f && f->id == id) f->name = name;
    }
    // Sent once, after the whole batch of names is stored.
    Vexa::SendMonoMessage("FrindProfilesUpdate");
}

std::shared_ptr<FriendRecord> ObjectsHolderScript::FriendID(int id) {
    for (auto& f : friends) {
        // A null entry is replaced by a fresh record during the search, so this lookup can change
        // the list; FriendUID just skips such entries.
        if (!f) f = std::make_shared<FriendRecord>();
        if (f->id == id) return f;
    }
    return nullptr;
}

// Answers whether the uid belongs to a friend: the same uid comes back if so.
std::optional<std::string> ObjectsHolderScript::FriendUID(const std::string& uid) const {
    for (const auto& f : friends)
        if (f && f->uid == uid) return uid;
    return std::nullopt;
}

std::string ObjectsHolderScript::IntArrayToString(const std::vector<int>& ids) {
    std::string out;
    // Ids 3, 5 and 8 become "3,5,8"; an empty list gives an empty string.
    for (std::size_t i = 0; i < ids.size(); ++i) out += (i > 0 ? "," : "") + std::to_string(ids[i]);
    return out;
}

}  // namespace vexa
