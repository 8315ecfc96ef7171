#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/input/TouchKit.h"
#include "engine/scene/Component.h"

namespace vexa {

class TypeRegistry;

/// The scene's face of the touch kit: content sets the stick and the zone names here, and
/// game code reaches the kit through it. The kit itself belongs to the program, which reads it
/// at the frame's input step.
class TouchController : public Component {
public:
    static void describe(Type<TouchController>& type);

    std::string lookZone = "ZONE";        ///< name of zone 0, looking and firing
    std::string buttonZone = "BUTTONS";   ///< name of zone 1, the buttons
    glm::vec2 stickCentre{0.14f, 0.66f};  ///< in screens, y down, right-handed
    float stickRadius = 0.13f;            ///< in screen heights
    glm::vec4 stickColour{1, 1, 1, 1};
    float stickIdleAlpha = 0.5f;
    float stickActiveAlpha = 1.f;

    /// Throws when the program runs without a touch kit.
    TouchKit& kit() const;
    /// The kit, or none when the program runs without one.
    TouchKit* findKit() const;

protected:
    void onEnable() override;
};

void registerInputTypes(TypeRegistry& types);

}  // namespace vexa
