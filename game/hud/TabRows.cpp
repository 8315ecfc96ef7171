/*
 * Places and fills a single player row for the score table. The caller passes the height returned
 * by placeRow on to the next row, so rows of different heights stack without gaps.
 */
#include "game/hud/TabRows.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Widget.h"
#include "engine/ui/Widgets.h"
#include "game/core/ResourceManager.h"
#include "game/core/Vexa.h"
#include "game/lobby/PrivateRoomMenu.h"

namespace vexa {

float placeRow(Object& row, float y) {
    glm::vec3 p = row.transform().localPosition();
    row.transform().setLocalPosition(glm::vec3(p.x, y, p.z));
    Rect2 bounds = calculateBounds(row);
    // Heights grow downwards: a row 30 high placed at -40 returns -70. A row with empty bounds
    // takes no space.
    return y - (bounds.empty ? 0.f : bounds.size().y);
}

void fillRow(TabRow& row, const BattleControllerScript::PlayerInfo& entry) {
    row.id = entry.Id;
    row.UID = entry.UID;
    if (row.name) row.name->setText(entry.Name);
    row.setIsCurrent(Vexa::BCS && entry.Id == Vexa::BCS->playerId());
    const auto& ranks = Vexa::RM().RankTex;
    if (row.rank && !ranks.empty()) {
        // Levels outside the table take the nearest rank. The check for an empty table must come
        // first, since the upper limit would otherwise be -1.
        int i = std::clamp(entry.Level, 0, static_cast<int>(ranks.size()) - 1);
        const Ref<Material>& m = ranks[static_cast<std::size_t>(i)];
        row.rank->texture = m ? m->texture() : Ref<Texture>();
    }
}

}  // namespace vexa
