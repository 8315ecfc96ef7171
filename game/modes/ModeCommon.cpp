/*
 * Collects the steps that several mode controllers repeat: reading room state, driving HUD
 * widgets, choosing spawn points, respawning vehicles, creating monsters and closing a round. The
 * functions keep nothing between calls; they work on the match reached through Vexa::BCS,
 * Vexa::WHS and Vexa::OH, and a caller that needs a timestamp or an index passes its own by
 * reference. Where a service, controller or widget is looked up and not there, the helper does
 * nothing or returns false, null or an empty list, so controllers can call it before the match is
 * fully set up.
 */
#include "game/modes/ModeCommon.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Arg.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "game/actors/RespawnPoints.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDValues.h"
#include "game/hud/TeamStartMenu.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/GameTypeControllerBase.h"
#include "game/match/MatchRules.h"
#include "game/match/NetworkObjectScript.h"
#include "game/match/WorldHolderScript.h"
#include "game/player/PlayerScript.h"
#include "game/ui/Mox2UI.h"
#include "game/vehicles/TransportScript.h"
#include "game/weapons/WeaponWorld.h"

namespace vexa::modes {

// Without a RoomNet service the answer is false, so work reserved for the master client does not
// run at all.
bool isMasterClient(const Runtime& runtime) {
    auto* net = runtime.service<RoomNet>();
    return net && net->client().isMaster();
}

bool inRoom(const Runtime& runtime) {
    auto* net = runtime.service<RoomNet>();
    return net && net->client().inRoom();
}

// `team` is written only on success; on false it keeps the caller's value. A property of a
// non-integer type counts as absent.
bool localTeamProperty(const Runtime& runtime, std::int32_t& team) {
    auto* net = runtime.service<RoomNet>();
    if (!net) return false;
    const Value* t = rooms::findProperty(net->client().localProperties(), "t");
    if (!t || !t->isInteger()) return false;
    team = static_cast<std::int32_t>(t->toInt64());
    return true;
}

void showTimer(UIHUD* hud, bool shown) {
    if (hud && hud->timer) hud->timer->object().setActive(shown);
}

void updateTimer(UIHUD* hud, const Runtime& runtime) {
    if (!hud || !hud->timer || !Vexa::BCS) return;
    // gameEndTime is on the realtimeSinceStartup clock, not the game time that transportCheck
    // uses. Rounding down shows 12.9 seconds left as 12, and an overrun of -0.5 becomes -1 and is
    // then raised to 0.
    const double left = std::floor(Vexa::BCS->gameEndTime - runtime.realtimeSinceStartup());
    hud->timer->setTimer(static_cast<int>(std::max(left, 0.0)));
}

void timerDashes(UIHUD* hud) {
    if (hud && hud->timer && hud->timer->label) hud->timer->label->setText("---");
}

void showGoal(UIHUD* hud, std::int32_t score) {
    if (hud && hud->curstat && !hud->curstat->values.empty() && hud->curstat->values[0])
        hud->curstat->values[0]->setValue(Arg(std::to_string(score)));
}

Object* randomTagged(const Runtime& runtime, std::string_view tag, Random& random) {
    std::vector<Object*> all = runtime.findAllWithTag(tag);
    // The empty case returns before the draw, because there is no valid index to draw from an
    // empty list; callers must expect null.
    return all.empty() ? nullptr : all[random.below(static_cast<std::uint32_t>(all.size()))];
}

std::array<bool, 4> spawnListsFilled(const TeamControllerBase& c) {
    return {!c.respawnsRed.empty(), !c.respawnsBlue.empty(), !c.respawnsGreen.empty(),
            !c.respawnsYellow.empty()};
}

void openTeamChoice() {
    if (auto menu = Mox2UI::FindAndOpenMenu<TeamStartMenu>("start_teams")) menu->BeginPlay();
}

// Call this after the avatar has been created and the phase set, since it overrides both. At
// exactly gameEndTime the entry still counts as in time; only a later one is sent to the overview
// camera. The avatar part is skipped when there is none, but the phase still becomes end.
void endLateEntry(BattleControllerScript& bcs, const Runtime& runtime) {
    if (!(runtime.realtimeSinceStartup() > bcs.gameEndTime)) return;
    if (bcs.battleCamera) bcs.battleCamera->setActive(true);
    bcs.setGameProcess(GameProcess::end);
    if (PlayerScript* avatar = bcs.ps.tryGet()) {
        if (avatar->cameraComp) avatar->cameraComp->setEnabled(false);
        avatar->paused = true;
        if (avatar->isDriveTransport && avatar->transportToDriveScript)
            avatar->transportToDriveScript->ExitDrive(avatar->onlineId);
    }
}

std::string text(std::string_view key, std::string_view fallback) {
    // The fallback is given twice: once to the lookup and once for a lookup that returns no value,
    // so callers receive a string either way.
    return Localize::T(key, std::string(fallback)).value_or(std::string(fallback));
}

void systemMessage(UIHUD* hud, const std::string& message, Color c, float seconds) {
    if (hud && hud->sm) hud->sm->ShowMessage(message, glm::vec4(c.r, c.g, c.b, c.a), seconds);
}

void floatingText(Runtime& runtime, glm::vec3 position, Color c, const std::string& message,
                  std::int32_t size) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || !bcs->pointsText) return;
    Object& label = runtime.instantiate(*bcs->pointsText, position, glm::quat(1, 0, 0, 0));
    // The values travel as one positional list, colour first and message last, so their order must
    // stay as the receiver of SetText reads it.
    label.sendMessage("SetText", Arg(Arg::List{Arg(glm::vec3(c.r, c.g, c.b)), Arg(size), Arg(0.75f),
                                               Arg(0.5f), Arg(message)}));
}

