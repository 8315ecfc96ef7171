/*
 * Clears the shared life flag, so remaining Refs read as none.
 */
#include "engine/scene/Ref.h"

namespace vexa {

Entity::~Entity() { life_->alive = false; }

}  // namespace vexa
