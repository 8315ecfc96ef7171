/*
 * Stores package bytes in one folder, one file per address and revision. Each operation derives
 * the file name afresh from a hash of the two, so there is no index in memory and the folder is
 * the only record. New content goes to a temporary file that is then renamed into place, so a
 * reader does not meet a half-written package under the final name. File contents are not examined
 * here; that is left to the caller.
 */
#include "engine/assets/PackageCache.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>

#include <fmt/core.h>

#include "engine/base/Log.h"

namespace vexa {

namespace fs = std::filesystem;

PackageCache::PackageCache(fs::path folder) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) log::error("package cache {}: {}", folder_.string(), ec.message());
}

// XORs each byte into a 64-bit state and multiplies, letting the product wrap, then prints 16
// zero-padded hex digits. Files are found by this name alone, so changing the constants or the
// order orphans what is already on disk.
std::string PackageCache::key(std::string_view address, std::string_view revision) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::string_view s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
    };
    mix(address);
    // The separator marks the split: "ab" with "c" feeds in other bytes than "a" with "bc".
    mix("\n");
    mix(revision);
    return fmt::format("{:016x}", h);
}

fs::path PackageCache::pathFor(std::string_view address, std::string_view revision) const {
    return folder_ / (key(address, revision) + ".vxp");
}

bool PackageCache::contains(std::string_view address, std::string_view revision) const {
    std::error_code ec;
    return fs::is_regular_file(pathFor(address, revision), ec);
}

std::optional<std::vector<std::uint8_t>> PackageCache::read(std::string_view address,
                                                            std::string_view revision) const {
    std::ifstream in(pathFor(address, revision), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes;
}

bool PackageCache::write(std::string_view address, std::string_view revision,
                         const std::vector<std::uint8_t>& bytes) {
    fs::path target = pathFor(address, revision);
    // Another game on this machine, or another download in this one, may be writing the same
    // package: each writes a file of its own and the last rename wins, with whole bytes either way.
    static std::atomic<unsigned> writes{0};
    fs::path temp = target;
    temp += fmt::format(".{}.{}.part", static_cast<long>(::getpid()), writes++);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings buffered write errors, such as a full disk, into the stream state before
        // the check below.
        out.flush();
        if (!out) {
            log::error("package cache: cannot write {}", temp.string());
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        // The message is read first because the removal overwrites ec.
        log::error("package cache: {}", ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

void PackageCache::setAside(std::string_view address, std::string_view revision) {
    fs::path p = pathFor(address, revision);
    fs::path aside = p;
    aside += ".bad";
    std::error_code ec;
    fs::rename(p, aside, ec);
    // If the file cannot be renamed it is deleted, so that it does not stay under the name that
    // read() opens.
    if (ec) fs::remove(p, ec);
}

void PackageCache::clear() {
    std::error_code ec;
    // Takes set-aside and partly written files too, not just packages.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) fs::remove(entry.path(), ec);
}

std::size_t PackageCache::size() const {
    std::size_t n = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        // Only the last extension counts, so names ending in ".vxp.bad" or ".part" are left out.
        if (entry.path().extension() == ".vxp") ++n;
    }
    return n;
}

}  // namespace vexa
