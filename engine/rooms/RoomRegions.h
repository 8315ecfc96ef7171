#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

class Preferences;

/// One room server, by the name players see.
struct RoomRegion {
    std::string name;  ///< e.g. "eu"
    std::string url;   ///< ws:// or wss:// address of its rooms
};

/// How the game meets the room service, from the client's settings.
struct RoomServiceSettings {
    /// The application version the room service sorts clients by; one lobby per version.
    std::string version = "1.0";
    /// Let the service pick the region that served best instead of the player's choice.
    bool autoBestRegion = false;
};

/// The regions a client may play in, from its settings, and the player's choices among them, kept in
/// the device preferences: which are enabled, which is preferred, and the best one remembered.
class RoomRegions {
public:
    RoomRegions(std::vector<RoomRegion> regions, Preferences& preferences);

    const std::vector<RoomRegion>& all() const { return regions_; }
    const RoomRegion* find(std::string_view name) const;

    /// The enabled regions, in settings order; all of them until the player narrows them.
    std::vector<const RoomRegion*> enabled() const;
    void setEnabled(const std::vector<std::string>& names);

    std::optional<std::string> preferred() const;
    void setPreferred(const std::string& name);
    /// The region that served best last time, until cleared.
    std::optional<std::string> best() const;
    void rememberBest(const std::string& name);
    void clearBest();

    /// Where to connect: the preferred region when enabled, else the remembered best when enabled,
    /// else the first enabled region; null without any.
    const RoomRegion* choose() const;

private:
    bool isEnabled(std::string_view name) const;

    std::vector<RoomRegion> regions_;
    Preferences& preferences_;
};

}  // namespace vexa
