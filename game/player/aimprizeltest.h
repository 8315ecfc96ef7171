#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace vexa {

class Texture;

/// A crosshair picture drawn centred on the screen.
class aimprizeltest : public Component {
public:
    static void describe(Type<aimprizeltest>& type);

    Ref<Texture> crosshairTexture;
    glm::ivec4 r{0};  ///< left, top, width, height in pixels, top left origin

    void Main() {}
    /// The rectangle of a texture of that size centred on that screen.
    static glm::ivec4 centred(int screenWidth, int screenHeight, int textureWidth, int textureHeight);

protected:
    void onUpdate() override;
    void onGui() override;
};

}  // namespace vexa
