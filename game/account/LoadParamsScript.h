#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Arg.h"
#include "engine/scene/Component.h"

namespace vexa {

class GameParamsScript;
class InventoryScript;
class Json;

/// The first scene's loader of the player's profile: sends the login request when the platform
/// has signed in, proves the answer is the game server's own, fills the profile, the price
/// tables, the quick slots and the catalogues, and then opens the first real scene.
class LoadParamsScript : public Component {
public:
    static void describe(Type<LoadParamsScript>& type);

    void LoadDataFromNetwork();
    /// The login answer, as bytes or as text.
    void ParamsLoaded(const Arg& answer);
    void LoadFirstScene();
    /// Sends a new player into the training yard, alone and offline.
    void StartTutorial();

    /// Applies a login answer to the registered profile and inventory. True when the whole
    /// answer was applied; false when it was dropped (nothing changed) or its handling stopped
    /// at a field that does not read (what came before stays).
    static bool apply(std::string_view bytes);

    // Lenient conversions: a missing text reads 0, one that does not convert the default.
    static std::int32_t TryConvertToInt32(const std::optional<std::string>& val, std::int32_t def);
    static std::int64_t TryConvertToLong(const std::optional<std::string>& val, std::int64_t def);
    static float TryConvertToFloat(const std::optional<std::string>& val, float def);
    static double TryConvertToDouble(const std::optional<std::string>& val);
    static std::vector<std::int32_t> decodeJsonIntArray(const Json& par1);

    /// The price tables of the answer's "price" array; throws where a fixed row or a strict
    /// value does not read.
    static void applyPrices(GameParamsScript& gps, const Json& price);
    /// The saved quick slots, from their Base64 text.
    static void applyFastSlots(GameParamsScript& gps, InventoryScript& inventory, std::string_view base64,
                               float now);

protected:
    void onCreate() override;
    void onStart() override;
};

}  // namespace vexa
