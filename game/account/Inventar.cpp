/*
 * Converts inventory entries to and from a short text and a two-byte form, and reads prices from
 * text. The first character of the text picks the kind, so a letter written by ToString must keep
 * its matching case in Parse.
 */
#include "game/account/Inventar.h"

#include <fmt/core.h>

#include "engine/base/Numbers.h"

namespace vexa {

std::string FastInventar::ToString() const {
    switch (static_cast<InventarType>(Type)) {
        case InventarType::weapons:
            return fmt::format("w{}", Num);
        case InventarType::weaponSkin:
            return fmt::format("q{}", Num);
        case InventarType::skin:
            return fmt::format("k{}", Num);
        case InventarType::clothes:
            return fmt::format("c{}", Num);
        case InventarType::money:
            return fmt::format("${}", Num);
        default:
            return fmt::format("i{}", Num);
    }
}

FastInventar FastInventar::Parse(std::string_view type) {
    // Keeps substr(1) and front() valid; the "0" then falls to the default case and gives item 0.
    if (type.empty()) type = "0";
    const std::string_view rest = type.substr(1);
    switch (type.front()) {
        case 'w':
            return {InventarType::weapons, parseInt32(rest)};
        case 'k':
            return {InventarType::skin, parseInt32(rest)};
        case 'c':
            return {InventarType::clothes, parseInt32(rest)};
        case 'q':
            return {InventarType::weaponSkin, parseInt32(rest)};
        case 'i':
            return {InventarType::items, parseInt32(rest)};
        case '$':
            return {InventarType::money, 0};
        default:
            return {InventarType::items, parseInt32(type)};
    }
}

void FastInventar::toBytes(std::uint8_t out[2]) const {
    out[0] = static_cast<std::uint8_t>(Type & 0xFF);
    out[1] = static_cast<std::uint8_t>(Num & 0xFF);
}

FastInventar FastInventar::fromBytes(std::uint8_t kind, std::uint8_t number) {
    // The mask in toBytes stores kind -1 as 255, so 255 is turned back into -1 here.
    return {kind == 255 ? -1 : static_cast<std::int32_t>(kind), static_cast<std::int32_t>(number)};
}

PriceValue PriceValue::Parse(std::string_view ps) {
    bool gold = false;
    // The suffix has to go before the number is parsed: "250g" becomes 250 with gold set.
    if (!ps.empty() && ps.back() == 'g') {
        gold = true;
        ps.remove_suffix(1);
    }
    return PriceValue(parseInt32(ps), gold);
}

}  // namespace vexa
