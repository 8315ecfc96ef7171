#include "engine/device/DeviceFrame.h"

#include "engine/scene/Runtime.h"

namespace vexa {

int attachDeviceServices(Runtime& runtime, DeviceServices& services, ServiceQueue& queue) {
    if (services.device) runtime.provide(*services.device);
    if (services.signIn) runtime.provide(*services.signIn);
    if (services.store) runtime.provide(*services.store);
    if (services.adverts) runtime.provide(*services.adverts);
    if (services.analytics) runtime.provide(*services.analytics);
    if (services.hostPage) runtime.provide(*services.hostPage);
    runtime.provide(queue);
    return runtime.addHook(
        Stage::outside, [&queue] { queue.deliver(); }, kDeviceHookOrder);
}

}  // namespace vexa
