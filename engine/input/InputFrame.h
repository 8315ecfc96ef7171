#pragma once

#include "engine/input/Input.h"
#include "engine/input/TouchKit.h"

namespace vexa {

class Runtime;

/// The order of the input hook at the frame's input step: before the UI's, so that the touch
/// kit sees each touch first.
inline constexpr int kInputHookOrder = -100;

/// Makes the input and the touch kit the runtime's services and reads them at the frame's
/// input step: the window system's events first, then the kit follows the touches. Window
/// events go to onWindow. Returns the hook's handle.
int attachInput(Runtime& runtime, Input& input, TouchKit& kit, Input::WindowHandler onWindow = {});

}  // namespace vexa
