/*
 * Carries one match from loading the map to the return to the main menu. onStart reads the
 * settings and asks the hub object NO for the map; onUpdate waits until it is loaded and then
 * calls BeginGame, which adds the controller of the game type and hands the rules to it. From then
 * on each frame handles pause, cursor, the timed recount of players and monsters, and frame-rate
 * samples. The state _gameProcess decides which of these steps apply. Respawn checks act only on
 * the master client. Room events arrive as messages and lead to the table, the mode controller or
 * the end of the match.
 */
#include "game/match/BattleControllerScript.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/device/DeviceServices.h"
#include "engine/input/Input.h"
#include "engine/input/TouchController.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/GameParamsScript.h"
#include "game/actors/RespawnPoints.h"
#include "game/core/AssetHolders.h"
#include "game/core/GameUtils.h"
#include "game/core/IPlatform.h"
#include "game/core/Localize.h"
#include "game/core/MusicManagerScript.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/hud/UIHUD.h"
#include "game/match/GameTypeControllerBase.h"
#include "game/match/MatchRules.h"
#include "game/match/NetworkObjectScript.h"
#include "game/match/WorldHolderScript.h"
#include "game/modes/BattleRoyale.h"
#include "game/modes/BombMode.h"
#include "game/modes/CaptureTheFlag.h"
#include "game/modes/ClanAndCrystal.h"
#include "game/modes/Domination.h"
#include "game/modes/Missions.h"
#include "game/modes/ShooterModes.h"
#include "game/modes/Survival.h"
#include "game/monsters/MonsterScript.h"
#include "game/player/PlayerScript.h"
#include "game/player/Spectator.h"
#include "game/player/VexaInput.h"
#include "game/ui/Mox2UI.h"
#include "game/vehicles/TransportScript.h"

