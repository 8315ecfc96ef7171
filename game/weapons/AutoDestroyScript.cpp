/*
 * Settles a delay in onStart, then takes one of two routes: an object without a NetView goes to
 * CachedObject::Destroy with that delay, while the owner of a networked one schedules DestroyDelay
 * by its message name.
 */
#include "game/weapons/AutoDestroyScript.h"

#include "engine/base/Random.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/CachedObject.h"

namespace vexa {

void AutoDestroyScript::describe(Type<AutoDestroyScript>& type) {
    type.field("timeToDestroy", &AutoDestroyScript::timeToDestroy)
        .field("random", &AutoDestroyScript::random)
        .field("randomMin", &AutoDestroyScript::randomMin)
        .field("randomMax", &AutoDestroyScript::randomMax)
        .message("DestroyDelay", &AutoDestroyScript::DestroyDelay);
}

void AutoDestroyScript::onStart() {
    if (random) {
        static Random fallback(0xd1e);
        // Without a Random service, instances share one static generator, so they continue a
        // single sequence instead of each restarting it.
        Random* r = runtime().service<Random>();
        timeToDestroy = (r ? *r : fallback).range(randomMin, randomMax);
    }
    Ref<NetView> view = object().getComponent<NetView>();
    if (!view) {
        CachedObject::Destroy(object(), timeToDestroy);
        return;
    }
    // Only the owner removes a networked object; the others lose it with the owner's removal.
    if (view->isMine()) invoke("DestroyDelay", timeToDestroy);
}

void AutoDestroyScript::DestroyDelay() {
    // With no room service there is nobody to tell, so the removal is local.
    if (RoomNet* net = runtime().service<RoomNet>())
        net->destroy(object());
    else
        object().destroy();
}

}  // namespace vexa
