#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/ui/Mox2UI.h"

namespace vexa {

class Object;
class Template;
class TeamShortList;

/// The team choice: both teams' players and a join button for each team the balance allows.
class TeamStartMenu : public Mox2MenuBase {
public:
    static void describe(Type<TeamStartMenu>& type);

    std::vector<Ref<TeamShortList>> teams;  ///< column 0 for team 0, column 1 for team 1
    Ref<Template> rowPrefab;
    std::map<int, Ref<Object>> _dict;
    std::array<int, 2> playersInTeam{};
    std::vector<Ref<Object>> _list;

    void BeginPlay() {}
    void OnJoinTeam();
    /// Whether team `i` is offered, with `a` and `b` its and the other team's players, `n` the
    /// room's players and `own` the local avatar's team (-1 without an avatar).
    static bool offered(int i, int a, int b, int n, int own);
    /// Joins `team`: the local avatar switches, or the player enters the match.
    void join(int team);

protected:
    void onEnable() override;
    void onUpdate() override;
};

}  // namespace vexa
