/*
 * Registers the record's fields with the type system and assigns atlas tiles in one pass over the
 * types, with a running count carrying the next free tile forward.
 */
#include "game/world/BlockType.h"

#include "engine/scene/Type.h"

namespace vexa::map {

namespace {
constexpr int tilesPerAtlas = 64;
}

void BlockType::describe(Type<BlockType>& type) {
    type.field("type", &BlockType::type)
        .field("itemId", &BlockType::itemId)
        .field("atlas", &BlockType::atlas);
}

void layOutAtlases(std::span<BlockType> blockTypes) {
    int next = 0;
    for (std::size_t j = 0; j < blockTypes.size(); ++j) {
        BlockType& block = blockTypes[j];
        if (block.type != BlockType::drawnCube) continue;
        const int base = j % tilesPerAtlas == 0 ? 0 : next;
        if (block.itemId < 0) {
            // With a base of 5, record -3 moves the count to 6 and record -1 moves it to 7.
            next = block.itemId == -3 || block.itemId == -4 ? base + 1 : base + 2;
        } else if (block.atlas < 0) {
            next = j == 0 ? base + 1 : base;
        } else {
            block.itemId = base % tilesPerAtlas;
            block.atlas = static_cast<std::int32_t>(j / tilesPerAtlas);
            next = base + 1;
        }
    }
}

}  // namespace vexa::map
