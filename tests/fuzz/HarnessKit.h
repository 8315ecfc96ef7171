#pragma once

#include "engine/base/Log.h"
#include "engine/scene/Type.h"

/// What the harnesses over the game's objects share: the log kept quiet and type registries made
/// once for the run.
namespace vexa::fuzz {

/// Quietens the log for the rest of the run: most inputs are refused, each with a message.
inline void quietLog() {
    static const bool quiet = [] {
        log::setQuiet(true);
        return true;
    }();
    (void)quiet;
}

/// A registry of the types that the given registrations add, filled on first use and kept for
/// the run; each list of registrations has a registry of its own.
template <void (*... registrations)(TypeRegistry&)>
TypeRegistry& registeredTypes() {
    static TypeRegistry types;
    static const bool filled = [] {
        (registrations(types), ...);
        return true;
    }();
    (void)filled;
    return types;
}

}  // namespace vexa::fuzz
