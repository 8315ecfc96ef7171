#pragma once

#include <cstdint>

namespace vexa {

/// How a cell behaves for whoever stands in it. Header-only: map items name it too.
enum class CubePhys : std::uint8_t {
    air = 0,
    solid = 1,
    water = 2,
    ice = 3,
    ledder = 4,
    liftOn = 5,
    lava = 6
};

/// How a cube type is drawn.
enum class CubeDrawTypes : std::int32_t { solid = 0, transparent = 1, water = 2, lava = 3, none = 4 };

enum class CubeProps : std::uint8_t { no = 0, closedDoor = 1 };

/// What the world keeps of one cell besides its cube; only `phys` is filled and read, the light
/// lives in the light grids.
struct CubeStruct {
    CubePhys phys = CubePhys::air;
    CubeProps prop = CubeProps::no;
    std::uint8_t sunLight = 0, lightR = 0, lightG = 0, lightB = 0;
    bool isLight = false;
};

/// The name a physics kind is logged by.
constexpr const char* cubePhysName(CubePhys p) {
    switch (p) {
        case CubePhys::air:
            return "air";
        case CubePhys::solid:
            return "solid";
        case CubePhys::water:
            return "water";
        case CubePhys::ice:
            return "ice";
        case CubePhys::ledder:
            return "ledder";
        case CubePhys::liftOn:
            return "liftOn";
        case CubePhys::lava:
            return "lava";
    }
    return "?";
}

/// A cube position packed into one number: x in bits 0-7, z in 8-15, y in 16-23.
constexpr std::int32_t mapObjectId(int x, int y, int z) { return x | z << 8 | y << 16; }

}  // namespace vexa
