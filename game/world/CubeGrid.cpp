/*
 * Keeps cube types and data bytes in chunks made on demand, and turns them into a byte stream and
 * back. Access by cube coordinates goes through slotOf, whose range check throws before anything
 * is read or changed in the grid; the low four bits of each coordinate then pick the cube inside
 * the chunk. Reads never allocate, and writes allocate only for non-zero values, so a chunk may
 * hold data bytes but no types. load and save must walk slots and arrays in the same order,
 * because a record names neither its x nor its z.
 */
#include "game/world/CubeGrid.h"

#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "game/world/ByteReader.h"

namespace vexa::map {

namespace {

constexpr int typeArraySize = Chunk::cubeCount;
constexpr int xtypeArraySize = Chunk::cubeCount / 2;
constexpr int dataArraySize = Chunk::cubeCount;

// Flags of a chunk record: which arrays follow (in the order type, xtype, data).
constexpr int hasType = 1;
constexpr int hasData = 2;
constexpr int hasXtype = 4;

// Water and air are the types that carry a level in their data byte.
constexpr int waterType = 128;
// Clearing bit 7 leaves zero only for 0 and 128; lava, 129, leaves 1, and 256 stays 256, so both
// fail the test.
bool carriesWaterLevel(int type) { return (type & ~waterType) == 0; }

// Rounds up, so 17 cubes give (17 + 15) / 16 = 2 chunks and 0 cubes give none.
int chunksFor(int cubes) { return (cubes + Chunk::edge - 1) / Chunk::edge; }

void allocate(std::vector<std::uint8_t>& array, int size) {
    if (array.empty()) array.assign(static_cast<std::size_t>(size), 0);
}

// Writes the type into the arrays that exist, allocating those a non-zero type needs.
void storeType(Chunk& c, int i, int type) {
    if (type != 0) allocate(c.type, typeArraySize);
    if (type > 255) allocate(c.xtype, xtypeArraySize);
    // A zero type is still written when the array exists; otherwise the cube would keep its old
    // type.
    if (!c.type.empty()) c.type[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(type & 0xFF);
    // Types below 256 come through here too once the array exists, so that a stale high nibble is
    // cleared.
    if (!c.xtype.empty()) {
        auto& pair = c.xtype[static_cast<std::size_t>(i >> 1)];
        const auto high = static_cast<std::uint8_t>((type >> 8) & 0xF);
        // Two cubes share the byte, so the neighbour's nibble must survive. Type 419 (0x1A3) at an
        // odd index stores 0xA3 above and turns a pair of 0x05 into 0x15. Bits above the twelfth
        // are dropped.
        pair = (i & 1) ? static_cast<std::uint8_t>((pair & 0x0F) | high << 4)
                       : static_cast<std::uint8_t>((pair & 0xF0) | high);
    }
}

void storeData(Chunk& c, int i, std::uint8_t data) {
    if (data != 0) allocate(c.data, dataArraySize);
    if (!c.data.empty()) c.data[static_cast<std::size_t>(i)] = data;
}

void readArray(ByteReader& in, std::vector<std::uint8_t>& array, int size) {
    // Zeroing first means that a stream ending inside the array leaves the remaining cubes at 0.
    array.assign(static_cast<std::size_t>(size), 0);
    in.read(array);
}

}  // namespace

CubeGrid::CubeGrid(int cubesX, int cubesY, int cubesZ)
    : sizeX(chunksFor(cubesX)), sizeY(chunksFor(cubesY)), sizeZ(chunksFor(cubesZ)) {
    if (sizeX < 0 || sizeY < 0 || sizeZ < 0) throw std::out_of_range("negative cube grid extent");
    chunks_.resize(static_cast<std::size_t>(sizeX) * static_cast<std::size_t>(sizeY) *
                   static_cast<std::size_t>(sizeZ));
}

std::size_t CubeGrid::slotIndex(int cx, int cy, int cz) const {
    // Each axis is checked by itself, since a cy or cz past its end could otherwise give the index
    // of another valid slot.
    if (cx < 0 || cy < 0 || cz < 0 || cx >= sizeX || cy >= sizeY || cz >= sizeZ)
        throw std::out_of_range("chunk " + std::to_string(cx) + ", " + std::to_string(cy) + ", " +
                                std::to_string(cz) + " outside the cube grid");
    // With sizeY 8 and sizeZ 4, chunk (2, 3, 1) lands at (2 * 8 + 3) * 4 + 1 = 77.
    return (static_cast<std::size_t>(cx) * static_cast<std::size_t>(sizeY) + static_cast<std::size_t>(cy)) *
               static_cast<std::size_t>(sizeZ) +
           static_cast<std::size_t>(cz);
}

// The shift rounds down, so cube -1 gives chunk -1 and is rejected, where -1 / 16 would give chunk
// 0.
std::size_t CubeGrid::slotOf(int x, int y, int z) const { return slotIndex(x >> 4, y >> 4, z >> 4); }

// Takes y in cubes, not chunks, and needs a slot already checked by slotOf.
Chunk& CubeGrid::chunkFor(std::size_t slot, int y) {
    auto& chunk = chunks_[slot];
    if (!chunk) {
        chunk = std::make_unique<Chunk>();
        chunk->y = y >> 4;
    }
    return *chunk;
}

int CubeGrid::get(int x, int y, int z) const {
    const Chunk* c = chunks_[slotOf(x, y, z)].get();
    if (!c || c->type.empty()) return 0;
    const int i = Chunk::indexOf(x, y, z);
    int type = c->type[static_cast<std::size_t>(i)];
    if (!c->xtype.empty()) {
        const int pair = c->xtype[static_cast<std::size_t>(i >> 1)];
        type |= ((i & 1) ? pair >> 4 : pair & 0xF) << 8;
    }
    return type;
}

std::uint8_t CubeGrid::getdata(int x, int y, int z) const {
    const Chunk* c = chunks_[slotOf(x, y, z)].get();
    if (!c || c->data.empty()) return 0;
    return c->data[static_cast<std::size_t>(Chunk::indexOf(x, y, z))];
}

int CubeGrid::get(int x, int y, int z, int& type, std::uint8_t& data) const {
    // One chunk lookup for both: the mesher asks this for every cube and its neighbours.
    type = 0;
    data = 0;
    const Chunk* c = chunks_[slotOf(x, y, z)].get();
    if (!c) return 0;
    const int i = Chunk::indexOf(x, y, z);
    if (!c->type.empty()) {
        type = c->type[static_cast<std::size_t>(i)];
        if (!c->xtype.empty()) {
            const int pair = c->xtype[static_cast<std::size_t>(i >> 1)];
            type |= ((i & 1) ? pair >> 4 : pair & 0xF) << 8;
        }
    }
    if (!c->data.empty()) data = c->data[static_cast<std::size_t>(i)];
    return type;
}

void CubeGrid::set(int x, int y, int z, int type) {
    const std::size_t slot = slotOf(x, y, z);
    // Writing air to an absent chunk changes nothing, so the slot stays null.
    if (!chunks_[slot] && type == 0) return;
    storeType(chunkFor(slot, y), Chunk::indexOf(x, y, z), type);
}

void CubeGrid::set(int x, int y, int z, int type, std::uint8_t data) {
    const std::size_t slot = slotOf(x, y, z);
    // Both values must be zero to skip the write, as air can carry a water level in its data byte.
    if (!chunks_[slot] && type == 0 && data == 0) return;
    Chunk& c = chunkFor(slot, y);
    const int i = Chunk::indexOf(x, y, z);
    storeType(c, i, type);
    storeData(c, i, data);
}

void CubeGrid::setdata(int x, int y, int z, std::uint8_t data) {
    const std::size_t slot = slotOf(x, y, z);
    if (!chunks_[slot] && data == 0) return;
    storeData(chunkFor(slot, y), Chunk::indexOf(x, y, z), data);
}

void CubeGrid::load(ByteReader& in) {
    for (int cz = 0; cz < sizeZ; ++cz)
        for (int cx = 0; cx < sizeX; ++cx)
            for (int cy = 0; cy < sizeY; ++cy) {
                // Past the end a byte reads -1: every array flagged, and a row of -1.
                const int flags = in.readByte();
                // An empty slot is a single zero byte, with no row byte after it.
                if (flags == 0) continue;
                auto chunk = std::make_unique<Chunk>();
                chunk->y = in.readByte();
                // Arrays follow in this fixed order whatever the flag values: flags 5 means 4096
                // type bytes and then 2048 xtype bytes, a record of 6146 bytes with its two
                // leading ones.
                if (flags & hasType) readArray(in, chunk->type, typeArraySize);
                if (flags & hasXtype) readArray(in, chunk->xtype, xtypeArraySize);
                if (flags & hasData) readArray(in, chunk->data, dataArraySize);
                chunks_[slotIndex(cx, cy, cz)] = std::move(chunk);
            }
}

void CubeGrid::save(std::vector<std::uint8_t>& out) const {
    int empty = 0;
    int withoutData = 0;
    for (int cz = 0; cz < sizeZ; ++cz)
        for (int cx = 0; cx < sizeX; ++cx)
            for (int cy = 0; cy < sizeY; ++cy) {
                const Chunk* c = chunks_[slotIndex(cx, cy, cz)].get();
                const int flags = c ? (c->type.empty() ? 0 : hasType) | (c->data.empty() ? 0 : hasData) |
                                          (c->xtype.empty() ? 0 : hasXtype)
                                    : 0;
                // A null slot and a chunk without arrays are both written as one zero byte.
                if (flags == 0) {
                    out.push_back(0);
                    ++empty;
                    continue;
                }
                if (c->data.empty()) ++withoutData;
                out.push_back(static_cast<std::uint8_t>(flags));
                out.push_back(static_cast<std::uint8_t>(c->y));
                out.insert(out.end(), c->type.begin(), c->type.end());
                out.insert(out.end(), c->xtype.begin(), c->xtype.end());
                out.insert(out.end(), c->data.begin(), c->data.end());
            }
    log::info("empty {}", empty);
    log::info("empty data{}", withoutData);
}

std::uint8_t CubeWaterGrid::operator()(int x, int y, int z) const {
    int type = 0;
    std::uint8_t data = 0;
    _grid.get(x, y, z, type, data);
    return carriesWaterLevel(type) ? data : 0;
}

// A cube of another type is left alone without an error. A non-zero level set on air may create
// the chunk and its data array.
void CubeWaterGrid::set(int x, int y, int z, std::uint8_t level) {
    if (carriesWaterLevel(_grid.get(x, y, z))) _grid.setdata(x, y, z, level);
}

}  // namespace vexa::map
