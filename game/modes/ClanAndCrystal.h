#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/Arg.h"
#include "engine/scene/Ref.h"
#include "game/modes/ModeRules.h"
#include "game/modes/ShooterModes.h"

namespace vexa {

/// A clan war: team shooting between the clan that opened the room (team 0) and the opposing
/// clan (team 1). It starts once both halves of the room are full.
class GTClanWar : public TeamShooterController {
public:
    static void describe(Type<GTClanWar>& type);

    std::array<std::int32_t, 2> _clanids{};
    bool _started = false;
    std::int32_t nnplayers = 1;

    const std::array<std::int32_t, 2>& clanids() const { return _clanids; }

    void Initialize() override;
    void BeginGame() override;
    void OnSerializeState(ObservedStream& stream, const MessageInfo& info) override;
    void UpdateHUD() override;
    void UpdateTick() override;
    void OnPlayerJoined(const Arg& player);
    void OnPlayerLeft(const Arg& player);

    /// The clans of "pw"; zeros when it is missing or short.
    static modes::ClanPair readPw(const std::string& pw);
    static std::string writePw(modes::ClanPair pair);

protected:
    Routine _EndRoundAndRestart() override;

private:
    Routine entry();
    std::string roomPw() const;
    void setRoomPw(modes::ClanPair pair);
    bool _restartAsked = false;
    int _shownTimer = -1;
};

/// The crystal hunt's settings.
class CrystalGameConfig : public GamesTypeConfig {
public:
    using GamesTypeConfig::GamesTypeConfig;
    CrystalGameConfig() : GamesTypeConfig("CrystalGameConfig") {}
    static void describe(Type<CrystalGameConfig>& type);

    std::int32_t timeToSpawnGem = 2;
    std::int32_t maxCountGemInGame = 200;
    std::int32_t timeToEndGame = 10;
    std::int32_t CountGemForEndGame = 10;
};

/// The crystal hunt: the master client drops crystals at one place; a team holding enough of
/// them for long enough ends the match.
class CrystalGame : public TeamShooterController {
public:
    static void describe(Type<CrystalGame>& type);

    CrystalGameConfig defaults{"CrystalGameDefaults"};
    const CrystalGameConfig* crystalGameConfig = &defaults;
    double timeToRespawnGem = 0;
    std::array<modes::CrystalHold, 2> holds{};
    Ref<Object> CrystalSpawn;

    void Initialize() override;
    void BeginGame() override;
    void UpdateHUD() override;
    void UpdateTick() override;
    void CreateGem();
    Routine StartEndGame(std::int32_t timeToEndGame);

protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace vexa
