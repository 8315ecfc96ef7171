/*
 * Lets teams take control points and earns them score for each one held. A point notices the local
 * avatar, counts down while he stays near and then asks the room for the new owner; its own
 * ChangeTeam applies the answer and the colours. The controller keeps the points sorted in dpss,
 * shows each as a star, and on the master client awards score at a fixed interval. The match ends
 * at the score limit or when time runs out.
 */
#include "game/modes/Domination.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/actors/ItemPropsScript.h"
#include "game/core/AuxFunc.h"
#include "game/core/Vexa.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/NetworkObjectScript.h"
#include "game/modes/ModeCommon.h"
#include "game/modes/ModeRules.h"
#include "game/player/PlayerScript.h"
#include "game/world/VexaStream.h"

namespace vexa {

// ---- The control point --------------------------------------------------------------------------

void DominatingPointScript::describe(Type<DominatingPointScript>& type) {
    type.field("index", &DominatingPointScript::index)
        .field("dominatingPointRenderer", &DominatingPointScript::dominatingPointRenderer)
        .field("light", &DominatingPointScript::light)
        .field("light2", &DominatingPointScript::light2);
}

// The room knows a point by the id of its parent item, not by index, which only orders the points;
// -1 means there is no such item.
std::int32_t DominatingPointScript::pointId() const {
    Object* parent = object().parent();
    Ref<ItemPropsScript> props = parent ? parent->getComponent<ItemPropsScript>() : Ref<ItemPropsScript>();
    return props ? props->id : -1;
}

// Starts the countdown and at once asks for the point to become neutral, so its former owner earns
// nothing from it during the attempt.
void DominatingPointScript::onTriggerEnter(Ref<Collider> other) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!other || !bcs || !bcs->NO) return;
    // The collider may belong to any part of the avatar, so the search starts at the root.
    // Comparing with the local avatar leaves other players to their own clients.
    Ref<PlayerScript> avatar = other->object().root().getComponent<PlayerScript>();
    if (!avatar || avatar.tryGet() != bcs->ps.tryGet()) return;
    // Stepping out and in again doesn't restart a countdown that is still running.
    if (avatar == _dominant || avatar->team == teamCaptured()) return;
    _dominatingEnd = runtime().time() + kCaptureSeconds;
    _dominant = avatar;
    // The distance at entry sets how far he may stray, which fits the limit to the size of the
    // trigger: entering at 3 units allows up to 6.
    _dist = glm::distance(avatar->object().transform().position(), object().transform().position());
    bcs->NO->ChangeDominatingPointState(pointId(), -1);
}

void DominatingPointScript::onUpdate() {
    PlayerScript* d = _dominant.tryGet();
    if (!d) return;
    if (d->team == teamCaptured()) {
        // The capture has come back from the room: it is over, so a later visit starts afresh.
        _dominant.reset();
        return;
    }
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    const float distance = glm::distance(d->object().transform().position(), object().transform().position());
    // Distance or death breaks off the attempt, not leaving the trigger. No request is sent, so
    // the point isn't handed back to its former owner.
    if (distance > 2 * _dist || d->dead) {
        _dominant.reset();
        return;
    }
    UIHUD* hud = bcs ? bcs->hud.tryGet() : nullptr;
    const float now = runtime().time();
    // _dominant isn't cleared with the request; that waits until the new owner has been applied to
    // this point.
    if (now > _dominatingEnd) {
        if (bcs && bcs->NO) bcs->NO->ChangeDominatingPointState(pointId(), d->team);
        modes::systemMessage(hud, modes::text("domination_done", "Dominated!"), modes::kRed, 2);
    } else {
        std::string line = modes::text("domination_wait", "Hold for {0} sec");
        // Rounded to the nearest second: 3.6 left shows 4, and 0.4 shows 0.
        const std::string secs = std::to_string(static_cast<int>(std::lround(_dominatingEnd - now)));
        // A translation may lack the placeholder; its line is then shown unchanged.
        if (auto at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, secs);
        modes::systemMessage(hud, line, modes::kRed, 1);
    }
}

