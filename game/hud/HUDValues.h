#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Arg.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Object;
class Template;
class UIGrid;
class UILabel;
class UIProgressBar;
class UISprite;

/// A bar with a number beside it. It redraws only when its value or maximum changes.
class HUDBar : public Component {
public:
    static void describe(Type<HUDBar>& type);

    float _value = -1;
    Ref<UILabel> label;
    Ref<UIProgressBar> bar;
    float _maxvalue = 100;
    /// Empty: the plain number; otherwise a text whose "{0}" (or "{0:F1}" and the like) takes it.
    std::string format;
    /// The label shows maximum minus value.
    bool showOneMinus = false;

    float value() const { return _value; }
    void setValue(float v);
    float maxvalue() const { return _maxvalue; }
    void setMaxvalue(float v);
    void Invalidate();
};

/// A label that shows whatever value it is given, rewriting it only on a change.
class HUDValue : public Component {
public:
    static void describe(Type<HUDValue>& type);

    Ref<UILabel> lable;
    Ref<UISprite> sprite;                     ///< decoration that callers may hide
    std::optional<std::string> _cachedValue;  ///< the text form of the value last shown

    /// An empty value forgets the cached one and leaves the label as it is.
    void setValue(const Arg& v);
    /// The text form a value is shown in.
    static std::string textOf(const Arg& v);
};

/// A team's box on the score row, with a highlight behind the own team.
class HUDTeamScore : public HUDValue {
public:
    static void describe(Type<HUDTeamScore>& type);
    Ref<UISprite> bg;
};

/// The match clock: whole seconds shown as minutes and seconds.
class HUDTimer : public Component {
public:
    static void describe(Type<HUDTimer>& type);

    Ref<UILabel> label;
    int _timer = 0;

    int timer() const { return _timer; }
    /// A negative time is kept and shown as 0.
    void setTimer(int seconds);
    glm::vec4 color() const;
    void setColor(glm::vec4 colour);
    void Invalidate();
};

/// A countdown in whole seconds that runs on game time.
class SecondsTimer : public Component {
public:
    static void describe(Type<SecondsTimer>& type);

    int timersecond = 0;
    float secondgametime = 0;
    Ref<UILabel> label;

protected:
    void onUpdate() override;
};

/// Ammunition: the count in the clip, the reserve and the bullet's picture.
class HUDAmmo : public Component {
public:
    static void describe(Type<HUDAmmo>& type);

    Ref<UILabel> label;
    Ref<UILabel> labeltotal;
    Ref<UISprite> sprite;
    std::vector<std::string> names;  ///< sprite per bullet type
};

/// A statistics panel: cells the mode controllers write.
class HUDStatus : public Component {
public:
    static void describe(Type<HUDStatus>& type);
    std::vector<Ref<HUDValue>> values;
};

/// The team score boxes.
class HUDTeams : public HUDStatus {
public:
    static void describe(Type<HUDTeams>& type);

    std::vector<Ref<HUDTeamScore>> teams;  ///< at most four
    Ref<UIGrid> grid;
    Ref<UISprite> bg;

    void BeginGame();
    void UpdateTeam(int team);

protected:
    void onUpdate() override;
};

/// A row of stars, one per capture point, coloured by owner.
class HudStars : public HUDStatus {
public:
    static void describe(Type<HudStars>& type);

    Ref<Template> star;
    Ref<UISprite> bg;
    Ref<UIGrid> grid;
    std::vector<Ref<UISprite>> stars;

    void ShowStars(int nn);
    void ToggleStar(int index, int team);
};

/// The bounty panel: its stars are switched by the avatar and the mode.
class HUDHunt : public HUDStatus {
public:
    static void describe(Type<HUDHunt>& type);
    std::vector<Ref<Object>> spriteStar;
};

class HUDMission : public HUDStatus {
public:
    static void describe(Type<HUDMission>& type);
};

/// A task's timer and counter; the task components drive them.
class HUDTasks : public Component {
public:
    static void describe(Type<HUDTasks>& type);

    Ref<UIGrid> grid;
    Ref<HUDTimer> timer;
    Ref<HUDValue> counter;
};

/// The shortest general decimal form of a number (100, 2.5).
std::string shortNumber(double v);
/// A text with "{0}" or "{0:format}" replaced by the number; other text stays.
std::string formatNumber(const std::string& format, double v);

}  // namespace vexa
