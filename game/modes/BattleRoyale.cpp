/*
 * Runs a last-one-standing round: it lands the local avatar, pays points for staying alive, keeps
 * up the monsters, sends a damaging zone across the map and ends the game. BeginGame creates the
 * avatar, onStart sets the clocks, and onUpdate drives everything else once the start delay has
 * passed. The zone is reached through the static KillCube, which CreateKillCube fills, onUpdate
 * moves and UpdateGUI reads. Each client judges its own win or loss, and _state lets that happen
 * once.
 */
#include "game/modes/BattleRoyale.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Gui.h"
#include "engine/render/RenderWorld.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/AssetHolders.h"
#include "game/core/GameUtils.h"
#include "game/core/Vexa.h"
#include "game/hud/MiniMap.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/NetworkObjectScript.h"
#include "game/modes/ModeCommon.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/WeaponWorld.h"

namespace vexa {

// Borrowed from the battle controller's configuration and not owned. It is null when there is none
// or it belongs to another mode, and config() then answers with kDefaults.
const BattleRoyaleGameConfig* BattleRoyale::Config = nullptr;
glm::vec3 BattleRoyale::PRM{0};
Ref<GasDamageScript> BattleRoyale::KillCube;

namespace {

const BattleRoyaleGameConfig kDefaults{"BattleRoyaleDefaults"};

/// The avatar under a collider's root, when there is one.
PlayerScript* avatarOf(const Ref<Collider>& other) {
    // The hit collider may sit on any part of the avatar, so the tag is checked on the root and
    // the script searched for below it.
    if (!other) return nullptr;
    Object& root = other->object().root();
    if (!root.compareTag("Player")) return nullptr;
    return root.getComponentInChildren<PlayerScript>().tryGet();
}

}  // namespace

void BattleRoyaleGameConfig::describe(Type<BattleRoyaleGameConfig>& type) {
    type.field("timeToCreateKillCube", &BattleRoyaleGameConfig::timeToCreateKillCube, true)
        .field("timeToStartGame", &BattleRoyaleGameConfig::timeToStartGame, true)
        .field("timeToCheckStartRound", &BattleRoyaleGameConfig::timeToCheckStartRound, true)
        .field("KillCubeZoneColor", &BattleRoyaleGameConfig::KillCubeZoneColor, true)
        .field("deltaAlivePoints", &BattleRoyaleGameConfig::deltaAlivePoints, true)
        .field("alivePoints", &BattleRoyaleGameConfig::alivePoints, true)
        .field("deltaCaseTime", &BattleRoyaleGameConfig::deltaCaseTime, true)
        .field("KillCubePos", &BattleRoyaleGameConfig::KillCubePos, true)
        .field("MaxLocalMonster", &BattleRoyaleGameConfig::MaxLocalMonster, true)
        .field("deltaMonsterSpawn", &BattleRoyaleGameConfig::deltaMonsterSpawn, true);
}

// ---- The zone ------------------------------------------------------------------------------------

void GasDamageScript::describe(Type<GasDamageScript>& type) {
    type.field("delay", &GasDamageScript::delay, true)
        .field("damage", &GasDamageScript::damage, true)
        .field("weaponType", &GasDamageScript::weaponType, true);
}

// Each avatar has its own next damage time, keyed by its network view; avatars without a view
// share the null key. With a delay of 2, a hit at time 10 blocks further ones until 12.
void GasDamageScript::onTriggerStay(Ref<Collider> other) {
    PlayerScript* avatar = avatarOf(other);
    if (!avatar) return;
    NetView* view = avatar->view().tryGet();
    const float now = runtime().time();
    if (auto it = nextDamage.find(view); it != nextDamage.end() && it->second > now) return;
    // Each client hurts only the avatar it controls. For the others it merely notes the time, so
    // the same avatar is not damaged once per client.
    const bool own = view ? view->isMine() : avatar->type == 0;
    if (own) {
        DamageMessage dm;
        // The damage is narrowed to 16 bits, so the configured value must not exceed 32767.
        dm.damage = static_cast<std::int16_t>(damage);
        dm.id_killer = -1;
        dm.weaponType = weaponType;
        dm.team = -1;
        avatar->object().sendMessage("ApplyDamage", Arg::byReference(dm));
        killVexaTrigger = true;
    }
    nextDamage[view] = now + delay;
}

// Turns off the screen tint for the own avatar. Its entry in nextDamage stays, so stepping out and
// back in does not bring the next hit forward, and the tint returns only with that hit.
void GasDamageScript::onTriggerExit(Ref<Collider> other) {
    PlayerScript* avatar = avatarOf(other);
    if (!avatar) return;
    NetView* view = avatar->view().tryGet();
    if (view ? view->isMine() : avatar->type == 0) killVexaTrigger = false;
}

// ---- The controller ------------------------------------------------------------------------------

void BattleRoyale::describe(Type<BattleRoyale>& type) { (void)type; }

const BattleRoyaleGameConfig& BattleRoyale::config() const { return Config ? *Config : kDefaults; }

void BattleRoyale::onCreate() {
    RoundGameType::onCreate();
    // The statics outlive a controller, so leftovers of an earlier match are cleared before the
    // new configuration is read.
    Config = nullptr;
    KillCube = {};
    if (Vexa::BCS) Config = dynamic_cast<const BattleRoyaleGameConfig*>(Vexa::BCS->_gamesTypeConfig.tryGet());
}

void BattleRoyale::onDestroy() {
    KillCube = {};
    Config = nullptr;
}

void BattleRoyale::BeginGame() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) return;
    if (bcs->battleCamera) bcs->battleCamera->setActive(false);
    std::vector<Object*> points;
    for (const char* tag : {"Respawn", "RespawnBlue", "RespawnRed", "RespawnHumanoid"})
        for (Object* o : runtime().findAllWithTag(tag)) points.push_back(o);
    auto distance = [](const Object* o) {
        const glm::vec3 p = o->transform().position();
        // The point's height is dropped, so a spawn on a roof and one on the ground below it are
        // equally far.
        return glm::distance(glm::vec3(p.x, 0, p.z), PRM);
    };
    std::size_t near = 0;
    for (const Object* o : points)
        if (distance(o) < 16) ++near;
    // Distances are compared in whole units: 3.2 and 3.9 both count as 3 and keep the order in
    // which the tags were gathered. Cutting to integers still gives a consistent ordering, which
    // the sort requires.
    std::stable_sort(points.begin(), points.end(), [&](const Object* a, const Object* b) {
        return static_cast<int>(distance(a)) < static_cast<int>(distance(b));
    });
    // The added one keeps the bound above zero even when no point lies within 16 units.
    const std::size_t drawn = bcs->random().below(static_cast<std::uint32_t>(near + 1));
    glm::vec3 position = TeamControllerBase::kNoSpawn;
    glm::quat rotation(1, 0, 0, 0);
    // Without a usable index the avatar is created at kNoSpawn with no rotation.
    if (auto index = modes::landingIndex(points.size(), drawn)) {
        position = points[*index]->transform().position();
        rotation = points[*index]->transform().rotation();
    }
    bcs->ps = bcs->CreatePlayer(position, rotation);
    VexaScreen::setLockCursor(true);
    bcs->setGameProcess(GameProcess::game);
    _nextcaseAwakeTime = runtime().time() + config().deltaCaseTime;
}

