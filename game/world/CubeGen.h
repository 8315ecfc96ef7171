#pragma once

#include "engine/scene/Ref.h"

namespace vexa::map {

class WorldCubes;
class CubeGenAssets;

/// The two handles every part of the voxel world reaches the current world and cube set through.
/// The level holder sets them when a level starts.
struct CubeGen {
    static Ref<WorldCubes> WCS;
    static Ref<CubeGenAssets> ASS;
};

}  // namespace vexa::map
