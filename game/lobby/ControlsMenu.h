#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Object;
template <class T>
class Type;

/// The touch-layout editor "controls_menu": draggable copies of the match's movable controls,
/// placed from the stored layout when it opens and stored when it closes.
class ControlsMenu : public Component {
public:
    static void describe(Type<ControlsMenu>& type);

    std::vector<Ref<Object>> dragControls;  ///< in the stored record's order
    /// Where the scene put each control, taken the first time the tab opens.
    std::optional<std::vector<glm::vec3>> DefaultPos;

    void SetDefaultPos();

private:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace vexa
