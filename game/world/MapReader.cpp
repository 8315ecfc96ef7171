// The voxel map file: the current form (a zlib stream of versioned chunk and item records) and the
// legacy image form (a PNG picture or raw RGBA bytes carrying one byte stream).
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/base/Compress.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Object.h"
#include "game/actors/GameMapItem.h"
#include "game/actors/ItemPropsScript.h"
#include "game/actors/TriggerScript.h"
#include "game/world/ByteReader.h"
#include "game/world/CubeGen.h"
#include "game/world/CubeGenAssets.h"
#include "game/world/MapFile.h"
#include "game/world/VexaStream.h"
#include "game/world/WorldCubes.h"

namespace vexa::map {

namespace {

/// Ends a load: the reason has been or will be logged by the entry point.
class MapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the decompressed body front to back; running out is a MapError.
class BodyReader {
public:
    // Keeps a view and no copy, so the body has to outlive the reader.
    explicit BodyReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t u8() {
        need(1);
        return bytes_[pos_++];
    }
    // The low byte comes first: bytes 04 0A read as 0x0A04.
    std::uint16_t u16() {
        need(2);
        const auto v = static_cast<std::uint16_t>(bytes_[pos_] | bytes_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    std::int32_t i32() {
        need(4);
        // The bytes are joined as unsigned, so a high byte of 0x80 or more is not shifted into the
        // sign of an int; the cast at the end brings negative numbers back.
        const std::uint32_t v = static_cast<std::uint32_t>(bytes_[pos_]) |
                                static_cast<std::uint32_t>(bytes_[pos_ + 1]) << 8 |
                                static_cast<std::uint32_t>(bytes_[pos_ + 2]) << 16 |
                                static_cast<std::uint32_t>(bytes_[pos_ + 3]) << 24;
        pos_ += 4;
        return static_cast<std::int32_t>(v);
    }
    std::vector<std::uint8_t> bytes(std::size_t n) {
        need(n);
        std::vector<std::uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                      bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
        pos_ += n;
        return out;
    }
    /// The rest of the body, for the chunk reader, which says how far it got.
    std::span<const std::uint8_t> rest() const { return bytes_.subspan(pos_); }
    // Unlike the reads, this stops at the end of the body instead of throwing; the next read then
    // reports the shortage.
    void skip(std::size_t n) { pos_ += std::min(n, bytes_.size() - pos_); }

private:
    // The position never passes the size, so the subtraction cannot wrap, and a huge n cannot
    // overflow as it could in a sum of position and n.
    void need(std::size_t n) const {
        if (bytes_.size() - pos_ < n) throw MapError("the map file ends early");
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

/// Gives an item its own record, in a stream that holds exactly it.
void loadRecord(GameMapItem& item, std::vector<std::uint8_t> record) {
    // The stream works on the bytes of the by-value parameter, which live until LoadMap has
    // returned.
    VexaStream stream{std::span<std::uint8_t>(record)};
    item.LoadMap(stream);
}

// Two bytes are enough to tell the forms apart: a zlib stream using deflate has 8 in the low half
// of its first byte, and 0x89 has 9 there.
constexpr bool isPng(std::span<const std::uint8_t> b) {
    return b.size() >= 2 && b[0] == 0x89 && b[1] == 0x50;
}

/// Width and height from a PNG's header chunk, which follows the eight signature bytes; nothing
/// when the header is not there, and the decoder then says what is wrong.
std::optional<std::pair<std::uint32_t, std::uint32_t>> pngSize(std::span<const std::uint8_t> b) {
    // The 24 bytes are the signature (8), the chunk length (4), the chunk name (4), the width (4)
    // and the height (4).
    if (b.size() < 24 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
    // PNG numbers have the high byte first, opposite to the map body: 00 00 04 00 is 1024.
    auto word = [&](std::size_t at) {
        return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
               static_cast<std::uint32_t>(b[at + 2]) << 8 | static_cast<std::uint32_t>(b[at + 3]);
    };
    return std::pair{word(16), word(20)};
}

}  // namespace

// Picks the form by content. A PNG goes straight to the legacy loader; anything else must inflate,
// and its first two bytes decide between the current form and raw legacy bytes. The result is 0
// after a finished current load and after a logged failure alike; 1 can only come from the legacy
// loader.
std::int32_t WorldCubes::_LoadWorld(std::span<const std::uint8_t> newWorldData, bool skipItems, bool redraw) {
    (void)redraw;
    log::info("LoadWorld length: {}", newWorldData.size());
    if (newWorldData.size() < 3) return 0;
    if (isPng(newWorldData)) return LoadWorldOld(newWorldData, false);

    // The size limit keeps a small file from inflating into an unbounded amount of memory.
    auto body = compress::inflate(newWorldData, compress::Format::Zlib, mapfile::maxBodySize);
    if (!body) {
        log::error("Map file is not readable: {}", body.error);
        return 0;
    }
    if (body.bytes.size() < 2) {
        log::error("Map file is not readable: the map file ends early");
        return 0;
    }
    // Raw legacy bytes carry no version, so a value outside 0x0A01 to 0x0A04 is taken as the start
    // of such a stream, and the size check over there decides whether it is one.
    const int version = body.bytes[0] | body.bytes[1] << 8;
    if (version < mapfile::firstVersion || version > mapfile::lastVersion)
        return LoadWorldOld(body.bytes, false);
    // Faults end here and do not reach the caller. Nothing is rolled back: cubes and items set
    // before the fault stay in the world.
    try {
        return readCurrentForm(body.bytes, skipItems);
    } catch (const MapError& e) {
        log::error("Map file load stopped: {}", e.what());
    } catch (const std::exception& e) {
        // An item reading past its own record, or another fault of an item's settings.
        log::error("Map file load stopped by a map item: {}", e.what());
    }
    return 0;
}

// Reads the body strictly in file order: version, extents, sky, chunks, item records, magic
// records. The cell pass in between reads no bytes; it turns loaded cube types into physics and
// items, and must come before the records, since in sub-versions 1 and 2 those look up items it
// created.
std::int32_t WorldCubes::readCurrentForm(std::span<const std::uint8_t> bytes, bool skipItems) {
    if (!CubeGen::ASS) throw MapError("no cube set");
    BodyReader in(bytes);
    const int sub = in.u16() - 0x0A00;
    const int sx = in.u8(), sy = in.u8(), sz = in.u8();
    // A world that is already set up keeps its extents. A caller that wants to accept others
    // clears the flag first, as LoadWorldCubes and LoadWorldPhys do.
    if (initialized && (sx != sizeX || sy != sizeY || sz != sizeZ))
        throw MapError(fmt::format("extents {} x {} x {} differ from the world's {} x {} x {}", sx, sy, sz,
                                   sizeX, sizeY, sizeZ));
    Init(sx, sy, sz, true);
    if (sub == 4) skybox = in.u8();

    // The chunk data has no length of its own in the body, so the chunk reader's final position
    // tells how far to move on to reach the item count.
    ByteReader chunks(in.rest());
    _cubegrid->load(chunks);
    in.skip(chunks.position());

    const std::size_t typeCount = cubePhys.size();
    for (int x = 0; x < sizeX; ++x)
        for (int y = 0; y < sizeY; ++y)
            for (int z = 0; z < sizeZ; ++z) {
                const int id = mapObjectId(x, y, z);
                int t = 0;
                std::uint8_t d = 0;
                _cubegrid->get(x, y, z, t, d);
                int item = -1;
                // In sub-version 1, types with a bit of 0xF00 set become empty unless they lie in
                // 275 to 281: 300 turns into 0, 278 stays, and 200 is not touched because it fits
                // in the low byte.
                if (sub == 1 && (t & 0xF00) != 0 && (t < 275 || t > 281)) {
                    t = 0;
                    _cubegrid->set(x, y, z, 0);
                }
                // The two oldest sub-versions store an item as a cube type offset by 155: type 160
                // is item 5, and the cell then takes the cube that itemToCube lists for item 5. An
                // unknown item leaves an empty cell with its data cleared.
                if ((sub == 1 || sub == 2) && t >= 155) {
                    item = t - 155;
                    // Both table sizes are tested before the tables are indexed. cubeToItem only
                    // tells whether the type is known; the item number comes from the subtraction.
                    const bool known = static_cast<std::size_t>(t) < cubeToItem.size() &&
                                       cubeToItem[static_cast<std::size_t>(t)] != -1 &&
                                       static_cast<std::size_t>(item) < itemToCube.size();
                    if (known) {
                        t = itemToCube[static_cast<std::size_t>(item)];
                        _cubegrid->set(x, y, z, t);
                    } else {
                        t = 0;
                        _cubegrid->set(x, y, z, 0, 0);
                    }
                }
                // Has to follow the replacements above and precede the lookups below, because t
                // may now come from itemToCube and is about to index the cube tables.
                if (t < 0 || static_cast<std::size_t>(t) >= typeCount)
                    throw MapError(
                        fmt::format("cube type {} at {}, {}, {} is not in the cube set", t, x, y, z));
                // A type that did not encode an item directly can still stand for one through its
                // block type.
                if (item < 0) {
                    const BlockType& b = CubeGen::ASS->blockTypes[static_cast<std::size_t>(t)];
                    if (b.type == BlockType::mapItem && b.itemId != -1) item = b.itemId;
                }
                if (item >= 0) {
                    // The cube data doubles as the facing, brought into 0 to 5: data 8 gives 2.
                    // The id built from the cube is how the record pass finds this item again.
                    if (!skipItems) CreateGameItem(item, static_cast<std::uint8_t>(d % 6), x, y, z, 0, id);
                } else {
                    // Cells with an item get no physics here; CalcItemPhys fills them in later
                    // where they are still air.
                    cell(x, y, z).phys = cubePhys[static_cast<std::size_t>(t)];
                }
            }
    if (skipItems) return 0;

    const std::int32_t items = in.i32();
    // A negative count simply runs no turns, and one that is too large ends in a MapError once the
    // bytes run out.
    for (std::int32_t i = 0; i < items; ++i) {
        int id = 0;
        // From sub-version 3 on, the record brings number, cube and facing, and creates the item
        // itself; before that it carries just the id of an item made in the cell pass.
        if (sub >= 3) {
            const int number = in.u16();
            const int x = in.u8(), y = in.u8(), z = in.u8();
            const std::uint8_t rotation = in.u8();
            id = mapObjectId(x, y, z);
            CreateGameItem(number, static_cast<std::uint8_t>(rotation % 6), x, y, z, 0, id);
        } else {
            id = in.i32();
        }
        // The length byte and record are taken before the owner is looked up, so that a record
        // without an owner is still consumed and the next one starts at the right byte.
        auto record = in.bytes(in.u8());
        Object* owner = FindObject(id);
        if (!owner) continue;
        auto gmi = owner->getComponent<GameMapItem>();
        if (!gmi) {
            log::error("no gmi");
            continue;
        }
        loadRecord(*gmi, std::move(record));
    }

    const std::int32_t magics = in.i32();
    for (std::int32_t i = 0; i < magics; ++i) {
        auto magic = _CreateNewMagic(in.u16());
        // Read even when no magic item was created, for the same reason: the position must move
        // past the record.
        auto record = in.bytes(in.u8());
        if (magic) loadRecord(*magic, std::move(record));
    }
    return 0;
}

// Up to three bytes left over at the end are dropped: 10 bytes give 2 pixels.
std::vector<Pixel> WorldCubes::DecodeFromBytes(std::span<const std::uint8_t> worldBytes) {
    std::vector<Pixel> pixels(worldBytes.size() / 4);
    for (std::size_t j = 0; j < pixels.size(); ++j)
        pixels[j] = {worldBytes[4 * j], worldBytes[4 * j + 1], worldBytes[4 * j + 2], worldBytes[4 * j + 3]};
    return pixels;
}

// Both legacy sources become one stream of 4n bytes for n pixels: cube types from 0, records from
// 1.5n, cube data from 2n. The pixel count alone fixes the extents. Returns 1 when the level loads
// with fewer than 50 plain cubes, otherwise 0, as it also does on failure.
std::int32_t WorldCubes::LoadWorldOld(std::span<const std::uint8_t> newWorldData, bool skipItems) {
    if (!CubeGen::ASS) {
        log::error("Map load stopped: no cube set");
        return 0;
    }
    // The level as one byte stream, four bytes a pixel.
    std::vector<std::uint8_t> decoded;
    std::span<const std::uint8_t> stream;
    std::size_t n = 0;
    int sx = 0, sy = 0, sz = 0;
    if (isPng(newWorldData)) {
        // The picture's size stands in its header: a picture of another size is refused before it
        // is decoded, so that a huge one never takes the memory its pixels would need.
        if (const auto size = pngSize(newWorldData);
            size && *size != std::pair{1024u, 1024u} && *size != std::pair{2048u, 2048u}) {
            log::info("Bad map size");
            return 0;
        }
        Image image;
        try {
            image = Image::decode(newWorldData);
        } catch (const std::exception& e) {
            log::error("Map picture is not readable: {}", e.what());
            return 0;
        }
        // The decoded size is tested as well, since a picture whose header could not be read gets
        // past the first check.
        if (image.width() == 1024 && image.height() == 1024) {
            log::info("small map");
        } else if (image.width() == 2048 && image.height() == 2048) {
            log::info("big map");
        } else {
            log::info("Bad map size");
            return 0;
        }
        n = image.pixels().size();
        decoded.resize(n * 4);
        for (std::size_t j = 0; j < n; ++j) {
            const auto p = image.pixels()[j];
            for (int c = 0; c < 4; ++c) decoded[4 * j + static_cast<std::size_t>(c)] = p[c];
        }
        stream = decoded;
    } else {
        n = newWorldData.size() / 4;
        if (n == mapfile::bigMapPixels) {
            log::info("big map");
        } else if (n == mapfile::smallMapPixels) {
            log::info("small map");
        } else {
            log::error("Bad map size");
            return 0;
        }
        // Cuts off the bytes left over from the division by four, so the stream is exactly n
        // pixels long as in the picture case.
        stream = newWorldData.first(n * 4);
    }
    if (n == mapfile::smallMapPixels) {
        sx = 128, sy = 96, sz = 128;
    } else {
        sx = 224, sy = 125, sz = 224;
    }
    if (initialized && (sx != sizeX || sy != sizeY || sz != sizeZ)) {
        log::error("Map load stopped: extents {} x {} x {} differ from the world's {} x {} x {}", sx, sy, sz,
                   sizeX, sizeY, sizeZ);
        return 0;
    }
    Init(sx, sy, sz, false);

    // The small world has 128 x 96 x 128 = 1572864 cells, exactly 1.5n, so types, records and data
    // do not overlap; the big one's 6272000 cells stay below its 1.5n of 6291456.
    const std::size_t dataAt = 2 * n;
    int plain = 0;
    for (int x = 0; x < sizeX; ++x)
        for (int y = 0; y < sizeY; ++y)
            for (int z = 0; z < sizeZ; ++z) {
                // NOLINTNEXTLINE(bugprone-misplaced-widening-cast): the two old map sizes keep it in range
                const std::size_t i = static_cast<std::size_t>(x + sizeX * (z + sizeZ * y));
                const int t = stream[i];
                std::uint8_t d = stream[dataAt + i];
                // Data counts only for items and for type 128; any other cube gets 0 whatever the
                // stream holds.
                if (!(t > 154 || t == 128)) d = 0;
                if (t > 154) {
                    const int item = t - 155;
                    if (!skipItems)
                        CreateGameItem(item, static_cast<std::uint8_t>(d % 6), x, y, z, 0,
                                       mapObjectId(x, y, z));
                    const int cube = itemToCube[static_cast<std::size_t>(item)];
                    // An item whose cube is empty leaves no data behind in the cell; otherwise the
                    // cube keeps the item's data.
                    _cubegrid->set(x, y, z, cube, cube == 0 ? 0 : d);
                } else {
                    if (static_cast<std::size_t>(t) >= cubePhys.size()) {
                        log::error("Map load stopped: cube type {} at {}, {}, {} is not in the cube set", t,
                                   x, y, z);
                        return 0;
                    }
                    _cubegrid->set(x, y, z, t, d);
                    cell(x, y, z).phys = cubePhys[static_cast<std::size_t>(t)];
                    // Counts cubes that are neither empty nor items, for the result at the end.
                    if (t != 0) ++plain;
                }
            }
    RedrawWorld();
    if (skipItems) return 0;

    const std::size_t records = n * 3 / 2;
    try {
        // Area slots take 30 bytes, of which 14 are used; 1024 of them fill 30720 bytes, just
        // where the triggers begin. A slot whose first six bytes are 0 is empty. The slot number
        // is passed on, so gaps do not shift later areas.
        for (int i = 0; i < mapfile::legacyAreaSlots; ++i) {
            const auto b =
                stream.subspan(records + mapfile::legacyAreasAt + static_cast<std::size_t>(i) * 30, 14);
            if ((b[0] | b[1] | b[2] | b[3] | b[4] | b[5]) == 0) continue;
            CreateNewAA(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12],
                        b[13], i);
        }
        for (int i = 0; i < mapfile::legacyTriggerSlots; ++i) {
            const auto b =
                stream.subspan(records + mapfile::legacyTriggersAt + static_cast<std::size_t>(i) * 15, 8);
            if ((b[0] | b[1] | b[2]) == 0) continue;
            // Triggers are not created here: the slot only sets parameters on an object the cell
            // pass placed at that cube. Cube 0, 0, 0 marks an empty slot.
            Object* owner = FindObject(mapObjectId(b[0], b[1], b[2]));
            if (!owner) continue;
            if (auto trigger = owner->getComponent<TriggerScript>())
                trigger->SetParameters(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], i);
        }
        for (int i = 0; i < mapfile::legacyWireSlots; ++i) {
            const auto b =
                stream.subspan(records + mapfile::legacyWiresAt + static_cast<std::size_t>(i) * 10, 7);
            // The fourth byte is stored one higher than its value, so that 0 can mark an empty
            // slot: 1 is passed on as 0.
            if (b[3] == 0) continue;
            CreateNewWire(b[0], b[1], b[2], b[3] - 1, b[4], b[5], b[6], i);
        }
    } catch (const std::exception& e) {
        log::error("Map file load stopped by a map item: {}", e.what());
        return 0;
    }
    return plain < 50 ? 1 : 0;
}

}  // namespace vexa::map
