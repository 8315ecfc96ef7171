/*
 * Implements four small scene components: a shared pick-up, a flickering light, a sprite turned to
 * the camera and a constant spin. The pick-up works by messages, OnTouch on the toucher's client
 * and _Touch on the others, while the rest do their work in onUpdate.
 */
#include "game/match/SmallMatchComponents.h"

#include <cmath>

#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/GameUtils.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/MagicItem.h"

namespace vexa {

const MessageInfo PMI::Def{};

void NetworkItem::describe(Type<NetworkItem>& type) {
    type.message("OnTouch", &NetworkItem::OnTouch).roomMessage("_Touch", &NetworkItem::_Touch);
}

void NetworkItem::OnTouch(Ref<PlayerScript> player) {
    if (_touched || !player) return;
    auto view = player->object().getComponent<NetView>();
    if (!view || !view->isMine()) return;
    // The message goes to the others only, so the toucher runs _Touch directly. Whichever client
    // owns the item then removes it, be it the toucher or a receiver.
    sendRoomMessage("_Touch", Target::Others);
    _Touch(PMI::Def);
    if (Ref<MagicItem> item = object().getComponent<MagicItem>()) item->Use(player);
    _touched = true;
}

void NetworkItem::_Touch(const MessageInfo&) {
    _touched = true;
    if (!isMine()) return;
    // Inside a room the removal goes through the network client; outside one the object is
    // destroyed locally.
    if (auto* net = runtime().service<RoomNet>(); net && net->client().inRoom())
        net->destroy(object());
    else
        runtime().destroy(object());
}

void TorchLightScript::describe(Type<TorchLightScript>& type) {
    type.field("i0", &TorchLightScript::i0, true)
        .field("a1", &TorchLightScript::a1, true)
        .field("f1", &TorchLightScript::f1, true)
        .field("a2", &TorchLightScript::a2, true)
        .field("f2", &TorchLightScript::f2, true);
}

// With the default fields the value is 1.2 at t = 0 and stays between 0.8 and 1.6, as the two
// amplitudes add up to 0.4 at most.
float TorchLightScript::intensityAt(float t) const {
    return i0 + a1 * std::sin(f1 * t) + a2 * std::sin(f2 * t);
}

void TorchLightScript::onUpdate() {
    if (auto light = object().getComponent<Light>()) light->setIntensity(intensityAt(runtime().time()));
}

void BillboardScript::describe(Type<BillboardScript>& type) { (void)type; }

void BillboardScript::onStart() {
    if (object().layer() == GameLayer::Editor) setEnabled(false);
}

void BillboardScript::onUpdate() {
    if (Ref<Camera> camera = Camera::main(runtime())) transform().lookAt(camera->transform().position());
}

void RotationPerFrame::describe(Type<RotationPerFrame>& type) {
    type.field("rotPerFrame", &RotationPerFrame::rotPerFrame, true);
}

void RotationPerFrame::onUpdate() {
    // Multiplying on the right turns the object about its own axes as they stand now, not about
    // its parent's.
    transform().setLocalRotation(transform().localRotation() * math::euler(rotPerFrame));
}

}  // namespace vexa
