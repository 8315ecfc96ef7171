// Baked light: sky light falls down each column and spreads sideways into shade; items with a light
// colour spread coloured light around them. Both spreads lose 16 a step.
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "game/actors/ItemPropsScript.h"
#include "game/match/PhysData.h"
#include "game/world/WorldCubes.h"

namespace vexa::map {

namespace {
// A full sky value of 255 shrinks to 239, 223 and so on down to 15, so it reaches 15 cells from
// its source before the next loss brings it to 0.
constexpr int lightStep = 16;
}

// Cell data other than 0 makes the answer false even for a type drawn solid, so such a cell
// neither ends the fall of sky light nor stops a spread.
bool WorldCubes::isFullSolid(int x, int y, int z) const {
    int type = 0;
    std::uint8_t data = 0;
    _cubegrid->get(x, y, z, type, data);
    return data == 0 && drawKind(type) == CubeDrawTypes::solid;
}

// Relights an inclusive range of blocks in three passes: sky light down the columns, its spread
// sideways, then item colours. The begin blocks are clamped into the world, and the cell ranges
// leave out the outermost columns, because the second pass reads the four columns beside each one.
// With a blockSizeX of 8, blocks 1 to 2 cover x from 8 to 23.
void WorldCubes::CalculateLight(int blockXBegin, int blockXEnd, int blockZBegin, int blockZEnd) {
    if (!initialized) return;
    // Without a single block there is no range to light; items still give their light.
    if (nBlocksX > 0 && nBlocksZ > 0) {
        blockXBegin = std::clamp(blockXBegin, 0, nBlocksX - 1);
        blockZBegin = std::clamp(blockZBegin, 0, nBlocksZ - 1);
        const int xs = blockXBegin == 0 ? 1 : blockXBegin * blockSizeX;
        const int zs = blockZBegin == 0 ? 1 : blockZBegin * blockSizeZ;
        int xe = (blockXEnd + 1) * blockSizeX;
        int ze = (blockZEnd + 1) * blockSizeZ;
        if (xe >= sizeX) xe = sizeX - 1;
        if (ze >= sizeZ) ze = sizeZ - 1;
        // Holds for each column the height just above its highest full solid cell, stored flat
        // with z running fastest. It outlives the call, so columns beside the range still answer
        // with what an earlier run stored.
        auto surface = [this](int x, int z) -> std::int32_t& {
            return lightSurface[static_cast<std::size_t>(x) * static_cast<std::size_t>(sizeZ) +
                                static_cast<std::size_t>(z)];
        };
        for (int x = xs; x < xe; ++x)
            for (int z = zs; z < ze; ++z) {
                // Stays true from the top of the column down to the first full solid cell. If that
                // cell is at y 10, cells from 11 up get 255, cell 10 and those below get 0, and
                // the surface becomes 11.
                bool open = true;
                for (int y = sizeY - 1; y >= 0; --y) {
                    lightR->set(x, y, z, 0);
                    lightG->set(x, y, z, 0);
                    lightB->set(x, y, z, 0);
                    if (open && isFullSolid(x, y, z)) {
                        surface(x, z) = y + 1;
                        open = false;
                        sunLight->set(x, y, z, 0);
                    } else {
                        sunLight->set(x, y, z, open ? 255 : 0);
                    }
                }
            }
        // Needs its own loop, since it compares a column with neighbours on both sides and their
        // surfaces must be final first.
        for (int x = xs; x < xe; ++x)
            for (int z = zs; z < ze; ++z) {
                const int m =
                    std::max({surface(x - 1, z), surface(x, z - 1), surface(x + 1, z), surface(x, z + 1)});
                // Waves start only from sunlit cells lower than the highest neighbouring surface,
                // where shade may lie alongside. With a surface of 5 and a highest neighbour of 9,
                // cells 5 to 8 start one; from 9 up the side cells are open to the sky too.
                for (int y = surface(x, z); y < m; ++y) LightWaveSource(x, y, z);
            }
    }
    // The whole item list is walked whatever block range was asked for, so an item standing
    // outside the range can still shine into the columns just cleared.
    for (const auto& item : gameItems) {
        if (!item) continue;
        const glm::vec4 c = glm::clamp(item->lightColor, glm::vec4(0), glm::vec4(1));
        // The weighted sum is the colour's brightness; black items are passed over because they
        // have nothing to spread.
        if (0.299f * c.r + 0.587f * c.g + 0.114f * c.b <= 0) continue;
        const glm::vec3 p = item->transform().position();
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y), z = static_cast<int>(p.z);
        // An item outside the world has no cell to light.
        if (!IsInWorld(x, y, z)) continue;
        // The source cell must hold its colour before the spread starts, as the wave reads its
        // strength from there. A channel of 0.5 is stored as 127.
        lightR->set(x, y, z, static_cast<std::uint8_t>(255 * c.r));
        lightG->set(x, y, z, static_cast<std::uint8_t>(255 * c.g));
        lightB->set(x, y, z, static_cast<std::uint8_t>(255 * c.b));
        LightItemWaveSources(x, y, z, 256);
    }
}

