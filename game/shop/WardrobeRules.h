#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "game/account/Inventar.h"

namespace vexa {

enum class SlotKind : std::int32_t;

/// The rules of the wardrobe, the 3D items tab and the offer and pack tiles that need no scene.
namespace wardrobe {

/// Offers read with this many seconds left or more show no countdown.
inline constexpr int kOfferCountdownLimit = 172800;

/// "hh:mm:ss" of a time left, whole hours counted in full; nothing below zero is shown, so an
/// ended offer reads "00:00:00".
std::string countdownText(double secondsLeft);
/// Whether an offer with that many seconds left at login counts down at all.
bool offerCountsDown(int expireSeconds);
/// The end of the starter offer (Unix seconds): a day after registration, and no earlier than a
/// day after the first day it was sold.
double starterExpiry(const DateTime& registered);
/// The starter offer shows its countdown only while it has a positive time below two days left.
bool starterCountsDown(double secondsLeft);

/// The number of the default pack sprite "ico_pack_N" by the pack's first entry: items 2,
/// pistols 1, shotguns 3, tactical weapons 5, every other weapon 0. `weaponGroup` is read only
/// for a weapon.
int packSpriteNumber(const FastInventar& first, int weaponGroup);

/// The text under an entry of a pack: the unlimited text for weapons and weapon skins, else
/// "x" and the count.
std::string packCountText(const FastInventar& entry, int count, const std::string& unlimited);

/// The look of a figure as one text: skin, team 0, then every clothes entry, joined by ";".
std::string dressText(int skin, const std::vector<int>& clothes);

/// What putting on sends: for each slot the previewed item when owned (or nothing, -1), else the
/// slot's worn entry, so that an unowned preview is never worn.
std::vector<int> clothesToSave(const std::vector<int>& previewed, const std::vector<int>& worn,
                               const std::function<bool(int)>& owned);

/// Whether a skin or garment is listed in the character tab.
bool listedInCharMenu(int copy, int minCopyright, bool owned, bool fromCase, bool hidden);
/// Whether it offers only the find-in-a-case button: hidden and from a case.
bool caseOnly(bool hidden, bool fromCase);

/// The filters the 3D items tab shows for a slot kind, by position.
std::vector<bool> items3dFilters(SlotKind kind, int filterCount);
/// The filter to switch on: 1 for an item slot, else the page of the slot's item; when that
/// filter is not shown (or the slot names no page), the first shown one; -1 for none.
int items3dFilterOn(SlotKind kind, int slotPage, const std::vector<bool>& shown);

/// Whether the weapon-skin tab saves its selection on closing: the default look (a negative
/// id) and owned skins are saved, a skin that is not owned is not.
bool saveSkinOnClose(int skinId, bool owned);

}  // namespace wardrobe
}  // namespace vexa