namespace vexa {

namespace {

RoomNet* roomNet() { return Vexa::attached() ? Vexa::runtime().service<RoomNet>() : nullptr; }

// Without a room service no client counts as master, so the respawn ticks and ImIn do nothing
// then.
bool isMasterClient() {
    RoomNet* net = roomNet();
    return net && net->client().isMaster();
}

bool offlineMode() {
    RoomNet* net = roomNet();
    return net && net->client().offlineMode();
}

/// The template name of the local avatar, from the package that carries the player model.
std::string playerModelName() {
    if (Vexa::ASS5 && Vexa::ASS5->playerModel) return Vexa::ASS5->playerModel->name();
    return "Player";
}

}  // namespace

void BattleControllerScript::DropBonus::describe(Type<DropBonus>& type) {
    type.field("name", &DropBonus::name).field("probability", &DropBonus::probability, true);
}

void BattleControllerScript::MonsterWave::describe(Type<MonsterWave>& type) {
    type.field("prefabName", &MonsterWave::prefabName)
        .field("cnt", &MonsterWave::cnt, true)
        .field("id", &MonsterWave::id, true)
        .field("prop", &MonsterWave::prop, true);
}

// Messages are reached by these strings: onStart schedules "CancelPending" and BeginGame schedules
// "FPSStats" by name. Renaming a method here means changing the callers' strings too, and the
// compiler will not point them out.
void BattleControllerScript::describe(Type<BattleControllerScript>& type) {
    type.field("teamColor", &BattleControllerScript::teamColor, true)
        .field("logColor", &BattleControllerScript::logColor, true)
        .field("pointsText", &BattleControllerScript::pointsText, true)
        .field("tc", &BattleControllerScript::tc, true)
        .field("dropBonus", &BattleControllerScript::dropBonus, true)
        .field("battleCamera", &BattleControllerScript::battleCamera, true)
        .field("mapCamera", &BattleControllerScript::mapCamera, true)
        .field("selectedMonsters", &BattleControllerScript::selectedMonsters, true)
        .field("finalUI", &BattleControllerScript::finalUI, true)
        .field("spectatorPrefab", &BattleControllerScript::spectatorPrefab, true)
        .field("fatalPing", &BattleControllerScript::fatalPing, true)
        // The match's state, for the scene's tools and the driver to read.
        .field("gameType", &BattleControllerScript::gameType, true)
        .field("gameMode", &BattleControllerScript::gameMode, true)
        .field("_gameProcess", &BattleControllerScript::_gameProcess, true)
        .field("teamScore", &BattleControllerScript::teamScore, true)
        .field("currentNumPlayers", &BattleControllerScript::currentNumPlayers, true)
        .field("gameEndTime", &BattleControllerScript::gameEndTime, true)
        .field("StatsSent", &BattleControllerScript::StatsSent, true)
        .field("_lastEndGameType", &BattleControllerScript::_lastEndGameType, true)  // used by modes
        .message("BeginGame", &BattleControllerScript::BeginGame)
        .message("EnterGame", &BattleControllerScript::EnterGame)
        .message("Revive", &BattleControllerScript::Revive)
        .message("ExitGame", &BattleControllerScript::ExitGame)
        .message("ExitToMainMenu", &BattleControllerScript::ExitToMainMenu)
        .message("LoadMainMenu", &BattleControllerScript::LoadMainMenu)
        .message("CancelPending", &BattleControllerScript::CancelPending)
        .message("FPSStats", &BattleControllerScript::FPSStats)
        .message("StartTutorial", &BattleControllerScript::StartTutorial)
        .message("CMD_ban", &BattleControllerScript::CMD_ban)
        .message("CMD_kick", &BattleControllerScript::CMD_kick)
        .message("CMD_gametime", &BattleControllerScript::CMD_gametime)
        .message("CMD_plist", &BattleControllerScript::CMD_plist)
        .message("OnMasterSwitched", &BattleControllerScript::OnMasterSwitched)
        .message("OnPlayerJoined", &BattleControllerScript::OnPlayerJoined)
        .message("OnPlayerLeft", &BattleControllerScript::OnPlayerLeft)
        .message("OnRoomPropertiesChanged", &BattleControllerScript::OnRoomPropertiesChanged)
        .message("OnOwnershipChanged", &BattleControllerScript::OnOwnershipChanged)
        .message("OnDisconnected", &BattleControllerScript::OnDisconnected);
}

// ---- Lifecycle ---------------------------------------------------------------------------------

void BattleControllerScript::onCreate() {
    // The clock reading makes the seed differ between starts, and the xor with a constant keeps it
    // from being zero when the clock reads zero.
    random_.setSeed(static_cast<std::uint64_t>(runtime().realtimeSinceStartup() * 1e6) ^
                    0x9e3779b97f4a7c15ull);
    endGameCapture = Localize::text("BCS_end_round");
    if (Vexa::GPS) gameTypeConfig = Vexa::GPS->gameTypeConfig;
    if (RoomNet* net = roomNet()) net->addCallbackTarget(Ref<Object>(&object()));
    if (object().name() == "GameController") {
        // A leftover copy in a level: it takes no part in the match.
        inactiveCopy_ = true;
        setEnabled(false);
        if (battleCamera) battleCamera->setActive(false);
        return;
    }
    // Set only past the check above, so a leftover copy does not replace the real controller in
    // Vexa::BCS.
    Vexa::BCS = Ref<BattleControllerScript>(this);
    gravity = -15;
    RefreshPlayersTable();
}

void BattleControllerScript::onStart() {
    if (inactiveCopy_) return;
    // One counter for each bonus parameter. Without the inventory the list is empty, and the size
    // check in RecountBonuses then keeps anything from being written.
    bonusesInRound.assign(Vexa::IS ? Vexa::IS->bonusParams.size() : 0, 0);
    if (Ref<Mox2UI>& ui = Mox2UI::instance()) {
        hud = ui->hud;
        if (ui->menu) menu = Ref<Object>(&ui->menu->object());
    }
    if (hud) {
        hud->SetLeftHandedMode(Vexa::OH && Vexa::OH->lefthanded);
        hud->object().setActive(false);
    }
    setGameProcess(GameProcess::start);
    // If this yields no hub, NO stays empty: LoadMap asks nobody, onUpdate keeps waiting, and the
    // CancelPending timeout is what leads back to the main menu.
    if (RoomNet* net = roomNet()) {
        if (Object* hub = net->instantiate("NetworkObject", glm::vec3(0), glm::quat(1, 0, 0, 0), 0))
            NO = hub->getComponent<NetworkObjectScript>();
    }
    if (Vexa::OH && Vexa::OH->tempMap) gameType = Vexa::OH->tempMap->GameType;
    // Applies when no configuration names this game type. The loop stops at the first entry that
    // does, so a later duplicate has no effect.
    _gameMaxTime = 600;
    for (const GameTypeConfig& config : gameTypeConfig) {
        if (config.gametype != gameType) continue;
        damegeDelay = config.damegeDelay;
        _gameMaxTime = config.gameMaxTime;
        _gamesTypeConfig = config.GameConfig;
        break;
    }
    gameMode = gameModeOf(gameType);
    if (gameType == GameType::mission && Vexa::OH && Vexa::OH->tempMap) {
        _missionId = Vexa::OH->tempMap->missionId;
        missionType = Vexa::OH->tempMap->missionType;
    }
    if (const auto* advices = Localize::table("advices"); advices && *advices && !(*advices)->empty())
        adviceNum = static_cast<std::int32_t>(random_.below(static_cast<std::uint32_t>((*advices)->size())));
    if (RoomNet* net = roomNet()) net->client().setQueuePaused(false);
    LoadMap();
    FPStimeleft = FPSupdateInterval;
    // Filled with 60 so that the average does not start near zero, which would fix FPSworst at a
    // low value from the first sample on.
    FPSarray.fill(60);
    // Limits the wait for the map; BeginGame cancels it once the map is there.
    invoke("CancelPending", cancelPendingTimeout);
}

void BattleControllerScript::onDestroy() {
    // Clears the global reference only if it still points here, so a controller that has
    // registered since then keeps its place.
    if (Vexa::BCS.tryGet() == this) Vexa::BCS.reset();
    // The callback set may hold destroyed objects; ours reads as none from now on.
}

void BattleControllerScript::onUpdate() {
    // While the map loads, nothing else in this method runs. The flag is dropped before BeginGame,
    // so the beginning happens once per load.
    if (isLoadingWorldChanges) {
        if (!NO || !NO->worldChangesLoaded) return;
        isLoadingWorldChanges = false;
        if (Vexa::OH) Vexa::OH->EndLoading();
        BeginGame();
        return;
    }
    // Match time runs on the real-time clock, the same one that gameStartTime and gameEndTime use;
    // the refresh interval below uses the runtime's own time. The two must not be mixed.
    currentGameTime = static_cast<float>(runtime().realtimeSinceStartup()) - gameStartTime;
    const float now = runtime().time();
    // Runs at most once per countPlayersDeltaTime and only in the start and game states, so after
    // an end the monster lists also keep their last content.
    if (now > lastCountPlayersTime + countPlayersDeltaTime &&
        (_gameProcess == GameProcess::start || _gameProcess == GameProcess::game)) {
        RefreshPlayersTable();
        monsters.clear();
        monstersScript.clear();
        for (Object* m : runtime().findAllWithTag("Monster")) {
            monsters.emplace_back(m);
            // Objects with the tag but no MonsterScript go into monsters alone, so the two lists
            // can differ in length and their indices need not match.
            if (Ref<MonsterScript> script = m->getComponent<MonsterScript>())
                monstersScript.push_back(script);
        }
        currentNumMonsters = static_cast<std::int32_t>(monsters.size());
        lastCountPlayersTime = now;
    }
    if (hud && hud->score) hud->score->setActive(VexaInput::GetKey(KeyCode::Tab));
    const bool menuShown = Vexa::OH && Vexa::OH->isMenu();
    VexaScreen::setLockCursor(!menuShown && !(ps && ps->paused));
    // While the game runs, the avatar's pause follows the menu on each frame, so a value set
    // elsewhere lasts only until the next update. In other states it is left alone, which keeps
    // the pause that EndGame sets.
    if (_gameProcess == GameProcess::game && ps) ps->paused = menuShown;
    if ((VexaInput::GetKeyDown(KeyCode::Escape) || VexaInput::GetKeyDown(KeyCode::BackQuote)) &&
        _gameProcess == GameProcess::game) {
        showMenu = menuShown;
        if (ps) ps->paused = showMenu;
        if (menu) menu->setActive(!menu->activeSelf());
    }
    // In the game state there must be an avatar or a spectator. When both are missing, the avatar
    // has been lost and the match ends as a network error.
    if (_gameProcess == GameProcess::game && !ps && !_spectator) EndGame(EndGameType::netError);
    sampleFrameRate();
}

void BattleControllerScript::sampleFrameRate() {
    const float dt = runtime().unscaledDeltaTime();
    // A zero step would divide by zero below, so such a frame is not counted at all.
    if (dt <= 0) return;
    FPStimeleft -= dt;
    // Adds up the rates of the single frames and later divides by their number. At time scale 1,
    // frames of 0.02 and 0.04 seconds add 50 and 25, which gives a sample of 37.5.
    FPSaccum += runtime().timeScale() / dt;
    FPSframes += 1;
    if (FPStimeleft > 0) return;
    FPSarray[static_cast<std::size_t>(FPSnumInArray)] = FPSaccum / static_cast<float>(FPSframes);
    // The array is a ring: after the last slot the index returns to 0 and the oldest sample is
    // overwritten.
    FPSnumInArray = (FPSnumInArray + 1) % static_cast<std::int32_t>(FPSarray.size());
    float sum = 0;
    for (float f : FPSarray) sum += f;
    // Keeps the lowest average over the whole ring, not the lowest single sample, so one short
    // stall moves it only by its share. A sample of 30 that replaces a 60 lowers the average by 30
    // divided by the array's size. EndGame reports the result.
    FPSworst = std::min(FPSworst, sum / static_cast<float>(FPSarray.size()));
    FPStimeleft = FPSupdateInterval;
    FPSaccum = 0;
    FPSframes = 0;
}

void BattleControllerScript::setGameProcess(GameProcess value) {
    _gameProcess = value;
    log::info("_gameProcess = {}", static_cast<int>(value));
}

// ---- Beginning the game ----------------------------------------------------------------------

void BattleControllerScript::BeginGame() {
    RoomNet* net = roomNet();
    const RoomPlayer* master = net ? net->client().master() : nullptr;
    log::info("Enter Game: master - {}", master ? master->name : std::string());
    cancelInvoke("CancelPending");
    RefreshPlayersTable();
    if (menu) menu->setActive(false);
    if (hud) hud->Init();
    if (Vexa::MM) Vexa::MM->object().sendMessage("ChangeMusic", Arg(random_.range(1, 4)));
    if (Vexa::WHS) Vexa::WHS->RedrawWorld(true, false, true);
    const double now = runtime().realtimeSinceStartup();
    gameStartTime = static_cast<float>(now);
    // The end is kept in whole seconds with the fraction of the clock cut off: a start at 125.7
    // with a limit of 600 ends at 725.
    gameEndTime = _gameMaxTime + static_cast<std::int32_t>(now);
    addModeController();
    // A game type without a controller stops here with the process still at start, so no rules run
    // and no avatar is created by this method.
    if (!gameTypeController) {
        log::error("no mode controller for game type {}", static_cast<int>(gameType));
        return;
    }
    // Initialize comes before the exchange with the hub and BeginGame after it, so the controller
    // is set up by the time anything can refer to it.
    gameTypeController->Initialize();
    if (NO) {
        NO->SendMeGameParams();
        // The master keeps the state of the mission, so only the other clients ask for it.
        if (!isMasterClient()) NO->GetMissionState();
    }
    gameTypeController->BeginGame();
    if (gameType == GameType::mission && _missionId == 1) StartTutorial();
    if (Preferences* prefs = runtime().service<Preferences>()) {
        const RenderWorld* world = runtime().service<RenderWorld>();
        const int quality = world ? world->qualityLevel() : 0;
        // The frame rate is reported once for each change of quality level: FPSStats stores the
        // level it reported, and the default of -1 differs from any level of 0 or more. The
        // counter is reset here so that the figure covers the 120 seconds from now on.
        if (prefs->getInt("FPSStats", -1) != quality) {
            if (Vexa::OH) Vexa::OH->ResetFPS();
            invoke("FPSStats", 120);
        }
    }
    if (Vexa::GPS) oldLevel = Vexa::GPS->playerLevel;
}

// A type with no case leaves gameTypeController as it was, which BeginGame tests right after the
// call.
void BattleControllerScript::addModeController() {
    switch (gameType) {
        case GameType::shooter:
            gameTypeController = Ref<GameTypeControllerBase>(&object().addComponent<ShooterController>());
            break;
        case GameType::teams:
            gameTypeController = Ref<GameTypeControllerBase>(&object().addComponent<TeamShooterController>());
            break;
        case GameType::BountyHunting:
            gameTypeController = Ref<GameTypeControllerBase>(&object().addComponent<BountyHuntingGame>());
            break;
        case GameType::captureTheFlag:
            gameTypeController =
                Ref<GameTypeControllerBase>(&object().addComponent<CaptureTheFlagController>());
            break;
        case GameType::dominating:
            gameTypeController = Ref<GameTypeControllerBase>(&object().addComponent<DominatingController>());
            break;
        case GameType::bomb:
            gameTypeController = Ref<GameTypeControllerBase>(&object().addComponent<BombController>());
            break;
        case GameType::clanwar:
            gameTypeController = Ref<GameTypeControllerBase>(&object().addComponent<GTClanWar>());
            break;
        case GameType::CryatalGame:
            gameTypeController = Ref<GameTypeControllerBase>(&object().addComponent<CrystalGame>());
            break;
        case GameType::mission:
            gameTypeController = addMissionController(object(), missionType);
            // The configuration is handed over before the avatar can enter below; without a chosen
            // map it is an empty list.
            gameTypeController->configure(Vexa::OH && Vexa::OH->tempMap ? Vexa::OH->tempMap->missionConfig
                                                                        : std::vector<std::int32_t>{});
            // A mission that needs no common start lets the player in right away, so the avatar
            // can already exist when BeginGame calls Initialize.
            if (!gameTypeController->syncStart) EnterGame();
            break;
        case GameType::BattleRoyale:
            gameTypeController = Ref<GameTypeControllerBase>(&object().addComponent<BattleRoyale>());
            break;
        case GameType::survival:
            gameTypeController = Ref<GameTypeControllerBase>(&object().addComponent<Survival>());
            break;
        default:
            break;
    }
}

void BattleControllerScript::EnterGame() {
    glm::vec3 position(0);
    glm::quat rotation(1, 0, 0, 0);
    // One of the tagged points is picked at random; with none in the level the avatar starts at
    // the origin without rotation.
    std::vector<Object*> spawns = runtime().findAllWithTag("Respawn");
    if (!spawns.empty()) {
        Object* spawn = spawns[random_.below(static_cast<std::uint32_t>(spawns.size()))];
        position = spawn->transform().position();
        rotation = spawn->transform().rotation();
    }
    ps = Vexa::BCS ? Vexa::BCS->CreatePlayer(position, rotation) : CreatePlayer(position, rotation);
    VexaScreen::setLockCursor(true);
    // From here on onUpdate expects an avatar or a spectator. If CreatePlayer produced neither,
    // the next update ends the match as a network error.
    setGameProcess(GameProcess::game);
}

// Returns an empty reference in two different cases: when the player only watches, with _spectator
// set instead, and when the avatar could not be made. Callers tell them apart by _spectator.
Ref<PlayerScript> BattleControllerScript::CreatePlayer(glm::vec3 position, glm::quat rotation) {
    RoomNet* net = roomNet();
    if (net && net->client().inRoom()) {
        // The room property "spectator" holds the user id of the one player who watches; whoever
        // has that id gets the spectator object in place of an avatar.
        const Value* spectator = rooms::findProperty(net->client().roomProperties(), "spectator");
        if (spectator && spectator->is<std::string>() && Vexa::SN &&
            spectator->get<std::string>() == Vexa::SN->playerUID()) {
            // The HUD scene cannot name a package's template; the avatar's package carries it.
            Ref<Template> prefab = spectatorPrefab;
            if (!prefab && Vexa::ASS5) prefab = Vexa::ASS5->spectatorModel;
            if (!prefab) log::error("no spectator template");
            if (prefab) {
                Object& spectator = runtime().instantiate(*prefab, position, rotation);
                _spectator = spectator.getComponent<Spectator>();
            }
            return {};
        }
    }
    // A player who was watching until now gives up the spectator object first, so that it and the
    // avatar do not exist side by side.
    if (_spectator) {
        runtime().destroy(_spectator->object());
        _spectator.reset();
    }
    if (!net) return {};
    Object* avatar = net->instantiate(playerModelName(), position, glm::quat(1, 0, 0, 0), 0);
    if (!avatar) return {};
    Ref<PlayerScript> player = avatar->getComponent<PlayerScript>();
    if (!player) return {};
    player->Init();
    // The avatar is instantiated unrotated, and the direction of the spawn point is applied only
    // after Init.
    avatar->transform().setLocalRotation(rotation);
    return player;
}

void BattleControllerScript::PlayerSpawned(Ref<PlayerScript> player) {
    if (!player) return;
    // Only an avatar of type 0 switches the battle camera off, while the mode controller hears of
    // every avatar passed in here.
    if (player->type == 0 && battleCamera) battleCamera->setActive(false);
    if (gameTypeController) gameTypeController->PlayerSpawned(player);
}

void BattleControllerScript::Revive() {
    // Takes back the end state that EndGame set for a lost mission. Since the process is then no
    // longer at end, a second loss is not dropped as a repeat.
    setGameProcess(GameProcess::game);
    if (ps) ps->Respawn();
}

void BattleControllerScript::LoadMap() {
    isLoadingWorldChanges = true;
    if (NO) NO->LoadMap();
}

// ---- Leaving ---------------------------------------------------------------------------------

void BattleControllerScript::ExitGame() {
    if (ps) {
        // The message goes out through the avatar, so it has to be sent before the avatar is
        // destroyed.
        ps->ChatMessage(ps->playerName + " " + Localize::text("player_exit"));
        // In a room the avatar is removed through the room service, not just from the local scene.
        // This must happen before LoadMainMenu leaves the room.
        if (RoomNet* net = roomNet(); net && net->client().inRoom())
            net->destroy(ps->object());
        else
            runtime().destroy(ps->object());
    }
    LoadMainMenu();
}

// Goes through EndGame and not straight to LoadMainMenu, so the round is still stored and reported
// before the player leaves.
void BattleControllerScript::ExitToMainMenu() { EndGame(EndGameType::exit); }

void BattleControllerScript::LoadMainMenu() {
    if (RoomNet* net = roomNet()) net->client().leaveRoom();
    runtime().loadScene("MainMenu");
}

void BattleControllerScript::CancelPending() {
    log::info("Timeout: CancelPending");
    // A timeout that fires after the map has loaded only writes the log line, and offline play is
    // not cut off however long the loading takes.
    if (isLoadingWorldChanges && !offlineMode()) LoadMainMenu();
}

void BattleControllerScript::FPSStats() {
    const RenderWorld* world = runtime().service<RenderWorld>();
    const int quality = world ? world->qualityLevel() : 0;
    const int fps = Vexa::OH ? Vexa::OH->GetFPS() : 0;
    const Device* device = runtime().service<Device>();
    const std::string model = device ? device->model() : std::string("desktop");
    ServerScript::Fields fields;
    fields["fps"] = fmt::format("{}", fps);
    fields["l"] = std::to_string(quality);
    fields["m"] = model;
    log::info("FPSStats '{}/{}' {}", model, quality, fps);
    if (Vexa::SS) Vexa::SS->Request(325, std::move(fields), [](const std::string&) {});
    // Stored without waiting for the answer, so a request that fails is not repeated at the same
    // quality level.
    if (Preferences* prefs = runtime().service<Preferences>()) prefs->setInt("FPSStats", quality);
}

// ---- The master client's respawn checks ------------------------------------------------------

void BattleControllerScript::TransportRespawnTick() {
    const float now = runtime().time();
    // lastCheckTransportTime advances only on the master, so a client that takes over the role
    // measures from its own last check and need not wait for a new interval to start.
    if (!(now > lastCheckTransportTime + lastCheckTransportDeltaTime) || !isMasterClient()) return;
    transports.clear();
    transportsScript.clear();
    for (Object* t : runtime().findAllWithTag("Transport")) transports.emplace_back(t);
    if (Vexa::WHS && NO) {
        auto& points = Vexa::WHS->transportRespawnS;
        for (std::size_t i = 0; i < points.size(); ++i) {
            TransportRespawnScript* point = points[i].tryGet();
            if (!point) continue;
            bool served = false;
            for (const Ref<Object>& t : transports) {
                auto vehicle = t ? t->getComponent<TransportScript>() : Ref<TransportScript>();
                // A point counts as served when any living vehicle carries its id, wherever that
                // vehicle is; a wreck does not count.
                if (vehicle && !vehicle->isDead && vehicle->transportId == point->id) served = true;
            }
            if (served) continue;
            // A mark in the future means "still served"; with no vehicle left it no longer is.
            if (point->transportLastDieTime > now) point->transportLastDieTime = 0;
            // With a death at 100 and a delay of 30, the request goes out once the time has passed
            // 130. A mark reset to 0 counts as long ago, so at time 200 the same point asks at
            // once.
            if (now - point->transportLastDieTime > static_cast<float>(point->respawnDelay()))
                NO->RequestToRespawnTransport(static_cast<std::int32_t>(i));
        }
    }
    lastCheckTransportTime = now;
}

void BattleControllerScript::MonsterRespawnTick() {
    const float now = runtime().time();
    if (!(now > lastCheckMonstersTime + lastCheckMonstersDeltaTime) || !isMasterClient()) return;
    monsters.clear();
    monstersScript.clear();
    std::size_t n = 0;
    for (Object* m : runtime().findAllWithTag("Monster")) {
        log::info("monster: {} {} {}", n++, m->name(), m->root().name());
        monsters.emplace_back(m);
    }
    if (Vexa::WHS && NO) {
        WorldHolderScript& level = *Vexa::WHS;
        auto& points = level.monsterRespawnS;
        for (std::size_t k = 0; k < points.size() && k < level.monsterLastDieTime.size(); ++k) {
            if (!points[k]) continue;
            // A monster of the point, even a dead one not yet removed, keeps it occupied.
            bool alive = false;
            for (const Ref<Object>& m : monsters)
                if (Ref<MonsterScript> script = m ? m->getComponent<MonsterScript>() : Ref<MonsterScript>())
                    alive = alive || script->createdFromRespawnNum == static_cast<std::int32_t>(k);
            // A mark in the future holds a point back while its monster exists. When no monster of
            // the point is left, the mark is set to 0 and the second loop can ask for a new one in
            // this same tick.
            if (now < level.monsterLastDieTime[k] && !alive) level.monsterLastDieTime[k] = 0;
        }
        for (std::size_t k = 0; k < points.size() && k < level.monsterLastDieTime.size(); ++k) {
            if (!points[k]) continue;
            // An occupied point is held back by its mark alone: at time 50 with a mark of 1000 the
            // difference is -950, below any delay of 0 or more. Whatever creates a monster must
            // therefore keep the mark ahead of the clock.
            if (now - level.monsterLastDieTime[k] > static_cast<float>(points[k]->respawnDelay()))
                NO->RequestToRespawnMonster(static_cast<std::int32_t>(k));
        }
    }
    lastCheckMonstersTime = now;
}

// ---- Small operations ------------------------------------------------------------------------

void BattleControllerScript::StartTutorial() {
    auto tutorial = Vexa::Load<Template>("TutorialGO");
    // Without the template there is simply no tutorial and the match goes on.
    if (!tutorial) return;
    Object& go = runtime().instantiate(*tutorial, glm::vec3(0), glm::quat(1, 0, 0, 0));
    tutorialGO = Ref<Object>(&go);
    go.sendMessage(gameType == GameType::mission ? "StartMissionTutor" : "StartCreatingTutor");
}

void BattleControllerScript::MissionSetParams(float goneGameTime) {
    const double now = runtime().realtimeSinceStartup();
    // Moves the match clock back by the time already played. At clock 200.5 with 50 seconds gone,
    // the start becomes 150.5 and, with a limit of 600, the end becomes 750.
    gameStartTime = static_cast<float>(now) - goneGameTime;
    gameEndTime = static_cast<std::int32_t>(gameStartTime) + _gameMaxTime;
    log::info("{} {} {}", now, gameStartTime, gameEndTime);
}

void BattleControllerScript::ImIn(std::int32_t) {
    if (!isMasterClient()) return;
    // Only the shooter mode and missions share their clock this way; for the rest the call has no
    // effect.
    if (gameMode != GameMode::shooter && gameType != GameType::mission) return;
    // The elapsed time is sent and not the start time, because each client's clock counts from its
    // own startup. MissionSetParams takes just such a value.
    if (NO) NO->SendMissionParams(static_cast<float>(runtime().realtimeSinceStartup()) - gameStartTime);
}

std::int32_t BattleControllerScript::GetNumMonstersPerWave(std::int32_t) const {
    std::int32_t sum = 0;
    for (const MonsterWave& w : selectedMonsters) sum += w.cnt;
    return sum;
}

std::int32_t BattleControllerScript::GetMaxMonstersPerWave(std::int32_t) const {
    std::int32_t sum = 0;
    // Each entry is rounded up by itself, so an entry with at least one monster adds at least 1.
    // Counts of 5 and 3 give 3.5 and 2.1, thus 4 + 3 = 7, while 70 percent of their sum would
    // round up to 6.
    for (const MonsterWave& w : selectedMonsters) sum += static_cast<std::int32_t>(std::ceil(w.cnt * 0.7f));
    return sum;
}

std::vector<Ref<Pawn>> BattleControllerScript::GetMonsters() const {
    std::vector<Ref<Pawn>> out;
    // The smaller of the two sizes is the limit, since currentNumMonsters also counts objects
    // without a script. A negative count is raised to 0 before the unsigned cast.
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(std::max(currentNumMonsters, 0)),
                                             monstersScript.size());
    for (std::size_t i = 0; i < count; ++i)
        if (MonsterScript* m = monstersScript[i].tryGet()) out.emplace_back(static_cast<Pawn*>(m));
    return out;
}

