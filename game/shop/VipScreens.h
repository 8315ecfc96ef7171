#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class UILabel;

/// The VIP screen's shared rule: the text of the time left until an end time.
class VIPMenu {
public:
    /// The time left until `endTime` (game seconds) at game time `now`: empty for a thing
    /// owned for good, days, or hours and minutes, and "unlimited" from 31 days on.
    static std::string ExpriteTime(float endTime, double now);
    static std::string ExpriteTime(float endTime);
};

/// A label that shows the time left of a rental.
class ExpireTimer : public Component {
public:
    static void describe(Type<ExpireTimer>& type);

    Ref<UILabel> label;

    void setValue(int endTime);
};

}  // namespace vexa
