#pragma once
// The shop's screens index the inventory's tables with numbers from the catalogue, the profile and
// the game server; these reads give the empty value for a number outside the table.

#include <cstddef>

namespace vexa {

class ItemDescObj;
class WeaponParamsObj;

namespace shop {

/// Entry `i` of a table, or a default value when `i` lies outside it.
template <class V>
auto at(const V& v, int i) -> typename V::value_type {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)]
                                                    : typename V::value_type();
}

/// The weapon with this id in the inventory's table, or none.
const WeaponParamsObj* weaponAt(int id);
/// The item with this number in the inventory's table, or none.
const ItemDescObj* itemAt(int id);

}  // namespace shop
}  // namespace vexa
