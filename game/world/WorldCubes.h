#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "game/world/CubeGrid.h"
#include "game/world/CubeKinds.h"
#include "game/world/SparseGrids.h"

namespace vexa {
struct PhysData;
class GameMapItem;
class ItemPropsScript;
class Template;
}  // namespace vexa

namespace vexa::map {

class BlockScript;

/// One pixel of a legacy image map.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

/// The voxel world: the cube grid with its views, the per-type tables, the per-cell physics kinds
/// and the map items standing in it. It reads a map file (current or legacy form) into itself.
class WorldCubes : public Component {
public:
    static void describe(Type<WorldCubes>& type);

    WorldCubes();
    ~WorldCubes() override;

    // ---- The grid and its views ---------------------------------------------------------------
    std::unique_ptr<CubeGrid> _cubegrid;
    std::unique_ptr<CubeTypesGrid> cubeTypes;
    std::unique_ptr<CubeDataGrid> cubeData;
    std::unique_ptr<CubeWaterGrid> waterLevel;

    std::int32_t sizeX = 0, sizeY = 0, sizeZ = 0;
    std::vector<CubeDrawTypes> cubesDrawTypes;               ///< per cube type
    std::vector<CubePhys> cubePhys;                          ///< per cube type
    std::vector<std::array<std::int32_t, 3>> cubesSidesTex;  ///< [128] rows of top, side, bottom tiles
    std::vector<CubeStruct> cubes;                           ///< per cell, see cell()
    std::uint8_t maxWaterLevel = 7;
    float sunR = 1, sunG = 1, sunB = 1, sunInt = 1;
    float moonR = 0.05f, moonG = 0.05f, moonB = 0.15f;
    std::vector<std::array<glm::vec2, 4>> cubesTexUV;  ///< [64] corner uv of each atlas tile
    std::vector<std::int32_t> itemToCube;              ///< [512] item number to its cube type, 0 none
    std::vector<std::int32_t> cubeToItem;              ///< per cube type: item number, or -1
    bool initialized = false;
    std::int32_t blockSizeX = 16, blockSizeY = 0, blockSizeZ = 16;
    std::int32_t nBlocksX = 0, nBlocksY = 0, nBlocksZ = 0;
    std::vector<Ref<BlockScript>> blocks;         ///< [bx][by][bz]; none where the block holds no cube
    std::vector<Ref<ItemPropsScript>> gameItems;  ///< map items in creation order
    bool gameItemsSet = false;                    ///< whether gameItems has been made at all
    std::string mapname = "mapname";
    std::int32_t wireItemNum = 116;
    static constexpr std::array<std::int32_t, 6> AAnumInShop{110, 111, 112, 113, 114, 115};
    std::int32_t skybox = 0;

    // ---- Baked light --------------------------------------------------------------------------
    std::unique_ptr<LightData> sunLight, lightR, lightG, lightB;
    /// Per column [x * sizeZ + z]: one above its topmost full solid cell, as the last sky pass found.
    std::vector<std::int32_t> lightSurface;
    static constexpr std::array<std::array<int, 3>, 6> lightNeibours{
        {{0, -1, 0}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}}};

    /// The cell record of (x, y, z), which must lie in the world.
    CubeStruct& cell(int x, int y, int z) { return cubes[cellIndex(x, y, z)]; }
    const CubeStruct& cell(int x, int y, int z) const { return cubes[cellIndex(x, y, z)]; }

    // ---- Set-up -------------------------------------------------------------------------------
    void Init(int _sizeX, int _sizeY, int _sizeZ, bool needCreateTex);
    void PrepareItemMaps();
    bool IsInWorld(int x, int y, int z) const {
        return x >= 0 && x < sizeX && y >= 0 && y < sizeY && z >= 0 && z < sizeZ;
    }

    // ---- The map file -------------------------------------------------------------------------
    /// Reads a map file: 0 for the current form, the legacy reader's result for the image form,
    /// 0 with an error in the log for a file that cannot be read.
    std::int32_t _LoadWorld(std::span<const std::uint8_t> newWorldData, bool skipItems, bool redraw);
    /// The legacy image form, a PNG file or raw RGBA bytes: 1 for a level of fewer than 50 plain
    /// cubes, else 0 (0 also for a rejected file).
    std::int32_t LoadWorldOld(std::span<const std::uint8_t> newWorldData, bool skipItems);
    static std::vector<Pixel> DecodeFromBytes(std::span<const std::uint8_t> worldBytes);

