/*
 * Decides ownership by expiry, list order, slot fit, menu filters and displayed numbers for the
 * arsenal, in free functions that keep no state. What shownFilters returns is meant to go into
 * filterToSwitchOn, and listOrder sorts by listKey. Only takeOutOfSlots writes to its caller's
 * data.
 */
#include "game/shop/ArsenalRules.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "game/shop/QuickSlots.h"

namespace vexa::arsenal {

bool owned(std::int64_t expiry) { return expiry > 0; }

// kForGood is tested first because its value 1 would otherwise count as long expired. The cast to
// float rounds expiries above 16777216, so 16777217 compares as 16777216.
bool inForce(std::int64_t expiry, double now) {
    return expiry == kForGood || static_cast<double>(static_cast<float>(expiry)) > now;
}

bool longRights(std::int64_t expiry, double now) {
    return expiry == kForGood || static_cast<double>(static_cast<float>(expiry)) > now + kLongRental;
}

int listKey(int id, int order, int weaponCount) { return order != 0 ? order + weaponCount : id; }

// With orders {0, 2, 0, 1} the keys are 0, 6, 2, 5, which gives ids 0, 2, 3, 1. Weapons that share
// a non-zero order come out in no fixed sequence.
std::vector<int> listOrder(std::span<const int> orders) {
    const int n = static_cast<int>(orders.size());
    std::vector<int> ids(orders.size());
    std::iota(ids.begin(), ids.end(), 0);
    std::sort(ids.begin(), ids.end(), [&](int a, int b) {
        return listKey(a, orders[static_cast<std::size_t>(a)], n) <
               listKey(b, orders[static_cast<std::size_t>(b)], n);
    });
    return ids;
}

bool weaponFits(int weaponGroup, SlotKind kind) {
    if (weaponGroup == 0) return kind == SlotKind::MELEE;
    if (weaponGroup == 1) return kind == SlotKind::PISTOL;
    return kind == SlotKind::GUN;
}

bool itemFits(int itemType, SlotKind kind) {
    switch (itemType) {
        case 3:  // cases
            return false;
        case 1:  // damage
            return kind == SlotKind::EXPLOSIVE || kind == SlotKind::ANY;
        case 2:  // health
            return kind == SlotKind::ITEM || kind == SlotKind::ANY;
        default:
            return kind == SlotKind::ANY;
    }
}

// Goes on after a match, so duplicates are cleared too. The entry must not refer to one of the
// slots, as clearing that slot would change what the later ones are compared with.
bool takeOutOfSlots(const FastInventar& entry, std::span<FastInventar> slots) {
    bool none = true;
    for (std::size_t i = 0; i < slots.size() && i < 10; ++i) {
        if (slots[i] == entry) {
            slots[i] = FastInventar::NONE;
            none = false;
        }
    }
    return none;
}

std::vector<bool> shownFilters(SlotKind kind, int filterCount) {
    std::vector<bool> shown;
    if (kind != SlotKind::MELEE && kind != SlotKind::PISTOL && kind != SlotKind::GUN) return shown;
    shown.resize(static_cast<std::size_t>(std::max(filterCount, 0)));
    for (int i = 0; i < filterCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        shown[k] = kind == SlotKind::MELEE ? i == 0 : kind == SlotKind::PISTOL ? i == 1 : i >= 2;
    }
    return shown;
}

// A negative slotWeaponGroup means no weapon. With filters 2 and 3 shown and groups {0, 1, 2, 3},
// group 3 gives 3 and -1 gives 2.
int filterToSwitchOn(const std::vector<bool>& shown, std::span<const int> filterGroups, int slotWeaponGroup) {
    int first = -1;
    for (std::size_t i = 0; i < shown.size() && i < filterGroups.size(); ++i) {
        if (!shown[i]) continue;
        if (first < 0) first = static_cast<int>(i);
        if (slotWeaponGroup >= 0 && filterGroups[i] == slotWeaponGroup) return static_cast<int>(i);
    }
    return first;
}

std::array<float, 5> barValues(std::span<const float, 5> u) {
    auto round = [](double v) { return static_cast<float>(std::nearbyint(v)); };
    std::array<float, 5> out{};
    out[0] = round(u[0]);
    // A smaller input gives a longer bar: 0.01 shows 78 and 0.16 shows 39. Zero or less shows 0,
    // which avoids the division.
    out[1] = u[1] > 0 ? round(77.7 * std::pow(1.0 / (u[1] * 100.0), 0.25)) : 0.0f;
    // Turns seconds per shot into shots per second with one decimal: 0.15 gives 67 / 10 = 6.7.
    out[2] = u[2] > 0 ? round(10.0 / u[2]) / 10.0f : 0.0f;
    out[3] = round(u[3]);
    out[4] = round(u[4]);
    return out;
}

AmmoPrice ammoPrice(int column1, int column2) {
    if (column1 != 0) return {column1, false};
    return {column2, true};
}

std::string fill(std::string text, std::initializer_list<std::string> args) {
    int i = 0;
    for (const std::string& a : args) {
        const std::string key = "{" + std::to_string(i++) + "}";
        // The search resumes behind the inserted text, so an argument that contains its own key
        // cannot loop forever.
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + a.size()))
            text.replace(at, key.size(), a);
    }
    return text;
}

}  // namespace vexa::arsenal
