/*
 * Wraps std::regex behind a private Impl, so that users of the class need not include <regex>. The
 * constructor compiles the pattern once and the const methods reuse it. Matching runs over bytes,
 * so "." takes one byte of a multi-byte UTF-8 character.
 */
#include "engine/base/Regex.h"

#include <regex>

namespace vexa {

struct Regex::Impl {
    std::regex regex;
};

namespace {

Regex::Match toMatch(const std::cmatch& m, const char* start) {
    Regex::Match out;
    // start must be the beginning of the searched text, as the offset is a pointer difference:
    // "\d+" in "ab12" gives 2. The groups are copied, so a Match may outlive the text.
    out.position = static_cast<std::size_t>(m[0].first - start);
    for (const auto& group : m) out.groups.push_back(group.matched ? group.str() : std::string());
    return out;
}

}  // namespace

Regex::Regex(std::string_view pattern, bool ignoreCase) {
    auto flags = std::regex::ECMAScript;
    if (ignoreCase) flags |= std::regex::icase;
    try {
        impl_ = std::make_unique<Impl>(Impl{std::regex(pattern.begin(), pattern.end(), flags)});
    } catch (const std::regex_error& e) {
        throw RegexError("bad regular expression \"" + std::string(pattern) + "\": " + e.what());
    }
}

// These are defaulted here because unique_ptr needs the complete Impl to destroy it. A moved-from
// Regex holds no Impl; it may be assigned to or destroyed, but not searched with.
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;
Regex::~Regex() = default;

bool Regex::isMatch(std::string_view text) const {
    return std::regex_search(text.data(), text.data() + text.size(), impl_->regex);
}

bool Regex::matchesWhole(std::string_view text) const {
    return std::regex_match(text.data(), text.data() + text.size(), impl_->regex);
}

std::optional<Regex::Match> Regex::search(std::string_view text) const {
    std::cmatch m;
    if (!std::regex_search(text.data(), text.data() + text.size(), m, impl_->regex)) return std::nullopt;
    return toMatch(m, text.data());
}

std::vector<Regex::Match> Regex::searchAll(std::string_view text) const {
    std::vector<Match> out;
    // The iterator steps past empty matches by itself: "a*" in "baa" gives "" at 0, "aa" at 1 and
    // "" at 3.
    for (std::cregex_iterator it(text.data(), text.data() + text.size(), impl_->regex), end; it != end;
         ++it) {
        out.push_back(toMatch(*it, text.data()));
    }
    return out;
}

std::string Regex::replace(std::string_view text, std::string_view replacement) const {
    std::string out;
    std::regex_replace(std::back_inserter(out), text.data(), text.data() + text.size(), impl_->regex,
                       std::string(replacement));
    return out;
}

}  // namespace vexa
