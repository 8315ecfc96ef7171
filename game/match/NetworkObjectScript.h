#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Ref.h"

namespace vexa {

class TestRespawnWeapons;

/// A flag's place in capture the flag.
enum class FlagState : std::int32_t { onBase = 0, captured = 1, dropped = 2 };

/// The in-room hub: one per client, with a copy on every other client. The match code sends
/// through it the room messages that belong to no avatar, monster or vehicle: map items, team
/// scores, flags and points, respawn arbitration, game parameters, round restarts, moderation and
/// the clan-war result. Every copy runs the same code, so it does not matter through which
/// client's hub a message travels; the senders of the master client's messages are checked, not
/// the hub's owner.
class NetworkObjectScript : public NetComponent {
public:
    static void describe(Type<NetworkObjectScript>& type);

    bool worldChangesLoaded = false;  ///< the level may start
    std::int32_t waintingForMap = 0;  ///< 2 after LoadMap, until the own hub turns it into the flag
    /// The level's loot boxes in a stable order (by map-item id), the same on every client.
    std::vector<Ref<TestRespawnWeapons>> weaponsBoxs;

    // ---- Operations that send a room message (outside a room most run their receiver) ---------
    void ChangeItemState(std::int32_t id, std::int32_t newState);
    void ChangeTeamScore(std::int32_t deltaScore, std::int32_t numTeam);
    void ChangeFlagState(std::int32_t team, FlagState flagState, std::int32_t playerId);
    void FlagCaptured(std::int32_t playerId, std::int32_t team, std::int32_t loseTeam);
    /// To one room player (actor number), or to all with 0.
    void ChangeDominatingPointState(std::int32_t pointId, std::int32_t newTeam, std::int32_t targetActor = 0);
    void SpawnGhost();
    void SpawnMonster(const std::string& templateName, glm::vec3 position);
    void SendAllBoxes();
    void SendOneBoxe() { SendAllBoxes(); }
    void SendMissionParams(float gameGoneTime);
    void SynhronizePlayers();
    void SendNetMessage(const std::string& p);
    void RequestToRespawnMonster(std::int32_t id);
    void RequestToRespawnMonster2(std::int32_t id, std::int32_t randomRandgeMonster);
    void MonsterDead(std::int32_t id);
    void RequestToRespawnTransport(std::int32_t id);
    void TransportDead(std::int32_t id);
    void SendMeGameParams();
    void RoundRestart(std::int32_t endFlag);
    void ResetItems();
    void KickPlayer(const std::string& uid);
    void BanPlayer(const std::string& uid);
    void SendClanWarEnd();

    // ---- Local operations ------------------------------------------------------------------------
    void LoadMap() { waintingForMap = 2; }
    void LoadMapFromServer() { waintingForMap = 2; }
    void GetMissionState();
    /// On the master client in a room: writes these keys into the room's properties.
    void ChangeMissionState(const Properties& st);
    void SetAAParameters(int x1, int y1, int z1, int x2, int y2, int z2, int p, int materialType, int p_2,
                         int p_3, int soundType, int prop1, int prop2, int prop3, int id, int p_4);
    void SummonMonster(glm::vec3 pos, const std::string& monsterName);

    // ---- Receivers -------------------------------------------------------------------------------
    void _ChangeItemState(std::int32_t id, std::int32_t newState, const MessageInfo& info);
    void _ChangeTeamScore(std::int32_t deltaScore, std::int32_t numTeam, const MessageInfo& info);
    void _sendAllBoxes(const std::vector<std::uint8_t>& states, const MessageInfo& info);
    void _SpawnGhost(const MessageInfo& info);
    void _SpawnMonster(const std::string& name, glm::vec3 position, const MessageInfo& info);
    void _ChangeDominatingPointState(std::int32_t pointId, std::int32_t newTeam, const MessageInfo& info);
    void _ChangeFlagState(std::int32_t team, std::int32_t flagState, std::int32_t playerId,
                          const MessageInfo& info);
    void _FlagCaptured(std::int32_t playerId, std::int32_t team, std::int32_t loseTeam,
                       const MessageInfo& info);
    void _RequestToRespawnMonster(std::int32_t id, const MessageInfo& info);
    void _RequestToRespawnMonster2(std::int32_t id, std::int32_t randomRandgeMonster,
                                   const MessageInfo& info);
    void _MonsterAlifeYet(std::int32_t id, const MessageInfo& info);
    void _OrderToCreateMonster(std::int32_t id, std::int32_t playerId, const MessageInfo& info);
    void _MonsterDead(std::int32_t id, const MessageInfo& info);
    void _RequestToRespawnTransport(std::int32_t id, const MessageInfo& info);
    void _TransportAlifeYet(std::int32_t id, const MessageInfo& info);
    void _TransportDead(std::int32_t id, const MessageInfo& info);
    void _SendMeGameParams(const MessageInfo& info);
    void _SendGameParams_Teams(std::int32_t t1Score, std::int32_t t2Score, std::int32_t t3Score,
                               std::int32_t t4Score, float timeLeft, const MessageInfo& info);
    void _SendGameParams(float timeLeft, const MessageInfo& info);
    void _SendMissionParams(float gameGoneTime, const MessageInfo& info);
    void _SynhronizePlayers(const MessageInfo& info);
    void _RoundRestart(std::int32_t endFlag, const MessageInfo& info);
    void _ResetItems(const MessageInfo& info);
    void _SendNetMessage(const std::string& p, const MessageInfo& info);
    void _KickPlayer(const std::string& test, const MessageInfo& info);
    void _BanPlayer(const std::string& uid, const MessageInfo& info);
    void _SendClanWarEnd(std::int32_t id, const MessageInfo& info);

    /// The room players (actor numbers) that a user id names: either the platform user id or
    /// the game id, since the console lists the one and the room's filters use the other.
    static std::vector<std::int32_t> actorsNamed(const std::string& uid);

    /// The only text "_SendNetMessage" may name; anything else is dropped.
    static constexpr const char* kBombPlanted = "BombPlanted";

protected:
    void onStart() override;
    void onUpdate() override;
    void onObserve(ObservedStream& stream, const MessageInfo& info) override;

private:
    /// The master client's answer to a vehicle request, run without a message.
    void _OrderToCreateTransport(std::int32_t index);
    /// Whether the game is in a room; outside one the operations call their receivers.
    bool inRoom() const;
    bool isMasterClient() const;

    // used by loot
public:
    /// One state byte per loot box, in `weaponsBoxs` order; closed boxes read 255.
    std::vector<std::uint8_t> boxStates() const;

    // used by modes
private:
    /// A round restart that came before the mode controller, played once it is there.
    std::optional<std::int32_t> _pendingRoundRestart;
};

}  // namespace vexa
