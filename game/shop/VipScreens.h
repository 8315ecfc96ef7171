#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Object;
class UILabel;
class UITexture;

/// The VIP screen: its bonus, the time left and three tariffs paid through the platform.
class VIPMenu : public Component {
public:
    static void describe(Type<VIPMenu>& type);

    Ref<UILabel> label;
    Ref<Object> activate;
    Ref<Object> vipactive;
    Ref<UILabel> expireLabel;
    std::vector<Ref<Object>> buttons;

    void Invalidate();
    void EventBuyVIPDone() { Invalidate(); }
    void onBuyClick();
    /// The same tariffs for in-game money.
    void onCoinsClick();

    /// The time left until `endTime` (game seconds) at game time `now`: empty for a thing
    /// owned for good, days, or hours and minutes, and "unlimited" from 31 days on.
    static std::string ExpriteTime(float endTime, double now);
    static std::string ExpriteTime(float endTime);

protected:
    void onEnable() override { Invalidate(); }
};

/// The price of an in-game VIP tariff from its row: column 0, or column 1 when that is 0.
int vipPrice(const std::array<std::int32_t, 2>& row);

/// VIP for in-game money: three tariffs bought through the game server.
class RentVIPDialog : public Component {
public:
    static void describe(Type<RentVIPDialog>& type);

    Ref<UITexture> tx;
    std::vector<Ref<Object>> buttons;
    Ref<UILabel> title;
    Ref<UILabel> desc;

    void onBuyClick();

protected:
    void onEnable() override;
};

/// A label that shows the time left of a rental.
class ExpireTimer : public Component {
public:
    static void describe(Type<ExpireTimer>& type);

    Ref<UILabel> label;

    void setValue(int endTime);
};

}  // namespace vexa
