/*
 * Checks the lobby's rules as plain functions of OnlineManager, with hand-made room lists and no
 * connection. One group turns listed rooms into records and per-mode counters, including names and
 * properties that do not parse. Another feeds ready records to the quick-play pick, with a
 * scripted coin in place of chance, and to the sort and the clan-war match. The last covers how
 * room names and signatures are built. The room builders here come in two kinds: listed makes the
 * raw room as a lobby lists it, room makes the record read from one.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/rooms/RoomClient.h"
#include "game/core/ServerScript.h"
#include "game/match/OnlineManager.h"

namespace vexa {
namespace {

using RoomsInfo = OnlineManager::RoomsInfo;

std::string code(int num, int width) {
    static const ServerScript ss;
    return ss.GetServerCode(num, width);
}

/// A listed room named from its game type, sub-type and level.
RoomInfo listed(int gameType, int level, int players, int maxPlayers, Properties props = {}, bool open = true,
                const std::string& tail = {}) {
    RoomInfo r;
    // The name opens with six coded symbols: one for the type, one for the sub-type, two for the
    // level and two more, here always 77. The tail after them is the creator's text.
    r.name = code(gameType, 1) + code(0, 1) + code(level, 2) + code(77, 2) + tail;
    r.open = open;
    r.players = players;
    r.maxPlayers = maxPlayers;
    r.properties = std::move(props);
    return r;
}

TEST(LobbyRoomTable, RecordsCountersAndFriendMarks) {
    const Properties map3{{"m", Value(std::int64_t{3})}};
    const Properties locked{{"m", Value(std::int64_t{1})}, {"pw", Value("*")}};
    std::vector<RoomInfo> list{listed(4, 12, 3, 10, map3), listed(2, 1, 5, 8, locked),
                               listed(4, 2, 2, 10, {}, false), listed(13, 7, 1, 6, {}, true, "Bob")};
    // Friends are matched to rooms by the room's name. Both 42 and 99 point at the first room and
    // mark it, but friendsIds keeps just those among our own ids, 7 and 42; "elsewhere" matches no
    // room.
    std::vector<FriendInfo> answer{{"42", list[0].name}, {"99", list[0].name}, {"42", "elsewhere"}};
    std::vector<RoomsInfo> rooms;
    std::array<OnlineManager::ModeInfo, OnlineManager::kModes> modes{};
    OnlineManager::buildRoomTable(list, &answer, {7, 42}, rooms, modes);

    ASSERT_EQ(rooms.size(), 4u);
    EXPECT_EQ(rooms[0].gameType, 4);
    EXPECT_EQ(rooms[0].roomLevel, 12);
    EXPECT_EQ(rooms[0].roomMapNumber, 3);
    EXPECT_TRUE(rooms[0].gameWithFriends);
    EXPECT_EQ(rooms[0].friendsIds, std::vector<std::int32_t>{42})
        << "99 is no friend of ours but still marks";
    EXPECT_EQ(rooms[1].roomPassword, "*");
    EXPECT_FALSE(rooms[1].gameWithFriends);
    EXPECT_TRUE(rooms[2].name.empty()) << "a closed room keeps an empty record";
    EXPECT_EQ(rooms[2].maxPlayers, 0);
    EXPECT_EQ(rooms[3].roomMapNumber, OnlineManager::noMap);
    // The closed room of type 4 adds to the counters although its record is empty: 2 games, and 3
    // + 2 = 5 players.
    EXPECT_EQ(modes[4].games, 2) << "closed rooms count";
    EXPECT_EQ(modes[4].players, 5);
    EXPECT_EQ(modes[2].games, 1);
    EXPECT_EQ(modes[13].players, 1);

    // A shorter list keeps the records at the indices that remain.
    list.resize(1);
    // The same rooms and modes are passed in again with their old contents. The friend mark from
    // the first call must be gone, and the counters must start from zero, or mode 2 would still
    // show its game.
    OnlineManager::buildRoomTable(list, nullptr, {}, rooms, modes);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_FALSE(rooms[0].gameWithFriends) << "no friends answer, no marks";
    EXPECT_EQ(modes[2].games, 0);
}

TEST(LobbyRoomTable, AStrangersMalformedRoomGivesAnEmptyUncountedRecord) {
    struct Case {
        const char* why;
        RoomInfo room;
    };
    RoomInfo shortName = listed(4, 1, 1, 10);
    shortName.name = "4a0";
    // This name is 1 + 2 + 2 = 5 bytes long but holds three symbols, so a length check on bytes
    // alone would let it through.
    RoomInfo shortLetters = listed(4, 1, 1, 10);
    shortLetters.name = "4ЖЖ";  // three symbols in five bytes
    RoomInfo farType = listed(4, 1, 1, 10);
    farType.name = "z" + farType.name.substr(1);  // decodes to 23
    RoomInfo badSymbol = listed(4, 1, 1, 10);
    badSymbol.name = "+" + badSymbol.name.substr(1);
    RoomInfo empty;
    const Case cases[] = {
        {"a name under four symbols", shortName},
        {"three letters in more than four bytes", shortLetters},
        {"a game type past the counters", farType},
        {"a symbol outside the code", badSymbol},
        {"no name at all", empty},
        {"an m that is text", listed(4, 1, 1, 10, {{"m", Value("3")}})},
        {"an m of 32 bits", listed(4, 1, 1, 10, {{"m", Value(std::int32_t{3})}})},
        {"a pw that is a number", listed(4, 1, 1, 10, {{"pw", Value(std::int32_t{1})}})},
    };
    for (const Case& c : cases) {
        std::vector<RoomsInfo> rooms;
        std::array<OnlineManager::ModeInfo, OnlineManager::kModes> modes{};
        // A good room of the same type follows the bad one. Its 2 players in 1 game are all that
        // mode 4 may show; counting the bad room's single player as well would give 3 in 2. It
        // also shows that a bad room does not stop the walk, and that its index is kept.
        OnlineManager::buildRoomTable({c.room, listed(4, 1, 2, 10)}, nullptr, {}, rooms, modes);
        ASSERT_EQ(rooms.size(), 2u) << c.why;
        EXPECT_TRUE(rooms[0].name.empty()) << c.why;
        EXPECT_EQ(rooms[0].maxPlayers, 0) << c.why;
        EXPECT_EQ(modes[4].games, 1) << c.why;
        EXPECT_EQ(modes[4].players, 2) << c.why;
        EXPECT_EQ(rooms[1].gameType, 4) << c.why << ": the next room still reads";
    }
    // Cyrillic and markup in a name's tail are the creator's name and read as they are.
    RoomInfo named = listed(2, 3, 1, 10, {}, true, "Ваня[ff0000]");
    // roomRecord gives the type back through this argument, so -1 shows whether it was written.
    int type = -1;
    auto record = OnlineManager::roomRecord(named, type);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->name, named.name);
    EXPECT_EQ(type, 2);
}

/// A room record with a map, for the quick-play pick.
RoomsInfo room(int gameType, int players, int maxPlayers, int level = 0, std::int64_t map = 1,
               std::string pw = {}) {
    RoomsInfo r;
    // All records share one name that is not empty, since an empty one marks a record without a
    // room.
    r.name = "room";
    r.gameType = static_cast<std::uint16_t>(gameType);
    r.players = players;
    r.maxPlayers = maxPlayers;
    r.roomLevel = level;
    r.roomMapNumber = map;
    r.roomPassword = std::move(pw);
    return r;
}

/// Answers the given coin values in order, and counts the throws.
struct Coins {
    std::deque<float> values;
    int thrown = 0;
    std::function<float()> fn() {
        // The function captures this, so the Coins object must outlive it and stay where it is.
        // Once the values run out it answers 0, which is on the go-on side of the coin.
        return [this] {
            ++thrown;
            float v = values.empty() ? 0.f : values.front();
            if (!values.empty()) values.pop_front();
            return v;
        };
    }
};

TEST(LobbyQuickPlay, PicksByFreePlacesLevelAndCoin) {
    struct Case {
        const char* why;
        std::vector<RoomsInfo> rooms;
        // A wanted type of -1 takes any type, and an expected index of nullopt means that no room
        // can be picked.
        int wanted;
        std::deque<float> coins;
        std::optional<std::size_t> expected;
    };
    const std::int64_t none = OnlineManager::noMap;
    const Case cases[] = {
        {"an empty lobby", {}, -1, {}, std::nullopt},
        {"only rooms no one may join",
         {room(4, 10, 10), room(4, 1, 10, 0, 1, "*"), room(5, 1, 10), room(4, 1, 10, 0, none)},
         -1,
         {},
         std::nullopt},
        {"battle royale takes rooms without a map", {room(10, 1, 10, 0, none)}, 10, {}, 0},
        {"two free places and a level gap of 4 are taken at once",
         {room(4, 3, 10, 4), room(4, 1, 10)},
         -1,
         {},
         0},
        {"a level gap of 5 goes to the coin, which says go on",
         {room(4, 3, 10, 5), room(4, 1, 10, 9)},
         -1,
         {0.2f, 0.2f},
         1},
        {"a level gap of 5 goes to the coin, which says stop",
         {room(4, 3, 10, 5), room(4, 1, 10)},
         -1,
         {0.9f},
         0},
        {"one free place loses to the coin; the last stays",
         {room(4, 9, 10), room(6, 9, 10)},
         -1,
         {0.1f, 0.1f},
         1},
        {"the wanted type filters", {room(4, 1, 10), room(6, 1, 10)}, 6, {}, 1},
    };
    for (const Case& c : cases) {
        Coins coins{c.coins};
        // Our own level is passed as 0, so a room's level is also its gap. A room with enough free
        // places and a gap of up to 4 is taken without a coin. Otherwise a low coin such as 0.2
        // moves on and 0.9 stays; when the coins send the walk past the last candidate, that one
        // is kept, as with the gaps 5 and 9 giving index 1.
        auto picked = OnlineManager::pickQuickPlayRoom(c.rooms, c.rooms.size(), c.wanted, 0, coins.fn());
        EXPECT_EQ(picked, c.expected) << c.why;
    }
    // Only wholeNumRooms entries are walked.
    std::vector<RoomsInfo> two{room(4, 1, 10, 50), room(4, 1, 10)};
    // The gap of 50 and a coin of 0.1 would move on to the second room, which suits better, but
    // the count of 1 ends the walk and index 0 stays.
    Coins coins{{0.1f}};
    EXPECT_EQ(OnlineManager::pickQuickPlayRoom(two, 1, -1, 0, coins.fn()), std::optional<std::size_t>(0));
}

TEST(LobbyQuickPlay, SortPutsMorePlayersFirst) {
    EXPECT_LT(OnlineManager::RoomCompareFunc(room(4, 5, 10), room(4, 2, 10)), 0);
    EXPECT_GT(OnlineManager::RoomCompareFunc(room(4, 2, 10), room(4, 5, 10)), 0);
    // Equal player counts compare as equal even when the game types differ.
    EXPECT_EQ(OnlineManager::RoomCompareFunc(room(4, 2, 10), room(2, 2, 10)), 0);
}

TEST(LobbyClanWar, AChallengedClanFindsTheRoomMadeAgainstIt) {
    // A clan war is a room of type 9 that carries the pair of clans in its password field.
    auto war = [](int c0, int c1, std::int64_t map = 2) {
        return room(9, 1, 10, 0, map, OnlineManager::clanPair(c0, c1));
    };
    struct Case {
        const char* why;
        RoomsInfo room;
        int c0, c1;
        std::int64_t map;
        bool fits;
    };
    const Case cases[] = {
        {"an open war fits anyone", war(5, 0), 3, 0, -1, true},
        {"a war against the clan we challenge", war(5, 7), 3, 7, -1, true},
        {"the challenged clan finds the room made against it", war(7, 3), 3, 7, -1, true},
        {"looking for any war, a room that holds us", war(8, 3), 3, 0, -1, true},
        {"a war between two strangers", war(8, 9), 3, 7, -1, false},
        {"a war between two strangers, looking for any", war(8, 9), 3, 0, -1, false},
        {"another map", war(5, 0, 4), 3, 0, 2, false},
        {"the same map", war(5, 0, 2), 3, 0, 2, true},
        {"not a clan war", room(4, 1, 10, 0, 2, OnlineManager::clanPair(5, 0)), 3, 0, -1, false},
        {"a pair too short to read", room(9, 1, 10, 0, 2, "*"), 3, 0, -1, false},
    };
    // Clan 0 stands for an open side and map -1 for any map. The order within the pair does not
    // matter: the room made by 7 against 3 fits clan 3 looking for 7.
    for (const Case& c : cases)
        EXPECT_EQ(OnlineManager::clanWarFits(c.room, c.c0, c.c1, c.map), c.fits) << c.why;
}

TEST(LobbyNames, RoomNamesAndSignatures) {
    const std::string name = OnlineManager::encodeRoomName(std::string("Bob"), 4, 1);
    // Six coded symbols and the three letters of Bob make 9; without a creator's name the six
    // remain.
    ASSERT_EQ(name.size(), 9u);
    EXPECT_EQ(name.substr(0, 4), code(4, 1) + code(1, 1) + code(0, 2));
    EXPECT_EQ(name.substr(6), "Bob");
    EXPECT_EQ(OnlineManager::encodeRoomName(std::nullopt, 13, 0).size(), 6u);

    // A signature is as long as its text in bytes, so the Cyrillic sample counts 8 + 4 = 12, and
    // an empty text gives an empty signature.
    for (std::string_view text : {"", "a", "[ABC]Bob0.63", "Ваня0.63"})
        EXPECT_EQ(OnlineManager::BuildOnlineSig(text).size(), text.size()) << text;
    EXPECT_NE(OnlineManager::BuildOnlineSig("Bob0.63"), OnlineManager::BuildOnlineSig("Bob0.64"));
}

}  // namespace
}  // namespace vexa