// `lastTime` belongs to the caller and is compared in game time. With delta 2 and a last check at
// 10.0, nothing happens until the time is past 12.0.
void transportCheck(Runtime& runtime, float& lastTime, float delta) {
    const float now = runtime.time();
    if (!(now - lastTime > delta)) return;
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    WorldHolderScript* level = Vexa::WHS.tryGet();
    if (bcs && level && bcs->NO) {
        auto& points = level->transportRespawnS;
        for (std::size_t k = 0; k < points.size(); ++k) {
            TransportRespawnScript* point = points[k].tryGet();
            if (!point) continue;
            const bool served = vehicleServes(runtime, point->id);
            // A die time in the future keeps the respawn test below from passing. If no vehicle
            // serves the point any more, setting it to 0 releases the point: at time 50 with a
            // delay of 20, 50 - 0 > 20 holds and the request goes out in this same check.
            if (point->transportLastDieTime > now && !served) point->transportLastDieTime = 0;
        }
        for (std::size_t k = 0; k < points.size(); ++k) {
            TransportRespawnScript* point = points[k].tryGet();
            if (!point) continue;
            // The request carries the index in transportRespawnS, so empty slots are skipped
            // without renumbering the points after them.
            if (now - point->transportLastDieTime > static_cast<float>(point->respawnDelay()))
                bcs->NO->RequestToRespawnTransport(static_cast<std::int32_t>(k));
        }
    }
    // The interval restarts even when the controller or level was not there, so the next attempt
    // also waits the full delta.
    lastTime = now;
}

bool netTemplateKnown(std::string_view name) {
    if (!Vexa::OH) return false;
    for (const Ref<Template>& t : Vexa::OH->netObjectTemplates)
        if (t && t->name() == name) return true;
    return false;
}

void endByScores(TeamControllerBase& controller) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || !bcs->ps) return;
    const bool win = match::teamWins(bcs->teamScore, bcs->ps->team);
    // The win is counted before EndGame, so the counters already hold it when the round closes.
    if (win) bcs->bonusCounters.setWinnerTeam(bcs->bonusCounters.winnerTeam() + 1);
    controller.EndGame(win);
}

