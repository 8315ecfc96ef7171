// The match controller's players table and the end of a round.
#include <algorithm>
#include <numeric>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Markup.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/GameUtils.h"
#include "game/core/Levels.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/hud/EndRound.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/MatchRules.h"
#include "game/match/NetworkObjectScript.h"
#include "game/player/PlayerScript.h"
#include "game/ui/Mox2UI.h"

namespace vexa {

namespace {

// Null when no runtime is attached or it has no room service, so callers test the result.
RoomNet* roomNet() { return Vexa::attached() ? Vexa::runtime().service<RoomNet>() : nullptr; }

// The end type itself is not copied; the report tells the outcome through win, which EndGame sets
// to 1 for a win and 0 for every other end.
ServerScript::EndLevelReport toReport(const EndGameStats& s) {
    ServerScript::EndLevelReport r;
    r.playerExp = s.playerExp;
    r.deltaExp = s.deltaExp;
    r.playerFrags = s.playerFrags;
    r.deltaFrags = s.deltaFrags;
    r.deltaKills = s.deltaKills;
    r.playerMoney1 = s.playerMoney1;
    r.deltaMoney = s.deltaMoney;
    r.playerLevel = s.playerLevel;
    r.newLevel = s.newLevel;
    r.bonuses = s.bonuses;
    r.win = s.win;
    r.deadTimes = s.deadTimes;
    return r;
}

// Each bound belongs to the bin above it: 4.9 gives FPS_0_5, 5 gives FPS_5_10, and 20 or more
// gives FPS_20.
std::string worstFrameRateStat(float worst) {
    if (worst < 5) return "FPS_0_5";
    if (worst < 10) return "FPS_5_10";
    if (worst < 20) return "FPS_10_20";
    return "FPS_20";
}

}  // namespace

// ---- Players table -------------------------------------------------------------------------

void BattleControllerScript::RefreshPlayersTable() {
    // Once the round has ended the rows are no longer rebuilt, so players who leave then keep
    // their last figures in the table. The sorting, the PlayerRIP list and the name display below
    // still run.
    if (_gameProcess != GameProcess::end) {
        RoomNet* net = roomNet();
        const std::vector<RoomPlayer> none;
        const std::vector<RoomPlayer>& players = net ? net->client().players() : none;
        currentNumPlayers = static_cast<std::int32_t>(players.size());
        // The count starts with everyone dead and drops by one for each living avatar found, so a
        // player without an avatar counts as dead. With 5 players and 3 living avatars it ends at
        // 2.
        currentNumDeadPlayers = currentNumPlayers;
        if (Vexa::attached()) {
            for (Object* o : runtime().findAllWithTag("Player")) {
                Ref<PlayerScript> avatar = o->getComponent<PlayerScript>();
                if (!avatar) continue;
                auto view = o->getComponent<NetView>();
                // Keyed by the owner's actor number, which the row loop uses to find a player's
                // avatar. The map is not emptied here, so an entry stays until the same actor gets
                // another avatar.
                if (view) playerPawns[view->owner()] = avatar;
                if (!avatar->dead) --currentNumDeadPlayers;
            }
        }
        // The rows are made anew on each pass, so no pointer or index to a row may be kept across
        // a refresh.
        playersInfo.assign(static_cast<std::size_t>(currentNumPlayers), PlayerInfo{});
        playersInTeam.fill(0);
        auto countTeam = [this](std::int32_t team) {
            // Teams above the table's eight slots keep their row but are not counted.
            if (team >= 0 && team < static_cast<std::int32_t>(playersInTeam.size()))
                playersInTeam[static_cast<std::size_t>(team)] += 1;
        };
        const float now = Vexa::attached() ? runtime().time() : 0;
        for (std::size_t j = 0; j < players.size(); ++j) {
            const RoomPlayer& player = players[j];
            PlayerInfo& row = playersInfo[j];
            auto pawn = playerPawns.find(player.actor);
            row.ps = pawn != playerPawns.end() ? pawn->second : Ref<PlayerScript>();
            const Value* nick = rooms::findProperty(player.properties, "nickname");
            // A nickname that is missing or not a string leaves the name empty; markup is stripped
            // from any other so that its tags do not reach whatever shows the row.
            row.Name =
                nick && nick->is<std::string>() ? stripMarkup(nick->get<std::string>()) : std::string();
            row.UID = stripMarkup(player.name);
            // With an avatar the row takes its live figures. Without one only the team can be
            // read, from the player's room properties, and the scores stay at their defaults.
            if (PlayerScript* avatar = row.ps.tryGet()) {
                row.Id = avatar->onlineId;
                row.Frags = avatar->frags;
                row.Kills = avatar->kills;
                row.Deaths = avatar->deadTimes;
                row.Level = avatar->level;
                row.Score = avatar->score;
                row.Gem = avatar->gem;
                row.StarSearch = avatar->starSearch;
                row.Saves = avatar->saves;
                row.Team = avatar->team;
                // Applies to avatars of type 1 whose last update lies further back than
                // updatePlayerTimeout. The call is repeated on each refresh for as long as that
                // holds.
                if (avatar->type == 1 && now > avatar->lastUpdateTime + updatePlayerTimeout) avatar->Ghetto();
                if (!row.UID.empty()) {
                    // Comparing only with earlier rows finds a pair once, at its later row. Empty
                    // ids are left out, since several players without an id would otherwise match
                    // each other. The break leaves just this inner loop, so the rest of the table
                    // is still filled after the game has been ended.
                    for (std::size_t k = 0; k < j; ++k) {
                        if (playersInfo[k].UID == row.UID) {
                            log::error("the user {} is twice in the room", row.UID);
                            EndGame(EndGameType::exit);
                            break;
                        }
                    }
                }
                countTeam(row.Team);
            } else {
                // A "t" that is absent or not an integer means no team: the row gets -1 and adds
                // to no team's count.
                const Value* t = rooms::findProperty(player.properties, "t");
                if (t && t->isInteger()) {
                    row.Team = static_cast<std::int32_t>(t->toInt64());
                    countTeam(row.Team);
                } else {
                    row.Team = -1;
                }
            }
        }
    }
    // Must come after the loop above, which relies on row j belonging to player j; once sorted, a
    // row's index need not match the room's player list.
    match::sortPlayersTable(playersInfo,
                            gameMode == GameMode::cooperative || gameType == GameType::BattleRoyale);
    if (!Vexa::attached()) return;
    playersRIP.clear();
    for (Object* o : runtime().findAllWithTag("PlayerRIP")) playersRIP.emplace_back(o);
    // A spectator sees the names at all times, a player only while dead, and with neither an
    // avatar nor a spectator they are hidden.
    ShowNames(_spectator ? true : (ps ? ps->dead : false));
}

// Updates one player's score in place between two full refreshes. The other figures and the sort
// order wait for RefreshPlayersTable.
void BattleControllerScript::RefreshPlayerTable(Ref<PlayerScript> player) {
    if (!player) return;
    // A negative count is raised to 0 before the cast; as an unsigned number -1 would become the
    // largest value and the limit would let all rows through.
    const auto count =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(currentNumPlayers, 0)), playersInfo.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (playersInfo[i].ps.tryGet() == player.tryGet()) {
            playersInfo[i].Score = player->score;
            return;
        }
    }
}

