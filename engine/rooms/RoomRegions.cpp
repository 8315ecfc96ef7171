/*
 * Keeps the fixed list of regions from the settings and stores the player's choices among them as
 * names in the preferences. Stored names are checked against the list when used, so one that is no
 * longer offered has no effect on choose.
 */
#include "engine/rooms/RoomRegions.h"

#include <algorithm>

#include "engine/base/Preferences.h"

namespace vexa {

namespace {

constexpr std::string_view kEnabledKey = "rooms.regions.enabled";  // names joined by commas
constexpr std::string_view kPreferredKey = "rooms.regions.preferred";
constexpr std::string_view kBestKey = "rooms.regions.best";

// Splits at commas and skips empty pieces: "eu,,us" gives "eu" and "us", and an empty text gives
// no names.
std::vector<std::string> splitNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) names.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

}  // namespace

RoomRegions::RoomRegions(std::vector<RoomRegion> regions, Preferences& preferences)
    : regions_(std::move(regions)), preferences_(preferences) {}

const RoomRegion* RoomRegions::find(std::string_view name) const {
    for (const auto& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

// A missing key means that every known region is enabled.
bool RoomRegions::isEnabled(std::string_view name) const {
    if (!find(name)) return false;
    if (!preferences_.hasKey(kEnabledKey)) return true;
    auto names = splitNames(preferences_.getString(kEnabledKey));
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The pointers lead into regions_ and must not outlive this object.
std::vector<const RoomRegion*> RoomRegions::enabled() const {
    std::vector<const RoomRegion*> out;
    for (const auto& r : regions_)
        if (isEnabled(r.name)) out.push_back(&r);
    return out;
}

void RoomRegions::setEnabled(const std::vector<std::string>& names) {
    std::string joined;
    for (const auto& name : names) {
        // A name holding a comma would come back from splitNames in pieces, so it is left out, as
        // are unknown names.
        if (!find(name) || name.find(',') != std::string::npos) continue;
        if (!joined.empty()) joined += ',';
        joined += name;
    }
    preferences_.setString(kEnabledKey, joined);
}

std::optional<std::string> RoomRegions::preferred() const {
    if (!preferences_.hasKey(kPreferredKey)) return std::nullopt;
    return preferences_.getString(kPreferredKey);
}

// An unknown name is ignored and the earlier choice stays.
void RoomRegions::setPreferred(const std::string& name) {
    if (find(name)) preferences_.setString(kPreferredKey, name);
}

std::optional<std::string> RoomRegions::best() const {
    if (!preferences_.hasKey(kBestKey)) return std::nullopt;
    return preferences_.getString(kBestKey);
}

void RoomRegions::rememberBest(const std::string& name) {
    if (find(name)) preferences_.setString(kBestKey, name);
}

void RoomRegions::clearBest() { preferences_.deleteKey(kBestKey); }

const RoomRegion* RoomRegions::choose() const {
    // If "eu" is preferred but disabled and "us" is the remembered best and enabled, "us" is
    // chosen. isEnabled implies that the region is known, so find cannot return null here.
    for (const auto& candidate : {preferred(), best()})
        if (candidate && isEnabled(*candidate)) return find(*candidate);
    auto on = enabled();
    return on.empty() ? nullptr : on.front();
}

}  // namespace vexa
