/*
 * Prints each map in ascending key order, so {2: true, 7: false} reads "(Int32)2=(Boolean)True,
 * (Int32)7=(Boolean)False" and an empty map gives an empty text.
 */
#include "game/account/IntHash.h"

#include <fmt/core.h>

namespace vexa {

std::string IntHash::ToString() const {
    std::string out;
    for (const auto& [key, value] : map_) {
        if (!out.empty()) out += ", ";
        out += fmt::format("(Int32){}=(Boolean){}", key, value ? "True" : "False");
    }
    return out;
}

std::string IntDict::ToString() const {
    std::string out;
    for (const auto& [key, value] : map_) {
        if (!out.empty()) out += ", ";
        out += fmt::format("(Int32){}=(Int32){}", key, value);
    }
    return out;
}

}  // namespace vexa