// Goes by the online id copied from the avatar at the last refresh, so a player whose avatar
// appeared since then is not found yet.
Ref<PlayerScript> BattleControllerScript::FindPlayerById(std::int32_t id) const {
    for (const PlayerInfo& row : playersInfo)
        if (row.Id == id) return row.ps;
    return {};
}

// Goes by the actor number that owns the avatar's view, read at the time of the call, unlike
// FindPlayerById, which compares the stored online id.
Ref<PlayerScript> BattleControllerScript::FindPlayerByPV(std::int32_t actor) const {
    for (const PlayerInfo& row : playersInfo) {
        if (!row.ps) continue;
        auto view = row.ps->object().getComponent<NetView>();
        if (view && view->owner() == actor) return row.ps;
    }
    return {};
}

void BattleControllerScript::ShowNames(bool show) {
    for (PlayerInfo& row : playersInfo)
        if (row.ps) row.ps->ShowName(show);
}

// ---- End of the round -----------------------------------------------------------------------

bool BattleControllerScript::isFinalEnd(EndGameType type) const {
    return match::isFinalEnd(gameType, missionType, type);
}

void BattleControllerScript::EndGame(EndGameType type, bool) {
    if (_gameProcess == GameProcess::exit) return;
    // The same end reported twice is handled once, but a different type goes through even after an
    // end, for example an exit that follows a lost mission.
    if (_gameProcess == GameProcess::end && type == _lastEndGameType) return;
    _lastEndGameType = type;
    VexaScreen::setLockCursor(false);
    setGameProcess(GameProcess::end);
    // A lost mission stops here with nothing stored or reported, because the player may still go
    // on through Revive. The process already stands at end, which halts the periodic recount in
    // the meantime.
    if (gameType == GameType::mission && type == EndGameType::lose) {
        if (Ref<ReviveMenu> revive = Mox2UI::Find<ReviveMenu>("popup_revive"))
            revive->object().setActive(true);
        return;
    }
    if (Vexa::SS) Vexa::SS->SendStat(worstFrameRateStat(FPSworst));
    const bool final = isFinalEnd(type);
    if (Vexa::OH) Vexa::OH->object().broadcastMessage("EndGame", Arg(final));
    // The stats are taken while the avatar still exists: they read its score, frags and kills, and
    // ExitGame at the end of this method destroys it.
    EndGameStats stats = CalcGameStats(type, StateProcess::round);
    const std::int32_t deadTimes = ps ? ps->deadTimes : 0;
    if (Vexa::GPS) Vexa::GPS->playerDead += deadTimes;
    stats.win = type == EndGameType::win ? 1 : 0;
    stats.deadTimes = deadTimes;
    // The round is stored before any end screen reads the stored rounds.
    _egs.push_back(stats);
    // Tells RoundRestarted that the current bonus counts have gone out with an end and may be
    // zeroed.
    reportedSinceRestart_ = true;
    if (final) {
        const auto endGameTime = static_cast<std::int32_t>(runtime().timeSinceLevelLoad());
        // A win sets no text of its own, so endGameCapture keeps the value it had.
        switch (type) {
            case EndGameType::netError:
                endGameCapture = Localize::text("BCS_endGame_lostConnection");
                break;
            case EndGameType::exit:
                endGameCapture = Localize::text("BCS_endGame_gameOver");
                break;
            case EndGameType::lose:
                endGameCapture = Localize::text("BCS_endGame_tryAgain");
                break;
            case EndGameType::win:
                break;
        }
        if (type == EndGameType::netError)
            EndRoundMenu::ShowFinalScore(stats, endGameTime, endGameCapture);
        else
            EndRoundMenu::ShowScore(stats, endGameTime, endGameCapture);
    }
    if (Vexa::SS) {
        // The answer may arrive after the controller is gone. The lambda therefore holds a Ref and
        // tests it, where a plain this would dangle.
        Ref<BattleControllerScript> self(this);
        Vexa::SS->SendEndLevel(static_cast<int>(gameType), toReport(stats),
                               [self](const std::string& answer) {
                                   if (self) self->SendLevelDoneDone(answer);
                               });
    }
    if (final) {
        // Only the master client sends this, so that the room gets one notice and not one from
        // each player.
        if (gameType == GameType::clanwar && NO && roomNet() && roomNet()->client().isMaster())
            NO->SendClanWarEnd();
        // After a final end the avatar stays in the scene, paused and with its camera off, while
        // the battle camera shows the level behind the score screen.
        if (ps) {
            ps->paused = true;
            if (ps->cameraComp) ps->cameraComp->setEnabled(false);
        }
        VexaScreen::setLockCursor(false);
        if (battleCamera) battleCamera->setActive(true);
        if (hud) hud->setIsVisible(false);
    } else {
        // An end that is not final shows no score and leaves for the main menu at once.
        ExitGame();
    }
}

