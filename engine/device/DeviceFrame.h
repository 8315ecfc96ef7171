#pragma once

#include "engine/device/DeviceServices.h"

namespace vexa {

class Runtime;

/// The order of the device hook among the frame's outside events: after HTTP results, before
/// room events.
inline constexpr int kDeviceHookOrder = 10;

/// Makes each service the runtime's, and the queue, and delivers the queued answers with the
/// frame's outside events. Returns the hook's handle.
int attachDeviceServices(Runtime& runtime, DeviceServices& services, ServiceQueue& queue);

}  // namespace vexa
