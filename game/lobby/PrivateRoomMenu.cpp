/*
 * Runs the waiting room before a match: it reads the game type from the room name, lists the
 * players by team and starts the level. Shared properties carry the state: a player's "t" is the
 * team column, the room's "timeState" the countdown's end, "_m" the drawn map and "m" the map that
 * starts the match. onUpdate refreshes the rows and lets the master run the battle-royale
 * countdown. Changes of room properties come back through OnRoomPropertiesChanged, so onStart must
 * register the object for callbacks.
 */
#include "game/lobby/PrivateRoomMenu.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/rooms/RoomClient.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/core/IPlatform.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/modes/BattleRoyale.h"

namespace vexa {

namespace {

/// The team a spectator keeps to itself.
constexpr std::int32_t kSpectatorTeam = -2;
/// The battle-royale map's side in cells; the spawn pick is a fraction of it.
constexpr float kBattleRoyaleCells = 128;
/// "def" is drawn from 0 to this.
constexpr std::uint32_t kDefChoices = 5;

std::int32_t intOf(const Value* v, std::int32_t fallback) {
    if (!v || !v->isInteger()) return fallback;
    return static_cast<std::int32_t>(v->toInt64());
}

}  // namespace

// ---- TabRow ---------------------------------------------------------------------------------

void TabRow::describe(Type<TabRow>& type) {
    type.field("id", &TabRow::id)
        .field("UID", &TabRow::UID)
        .field("rank", &TabRow::rank, true)
        .field("name", &TabRow::name, true)
        .field("cols", &TabRow::cols)
        .field("current", &TabRow::current, true)
        .message("OnClick", &TabRow::OnClick);
}

void TabRow::setIsCurrent(bool value) {
    _isCurrent = value;
    if (current) current->object().setActive(value);
}

// Uses the UID that updateRows fills from the player's room name, not the userId kept in
// serviceId.
void TabRow::OnClick() {
    if (Vexa::SN) Vexa::SN->gotoUserByUID(UID);
}

void TeamShortList::describe(Type<TeamShortList>& type) {
    type.field("bg", &TeamShortList::bg, true)
        .field("title", &TeamShortList::title, true)
        .field("join", &TeamShortList::join, true)
        .field("container", &TeamShortList::container);
}

// ---- PrivateRoomMenu ------------------------------------------------------------------------

void PrivateRoomMenu::describe(Type<PrivateRoomMenu>& type) {
    type.field("rowPrefab", &PrivateRoomMenu::rowPrefab)
        .field("mapTexture", &PrivateRoomMenu::mapTexture, true)
        .field("mainBackground", &PrivateRoomMenu::mainBackground, true)
        .field("startButton", &PrivateRoomMenu::startButton, true)
        .field("playersCount", &PrivateRoomMenu::playersCount, true)
        .field("modes", &PrivateRoomMenu::modes)
        .field("point", &PrivateRoomMenu::point, true)
        .message("onPlay", &PrivateRoomMenu::onPlay)
        .message("OnJoinTeam", &PrivateRoomMenu::OnJoinTeam)
        .message("ClickRespawn", &PrivateRoomMenu::ClickRespawn)
        .message("onBack", &PrivateRoomMenu::onBack)
        .message("onPlayBattle", &PrivateRoomMenu::onPlayBattle)
        .message("OnRoomPropertiesChanged", &PrivateRoomMenu::OnRoomPropertiesChanged)
        .message("updateTimeLabel", &PrivateRoomMenu::updateTimeLabel);
}

RoomClient* PrivateRoomMenu::client() const { return runtime().service<RoomClient>(); }

// The single-column test comes first, so a layout with one column lists everybody, whatever "t"
// holds. With two columns, "t" = 1 gives column 1, while 2, -2 or no value gives -1 and the player
// gets no row.
int PrivateRoomMenu::columnOf(const Value* team, int columns) {
    if (columns == 1) return 0;
    if (!team || !team->isInteger()) return -1;
    const std::int64_t t = team->toInt64();
    if (t < 0 || t >= columns) return -1;
    return static_cast<int>(t);
}

void PrivateRoomMenu::onStart() {
    RoomClient* rc = client();
    random.setSeed(std::random_device{}());
    if (!rc) return;
    if (RoomNet* net = runtime().service<RoomNet>()) net->addCallbackTarget(Ref<Object>(&object()));
    if (Vexa::GPS)
        if (auto* config = dynamic_cast<const BattleRoyaleGameConfig*>(
                Vexa::GPS->GetGameType(GameType::BattleRoyale).GameConfig.tryGet()))
            _timeToStartGame = config->timeToStartGame;
    static const ServerScript fallback;
    const ServerScript& code = Vexa::SS ? *Vexa::SS : fallback;
    const std::string& roomName = rc->roomName();
    // The first character of the room name encodes the game type and the second the sub type; a
    // missing character counts as 0.
    _gameType = static_cast<GameType>(roomName.empty() ? 0 : code.DecodeServerCode(roomName.substr(0, 1)));
    const int subType = roomName.size() > 1 ? code.DecodeServerCode(roomName.substr(1, 1)) : 0;
    _gameMode = _gameType == GameType::shooter || _gameType == GameType::BattleRoyale ||
                        _gameType == GameType::survival
                    ? GameMode::shooter
                    : GameMode::teams;

    const Value* spectator = rooms::findProperty(rc->roomProperties(), "spectator");
    const std::string uid = Vexa::SN ? Vexa::SN->playerUID() : std::string();
    // The spectator's team is set without publishLocalProperties, unlike team 0 below, which is
    // announced to the room. In a layout with several columns, -2 matches none of them.
    if (spectator && spectator->is<std::string>() && spectator->get<std::string>() == uid) {
        _spectator = true;
        rooms::mergeProperties(rc->localProperties(), {{"t", Value(kSpectatorTeam)}});
    }
    if (_gameMode == GameMode::teams && !_spectator) {
        rooms::mergeProperties(rc->localProperties(), {{"t", Value(std::int32_t{0})}});
        rc->publishLocalProperties();
    }

    const int layout = layoutOf(_gameMode, subType);
    for (std::size_t i = 0; i < modes.size(); ++i)
        if (modes[i]) modes[i]->setActive(static_cast<int>(i) == layout);
    // The order in which the columns are found gives the team numbers: _teams[i] shows the players
    // whose "t" is i, and OnJoinTeam writes the same i.
    _teams.clear();
    if (static_cast<std::size_t>(layout) < modes.size() && modes[static_cast<std::size_t>(layout)])
        for (const auto& column :
             modes[static_cast<std::size_t>(layout)]->getComponentsInChildren<TeamShortList>(true))
            _teams.push_back(column);

    if (_gameType == GameType::BattleRoyale) {
        invokeRepeating("updateTimeLabel", 0, 1);
        // A timeState of -1 means that no countdown runs. The master writes it to the room;
        // another client may join during a countdown, so it calls the handler itself to read the
        // present value. The second Arg stays blank, as the handler looks only at keys.
        timeDelay = {{"timeState", Value(std::int32_t{-1})}};
        if (rc->isMaster())
            rc->setRoomProperties(timeDelay);
        else
            OnRoomPropertiesChanged({Arg(std::string("timeState")), Arg()});
        if (mapTexture) {
            const Value* drawn = rooms::findProperty(rc->roomProperties(), "_m");
            if (Vexa::OH && drawn && drawn->isInteger())
                if (const auto* map = Vexa::OH->findMapInfo(drawn->toInt64()))
                    if (auto picture = mapTexture->getComponent<UITexture>())
                        picture->texture = map->mapPicture;
            mapTexture->setActive(true);
        }
        // Picks a random spawn at once, so one exists even if the player never clicks the map.
        SetRespawn(false);
        if (startButton) startButton->object().setActive(false);
    } else {
        if (startButton) startButton->object().setActive(true);
        if (mainBackground) mainBackground->setActive(true);
        if (playersCount) playersCount->object().setActive(false);
    }
}

void PrivateRoomMenu::onUpdate() {
    RoomClient* rc = client();
    if (!rc) return;
    // Outside battle royale the team falls back to -1 when "t" is missing; in battle royale the
    // last known team stays.
    if (_gameType != GameType::BattleRoyale) _myteam = -1;
    if (!rc->inRoom()) {
        onBack();
        // Disabling stops onUpdate, so onBack does not ask for the scene again on the next frame.
        setEnabled(false);
        return;
    }
    if (const Value* t = rooms::findProperty(rc->localProperties(), "t")) _myteam = intOf(t, _myteam);
    for (std::size_t i = 0; i < _teams.size(); ++i)
        if (_teams[i] && _teams[i]->join)
            _teams[i]->join->object().setActive(static_cast<int>(i) != _myteam && !_spectator);
    updateRows(*rc);
    if (_gameType == GameType::BattleRoyale && rc->isMaster()) battleRoyaleTick(*rc);
}

// Works by elimination: list starts with all known rows, each player given a column takes their
// row out, and what remains is destroyed. With rows for A, B and C and players A and C, B's row
// goes.
void PrivateRoomMenu::updateRows(RoomClient& rc) {
    list.clear();
    for (const auto& [key, row] : _dict) list.push_back(row);
    const int columns = static_cast<int>(_teams.size());
    for (const RoomPlayer& p : rc.players()) {
        if (columns == 0) break;
        const int column = columnOf(rooms::findProperty(p.properties, "t"), columns);
        // A player without a column keeps no row: skipping here leaves an earlier row in list, to
        // be destroyed.
        if (column < 0 || !_teams[static_cast<std::size_t>(column)] ||
            !_teams[static_cast<std::size_t>(column)]->container)
            continue;
        Object& container = *_teams[static_cast<std::size_t>(column)]->container;
        Ref<Object> rowObject;
        if (auto it = _dict.find(p.userId); it != _dict.end() && it->second) {
            rowObject = it->second;
            // A team change moves the existing row instead of building another.
            if (rowObject->parent() != &container) {
                rowObject->setParent(&container, false);
                rowObject->transform().setLocalPosition(glm::vec3(0));
                rowObject->transform().setLocalRotation(glm::quat());
                rowObject->setLayer(container.layer());
            }
        } else if (rowPrefab) {
            rowObject =
                Ref<Object>(&runtime().instantiate(*rowPrefab, glm::vec3(0), glm::quat(), &container));
            rowObject->transform().setLocalPosition(glm::vec3(0));
            rowObject->setLayer(container.layer());
            _dict[p.userId] = rowObject;
        }
        if (!rowObject) continue;
        // Marks the row as still in use. This comes before the TabRow check, so a prefab lacking
        // that component is not destroyed and rebuilt every frame.
        list.erase(std::remove(list.begin(), list.end(), rowObject), list.end());
        Ref<TabRow> row = rowObject->getComponent<TabRow>();
        if (!row) continue;
        row->UID = p.name;
        row->serviceId = p.userId;
        const Value* nick = rooms::findProperty(p.properties, "nickname");
        if (row->name)
            row->name->setText(nick && nick->is<std::string>() ? nick->get<std::string>() : p.name);
        row->setIsCurrent(p.isLocal);
        const auto& ranks = Vexa::RM().RankTex;
        if (row->rank && !ranks.empty()) {
            // The level comes from player properties, so it is clamped before use as an index:
            // with 10 rank textures, 12 gives 9, and a missing or negative level gives 0.
            const int level = std::clamp(intOf(rooms::findProperty(p.properties, "l"), 0), 0,
                                         static_cast<int>(ranks.size()) - 1);
            if (const auto& material = ranks[static_cast<std::size_t>(level)])
                row->rank->texture = material->texture();
        }
    }
    for (const auto& column : _teams)
        if (column && column->container) GridChildren(*column->container);
    for (const Ref<Object>& stale : list) {
        if (!stale) continue;
        // The entry leaves _dict before the object is destroyed. Going on from the iterator that
        // erase returns is needed, since the erased one is no longer valid.
        for (auto it = _dict.begin(); it != _dict.end();)
            it = it->second == stale ? _dict.erase(it) : std::next(it);
        stale->setActive(false);
        runtime().destroy(*stale);
    }
}

// Moves between three states, using TimeToBattle as last received from the room. Too few players
// cancel a countdown, enough players with none running start one, and a countdown at its end
// starts the match.
void PrivateRoomMenu::battleRoyaleTick(RoomClient& rc) {
    const int n = static_cast<int>(rc.players().size());
    const int min = Vexa::GPS ? Vexa::GPS->GetGameType(GameType::BattleRoyale).minPlayers : 0;
    const double now = rc.roomTime();
    if (n < min) {
        if (TimeToBattle >= 0) rc.setRoomProperties({{"timeState", Value(std::int32_t{-1})}});
    } else if (TimeToBattle == -1) {
        // Stores the end as a moment in room time, which clients compare with roomTime(). At 100.4
        // with a wait of 30 it stores 130.
        rc.setRoomProperties({{"timeState", Value(static_cast<std::int32_t>(now + _timeToStartGame))}});
    } else if (TimeToBattle - std::trunc(now) <= 0) {
        // With an end of 130, room time 129.9 still leaves 1, while 130.0 leaves 0 and reaches
        // this call. Later frames may call it again; it stops by itself once "m" holds a map.
        onPlayBattle();
    }
}

void PrivateRoomMenu::OnRoomPropertiesChanged(const Arg::List& changed) {
    RoomClient* rc = client();
    if (!rc) return;
    // The list alternates keys and values, hence the step of 2. Only the key is used here; the new
    // value is read from the room properties.
    for (std::size_t i = 0; i < changed.size(); i += 2) {
        if (!changed[i].isText()) continue;
        const std::string& key = changed[i].toText();
        if (key == "timeState") {
            if (const Value* v = rooms::findProperty(rc->roomProperties(), "timeState"); v && v->isInteger())
                TimeToBattle = static_cast<float>(v->toInt64());
        } else if (key == "m") {
            if (Vexa::OH) Vexa::OH->StartGameLevel();
        }
    }
}

void PrivateRoomMenu::onPlay() {
    RoomClient* rc = client();
    if (!rc || !rc->isMaster()) return;
    if (_gameMode == GameMode::teams && _myteam == -1 && !_spectator) return;
    static const ServerScript fallback;
    const ServerScript& code = Vexa::SS ? *Vexa::SS : fallback;
    const std::string& roomName = rc->roomName();
    int type = roomName.empty() ? 0 : code.DecodeServerCode(roomName.substr(0, 1));
    // A first code of 0 leaves the choice to the second character, which then names the type whose
    // maps are drawn.
    if (type == 0 && roomName.size() > 1) type = code.DecodeServerCode(roomName.substr(1, 1));
    rooms::Properties table = rc->roomProperties();
    if (Vexa::OH) {
        auto maps = Vexa::OH->findMaps(static_cast<GameType>(type));
        if (!maps.empty()) {
            const auto* map = maps[random.below(static_cast<std::uint32_t>(maps.size()))];
            rooms::mergeProperties(table, {{"m", Value(static_cast<std::int64_t>(map->Id))}});
        }
    }
    rc->setRoomProperties(table);
}

void PrivateRoomMenu::onPlayBattle() {
    RoomClient* rc = client();
    if (!rc) return;
    const Value* m = rooms::findProperty(rc->roomProperties(), "m");
    // Once a map is set the call ends here, so repeated calls cannot start the match again or
    // change its map. A value of noMap counts as not set.
    if (m && m->isInteger() && m->toInt64() != ObjectsHolderScript::noMap) return;
    if (!rc->isMaster()) return;
    def = static_cast<std::uint8_t>(random.below(kDefChoices));
    rooms::Properties table = rc->roomProperties();
    const Value* drawn = rooms::findProperty(table, "_m");
    // Takes over the map already drawn in "_m", the one whose picture onStart shows, so the match
    // is played where the spawn was picked.
    const std::int64_t map = drawn && drawn->isInteger() ? drawn->toInt64() : ObjectsHolderScript::noMap;
    rooms::mergeProperties(table, {{"m", Value(map)}, {"def", Value(def)}});
    rc->setRoomProperties(table);
}

void PrivateRoomMenu::OnJoinTeam() {
    RoomClient* rc = client();
    Ref<UIButton> pressed = UIButton::current();
    if (!rc || !pressed) return;
    // Finds the column by its button: pressing the second column's button writes "t" = 1.
    for (std::size_t i = 0; i < _teams.size(); ++i) {
        if (_teams[i] && _teams[i]->join == pressed) {
            rooms::mergeProperties(rc->localProperties(), {{"t", Value(static_cast<std::int32_t>(i))}});
            rc->publishLocalProperties();
            return;
        }
    }
}

void PrivateRoomMenu::updateTimeLabel() {
    RoomClient* rc = client();
    if (!rc || !playersCount) return;
    if (TimeToBattle > 0) {
        // TimeToBattle is an end time, not a duration. With an end of 130 and room time 100.4 the
        // label shows 29; a passed end shows 0 rather than a negative number.
        const double left = std::max(0.0, std::trunc(TimeToBattle - rc->roomTime()));
        playersCount->setText(std::to_string(static_cast<int>(left)));
    } else {
        playersCount->setText(std::to_string(rc->players().size()) + "/" +
                              std::to_string(rc->roomMaxPlayers()));
    }
}

// Keeps the pick as the fractions fx and fy, so the marker on the picture and the map position
// come from the same choice.
void PrivateRoomMenu::SetRespawn(bool checkClick) {
    if (!mapTexture) return;
    Ref<UIWidget> picture = mapTexture->getComponent<UIWidget>();
    const float w = picture ? static_cast<float>(picture->width()) : 1;
    const float h = picture ? static_cast<float>(picture->height()) : 1;
    float fx = 0, fy = 0;
    if (checkClick) {
        const UISystem* ui = runtime().service<UISystem>();
        if (!ui) return;
        const glm::vec3 local = mapTexture->transform().inverseTransformPoint(ui->lastHitPoint());
        fx = local.x / h;
        fy = local.y / w;
    } else {
        fx = random.value();
        fy = random.value();
    }
    // Reuses the marker found by this exact name, so clicks move it instead of adding more. A
    // point prefab whose copies had another name would gain a marker on each call.
    Object* marker = runtime().find("Point(Clone)");
    if (!marker && point) {
        marker = &runtime().instantiate(*point, glm::vec3(0), glm::quat(), mapTexture.tryGet());
        marker->transform().setLocalScale(glm::vec3(1));
    }
    if (marker) marker->transform().setLocalPosition({h * fx, w * fy, 0});
    // Scales the fractions to the map's 128 cells: 0.25 and 0.5 give (32, 0, 64). PRM is static,
    // so the pick outlives this menu when the level loads.
    BattleRoyale::PRM = glm::vec3(fx * kBattleRoyaleCells, 0, fy * kBattleRoyaleCells);
}

void PrivateRoomMenu::ClickRespawn() { SetRespawn(true); }

void PrivateRoomMenu::onBack() {
    if (RoomClient* rc = client()) rc->leaveRoom();
    runtime().loadScene("MainMenu");
}

// Stacks the children downwards: heights of 40, 30 and 40 give y = 0, -40 and -70. A child without
// a widget takes no space.
void PrivateRoomMenu::GridChildren(Object& container) {
    float y = 0;
    for (std::size_t i = 0; i < container.childCount(); ++i) {
        Object& child = container.child(i);
        glm::vec3 p = child.transform().localPosition();
        child.transform().setLocalPosition({p.x, y, p.z});
        Ref<UIWidget> widget = child.getComponent<UIWidget>();
        y -= widget ? static_cast<float>(widget->height()) : 0;
    }
}

}  // namespace vexa