void BattleRoyale::onStart() {
    _KillCubePos = config().KillCubePos;
    std::optional<std::int64_t> def;
    if (auto* net = runtime().service<RoomNet>(); net && net->client().inRoom()) {
        RoomClient& client = net->client();
        // Only the first flag changes; visibility and player limit are passed back as they are.
        client.setRoomFlags(false, client.roomVisible(), static_cast<std::uint8_t>(client.roomMaxPlayers()));
        // The starting place of the zone comes from a room property, which the clients of a room
        // share. If it is missing or not an integer, killCubeIndex receives an empty value and
        // settles the index.
        if (const Value* v = rooms::findProperty(client.roomProperties(), "def"); v && v->isInteger())
            def = v->toInt64();
    }
    DefaultCubeParams = static_cast<std::uint8_t>(modes::killCubeIndex(def, _KillCubePos.size()));
    const float now = runtime().time();
    _timeToCheckStartRound = now + config().timeToCheckStartRound;
    _nextAlivePoints = now + config().deltaAlivePoints;
    modes::showTimer(hud.tryGet(), true);
    for (const Ref<TestRespawnWeapons>& box : runtime().findAll<TestRespawnWeapons>())
        if (box && box->object().compareTag("ResWeaponsBattle")) box->SetWeaponForBattleRoyale();
    _canRespawn = false;
}

