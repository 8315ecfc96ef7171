#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/account/Inventar.h"

namespace vexa {

class UILabel;

/// Buys the unlock of a catalogue entry before the player reaches its level.
class UnlockDialog : public Component {
public:
    static void describe(Type<UnlockDialog>& type);

    Ref<UILabel> label;
    Ref<UILabel> price;
    std::int32_t needLevel = 0;
    FastInventar _fi;
    std::string itemCode;  ///< the entry's unlock code, "w5", "s1", "i3"

    const FastInventar& fi() const { return _fi; }
    void setFi(const FastInventar& fi);
    /// Sets the entry from its unlock code and opens the dialog.
    void OpenFor(const std::string& code);
    void onUnlock();
    void onUnlocked(const std::string& answer, std::int32_t paid);

    /// The entry an unlock code names: "w" weapon, "s" special item, "i" item; NONE otherwise.
    static FastInventar entryOf(const std::string& code);
};

/// Buys the unlock of a mission for a fixed price.
class UnlockMissionDialog : public Component {
public:
    static void describe(Type<UnlockMissionDialog>& type);

    Ref<UILabel> label;
    Ref<UILabel> price;
    std::int32_t needGold = 1000;
    std::string itemCode;  ///< "m" and the mission id

    void onUnlock();
    void onUnlocked(const std::string& answer, std::int32_t paid);

protected:
    void onEnable() override;
};

/// A successful unlock answer: the listed codes are unlocked, the price is taken and the
/// screens redraw. "0" (refused) changes nothing. True when it was taken.
bool applyUnlockAnswer(const std::string& answer, std::int32_t paid);

}  // namespace vexa
