/*
 * Runs what the player sees between the end of a round and leaving the match. EndRound keeps the
 * statistics and either starts a countdown to AutoStart or waits for the button; onContionue
 * cancels the countdown and hands the same statistics to the rewards dialog. That dialog animates
 * the experience, then leads through an optional level-up or video to reportOrLeave, which reports
 * a won mission or exits the game. ReviveMenu stands apart and ends in a revival or the end of the
 * match.
 */
#include "game/hud/EndRound.h"
#include "game/hud/MissionDialogs.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/device/DeviceServices.h"
#include "engine/render/Material.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widget.h"
#include "engine/ui/Widgets.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/core/IPlatform.h"
#include "game/core/Levels.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDValues.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/GameTypeControllerBase.h"
#include "game/player/PlayerScript.h"
#include "game/shop/PriceButtons.h"
#include "game/ui/Mox2UI.h"
#include "game/ui/PagePanel.h"

namespace vexa {

namespace {

// Limits a level to the ranks that have a name: with 10 names, level 12 gives 9 and -1 gives 0.
// Without a name table there is no upper limit, only the floor at 0.
int rankIndex(int level) {
    const Localize::Table* names = Localize::table("RankName");
    int count = names && *names ? static_cast<int>((*names)->size()) : 0;
    if (count == 0) return std::max(level, 0);
    return std::clamp(level, 0, count - 1);
}

// Clamps again by the number of pictures, which need not equal the number of names, so an index
// from rankIndex cannot run past this list.
Ref<Texture> rankPicture(int level) {
    const auto& ranks = Vexa::RM().RankTex;
    if (ranks.empty()) return {};
    int i = std::clamp(level, 0, static_cast<int>(ranks.size()) - 1);
    const Ref<Material>& m = ranks[static_cast<std::size_t>(i)];
    return m ? m->texture() : Ref<Texture>();
}

Adverts* adverts(Runtime& runtime) { return runtime.service<Adverts>(); }

}  // namespace

// ---- The result screen ----------------------------------------------------------------------

void EndRoundMenu::describe(Type<EndRoundMenu>& type) {
    // The quoted names are the link to the outside: EndRound and onContionue schedule and cancel
    // "AutoStart" by that text, so renaming a message means changing those calls as well.
    type.field("continueBtn", &EndRoundMenu::continueBtn, true)
        .field("timer", &EndRoundMenu::timer, true)
        .field("win", &EndRoundMenu::win, true)
        .field("card", &EndRoundMenu::card, true)
        .message("AutoStart", &EndRoundMenu::AutoStart)
        .message("onContionue", &EndRoundMenu::onContionue);
}

void EndRoundMenu::ShowScore(const EndGameStats& stats, int endGameTime, const std::string& endGameCapture) {
    if (Ref<EndRoundMenu> menu = Mox2UI::Find<EndRoundMenu>("EndRoundPVP"))
        menu->EndRound(stats, endGameTime, endGameCapture);
}

void EndRoundMenu::ShowFinalScore(const EndGameStats& stats, int endGameTime,
                                  const std::string& endGameCapture) {
    // The dialog may be registered as a dialog or as an ordinary menu, so both lookups are tried.
    Ref<EndRoundNewDialog> dialog = Mox2UI::FindDialog<EndRoundNewDialog>("konec_raunda_NEW");
    if (!dialog) dialog = Mox2UI::Find<EndRoundNewDialog>("konec_raunda_NEW");
    if (!dialog) return;
    // Survival shows totals for the whole session instead of the last round, so the statistics are
    // worked out afresh for the endSession state. The copy is needed because the caller's are
    // const.
    EndGameStats shown = stats;
    if (Vexa::BCS && Vexa::BCS->gameType == GameType::survival)
        shown = Vexa::BCS->CalcGameStats(stats.endGameType, BattleControllerScript::StateProcess::endSession);
    dialog->Open(shown, endGameTime, endGameCapture);
}

void EndRoundMenu::EndRound(const EndGameStats& stats, int endGameTime, const std::string& endGameCapture) {
    // Kept because onContionue needs them later, when the caller's arguments are gone.
    _endGameStats = stats;
    _endGameTime = endGameTime;
    _endGameCapture = endGameCapture;
    if (continueBtn) continueBtn->object().setActive(true);
    object().setActive(true);
    int seconds = Vexa::GPS ? Vexa::GPS->SecondsToStartNewRound : 5;
    if (timer)
        timer->timersecond = seconds;
    else
        log::error("EndRoundPVP has no countdown");
    // Without a battle controller the round is treated as a shooter one, which gets the countdown.
    GameType gameType = Vexa::BCS ? Vexa::BCS->gameType : GameType::shooter;
    bool mission = gameType == GameType::mission;
    // A won mission is reported from the rewards dialog; a reload must not come first.
    _noAutoStart = stats.endGameType == EndGameType::exit || stats.endGameType == EndGameType::netError ||
                   gameType == GameType::BattleRoyale || (mission && stats.endGameType == EndGameType::win);
    if (_noAutoStart) {
        if (timer) timer->object().setActive(false);
    } else {
        if (timer) timer->object().setActive(true);
        invoke("AutoStart", static_cast<float>(seconds));
    }
    // In survival the button and the countdown exclude each other: the button stays hidden while
    // the timer shows, and AutoStart brings it back for the next time.
    if (gameType == GameType::survival && continueBtn)
        continueBtn->object().setActive(!timer || !timer->object().activeSelf());
    // Must come after the timer has been switched, since its active flag decides whether the card
    // keeps room for it.
    fitCard(timer && timer->object().activeSelf());
}

void EndRoundMenu::fitCard(bool countdown) {
    if (!card) return;
    // The scene's own measures are taken once, before the first change. Later calls work from
    // these and not from the current values, so repeated rounds do not shrink the card further
    // each time.
    if (fullHeight_ == 0) {
        fullHeight_ = card->height();
        if (win) winY_ = win->object().transform().localPosition().y;
        if (continueBtn) continueY_ = continueBtn->object().transform().localPosition().y;
    }
    // Without a countdown a card 400 high becomes 300; a title at y 120 moves to 70 and a button
    // at -120 moves to -70. With one, the cut is 0 and everything returns to its saved place.
    const int cut = countdown ? 0 : kCountdownBand;
    card->setHeight(fullHeight_ - cut);
    auto placeY = [](Object& o, float y) {
        glm::vec3 at = o.transform().localPosition();
        o.transform().setLocalPosition(glm::vec3(at.x, y, at.z));
    };
    const float half = static_cast<float>(cut) / 2;
    if (win) placeY(win->object(), winY_ - half);
    if (continueBtn) placeY(continueBtn->object(), continueY_ + half);
}

// Runs when the countdown ends. Other modes move on to the next map, while survival restarts the
// round in the same scene, which is why the menu, the timer and the player's score have to be put
// back by hand.
void EndRoundMenu::AutoStart() {
    if (continueBtn) continueBtn->object().setActive(true);
    if (!Vexa::BCS || Vexa::BCS->gameType != GameType::survival) {
        if (Vexa::OH) Vexa::OH->AutoNextMap();
        return;
    }
    BattleControllerScript& bcs = *Vexa::BCS;
    // The cast gives nothing for a mode that is not round-based, and the restart is then skipped.
    if (Ref<RoundGameType> mode = bcs.gameTypeController.as<RoundGameType>()) mode->EndRoundAndRestart();
    if (timer) timer->object().setActive(false);
    object().setActive(false);
    if (bcs.ps) bcs.ps->score = 0;
    if (RoomNet* net = runtime().service<RoomNet>()) {
        RoomClient& client = net->client();
        // The open flag and the player limit are passed back as they are; only the middle flag is
        // forced to true.
        client.setRoomFlags(client.roomOpen(), true, static_cast<std::uint8_t>(client.roomMaxPlayers()));
    }
}

void EndRoundMenu::onContionue() {
    // Cancelled first, or the pending AutoStart could change the map while the rewards are being
    // read.
    cancelInvoke("AutoStart");
    ShowFinalScore(_endGameStats, _endGameTime, _endGameCapture);
    object().setActive(false);
}

// ---- The rewards dialog ---------------------------------------------------------------------

void EndRoundNewDialog::describe(Type<EndRoundNewDialog>& type) {
    type.field("expSlider", &EndRoundNewDialog::expSlider, true)
        .field("expLabel", &EndRoundNewDialog::expLabel, true)
        .field("rankTexture", &EndRoundNewDialog::rankTexture, true)
        .field("rankName", &EndRoundNewDialog::rankName, true)
        .field("fragLabel", &EndRoundNewDialog::fragLabel, true)
        .field("timeLabel", &EndRoundNewDialog::timeLabel, true)
        .field("moneyLabel", &EndRoundNewDialog::moneyLabel, true)
        .field("TitleLable", &EndRoundNewDialog::TitleLable, true)
        .field("bonusesContainer", &EndRoundNewDialog::bonusesContainer, true)
        .field("bonusItem", &EndRoundNewDialog::bonusItem, true)
        .field("x2", &EndRoundNewDialog::x2, true)
        .field("showFullTime", &EndRoundNewDialog::showFullTime)
        .message("exitDialog", &EndRoundNewDialog::exitDialog)
        .message("_exitDialog", &EndRoundNewDialog::_exitDialog);
}

std::string EndRoundNewDialog::RankName(int id) { return Localize::at("RankName", rankIndex(id)); }

int EndRoundNewDialog::startLevel() const { return rankIndex(stats.playerLevel); }

void EndRoundNewDialog::Open(const EndGameStats& s, int endGameTime, const std::string& endGameTitle) {
    stats = s;
    frags = s.deltaFrags;
    time = endGameTime;
    exp = s.deltaExp;
    money = s.deltaMoney;
    // The experience before the match; animate adds the gained part on top of it.
    startExp = s.playerExp;
    if (fragLabel) fragLabel->setText(fmt::format("{}", frags));
    if (timeLabel) timeLabel->setText(fmt::format("{} {}", time, Localize::text("sec")));
    if (moneyLabel) moneyLabel->setText(fmt::format("{}", money));
    if (TitleLable) TitleLable->setText(endGameTitle);
    // The animation is drawn once at its starting point before the dialog is shown, so the first
    // visible frame does not carry values from an earlier round.
    startTime = static_cast<float>(runtime().realtimeSinceStartup());
    animate(startTime);
    object().setActive(true);
}

void EndRoundNewDialog::onEnable() {
    if (!bonusesContainer) return;
    Object& c = bonusesContainer->object();
    // Removes the rows of the previous showing. Each child is detached before it is destroyed, so
    // childCount falls at once and the loop ends, whenever the destruction itself takes effect.
    while (c.childCount() > 0) {
        Object& child = c.child(c.childCount() - 1);
        child.setParent(nullptr, false);
        child.destroy();
    }
    if (Vexa::BCS && bonusItem) {
        const BattleControllerScript& bcs = *Vexa::BCS;
        // Pictures and texts are parallel lists; the shorter one decides, so 3 pictures with 2
        // texts make 2 rows.
        std::size_t n = std::min(bcs.sumBonusesTex.size(), bcs.sumBonusesStr.size());
        for (std::size_t i = 0; i < n; ++i) {
            Object& o = runtime().instantiate(*bonusItem, glm::vec3(0), glm::quat(1, 0, 0, 0), &c);
            o.transform().setLocalPosition(glm::vec3(0));
            if (Ref<BonusItem> item = o.getComponentInChildren<BonusItem>(true)) {
                if (item->tx) item->tx->texture = bcs.sumBonusesTex[i];
                if (item->label) item->label->setText(bcs.sumBonusesStr[i]);
            }
        }
    }
    bonusesContainer->Reposition();
}

// Draws the state for one moment and keeps nothing between calls. With 200 gained on top of 1000
// over 2 seconds, half a second in gives t = 0.25, 50 gained and a total of 1050. Once t reaches 1
// the final values are simply drawn again.
void EndRoundNewDialog::animate(double now) {
    // startTime is a float and the clock a double, so the rounded start can lie slightly ahead of
    // the clock; such a frame is skipped.
    if (now < startTime) return;
    // The rank stays the one held before the match for the whole animation; a new level is
    // announced by NewLevelDialog.
    int L = startLevel();
    // A duration of zero or less shows the end result at once and avoids the division.
    float t = showFullTime > 0 ? static_cast<float>((now - startTime) / showFullTime) : 1.f;
    t = std::min(t, 1.f);
    float gained = static_cast<float>(exp) * t;
    int e = static_cast<int>(static_cast<float>(startExp) + gained);
    if (expSlider) expSlider->setValue(Levels::GetExpToLevelUpAlpha(L, e));
    if (rankTexture) rankTexture->texture = rankPicture(L);
    if (rankName) rankName->setText(fmt::format("{}. {}", L + 1, RankName(L)));
    if (expLabel)
        expLabel->setText(fmt::format("{}: {}  ({}/{})", Localize::text("BCS_exp"),
                                      static_cast<long long>(std::nearbyint(gained)),
                                      Levels::GetExpFromLevelUp(L, e), Levels::GetExpToLevelUp(L, e)));
}

void EndRoundNewDialog::onUpdate() { animate(runtime().realtimeSinceStartup()); }

void EndRoundNewDialog::exitDialog() {
    object().setActive(false);
    // No level gained, so the level-up step is skipped and _exitDialog decides between the video
    // and leaving.
    if (stats.playerLevel >= stats.newLevel) {
        _exitDialog();
        return;
    }
    Ref<NewLevelDialog> levelUp = Mox2UI::FindAndOpenMenu<NewLevelDialog>("dialog_levelup");
    if (!levelUp) levelUp = Mox2UI::FindAndOpenDialog<NewLevelDialog>("dialog_levelup");
    // A missing level-up dialog must not strand the player, so the round ends as if it had been
    // closed.
    if (!levelUp) {
        reportOrLeave();
        return;
    }
    levelUp->newlevel = stats.newLevel;
    // The level-up leads on as the continue button does, never to the video.
    Ref<EndRoundNewDialog> self(this);
    levelUp->onContinue = [self] {
        if (self) self->reportOrLeave();
    };
    // The lookup has already opened the dialog, before newlevel was set. Switching it off and on
    // runs its onEnable again, which fills the texts from the new value.
    levelUp->object().setActive(false);
    levelUp->object().setActive(true);
}

void EndRoundNewDialog::_exitDialog() {
    // The same handler serves several buttons; only a click that came from x2 leads to the video.
    bool fromX2 = x2 && UIButton::current() && UIButton::current().tryGet() == x2.tryGet();
    if (!fromX2) {
        reportOrLeave();
        return;
    }
    Adverts* ads = adverts(runtime());
    if (!ads) {
        afterVideo(false);
        return;
    }
    Ref<EndRoundNewDialog> self(this);
    // The answer comes through a callback, possibly after this dialog is gone, so the reference is
    // tested before use.
    ads->show("rewardedVideo", [self](AdvertResult result) {
        if (self) self->afterVideo(result == AdvertResult::Finished);
    });
}

void EndRoundNewDialog::afterVideo(bool finished) {
    // Only a video watched to the end pays the money again. Any other result, or no advert
    // service, still goes on to reportOrLeave.
    if (finished && Vexa::SS) Vexa::SS->giveGold(money);
    if (x2) x2->object().setActive(false);
    // After the video the round ends as it would without it: a won mission is still reported.
    reportOrLeave();
}

void EndRoundNewDialog::reportOrLeave() {
    bool mission = Vexa::BCS && Vexa::BCS->gameType == GameType::mission;
    // A won mission leaves only after the answer to its report has arrived, in onEndMission;
    // everything else exits right away.
    if (mission && stats.endGameType == EndGameType::win) {
        Ref<EndRoundNewDialog> self(this);
        MissionBox::End(Vexa::BCS->_missionId, stats.playerExp, [self](const Json& answer) {
            if (self) self->onEndMission(answer);
        });
        return;
    }
    if (Vexa::BCS) Vexa::BCS->ExitGame();
}

void EndRoundNewDialog::onEndMission(const Json& answer) {
    // A missing or non-boolean "firsttime" counts as false; the type is checked before asBool is
    // called.
    bool first =
        answer.find("firsttime") && answer.at("firsttime").isBool() && answer.at("firsttime").asBool();
    if (first && Vexa::BCS) {
        if (Object* o = Mox2UI::findDialogObject("mission_end"))
            if (auto dialog = o->getComponent<EndMissionDialog>()) {
                dialog->firstWin = true;
                dialog->Open(Vexa::BCS->_missionId, true, stats);
                // The mission dialog takes over from here, so the game is not exited. If it cannot
                // be found, the code falls through to ExitGame.
                return;
            }
    }
    if (Vexa::BCS) Vexa::BCS->ExitGame();
}

// ---- Level-up -------------------------------------------------------------------------------

void NewLevelDialog::describe(Type<NewLevelDialog>& type) {
    type.field("level", &NewLevelDialog::level, true)
        .field("rank", &NewLevelDialog::rank, true)
        .field("gift", &NewLevelDialog::gift, true)
        .message("onContinueClick", &NewLevelDialog::onContinueClick);
}

// Reads newlevel when the dialog is switched on, so whoever opens it must set the value before
// that.
void NewLevelDialog::onEnable() {
    if (level) level->setText(EndRoundNewDialog::RankName(newlevel));
    if (rank) rank->texture = rankPicture(rankIndex(newlevel));
    if (gift) {
        gift->setIsGold(true);
        gift->setValue(Vexa::GPS ? static_cast<int>(Vexa::GPS->newLevelBonus) : 0);
    }
}

void NewLevelDialog::onContinueClick() {
    if (Vexa::SN) Vexa::SN->PostLevelUpOnWall(newlevel);
    // Calling an empty std::function throws, hence the test for a dialog opened without a
    // follow-up.
    if (onContinue) onContinue();
}

// ---- Revive ---------------------------------------------------------------------------------

void ReviveMenu::describe(Type<ReviveMenu>& type) {
    type.message("onPlay", &ReviveMenu::onPlay).message("onClose", &ReviveMenu::onClose);
}

void ReviveMenu::onPlay() {
    Adverts* ads = adverts(runtime());
    Ref<ReviveMenu> self(this);
    // Shared by the advert's callback and the case of no advert service, so both end alike: a
    // finished video revives the player, anything else closes the menu and ends the match.
    auto done = [self](AdvertResult result) {
        if (!self) return;
        if (result == AdvertResult::Finished) {
            if (Vexa::BCS) Vexa::BCS->Revive();
            self->object().setActive(false);
        } else {
            self->onClose();
        }
    };
    if (!ads) {
        done(AdvertResult::Failed);
        return;
    }
    ads->show("rewardedVideo", done);
}

void ReviveMenu::onClose() {
    if (Vexa::BCS) Vexa::BCS->EndGame(EndGameType::exit, true);
    object().setActive(false);
}

}  // namespace vexa
