#pragma once

#include "engine/scene/Ref.h"

namespace vexa {

class PlayerScript;

/// The local player's avatar in the running match, or none.
Ref<PlayerScript> localPlayer();

}  // namespace vexa
