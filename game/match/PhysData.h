#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Math.h"
#include "game/world/CubeKinds.h"

namespace vexa {

template <class T>
class Type;

/// One cubic area of the level's physics map: 16 cells a side, one kind per cell.
struct PhysArea {
    static void describe(Type<PhysArea>& type);
    static constexpr int cellCount = 16 * 16 * 16;

    /// From the corner cell less 0.1 to 15.9 past it, so that each whole cell lies in one area.
    Bounds bounds;
    std::vector<CubePhys> data;  ///< cell (x, y, z) at (y & 15) * 256 + (z & 15) * 16 + (x & 15)

    static constexpr int indexOf(int x, int y, int z) { return (y & 15) * 256 + (z & 15) * 16 + (x & 15); }
};

/// The level's physics map: what a cell does to whoever stands in it (water, ice, ladder, lift,
/// lava). Cells outside every area are air. The bake writes it; a match only reads it.
struct PhysData {
    static void describe(Type<PhysData>& type);

    std::vector<PhysArea> data;  ///< in the order they were made
    /// The area of the last look-up, tried first by the next; an index into `data`.
    std::optional<std::size_t> _last;

    CubePhys operator()(int x, int y, int z);
    void set(int x, int y, int z, CubePhys kind);
    /// The first area whose box holds the point, boundaries included; -1 for none.
    int find(glm::vec3 point) const;

private:
    PhysArea* areaFor(int x, int y, int z);
};

}  // namespace vexa
