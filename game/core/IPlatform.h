#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace vexa {

// TODO(shell): the platform interface; only the identity that the login request sends is declared
// here until the platform lands.
class IPlatform : public Component {
public:
    virtual std::string playerUID() const { return {}; }
    virtual std::string platformName() const { return {}; }
    virtual int sex() const { return 0; }
    virtual int age() const { return 0; }
    virtual std::string sessionKey() const { return {}; }
    /// The signed-in user's session secret, not the signing secret.
    virtual std::string secret() const { return {}; }
    virtual std::string refSite() const { return {}; }

    // used by ui
    /// Whether the player has collected the social quest.
    virtual bool isQuestDone() { return false; }
    /// Whether the store has answered, so that pack prices can be shown.
    virtual bool isPriceReady() const { return false; }
};

}  // namespace vexa