bool BattleControllerScript::IsNormPing(float ping) const {
    // The sign is ignored, so -80 is judged like 80, and a ping equal to fatalPing still passes.
    return std::fabs(ping) <= static_cast<float>(fatalPing);
}

void BattleControllerScript::LaggerInfo() {
    const std::string text = Localize::text("lagger");
    log::error("{}", text);
    const float now = runtime().time();
    // The log gets a line on each call, but the chat at most one every 2 seconds.
    if (now >= _laggerInfo) {
        if (hud && hud->chat) hud->chat->Add(text);
        _laggerInfo = now + 2;
    }
}

std::int32_t BattleControllerScript::playerId() const { return ps ? ps->onlineId : -1; }

// Needs an existing avatar; playerId is the variant that gives -1 when there is none.
std::int32_t BattleControllerScript::onlineId() const { return ps->onlineId; }

bool BattleControllerScript::isSpectator() const { return static_cast<bool>(_spectator); }

// ---- Console commands ------------------------------------------------------------------------

void BattleControllerScript::CMD_ban(const std::vector<std::string>& args) {
    // The user id is read from the second entry, so a shorter list prints the usage and changes
    // nothing.
    if (args.size() < 2) {
        log::info("ban user-id");
        return;
    }
    if (NO) NO->BanPlayer(args[1]);
}

