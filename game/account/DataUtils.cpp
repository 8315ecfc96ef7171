/*
 * Turns a flat ";" list into ordered number pairs, keeping duplicate keys.
 */
#include "game/account/DataUtils.h"

#include <stdexcept>

#include "engine/base/Text.h"

namespace vexa {

std::vector<std::pair<std::int32_t, std::int32_t>> DataUtils::StringToKwp(std::string_view text) {
    const std::vector<std::string> f = text::split(text, ';');
    // An odd field count throws before any number is read.
    if (f.size() % 2 != 0) throw ParseError("a key without its value");
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    // "5;2;9;1" gives (5,2) and (9,1).
    for (std::size_t k = 0; k + 1 < f.size(); k += 2)
        out.emplace_back(parseInt32(f[k]), parseInt32(f[k + 1]));
    return out;
}

}  // namespace vexa
