#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class PriceButton;
class UILabel;
class UISprite;
class UITexture;
class UIToggle;

/// The cell of one daily-bonus prize part: its picture, or "?" for none.
class BonusBox : public Component {
public:
    static void describe(Type<BonusBox>& type);

    Ref<UILabel> label;
    Ref<UISprite> zp;

    /// 0 shows "?", any other value the part's picture "zp" + value.
    void setPart(int value);
    virtual void labelize();
    virtual void collect();
};

/// The daily login bonus: five day boxes with their amounts, the progress over the days, the
/// prize parts collected so far and the prize weapon.
class BonusDayDialog : public Component {
public:
    static void describe(Type<BonusDayDialog>& type);

    Ref<UILabel> tip;
    Ref<UIToggle> viral;
    std::vector<Ref<BonusBox>> parts;
    Ref<BonusBox> nextpart;
    std::vector<int> parts_avail;
    std::vector<Ref<PriceButton>> bonusbox;
    std::vector<Ref<UISprite>> days;
    Ref<UISprite> progress;
    int weapon_to_give = 20;
    Ref<UITexture> prizeTx;
    int _bonusDay = 0;

    int bonusDay() const { return _bonusDay; }
    void Show(int day);
    void onTakeClick();
    void onAssetsLoaded(int id);

protected:
    void onStart() override;
};

}  // namespace vexa
