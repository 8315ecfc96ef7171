/*
 * Carries the stick layout and zone names that content sets on this component into the program's
 * touch kit. The kit is looked up through the runtime on each call and not stored here. onEnable
 * copies the fields over, so a later edit to them waits until it runs again.
 */
#include "engine/input/TouchController.h"

#include <stdexcept>

#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa {

void TouchController::describe(Type<TouchController>& type) {
    type.field("lookZone", &TouchController::lookZone)
        .field("buttonZone", &TouchController::buttonZone)
        .field("stickCentre", &TouchController::stickCentre)
        .field("stickRadius", &TouchController::stickRadius)
        .field("stickColour", &TouchController::stickColour)
        .field("stickIdleAlpha", &TouchController::stickIdleAlpha)
        .field("stickActiveAlpha", &TouchController::stickActiveAlpha);
}

TouchKit* TouchController::findKit() const { return runtime().service<TouchKit>(); }

TouchKit& TouchController::kit() const {
    TouchKit* kit = findKit();
    if (!kit) throw std::runtime_error("this program has no touch kit");
    return *kit;
}

void TouchController::onEnable() {
    TouchKit* kit = findKit();
    if (!kit) return;
    // Zones are picked by index because their names are what gets replaced here.
    kit->zone(TouchKit::kLookZone).settings.name = lookZone;
    kit->zone(TouchKit::kButtonZone).settings.name = buttonZone;
    // A new centre or radius moves the stick's rectangle at the kit's next layOut.
    TouchStick::Settings& stick = kit->stick(TouchKit::kWalkStick).settings;
    stick.centre = stickCentre;
    stick.radius = stickRadius;
    stick.colour = stickColour;
    stick.idleAlpha = stickIdleAlpha;
    stick.activeAlpha = stickActiveAlpha;
}

void registerInputTypes(TypeRegistry& types) { types.add<TouchController>("TouchController"); }

}  // namespace vexa
