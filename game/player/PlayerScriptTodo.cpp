// Concerns of the avatar that are not built yet. Each definition here leaves this file when its
// concern's own source file arrives.
#include "engine/scene/Type.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/DamageMessage.h"

namespace vexa {

// TODO(combat): appearance, weapons, quick slots, shots, damage, death, spawn, sync and chat.
void PlayerScript::describeAppearance(Type<PlayerScript>&) {}
// The parameter stays unnamed because nothing is registered through it, so this concern adds no
// messages to the type's table.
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
void PlayerScript::followObserved() {}
// Stores the index as given, without a range test: a caller that goes on to index the kFastSlots
// entries of _inventory has to keep it within 0..9.
void PlayerScript::ChoseFastInventar(int num) { chosenFastInventar = num; }
void PlayerScript::ChoseFastInventarWheel(int shift) { (void)shift; }
void PlayerScript::PickupItemTrigger() {}
// Records only the id and skin; _cw, weaponGOScript and the ammunition vectors keep their earlier
// values.
void PlayerScript::ChangeWeapon(int numWeapon, int numSkin) {
    currentWeapon = numWeapon;
    currentWeaponSkin = numSkin;
}
void PlayerScript::RedrawWeapon() {}
void PlayerScript::ReloadGun() {}
void PlayerScript::CompleteReload() {}
void PlayerScript::CreateShot(glm::vec3 rayOrigin, glm::vec3 rayDirection, int numWeapon) {
    (void)rayOrigin, (void)rayDirection, (void)numWeapon;
}
void PlayerScript::CreateEmptyClipEvent(int numWeapon) { (void)numWeapon; }
void PlayerScript::UseGrenade() {}
// Takes the damage straight off health, without consulting armor or team rules, and sets the dead
// flag itself instead of going through Die.
void PlayerScript::ApplyDamage(const DamageMessage& dm) {
    // Later hits are ignored, so health keeps the value the fatal hit left.
    if (dead) return;
    health -= dm.damage;
    // Exactly zero counts as dead, and health is not clamped: 30 health less a hit of 45 stays at
    // -15.
    if (health <= 0) dead = true;
}
// The reference is always empty, so callers must test it before use.
Ref<Object> PlayerScript::weaponGO() const { return {}; }
void PlayerScript::PlayerDressSkin() {}
void PlayerScript::ChatMessage(const std::string& message) { (void)message; }
void PlayerScript::Spawn() {}
void PlayerScript::Respawn() {}
void PlayerScript::BecomeDead() {}
// Changes the local field only; nothing is sent to other clients.
void PlayerScript::SetTeam(int _team) { team = _team; }
void PlayerScript::dressView(bool thirdPerson) { (void)thirdPerson; }

void PlayerScript::ShowName(bool p) { (void)p; }
// The comma expression yields its last operand, so the count is 0 for any item.
int PlayerScript::itemCnt(int itemNum, int itemNN) { return (void)itemNum, (void)itemNN, 0; }
// Refuses every slot, which agrees with the zero count from itemCnt.
bool PlayerScript::canUse(const FastInventar& fi) { return (void)fi, false; }
void PlayerScript::SynhronizePlayer() {}
void PlayerScript::SynhronizePlayerTab() {}
void PlayerScript::Ghetto() {}
void PlayerScript::ChatPlayerMessage(const std::string& message, bool team) { (void)message, (void)team; }
// used by hud: the team choice kills the avatar before it changes side.
void PlayerScript::Die(int id_killer, int myPoints, bool isHeadshot, std::int16_t weaponType,
                       std::int16_t damage) {
    (void)id_killer, (void)myPoints, (void)isHeadshot, (void)weaponType, (void)damage;
}

}  // namespace vexa