void BattleRoyale::onUpdate() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) return;
    modes::updateTimer(hud.tryGet(), runtime());
    const float now = runtime().time();
    // Until the start delay is over only the timer display runs. This also keeps CheckDeadPlayers
    // from judging a round whose players are still arriving.
    if (now < _timeToCheckStartRound) return;
    SpawnMonsters();
    CheckDeadPlayers();
    PlayerScript* avatar = bcs->ps.tryGet();
    // The clock moves on only when points are paid, so if they fall due without a living avatar,
    // the first update that has one pays them.
    if (now > _nextAlivePoints && avatar && !avatar->dead) {
        avatar->score += config().alivePoints;
        _nextAlivePoints = now + config().deltaAlivePoints;
        avatar->SynhronizePlayer();
    }
    // This comparison uses real time since startup, as gameEndTime does, while the other clocks
    // here use game time. With an end at 600 and a lead of 120, the zone appears after 480.
    if (runtime().realtimeSinceStartup() > bcs->gameEndTime - config().timeToCreateKillCube) {
        if (!KillCube) CreateKillCube(DefaultCubeParams);
        // Checked again because creation does nothing without the prefab; the next frame then
        // tries anew.
        if (KillCube) {
            Transform& t = KillCube->transform();
            t.setPosition(t.position() + t.forward() * runtime().deltaTime() * _killCubeSpeed);
        }
    }
    // Only the master client wakes boxes, so that clients do not each wake their own. With a
    // deltaCaseTime of 30 the next one follows after 30 to 60 seconds.
    if (modes::isMasterClient(runtime()) && now > _nextcaseAwakeTime) {
        modes::refreshNextBox(runtime(), _currentBox);
        _nextcaseAwakeTime = now + bcs->random().range(config().deltaCaseTime, 2 * config().deltaCaseTime);
    }
}

void BattleRoyale::SpawnMonsters() {
    const float now = runtime().time();
    if (now < _nextSpawn) return;
    // Set before the exits below, so an attempt that creates nothing also waits the full interval.
    _nextSpawn = now + config().deltaMonsterSpawn;
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) return;
    // Each client tops up only its own monsters: with a maximum of 5 and 3 present, it creates 2.
    const std::int32_t missing = config().MaxLocalMonster - modes::ownMonsterCount(runtime());
    if (missing <= 0) return;
    const std::vector<modes::WaveKind> kinds = modes::monsterKinds();
    if (kinds.empty()) return;
    Random& random = bcs->random();
    // Drawn once, so all monsters of this top-up are chosen with the same w.
    const std::int32_t w = random.range(1, 4);
    for (std::int32_t i = 0; i < missing; ++i) {
        const std::size_t kind = modes::royaleKind(kinds, w, [&] { return random.value(); });
        glm::vec3 position;
        glm::quat rotation;
        // A level without monster points gets no monsters; the top-up keeps its pace.
        if (!modes::randomMonsterPoint(random, position, rotation)) return;
        modes::createMonster(runtime(), kinds[kind].name, position, rotation);
    }
}