EndGameStats BattleControllerScript::CalcGameStats(EndGameType type, StateProcess process) {
    // Has to run first: the round branch below adds up sumBonusesExp, which this call clears and
    // refills.
    SumRoundBonuses(type);
    GameParamsScript* gps = Vexa::GPS.tryGet();
    const std::int32_t profileExp = gps ? gps->playerExp : 0;
    const std::int32_t profileFrags = gps ? gps->playerFrags : 0;
    const std::int32_t profileMoney = gps ? gps->playerMoney : 0;
    const std::int32_t profileLevel = gps ? gps->playerLevel : 0;

    if (process == StateProcess::endSession) {
        // The stored rounds already hold their bonuses, VIP share and doubling: add them plainly.
        EndGameStats sum(profileExp, 0, profileFrags, 0, profileMoney, 0, profileLevel,
                         Levels::GetLevel(profileExp), bonusesInRound, 0);
        // The base values come from before the first stored round and the new level from the last
        // one. If the first round began at 1000 exp and two rounds earned 30 and 50, the sum holds
        // playerExp 1000 and deltaExp 80. With no stored round it shows the profile as it is, with
        // zero gains.
        if (!_egs.empty()) {
            sum.playerExp = _egs.front().playerExp;
            sum.playerFrags = _egs.front().playerFrags;
            sum.playerMoney1 = _egs.front().playerMoney1;
            sum.playerLevel = _egs.front().playerLevel;
            sum.newLevel = _egs.back().newLevel;
        }
        for (const EndGameStats& r : _egs) {
            sum.deltaExp += r.deltaExp;
            sum.deltaFrags += r.deltaFrags;
            sum.deltaKills += r.deltaKills;
            sum.deltaMoney += r.deltaMoney;
            // One round played to a win or a loss is enough for the session to end as a win;
            // otherwise the type passed in stays.
            if (r.endGameType == EndGameType::win || r.endGameType == EndGameType::lose)
                type = EndGameType::win;
        }
        // Emptied so that a later session sum does not count these rounds again.
        _egs.clear();
        sum.endGameType = type;
        log::info(" endGameExp = {}", sum.deltaExp);
        return sum;
    }

    match::RoundReward earned;
    // Without an avatar the earned values stay at their defaults, and the reward rules still run
    // on them.
    if (ps) {
        earned.exp = ps->score;
        earned.frags = ps->frags;
        earned.kills = ps->kills;
    }
    match::RewardRules rules;
    rules.bonusExp = std::accumulate(sumBonusesExp.begin(), sumBonusesExp.end(), 0);
    if (gps) {
        rules.vip = Vexa::attached() && gps->vipEnd > runtime().time();
        rules.vipBonus = gps->vipBonus;
        rules.pointsToMoney = gps->GetGameType(gameType).pointsToMoney;
    }
    // A rate of 0 counts as not set: the general rate of Vexa::OH steps in, or 1 when that object
    // is missing.
    if (rules.pointsToMoney == 0) rules.pointsToMoney = Vexa::OH ? Vexa::OH->pointsToMoney : 1;
    rules.privateRoom = Vexa::OH && Vexa::OH->tempMap && Vexa::OH->tempMap->privateRoom;
    rules.doubled = OfferBox::special.contains("drop");
    const match::RoundReward r = match::applyRewardRules(earned, type, rules);
    // The level of what the profile will hold once this result is added.
    const std::int32_t newLevel = Levels::GetLevel(profileExp + r.exp);
    EndGameStats stats(profileExp, r.exp, profileFrags, r.frags, profileMoney, r.money, profileLevel,
                       newLevel, bonusesInRound, r.kills);
    stats.endGameType = type;
    log::info(" endGameExp = {}", r.exp);
    return stats;
}

