// The start of each life: the place a dead avatar comes back at, the message that brings every
// instance of it back, and the reset of the per-life state.
#include "engine/base/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/account/InventoryScript.h"
#include "game/core/GameUtils.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDValues.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/NetworkObjectScript.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerRandom.h"
#include "game/player/PlayerScript.h"

namespace vexa {

namespace {

// The place of last resort: used when the scene has no fitting respawn point, or when the game
// mode is not one that Respawn looks up a place for.
const glm::vec3 kFallbackPlace(1, 40, 1);

// Picks one of the objects with this tag at random. An empty result tells the caller to try
// another tag or the fallback, and the early return also keeps the random draw from being asked
// for a number below 0.
std::optional<glm::vec3> randomPlaceTagged(const Runtime& runtime, std::string_view tag) {
    const std::vector<Object*> points = runtime.findAllWithTag(tag);
    if (points.empty()) return std::nullopt;
    const auto pick = playerRandom().below(static_cast<std::uint32_t>(points.size()));
    return points[pick]->transform().position();
}

}  // namespace

void PlayerScript::describeSpawn(Type<PlayerScript>& type) {
    // No From::owner here, since the room's master may also bring an avatar back; mayRespawnFrom
    // decides about the sender when the message arrives.
    type.roomMessage("_Respawn", &PlayerScript::_Respawn);
}

glm::vec3 PlayerScript::randomRespawnPlace() {
    return randomPlaceTagged(runtime(), "Respawn").value_or(kFallbackPlace);
}

// Chooses the place on the calling client and sends it, so that the instances of the avatar come
// back at the same point rather than each drawing its own.
void PlayerScript::Respawn() {
    freezed = false;
    glm::vec3 place = kFallbackPlace;
    runtime().setTimeScale(1);
    if (head) head->object().setActive(true);
    const GameMode mode = combat::gameMode();
    if (mode == GameMode::shooter || mode == GameMode::cooperative) {
        place = randomRespawnPlace();
    } else if (mode == GameMode::teams) {
        // Team 0 uses the red points and any other team the blue ones. A map without team points
        // falls back to the common ones, and one without those keeps the fallback place.
        std::optional<glm::vec3> found =
            randomPlaceTagged(runtime(), team == 0 ? "RespawnRed" : "RespawnBlue");
        if (!found) found = randomPlaceTagged(runtime(), "Respawn");
        if (found) place = *found;
        // The flag is given up before _Respawn runs, because _Respawn clears carryingTheFlag.
        LoseFlag(FlagState::onBase);
    }
    if (combat::room(runtime()))
        sendRoomMessage("_Respawn", Target::All, {Value(place)});
    else
        _Respawn(place, MessageInfo{});
}

// Same message as Respawn, but the caller names the place, so neither the game mode nor the tagged
// points matter.
void PlayerScript::SurvivalRespawn(glm::vec3 pos) {
    if (combat::room(runtime()))
        sendRoomMessage("_Respawn", Target::All, {Value(pos)});
    else
        _Respawn(pos, MessageInfo{});
}

// Accepts a direct call, any sender in the cooperative mode, and the avatar's owner. Beyond those
// it takes the sender that was master, and then just in the bomb game or while the match is
// restarting. With no match controller that last case is refused.
bool PlayerScript::mayRespawnFrom(const MessageInfo& info) const {
    if (info.isDirect() || combat::gameMode() == GameMode::cooperative) return true;
    Ref<NetView> myView = view();
    if (myView && info.sender == myView->owner()) return true;
    if (!info.senderWasMaster) return false;
    // The bomb mode brings its dead back after it has already set the phase of play.
    if (combat::gameType() == GameType::bomb) return true;
    const BattleControllerScript* bcs = combat::match();
    return bcs && bcs->gameProcess() == GameProcess::restart;
}

void PlayerScript::_Respawn(glm::vec3 position, const MessageInfo& info) {
    if (survivalRespawnGO) survivalRespawnGO->destroy();
    if (!mayRespawnFrom(info)) return;
    // An avatar without a network view counts as the local player's if it already had type 0.
    const bool own = isMine() || (view().isNone() && type == 0);
    UIHUD* hud = combat::hud();
    if (own && hud && hud->respawnBanner) hud->respawnBanner->object().setActive(false);
    if (head) head->object().setActive(true);
    dead = false;
    carryingTheFlag = false;
    health = maxHealth;
    armor = maxArmor;
    transform().setPosition(position);
    // The follow target moves along with the body. Left at the old place, it would make
    // followObserved pull a copy back to where it died.
    correctPlayerPos = position;
    correctPlayerRot = transform().rotation();
    for (const Ref<Renderer>& r : object().getComponentsInChildren<Renderer>(true)) r->setEnabled(true);

    // The id is read once before the branches and written back in both, so onlineId matches the
    // network view when there is one and stays as it was when there is none.
    const std::int32_t viewId = view() ? view()->id() : onlineId;
    // From here on type is 0 for the avatar played on this client and 1 for a copy. Spawn branches
    // on it, which is why it runs after this block.
    if (own || combat::offline(runtime())) {
        object().setLayer(GameLayer::ThisPlayer);
        type = 0;
        onlineId = viewId;
        if (BattleControllerScript* bcs = combat::match()) bcs->ps = Ref<PlayerScript>(this);
        SetView(false);
        combat::toMatch("PlayerRespawn");
        combat::toHolder("PlayerRespawn");
        if (cameraComp) cameraComp->setEnabled(true);
    } else {
        if (cameraComp) cameraComp->object().setActive(false);
        object().setLayer(GameLayer::Player);
        type = 1;
        onlineId = viewId;
        SetView(true);
    }
    runtime().setTimeScale(1);
    Spawn();
}

// Called from Spawn for the local avatar, so the counters cover one life. Without a match
// controller there is nothing to reset.
void PlayerScript::resetBonusCounters() {
    BattleControllerScript* bcs = combat::match();
    if (!bcs) return;
    // Through the setters, so the match controller hears each counter go back to 0.
    auto& c = bcs->bonusCounters;
    c.setKills(0), c.setHeadshots(0), c.setExplosions(0), c.setNearFights(0), c.setSaves(0);
    c.setSelfKill(0), c.setGrenades(0), c.setCapturedTheFlag(0), c.setDemonKilled(0), c.setFirstPlace(0);
    c.setMecanismPlaced(0), c.setMissionComplited(0), c.setPlacedItem(0), c.setSecondPlace(0);
    c.setThirdPlace(0), c.setSurvivalWave(0), c.setTransportKilled(0), c.setWinnerTeam(0);
    c.setZombieExplosion(0), c.setZombieKill(0);
}

void PlayerScript::Spawn() {
    lastShotTime = 0;
    lastUpdateTime = runtime().time();
    if (controller) {
        controller->setDetectCollisions(true);
        controller->setEnabled(true);
    }
    // Starts the life with the account's quick slots, replacing whatever the last life picked up
    // or dropped.
    if (const InventoryScript* is = Vexa::IS.tryGet())
        _inventory.assign(is->fastInventar.begin(), is->fastInventar.end());
    // readObserved ignores the dead flag for one second after this time.
    spawnTime = runtime().time();
    if (bones) bones->setActive(true);
    BattleControllerScript* bcs = combat::match();
    if (type == 0) {
        setAimMode(false);
        if (bcs) bcs->ShowNames(false);
        if (bones) DisableRigid(bones.get());
        resetBonusCounters();
        if (canRestoreInventory) _RestoreInventory(true, MessageInfo{});
        // Takes the first slot that holds a weapon, so a player whose earlier slots hold other
        // items still starts armed. With no weapon in the slots nothing is chosen.
        for (std::size_t i = 0; i < _inventory.size(); ++i)
            if (_inventory[i].Type == static_cast<std::int32_t>(InventarType::weapons)) {
                ChoseFastInventar(static_cast<int>(i));
                break;
            }
    }
    // Comes last, so the match controller sees the avatar with its inventory and view already set.
    if (bcs) bcs->PlayerSpawned(Ref<PlayerScript>(this));
}

}  // namespace vexa
