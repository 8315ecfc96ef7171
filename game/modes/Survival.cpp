/*
 * Runs the survival round on each client, followed by the marker through which a fallen player is
 * revived. BeginGame places the local player and sets the end of the clock; after that onUpdate
 * ends the round, calls ghosts and lets MonsterCreate top up this client's monsters, while loot
 * boxes and transport are left to the master client. Repeated work is paced on runtime().time(),
 * but the round's start and end are kept on realtimeSinceStartup, so the two clocks must not be
 * mixed. A restart goes through ReloadParams, which relies on the monster list of the last
 * MonsterCreate scan.
 */
#include "game/modes/Survival.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/physics/Colliders.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widgets.h"
#include "game/account/InventoryScript.h"
#include "game/core/GameUtils.h"
#include "game/core/Vexa.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/NetworkObjectScript.h"
#include "game/modes/ModeCommon.h"
#include "game/player/Pawn.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/WeaponWorld.h"

namespace vexa {

void Survival::describe(Type<Survival>& type) {
    type.field("MaxMonsterInGame", &Survival::MaxMonsterInGame, true)
        .message("MonsterDead", &Survival::MonsterDead);
}

void Survival::BeginGame() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) return;
    if (bcs->battleCamera) bcs->battleCamera->setActive(false);
    respawnPlace = glm::vec3(0);
    if (Object* spawn = modes::randomTagged(runtime(), "Respawn", bcs->random()))
        respawnPlace = spawn->transform().position();
    bcs->ps = bcs->CreatePlayer(respawnPlace, glm::quat(1, 0, 0, 0));
    VexaScreen::setLockCursor(true);
    bcs->setGameProcess(GameProcess::game);
    if (hud && hud->sm) hud->sm->object().setActive(true);
    // The current time is cut to whole seconds: begun at 12.8 with a limit of 600 seconds, the
    // round ends at 612.
    bcs->gameEndTime = static_cast<std::int32_t>(runtime().realtimeSinceStartup()) + bcs->_gameMaxTime;
}

void Survival::onStart() {
    modes::showTimer(hud.tryGet(), true);
    if (hud && hud->SurvivalPoints) {
        hud->SurvivalPoints->object().setActive(true);
        if (Object* parent = hud->SurvivalPoints->object().parent()) parent->setActive(true);
    }
    static Random fallback;
    Random& random = Vexa::BCS ? Vexa::BCS->random() : fallback;
    const float now = runtime().time();
    randomEmergenceGhostTime = now + static_cast<float>(random.range(RangeMinRnd, RangeMaxRnd));
    chestAwakeTime = now + 20;
    const std::vector<modes::WaveKind> kinds = modes::monsterKinds();
    for (std::size_t i = 0; i < CommonMonsterCountWave.size(); ++i)
        CommonMonsterCountWave[i] = modes::waveTotal(kinds, static_cast<std::int32_t>(i));
}

void Survival::onUpdate() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) return;
    // Worked out anew on each update, even before the game runs, so the share follows players who
    // join or leave.
    MaxLocalMonster = modes::survivalLocalLimit(MaxMonsterInGame, bcs->currentNumPlayers);
    if (bcs->gameProcess() != GameProcess::game) return;
    UpdateHUD();
    PlayerScript* avatar = bcs->ps.tryGet();
    if (!avatar) return;
    // Goes by the room's counts and not by the local avatar: with 3 players the round is lost once
    // all 3 are dead together, and a dead player's client plays on until then.
    if (bcs->currentNumDeadPlayers == bcs->currentNumPlayers) {
        bcs->EndGame(EndGameType::lose, true);
        return;
    }
    const float now = runtime().time();
    if (runtime().realtimeSinceStartup() > bcs->gameEndTime) {
        modes::placeBonuses(*bcs);
        EndGame(true);
    }
    if (now > randomEmergenceGhostTime) {
        // The next time is drawn whether or not a ghost came: a player hurt 10 seconds ago misses
        // this turn and waits another 60 to 180 seconds for the next.
        if (now - avatar->lastDamageTime >= betweenLastDamage && bcs->NO) bcs->NO->SpawnGhost();
        randomEmergenceGhostTime = now + static_cast<float>(bcs->random().range(RangeMinRnd, RangeMaxRnd));
    }
    MonsterCreate();
    if (modes::isMasterClient(runtime())) {
        bcs->TransportRespawnTick();
        if (now > chestAwakeTime) {
            modes::refreshNextBox(runtime(), BoxCount);
            chestAwakeTime = now + static_cast<float>(bcs->random().range(20, 30));
        }
    }
}

