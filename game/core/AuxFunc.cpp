/*
 * Helpers for digests, gzip text and a weighted pick; the only state they keep is the random
 * generator, made and seeded on the first pick.
 */
#include "game/core/AuxFunc.h"

#include <array>
#include <random>

#include "common/Digest.h"
#include "engine/base/Compress.h"
#include "engine/base/Random.h"

namespace vexa {

std::string AuxFunc::GetMD5(std::string_view input) { return md5Hex(input); }

std::string AuxFunc::GetMD5(std::span<const std::uint8_t> input) {
    return md5Hex(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
}

void AuxFunc::CopyTo(std::istream& src, std::ostream& dest) {
    std::array<char, 4096> buffer{};
    while (src) {
        src.read(buffer.data(), buffer.size());
        auto n = src.gcount();
        if (n <= 0) break;
        // A short last read fails the stream yet still delivers bytes, so they are written before
        // the loop tests it: 10000 bytes go as 4096, 4096 and 1808.
        dest.write(buffer.data(), n);
    }
}

std::vector<std::uint8_t> AuxFunc::Zip(std::string_view str) {
    return compress::deflate(str, compress::Format::Gzip);
}

std::string AuxFunc::Unzip(std::span<const std::uint8_t> bytes) {
    auto inflated = compress::inflate(bytes, compress::Format::Gzip, 64u << 20);
    // Callers cannot tell a failed stream from a packed empty text.
    if (!inflated) return {};
    return std::string(inflated.bytes.begin(), inflated.bytes.end());
}

int AuxFunc::RandomSelectWithChance(std::span<const int> arr) {
    static Random random(static_cast<std::uint64_t>(std::random_device{}()));
    return RandomSelectWithChance(arr, random.value());
}

int AuxFunc::RandomSelectWithChance(std::span<const int> arr, double unit) {
    if (arr.size() < 4) return 0;
    std::int64_t sum = 0;
    for (int v : arr) sum += v;
    std::vector<std::int64_t> running(arr.size());
    std::int64_t total = 0;
    for (std::size_t i = 0; i < arr.size(); ++i) {
        // For {1, 2, 3, 4} the sum is 10, the weights 9, 8, 7, 6 and the running totals 9, 17, 24,
        // 30. A unit of 0.5 gives r = 15, which picks index 1.
        total += arr[i] != 0 ? sum - arr[i] : 0;
        running[i] = total;
    }
    double r = total == 0 ? 0.0 : unit * static_cast<double>(total);
    for (std::size_t i = 0; i < 4; ++i) {
        bool above = i == 0 || r >= static_cast<double>(running[i - 1]);
        if (arr[i] > 0 && above && r <= static_cast<double>(running[i])) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace vexa
