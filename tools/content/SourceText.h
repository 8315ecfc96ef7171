#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>
#include <glm/glm.hpp>

namespace vexa {

/// A mistake in a text source, with the file and line it was found on ("file:12: what").
class SourceError : public std::runtime_error {
public:
    SourceError(const std::string& file, int line, const std::string& what)
        : std::runtime_error(fmt::format("{}:{}: {}", file, line, what)), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

/// One line of a text source split into words; `//` starts a comment, and a word in double quotes
/// may hold spaces.
struct SourceLine {
    int number = 0;
    std::string text;  ///< the line without its comment
    std::vector<std::string> words;
};

/// Reads the lines of a source, dropping comments and blank lines, and turns words into numbers with
/// errors that name the file and line.
class SourceText {
public:
    SourceText(std::string file, std::string_view text);

    const std::string& file() const { return file_; }
    const std::vector<SourceLine>& lines() const { return lines_; }

    [[noreturn]] void fail(const SourceLine& line, const std::string& what) const;
    double number(const SourceLine& line, std::size_t word) const;
    int integer(const SourceLine& line, std::size_t word) const;
    /// "a->b" gives a and b; a lone number gives it twice.
    std::pair<double, double> range(const SourceLine& line, std::size_t word) const;
    /// The word after `key` on the line, or none.
    const std::string* option(const SourceLine& line, std::string_view key) const;
    double numberOption(const SourceLine& line, std::string_view key, double fallback) const;
    /// Fails unless the line has at least `count` words.
    void need(const SourceLine& line, std::size_t count, std::string_view form) const;

private:
    std::string file_;
    std::vector<SourceLine> lines_;
};

/// A palette colour: RRGGBB or RRGGBBAA in hexadecimal, with an optional '#', or "transparent".
std::optional<glm::u8vec4> parseColour(std::string_view word);

/// A small, well-spread hash for generated patterns, so that they come out the same on every machine.
inline std::uint32_t patternHash(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

/// A hash turned into 0..1.
inline double patternRandom(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0) {
    return (patternHash(a, b, c) >> 8) / 16777216.0;
}

}  // namespace vexa
