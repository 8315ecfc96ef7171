#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/core/ServerScript.h"

namespace vexa {

/// One request waiting in the queue or running: how to build it when its turn comes, and what
/// to do with its answer.
struct ServerScript::Outgoing {
    int code = 0;
    bool get = false;
    bool spinner = true;
    Fields fields;                                            // POST
    std::function<std::string(std::string& logged)> address;  // GET: built at its turn
    ServerCallback text;
    ServerCallbackBytes bytes;
};

}  // namespace vexa
