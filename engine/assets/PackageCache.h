#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

/// Downloaded packages on disk, keyed by a hash of their address and revision, since the same
/// name can come from different servers. Only whole, checked packages are written.
class PackageCache {
public:
    explicit PackageCache(std::filesystem::path folder);

    static std::string key(std::string_view address, std::string_view revision);
    bool contains(std::string_view address, std::string_view revision) const;
    /// The cached bytes, or nullopt. The caller checks them; a bad file is then `setAside`.
    std::optional<std::vector<std::uint8_t>> read(std::string_view address, std::string_view revision) const;
    /// Writes atomically: a crash leaves either the old file or the new one.
    bool write(std::string_view address, std::string_view revision, const std::vector<std::uint8_t>& bytes);
    /// Moves a damaged file out of the way, so that it is fetched again.
    void setAside(std::string_view address, std::string_view revision);
    void clear();
    std::size_t size() const;  ///< number of cached packages

private:
    std::filesystem::path pathFor(std::string_view address, std::string_view revision) const;
    std::filesystem::path folder_;
};

}  // namespace vexa
