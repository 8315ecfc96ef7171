#pragma once

#include <cstdint>

namespace vexa {

/// Every object sits on one of 32 layers; masks hold one bit per layer.
constexpr int kLayerCount = 32;
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xffffffffu;
/// The mask of one layer; a layer outside 0..31 gives the empty mask.
constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : 0u;
}

}  // namespace vexa
