#pragma once

#include "engine/scene/Component.h"

namespace vexa {

/// The sound and flames of a worn jet pack.
class JetPackScript : public Component {
public:
    static void describe(Type<JetPackScript>& type);

    bool playing = false;

    void PlayStop(bool play);
};

}  // namespace vexa
