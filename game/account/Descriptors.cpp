/*
 * Fixes two drawing orders of the garment groups, both without the hand group.
 */
#include "game/account/Descriptors.h"

namespace vexa {

const std::vector<DressGroup> DressDescObj::drawItemsOrder{DressGroup::head,  DressGroup::body,
                                                           DressGroup::spine, DressGroup::forearm,
                                                           DressGroup::foot,  DressGroup::shoulder};

// Unlike the other order, foot comes before spine and forearm, and nimb is added at the end.
const std::vector<DressGroup> InventoryDressDesc::drawItemsOrder{
    DressGroup::head,    DressGroup::body,     DressGroup::foot, DressGroup::spine,
    DressGroup::forearm, DressGroup::shoulder, DressGroup::nimb};

}  // namespace vexa