// Spreads depth first from a cell whose light is already set. A neighbour is rewritten only when
// it gets brighter, and that is what ends the recursion: 255 passes on 239, and a cell at 16 or
// less passes on nothing.
void WorldCubes::LightWaveSource(int x, int y, int z) {
    const int v = std::max(0, (*sunLight)(x, y, z) - lightStep);
    if (v == 0) return;
    for (const auto& n : lightNeibours) {
        const int nx = x + n[0], ny = y + n[1], nz = z + n[2];
        // The bounds test has to stand first, since the two tests after it read the neighbour's
        // cell.
        if (!IsInWorld(nx, ny, nz) || (*sunLight)(nx, ny, nz) >= v || isFullSolid(nx, ny, nz)) continue;
        sunLight->set(nx, ny, nz, static_cast<std::uint8_t>(v));
        LightWaveSource(nx, ny, nz);
    }
}

// Carries the three channels in one wave. Y is the remaining range and drops by 16 a call, so a
// start of 256 ends the recursion after 16 steps at the latest.
void WorldCubes::LightItemWaveSources(int x, int y, int z, int Y) {
    const int r = std::max(0, (*lightR)(x, y, z) - lightStep);
    const int g = std::max(0, (*lightG)(x, y, z) - lightStep);
    const int b = std::max(0, (*lightB)(x, y, z) - lightStep);
    if (Y < 1) return;
    for (const auto& n : lightNeibours) {
        const int nx = x + n[0], ny = y + n[1], nz = z + n[2];
        if (!IsInWorld(nx, ny, nz)) continue;
        const int nr = (*lightR)(nx, ny, nz), ng = (*lightG)(nx, ny, nz), nb = (*lightB)(nx, ny, nz);
        // One channel that would get brighter is enough to enter the cell. The larger value is
        // then kept for each channel: red 239 arriving at a cell of 0, 200, 0 leaves 239, 200, 0,
        // so lights of different colours mix instead of replacing each other.
        if ((nr >= r && ng >= g && nb >= b) || isFullSolid(nx, ny, nz)) continue;
        lightR->set(nx, ny, nz, static_cast<std::uint8_t>(std::max(nr, r)));
        lightG->set(nx, ny, nz, static_cast<std::uint8_t>(std::max(ng, g)));
        lightB->set(nx, ny, nz, static_cast<std::uint8_t>(std::max(nb, b)));
        LightItemWaveSources(nx, ny, nz, Y - lightStep);
    }
}

// Gives the cells under items the items' physics. The cube is packed in the id with x in the low
// byte, z in the second and y in the third: 0x050302 means x 2, y 5, z 3. Only air cells change,
// so the physics of a cube wins over that of an item.
void WorldCubes::CalcItemPhys() {
    for (const auto& item : gameItems) {
        if (!item) continue;
        const int x = item->id & 255, z = (item->id >> 8) & 255, y = (item->id >> 16) & 255;
        if (!IsInWorld(x, y, z)) continue;
        if (cell(x, y, z).phys == CubePhys::air) cell(x, y, z).phys = item->phys;
    }
}

std::int32_t WorldCubes::LoadWorld(std::span<const std::uint8_t> newWorldData) {
    const std::int32_t result = _LoadWorld(newWorldData, false, false);
    Move();
    Calc();
    CalculateLight(0, nBlocksX - 1, 0, nBlocksZ - 1);
    RedrawWorld();
    return result;
}

