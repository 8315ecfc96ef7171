#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace vexa {

// TODO(account): the player profile; only the member the game-server client reads is declared
// here until the profile lands.
class GameParamsScript : public Component {
public:
    std::int32_t playerId = 0;
};

}  // namespace vexa
