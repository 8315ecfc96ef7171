// The lobby's rules that need no engine: reading a stranger's room, quick play's pick, clan-war
// matching and room names.

#include <algorithm>
#include <cstdlib>
#include <random>

#include "common/rooms/Frames.h"
#include "engine/base/Text.h"
#include "engine/rooms/RoomClient.h"
#include "game/account/GameParamsScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/match/MatchTypes.h"
#include "game/match/OnlineManager.h"

namespace vexa {

namespace {

/// Quick play takes a room at once when its creator's level is this close to the player's.
constexpr int kLevelGap = 4;
/// Name symbols 0 to 3 hold the game type, the sub-type and the creator's level.
constexpr std::size_t kShortestName = 4;
/// Random numbers in a room name run 0 to 4095: two code symbols.
constexpr std::uint32_t kNameRandoms = 4096;

const ServerScript& codec() {
    static const ServerScript fallback;
    return Vexa::SS ? *Vexa::SS : fallback;
}

}  // namespace

std::optional<OnlineManager::RoomsInfo> OnlineManager::roomRecord(const RoomInfo& room, int& gameType) {
    // A stranger's room is taken apart only when every part reads: a short name, a game type
    // past the counters or a property of the wrong type gives no record and no count.
    gameType = -1;
    // Symbols are counted and cut as letters, not bytes, since a stranger may name a room in any
    // script.
    if (text::length(room.name) < kShortestName) return std::nullopt;
    const int type = codec().DecodeServerCode(text::substring(room.name, 0, 1));
    if (type < 0 || type >= kModes) return std::nullopt;
    const Value* map = rooms::findProperty(room.properties, "m");
    const Value* password = rooms::findProperty(room.properties, "pw");
    if (map && !map->is<std::int64_t>()) return std::nullopt;
    if (password && !password->is<std::string>()) return std::nullopt;
    gameType = type;
    if (!room.open) return RoomsInfo{};

    RoomsInfo record;
    record.gameType = static_cast<std::uint16_t>(type);
    record.roomType = static_cast<std::uint16_t>(codec().DecodeServerCode(text::substring(room.name, 1, 1)));
    record.name = room.name;
    record.roomPassword = password ? password->get<std::string>() : std::string();
    record.roomLevel = codec().DecodeServerCode(text::substring(room.name, 2, 2));
    record.roomMapNumber = map ? map->get<std::int64_t>() : noMap;
    record.players = room.players;
    record.maxPlayers = room.maxPlayers;
    return record;
}

void OnlineManager::buildRoomTable(const std::vector<RoomInfo>& list,
                                   const std::vector<FriendInfo>* friendsAnswer,
                                   const std::vector<std::int32_t>& friendIds, std::vector<RoomsInfo>& rooms,
                                   std::array<ModeInfo, kModes>& modes) {
    rooms.resize(list.size());
    modes.fill(ModeInfo{});
    for (std::size_t j = 0; j < list.size(); ++j) {
        int type = -1;
        std::optional<RoomsInfo> record = roomRecord(list[j], type);
        if (type >= 0) {
            modes[static_cast<std::size_t>(type)].games += 1;
            modes[static_cast<std::size_t>(type)].players += list[j].players;
        }
        RoomsInfo& out = rooms[j];
        if (!record) {
            out = RoomsInfo{};
            continue;
        }
        out = std::move(*record);
        if (out.name.empty() || !friendsAnswer) continue;
        for (const FriendInfo& f : *friendsAnswer) {
            if (f.room != out.name) continue;
            out.gameWithFriends = true;
            for (std::int32_t id : friendIds) {
                if (std::to_string(id) == f.userId) {
                    out.friendsIds.push_back(id);
                    break;
                }
            }
        }
    }
}

int OnlineManager::RoomCompareFunc(const RoomsInfo& left, const RoomsInfo& right) {
    return right.players < left.players ? -1 : (right.players > left.players ? 1 : 0);
}

void OnlineManager::selectRooms(int filterGameType, std::int64_t filterMapName, int minPlayers) {
    if (joinAbleRooms.size() < static_cast<std::size_t>(wholeNumRooms))
        joinAbleRooms.assign(static_cast<std::size_t>(wholeNumRooms), 0);
    numJoinAbleGames = 0;
    for (int i = 0; i < wholeNumRooms && i < static_cast<int>(rooms.size()); ++i) {
        const RoomsInfo& r = rooms[static_cast<std::size_t>(i)];
        if (r.gameType == filterGameType && r.roomMapNumber == filterMapName && r.roomPassword.empty() &&
            r.players >= minPlayers && r.players < r.maxPlayers)
            joinAbleRooms[static_cast<std::size_t>(numJoinAbleGames++)] = i;
    }
}

std::optional<std::size_t> OnlineManager::pickQuickPlayRoom(const std::vector<RoomsInfo>& rooms,
                                                            std::size_t count, int wantedType,
                                                            int playerLevel,
                                                            const std::function<float()>& coin) {
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < count && i < rooms.size(); ++i) {
        const RoomsInfo& r = rooms[i];
        const bool candidate = r.gameType != code(GameType::mission) &&
                               (r.roomMapNumber != noMap || wantedType == code(GameType::BattleRoyale)) &&
                               r.roomPassword.empty() && r.players < r.maxPlayers &&
                               (wantedType == -1 || wantedType == r.gameType);
        if (!candidate) continue;
        chosen = i;
        if (r.maxPlayers - r.players >= 2 && std::abs(r.roomLevel - playerLevel) <= kLevelGap) break;
        if (coin() > 0.5f) break;
    }
    return chosen;
}

std::string OnlineManager::encodeRoomName(const std::optional<std::string>& name, int gameType,
                                          int subGameType) {
    static Random names(std::random_device{}());
    const ServerScript& code = codec();
    const int level = Vexa::GPS ? Vexa::GPS->playerLevel : 0;
    std::string out = code.GetServerCode(gameType, 1) + code.GetServerCode(subGameType, 1) +
                      code.GetServerCode(level, 2) +
                      code.GetServerCode(static_cast<int>(names.below(kNameRandoms)), 2);
    if (name) out += *name;
    return out;
}

std::string OnlineManager::clanPair(int c0, int c1) {
    return codec().GetServerCode(c0, 2) + codec().GetServerCode(c1, 2);
}

bool OnlineManager::clanWarFits(const RoomsInfo& room, int c0, int c1, std::int64_t mapNumber) {
    if (room.gameType != code(GameType::clanwar) || room.roomPassword.size() < 4) return false;
    if (mapNumber != -1 && room.roomMapNumber != mapNumber) return false;
    const int first = codec().DecodeServerCode(room.roomPassword.substr(0, 2));
    const int second = codec().DecodeServerCode(room.roomPassword.substr(2, 2));
    // An open war, or one made against us, in either order; looking for any war, any that holds us.
    if (second == 0 || second == c1) return true;
    if ((first == c0 && second == c1) || (first == c1 && second == c0)) return true;
    return c1 == 0 && (first == c0 || second == c0);
}

std::string OnlineManager::BuildOnlineSig(std::string_view v) {
    // A running mix over each byte, its place and the bytes before it; printable, same length.
    std::string out(v.size(), ' ');
    std::uint32_t counter = 0x2f;
    for (std::size_t i = 0; i < v.size(); ++i) {
        auto c = static_cast<std::uint8_t>(v[i]);
        counter = (counter * 31u + c + static_cast<std::uint32_t>(i) * 7u) & 0xffffu;
        out[i] = static_cast<char>('0' + (counter ^ (c >> 1)) % 75u);
    }
    return out;
}

}  // namespace vexa
