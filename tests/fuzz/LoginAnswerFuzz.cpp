// Arbitrary JSON text as the login answer, framed and signed as the server would, applied to a
// profile and an inventory.

#include <memory>

#include "common/Signing.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "game/account/AccountLink.h"
#include "game/account/AccountTypes.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/account/LoadParamsScript.h"
#include "game/core/CoreTypes.h"
#include "game/core/Vexa.h"
#include "tests/fuzz/HarnessKit.h"
#include "tests/fuzz/Harnesses.h"

namespace vexa::fuzz {
namespace {

// Wraps the input in a login frame and applies it to a newly built profile. The frame is a
// four-byte length, the text and a check made with the same secret that the account link hands
// out. The profile sets global state and its destructor clears it, so it must exist before the
// frame is applied and outlive that call.
const std::string& loginSecret() {
    static const std::string secret = signing::secretFromPhrase("fuzz phrase");
    return secret;
}

/// A fresh profile and inventory for each answer, as after a new start.
struct Profile {
    Runtime runtime{registeredTypes<registerCoreTypes, registerAccountTypes>()};
    Profile() {
        Vexa::reset();
        Vexa::attach(runtime);
        Object& holder = runtime.createObject("Session");
        holder.addComponent<GameParamsScript>().Init();
        holder.addComponent<InventoryScript>();
        // The link is global. Assigning a default one first drops whatever was set before, and the
        // callbacks below then use fixed times and send nothing.
        AccountLink& link = AccountLink::get();
        link = AccountLink{};
        link.secret = [] { return loginSecret(); };
        link.gameTime = [] { return 1.0f; };
        link.realTime = [] { return 1.0; };
        link.serverTime = [] { return 1'800'000'000.0; };
        link.setServerClock = [](double, double) {};
        link.request = [](int, AccountLink::Fields, std::string) {};
        link.broadcast = [](std::string_view) {};
        link.setToken = [](const std::string&) {};
    }
    // This body runs before the runtime member is destroyed, so the globals are cleared while the
    // objects still exist.
    ~Profile() {
        AccountLink::get() = AccountLink{};
        Vexa::reset();
    }
};

}  // namespace

int loginAnswer(const std::uint8_t* data, std::size_t size) {
    quietLog();
    std::string json(textOf(data, size));
    std::string frame(4, '\0');
    // Writes the length lowest byte first: 300 becomes 2c 01 00 00.
    for (int i = 0; i < 4; ++i)
        frame[static_cast<std::size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xFF);
    frame += json + signing::loginCheck(json, loginSecret());
    Profile profile;
    LoadParamsScript::apply(frame);
    return 0;
}

}  // namespace vexa::fuzz
