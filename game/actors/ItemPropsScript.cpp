/*
 * Registers the item descriptor's fields with the engine's type system under fixed names. Each
 * name is a string separate from its member, so renaming a member does not change the registered
 * name, and a field left out of the list is not registered here.
 */
#include "game/actors/ItemPropsScript.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"

namespace vexa {

void ItemPropsScript::describe(Type<ItemPropsScript>& type) {
    type.field("magicItem", &ItemPropsScript::magicItem)
        .field("canTake", &ItemPropsScript::canTake)
        .field("canMove", &ItemPropsScript::canMove)
        .field("canRotate", &ItemPropsScript::canRotate)
        .field("canActivate", &ItemPropsScript::canActivate)
        .field("canSetup", &ItemPropsScript::canSetup)
        .field("id", &ItemPropsScript::id)
        .field("type", &ItemPropsScript::type)
        .field("state", &ItemPropsScript::state)
        .field("phys", &ItemPropsScript::phys)
        .field("placeType", &ItemPropsScript::placeType)
        .field("lightColor", &ItemPropsScript::lightColor)
        .field("shopGoPrefab", &ItemPropsScript::shopGoPrefab, true);
}

}  // namespace vexa