void BattleControllerScript::CMD_kick(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        log::info("kick user-id");
        return;
    }
    if (NO) NO->KickPlayer(args[1]);
}

void BattleControllerScript::CMD_gametime(const std::vector<std::string>&) {
    log::info("{} {}", gameStartTime, gameEndTime);
}

void BattleControllerScript::CMD_plist(const std::vector<std::string>&) {
    std::string text = "=======================\r\n";
    for (const PlayerInfo& row : playersInfo) text += row.UID + " " + row.Name + "\r\n";
    if (Input* input = runtime().service<Input>()) input->setClipboardText(text);
    log::info("{}", text);
}

// ---- Room-service callbacks ------------------------------------------------------------------

void BattleControllerScript::OnMasterSwitched(const Arg& player) {
    const Arg::List& p = player.toList();
    // Nothing but the log depends on this event: the respawn ticks ask for the master role anew on
    // each call, so a new master takes over without any switch here.
    log::info("MASTER: {}", p.size() > 1 ? p[1].toText() : std::string());
}

// Refreshes at once, so the table does not wait for the next timed recount in onUpdate.
void BattleControllerScript::OnPlayerJoined(const Arg&) { RefreshPlayersTable(); }

void BattleControllerScript::OnPlayerLeft(const Arg&) { RefreshPlayersTable(); }

