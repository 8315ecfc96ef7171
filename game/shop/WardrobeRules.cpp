/*
 * Decides what the wardrobe, offer and pack tiles show and save, using only the values passed in.
 * The offer rules share kOfferCountdownLimit, and starterExpiry gives an end time from which a
 * caller derives the seconds left for starterCountsDown and countdownText. items3dFilters builds
 * the list of shown filters that items3dFilterOn then chooses from.
 */
#include "game/shop/WardrobeRules.h"

#include <cmath>

#include <fmt/core.h>

#include "game/shop/QuickSlots.h"

namespace vexa::wardrobe {

std::string countdownText(double secondsLeft) {
    const auto total = static_cast<std::int64_t>(std::floor(std::max(0.0, secondsLeft)));
    // Two digits are a minimum, so hours may grow wider: 90061 seconds give "25:01:01" and 360000
    // give "100:00:00".
    return fmt::format("{:02}:{:02}:{:02}", total / 3600, (total / 60) % 60, total % 60);
}

// The limit itself is excluded: 172799 counts down, 172800 does not.
bool offerCountsDown(int expireSeconds) { return expireSeconds < kOfferCountdownLimit; }

double starterExpiry(const DateTime& registered) {
    const DateTime firstDay{2018, 2, 27};
    // A registration before the first day is moved up to it, so older accounts share one expiry.
    const DateTime from = registered < firstDay ? firstDay : registered;
    return unixFromUtcDate(from) + 86400.0;
}

bool starterCountsDown(double secondsLeft) { return secondsLeft > 0 && secondsLeft < kOfferCountdownLimit; }

int packSpriteNumber(const FastInventar& first, int weaponGroup) {
    // Anything but a weapon ends here, weapon skins included, whatever weaponGroup holds.
    if (first.Type != static_cast<int>(InventarType::weapons)) return 2;
    switch (weaponGroup) {
        case 1:
            return 1;  // pistol
        case 2:
            return 3;  // shotgun
        case 5:
            return 5;  // tactical
        default:
            return 0;
    }
}

std::string packCountText(const FastInventar& entry, int count, const std::string& unlimited) {
    if (entry.Type == static_cast<int>(InventarType::weapons) ||
        entry.Type == static_cast<int>(InventarType::weaponSkin))
        return unlimited;
    return "x" + std::to_string(count);
}

std::string dressText(int skin, const std::vector<int>& clothes) {
    std::string out = std::to_string(skin) + ";0";
    // Empty slots are written too, so each entry keeps its position: skin 4 with {7, -1} gives
    // "4;0;7;-1".
    for (int c : clothes) out += ";" + std::to_string(c);
    return out;
}

std::vector<int> clothesToSave(const std::vector<int>& previewed, const std::vector<int>& worn,
                               const std::function<bool(int)>& owned) {
    std::vector<int> out = worn;
    // Slots that were never worn start as -1, which also keeps out[i] in range below. Previewed
    // {5, -1, 8} over worn {2, 3}, with only 5 owned, gives {5, -1, -1}.
    if (out.size() < previewed.size()) out.resize(previewed.size(), -1);
    for (std::size_t i = 0; i < previewed.size(); ++i) {
        const int id = previewed[i];
        if (id < 0 || (owned && owned(id))) out[i] = id;
    }
    return out;
}

bool listedInCharMenu(int copy, int minCopyright, bool owned, bool fromCase, bool hidden) {
    // An owned entry passes both halves and so is always listed. One that is not owned needs a
    // copy value within the limit, and if hidden it must come from a case.
    return (copy <= minCopyright || owned) && (fromCase || !hidden || owned);
}

bool caseOnly(bool hidden, bool fromCase) { return hidden && fromCase; }

std::vector<bool> items3dFilters(SlotKind kind, int filterCount) {
    // A negative count gives an empty list. Positions past the count are dropped: ANY with 3
    // filters shows 0 and 1 but has no 4.
    std::vector<bool> out(static_cast<std::size_t>(std::max(0, filterCount)), false);
    for (int i = 0; i < filterCount; ++i) {
        bool on = false;
        if (kind == SlotKind::EXPLOSIVE) on = i == 0 || i == 4;
        if (kind == SlotKind::ITEM) on = i == 1;
        if (kind == SlotKind::ANY) on = i == 0 || i == 1 || i == 4;
        out[static_cast<std::size_t>(i)] = on;
    }
    return out;
}

int items3dFilterOn(SlotKind kind, int slotPage, const std::vector<bool>& shown) {
    // A page whose filter the slot does not show is not switched on: the first shown one is.
    const int want = kind == SlotKind::ITEM ? 1 : slotPage;
    if (want >= 0 && want < static_cast<int>(shown.size()) && shown[static_cast<std::size_t>(want)])
        return want;
    // An EXPLOSIVE slot shows 0 and 4, so a wanted page 1 falls back to 0.
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i]) return static_cast<int>(i);
    return -1;
}

bool saveSkinOnClose(int skinId, bool owned) { return skinId < 0 || owned; }

}  // namespace vexa::wardrobe
