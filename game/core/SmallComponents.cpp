/*
 * Holds small scene components: three hand their object to one shared helper that keeps it across
 * scene changes, one quits on a key press, and two are empty.
 */
#include "game/core/SmallComponents.h"

#include "engine/device/DeviceServices.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa {

void keepAcrossScenes(Component& component) {
    // The whole tree is kept, so siblings under the same root survive the scene change as well.
    Object& root = component.object().root();
    component.runtime().keepAcrossScenes(root);
}

void DontDestroy::describe(Type<DontDestroy>&) {}
void DontDestroy::onCreate() { keepAcrossScenes(*this); }

void TestDontDestroyOnLoad::describe(Type<TestDontDestroyOnLoad>&) {}
void TestDontDestroyOnLoad::onCreate() { keepAcrossScenes(*this); }

void DontDestroyScript::describe(Type<DontDestroyScript>&) {}
// Runs at start, not at creation as in the two components above.
void DontDestroyScript::onStart() { keepAcrossScenes(*this); }

void QuitOnEscapeOrBack::describe(Type<QuitOnEscapeOrBack>&) {}
void QuitOnEscapeOrBack::onUpdate() {
    const Input* input = runtime().service<Input>();
    // A runtime without an input service is treated as no key pressed.
    if (!input || !input->keyDown(KeyCode::Escape)) return;
    if (Device* device = runtime().service<Device>()) device->quit();
}

void EmptyScript::describe(Type<EmptyScript>&) {}
void NewBehaviourScript::describe(Type<NewBehaviourScript>&) {}

}  // namespace vexa