void BattleControllerScript::SumRoundBonuses(EndGameType type) {
    sumBonusesTex.clear();
    sumBonusesStr.clear();
    sumBonusesExp.clear();
    // In a private room, or without an avatar, the three lists stay empty, which makes the bonus
    // experience of the round 0.
    if ((Vexa::OH && Vexa::OH->tempMap && Vexa::OH->tempMap->privateRoom) || !ps) return;
    ResourceManager& rm = Vexa::RM();
    if (type == EndGameType::win && gameType == GameType::mission) {
        const std::int32_t exp = Vexa::OH ? Vexa::OH->pointsFroMission : 0;
        sumBonusesTex.push_back(rm.mission);
        sumBonusesExp.push_back(exp);
        sumBonusesStr.push_back(Localize::text("mission_done") + "\n +" + std::to_string(exp));
    }
    // Frag and kill lines add a picture and a text but no experience entry, so sumBonusesExp can
    // be shorter than the other two lists and must not be indexed by their positions.
    if (ps->frags > 0) {
        sumBonusesTex.push_back(rm.frags);
        sumBonusesStr.push_back(Localize::text("frags_killed") + ": " + std::to_string(ps->frags));
    }
    if (ps->kills > 0) {
        sumBonusesTex.push_back(rm.kills);
        sumBonusesStr.push_back(Localize::text("zombies_killed") + ": " + std::to_string(ps->kills));
    }
    const auto& params = Vexa::IS ? Vexa::IS->bonusParams : std::vector<InventoryScript::BonusParams>{};
    const auto* names = Localize::table("bonusName");
    // Limited by both sizes, because the counters and the parameters are separate lists; without
    // the parameters no bonus line is made.
    for (std::size_t i = 0; i < bonusesInRound.size() && i < params.size(); ++i) {
        const std::int32_t count = bonusesInRound[i];
        if (count <= 0) continue;
        sumBonusesTex.push_back(i < rm.bonusTex.size() ? rm.bonusTex[i] : Ref<Texture>());
        const std::int32_t exp = count * params[i].experience;
        sumBonusesExp.push_back(exp);
        std::string text = names && *names && i < (*names)->size() ? (**names)[i] : params[i].name;
        // A count of 3 at 10 experience each reads as the name followed by " X3", then "+30" on
        // the next line. A negative amount gets no plus, as its own minus sign is already in the
        // number.
        if (count > 1) text += " X" + std::to_string(count);
        text += "\n";
        if (exp >= 0) text += "+";
        text += std::to_string(exp);
        sumBonusesStr.push_back(std::move(text));
    }
}

