// Concerns of the avatar that are not built yet. Each definition here leaves this file when its
// concern's own source file arrives.
#include "engine/scene/Type.h"
#include "game/player/PlayerScript.h"

namespace vexa {

// TODO(player): lifecycle, movement, actions, vehicles, aim, overlays and cameras.
void PlayerScript::describeMovement(Type<PlayerScript>&) {}
void PlayerScript::describeVehicles(Type<PlayerScript>&) {}
void PlayerScript::describeAim(Type<PlayerScript>&) {}
void PlayerScript::describeOverlays(Type<PlayerScript>&) {}
void PlayerScript::describeCameras(Type<PlayerScript>&) {}
void PlayerScript::onCreate() {}
void PlayerScript::onStart() {}
void PlayerScript::onUpdate() {}
void PlayerScript::onLateUpdate() {}
void PlayerScript::onDestroy() {}
void PlayerScript::onGui() {}

// TODO(combat): appearance, weapons, quick slots, shots, damage, death, spawn, sync and chat.
void PlayerScript::describeAppearance(Type<PlayerScript>&) {}
void PlayerScript::describeWeapons(Type<PlayerScript>&) {}
void PlayerScript::describeItems(Type<PlayerScript>&) {}
void PlayerScript::describeShots(Type<PlayerScript>&) {}
void PlayerScript::describeDamage(Type<PlayerScript>&) {}
void PlayerScript::describeDeath(Type<PlayerScript>&) {}
void PlayerScript::describeSpawn(Type<PlayerScript>&) {}
void PlayerScript::describeSync(Type<PlayerScript>&) {}
void PlayerScript::describeChat(Type<PlayerScript>&) {}
void PlayerScript::DamageOther(Ref<Pawn> pawn) { (void)pawn; }
void PlayerScript::onTriggerEnter(Ref<Collider> other) { (void)other; }
void PlayerScript::onTriggerExit(Ref<Collider> other) { (void)other; }
void PlayerScript::onObserve(ObservedStream& stream, const MessageInfo& info) {
    (void)stream;
    (void)info;
}

}  // namespace vexa
