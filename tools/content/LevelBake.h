#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/render/Image.h"

namespace vexa {

class ContentSource;
class TypeRegistry;
struct MapScript;

/// A level as its package carries it: the scene and the assets it names.
struct BakedLevel {
    struct Entry {
        std::string name;  ///< the asset's bare name, unique across packages
        std::vector<std::uint8_t> bytes;
    };
    Json scene;                 ///< {"objects": [...]}
    std::vector<Entry> meshes;  ///< packed meshes
    Entry navMesh;
    Entry minimap;  ///< PNG, the level seen straight from above
    Entry picture;  ///< PNG, the level seen from a high corner, for map lists
    std::vector<std::string> errors;
};

/// What the bake needs besides the map: the cube set's template by name, and content that finds
/// it with everything it names (materials, templates, textures).
struct BakeInputs {
    std::string name;  ///< the level's scene name
    std::string cubeSet = "CubeSet";
    int pictureSize = 256;
    bool drawPictures = true;  ///< false where no offscreen drawing is at hand
    /// Root objects that join the level as they stand, from the scenes the script names.
    std::vector<Json> extraObjects;
};

/// Builds a level from a map script with the game's own voxel world, headless and outside play:
/// lit chunk meshes with their colliders, map items, the physics map, the navigation mesh, spawn
/// points, the level holder's values, and pictures of it. The world and its chunk blocks are
/// stripped from what is saved, so a loaded level neither renumbers its items nor drops its meshes.
BakedLevel bakeLevel(TypeRegistry& types, ContentSource& content, const MapScript& script,
                     const BakeInputs& inputs);

}  // namespace vexa
