#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UISystem.h"
#include "game/shop/ShopRules.h"

namespace vexa {

class Object;
class Template;
class UILabel;
class UIScrollView;
class UISprite;
class UIToggle;

/// A button of the home page that opens a tab of the top bar by its name.
class OpenTabButton : public Component {
public:
    static void describe(Type<OpenTabButton>& type);

    std::string tab;

    void onOpen();
};

/// The career screen: toggles that switch between its pages.
class CareerMenu : public Component {
public:
    static void describe(Type<CareerMenu>& type);

    std::vector<Ref<UIToggle>> toggle;
    std::vector<Ref<Object>> tab;  ///< page i belongs to toggle i
    Ref<Object> current;

    void onToggle();

protected:
    void onStart() override;
};

/// The player's own statistics from the profile.
class StatsDialog : public Component {
public:
    static void describe(Type<StatsDialog>& type);

    Ref<UILabel> name;
    Ref<UILabel> lvl;
    Ref<UILabel> kills;
    Ref<UILabel> dead;
    Ref<UILabel> prc;

    void OnShow();

protected:
    void onStart() override { OnShow(); }
    void onEnable() override { OnShow(); }
};

/// One row of the top list.
class Top10Item : public Component, public UIEventHandler {
public:
    static void describe(Type<Top10Item>& type);

    Ref<UILabel> title;
    Ref<UILabel> nnplayers;
    Ref<UISprite> mode;
    std::string uid;
    std::int32_t exp = 0;

    void OnTooltip(bool show);
    void uiTooltip(bool show) override { OnTooltip(show); }
};

/// The best players of a mode by experience, fetched anew each time the tab is shown.
class Top10Tab : public Component {
public:
    static void describe(Type<Top10Tab>& type);

    using Top10Record = shoprules::TopRecord;

    Ref<UIScrollView> container;
    Ref<Template> itemTemplate;
    std::string mode = "xp";
    std::vector<Top10Record> items;

    void onTopDone(const std::string& answer);
    void onItemClick();
    void Invalidate();
    static std::string megaExpString(std::int32_t exp) { return shoprules::megaExpString(exp); }

protected:
    void onEnable() override;
};

}  // namespace vexa
