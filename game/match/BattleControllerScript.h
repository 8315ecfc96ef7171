#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/scene/Arg.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/account/GameParamsScript.h"
#include "game/match/MatchTypes.h"

namespace vexa {

class Object;
class Template;
class Texture;
class Camera;
class TouchController;
class UIHUD;
class NetworkObjectScript;
class PlayerScript;
class Pawn;
class MonsterScript;
class TransportScript;
class Spectator;
class GamesTypeConfig;
class GameTypeControllerBase;
enum class MissionType : std::int32_t;

/// Runs one match on this client: creates the hub, waits for the level, adds the mode controller
/// of the room's game type, keeps the clock, the players table and the bonus counters of the local
/// life, ends the round and reports it, and runs the master client's respawn checks.
class BattleControllerScript : public Component {
public:
    static void describe(Type<BattleControllerScript>& type);

    /// A pick-up that a killed monster may drop.
    struct DropBonus {
        std::string name;  ///< network template
        float probability = 0;
        static void describe(Type<DropBonus>& type);
    };
    /// One monster kind of a wave.
    struct MonsterWave {
        std::string prefabName;
        std::int32_t cnt = 0;
        std::int32_t id = 0;
        float prop = 0;
        static void describe(Type<MonsterWave>& type);
    };
    /// The rewards of a finished mission.
    struct MissionResult {
        bool firstTime = false;
        std::int32_t endGameMoney = 0;
        std::int32_t endGameGold = 0;
        std::vector<std::pair<std::int32_t, std::int32_t>> items;
    };
    /// One row of the players table.
    struct PlayerInfo {
        std::string Name;
        std::int32_t Id = 0;  ///< view id of the avatar; 0 without one
        std::int32_t Frags = 0;
        std::int32_t Kills = 0;
        std::int32_t Deaths = 0;
        std::int32_t Score = 0;
        std::int32_t Gem = 0;
        std::int32_t StarSearch = 0;
        std::int32_t Saves = 0;
        std::int32_t Help = 0;
        std::int32_t Level = 0;
        std::int32_t Team = -1;
        std::string UID;  ///< the platform user id
        Ref<PlayerScript> ps;
    };
    /// Whether a result is one round or the sum of the stored rounds.
    enum class StateProcess : std::int32_t { round = 0, endSession = 1 };

    /// The local player's counters of the current life. Every write goes through a setter that
    /// lets the match controller count the bonus thresholds crossed.
    class BonusCounters {
    public:
        std::int32_t kills() const { return _kills; }
        std::int32_t headshots() const { return _headshots; }
        std::int32_t saves() const { return _saves; }
        std::int32_t nearFights() const { return _nearFights; }
        std::int32_t selfKill() const { return _selfKill; }
        std::int32_t explosions() const { return _explosions; }
        std::int32_t grenades() const { return _grenades; }
        std::int32_t winnerTeam() const { return _winnerTeam; }
        std::int32_t firstPlace() const { return _firstPlace; }
        std::int32_t secondPlace() const { return _secondPlace; }
        std::int32_t thirdPlace() const { return _thirdPlace; }
        std::int32_t capturedTheFlag() const { return _capturedTheFlag; }
        std::int32_t missionComplited() const { return _missionComplited; }
        std::int32_t placedItem() const { return _placedItem; }
        std::int32_t transportKilled() const { return _transportKilled; }
        std::int32_t zombieKill() const { return _zombieKill; }
        std::int32_t zombieExplosion() const { return _zombieExplosion; }
        std::int32_t demonKilled() const { return _demonKilled; }
        std::int32_t mecanismPlaced() const { return _mecanismPlaced; }
        std::int32_t survivalWave() const { return _survivalWave; }

        void setKills(std::int32_t v) { set(_kills, BonusVariableType::kills, v); }
        void setHeadshots(std::int32_t v) { set(_headshots, BonusVariableType::headshots, v); }
        void setSaves(std::int32_t v) { set(_saves, BonusVariableType::saves, v); }
        void setNearFights(std::int32_t v) { set(_nearFights, BonusVariableType::nearFights, v); }
        void setSelfKill(std::int32_t v) { set(_selfKill, BonusVariableType::selfKill, v); }
        void setExplosions(std::int32_t v) { set(_explosions, BonusVariableType::explosions, v); }
        void setGrenades(std::int32_t v) { set(_grenades, BonusVariableType::grenades, v); }
        void setWinnerTeam(std::int32_t v) { set(_winnerTeam, BonusVariableType::winnerTeam, v); }
        void setFirstPlace(std::int32_t v) { set(_firstPlace, BonusVariableType::firstPlace, v); }
        void setSecondPlace(std::int32_t v) { set(_secondPlace, BonusVariableType::secondPlace, v); }
        void setThirdPlace(std::int32_t v) { set(_thirdPlace, BonusVariableType::thirdPlace, v); }
        void setCapturedTheFlag(std::int32_t v) {
            set(_capturedTheFlag, BonusVariableType::capturedTheFlag, v);
        }
        void setMissionComplited(std::int32_t v) {
            set(_missionComplited, BonusVariableType::missionComplited, v);
        }
        void setPlacedItem(std::int32_t v) { set(_placedItem, BonusVariableType::placedItem, v); }
        void setTransportKilled(std::int32_t v) {
            set(_transportKilled, BonusVariableType::transportKilled, v);
        }
        void setZombieKill(std::int32_t v) { set(_zombieKill, BonusVariableType::zombieKill, v); }
        void setZombieExplosion(std::int32_t v) {
            set(_zombieExplosion, BonusVariableType::zombieExplosion, v);
        }
        void setDemonKilled(std::int32_t v) { set(_demonKilled, BonusVariableType::demonKilled, v); }
        void setMecanismPlaced(std::int32_t v) { set(_mecanismPlaced, BonusVariableType::mecanismPlaced, v); }
        void setSurvivalWave(std::int32_t v) { set(_survivalWave, BonusVariableType::survivalWave, v); }

