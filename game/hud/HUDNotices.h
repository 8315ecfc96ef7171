#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class BonusItem;
class Object;
class Template;
class UILabel;
class UIPanel;
class UISprite;

/// One row of the kill feed.
class KilledItem : public Component {
public:
    static void describe(Type<KilledItem>& type);

    Ref<UILabel> label;   ///< the killer
    Ref<UILabel> label1;  ///< the victim
    Ref<UISprite> icon;   ///< the weapon
    float beginShowTime = 0;
};

/// The kill feed: five pooled rows, each shown for a moment.
class HUDKills : public Component {
public:
    static void describe(Type<HUDKills>& type);

    static constexpr int kRows = 5;

    Ref<Template> item;
    std::vector<Ref<KilledItem>> showBonuses;  ///< on screen, oldest first
    std::vector<Ref<Object>> _itemPool;
    Ref<UIPanel> panel;
    float bonusShowTime = 1.5f;
    std::string grenade_sprite;
    std::string landmine_sprite;
    std::string turel_sprite;
    std::string default_sprite = "dead_dead_1";

    /// Dropped when all rows are on screen. A weapon id beyond the weapon table shows the
    /// default icon.
    void Add(const std::string& killer, const std::string& victim, int weaponId, glm::vec4 c1, glm::vec4 c2);
    /// The sprite name for a weapon code or id; empty for a weapon without a HUD icon.
    std::string iconName(int weaponId) const;

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void relayout();
};

/// Bonus pop-ups: one picture and name per bonus earned, each for a moment.
class HUDBonus : public Component {
public:
    static void describe(Type<HUDBonus>& type);

    struct ShowBonusesStruct {
        float beginShowTime = 0;
        int bonusType = 0;
        Ref<BonusItem> item;
    };

    Ref<Template> item;
    std::vector<ShowBonusesStruct> showBonuses;
    Ref<UIPanel> panel;
    float bonusShowTime = 1.5f;

    void ShowBonus(int id);

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void relayout();
};

/// The centred announcement of the modes: one message at a time, the last pushed first.
class SystemMessages : public Component {
public:
    static void describe(Type<SystemMessages>& type);

    struct EntryDelay {
        float time = 0;
        std::string text;
        glm::vec4 color{1};
    };

    Ref<UIPanel> panel;
    Ref<UILabel> label;
    std::vector<EntryDelay> _list;  ///< a stack: the back shows first
    float _nextPop = 0;

    void ShowMessage(const std::string& text, glm::vec4 color, float time);
    void PushMessage(const std::string& text, glm::vec4 color, float time);

protected:
    void onStart() override;
    void onUpdate() override;
};

/// The profile's short message list, newest at the bottom, each line for a while after it came.
class HUDMessages : public Component {
public:
    static void describe(Type<HUDMessages>& type);

    Ref<UILabel> label;
    Ref<UISprite> back;  ///< optional plate behind the lines, fitted to them and hidden without any
    int maxLines = 6;

    /// The text shown for the profile's lines at game time `now`.
    static std::string compose(float now, int maxLines);

protected:
    void onUpdate() override;

private:
    void fitBack();
};

}  // namespace vexa
