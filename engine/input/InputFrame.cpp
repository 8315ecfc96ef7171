/*
 * Ties input to the frame: one hook polls events, then hands the resulting touches to the touch
 * kit.
 */
#include "engine/input/InputFrame.h"

#include "engine/scene/Runtime.h"

namespace vexa {

int attachInput(Runtime& runtime, Input& input, TouchKit& kit, Input::WindowHandler onWindow) {
    runtime.provide(input);
    runtime.provide(kit);
    // The hook holds references, so input and kit must outlive it.
    return runtime.addHook(
        Stage::input,
        [&input, &kit, onWindow = std::move(onWindow)] {
            input.pollEvents(onWindow);
            kit.update(input.touches(), input.screenSize());
        },
        kInputHookOrder);
}

}  // namespace vexa
