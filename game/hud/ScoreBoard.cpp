/*
 * Draws the in-match score table from the player list in Vexa::BCS. ScoreBoard picks one tab by
 * game type and activates it; the active tab then updates its timer and rows on each update. The
 * tabs share updateList, which matches players to row objects through a dictionary, stacks the
 * rows downwards and destroys the ones left over. Each tab supplies the filter, the key and the
 * columns that differ. Nothing is drawn while Vexa::BCS is null.
 */
#include "game/hud/ScoreBoard.h"

#include <cmath>

#include <fmt/core.h>

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widgets.h"
#include "game/account/Catalogues.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/hud/TabRows.h"
#include "game/lobby/PrivateRoomMenu.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/PlayerScript.h"

namespace vexa {

namespace {

// A row layout with fewer columns, or with an empty column reference, skips the value, so the tabs
// can share different row prefabs.
void setColumn(TabRow& row, std::size_t column, int value) {
    if (column < row.cols.size() && row.cols[column]) row.cols[column]->setText(fmt::format("{}", value));
}

// In these modes the tabs show Score where they would otherwise show kills or frags.
bool scoreCounts(GameType t) { return t == GameType::survival || t == GameType::BattleRoyale; }

/// The rows of a list container in the table's order; rows not listed any more go.
template <class Belongs, class Key, class Fill>
void updateList(Tab& tab, Object& container, std::map<std::string, Ref<Object>>& dict, float y, bool onlyRows,
                bool forgetGone, Belongs belongs, Key key, Fill fill, const Ref<Template>& prefab) {
    // Starts with every candidate child; rows that still have a player are taken out below, and
    // what remains is removed. With onlyRows set, children without a TabRow, such as a header, are
    // left out and so survive.
    std::vector<Ref<Object>> collected;
    for (std::size_t i = 0; i < container.childCount(); ++i) {
        Object& c = container.child(i);
        if (onlyRows && !c.getComponent<TabRow>()) continue;
        collected.emplace_back(&c);
    }
    for (const auto& entry : Vexa::BCS->playersInfo) {
        if (!belongs(entry)) continue;
        std::string k = key(entry);
        Ref<Object> row;
        auto found = dict.find(k);
        // A row is reused only under this container. The two team columns share one dictionary, so
        // a player who changes team gets a new row in the new column, and the old one is removed
        // when its own column is updated.
        if (found != dict.end() && found->second && found->second->parent() == &container)
            row = found->second;
        if (!row && prefab) {
            Object& made =
                tab.runtime().instantiate(*prefab, glm::vec3(0), glm::quat(1, 0, 0, 0), &container);
            made.transform().setLocalPosition(glm::vec3(0));
            row = Ref<Object>(&made);
            dict[k] = row;
        }
        if (!row) continue;
        std::erase(collected, row);
        // placeRow returns the height for the next row, so the order of playersInfo is the order
        // on screen.
        y = placeRow(*row, y);
        if (Ref<TabRow> tr = row->getComponent<TabRow>()) {
            fillRow(*tr, entry);
            fill(*tr, entry);
        }
    }
    for (const Ref<Object>& row : collected) {
        if (!row) continue;
        // Drops the dictionary entry along with the row. TeamTab passes false and keeps the key;
        // the check on found->second above deals with a reference whose row is gone.
        if (forgetGone)
            for (auto it = dict.begin(); it != dict.end(); ++it)
                if (it->second == row) {
                    dict.erase(it);
                    break;
                }
        // Hidden first, so the row is out of sight whenever the destruction takes effect.
        row->setActive(false);
        row->destroy();
    }
}

}  // namespace

// ---- Tab ------------------------------------------------------------------------------------

void Tab::describe(Type<Tab>& type) {
    type.field("rowPrefab", &Tab::rowPrefab, true)
        .field("title", &Tab::title, true)
        .field("mapname", &Tab::mapname, true)
        .field("timer", &Tab::timer, true);
}

// Minutes are not split into hours: 125 gives "02:05" and 3600 gives "60:00". Negative input
// counts as 0.
std::string Tab::timeText(int seconds) {
    seconds = std::max(seconds, 0);
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

std::string Tab::mapTitle(int mapId, int gameType, int missionId) {
    const Localize::Table* names = Localize::table("buildinMapName");
    // A missing name table counts as empty, so every map then takes the mission's title. With
    // names present, map 0 gives the first name in any game type but mission, where it gives the
    // title of missionId.
    int count = names && *names ? static_cast<int>((*names)->size()) : 0;
    // Built-in map 0 is a map too; only a mission (the tutorial included) runs under its title.
    bool builtIn =
        mapId >= 0 && mapId < count && (mapId > 0 || gameType != static_cast<int>(GameType::mission));
    if (builtIn) return Localize::at("buildinMapName", mapId);
    return MissionBox::FindMissionById(missionId).title;
}

void Tab::UpdateTitle() {
    if (!Vexa::BCS) return;
    int gameType = static_cast<int>(Vexa::BCS->gameType);
    if (title) title->setText(Localize::at("gameTypeStr", gameType));
    if (mapname && Vexa::OH && Vexa::OH->tempMap) {
        const auto& map = *Vexa::OH->tempMap;
        mapname->setText(mapTitle(static_cast<int>(map.Id), gameType, map.missionId));
    }
}

void Tab::UpdateTimer() {
    if (!Vexa::BCS || !timer) return;
    int s = 0;
    // Outside the running game the timer shows 00:00. The end time is on the runtime's clock, so
    // an end at 300 with the clock at 290.7 leaves 10 seconds.
    if (Vexa::BCS->gameProcess() == GameProcess::game)
        s = std::max(0, Vexa::BCS->gameEndTime - static_cast<int>(runtime().realtimeSinceStartup()));
    timer->setText(timeText(s));
}

void Tab::onEnable() { UpdateTitle(); }

void SingleTab::describe(Type<SingleTab>& type) { type.field("container", &SingleTab::container, true); }

void DmTab::describe(Type<DmTab>&) {}

void DmTab::onUpdate() {
    if (!Vexa::BCS || !container) return;
    UpdateTimer();
    bool royale = Vexa::BCS->gameType == GameType::BattleRoyale;
    updateList(
        *this, *container, _dict, 0, false, true, [](const auto& e) { return e.Team != -2; },
        [](const auto& e) { return e.UID; },
        [royale](TabRow& row, const auto& e) {
            setColumn(row, 2, royale ? e.Score : e.Frags);
            setColumn(row, 3, e.Deaths);
        },
        rowPrefab);
}

void SurvTab::describe(Type<SurvTab>&) {}

void SurvTab::onUpdate() {
    if (!Vexa::BCS || !container) return;
    UpdateTimer();
    bool score = scoreCounts(Vexa::BCS->gameType);
    updateList(
        *this, *container, _dict, 0, false, true, [](const auto& e) { return e.Team != -2; },
        [](const auto& e) { return std::to_string(e.Id); },
        [score](TabRow& row, const auto& e) {
            setColumn(row, 2, score ? e.Score : e.Kills);
            setColumn(row, 3, e.Deaths);
            if (row.cols.size() > 4) setColumn(row, 4, e.Saves);
        },
        rowPrefab);
}

void TabHead::describe(Type<TabHead>& type) {
    type.field("bg", &TabHead::bg, true)
        .field("title", &TabHead::title, true)
        .field("info", &TabHead::info, true);
}

void TeamTab::describe(Type<TeamTab>& type) {
    type.field("containers", &TeamTab::containers)
        .field("_headrows", &TeamTab::_headrows)
        .field("colorSprites", &TeamTab::colorSprites);
}

// Remembers the name colour of the prefab, because onUpdate greys the names of dead players and
// needs the normal colour to restore them.
void TeamTab::onStart() {
    if (!rowPrefab) return;
    if (Ref<TabRow> row = rowPrefab->root().getComponent<TabRow>())
        if (row->name) defColor = row->name->color();
}

// Updates both columns in one pass, team j in containers[j]. Missing containers, headers or
// sprites are skipped one by one, so a partial layout still shows its rows.
void TeamTab::onUpdate() {
    if (!Vexa::BCS) return;
    UpdateTimer();
    BattleControllerScript& bcs = *Vexa::BCS;
    bool score = scoreCounts(bcs.gameType);
    for (int j = 0; j < 2 && j < static_cast<int>(containers.size()); ++j) {
        Object* container = containers[static_cast<std::size_t>(j)].tryGet();
        if (!container) continue;
        float y = 0;
        if (j < static_cast<int>(_headrows.size()) && _headrows[static_cast<std::size_t>(j)]) {
            Object& head = *_headrows[static_cast<std::size_t>(j)];
            if (Ref<TabHead> h = head.getComponent<TabHead>()) {
                if (h->bg && j < static_cast<int>(colorSprites.size()))
                    h->bg->setSpriteName(colorSprites[static_cast<std::size_t>(j)]);
                if (h->title) h->title->setText(Localize::at("teamName", j));
                if (h->info)
                    h->info->setText(score ? Localize::text("tab_score")
                                           : fmt::format("{}", bcs.teamScore[static_cast<std::size_t>(j)]));
            }
            Rect2 b = calculateBounds(head);
            // The first row starts below the header: a header 40 high gives a start of -40.
            // Without a header, or with an empty one, rows start at 0.
            y = -(b.empty ? 0.f : b.size().y);
        }
        glm::vec4 normal = defColor;
        updateList(
            *this, *container, _dict, y, true, false, [j](const auto& e) { return e.Team == j; },
            [](const auto& e) { return std::to_string(e.Id); },
            [score, normal](TabRow& row, const auto& e) {
                setColumn(row, 2, score ? e.Score : e.Frags);
                setColumn(row, 3, e.Deaths);
                // A player without a player object counts as dead.
                bool dead = !e.ps || e.ps->dead;
                if (row.name) row.name->setColor(dead ? glm::vec4(0.5f, 0.5f, 0.5f, 1) : normal);
            },
            rowPrefab);
    }
}

// ---- ScoreBoard -----------------------------------------------------------------------------

void ScoreBoard::describe(Type<ScoreBoard>& type) {
    type.field("dm", &ScoreBoard::dm, true)
        .field("survival", &ScoreBoard::survival, true)
        .field("team", &ScoreBoard::team, true)
        .field("battleRoyale", &ScoreBoard::battleRoyale, true)
        .message("BeginGame", &ScoreBoard::BeginGame);
}

// The position in this list is the number of the game type, so the order must follow the GameType
// enum. Entries 0 and 3 have no tab, and one tab may stand in several places.
void ScoreBoard::buildTabs() {
    tabs = {Ref<Tab>(), survival, dm,   Ref<Tab>(),   team, dm,   team,
            team,       team,     team, battleRoyale, team, team, survival};
    for (const Ref<Tab>& t : tabs)
        if (t) t->object().setActive(false);
}

void ScoreBoard::onStart() {
    if (tabs.empty()) buildTabs();
}

// Switches to the tab of the current game type, and also runs on each enable. It builds the list
// itself, so it does not depend on onStart having run. Without a battle controller the type is 0,
// whose entry is empty, so no tab shows.
void ScoreBoard::BeginGame() {
    if (tabs.empty()) buildTabs();
    if (_tab) _tab->object().setActive(false);
    _tab = {};
    int gameType = Vexa::BCS ? static_cast<int>(Vexa::BCS->gameType) : 0;
    if (gameType >= 0 && gameType < static_cast<int>(tabs.size()))
        _tab = tabs[static_cast<std::size_t>(gameType)];
    if (_tab) _tab->object().setActive(true);
}

void ScoreBoard::onEnable() { BeginGame(); }

}  // namespace vexa
