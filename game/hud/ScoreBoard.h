#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Object;
class Template;
class TabRow;
class UILabel;
class UISprite;

/// One page of the score table: the game type, the map, the time left and the players.
class Tab : public Component {
public:
    static void describe(Type<Tab>& type);

    Ref<Template> rowPrefab;
    Ref<UILabel> title;
    Ref<UILabel> mapname;
    Ref<UILabel> timer;

    void UpdateTitle();
    void UpdateTimer();
    /// The map's name as the title shows it, for a map number and game type.
    static std::string mapTitle(int mapId, int gameType, int missionId);
    /// Seconds left, shown as minutes and seconds.
    static std::string timeText(int seconds);

protected:
    void onEnable() override;
    /// Makes or reuses the row for a key under `container` at height `y`; returns its height.
    Ref<TabRow> rowFor(std::map<std::string, Ref<Object>>& dict, const std::string& key, Object& container);
};

class SingleTab : public Tab {
public:
    static void describe(Type<SingleTab>& type);
    Ref<Object> container;
};

/// Free-for-all and missions: one list keyed by the platform user id.
class DmTab : public SingleTab {
public:
    static void describe(Type<DmTab>& type);
    std::map<std::string, Ref<Object>> _dict;

protected:
    void onUpdate() override;
};

/// Cooperative modes: one list with kills and saves.
class SurvTab : public SingleTab {
public:
    static void describe(Type<SurvTab>& type);
    std::map<std::string, Ref<Object>> _dict;

protected:
    void onUpdate() override;
};

/// A team column's header.
class TabHead : public Component {
public:
    static void describe(Type<TabHead>& type);
    Ref<UISprite> bg;
    Ref<UILabel> title;
    Ref<UILabel> info;
};

/// Team modes: a column per team with its score in the header.
class TeamTab : public Tab {
public:
    static void describe(Type<TeamTab>& type);

    std::vector<Ref<Object>> containers;
    std::map<std::string, Ref<Object>> _dict;
    std::vector<Ref<Object>> _headrows;
    std::vector<std::string> colorSprites;
    glm::vec4 defColor{1};

protected:
    void onStart() override;
    void onUpdate() override;
};

/// The score table shown while Tab is held: one tab by game type.
class ScoreBoard : public Component {
public:
    static void describe(Type<ScoreBoard>& type);

    Ref<Tab> dm;
    Ref<Tab> survival;
    Ref<Tab> team;
    Ref<Tab> battleRoyale;
    std::vector<Ref<Tab>> tabs;
    Ref<Tab> _tab;

    void BeginGame();

protected:
    void onStart() override;
    void onEnable() override;

private:
    void buildTabs();
};

}  // namespace vexa
