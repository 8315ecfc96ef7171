/*
 * Reuses template instances instead of destroying them. Instantiate pops a parked instance off its
 * template's stack, or makes a new one and stamps the template on its marker. Destroy starts a
 * routine that waits, reads that marker and pushes the instance back. Stacks and host are static,
 * so callers share them, and the host's end empties them.
 */
#include "game/core/CachedObject.h"

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/core/Vexa.h"

namespace vexa {

std::map<const Template*, std::vector<Ref<Object>>> CachedObject::_hash;
Ref<CachedMasterBehaviour> CachedObject::_cm;

void CachedObjectBehaviour::describe(Type<CachedObjectBehaviour>&) {}
void CachedMasterBehaviour::describe(Type<CachedMasterBehaviour>&) {}

void CachedMasterBehaviour::onDestroy() {
    CachedObject::ClearCache();
    if (CachedObject::_cm && &CachedObject::_cm.get() == this) CachedObject::_cm = {};
}

CachedMasterBehaviour& CachedObject::host() {
    if (!_cm) {
        Object& o = Vexa::runtime().createObject("CachedMaster");
        _cm = Ref<CachedMasterBehaviour>(&o.addComponent<CachedMasterBehaviour>());
    }
    return _cm.get();
}

void CachedObject::ClearCache() { _hash.clear(); }

std::size_t CachedObject::parked(const Template& original) {
    auto it = _hash.find(&original);
    return it == _hash.end() ? 0 : it->second.size();
}

Routine CachedObject::reactivate(Ref<Object> obj) {
    obj->setActive(true);
    obj->broadcastMessage("onCreate");
    // The object can be destroyed during this frame, hence the second check.
    co_await nextFrame();
    if (obj) obj->broadcastMessage("onStart");
}

Routine CachedObject::handBack(Ref<Object> obj, float t) {
    if (t > 0)
        co_await seconds(t);
    else
        co_await nextFrame();
    if (!obj) co_return;
    Ref<CachedObjectBehaviour> marker = obj->getComponentInChildren<CachedObjectBehaviour>(true);
    if (marker && marker->prototype) {
        auto& stack = _hash[&marker->prototype.get()];
        // The size is tested before the push: a stack of 256 still accepts one and ends at 257,
        // and the next return is destroyed.
        if (static_cast<int>(stack.size()) <= MAX_CACHED) {
            obj->setParent(&host().object());
            obj->setActive(false);
            stack.push_back(obj);
            co_return;
        }
    }
    // Reached without a marker or prototype, or with a full stack.
    destroy(*obj);
}

Object& CachedObject::Instantiate(Template& original, glm::vec3 position, glm::quat rotation) {
    if (auto it = _hash.find(&original); it != _hash.end()) {
        auto& stack = it->second;
        while (!stack.empty()) {
            Ref<Object> obj = stack.back();
            stack.pop_back();
            // An instance destroyed while parked leaves a dead reference, which is dropped here;
            // until then parked() counts it.
            if (!obj) continue;
            obj->setParent(nullptr);
            obj->transform().setPosition(position);
            obj->transform().setRotation(rotation);
            host().startRoutine(reactivate(obj));
            return obj.get();
        }
    }
    Object& made = Vexa::runtime().instantiate(original, position, rotation);
    Ref<CachedObjectBehaviour> marker = made.getComponentInChildren<CachedObjectBehaviour>(false);
    if (!marker) marker = Ref<CachedObjectBehaviour>(&made.addComponent<CachedObjectBehaviour>());
    marker->prototype = Ref<Template>(&original);
    return made;
}

void CachedObject::Destroy(Object& obj, float t) { host().startRoutine(handBack(Ref<Object>(&obj), t)); }

}  // namespace vexa
