#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Object;
class PagePanel;
class Template;
class Texture;
class Transform;
class UIButton;
class UILabel;
class UISprite;
class UITexture;

/// One row of the bank: the platform's price, the money it buys, and the former amount.
class BankButton : public Component {
public:
    static void describe(Type<BankButton>& type);

    Ref<UILabel> money1;
    Ref<UILabel> money2;
    Ref<UILabel> moneyold;
    Ref<UITexture> tx;
    Ref<UITexture> txBucks;
    Ref<UILabel> moneyName;
    Ref<UISprite> arrow;
    Ref<UISprite> gold;
    float spacing = 5;
    std::vector<Ref<Object>> _order;

    void Init();
};

/// The texts of one bank row for a player who has paid `voices` times: the amount, and the
/// former amount to show beside it (empty when it is the same).
struct BankRowText {
    std::string amount;
    std::string former;
};
BankRowText bankTabRow(float nominal, float given, int voices);
std::string bankDialogRow(float nominal, float bonus);
/// The exchange row that button `index` of `count` shows: the first button shows the last row.
int bankRowOf(int index, int count);

/// The bank tab: one row per exchange tariff, paid through the platform.
class BankMenu : public Component {
public:
    static void describe(Type<BankMenu>& type);

    std::vector<Ref<UIButton>> buttons;
    Ref<Template> bankitem;
    Ref<PagePanel> container;
    Ref<UILabel> firstTwice;
    std::vector<Ref<Texture>> buckIcons;
    /// Shown while the store is the development stand-in, which takes no real money.
    Ref<UILabel> standInNote;

    void onBuy();
    void EventUpdatePlayerMoney() { Invalidate(); }
    void Invalidate();

protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
};

/// The bank as a dialog, with its rows laid out in the scene.
class BankDialog : public Component {
public:
    static void describe(Type<BankDialog>& type);

    std::vector<Ref<UIButton>> buttons;
    Ref<UILabel> firstTwice;
    Ref<UILabel> standInNote;
    std::vector<Ref<Texture>> buckIcons;  ///< a pile of coins for each exchange row

    void onBuy();
    void EventUpdatePlayerMoney();
    void Invalidate();

protected:
    void onEnable() override { Invalidate(); }
};

}  // namespace vexa