// Applies a new owner on this client; -1 is neutral and white. An unknown team is refused before
// anything is stored, so owner and colour can't disagree.
void DominatingPointScript::ChangeTeam(std::int32_t newTeam) {
    if (newTeam == teamCaptured()) return;
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    Color colour = modes::kWhite;
    if (newTeam != -1) {
        if (!bcs || !modes::teamInTable(newTeam, bcs->teamColor.size())) return;
        colour = bcs->teamColor[static_cast<std::size_t>(newTeam)];
    }
    setTeamCaptured(newTeam);
    if (dominatingPointRenderer)
        if (Ref<Renderer> r = dominatingPointRenderer->getComponent<Renderer>())
            if (Ref<Material> m = r->material()) m->setColor(colour);
    if (light) light->color = colour;
    if (light2) light2->color = colour;
}

void DominatingPointItem::describe(Type<DominatingPointItem>& type) { (void)type; }

// A byte is written even when there is no point, because LoadMap reads one in any case and the
// data that follows would otherwise be shifted. One byte limits the index to 0 to 255.
void DominatingPointItem::SaveMap(VexaStream& bw) {
    Ref<DominatingPointScript> point = object().getComponentInChildren<DominatingPointScript>(true);
    bw.WriteByte(static_cast<std::uint8_t>(point ? point->index : 0));
}

void DominatingPointItem::LoadMap(VexaStream& br) {
    // Read before the point is looked up, so the stream moves on by the same amount with or
    // without one.
    const std::uint8_t index = br.ReadByte();
    if (Ref<DominatingPointScript> point = object().getComponentInChildren<DominatingPointScript>(true))
        point->index = index;
}

// ---- The controller -----------------------------------------------------------------------------

void DominatingController::describe(Type<DominatingController>& type) { (void)type; }

void DominatingController::onStart() {
    Initialize();
    // Initialize may have run earlier, before the level's points existed, and would now return at
    // once; this gives the search another chance.
    CheckDominatingPointsLoaded();
    modes::showTimer(hud.tryGet(), true);
}

void DominatingController::Initialize() {
    if (initialized) return;
    initialized = true;
    respawnsRed.clear();
    respawnsBlue.clear();
    for (Object* o : runtime().findAllWithTag("RespawnRed")) respawnsRed.emplace_back(o);
    for (Object* o : runtime().findAllWithTag("RespawnBlue")) respawnsBlue.emplace_back(o);
    dominatingScoreDeltaTime = 5;
    const bool loaded = CheckDominatingPointsLoaded();
    // Stars are shown only when points were found and the HUD's status element is of the star
    // kind, one star for each point.
    if (hud)
        if (auto* stars = dynamic_cast<HudStars*>(hud->curstat.tryGet()); stars && loaded)
            stars->ShowStars(static_cast<int>(dpss.size()));
}

bool DominatingController::CheckDominatingPointsLoaded() {
    if (dpss.empty()) {
        for (Object* o : runtime().findAllWithTag("DominatingPoint"))
            if (Ref<DominatingPointScript> p = o->getComponent<DominatingPointScript>()) dpss.push_back(p);
        // A point's place in dpss is also its star's number, so the order must come from index and
        // not from the search. Points with equal indexes keep the order they were found in.
        std::stable_sort(dpss.begin(), dpss.end(),
                         [](const auto& a, const auto& b) { return a->index < b->index; });
    }
    return !dpss.empty();
}

void DominatingController::BeginGame() {
    std::int32_t team = 0;
    // A player whose room properties already name a team skips the choice and goes straight in.
    if (modes::localTeamProperty(runtime(), team))
        EnterGame(team);
    else
        modes::openTeamChoice();
}

