#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Type.h"
#include "game/core/CachedObject.h"

namespace vexa {

class LineRenderer;
class Material;
class ParticleSystem;
class Renderer;
class Rigidbody;
class Template;
class Texture;

/// A streak that runs from the muzzle to the hit at `speed` metres per second. Hung under a
/// bullet it only hides after its run and waits for the next shot; standing alone it is removed.
class BulletTraceScript : public Component {
public:
    static void describe(Type<BulletTraceScript>& type);

    float lifeTime = 0.5f;  ///< seconds, recomputed from the length of each shot
    float startTime = 0;
    float traceLength = 3;  ///< metres between the tail and the head of the streak
    float speed = 200;      ///< metres per second
    glm::vec3 _velPos{0.0f};
    float _dist = 0;
    Ref<LineRenderer> _lr;

    void SetBulletTrace(glm::vec3 end);
    void Hide();

protected:
    void onStart() override;
    void onUpdate() override;
};

/// A straight beam from the object to the hit, shown only while it hangs under another object.
class LaserTraceScript : public Component {
public:
    static void describe(Type<LaserTraceScript>& type);

    float lifeTime = 0.5f;

    void SetBulletTrace(glm::vec3 end);

protected:
    void onUpdate() override;
};

/// A hole left where a shot struck: a quad showing a random tile of its sprite sheet, turned at
/// random, fading over the last part of its life before it goes back to the pool.
class BulletHoleDecal : public CachedObjectBehaviour {
public:
    static void describe(Type<BulletHoleDecal>& type);

    static const glm::vec2 quadUVs[4];

    float lifetime = 10;        ///< seconds
    float fadeoutpercent = 80;  ///< of the life, at its end
    glm::vec2 frames{1, 1};     ///< columns and rows of the sheet
    bool randomRotation = false;
    float life = 0;
    float fadeout = 0;
    Color color = Color::white();
    float orgAlpha = 1;
    Ref<Renderer> spriteRenderer;

    /// The alpha for the life that remains.
    static float alphaFor(float orgAlpha, float life, float fadeout);

protected:
    void onCreate() override;
    void onEnable() override;

private:
    Routine fade();
    void paint();
    RoutineHandle fading_;
};

/// A flickering beam between two ends, each a fixed point or an object it follows. Made as a
/// shot's tracer, it runs from the muzzle to the hit.
class LightningScript : public Component {
public:
    enum class PositionType : std::uint8_t { TargetVector = 0, TargetTransform = 1 };
    static void describe(Type<LightningScript>& type);

    std::vector<Ref<Texture>> lightningTex;
    float deltaTime = 0.1f;  ///< seconds between texture changes
    float lastChange = 0;
    PositionType startPosType = PositionType::TargetVector;
    PositionType endPosType = PositionType::TargetVector;
    Ref<Object> startPosTransform;
    Ref<Object> endPosTransform;
    glm::vec3 startPosVector{0.0f};
    glm::vec3 endPosVector{0.0f};
    Ref<LineRenderer> line;
    bool initialized = false;

    void Init();
    void SetSource(Object& followed);
    void SetSource(glm::vec3 point);
    void SetDestination(Object& followed);
    void SetDestination(glm::vec3 point);
    void SetMaterialTile();
    /// A shot's arc: from where the beam stands to the point the shot struck.
    void SetBulletTrace(glm::vec3 end);

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void setPoint(int index, glm::vec3 point);
    /// Follows one end; true while it still follows an object.
    bool followEnd(int index, PositionType& kind, Ref<Object>& followed, glm::vec3& point);
};

template <>
struct EnumNames<LightningScript::PositionType> {
    static std::span<const std::pair<std::string_view, LightningScript::PositionType>> list();
};

/// A glowing ball that spins, swells and fades out over its life.
class LightningSphereScript : public Component {
public:
    static void describe(Type<LightningSphereScript>& type);

    float rotationSpeed = 360;  ///< degrees per second
    float scaleSpeed = 5;
    float lifeTime = 2;
    float startTime = 0;

protected:
    void onStart() override;
    void onUpdate() override;
};

/// A burst of flash, sparks and stars where something was hit.
class g4_HL_WFX : public Component {
public:
    static void describe(Type<g4_HL_WFX>& type);

    Ref<ParticleSystem> flashHit;
    Ref<ParticleSystem> sparksHit;
    Ref<ParticleSystem> starsHit;

protected:
    void onStart() override;
};

/// A piece of debris thrown from an explosion: it slows and sinks, and after its life it returns.
class ExplosionTrailScript : public Component {
public:
    static void describe(Type<ExplosionTrailScript>& type);

    float speed = 10;
    float timeOfLife = 3;
    float gravitation = 1;
    float startTime = 0;
    glm::vec3 dir{0, 1, 0};

protected:
    void onStart() override;
    void onUpdate() override;
};

/// A dead body that, after a while, floats up and fades away.
class DieEffectScipt : public Component {
public:
    static void describe(Type<DieEffectScipt>& type);

    float startEffect = 15;   ///< seconds before the fade begins
    float effectLength = 20;  ///< seconds of fading
    float startEffectTime = 0;
    bool effectStarted = false;
    std::vector<Ref<Renderer>> renderers;
    std::vector<Ref<Rigidbody>> bones;
    Ref<Material> dieEffectMaterial;

protected:
    void onStart() override;
    void onUpdate() override;
};

/// Fireworks bursting around the object for as long as it exists.
class LevelUpEffectScript : public Component {
public:
    static void describe(Type<LevelUpEffectScript>& type);

    Ref<Template> fireWorks;
    float radius = 30;
    float time = 4;
    std::int32_t numFireWorks = 50;
    float nextFireWorkTime = 0;

protected:
    void onUpdate() override;
};

/// Marks a firework burst.
class Fireworks : public Component {
public:
    static void describe(Type<Fireworks>&) {}
};

}  // namespace vexa