void BattleControllerScript::OnRoomPropertiesChanged(const Arg&) {
    // Changes that arrive before BeginGame has added a controller are dropped here.
    if (!gameTypeController) return;
    // The controller gets the room's complete properties and not just the changed ones, so
    // UpdateState has to cope with values it has seen before.
    if (RoomNet* net = roomNet()) gameTypeController->UpdateState(net->client().roomProperties());
}

void BattleControllerScript::OnOwnershipChanged(const Arg& change) {
    const Arg::List& c = change.toList();
    RoomNet* net = roomNet();
    if (c.empty() || !net) return;
    const std::int32_t viewId = static_cast<std::int32_t>(c[0].toInt());
    Object* target = net->objectOf(viewId);
    const RoomView* view = net->client().view(viewId);
    // The message carries the owner that the client's view holds now, and goes out only when both
    // the object and its view are known here.
    if (target && view) target->sendMessage("OnNewOwner", Arg(view->owner));
}

void BattleControllerScript::OnDisconnected() {
    // A connection lost while the map loads leads straight to the main menu, and one lost in play
    // ends the match as a network error. After an end neither condition holds, so a score screen
    // on display stays.
    if (isLoadingWorldChanges && !offlineMode()) LoadMainMenu();
    if (_gameProcess == GameProcess::game) EndGame(EndGameType::netError);
}

}  // namespace vexa
