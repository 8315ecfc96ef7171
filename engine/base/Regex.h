#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

/// Thrown for a pattern that does not compile.
class RegexError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A compiled regular expression in ECMAScript syntax. Compiling is slow; keep one per pattern.
class Regex {
public:
    /// One match: the whole match first, then each group (empty when the group took no part).
    struct Match {
        std::vector<std::string> groups;
        std::size_t position = 0;  ///< byte offset of the match
    };

    explicit Regex(std::string_view pattern, bool ignoreCase = false);
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;
    ~Regex();

    /// Whether the pattern matches somewhere in the text.
    bool isMatch(std::string_view text) const;
    /// Whether it matches the whole text.
    bool matchesWhole(std::string_view text) const;
    std::optional<Match> search(std::string_view text) const;
    std::vector<Match> searchAll(std::string_view text) const;
    /// Replaces every match; "$1" in the replacement stands for group 1, "$&" for the match, "$$" for "$".
    std::string replace(std::string_view text, std::string_view replacement) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vexa
