#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class PriceButton;
class UIButton;
class UILabel;
class UISlider;

/// The shown value and worn bonus of the four character parameters: health, armour, speed,
/// defence, from the levels (already raised by the VIP step), the price table and the bonuses.
struct ParamRow {
    float value = 0;
    float bonus = 0;
    float barMax = 1;
};
std::array<ParamRow, 4> paramRows(int vipStep);
/// "150(+10)": whole parts of the value and the bonus.
std::string paramText(const ParamRow& row);

/// One row of the parameter panel: bar, value and name.
class PlayerProgress : public Component {
public:
    static void describe(Type<PlayerProgress>& type);

    Ref<UISlider> slider;
    Ref<UILabel> value;
    Ref<UILabel> title;

    void onClick();
};

/// The character's four parameters with their worn bonuses; a row opens its upgrade.
class UpgradeParamsDialog : public Component {
public:
    static void describe(Type<UpgradeParamsDialog>& type);

    std::vector<Ref<PlayerProgress>> playerProgress;

    void UpgradeParamRecountBonuces();
    void OnUpgradePlayerParam(Ref<PlayerProgress> row);

protected:
    void onEnable() override { UpgradeParamRecountBonuces(); }
};

/// Buys the next level of one parameter, or unlocks it early at twice the price.
class UpgradePlayerDialog : public Component {
public:
    static void describe(Type<UpgradePlayerDialog>& type);

    Ref<PriceButton> price;
    Ref<PriceButton> priceUnlock;
    Ref<UILabel> title;
    Ref<UILabel> btnText;
    Ref<UILabel> minLevelLabel;
    Ref<UILabel> maximumLabel;
    Ref<UIButton> btn;
    int numParam = 0;
    int param = 0;
    bool goodLevel = false;
    bool canBuy = false;
    bool isGold = false;

    void Show(int row);
    void CheckMoney();
    void OnUpgradeClick();
    void UpgradeParamDone(const std::string& answer);
};

}  // namespace vexa
