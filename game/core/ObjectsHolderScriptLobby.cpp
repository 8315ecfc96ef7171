// TODO(shell): the session holder's map queries and level start, until the session holder lands
// with its own.

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/core/ObjectsHolderScript.h"

#include <random>

namespace vexa {

// A map's id is its position in builtInMaps, so the lookup is a bounds check and an index. The
// pointer aims into that table and stays good only while the table is neither resized nor
// replaced.
const ObjectsHolderScript::BuiltInMap* ObjectsHolderScript::findMapInfo(std::int64_t id) const {
    if (id < 0 || id >= static_cast<std::int64_t>(builtInMaps.size())) return nullptr;
    return &builtInMaps[static_cast<std::size_t>(id)];
}

std::vector<const ObjectsHolderScript::BuiltInMap*> ObjectsHolderScript::findMaps(GameType t) const {
    std::vector<const BuiltInMap*> out;
    // gameTypesFlags holds one bit per game type: type 3 tests 1 << 3, which is 8. Editor maps are
    // left out whatever their flags.
    const int bit = static_cast<int>(t) % 32;
    for (const BuiltInMap& m : builtInMaps)
        if (!m.editor && (m.gameTypesFlags & (1 << bit)) != 0) out.push_back(&m);
    return out;
}

std::int64_t ObjectsHolderScript::randomMap(GameType t) const {
    static Random random(std::random_device{}());
    auto maps = findMaps(t);
    // An empty list has no index to draw, so the caller gets noMap instead.
    if (maps.empty()) return noMap;
    return maps[random.below(static_cast<std::uint32_t>(maps.size()))]->Id;
}

void ObjectsHolderScript::StartGameLevel() { log::info("the room's map is set; the level start is not built yet"); }

}  // namespace vexa
