#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/CubeGrid.h"
#include "game/world/MapFile.h"

namespace vexa {

/// A level written as a short text: its extents, then cube fills, shapes, water, placed items and
/// spawn points, one statement a line. `#` starts a comment.
///
///     size 64 24 64             extents in cubes (x and z multiples of 16, at most 255)
///     sky 2                     sky number
///     name stone 1              a name for a cube type
///     fill stone 1 0 1 62 0 62  a box of cubes, corners included; a shape number may follow
///     walls brick 4 1 4 20 4 20 the four upright sides of a box
///     clear 5 1 5 8 3 8         a box of air
///     water 20 1 20 30 1 30 5   a box of water, at a level 0 to 7 (7 when left out)
///     cube glass 10 2 10 [shape]
///     item 7 10 1 12 [rotation] [record bytes...]
///     spawn Respawn 3 1 3       a spawn point, its feet in that cell
///     monster 10 1 12 [delay] [turn]  a monster spawn point: delay index 0 to 7, turn in degrees
///     summon Zombie 10 1 12 3   a one-shot summoner: the monster templates (comma-separated), the
///                               cell and the radius in cubes
///     area door 9 1 4 11 3 4 planks [status] [speed] [direction] [id]
///                               an action area: door (rolls up), slide (slides aside in its
///                               direction 0 to 3), lift or field; status 1 is open, running, present
///     trigger 8 1 6 onoff [touch|use|both] [id] [state]
///                               a switch: onoff, on, off, teleport or exit; used by the use key
///                               unless a condition says otherwise
///     exit 30 1 30 [id]         the way out of a mission: an exit trigger on its pad, by touch
///     door 12 1 9 [rotation]    a hinged door two cubes high, turned by 90 degrees per step
///     wire 3 area 9 [delay]     from trigger 3 to area 9 (or "trigger" 5, or "cube" x y z for a
///                               teleport), after a delay in fifths of a second
///     sun 1 0.95 0.85 1         sunlight colour and strength, 0 to 1
///     fog a8c8e8 90             fog colour and the distance it closes in at, metres
///     camera 32 30 -4           where the overview camera stands; it looks at the middle
///     skycolors 3a78d8 8a98a8   the sky's colour overhead and below the horizon, which is the fog's
///     clouds 12 [seed]          blocky clouds drifting above the level
///     objects TrainingYard      the root objects of a scene of the same package, added to the
///                               level as they stand (guides, zones and targets of one level)
///
/// The script is checked as it is read: unknown statements and names, boxes outside the world,
/// spawn points inside a wall or over nothing, and spawn points that cannot walk to each other.
struct MapScript {
    struct SpawnPoint {
        std::string tag;
        map::Int3 cell;
        int line = 0;
    };

    /// Where monsters are made, and how soon after one dies another comes.
    struct MonsterPoint {
        map::Int3 cell;
        int respawnTime = 0;  ///< index of the delay table, 0 to 7
        int turn = 0;         ///< degrees about the vertical
        int line = 0;
    };

    /// A summoner: one monster of a random one of its kinds near it, once, on the master client.
    struct Summoner {
        std::vector<std::string> names;
        map::Int3 cell;
        int radius = 1;
        int line = 0;
    };

    /// How the level looks, beyond its cubes.
    struct Look {
        float sunR = 1, sunG = 0.97f, sunB = 0.9f, sunInt = 1;
        std::array<float, 3> fogColor{0.72f, 0.84f, 0.96f};
        float fogDistance = 120;  ///< metres
        std::array<float, 3> skyTop{0.25f, 0.52f, 0.92f};
        std::array<float, 3> skyBottom{0.45f, 0.50f, 0.55f};
        int clouds = 0;
        int cloudSeed = 1;
        bool hasCamera = false;
        map::Int3 camera;
    };

    /// A wire from the trigger of that id to an area or trigger by id, or to a cube (teleports).
    struct Wire {
        int trigger = 0;
        int targetType = 0;  ///< 1 area, 2 trigger, 4 cube
        map::Int3 target;    ///< the target's id in x, or the cube
        int delay = 0;       ///< fifths of a second
        int line = 0;
    };

    map::MapFileContents contents;  ///< its `cubes` point at `grid`
    std::vector<Wire> wires;
    Look look;
    std::unique_ptr<map::CubeGrid> grid;
    std::vector<SpawnPoint> spawns;
    std::vector<MonsterPoint> monsters;
    std::vector<Summoner> summoners;
    /// Scenes whose root objects join the baked level.
    struct ObjectScene {
        std::string name;
        int line = 0;
    };
    std::vector<ObjectScene> objectScenes;
    std::vector<std::string> errors;  ///< "line N: what", or without a line for the whole map

    bool ok() const { return errors.empty(); }

    static MapScript parse(std::string_view text);
    /// The voxel map file of a script without errors.
    std::vector<std::uint8_t> mapFile() const { return map::writeMapFile(contents); }
};

}  // namespace vexa