void BattleRoyale::CheckDeadPlayers() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || _state != 0) return;
    std::int32_t roomPlayers = 0;
    if (auto* net = runtime().service<RoomNet>(); net && net->client().inRoom())
        roomPlayers = static_cast<std::int32_t>(net->client().players().size());
    // The larger of the two counts is used, so a room player without a row yet, or a row without
    // an avatar, still counts as alive.
    _currentNumPlayers = std::max(roomPlayers, static_cast<std::int32_t>(bcs->playersInfo.size()));
    _currentNumDeadPlayers = 0;
    for (const auto& row : bcs->playersInfo)
        if (row.ps && row.ps->dead) ++_currentNumDeadPlayers;
    PlayerScript* avatar = bcs->ps.tryGet();
    // The own death is judged first, so a dead avatar always loses, even if everyone else is dead
    // too.
    if (avatar && avatar->dead) {
        _state = 1;
        startRoutine(EndGameTable(false));
        avatar->SynhronizePlayer();
        return;
    }
    // One survivor is enough to end the round: 3 dead of 4 gives 3 >= 3. A lone player meets this
    // at once, with 0 >= 0.
    if (_currentNumDeadPlayers >= _currentNumPlayers - 1) {
        _state = 1;
        const bool win = avatar && !avatar->dead;
        if (hud && hud->battleRoyaleLabelWinPlayer) hud->battleRoyaleLabelWinPlayer->setActive(win);
        startRoutine(EndGameTable(win));
    }
}

Routine BattleRoyale::EndGameTable(bool win) {
    co_await seconds(5);
    // The controller is looked up after the wait, because it may have gone during those five
    // seconds.
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) co_return;
    if (win) bcs->bonusCounters.setFirstPlace(bcs->bonusCounters.firstPlace() + 1);
    bcs->EndGame(win ? EndGameType::win : EndGameType::lose, false);
}

void BattleRoyale::CreateKillCube(std::uint8_t index) {
    if (!Vexa::ASS3 || !Vexa::ASS3->KillCube) return;
    // The list of positions needs at least one entry. The index is passed through killCubeIndex
    // again with the list's size before it is used.
    const glm::vec3 start = _KillCubePos[modes::killCubeIndex(index, _KillCubePos.size())];
    Object& zone = runtime().instantiate(*Vexa::ASS3->KillCube, start, glm::quat(1, 0, 0, 0));
    if (hud && hud->miniMap)
        if (Ref<MiniMap> map = hud->miniMap->getComponentInChildren<MiniMap>(true)) {
            map->killCube = Ref<Object>(&zone);
            if (index != 0) map->EnableKillCube();
        }
    // onUpdate creates a zone in any frame that finds KillCube empty, so the prefab must carry a
    // GasDamageScript.
    KillCube = zone.getComponent<GasDamageScript>();
    // onUpdate moves the zone along its forward axis, so it is turned towards kCentre here. A zone
    // that starts there has no direction to turn to and keeps its rotation.
    if (glm::distance(start, kCentre) > 0) zone.transform().setRotation(math::lookRotation(kCentre - start));
    _killCubeSpeed = modes::killCubeSpeed(start, kCentre, config().timeToCreateKillCube);
}

void BattleRoyale::UpdateGUI() {
    // The tint covers the whole screen, and only while the zone is hurting this client's own
    // avatar.
    if (!KillCube || !KillCube->killVexaTrigger || !Vexa::ASS3) return;
    const RenderWorld* world = runtime().service<RenderWorld>();
    const glm::ivec2 size = world ? world->screenSize : glm::ivec2(1280, 720);
    gui::drawTexture({0, 0, static_cast<float>(size.x), static_cast<float>(size.y)},
                     Vexa::ASS3->underWaterTex.tryGet(), config().KillCubeZoneColor);
}

}  // namespace vexa