    // ---- Map items ----------------------------------------------------------------------------
    void CreateGameItem(int numItem, std::uint8_t rotation, int x, int y, int z, int state, int id,
                        bool redraw = false);
    void CreateNewAA(int x1, int y1, int z1, int x2, int y2, int z2, int type, int materialType, int status,
                     int coordState, int soundType, int prop1, int prop2, int prop3, int id);
    void CreateNewWire(int triggerId_1, int triggerId_2, int delay, int targetType, int xt, int yt, int zt,
                       int id);
    Ref<GameMapItem> _CreateNewMagic(int numItem);
    Object& _Instantiate(Template& original, glm::vec3 position, glm::quat rotation);
    Object* FindObject(int id) const;
    Object* FindTrigger(int triggerId) const;
    Object* FindAAGO(int id) const;

    /// The rotation of an item facing the direction of its rotation code.
    static glm::quat itemRotation(int code);

    // ---- The level holder's side ----------------------------------------------------------------
    /// Set by the level holder that owns this world (or by the bake): its physics map and its item
    /// list. Left unset, the operations that need them leave them alone.
    PhysData* holderPhysAreas = nullptr;
    std::vector<Ref<ItemPropsScript>>* holderGameItems = nullptr;

    /// Hands the item list to the level holder.
    void Move();
    /// Item physics into empty cells; outside play also the special cells into the physics map,
    /// read back and checked.
    void Calc();
    /// Authoring: cubes only, then water runs down each column and the physics map is written.
    std::int32_t LoadWorldPhys(std::span<const std::uint8_t> newWorldData);
    /// Authoring: cubes only, lit and drawn.
    std::int32_t LoadWorldCubes(std::span<const std::uint8_t> newWorldData);
    /// Authoring: collects every item below the world and writes their physics into the map.
    void RepairLostGIS();
    /// Authoring check of the physics map: writes the special cells of the holder's items and reads
    /// them back, logging each mismatch.
    void Rephys();
    /// The asset path of one saved block mesh.
    std::string mapPath(glm::vec3 block, int p) const;
    static constexpr const char* MESHPATH = "Assets/Scenes/";

    // ---- Loading and light ----------------------------------------------------------------------
    /// Reads a map file, hands its items on, bakes the light and draws it.
    std::int32_t LoadWorld(std::span<const std::uint8_t> newWorldData);
    /// Gives empty cells the physics kind of the item standing in them.
    void CalcItemPhys();
    /// Sky light over a range of blocks, then the light of every item.
    void CalculateLight(int blockXBegin, int blockXEnd, int blockZBegin, int blockZEnd);
    void LightWaveSource(int x, int y, int z);
    void LightItemWaveSources(int x, int y, int z, int Y);
    /// A whole opaque cube: draw kind solid and data byte 0.
    bool isFullSolid(int x, int y, int z) const;
    /// The draw kind of a cube type; none for a type beyond the tables.
    CubeDrawTypes drawKind(int type) const {
        return type >= 0 && static_cast<std::size_t>(type) < cubesDrawTypes.size()
                   ? cubesDrawTypes[static_cast<std::size_t>(type)]
                   : CubeDrawTypes::none;
    }

    // ---- Drawing ------------------------------------------------------------------------------
    void RedrawWorld();
    Ref<BlockScript> blockAt(int bx, int by, int bz) const;

protected:
    void onCreate() override;
    void onStart() override;

private:
    std::size_t cellIndex(int x, int y, int z) const {
        return (static_cast<std::size_t>(x) * static_cast<std::size_t>(sizeY) + static_cast<std::size_t>(y)) *
                   static_cast<std::size_t>(sizeZ) +
               static_cast<std::size_t>(z);
    }
    std::int32_t readCurrentForm(std::span<const std::uint8_t> body, bool skipItems);
    /// The template of an item number, or nullptr.
    Template* itemTemplate(int numItem) const;
};

}  // namespace vexa::map