void DominatingController::EnterGame(std::int32_t team) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) return;
    if (team == -1) {
        const auto w = modes::teamPickWeights(bcs->teamScore, modes::spawnListsFilled(*this));
        team = AuxFunc::RandomSelectWithChance(w);
    }
    if (bcs->battleCamera) bcs->battleCamera->setActive(false);
    bcs->ps = bcs->CreatePlayer(findSpawnPos(team), glm::quat(1, 0, 0, 0));
    if (bcs->ps) bcs->ps->SetTeam(team);
    bcs->setGameProcess(GameProcess::game);
    modes::endLateEntry(*bcs, runtime());
}

// Tells a newly spawned player who owns each point, since he may have missed earlier changes. The
// master client alone does this, and not for its own avatar, whose points are already current.
void DominatingController::PlayerSpawned(Ref<PlayerScript> avatar) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!avatar || !bcs || !bcs->NO || !modes::isMasterClient(runtime())) return;
    Ref<NetView> view = avatar->view();
    auto* net = runtime().service<RoomNet>();
    if (!view || !net || view->owner() == net->client().localActor()) return;
    for (Object* o : runtime().findAllWithTag("DominatingPoint"))
        if (Ref<DominatingPointScript> p = o->getComponent<DominatingPointScript>())
            bcs->NO->ChangeDominatingPointState(p->pointId(), p->teamCaptured(), view->owner());
}

// Passes an owner change on to the HUD. A point that isn't in dpss has no star number and is
// skipped.
void DominatingController::ChangeDominatingPointState(Ref<DominatingPointScript> point,
                                                      std::int32_t newTeam) {
    auto it = std::find(dpss.begin(), dpss.end(), point);
    if (it == dpss.end() || !hud) return;
    if (auto* stars = dynamic_cast<HudStars*>(hud->curstat.tryGet()))
        stars->ToggleStar(static_cast<int>(it - dpss.begin()), newTeam);
}

void DominatingController::StopRound() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    // Without a local avatar nothing is marked, so onUpdate tries again on its next run.
    if (!bcs || !bcs->ps) return;
    // Set once the ending begins, so that later updates don't end the match a second time.
    _stopped = true;
    // An ending by score also brings the clock to its end.
    bcs->gameEndTime = static_cast<std::int32_t>(runtime().realtimeSinceStartup());
    modes::endByScores(*this);
}

void DominatingController::UpdateHUD() { modes::updateTimer(hud.tryGet(), runtime()); }

void DominatingController::onUpdate() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || bcs->gameProcess() != GameProcess::game) return;
    UpdateHUD();
    const bool scoreLimit = std::any_of(bcs->teamScore.begin(), bcs->teamScore.end(),
                                        [](std::int32_t s) { return s >= WINSCORE; });
    if (!_stopped && (scoreLimit || runtime().realtimeSinceStartup() > bcs->gameEndTime)) StopRound();
    // Everything below is done once for the room; if each client did it, a point would pay out
    // once per client.
    if (!modes::isMasterClient(runtime())) return;
    const float now = runtime().time();
    if (now - dominatingScoreLastTime > dominatingScoreDeltaTime) {
        // Stamped before the checks below, so an interval in which nobody may score is used up and
        // not made up for later.
        dominatingScoreLastTime = now;
        // With one side empty nothing is awarded, so a team can't run up its score alone.
        const bool both = bcs->playersInTeam[0] > 0 && bcs->playersInTeam[1] > 0;
        // Each owned point brings 1, and neutral ones, at -1, bring nothing: a team holding three
        // points gains 3 per interval, about 15 in 25 seconds at the interval of 5.
        if (CheckDominatingPointsLoaded() && both && bcs->NO)
            for (const auto& p : dpss)
                if (p && p->teamCaptured() >= 0) bcs->NO->ChangeTeamScore(1, p->teamCaptured());
    }
    modes::transportCheck(runtime(), lastCheckTransportTime, lastCheckTransportDeltaTime);
}

}  // namespace vexa
