#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"

namespace vexa {

class BattleRoyaleGameConfig;
class CrystalGameConfig;
class GameParamsScript;

/// The modes' settings assets as content writes them, beside the profile's game-type table. It owns
/// them and hangs each onto its game type's entry (`GameTypeConfig.GameConfig`), where the match
/// controller and the lobby read it. A mode without an entry here keeps its built-in defaults.
class ModeSettings : public Component {
public:
    static void describe(Type<ModeSettings>& type);
    ModeSettings();
    ~ModeSettings() override;

    std::unique_ptr<BattleRoyaleGameConfig> battleRoyale;
    std::unique_ptr<CrystalGameConfig> crystalHunt;

    /// Sets the entries of `params`' game-type table that a settings asset here belongs to.
    void apply(GameParamsScript& params) const;

protected:
    void onCreate() override;
};

}  // namespace vexa
