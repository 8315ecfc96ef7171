#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

/// Small helpers of the game-server protocol and the team choice: the digest every signature
/// uses, GZip text compression and a weighted random pick.
class AuxFunc {
public:
    AuxFunc() = delete;

    /// MD5 of the text's UTF-8 bytes, 32 lower-case hexadecimal digits.
    static std::string GetMD5(std::string_view input);
    static std::string GetMD5(std::span<const std::uint8_t> input);
    /// Copies in chunks of at most 4096 bytes until the source is exhausted.
    static void CopyTo(std::istream& src, std::ostream& dest);
    /// The text as one GZip stream, and back. A damaged stream unzips to the empty text.
    static std::vector<std::uint8_t> Zip(std::string_view str);
    static std::string Unzip(std::span<const std::uint8_t> bytes);
    /// A random index among the first four entries, each weighted by how much smaller it is than
    /// the sum of all; entries of 0 or less are never picked by the weights, and 0 is the fallback.
    static int RandomSelectWithChance(std::span<const int> arr);
    /// The same with the random number in [0, 1] given, for a fixed pick.
    static int RandomSelectWithChance(std::span<const int> arr, double unit);
};

}  // namespace vexa