void BattleControllerScript::SendLevelDoneDone(const std::string& answer) {
    if (Vexa::OH) Vexa::OH->object().sendMessage("SendLevelDoneDone", Arg(answer));
    // Set when an answer arrives, whatever it says, so it marks the end of the exchange and not
    // its success.
    StatsSent = true;
}

std::int32_t BattleControllerScript::FragsToExp(std::int32_t frags, std::int32_t expPerFrag) {
    return match::fragsToExp(frags, expPerFrag);
}

void BattleControllerScript::RoundRestarted() {
    // Bonuses already reported with an end are not reported again; an unreported restart (bomb,
    // clan war) keeps counting.
    if (reportedSinceRestart_) std::fill(bonusesInRound.begin(), bonusesInRound.end(), 0);
    reportedSinceRestart_ = false;
}

// ---- Bonuses and the kill feed ----------------------------------------------------------------

void BattleControllerScript::BonusCounters::set(std::int32_t& field, BonusVariableType variable,
                                                std::int32_t value) {
    // Has to come before the assignment, since the recount compares the old value of the field
    // with the new one to see which thresholds lie between them.
    if (Vexa::BCS) Vexa::BCS->RecountBonuses(variable, field, value);
    field = value;
}

void BattleControllerScript::RecountBonuses(BonusVariableType variable, std::int32_t last,
                                            std::int32_t value) {
    if (!Vexa::IS) return;
    // One change can bring several bonuses; each adds one to its own count, is shown on the HUD
    // and is broadcast separately.
    for (std::size_t i : match::crossedThresholds(Vexa::IS->bonusParams, variable, last, value)) {
        if (i < bonusesInRound.size()) bonusesInRound[i] += 1;
        if (hud && hud->bonus) hud->bonus->ShowBonus(static_cast<int>(i));
        if (Vexa::OH) Vexa::OH->object().broadcastMessage("GainBonus", Arg(static_cast<std::int64_t>(i)));
    }
}

void BattleControllerScript::ShowFrag(Ref<PlayerScript> killer, Ref<PlayerScript> victim,
                                      std::int32_t weaponType) {
    const std::string victimName = victim ? victim->playerName : std::string();
    // A suicide is treated like a death without a killer: the victim moves to the left and a text
    // takes the right side. If A kills B the line reads A, B; if B dies with weaponType -4 and no
    // killer, it reads B and the "dead_by_zombie" text.
    const bool selfKill = killer && victim && killer.tryGet() == victim.tryGet();
    const bool byOther = killer && !selfKill;
    std::string left, right;
    if (byOther) {
        left = killer->playerName;
        right = victimName;
    } else {
        left = victimName;
        right = Localize::text(selfKill           ? "dead_himself"
                               : weaponType == -4 ? "dead_by_zombie"
                                                  : "dead_by_nature");
    }
    // A team number outside the colour list gets the fallback, so an unexpected team cannot index
    // past the end.
    auto teamColour = [this](std::int32_t team, Color fallback) {
        return team >= 0 && static_cast<std::size_t>(team) < teamColor.size()
                   ? teamColor[static_cast<std::size_t>(team)]
                   : fallback;
    };
    Color killerColour = logColor, victimColour = logColor;
    // Outside the teams mode both names keep logColor, even when the avatars carry a team number.
    if (gameMode == GameMode::teams) {
        if (killer && killer->team != -1) killerColour = teamColour(killer->team, logColor);
        if (victim && victim->team != -1) victimColour = teamColour(victim->team, logColor);
    }
    auto vec = [](Color c) { return glm::vec4(c.r, c.g, c.b, c.a); };
    if (!hud || !hud->kills) return;
    // The colours follow the names: without another killer the victim stands on the left, so its
    // colour goes there and the text on the right gets logColor.
    if (byOther)
        hud->kills->Add(left, right, weaponType, vec(killerColour), vec(victimColour));
    else
        hud->kills->Add(left, right, weaponType, vec(victimColour), vec(logColor));
}

}  // namespace vexa
