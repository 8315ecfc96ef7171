/*
 * Animates the short-lived visuals of combat and progress: tracers, beams, bullet holes, bursts,
 * debris, fading bodies and fireworks. The time-driven components note a start time in onStart or
 * on a message, and onUpdate turns the time since then into a position, an alpha or a next event.
 * SetBulletTrace is the shared entry for shots: BulletScript sends it to its tracer, and the
 * tracer, the laser and the lightning beam each answer it in their own way. Bullet holes differ in
 * that they are pooled, so their set-up is split between onCreate and onEnable and a routine does
 * the fading.
 */
#include "game/weapons/Effects.h"

#include <algorithm>
#include <array>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"

namespace vexa {

namespace {

// The static fallback is shared by the effects in this file, so those started together continue
// one sequence instead of repeating the same draw.
Random& effectRandom(Runtime& runtime) {
    if (Random* r = runtime.service<Random>()) return *r;
    static Random fallback(0xeffec7);
    return fallback;
}

/// A quad of 0.28 m lying just off the surface it marks (+z is the surface normal), seen from
/// both sides, its corners in the order of the decal's texture corners.
void makeQuad(Mesh& mesh) {
    constexpr float h = 0.14f, lift = 0.01f;
    mesh.setVertices({{-h, -h, lift}, {-h, h, lift}, {h, -h, lift}, {h, h, lift}});
    mesh.setNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
    mesh.setUV({BulletHoleDecal::quadUVs[0], BulletHoleDecal::quadUVs[1], BulletHoleDecal::quadUVs[2],
                BulletHoleDecal::quadUVs[3]});
    // The last two triangles repeat the first two with the winding reversed, which makes the quad
    // visible from behind as well.
    mesh.setTriangles({0, 1, 2, 2, 1, 3, 0, 2, 1, 2, 3, 1});
}

}  // namespace

// ---- Bullet tracer ----

void BulletTraceScript::describe(Type<BulletTraceScript>& type) {
    type.field("lifeTime", &BulletTraceScript::lifeTime)
        .field("traceLength", &BulletTraceScript::traceLength)
        .field("speed", &BulletTraceScript::speed)
        .message("SetBulletTrace", &BulletTraceScript::SetBulletTrace)
        .message("Hide", &BulletTraceScript::Hide);
}

void BulletTraceScript::onStart() {
    // Looked up here and in SetBulletTrace, so either may run first.
    if (!_lr) _lr = object().getComponent<LineRenderer>();
    startTime = runtime().time();
}

void BulletTraceScript::SetBulletTrace(glm::vec3 end) {
    if (!_lr) _lr = object().getComponent<LineRenderer>();
    const glm::vec3 from = transform().position();
    if (_lr) {
        _lr->setEnabled(true);
        _lr->setPositionCount(2);
        _lr->setPosition(0, from);
        // Both points begin at the muzzle, so the line has no length until the first update and a
        // reused tracer does not flash its previous streak.
        _lr->setPosition(1, from);
    }
    _velPos = end - from;
    _dist = glm::length(_velPos);
    // The lifetime is derived from the flight and replaces the configured one: 50 m at a speed of
    // 100 gives 0.5 s. Without a positive speed it is 0, and onUpdate places the streak at the end
    // at once.
    lifeTime = speed > 0 ? _dist / speed : 0;
    // A shot of zero length has no direction, and dividing by its length would put NaN into the
    // line.
    _velPos = _dist > 0 ? _velPos / _dist : glm::vec3(0);
    // A reused tracer starts its run again with each shot.
    startTime = runtime().time();
    if (!object().parent()) {
        // A tracer on its own is used up by one shot, while one parented to a weapon is kept and
        // merely hidden for the next shot.
        object().destroy(lifeTime);
    } else {
        // A Hide still pending from the previous shot would switch off the new streak too early.
        cancelInvoke("Hide");
        invoke("Hide", lifeTime);
    }
}

void BulletTraceScript::Hide() {
    if (_lr) _lr->setEnabled(false);
}

void BulletTraceScript::onUpdate() {
    if (!_lr || _lr->positionCount() < 2) return;
    // The distance covered grows linearly with time: 0.25 s into a 0.5 s flight of 50 m, the tail
    // is at 25 m and the head is traceLength further on.
    const float s = lifeTime > 0 ? (runtime().time() - startTime) / lifeTime * _dist : _dist;
    // The current position is the base, so a parented tracer moves along with its weapon while the
    // direction of flight stays as it was at the shot.
    const glm::vec3 at = transform().position();
    _lr->setPosition(0, at + _velPos * s);
    _lr->setPosition(1, at + _velPos * (s + traceLength));
}

// ---- Laser trace ----

void LaserTraceScript::describe(Type<LaserTraceScript>& type) {
    type.field("lifeTime", &LaserTraceScript::lifeTime)
        .message("SetBulletTrace", &LaserTraceScript::SetBulletTrace);
}

// Draws the full beam at once on each line found in the hierarchy; nothing travels, and the object
// goes after lifeTime.
void LaserTraceScript::SetBulletTrace(glm::vec3 end) {
    const glm::vec3 from = transform().position();
    for (const Ref<LineRenderer>& lr : object().getComponentsInChildren<LineRenderer>()) {
        if (!lr) continue;
        lr->setPositionCount(2);
        lr->setPosition(0, from);
        lr->setPosition(1, end);
    }
    object().destroy(lifeTime);
}

void LaserTraceScript::onUpdate() {
    // The beam lives only while attached to something. One without a parent goes at its first
    // update, whatever lifeTime says.
    if (!object().parent()) object().destroy();
}

// ---- Bullet hole ----

const glm::vec2 BulletHoleDecal::quadUVs[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};

void BulletHoleDecal::describe(Type<BulletHoleDecal>& type) {
    type.field("lifetime", &BulletHoleDecal::lifetime)
        .field("fadeoutpercent", &BulletHoleDecal::fadeoutpercent)
        .field("frames", &BulletHoleDecal::frames)
        .field("randomRotation", &BulletHoleDecal::randomRotation);
}

float BulletHoleDecal::alphaFor(float orgAlpha, float life, float fadeout) {
    if (fadeout <= 0) return orgAlpha;
    // Alpha stays full while more life is left than the fade lasts, then falls in a straight line
    // to 0.
    return orgAlpha * std::clamp(life / fadeout, 0.0f, 1.0f);
}

void BulletHoleDecal::onCreate() {
    if (spriteRenderer) return;  // the pool runs creation again for each reuse
    spriteRenderer = object().getComponent<Renderer>();
    if (spriteRenderer)
        if (const Material* m = spriteRenderer->drawnMaterial(0)) color = m->color("_TintColor");
    // The opacity to start from is always 1; only the tint's colour is taken from the material,
    // since onEnable overwrites the alpha.
    orgAlpha = 1;
    // The quad is built only when no mesh is assigned, so a mesh from the template is kept.
    if (auto filter = object().getComponent<MeshFilter>(); filter && !filter->sharedMesh)
        if (Ref<Mesh> quad = filter->mesh()) makeQuad(quad.get());
}

// Does the set-up that each use needs afresh: a random tile, a random turn, full life and full
// opacity. It relies on onCreate having found the renderer, and without one it paints nothing.
void BulletHoleDecal::onEnable() {
    Random& random = effectRandom(runtime());
    // At least one column, row and tile, so that an unset sheet size cannot lead to a division by
    // zero.
    const int columns = std::max(1, static_cast<int>(frames.x));
    const int rows = std::max(1, static_cast<int>(frames.y));
    const int tiles = std::max(1, static_cast<int>(frames.x * frames.y));
    const int a = random.range(0, tiles);
    const int column = a % columns;
    const int row = a / rows;  // by the row count, which for a square sheet is row-major order
    if (auto filter = object().getComponent<MeshFilter>()) {
        if (Ref<Mesh> mesh = filter->mesh()) {
            std::vector<glm::vec2> uv;
            // On a 4 by 4 sheet a draw of 6 gives column 2 and row 1, so the corner (1, 1) maps to
            // (0.75, 0.5). Four coordinates are written in the order of quadUVs, so the mesh is
            // taken to have four vertices in that order.
            for (const glm::vec2& corner : quadUVs)
                uv.push_back({(column + corner.x) / columns, (row + corner.y) / rows});
            mesh->setUV(std::move(uv));
        }
    }
    if (randomRotation)
        transform().setRotation(transform().rotation() *
                                glm::angleAxis(glm::radians(random.range(0.0f, 360.0f)), glm::vec3(0, 0, 1)));
    life = lifetime;
    // The percentage is the final part of the life spent fading: a lifetime of 10 s and 20 percent
    // gives 2 s, and with 1 s left the alpha is one half.
    fadeout = fadeoutpercent * lifetime / 100;
    color.a = orgAlpha;
    paint();
    // A fade left over from an earlier use would run beside the new one, and both would take time
    // from the same life.
    if (fading_.running()) stopRoutine(fading_);
    fading_ = startRoutine(fade());
}

void BulletHoleDecal::paint() {
    if (!spriteRenderer) return;
    if (Ref<Material> m = spriteRenderer->material()) m->setColor("_TintColor", color);
}

Routine BulletHoleDecal::fade() {
    while (life > 0) {
        co_await nextFrame();
        life -= runtime().deltaTime();
        color.a = alphaFor(orgAlpha, life, fadeout);
        paint();
    }
    // Goes through CachedObject, not a plain destroy, so that the decal can be handed out again.
    CachedObject::Destroy(object(), 0);
}

// ---- Lightning beam ----

std::span<const std::pair<std::string_view, LightningScript::PositionType>>
EnumNames<LightningScript::PositionType>::list() {
    static constexpr std::array<std::pair<std::string_view, LightningScript::PositionType>, 2> names{
        {{"TargetVector", LightningScript::PositionType::TargetVector},
         {"TargetTransform", LightningScript::PositionType::TargetTransform}}};
    return names;
}

void LightningScript::describe(Type<LightningScript>& type) {
    type.field("lightningTex", &LightningScript::lightningTex)
        .field("deltaTime", &LightningScript::deltaTime)
        .field("startPosType", &LightningScript::startPosType)
        .field("endPosType", &LightningScript::endPosType)
        .field("startPosTransform", &LightningScript::startPosTransform, true)
        .field("endPosTransform", &LightningScript::endPosTransform, true)
        .field("startPosVector", &LightningScript::startPosVector)
        .field("endPosVector", &LightningScript::endPosVector)
        .message("SetBulletTrace", &LightningScript::SetBulletTrace);
}

// The setters may be called before onStart, so each of them comes through here by way of setPoint.
// The flag is set before the lookup, so a missing line is not searched for again. Two positions
// are ensured because setPoint writes to indices 0 and 1.
void LightningScript::Init() {
    if (initialized) return;
    initialized = true;
    line = object().getComponent<LineRenderer>();
    if (line && line->positionCount() < 2) line->setPositionCount(2);
}

// The start only takes the line: a beam is placed by its setters, and an end that follows an
// object catches up with it each frame.
void LightningScript::onStart() { Init(); }

void LightningScript::setPoint(int index, glm::vec3 point) {
    Init();
    if (line) line->setPosition(index, point);
}

void LightningScript::SetMaterialTile() {
    auto renderer = object().getComponent<Renderer>();
    if (!renderer) return;
    // The horizontal tiling equals the beam's length, so the pattern repeats once per metre
    // instead of stretching: a 7 m beam shows 7 repeats. It reads the stored end vectors, so these
    // must be updated before the call.
    if (Ref<Material> m = renderer->material())
        m->textureScale = {glm::distance(startPosVector, endPosVector), 1};
}

void LightningScript::SetSource(Object& followed) {
    startPosType = PositionType::TargetTransform;
    startPosTransform = followed;
    // The vector is kept up to date even while an object is followed, because it is the place the
    // end falls back to when that object disappears.
    startPosVector = followed.transform().position();
    setPoint(0, startPosVector);
    SetMaterialTile();
}

void LightningScript::SetSource(glm::vec3 point) {
    startPosType = PositionType::TargetVector;
    startPosVector = point;
    setPoint(0, point);
    SetMaterialTile();
}

void LightningScript::SetDestination(Object& followed) {
    endPosType = PositionType::TargetTransform;
    endPosTransform = followed;
    endPosVector = followed.transform().position();
    setPoint(1, endPosVector);
    SetMaterialTile();
}

void LightningScript::SetDestination(glm::vec3 point) {
    endPosType = PositionType::TargetVector;
    endPosVector = point;
    setPoint(1, point);
    SetMaterialTile();
}

void LightningScript::SetBulletTrace(glm::vec3 end) {
    // The source is fixed at the object's position at this moment; it does not follow the object
    // afterwards.
    SetSource(transform().position());
    SetDestination(end);
}

// Returns true only when a living object has just moved its end, which tells onUpdate to redo the
// tiling. When the object is lost, the tiling is done here and the end becomes a fixed point, so
// the next frames skip this work.
bool LightningScript::followEnd(int index, PositionType& kind, Ref<Object>& followed, glm::vec3& point) {
    if (kind != PositionType::TargetTransform) return false;
    if (!followed) {
        // The followed object is gone: the end stays where it was last seen.
        kind = PositionType::TargetVector;
        setPoint(index, point);
        SetMaterialTile();
        return false;
    }
    point = followed->transform().position();
    setPoint(index, point);
    return true;
}

void LightningScript::onUpdate() {
    const float now = runtime().time();
    // The deltaTime here is the component's own field, the pause between texture changes, not the
    // frame time. The check for an empty list keeps the random index below from having nothing to
    // point at.
    if (now - lastChange > deltaTime && !lightningTex.empty()) {
        auto renderer = object().getComponent<Renderer>();
        const Ref<Texture>& tex = lightningTex[static_cast<std::size_t>(
            effectRandom(runtime()).range(0, int(lightningTex.size())))];
        if (renderer)
            if (Ref<Material> m = renderer->material()) m->setTexture("_MainTex", tex);
        lastChange = now;
    }
    // Both results are stored before they are combined; calling followEnd inside the || would
    // leave the second end behind whenever the first one moved.
    const bool a = followEnd(0, startPosType, startPosTransform, startPosVector);
    const bool b = followEnd(1, endPosType, endPosTransform, endPosVector);
    if (a || b) SetMaterialTile();
}

// ---- Lightning sphere ----

void LightningSphereScript::describe(Type<LightningSphereScript>& type) {
    type.field("rotationSpeed", &LightningSphereScript::rotationSpeed)
        .field("scaleSpeed", &LightningSphereScript::scaleSpeed)
        .field("lifeTime", &LightningSphereScript::lifeTime);
}

void LightningSphereScript::onStart() { startTime = runtime().time(); }

void LightningSphereScript::onUpdate() {
    const float dt = runtime().deltaTime();
    // Multiplying on the left turns the sphere about the vertical world axis, however it is
    // tilted.
    transform().setRotation(glm::angleAxis(glm::radians(rotationSpeed * dt), glm::vec3(0, 1, 0)) *
                            transform().rotation());
    // Growth builds on the current size, so it compounds over time; a negative scaleSpeed shrinks
    // the sphere.
    transform().setLocalScale(transform().localScale() * (1 + scaleSpeed * dt));
    if (auto renderer = object().getComponent<Renderer>()) {
        if (Ref<Material> m = renderer->material()) {
            Color c = m->color();
            // The clamp holds the alpha at 0 once lifeTime has passed. This only makes the sphere
            // invisible and does not remove it.
            c.a = lifeTime > 0 ? std::clamp(1 - (runtime().time() - startTime) / lifeTime, 0.0f, 1.0f) : 0;
            m->setColor(c);
        }
    }
}

// ---- Hit burst ----

void g4_HL_WFX::describe(Type<g4_HL_WFX>& type) {
    type.field("flashHit", &g4_HL_WFX::flashHit, true)
        .field("sparksHit", &g4_HL_WFX::sparksHit, true)
        .field("starsHit", &g4_HL_WFX::starsHit, true);
}

// A single burst at start; each of the three emitters is optional and draws its own particle
// count.
void g4_HL_WFX::onStart() {
    Random& random = effectRandom(runtime());
    if (flashHit) flashHit->emit(random.range(12, 16));
    if (sparksHit) sparksHit->emit(random.range(30, 40));
    if (starsHit) starsHit->emit(random.range(60, 80));
}

// ---- Explosion debris ----

void ExplosionTrailScript::describe(Type<ExplosionTrailScript>& type) {
    type.field("speed", &ExplosionTrailScript::speed)
        .field("timeOfLife", &ExplosionTrailScript::timeOfLife)
        .field("gravitation", &ExplosionTrailScript::gravitation);
}

void ExplosionTrailScript::onStart() {
    startTime = runtime().time();
    dir = effectRandom(runtime()).onUnitSphere();
}

void ExplosionTrailScript::onUpdate() {
    // A timeOfLife of 0 counts as already run out, which leaves only the downward motion.
    const float t = timeOfLife > 0 ? (runtime().time() - startTime) / timeOfLife : 1;
    if (t <= 0) return;
    // The outward speed falls linearly, to half at t = 0.5, while gravitation is a steady downward
    // speed and not an acceleration.
    transform().translate((dir * speed * (1 - t) - glm::vec3(0, 1, 0) * gravitation) * runtime().deltaTime());
}

// ---- Dead body fade ----

void DieEffectScipt::describe(Type<DieEffectScipt>& type) {
    type.field("startEffect", &DieEffectScipt::startEffect)
        .field("effectLength", &DieEffectScipt::effectLength)
        .field("dieEffectMaterial", &DieEffectScipt::dieEffectMaterial, true);
}

void DieEffectScipt::onStart() {
    startEffectTime = runtime().time() + startEffect;
    renderers.clear();
    // Only solid and skinned meshes are collected, so lines, particles and other renderers on the
    // body are left out of the fade.
    for (const Ref<Renderer>& r : object().getComponentsInChildren<Renderer>())
        if (dynamic_cast<MeshRenderer*>(r.tryGet()) || dynamic_cast<SkinnedMeshRenderer*>(r.tryGet()))
            renderers.push_back(r);
    bones = object().getComponentsInChildren<Rigidbody>();
}

void DieEffectScipt::onUpdate() {
    const float now = runtime().time();
    if (now < startEffectTime) return;
    // Runs once, on the first update after the delay: the bones lose gravity and get a slight
    // random lift and spin, so the body floats. Fading begins with the following update.
    if (!effectStarted) {
        effectStarted = true;
        Random& random = effectRandom(runtime());
        for (const Ref<Rigidbody>& bone : bones) {
            if (!bone) continue;
            bone->setUseGravity(false);
            // A velocity change ignores mass, so heavy and light bones drift alike.
            bone->addForce(glm::vec3(0, 1, 0) * random.value() * 0.5f, ForceMode::VelocityChange);
            bone->addTorque(random.insideUnitSphere(), ForceMode::VelocityChange);
        }
        for (const Ref<Renderer>& r : renderers)
            if (r && dieEffectMaterial)
                if (Ref<Material> m = r->material()) m->setShader(dieEffectMaterial->shader());
        return;
    }
    // With an effectLength of 2, half a second into the effect gives an alpha of 0.75. A length of
    // 0 makes the body transparent at once.
    const float alpha = effectLength > 0 ? 1 - (now - startEffectTime) / effectLength : 0;
    for (const Ref<Renderer>& r : renderers) {
        if (!r) continue;
        if (Ref<Material> m = r->material()) {
            Color c = m->color("_Color");
            c.a = alpha;
            m->setColor("_Color", c);
        }
    }
}

// ---- Level-up fireworks ----

void LevelUpEffectScript::describe(Type<LevelUpEffectScript>& type) {
    type.field("fireWorks", &LevelUpEffectScript::fireWorks, true)
        .field("radius", &LevelUpEffectScript::radius)
        .field("time", &LevelUpEffectScript::time)
        .field("numFireWorks", &LevelUpEffectScript::numFireWorks);
}

void LevelUpEffectScript::onUpdate() {
    const float now = runtime().time();
    if (now <= nextFireWorkTime) return;
    Random& random = effectRandom(runtime());
    if (fireWorks)
        runtime().instantiate(fireWorks.get(), transform().position() + random.insideUnitSphere() * radius,
                              glm::quat(1, 0, 0, 0));
    // The number sets the pace and is not a limit: a time of 3 with 6 fireworks gives 0.5 s, which
    // the random factor spreads to between 0.35 and 0.65 s. With no positive number, time itself
    // is the interval, which avoids dividing by zero.
    const float interval = numFireWorks > 0 ? time / static_cast<float>(numFireWorks) : time;
    nextFireWorkTime = now + random.range(0.7f, 1.3f) * interval;
}

}  // namespace vexa
