/*
 * Keeps two team columns in step with the match's player table on each update, and turns a button
 * press into a team join or switch. The update first gives the players of both teams their rows
 * and counts them, then uses the counts to show or hide the join buttons, and last removes the
 * rows no player claimed. _dict maps player ids to rows across updates, while _list holds just the
 * unclaimed rows of the current pass. OnJoinTeam finds the column whose button was pressed and
 * passes its index to join, which closes the menu.
 */
#include "game/hud/TeamStartMenu.h"

#include <algorithm>
#include <string>

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "engine/ui/Widgets.h"
#include "game/core/Localize.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDMenus.h"
#include "game/hud/TabRows.h"
#include "game/lobby/PrivateRoomMenu.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/GameTypeControllerBase.h"
#include "game/player/PlayerScript.h"
#include "game/player/VexaInput.h"

namespace vexa {

void TeamStartMenu::describe(Type<TeamStartMenu>& type) {
    type.field("teams", &TeamStartMenu::teams)
        .field("rowPrefab", &TeamStartMenu::rowPrefab, true)
        .message("BeginPlay", &TeamStartMenu::BeginPlay)
        .message("OnJoinTeam", &TeamStartMenu::OnJoinTeam);
}

// A team is open while it leads by at most one player and, in a room of two or more, holds no more
// than half of them, rounded down. With n = 7, a = 3 and b = 3 a newcomer may join; with a = 4 and
// b = 3 not, since 4 exceeds 3. The avatar's own team is offered regardless; a switch also needs
// the target to be strictly smaller, so equal teams allow none.
bool TeamStartMenu::offered(int i, int a, int b, int n, int own) {
    bool rule = a - b < 2 && (n < 2 || a <= n / 2);
    if (own == i) return true;
    if (own == 1 - i) return rule && a < b;
    return rule;
}

void TeamStartMenu::onEnable() {
    Mox2MenuBase::onEnable();
    for (std::size_t i = 0; i < teams.size(); ++i)
        if (teams[i] && teams[i]->title)
            teams[i]->title->setText(Localize::at("teamName", static_cast<int>(i)));
    if (Ref<UIGrid> grid = object().getComponentInChildren<UIGrid>()) grid->reposition();
}

void TeamStartMenu::onUpdate() {
    if (!Vexa::BCS) return;
    BattleControllerScript& bcs = *Vexa::BCS;
    // Before the player has entered the match, the back key asks whether to leave it, so that the
    // team choice is no dead end; an avatar changing team has the match's own menu for that.
    if (!bcs.ps && (VexaInput::GetKeyDown(KeyCode::Escape) || VexaInput::GetKeyDown(KeyCode::BackQuote)))
        GameMenu::openExitMenu();
    const auto& table = bcs.playersInfo;
    _list.clear();
    // Visible rows start as candidates for removal; a row that a table entry claims below is taken
    // off the list again.
    for (auto& [id, row] : _dict)
        if (row && row->activeInHierarchy()) _list.push_back(row);
    for (int i = 0; i < 2 && i < static_cast<int>(teams.size()); ++i) {
        playersInTeam[static_cast<std::size_t>(i)] = 0;
        if (!teams[static_cast<std::size_t>(i)]) continue;
        TeamShortList& column = *teams[static_cast<std::size_t>(i)];
        if (!column.container) continue;
        float y = 0;
        for (const auto& entry : table) {
            if (entry.Team != i) continue;
            ++playersInTeam[static_cast<std::size_t>(i)];
            Ref<Object> row;
            auto found = _dict.find(entry.Id);
            if (found != _dict.end() && found->second) {
                row = found->second;
                // Rows are keyed by player id, not by team, so a player who changes sides keeps
                // the same row and it moves to the other column.
                if (row->parent() != column.container.tryGet()) {
                    row->setParent(column.container.tryGet(), false);
                    row->setLayer(column.container->layer());
                }
                row->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
            } else if (rowPrefab) {
                Object& made = runtime().instantiate(*rowPrefab, glm::vec3(0), glm::quat(1, 0, 0, 0),
                                                     column.container.tryGet());
                made.transform().setLocalPosition(glm::vec3(0));
                made.setLayer(column.container->layer());
                row = Ref<Object>(&made);
                _dict[entry.Id] = row;
            }
            if (!row) continue;
            std::erase(_list, row);
            y = placeRow(*row, y);
            if (Ref<TabRow> tab = row->getComponent<TabRow>()) fillRow(*tab, entry);
        }
    }
    // Without the room service n stays 0, which lifts the half-the-room limit in offered.
    int n = 0;
    if (RoomNet* net = runtime().service<RoomNet>()) n = static_cast<int>(net->client().players().size());
    int own = bcs.ps ? bcs.ps->team : -1;
    // A separate loop, because each button depends on the finished counts of both teams.
    for (int i = 0; i < 2 && i < static_cast<int>(teams.size()); ++i) {
        int j = 1 - i;
        bool on = offered(i, playersInTeam[static_cast<std::size_t>(i)],
                          playersInTeam[static_cast<std::size_t>(j)], n, own);
        if (teams[static_cast<std::size_t>(i)] && teams[static_cast<std::size_t>(i)]->join)
            teams[static_cast<std::size_t>(i)]->join->object().setActive(on);
    }
    for (const Ref<Object>& row : _list) {
        if (!row) continue;
        // _list knows rows but not ids, so the entry is searched by value; the break is needed
        // because erase invalidates the iterator.
        for (auto it = _dict.begin(); it != _dict.end(); ++it) {
            if (it->second == row) {
                _dict.erase(it);
                break;
            }
        }
        row->setActive(false);
        row->destroy();
    }
    _list.clear();
}

void TeamStartMenu::join(int team) {
    if (Vexa::BCS && Vexa::BCS->ps) {
        PlayerScript& ps = *Vexa::BCS->ps;
        // Choosing the current team just closes the menu. On a switch Die runs while the avatar
        // still has its old team, and the synchronisation comes last so that it follows the new
        // one.
        if (team != ps.team) {
            ps.Die(0, 0, false, -1, 100);
            ps.SetTeam(team);
            ps.SynhronizePlayer();
        }
    } else if (Vexa::BCS) {
        if (Ref<TeamControllerBase> mode = Vexa::BCS->gameTypeController.as<TeamControllerBase>())
            mode->EnterGame(team);
    }
    object().setActive(false);
}

void TeamStartMenu::OnJoinTeam() {
    UIButton* pressed = UIButton::current().tryGet();
    int team = -1;
    // The test of pressed keeps a column without a button from matching when no button is current,
    // as both pointers would be null.
    for (std::size_t i = 0; i < teams.size(); ++i)
        if (teams[i] && teams[i]->join.tryGet() == pressed && pressed) team = static_cast<int>(i);
    if (team < 0) return;
    join(team);
}

}  // namespace vexa
