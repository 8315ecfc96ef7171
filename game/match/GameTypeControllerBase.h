#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/rooms/RoomClient.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace vexa {

class Object;
class UIHUD;
class PlayerScript;
class ObservedStream;
struct MessageInfo;

/// Base of every mode controller: the hooks through which the match controller, the avatars and
/// the hub call the rules of the room's game type. The match controller adds the controller to
/// its own object when the level is ready.
class GameTypeControllerBase : public Component {
public:
    static void describe(Type<GameTypeControllerBase>& type);

    /// Set by a mission that spawns the player itself once it is ready.
    bool syncStart = false;
    Ref<UIHUD> hud;

    bool canRespawn() const { return _canRespawn; }

    virtual void Initialize() {}
    virtual void UpdateGUI() {}
    virtual void UpdateState(const Properties& properties) { (void)properties; }
    virtual void configure(const std::vector<std::int32_t>& config) { (void)config; }
    /// The local avatar's score, 0 without one.
    virtual std::int32_t CalcGameStats();
    virtual void PlayerSpawned(Ref<PlayerScript> player) { (void)player; }
    /// Whether the mode drops the dying avatar's things itself.
    virtual bool DropStuff(Ref<PlayerScript> player, const std::map<std::int32_t, std::int32_t>& weapons) {
        (void)player, (void)weapons;
        return false;
    }
    virtual void BeginGame() {}
    /// The mode's part of the master client's hub state: the master writes, the others read.
    virtual void OnSerializeState(ObservedStream& stream, const MessageInfo& info) {
        (void)stream, (void)info;
    }
    virtual void TeamKillOther(std::int32_t team, std::int32_t score) { (void)team, (void)score; }

    /// Fills the HUD's point markers with the grave markers seen through the local avatar's camera.
    void DisplayPoints();

protected:
    void onCreate() override;
    bool _canRespawn = true;
};

/// A mode that ends its rounds and can restart them in the same scene.
class RoundGameType : public GameTypeControllerBase {
public:
    static void describe(Type<RoundGameType>& type);

    /// Only in phase game: hides the room from the lobby and ends the round as a win or a loss.
    void EndGame(bool win);
    /// Phase restart, then the mode's own restart routine.
    void EndRoundAndRestart();

protected:
    /// Waits 5 s, then phase game with a fresh end time; the start time stays.
    virtual Routine _EndRoundAndRestart();
    static constexpr float kRestartDelay = 5;

public:
    // used by modes
    /// A mode whose match has already ended for this client does not play later round restarts.
    virtual bool ignoresRoundRestart() const { return false; }
};

/// A mode of teams, each with its own spawn points (0 red, 1 blue, 2 green, 3 yellow).
class TeamControllerBase : public RoundGameType {
public:
    static void describe(Type<TeamControllerBase>& type);

    std::vector<Ref<Object>> respawnsRed, respawnsBlue, respawnsGreen, respawnsYellow;

    /// Fills the four spawn lists afresh with the level's objects tagged "RespawnRed",
    /// "RespawnBlue", "RespawnGreen" and "RespawnYellow".
    void collectSpawns();
    /// Enters the local player in that team; the base only shows the round timer.
    virtual void EnterGame(std::int32_t team);
    /// A random spawn point of team 0 or 1; (1, 40, 1) for an empty list or another team.
    glm::vec3 findSpawnPos(std::int32_t team);

    static constexpr glm::vec3 kNoSpawn{1, 40, 1};
};

}  // namespace vexa
