#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vexa::map {

class ByteReader;

/// Cube coordinates: x and z across, y up, 0 at the world's corner.
struct Int3 {
    std::int32_t x = 0, y = 0, z = 0;
    constexpr Int3() = default;
    constexpr Int3(std::int32_t x_, std::int32_t y_, std::int32_t z_) : x(x_), y(y_), z(z_) {}
    friend constexpr bool operator==(const Int3&, const Int3&) = default;
};

/// One 16 x 16 x 16 block of cubes. Each array is allocated on the first non-zero write to it, and
/// an absent (empty) array reads as zeros. Cube i = ((y & 15) << 8) | ((z & 15) << 4) | (x & 15).
struct Chunk {
    static constexpr int edge = 16;
    static constexpr int cubeCount = edge * edge * edge;

    std::vector<std::uint8_t> type;   ///< low 8 bits of each cube's type
    std::vector<std::uint8_t> xtype;  ///< high 4 bits, two cubes a byte: even x low nibble, odd x high
    std::vector<std::uint8_t> data;   ///< the data byte: shape, item rotation or water level
    std::int32_t y = 0;               ///< the chunk's row, as the chunk stream stores it

    static constexpr int indexOf(int x, int y, int z) { return ((y & 15) << 8) | ((z & 15) << 4) | (x & 15); }
};

/// The world's cubes: a 12-bit type (0 air, 128 water, 129 lava) and a data byte per cube, in chunks
/// that exist only where something non-zero was written. Coordinates outside the grid throw
/// std::out_of_range; callers keep to the world's extents.
class CubeGrid {
public:
    /// A grid of ceil(n / 16) empty chunk slots along each axis.
    CubeGrid(int cubesX, int cubesY, int cubesZ);

    int get(int x, int y, int z) const;
    /// The type, also stored in `type`, and the data byte in `data`.
    int get(int x, int y, int z, int& type, std::uint8_t& data) const;
    std::uint8_t getdata(int x, int y, int z) const;
    void set(int x, int y, int z, int type);
    void set(int x, int y, int z, int type, std::uint8_t data);
    void setdata(int x, int y, int z, std::uint8_t data);

    /// Reads the chunk stream: one record per slot, chunk z outermost, then x, then y. Short data
    /// never fails: what is missing reads as empty.
    void load(ByteReader& in);
    /// Appends the chunk stream in the same order.
    void save(std::vector<std::uint8_t>& out) const;

    int sizeX = 0, sizeY = 0, sizeZ = 0;  ///< chunk counts

    const Chunk* chunkAt(int cx, int cy, int cz) const { return chunks_[slotIndex(cx, cy, cz)].get(); }

private:
    std::size_t slotIndex(int cx, int cy, int cz) const;
    std::size_t slotOf(int x, int y, int z) const;
    Chunk& chunkFor(std::size_t slot, int y);

    std::vector<std::unique_ptr<Chunk>> chunks_;  ///< [cx][cy][cz]; null is an empty chunk
};

/// The grid seen as cube types.
class CubeTypesGrid {
public:
    explicit CubeTypesGrid(CubeGrid& grid) : _grid(grid) {}
    int operator()(int x, int y, int z) const { return _grid.get(x, y, z); }
    void set(int x, int y, int z, int type) { _grid.set(x, y, z, type); }

private:
    CubeGrid& _grid;
};

/// The grid seen as data bytes.
class CubeDataGrid {
public:
    explicit CubeDataGrid(CubeGrid& grid) : _grid(grid) {}
    std::uint8_t operator()(int x, int y, int z) const { return _grid.getdata(x, y, z); }
    void set(int x, int y, int z, std::uint8_t data) { _grid.setdata(x, y, z, data); }

private:
    CubeGrid& _grid;
};

/// The grid seen as water levels: the data byte of air and water cubes, 0 for any other cube,
/// whose data byte a level never overwrites.
class CubeWaterGrid {
public:
    explicit CubeWaterGrid(CubeGrid& grid) : _grid(grid) {}
    std::uint8_t operator()(int x, int y, int z) const;
    void set(int x, int y, int z, std::uint8_t level);

private:
    CubeGrid& _grid;
};

}  // namespace vexa::map
