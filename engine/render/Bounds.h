#pragma once

// Boxes are the engine's one kind, from the maths module.
#include "engine/base/Math.h"