// Clearing the flag first lets the file bring other extents than the present world has. Items are
// neither created nor read from the file.
std::int32_t WorldCubes::LoadWorldCubes(std::span<const std::uint8_t> newWorldData) {
    initialized = false;
    const std::int32_t result = _LoadWorld(newWorldData, true, false);
    Calc();
    CalculateLight(0, nBlocksX - 1, 0, nBlocksZ - 1);
    RedrawWorld();
    return result;
}

std::int32_t WorldCubes::LoadWorldPhys(std::span<const std::uint8_t> newWorldData) {
    initialized = false;
    const std::int32_t result = _LoadWorld(newWorldData, true, false);
    // The load above skipped the items, so the list is gathered from the children that already
    // exist, then shared through the holder.
    gameItems = object().getComponentsInChildren<ItemPropsScript>(false);
    if (holderGameItems) *holderGameItems = gameItems;
    // Lets water standing in the top layer fill the air below it. From the top down, water, air,
    // air, solid becomes three water cells above the solid; a column whose top cell is not water
    // stays as it is. This has to precede Calc, which would put item physics into cells that are
    // still air.
    for (int x = 0; x < sizeX; ++x)
        for (int z = 0; z < sizeZ; ++z) {
            bool wet = false;
            for (int y = sizeY - 1; y >= 0; --y) {
                CubePhys& p = cell(x, y, z).phys;
                if (p == CubePhys::water || (p == CubePhys::air && wet)) {
                    p = CubePhys::water;
                    wet = true;
                } else {
                    break;
                }
            }
        }
    Calc();
    return result;
}

void WorldCubes::Move() {
    if (holderGameItems) *holderGameItems = gameItems;
}

// Item physics is merged in each time. The rest runs only outside play and with a holder: it
// copies the special cells into the stored map, then reads the map back and logs each difference.
void WorldCubes::Calc() {
    CalcItemPhys();
    if (runtime().isPlaying() || !holderPhysAreas) return;
    PhysData& map = *holderPhysAreas;
    int written = 0;
    for (int x = 0; x < sizeX; ++x)
        for (int y = 0; y < sizeY; ++y)
            for (int z = 0; z < sizeZ; ++z) {
                const CubePhys p = cell(x, y, z).phys;
                // Air and solid are not written, so the stored map keeps what it had there; an old
                // value left in an air cell shows up in the comparison below.
                if (p == CubePhys::air || p == CubePhys::solid) continue;
                map.set(x, y, z, p);
                ++written;
            }
    log::info("Phys:{}", written);
    int bad = 0;
    for (int x = 0; x < sizeX; ++x)
        for (int y = 0; y < sizeY; ++y)
            for (int z = 0; z < sizeZ; ++z) {
                const CubePhys p = cell(x, y, z).phys;
                if (p == CubePhys::solid) continue;
                const CubePhys stored = map(x, y, z);
                if (stored == p) continue;
                log::info("Bad:{}!={}", cubePhysName(stored), cubePhysName(p));
                ++bad;
            }
    log::info("Bad:{}", bad);
}

void WorldCubes::Rephys() {
    const Bounds probe(glm::vec3(24), glm::vec3(16));
    if (probe.contains(glm::vec3(32))) log::info("Ok");
    if (!holderGameItems || !holderPhysAreas) return;
    int written = 0;
    for (const auto& item : *holderGameItems) {
        // Relies on the order of the CubePhys values: those up to and including solid are not
        // written.
        if (!item || item->phys <= CubePhys::solid) continue;
        const int x = item->id & 255, z = (item->id >> 8) & 255, y = (item->id >> 16) & 255;
        holderPhysAreas->set(x, y, z, item->phys);
        if ((*holderPhysAreas)(x, y, z) != item->phys) log::info("bad");
        ++written;
    }
    log::info("{}", written);
}

// Gathers the items anew into the shared list, then stores the physics of each one. Unlike Rephys
// it writes whatever value the item has, air and solid included.
void WorldCubes::RepairLostGIS() {
    if (!holderGameItems) return;
    *holderGameItems = object().getComponentsInChildren<ItemPropsScript>(true);
    if (!holderPhysAreas) return;
    for (const auto& item : *holderGameItems) {
        if (!item) continue;
        holderPhysAreas->set(item->id & 255, (item->id >> 16) & 255, (item->id >> 8) & 255, item->phys);
    }
}

}  // namespace vexa::map