    private:
        /// Tells the registry's match controller (when there is one), then stores.
        static void set(std::int32_t& field, BonusVariableType variable, std::int32_t value);

        std::int32_t _kills = 0, _headshots = 0, _saves = 0, _nearFights = 0, _selfKill = 0, _explosions = 0,
                     _grenades = 0, _winnerTeam = 0, _firstPlace = 0, _secondPlace = 0, _thirdPlace = 0,
                     _capturedTheFlag = 0, _missionComplited = 0, _placedItem = 0, _transportKilled = 0,
                     _zombieKill = 0, _zombieExplosion = 0, _demonKilled = 0, _mecanismPlaced = 0,
                     _survivalWave = 0;
    };

    // ---- Scene-set and match state, in declaration order -----------------------------------------
    std::vector<Color> teamColor;     ///< 0 red, 1 blue, 2 green, 3 yellow
    Color logColor;                   ///< kill-feed colour of players without a team
    Ref<Template> pointsText;         ///< the floating score text
    float gravity = -15;              ///< vertical acceleration of falling avatars
    std::int32_t _gameMaxTime = 300;  ///< seconds
    Ref<Object> menu;
    Ref<UIHUD> hud;
    Ref<NetworkObjectScript> NO;
    bool isLoadingWorldChanges = false;
    bool showMenu = false;
    Ref<PlayerScript> ps;  ///< the local avatar; none for a spectator and before entry
    Ref<TouchController> tc;
    GameMode gameMode = GameMode::shooter;
    GameType gameType = GameType::shooter;
    Ref<GamesTypeConfig> _gamesTypeConfig;
    MissionType missionType{};
    std::vector<DropBonus> dropBonus;
    Ref<Object> battleCamera;  ///< overview camera while there is no local avatar
    Ref<Object> mapCamera;
    std::int32_t gameEndTime = 0;  ///< whole seconds of real time since start-up
    float gameStartTime = 0;       ///< seconds of real time since start-up
    std::int32_t currentNumPlayers = 0;
    std::int32_t currentNumDeadPlayers = 0;
    std::int32_t currentNumMonsters = 0;
    std::int32_t adviceNum = 0;
    float currentGameTime = 0;
    std::array<std::int32_t, 4> teamScore{};
    std::vector<Ref<Object>> GemList;
    std::int32_t _missionId = 0;
    float FPSupdateInterval = 1;
    float FPSaccum = 0;
    std::int32_t FPSframes = 0;
    float FPStimeleft = 0;
    std::array<float, 20> FPSarray{};
    float FPSworst = 60;
    std::int32_t FPSnumInArray = 0;
    std::vector<std::int32_t> bonusesInRound;  ///< per bonus threshold, times reached this round
    BonusCounters bonusCounters;
    float cancelPendingTimeout = 90;
    Ref<GameTypeControllerBase> gameTypeController;
    std::int32_t oldLevel = 0;
    Ref<Object> tutorialGO;
    float lastCountPlayersTime = 0;
    float countPlayersDeltaTime = 2;
    float dayPeriod = 140;
    float dayNightPerc = 0.9f;
    float lastCheckMonstersTime = 0;
    float lastCheckMonstersDeltaTime = 2;
    std::vector<Ref<Object>> monsters;
    std::vector<Ref<MonsterScript>> monstersScript;
    float lastCheckTransportTime = 0;
    float lastCheckTransportDeltaTime = 2;
    std::vector<Ref<Object>> transports;
    std::vector<Ref<TransportScript>> transportsScript;
    std::int32_t maxMonstersPerPlayer = 10;
    std::vector<MonsterWave> selectedMonsters;
    std::vector<PlayerInfo> playersInfo;  ///< best first
    std::array<std::int32_t, 8> playersInTeam{};
    std::vector<Ref<Object>> playersRIP;  ///< grave markers
    /// Room player (actor number) to the avatar last seen for it; never cleared.
    std::map<std::int32_t, Ref<PlayerScript>> playerPawns;
    GameProcess _gameProcess = GameProcess::start;
    std::string endGameCapture;      ///< caption of the end screen
    std::vector<EndGameStats> _egs;  ///< the results ended so far in this scene
    bool StatsSent = false;
    Ref<Object> finalUI;
    EndGameType _lastEndGameType = EndGameType::exit;
    MissionResult _missionResult;
    std::int32_t fatalPing = 200;
    std::vector<Ref<Texture>> sumBonusesTex;
    std::vector<std::string> sumBonusesStr;
    std::vector<std::int32_t> sumBonusesExp;
    float damegeDelay = 3;  ///< seconds of spawn protection
    std::vector<GameTypeConfig> gameTypeConfig;
    float updatePlayerTimeout = 4;  ///< seconds of silence before a copy is taken out of play
    float _laggerInfo = 0;
    Ref<Template> spectatorPrefab;
    Ref<Spectator> _spectator;

