/*
 * Finds shipped files relative to the running executable, so an installed tree can be moved as a
 * whole.
 */
#include "common/Installed.h"

#include <system_error>

namespace vexa::installed {

namespace fs = std::filesystem;

fs::path programFolder() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return self.parent_path();
}

fs::path shippedPath(std::string_view name, const fs::path& fallback) {
    fs::path candidate = programFolder() / ".." / "share" / "vexa" / name;
    std::error_code ec;
    // An error during the check counts as absent and gives the fallback.
    if (fs::exists(candidate, ec)) return fs::weakly_canonical(candidate, ec);
    return fallback;
}

}  // namespace vexa::installed
