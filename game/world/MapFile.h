#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vexa {
class GameMapItem;
}

namespace vexa::map {

class CubeGrid;

/// The layout of the voxel map file, shared by its reader and its writer.
namespace mapfile {

constexpr int firstVersion = 0x0A01;
constexpr int lastVersion = 0x0A04;
/// The largest body a map may decompress to: a 255-cube world with every chunk array present, or
/// a big legacy map, fits with room to spare.
constexpr std::size_t maxBodySize = std::size_t{96} << 20;

// The legacy image form: N pixels of four bytes.
constexpr std::size_t smallMapPixels = 0x100000;
constexpr std::size_t bigMapPixels = 0x400000;
/// Offsets of the record areas from 1.5 N.
constexpr std::size_t legacyAreasAt = 0;
constexpr std::size_t legacyTriggersAt = 30720;
constexpr std::size_t legacyWiresAt = 46080;
constexpr std::size_t legacyMonsterSpawnsAt = 66560;
constexpr std::size_t legacyTransportSpawnsAt = 76800;
constexpr int legacyAreaSlots = 1024;
constexpr int legacyTriggerSlots = 1024;
constexpr int legacyWireSlots = 2048;

}  // namespace mapfile

/// A map item saved with its cube and facing, and its own record (at most 255 bytes).
struct MapItemRecord {
    std::int32_t number = 0;  ///< item number
    std::int32_t x = 0, y = 0, z = 0;
    std::int32_t rotation = 0;  ///< 0 to 5
    std::vector<std::uint8_t> record;
};

/// A free-standing item and its own record.
struct MapMagicRecord {
    std::int32_t number = 0;
    std::vector<std::uint8_t> record;
};

/// Everything a map file holds.
struct MapFileContents {
    std::int32_t subVersion = 4;  ///< 1 to 4; the sky byte exists in 4 only
    std::int32_t sizeX = 0, sizeY = 0, sizeZ = 0;
    std::int32_t skybox = 0;
    const CubeGrid* cubes = nullptr;  ///< chunks of the extents above
    /// Sub-versions 3 and 4 create these items; 1 and 2 only give the records to the items that
    /// the cube pass created, by their cube.
    std::vector<MapItemRecord> items;
    std::vector<MapMagicRecord> magic;
};

/// The decompressed body of a map file. Throws std::invalid_argument for contents the file cannot
/// carry: a version outside 1 to 4, extents outside 0 to 255, a grid of other extents, or a
/// record longer than 255 bytes.
std::vector<std::uint8_t> writeMapBody(const MapFileContents& contents);
/// The map file itself: the body as one zlib stream.
std::vector<std::uint8_t> writeMapFile(const MapFileContents& contents);

/// The record an item saves of itself.
std::vector<std::uint8_t> recordOf(GameMapItem& item);

}  // namespace vexa::map
