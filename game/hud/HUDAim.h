#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Arg.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Object;
class Template;
class UISprite;

/// The four-part crosshair: it eases toward its spread and flashes red on a hit.
class HUDCrosshair : public Component {
public:
    static void describe(Type<HUDCrosshair>& type);

    static constexpr float kMinSpread = 8;

    Ref<UISprite> l, r, t, b;
    Ref<Object> red;  ///< optional
    float spread = 0;
    float _spread = 0;
    float _redTime = 0;

    void reset(float f);
    void DamageShow();
    /// One easing step over `dt` seconds, then the parts placed.
    void step(float dt);

protected:
    void onStart() override;
    void onUpdate() override;
};

/// The ring of hit directions around the crosshair.
class DamageSprite : public Component {
public:
    static void describe(Type<DamageSprite>& type);

    struct Sprite {
        Ref<Object> Rotate;
        Ref<UISprite> sprite;
        float lastDamageTime = -1000;
        glm::vec3 lastDamagePos{0};
        static void describe(Type<Sprite>& type);
    };

    std::vector<Sprite> damages;
    int index = 0;
    float damageDelay = 2;

    void ShowDamageSprite(float lastDamageTime, glm::vec3 lastDamagePos);
    /// The ring's angle in degrees for a point in the avatar's own frame.
    static float angleFor(glm::vec3 local);

protected:
    void onUpdate() override;

private:
    void turn(Sprite& entry);
};

/// Markers that pin screen points to the screen's edges.
class HUDPoints : public Component {
public:
    static void describe(Type<HUDPoints>& type);

    /// Pixels with the depth in z; the mission modes write it.
    std::vector<glm::vec3> list;
    bool hasList = false;  ///< the first writer makes the list
    std::vector<Ref<Object>> uipoints;
    Ref<Template> item;

    void Remove();
    static glm::vec3 ScreenPointEdgeClamp(glm::vec2 screenPos, float edgeBuffer, glm::vec2 screen);

protected:
    void onUpdate() override;
};

/// A text over a place in the world that rises and faces the camera.
class PointTextScript : public Component {
public:
    static void describe(Type<PointTextScript>& type);

    bool flyUp = true;
    Ref<Object> mainCamera;
    /// Seconds until the text goes; 0 keeps it until its owner removes it.
    float lifeTime = 0;

    void SetText(const Arg& obj);
    const std::string& text() const { return text_; }

protected:
    void onStart() override;
    void onLateUpdate() override;

private:
    std::string text_;
};

}  // namespace vexa
