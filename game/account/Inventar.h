#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexa {

/// The kinds of things a player can own. An entry's number indexes the table of its kind.
enum class InventarType : std::int32_t {
    none = -1,
    items = 3,       ///< usable items, counted
    weapons = 4,     ///< weapons by weapon id, owned until a deadline or for good
    weaponSkin = 6,  ///< weapon skins, flags
    spec = 7,        ///< placeable special items, owned until a deadline
    skin = 8,        ///< character skins, flags
    clothes = 9,     ///< clothes, flags
    money = 10,      ///< the soft currency; the number is not used
};

/// One entry of the inventory: its kind and its number.
struct FastInventar {
    std::int32_t Type = -1;
    std::int32_t Num = 0;

    constexpr FastInventar() = default;
    constexpr FastInventar(std::int32_t t, std::int32_t n) : Type(t), Num(n) {}
    constexpr FastInventar(InventarType t, std::int32_t n) : Type(static_cast<std::int32_t>(t)), Num(n) {}

    /// The empty entry {-1, 0}.
    static const FastInventar NONE;

    constexpr bool operator==(const FastInventar&) const = default;
    std::int32_t hashCode() const { return Type + 10 * Num; }

    /// The short text form: "w", "q", "k", "c" or "$" by kind, "i" for every other kind, then the
    /// number.
    std::string ToString() const;
    /// The text form read back; an empty text counts as "0" and a text without a known prefix is
    /// an item numbered by the whole text. Throws ParseError for a number that does not read.
    static FastInventar Parse(std::string_view type);

    /// The two-byte form of the saved quick slots: the kind's low eight bits, then the number.
    void toBytes(std::uint8_t out[2]) const;
    static FastInventar fromBytes(std::uint8_t kind, std::uint8_t number);
};

inline constexpr FastInventar FastInventar::NONE{-1, 0};

/// An entry with a count, or a number of days for entries that expire.
struct FastInventarCnt {
    FastInventar fi;
    std::int32_t cnt = 0;

    constexpr FastInventarCnt() = default;
    constexpr FastInventarCnt(InventarType t, std::int32_t n, std::int32_t c) : fi(t, n), cnt(c) {}
    constexpr FastInventarCnt(FastInventar f, std::int32_t c) : fi(f), cnt(c) {}
    constexpr bool operator==(const FastInventarCnt&) const = default;
};

/// A price and its currency in one word: price * 2, plus 1 for gold (the hard currency).
struct PriceValue {
    std::uint32_t _prc = 0;

    constexpr PriceValue() = default;
    constexpr PriceValue(std::int32_t price, bool gold)
        : _prc(static_cast<std::uint32_t>(price) * 2u + (gold ? 1u : 0u)) {}
    /// A money price.
    constexpr PriceValue(std::int32_t price)
        : PriceValue(price, false) {}  // NOLINT: converts as the tables do

    constexpr std::int32_t price() const { return static_cast<std::int32_t>(_prc >> 1); }
    constexpr bool isGold() const { return (_prc & 1u) != 0; }
    constexpr operator std::int32_t() const { return price(); }  // NOLINT
    constexpr bool operator==(const PriceValue&) const = default;

    /// "250" is 250 money, "250g" 250 gold; anything else throws ParseError.
    static PriceValue Parse(std::string_view ps);
};

}  // namespace vexa