void Survival::UpdateHUD() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    const float now = runtime().time();
    if (!bcs || now < nextHUD) return;
    nextHUD = now + 1;
    modes::updateTimer(hud.tryGet(), runtime());
    // The standing needs the local avatar; a spectator sees only the clock.
    const PlayerScript* avatar = bcs->ps.tryGet();
    if (!avatar || !hud || !hud->SurvivalPoints) return;
    std::int32_t best = 0, ahead = 0;
    // Counts strictly higher scores, so equal players share a place. With 50 points against 80, 50
    // and 20, one player is ahead and the label gets 50 - 80 = -30; with 90 against the same three
    // it gets 10. Alone, best stays 0 and the difference is the whole score.
    for (const auto& row : bcs->playersInfo) {
        if (row.ps.tryGet() != avatar) best = std::max(best, row.Score);
        if (row.Score > avatar->score) ++ahead;
    }
    hud->SurvivalPoints->setText(modes::standingLabel(ahead, bcs->playersInfo.size(), avatar->score - best));
}

void Survival::MonsterCreate() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    const float now = runtime().time();
    // The added 1 shortens the default gap of 2 to one second: after a check at 10.0, a call at
    // 10.5 gives 1.5 and returns, while 11.0 gives 2 and goes on.
    if (!bcs || now + 1 - lastCheckMonstersTime < lastCheckMonstersDeltaTime) return;
    monsters.clear();
    monstersScript.clear();
    for (Object* o : runtime().findAllWithTag("Monster")) {
        monsters.emplace_back(o);
        // Kept index for index with monsters; an object without a Pawn leaves an empty entry that
        // ReloadParams passes over.
        monstersScript.push_back(o->getComponent<Pawn>());
    }
    const std::int32_t own = modes::ownMonsterCount(runtime());
    if (own > MaxLocalMonster) return;
    const double elapsed = runtime().realtimeSinceStartup() - bcs->gameStartTime;
    const std::int32_t w = modes::survivalWave(elapsed, bcs->_gameMaxTime);
    const std::vector<modes::WaveKind> kinds = modes::monsterKinds();
    Random& random = bcs->random();
    // Fills the gap in one go and draws a kind for each monster: with 4 of its own and a limit of
    // 6, this client creates two.
    for (std::int32_t i = own; i < MaxLocalMonster && !kinds.empty(); ++i) {
        const std::size_t kind = modes::survivalKind(kinds, w, [&] { return random.value(); });
        glm::vec3 position;
        glm::quat rotation;
        // A level without monster points gets none; the check keeps its pace.
        if (!modes::randomMonsterPoint(random, position, rotation)) break;
        modes::createMonster(runtime(), kinds[kind].name, position, rotation);
    }
    lastCheckMonstersTime = now;
}

Routine Survival::_EndRoundAndRestart() {
    co_await seconds(0.1f);
    ReloadParams();
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) co_return;
    bcs->setGameProcess(GameProcess::game);
    bcs->gameEndTime = static_cast<std::int32_t>(runtime().realtimeSinceStartup()) + bcs->_gameMaxTime;
    // Both ends of the clock have to move: gameEndTime drives the timer, but MonsterCreate
    // measures the wave from gameStartTime, so without this line the new round would carry on with
    // late waves.
    bcs->gameStartTime = static_cast<float>(runtime().realtimeSinceStartup());
    if (PlayerScript* avatar = bcs->ps.tryGet())
        if (Object* spawn = modes::randomTagged(runtime(), "Respawn", bcs->random()))
            avatar->SurvivalRespawn(spawn->transform().position());
}