std::vector<WaveKind> monsterKinds() {
    std::vector<WaveKind> out;
    if (!Vexa::OH) return out;
    for (const auto& desc : Vexa::OH->monsterPrefabName)
        out.push_back({desc.name(), desc.wave, desc.prop,
                       std::vector<std::int32_t>(desc.waveCount.begin(), desc.waveCount.end())});
    return out;
}

std::int32_t ownMonsterCount(const Runtime& runtime) {
    std::int32_t n = 0;
    for (Object* o : runtime.findAllWithTag("Monster"))
        if (Ref<NetView> view = o->getComponent<NetView>(); !view || view->isMine()) ++n;
    return n;
}

bool randomMonsterPoint(Random& random, glm::vec3& position, glm::quat& rotation) {
    if (!Vexa::WHS) return false;
    std::vector<const MonsterRespawnScript*> points;
    // Empty references are dropped before the draw, so the index can only land on a live point.
    // The outputs stay untouched when false is returned.
    for (const Ref<MonsterRespawnScript>& p : Vexa::WHS->monsterRespawnS)
        if (p) points.push_back(p.tryGet());
    if (points.empty()) return false;
    const MonsterRespawnScript* p = points[random.below(static_cast<std::uint32_t>(points.size()))];
    position = p->transform().position();
    rotation = p->transform().rotation();
    return true;
}

Object* createMonster(Runtime& runtime, const std::string& name, glm::vec3 position, glm::quat rotation) {
    auto* net = runtime.service<RoomNet>();
    if (!net || name.empty()) return nullptr;
    return net->instantiate(name, position, rotation);
}

std::vector<Object*> lootPoints(const Runtime& runtime) {
    std::vector<Object*> out;
    for (const Ref<TestRespawnWeapons>& box : runtime.findAll<TestRespawnWeapons>())
        if (box) out.push_back(&box->object());
    return out;
}

void refreshNextBox(Runtime& runtime, std::int32_t& box) {
    std::vector<Ref<TestRespawnWeapons>> boxes = runtime.findAll<TestRespawnWeapons>();
    if (boxes.empty()) return;
    // With three boxes the index runs 0, 1, 2, 0. The list is fetched anew on each call, so an
    // index left beyond a shorter list also wraps to 0.
    box = box < static_cast<std::int32_t>(boxes.size()) - 1 ? box + 1 : 0;
    if (TestRespawnWeapons* b = boxes[static_cast<std::size_t>(box)].tryGet()) {
        b->SetStateClose();
        b->SetState();
    }
    if (Vexa::BCS && Vexa::BCS->NO) Vexa::BCS->NO->SendAllBoxes();
}

void placeBonuses(BattleControllerScript& bcs) {
    const auto& rows = bcs.playersInfo;
    // Starts from the last row as the fallback: with five rows and no matching Id, place stays 4.
    // Places count from 0, and an empty table gives place 0 of 0 rows.
    std::size_t place = rows.empty() ? 0 : rows.size() - 1;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (bcs.ps && rows[i].Id == bcs.ps->onlineId) {
            place = i;
            break;
        }
    auto& counters = bcs.bonusCounters;
    switch (match::placeBonus(place, rows.size())) {
        case 1:
            counters.setFirstPlace(counters.firstPlace() + 1);
            break;
        case 2:
            counters.setSecondPlace(counters.secondPlace() + 1);
            break;
        case 3:
            counters.setThirdPlace(counters.thirdPlace() + 1);
            break;
        default:
            break;
    }
}

void keepCrystalsApart(Runtime& runtime) {
    // Only the pair of the crystal layer with itself is switched off; collisions with other layers
    // keep their settings.
    if (Physics* physics = Physics::of(runtime))
        physics->world().setLayerCollision(kCrystalLayer, kCrystalLayer, false);
}

}  // namespace vexa::modes
