/*
 * Draws aiming and hit feedback over the match: a crosshair that eases to its spread, a ring of
 * markers pointing at where damage came from, screen markers for world points, and text that
 * floats facing the camera. Other code sets targets or calls the message methods, and the
 * per-frame updates turn that into positions and transparency. The damage ring reads the local
 * player from Vexa::BCS and rests while there is none.
 */
#include "game/hud/HUDAim.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/EffectRenderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widgets.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/PlayerScript.h"
#include "game/ui/Anchors.h"
#include "game/ui/Mox2UI.h"

namespace vexa {

// ---- Crosshair ------------------------------------------------------------------------------

void HUDCrosshair::describe(Type<HUDCrosshair>& type) {
    type.field("l", &HUDCrosshair::l, true)
        .field("r", &HUDCrosshair::r, true)
        .field("t", &HUDCrosshair::t, true)
        .field("b", &HUDCrosshair::b, true)
        .field("red", &HUDCrosshair::red, true)
        .field("spread", &HUDCrosshair::spread)
        .message("reset", &HUDCrosshair::reset)
        .message("DamageShow", &HUDCrosshair::DamageShow);
}

void HUDCrosshair::onStart() {
    if (l) spread = _spread = l->transform().localPosition().x;
}

// Sets target and current value together, so the crosshair jumps instead of easing; step then
// places the parts at once.
void HUDCrosshair::reset(float f) {
    spread = _spread = f;
    step(runtime().deltaTime());
}

void HUDCrosshair::DamageShow() {
    if (red) red->setActive(true);
    // A further hit pushes the end forward, so the red mark lasts 0.3 seconds from the latest one;
    // step switches it off.
    _redTime = runtime().time() + 0.3f;
}

void HUDCrosshair::step(float dt) {
    // Covers a share of the remaining distance each frame: at 60 frames a second about 13%, so
    // from 10 towards 40 the first step reaches 14. The limit of 1 keeps a long frame from
    // overshooting the target.
    _spread = _spread + (spread - _spread) * std::min(1.f, dt * 8);
    // Written as a negated comparison so that NaN fails it too; the second test catches infinity.
    // Without this a single bad value would stay in _spread for good.
    if (!(_spread >= kMinSpread) || !std::isfinite(_spread)) _spread = kMinSpread;
    float s = _spread;
    if (l) l->transform().setLocalPosition(glm::vec3(-s, 0, 0));
    if (r) r->transform().setLocalPosition(glm::vec3(s, 0, 0));
    if (t) t->transform().setLocalPosition(glm::vec3(0, s, 0));
    if (b) b->transform().setLocalPosition(glm::vec3(0, -s, 0));
    if (red && _redTime < runtime().time()) red->setActive(false);
}

void HUDCrosshair::onUpdate() { step(runtime().deltaTime()); }

// ---- Damage ring ----------------------------------------------------------------------------

void DamageSprite::Sprite::describe(Type<Sprite>& type) {
    type.field("Rotate", &Sprite::Rotate, true).field("sprite", &Sprite::sprite, true);
}

void DamageSprite::describe(Type<DamageSprite>& type) {
    type.field("damages", &DamageSprite::damages).field("damageDelay", &DamageSprite::damageDelay);
}

// Uses the ground plane only, ignoring height: a source on the player's local +z gives 90 degrees,
// one on +x gives 0.
float DamageSprite::angleFor(glm::vec3 local) { return glm::degrees(std::atan2(local.z, local.x)); }

void DamageSprite::turn(Sprite& entry) {
    if (!entry.Rotate || !Vexa::BCS || !Vexa::BCS->ps) return;
    // The hit is stored in world space and converted anew each frame, so its marker keeps pointing
    // at the source while the player turns.
    glm::vec3 p = Vexa::BCS->ps->transform().inverseTransformPoint(entry.lastDamagePos);
    entry.Rotate->transform().setLocalEulerAngles(glm::vec3(0, 0, angleFor(p)));
}

void DamageSprite::ShowDamageSprite(float lastDamageTime, glm::vec3 lastDamagePos) {
    if (!Vexa::BCS || !Vexa::BCS->ps || Vexa::BCS->ps->dead || damages.empty()) return;
    // The list can be changed from outside, so a stale index is brought back to the start.
    if (index < 0 || index >= static_cast<int>(damages.size())) index = 0;
    Sprite& entry = damages[static_cast<std::size_t>(index)];
    entry.lastDamageTime = lastDamageTime;
    entry.lastDamagePos = lastDamagePos;
    if (entry.Rotate) entry.Rotate->setActive(true);
    turn(entry);
    // The markers are used in rotation: with 4 of them, a fifth hit takes over the oldest.
    index = (index + 1) % static_cast<int>(damages.size());
}

void DamageSprite::onUpdate() {
    if (!Vexa::BCS || !Vexa::BCS->ps) return;
    float now = runtime().time();
    for (Sprite& entry : damages) {
        if (now - entry.lastDamageTime > damageDelay) {
            if (entry.Rotate) entry.Rotate->setActive(false);
            continue;
        }
        turn(entry);
        // Fades in a straight line: half a second into a delay of 2 gives 0.75. The hit times must
        // come from the same clock as now.
        if (entry.sprite) entry.sprite->setAlpha(1 - (now - entry.lastDamageTime) / damageDelay);
    }
}

// ---- Point markers --------------------------------------------------------------------------

void HUDPoints::describe(Type<HUDPoints>& type) {
    type.field("item", &HUDPoints::item, true).message("Remove", &HUDPoints::Remove);
}

void HUDPoints::Remove() {
    list.clear();
    for (const Ref<Object>& p : uipoints)
        if (p) p->setActive(false);
}

// Moves a point along its line from the centre out to the buffered border, even if it was inside.
// On 800x600 with a buffer of 50, (500, 300) lies 100 right of the centre and ends at (750, 300).
// The exact centre has no direction and stays.
glm::vec3 HUDPoints::ScreenPointEdgeClamp(glm::vec2 screenPos, float edgeBuffer, glm::vec2 screen) {
    glm::vec2 centre = screen * 0.5f;
    glm::vec2 d = screenPos - centre;
    glm::vec2 half = centre - glm::vec2(edgeBuffer);
    if (d.x == 0 && d.y == 0) return glm::vec3(centre, 0);
    float sx = d.x != 0 ? half.x / std::fabs(d.x) : INFINITY;
    float sy = d.y != 0 ? half.y / std::fabs(d.y) : INFINITY;
    float s = std::min(sx, sy);
    return glm::vec3(centre + d * s, 0);
}

void HUDPoints::onUpdate() {
    if (!hasList) return;  // nobody has written points yet
    // A changed count discards all markers, and the loop below makes new ones. Every child of this
    // object goes with them, so nothing else should be kept under it.
    if (uipoints.size() != list.size()) {
        uipoints.assign(list.size(), Ref<Object>());
        VGUITools::removeAllChildren(object(), true);
    }
    glm::vec2 screen = glm::vec2(Mox2UI::screenPixels());
    for (std::size_t i = 0; i < list.size(); ++i) {
        glm::vec3 p = list[i];
        if (p.z < 0) p = -p;
        // std::clamp needs its lower bound to be no greater than its upper one, so on a screen
        // under 20 pixels wide the upper bound is raised to 10.
        p.x = std::clamp(p.x, 10.f, std::max(10.f, screen.x - 10));
        p.y = std::clamp(p.y, 10.f, std::max(10.f, screen.y - 10));
        if (!uipoints[i] && item) {
            Object& m = runtime().instantiate(*item, glm::vec3(0), glm::quat(1, 0, 0, 0), &object());
            uipoints[i] = Ref<Object>(&m);
        }
        if (!uipoints[i]) continue;
        uipoints[i]->setActive(true);
        uipoints[i]->transform().setLocalPosition(Mox2UI::ScreenPoint(p));
    }
}

// ---- Floating text --------------------------------------------------------------------------

void PointTextScript::describe(Type<PointTextScript>& type) {
    type.field("flyUp", &PointTextScript::flyUp)
        .field("mainCamera", &PointTextScript::mainCamera, true)
        .field("lifeTime", &PointTextScript::lifeTime)
        .message("SetText", &PointTextScript::SetText);
}

void PointTextScript::SetText(const Arg& obj) {
    if (obj.isText()) {
        text_ = obj.toText();
    } else if (obj.isList()) {
        // Of a list only the fifth element is shown; a shorter list leaves the text unchanged.
        const Arg::List& list = obj.toList();
        if (list.size() < 5) return;
        const Arg& v = list[4];
        text_ = v.isText() ? v.toText() : v.describe();
    } else {
        return;
    }
    if (Ref<TextMesh> mesh = object().getComponentInChildren<TextMesh>(true)) mesh->text = text_;
}

void PointTextScript::onStart() {
    if (!mainCamera) mainCamera = Ref<Object>(runtime().findWithTag("MainCamera"));
    // A lifetime of zero or less leaves the text until something else removes it.
    if (lifeTime > 0) object().destroy(lifeTime);
}

void PointTextScript::onLateUpdate() {
    if (!mainCamera) return;
    if (flyUp) transform().translate(glm::vec3(0, runtime().deltaTime(), 0));
    transform().lookAt(mainCamera->transform().position());
    // lookAt turns the text's front axis to the camera, and the half turn about y brings its
    // readable side round. As lookAt sets the rotation anew each frame, the half turns do not add
    // up.
    transform().setRotation(transform().rotation() * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
}

}  // namespace vexa
