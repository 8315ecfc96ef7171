/*
 * Registers the monster types with the scene's type registry, bases before the types derived from
 * them, and pulls in the player types when `Pawn` is not there yet. A repeated call changes
 * nothing.
 */
#include "game/monsters/Registration.h"

#include "engine/scene/Type.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/monsters/AutoCanon.h"
#include "game/monsters/GhostScript.h"
#include "game/monsters/KillDummy.h"
#include "game/monsters/MonsterScript.h"
#include "game/monsters/MonsterSpawns.h"
#include "game/monsters/TrapScript.h"
#include "game/player/Pawn.h"
#include "game/player/Registration.h"

namespace vexa {

void registerMonsterTypes(TypeRegistry& types) {
    // `MonsterScript` stands for the whole set: once it is found, the rest counts as registered,
    // so a new type belongs below this check.
    if (types.find<MonsterScript>()) return;
    // `Pawn` is named as a base below, so it has to be known first. The player registration may
    // already have run, hence the test.
    if (!types.find<Pawn>()) registerPlayerTypes(types);
    types.add<MonsterScript, Pawn>("MonsterScript");
    types.add<ZombieScript, MonsterScript>("ZombieScript");
    types.add<DogScript, MonsterScript>("DogScript");
    types.add<ShootMonsterScript, MonsterScript>("ShootMonsterScript");
    types.add<KamikazeScript, MonsterScript>("KamikazeScript");
    types.add<BotScript, MonsterScript>("BotScript");
    types.add<MonsterWeaponScript>("MonsterWeaponScript");
    types.add<GhostScript>("GhostScript");
    types.add<KillDummy, Pawn>("KillDummy");
    types.add<TrapScript>("TrapScript");
    types.add<AutoCanon, Pawn>("AutoCanon");
    types.add<SummonMonsterScript>("SummonMonsterScript");
    // The session holder's monster table, which content fills.
    if (!types.find<ObjectsHolderScript::MonsterDesc>())
        types.addRecord<ObjectsHolderScript::MonsterDesc>("MonsterDesc");
}

}  // namespace vexa