    // ---- Operations ----------------------------------------------------------------------------
    void BeginGame();
    /// The default spawn: a random "Respawn" object, then phase game.
    void EnterGame();
    /// The local avatar, or the local spectator (then none).
    Ref<PlayerScript> CreatePlayer(glm::vec3 position, glm::quat rotation);
    void PlayerSpawned(Ref<PlayerScript> player);
    void Revive();
    void LoadMap();
    void ExitGame();
    void ExitToMainMenu();
    void LoadMainMenu();
    void CancelPending();
    void FPSStats();
    void TransportRespawnTick();
    void MonsterRespawnTick();
    void StartTutorial();
    void MissionSetParams(float goneGameTime);
    void ImIn(std::int32_t id);
    void SurvivalSetParams(float time, std::int32_t wave, std::int32_t killedMonsters) {
        (void)time, (void)wave, (void)killedMonsters;
    }
    void SurvivalStartNewWave(std::int32_t wave) { (void)wave; }
    std::int32_t GetNumMonstersPerWave(std::int32_t wave) const;
    std::int32_t GetMaxMonstersPerWave(std::int32_t wave) const;
    std::vector<Ref<Pawn>> GetMonsters() const;
    bool IsNormPing(float ping) const;
    void LaggerInfo();

    std::int32_t playerId() const;  ///< the local avatar's online id, -1 without one
    std::int32_t onlineId() const;  ///< the same; an avatar must exist
    double survivalWaveNum() const { return 0.5; }
    bool isSpectator() const;
    GameProcess gameProcess() const { return _gameProcess; }
    void setGameProcess(GameProcess value);

    // Console commands.
    void CMD_ban(const std::vector<std::string>& args);
    void CMD_kick(const std::vector<std::string>& args);
    void CMD_gametime(const std::vector<std::string>& args);
    void CMD_plist(const std::vector<std::string>& args);

    // ---- Players table and end of match --------------------------------------------------------
    void RefreshPlayersTable();
    void RefreshPlayerTable(Ref<PlayerScript> player);
    Ref<PlayerScript> FindPlayerById(std::int32_t id) const;
    /// The avatar owned by the room player with this actor number.
    Ref<PlayerScript> FindPlayerByPV(std::int32_t actor) const;
    void ShowNames(bool show);
    void EndGame(EndGameType type, bool sendParams = true);
    EndGameStats CalcGameStats(EndGameType type, StateProcess process);
    void SumRoundBonuses(EndGameType type);
    void SendLevelDoneDone(const std::string& answer);
    static std::int32_t FragsToExp(std::int32_t frags, std::int32_t expPerFrag);
    /// A round restarts in this scene: bonuses of a reported end are not counted again.
    void RoundRestarted();

    // ---- Bonuses and kill feed -----------------------------------------------------------------
    void RecountBonuses(BonusVariableType variable, std::int32_t last, std::int32_t value);
    void ShowFrag(Ref<PlayerScript> killer, Ref<PlayerScript> victim, std::int32_t weaponType);

    // ---- Room-service callbacks (named messages) -----------------------------------------------
    void OnMasterSwitched(const Arg& player);
    void OnPlayerJoined(const Arg& player);
    void OnPlayerLeft(const Arg& player);
    void OnRoomPropertiesChanged(const Arg& changed);
    void OnOwnershipChanged(const Arg& change);
    void OnDisconnected();

    /// The controller's own random source: spawn points, advice and music.
    Random& random() { return random_; }

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void addModeController();
    void sampleFrameRate();
    bool isFinalEnd(EndGameType type) const;
    bool inactiveCopy_ = false;
    bool reportedSinceRestart_ = false;  // an end was reported since the round began  // a "GameController"
                                         // copy takes no part in the match
    Random random_;
};

}  // namespace vexa