void Survival::ReloadParams() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    PlayerScript* avatar = bcs ? bcs->ps.tryGet() : nullptr;
    if (!avatar) return;
    auto* net = runtime().service<RoomNet>();
    for (const Ref<Pawn>& m : monstersScript)
        if (m && m->type == 0 && net) net->destroy(m->object());
    avatar->frags = 0;
    avatar->score = 0;
    avatar->deadTimes = 0;
    avatar->saves = 0;
    if (Vexa::IS) Vexa::IS->resetInventory();
    avatar->RestoreInventory(true);
    if (bcs->NO) bcs->NO->ResetItems();
    BoxCount = 0;
    std::vector<Ref<TestRespawnWeapons>> boxes = runtime().findAll<TestRespawnWeapons>();
    for (std::size_t i = 0; i + 1 < boxes.size(); ++i)
        if (boxes[i]) boxes[i]->ChangeItemState(-1);
    avatar->SynhronizePlayer();
}

void Survival::RoundEnd() {
    auto* net = runtime().service<RoomNet>();
    if (!net || !net->client().inRoom() || !net->client().isMaster()) return;
    RoomClient& client = net->client();
    // Copied first: destroying objects may change the player list while it is walked.
    const std::vector<RoomPlayer> players = client.players();
    for (const RoomPlayer& player : players) {
        client.removePlayerBufferedMessages(player.actor);
        client.destroyPlayerObjects(player.actor);
    }
}

// ---- Revive marker -------------------------------------------------------------------------------

void SurvivalRespawnScript::describe(Type<SurvivalRespawnScript>& type) {
    type.message("SetPlayerGO", &SurvivalRespawnScript::SetPlayerGO);
}

void SurvivalRespawnScript::SetPlayerGO(const Ref<Object>& player) {
    playerGO = player;
    ps = player ? player->getComponent<PlayerScript>() : Ref<PlayerScript>();
    if (ps)
        if (Ref<NetView> view = ps->view()) owner = view->owner();
    // Set even for an empty player: the next onUpdate then finds no playerGO and removes the
    // marker. Before this call the marker stays and ignores touches.
    initialized = true;
}

void SurvivalRespawnScript::onUpdate() {
    if (initialized && (!playerGO || !ps || !ps->dead)) {
        runtime().destroy(object());
        return;
    }
    // A marker that fell out of the level could not be touched, so it is put back on a respawn
    // point, or at the origin if there is none.
    if (transform().position().y < -100) {
        glm::vec3 to(0);
        static Random fallback;
        if (Object* spawn =
                modes::randomTagged(runtime(), "Respawn", Vexa::BCS ? Vexa::BCS->random() : fallback))
            to = spawn->transform().position();
        transform().setPosition(to);
    }
}

void SurvivalRespawnScript::onTriggerEnter(Ref<Collider> other) {
    if (!other || !initialized) return;
    Object& root = other->object().root();
    if (!root.compareTag("Player")) return;
    PlayerScript* rescuer = root.getComponentInChildren<PlayerScript>().tryGet();
    // Goes on just where the rescuer is the local avatar, so a touch seen by several clients
    // counts as one save.
    if (!rescuer || rescuer->dead || !Vexa::BCS || rescuer != Vexa::BCS->ps.tryGet()) return;
    PlayerScript* saved = ps.tryGet();
    if (!playerGO || !saved || saved == rescuer) return;
    const glm::vec3 at = transform().position();
    saved->SurvivalRespawn(at);
    modes::floatingText(runtime(), at + glm::vec3(0, 2, 0), modes::kWhite,
                        modes::text("you_saved", "You saved") + " " + saved->playerName, 22);
    auto& counters = Vexa::BCS->bonusCounters;
    // bonusCounters holds the count and the avatar's saves is a copy of it: 2 becomes 3 there
    // first, then on the player.
    counters.setSaves(counters.saves() + 1);
    rescuer->saves = counters.saves();
    rescuer->SynhronizePlayer();
    runtime().destroy(object());
}

}  // namespace vexa
