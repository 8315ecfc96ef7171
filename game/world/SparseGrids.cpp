/*
 * Stores 4-bit values and single bits for a voxel grid in areas of 16 x 16 x 16 cells.
 * EnsureAllocated sizes the table of areas and has to run before cells are used. An area takes
 * memory for its cells only once a value other than zero is written into it; until then its cells
 * read as 0 or false. The upper bits of a coordinate pick the area, the lower four the place
 * inside it.
 */
#include "game/world/SparseGrids.h"

#include <stdexcept>

#include "engine/base/Log.h"

namespace vexa::map {

namespace {

constexpr int areaEdge = 16;
constexpr std::size_t quadAreaBytes = 2048;

// One area more than the whole division gives, so a partly filled last one is covered: 40 cells
// give 3 areas, and 32 also give 3.
int areasFor(int cells) { return cells / areaEdge + 1; }

// Two cells along x share a byte, so an area needs 16 * 16 * 8 = 2048 bytes. Cell 5, 1, 2 lies in
// byte 128 + 16 + 2 = 146, in the high half because x is odd.
std::size_t quadByteOf(int x, int y, int z) {
    return static_cast<std::size_t>(((y & 15) << 7) | ((z & 15) << 3) | ((x & 15) >> 1));
}

// A 32-bit word holds two rows of 16 cells along x: even z in the low half, odd z in the high
// half. Cell 3, 1, 5 is word 10, bit 19.
std::size_t bitWordOf(int y, int z) { return static_cast<std::size_t>(((y & 15) << 3) | ((z & 15) >> 1)); }
std::uint32_t bitMaskOf(int x, int z) { return std::uint32_t{1} << (((z & 1) << 4) | (x & 15)); }

}  // namespace

void QuadData::EnsureAllocated(int x, int y, int z) {
    sx = areasFor(x);
    sy = areasFor(y);
    sz = areasFor(z);
    // Drops earlier contents too, so the grid starts out as zeros.
    data.assign(static_cast<std::size_t>(sx) * static_cast<std::size_t>(sy) * static_cast<std::size_t>(sz),
                {});
}

std::size_t QuadData::areaOf(int x, int y, int z) const {
    const int ax = x >> 4, ay = y >> 4, az = z >> 4;
    if (ax < 0 || ay < 0 || az < 0 || ax >= sx || ay >= sy || az >= sz)
        throw std::out_of_range("cell outside the 4-bit grid");
    return (static_cast<std::size_t>(ax) * static_cast<std::size_t>(sy) + static_cast<std::size_t>(ay)) *
               static_cast<std::size_t>(sz) +
           static_cast<std::size_t>(az);
}

std::uint8_t QuadData::operator()(int x, int y, int z) const {
    const auto& area = data[areaOf(x, y, z)];
    if (area.empty()) return 0;
    const std::uint8_t pair = area[quadByteOf(x, y, z)];
    return static_cast<std::uint8_t>((x & 1) ? pair >> 4 : pair & 0xF);
}

void QuadData::set(int x, int y, int z, std::uint8_t value) {
    auto& area = data[areaOf(x, y, z)];
    if (area.empty()) {
        // Writing 0 into an area without storage changes nothing, so none is allocated for it.
        if (value == 0) return;
        area.assign(quadAreaBytes, 0);
    }
    std::uint8_t& pair = area[quadByteOf(x, y, z)];
    // Only the low four bits are kept, so 17 is stored as 1; the other half of the byte, the
    // neighbour along x, is left as it was.
    const auto nibble = static_cast<std::uint8_t>(value & 0xF);
    pair = (x & 1) ? static_cast<std::uint8_t>((pair & 0x0F) | nibble << 4)
                   : static_cast<std::uint8_t>((pair & 0xF0) | nibble);
}

void BitData::EnsureAllocated(int x, int y, int z) {
    sx = areasFor(x);
    sy = areasFor(y);
    sz = areasFor(z);
    // Cleared first so that resize creates only empty pointers; assign would have to copy a
    // unique_ptr, which is not possible.
    data.clear();
    data.resize(static_cast<std::size_t>(sx) * static_cast<std::size_t>(sy) * static_cast<std::size_t>(sz));
}

long long BitData::areaOf(int x, int y, int z) const {
    // Here x runs fastest and z slowest, the reverse of the area order in QuadData.
    return (x >> 4) + static_cast<long long>(sx) * ((y >> 4) + static_cast<long long>(sy) * (z >> 4));
}

bool BitData::operator()(int x, int y, int z) const {
    const long long area = areaOf(x, y, z);
    // A read past the table is logged and answers false, while a write past it throws.
    if (area < 0 || area >= static_cast<long long>(data.size())) {
        log::error("fdf");
        return false;
    }
    const auto& a = data[static_cast<std::size_t>(area)];
    if (!a) return false;
    return (static_cast<std::uint32_t>(a->data[bitWordOf(y, z)]) & bitMaskOf(x, z)) != 0;
}

void BitData::set(int x, int y, int z, bool value) {
    const long long area = areaOf(x, y, z);
    if (area < 0 || area >= static_cast<long long>(data.size()))
        throw std::out_of_range("cell outside the bit grid");
    auto& a = data[static_cast<std::size_t>(area)];
    if (!a) {
        if (!value) return;
        a = std::make_unique<BitArea>();
    }
    auto word = static_cast<std::uint32_t>(a->data[bitWordOf(y, z)]);
    word = value ? word | bitMaskOf(x, z) : word & ~bitMaskOf(x, z);
    a->data[bitWordOf(y, z)] = static_cast<std::int32_t>(word);
}

}  // namespace vexa::map
