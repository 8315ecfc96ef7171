#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Json;
class Object;
class PriceButton;
class UIButton;
class UILabel;
class UITexture;

/// The rental dialog of one weapon: one button per tariff (a day, a week, for good).
class WeaponDialog : public Component {
public:
    static void describe(Type<WeaponDialog>& type);

    int weaponId = 0;
    Ref<UITexture> tx;
    std::vector<Ref<Object>> buttons;
    Ref<UILabel> title;
    Ref<Object> cont;

    void onBuyClick();
    void onUnlockClick() {}
    void UpgradeParamDone(const std::string& text);

protected:
    void onEnable() override;

private:
    void fill();
};

/// Buys one step of a weapon's upgrade: the next level of damage, accuracy, fire rate or clip
/// size, or its initial ammunition.
class UpgradeWeaponDialog : public Component {
public:
    static void describe(Type<UpgradeWeaponDialog>& type);

    Ref<PriceButton> price;
    Ref<UILabel> title;
    Ref<UIButton> btn;
    int numParam = 0;
    int weaponId = 0;
    bool canBuy = false;
    int q = 0;
    int bt = 0;

    void Show(int weapon, int param);
    void OnUpgradeClick();
    void UpgradeWeaponDone(const Json& wp);
    void BuyBulletsDone(const std::string& answer);

private:
    void close();
};

}  // namespace vexa
