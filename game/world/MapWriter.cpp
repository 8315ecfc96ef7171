/*
 * Builds the bytes of a map file from a MapFileContents, in the order the reader takes them:
 * version, extents, sky, chunks, item records, magic records. Values are checked as they are
 * reached, and a bad one throws, so the caller gets either a whole body or nothing. The small put
 * helpers append to one growing buffer with the low byte first. Compression is a separate last
 * step, and an item's own record is produced beforehand from the item itself.
 */
#include <stdexcept>
#include <string>

#include "engine/base/Compress.h"
#include "game/actors/GameMapItem.h"
#include "game/world/CubeGrid.h"
#include "game/world/CubeKinds.h"
#include "game/world/MapFile.h"
#include "game/world/VexaStream.h"

namespace vexa::map {

namespace {

// A record's length is saved in one byte, which sets this limit.
constexpr std::size_t maxRecord = 255;

void putU8(std::vector<std::uint8_t>& out, int v) { out.push_back(static_cast<std::uint8_t>(v & 0xFF)); }
void putU16(std::vector<std::uint8_t>& out, int v) {
    putU8(out, v);
    putU8(out, v >> 8);
}
// Goes through unsigned so that the shifts also give the plain bytes of a negative number; 258
// comes out as 2, 1, 0, 0.
void putI32(std::vector<std::uint8_t>& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int s = 0; s < 32; s += 8) out.push_back(static_cast<std::uint8_t>(u >> s));
}
// The size is checked before the length byte is written; a record of 256 bytes would otherwise be
// announced as 0 and throw off the reading of what follows.
void putRecord(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& record) {
    if (record.size() > maxRecord)
        throw std::invalid_argument("a map item record of " + std::to_string(record.size()) + " bytes");
    putU8(out, static_cast<int>(record.size()));
    out.insert(out.end(), record.begin(), record.end());
}
void checkByte(int v, const char* what) {
    if (v < 0 || v > 255)
        throw std::invalid_argument(std::string(what) + " " + std::to_string(v) + " outside 0 to 255");
}

}  // namespace

std::vector<std::uint8_t> writeMapBody(const MapFileContents& c) {
    if (c.subVersion < 1 || c.subVersion > 4)
        throw std::invalid_argument("map file sub-version " + std::to_string(c.subVersion));
    checkByte(c.sizeX, "map extent");
    checkByte(c.sizeY, "map extent");
    checkByte(c.sizeZ, "map extent");
    if (!c.cubes) throw std::invalid_argument("a map file without cubes");
    // An empty grid made from the same extents serves as the measure, so both sides of the
    // comparison went through the CubeGrid constructor.
    const CubeGrid shape(c.sizeX, c.sizeY, c.sizeZ);
    if (shape.sizeX != c.cubes->sizeX || shape.sizeY != c.cubes->sizeY || shape.sizeZ != c.cubes->sizeZ)
        throw std::invalid_argument("the cube grid does not have the map's extents");

    std::vector<std::uint8_t> out;
    putU16(out, 0x0A00 + c.subVersion);
    putU8(out, c.sizeX);
    putU8(out, c.sizeY);
    putU8(out, c.sizeZ);
    if (c.subVersion == 4) {
        checkByte(c.skybox, "sky number");
        putU8(out, c.skybox);
    }
    c.cubes->save(out);
    putI32(out, static_cast<std::int32_t>(c.items.size()));
    for (const auto& item : c.items) {
        checkByte(item.x, "item x");
        checkByte(item.y, "item y");
        checkByte(item.z, "item z");
        if (c.subVersion >= 3) {
            if (item.number < 0 || item.number > 0xFFFF)
                throw std::invalid_argument("item number " + std::to_string(item.number));
            putU16(out, item.number);
            putU8(out, item.x);
            putU8(out, item.y);
            putU8(out, item.z);
            putU8(out, item.rotation);
        } else {
            // Sub-versions 1 and 2 save only the packed cube; number and facing have to come from
            // the cube grid when the map is read.
            putI32(out, mapObjectId(item.x, item.y, item.z));
        }
        putRecord(out, item.record);
    }
    putI32(out, static_cast<std::int32_t>(c.magic.size()));
    for (const auto& magic : c.magic) {
        if (magic.number < 0 || magic.number > 0xFFFF)
            throw std::invalid_argument("item number " + std::to_string(magic.number));
        putU16(out, magic.number);
        putRecord(out, magic.record);
    }
    return out;
}

std::vector<std::uint8_t> writeMapFile(const MapFileContents& contents) {
    return compress::deflate(writeMapBody(contents), compress::Format::Zlib, 9);
}

std::vector<std::uint8_t> recordOf(GameMapItem& item) {
    // The item writes into a buffer of the largest size putRecord accepts.
    std::vector<std::uint8_t> buffer(maxRecord);
    VexaStream stream{std::span<std::uint8_t>(buffer)};
    item.SaveMap(stream);
    return stream.ToArray();
}

}  // namespace vexa::map
