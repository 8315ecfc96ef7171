#pragma once

#include <map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace vexa {

class Object;
class Template;

/// The marker every pooled instance carries: the template it was made from. Pooled components
/// with logic of their own derive from it.
class CachedObjectBehaviour : public Component {
public:
    static void describe(Type<CachedObjectBehaviour>& type);
    Ref<Template> prototype;
};

/// The pool's host: parks the idle instances and runs the pool's routines. Destroying it (as a
/// scene change does) forgets every stack.
class CachedMasterBehaviour : public Component {
public:
    static void describe(Type<CachedMasterBehaviour>& type);

protected:
    void onDestroy() override;
};

/// The pool of short-lived objects (decals, effects, one-shot sounds): instances are taken from
/// their template's stack and handed back instead of being destroyed. A reused instance is
/// activated and its components' creation callbacks run again at once and their start callbacks
/// one frame later, so that they start over as if new.
class CachedObject {
public:
    CachedObject() = delete;

    /// A stack keeps a return while it holds this many or fewer.
    static constexpr int MAX_CACHED = 256;

    static Object& Instantiate(Template& original, glm::vec3 position, glm::quat rotation);
    /// Hands the object back after `t` seconds (the next frame when `t` is 0 or less).
    static void Destroy(Object& obj, float t);
    static void ClearCache();

    /// Parked instances of a template, for tests and the console.
    static std::size_t parked(const Template& original);

private:
    friend class CachedMasterBehaviour;
    static CachedMasterBehaviour& host();
    static Routine reactivate(Ref<Object> obj);
    static Routine handBack(Ref<Object> obj, float t);
    static std::map<const Template*, std::vector<Ref<Object>>> _hash;
    static Ref<CachedMasterBehaviour> _cm;
};

}  // namespace vexa
