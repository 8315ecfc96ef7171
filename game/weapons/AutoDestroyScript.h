#pragma once

#include "engine/scene/Component.h"

namespace vexa {

/// Removes its object a while after it starts: a pooled effect or bullet goes back to the pool,
/// a networked one is removed by its owner on every client.
class AutoDestroyScript : public Component {
public:
    static void describe(Type<AutoDestroyScript>& type);

    float timeToDestroy = 1;  ///< seconds
    bool random = false;      ///< draw the delay at start
    float randomMin = 1;
    float randomMax = 2;

    void DestroyDelay();

protected:
    void onStart() override;
};

}  // namespace vexa
