#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "game/account/Inventar.h"

namespace vexa {

enum class SlotKind : std::int32_t;

/// The rules of the arsenal screens that need no scene: ownership of a weapon by its expiry
/// value, list order, which owned things fit a quick slot, and the values the detail bars show.
namespace arsenal {

/// The expiry value that marks a thing owned for good (case prizes, gifts, rewards).
inline constexpr std::int64_t kForGood = 1;
/// Upgrades and skins need a rental with more than this many seconds left.
inline constexpr double kLongRental = 30.0 * 86400.0;

/// Owned at all: any positive expiry, expired rentals included.
bool owned(std::int64_t expiry);
/// Still usable at game time `now`. A thing owned for good is always in force.
bool inForce(std::int64_t expiry, double now);
/// More than 30 days left, or owned for good: the weapon may be upgraded and skinned.
bool longRights(std::int64_t expiry, double now);

/// The list key of a weapon: its id when its order is 0, else order + the number of weapons.
int listKey(int id, int order, int weaponCount);
/// Weapon ids sorted by list key; order-0 weapons first in id order.
std::vector<int> listOrder(std::span<const int> orders);

/// A weapon group fits a weapon slot kind: melee only MELEE, pistol only PISTOL, the rest GUN.
bool weaponFits(int weaponGroup, SlotKind kind);
/// A usable item type fits an item slot kind; cases never fit.
bool itemFits(int itemType, SlotKind kind);

/// Takes `entry` out of every one of the first ten slots; false when one held it.
bool takeOutOfSlots(const FastInventar& entry, std::span<FastInventar> slots);

/// The weapons-menu filters a slot kind shows, by position: MELEE only 0, PISTOL only 1, GUN the
/// rest. Empty for any other kind (the filters stay as they are).
std::vector<bool> shownFilters(SlotKind kind, int filterCount);
/// The filter to switch on for a slot: the one of the weapon's group when the slot holds a
/// weapon and that filter is shown, else the first shown one; -1 when none is shown.
int filterToSwitchOn(const std::vector<bool>& shown, std::span<const int> filterGroups, int slotWeaponGroup);

/// The five detail bars of a weapon from the values at its current levels: damage, accuracy,
/// shots per second, clip size, initial amount.
std::array<float, 5> barValues(std::span<const float, 5> upgradeValue);

/// The price of one step of the initial ammunition: column 1 in money, else column 2 in the
/// coin look. `gold` tells the look.
struct AmmoPrice {
    int price = 0;
    bool gold = false;
};
AmmoPrice ammoPrice(int column1, int column2);

/// A locale text with "{0}", "{1}", ... replaced by the arguments in order.
std::string fill(std::string text, std::initializer_list<std::string> args);

}  // namespace arsenal
}  // namespace vexa
