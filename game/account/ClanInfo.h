#pragma once

#include <cstdint>
#include <string>

namespace vexa {

/// One clan as the game server describes it.
class ClanInfo {
public:
    std::int32_t id = 0;
    std::string name;
    std::string shortName;  ///< the clan tag
    std::int32_t players = 0;
    std::int32_t frags = 0;
    std::int32_t kills = 0;
    std::int32_t type = 0;   ///< not read from answers
    std::int32_t owner = 0;  ///< the owner's player id
    std::string home;
    std::int32_t wins = 0;
    std::int32_t loses = 0;

    /// True when the owner is the signed-in player.
    bool isOwnedByCurrentPlayer() const;
};

}  // namespace vexa
