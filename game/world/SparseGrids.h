#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace vexa::map {

/// A grid of 4-bit values (0 to 15) in 16 x 16 x 16 areas of 2048 bytes, allocated on the first
/// non-zero write. Two cells share a byte: even x in the low nibble, odd x in the high one.
/// Coordinates outside the area table throw std::out_of_range.
class QuadData {
public:
    QuadData(int x, int y, int z) { EnsureAllocated(x, y, z); }
    /// A fresh, empty table of floor(n / 16) + 1 areas along each axis.
    void EnsureAllocated(int x, int y, int z);

    std::uint8_t operator()(int x, int y, int z) const;
    /// Stores the value modulo 16.
    void set(int x, int y, int z, std::uint8_t value);

    int sx = 0, sy = 0, sz = 0;

private:
    std::size_t areaOf(int x, int y, int z) const;
    std::vector<std::vector<std::uint8_t>> data;  ///< [ax][ay][az]; empty is absent
};

/// A light value (0 to 255) per cell, kept in 4 bits: a value is stored as value >> 4 and reads back
/// as that times 16, so 255 reads as 240. Dark air costs nothing: an area is allocated only when a
/// value of 16 or more is written into it.
class LightData {
public:
    LightData(int x, int y, int z) : cells_(x, y, z) {}
    void EnsureAllocated(int x, int y, int z) { cells_.EnsureAllocated(x, y, z); }

    std::uint8_t operator()(int x, int y, int z) const {
        return static_cast<std::uint8_t>(cells_(x, y, z) << 4);
    }
    void set(int x, int y, int z, std::uint8_t value) {
        cells_.set(x, y, z, static_cast<std::uint8_t>(value >> 4));
    }

private:
    QuadData cells_;
};

/// One 16 x 16 x 16 area of bits: word ((y & 15) << 3) | ((z & 15) >> 1), bit ((z & 1) << 4) | (x & 15),
/// so a word holds the rows of an even and an odd z.
struct BitArea {
    std::array<std::int32_t, 128> data{};
};

/// A grid of single bits, an area allocated when one of its bits is first set. Areas are numbered
/// with x fastest: (x >> 4) + sx * ((y >> 4) + sy * (z >> 4)).
class BitData {
public:
    BitData(int x, int y, int z) { EnsureAllocated(x, y, z); }
    void EnsureAllocated(int x, int y, int z);

    /// False, with "fdf" in the log, for a cell whose area is outside the table.
    bool operator()(int x, int y, int z) const;
    /// Throws std::out_of_range for a cell whose area is outside the table.
    void set(int x, int y, int z, bool value);

    int sx = 0, sy = 0, sz = 0;

private:
    long long areaOf(int x, int y, int z) const;
    std::vector<std::unique_ptr<BitArea>> data;
};

}  // namespace vexa::map
