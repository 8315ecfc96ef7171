#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/match/MatchTypes.h"

namespace vexa {

class Json;
class Object;
class PagePanel;
class PriceButton;
class SecondsTimer;
class Template;
class UIButton;
class UILabel;
class UISlider;
class UITexture;
class UIWidget;

/// The short result screen at the end of a round, with its restart countdown.
class EndRoundMenu : public Component {
public:
    static void describe(Type<EndRoundMenu>& type);

    Ref<UIButton> continueBtn;
    Ref<SecondsTimer> timer;
    Ref<UILabel> win;
    Ref<UIWidget> card;  ///< optional: the panel behind the title, the countdown and the button
    EndGameStats _endGameStats;
    int _endGameTime = 0;
    std::string _endGameCapture;
    /// Set after a won mission: the win is reported from the rewards, never by a reload.
    bool _noAutoStart = false;

    static void ShowScore(const EndGameStats& stats, int endGameTime, const std::string& endGameCapture);
    static void ShowFinalScore(const EndGameStats& stats, int endGameTime, const std::string& endGameCapture);

    void EndRound(const EndGameStats& stats, int endGameTime, const std::string& endGameCapture);
    void AutoStart();
    void onContionue();

    /// Units of the card that the countdown and its caption take.
    static constexpr int kCountdownBand = 100;

private:
    /// Without its countdown the card closes up round its title and button.
    void fitCard(bool countdown);

    int fullHeight_ = 0;  ///< the card's height as the scene gives it; 0 until first shown
    float winY_ = 0, continueY_ = 0;
};

/// The rewards of a round: experience rising on the rank bar, frags, time, money and the
/// round's bonuses, with an offer to double the money for a video.
class EndRoundNewDialog : public Component {
public:
    static void describe(Type<EndRoundNewDialog>& type);

    Ref<UISlider> expSlider;
    Ref<UILabel> expLabel;
    Ref<UITexture> rankTexture;
    Ref<UILabel> rankName;
    Ref<UILabel> fragLabel;
    Ref<UILabel> timeLabel;
    Ref<UILabel> moneyLabel;
    Ref<UILabel> TitleLable;
    Ref<PagePanel> bonusesContainer;
    Ref<Template> bonusItem;
    Ref<UIButton> x2;
    int frags = 0;
    int time = 0;
    int exp = 0;
    int money = 0;
    float startTime = 0;
    float showFullTime = 2;
    int startExp = 0;
    EndGameStats stats;

    void Open(const EndGameStats& stats, int endGameTime, const std::string& endGameTitle);
    void exitDialog();
    void _exitDialog();
    void onEndMission(const Json& answer);
    static std::string RankName(int id);
    /// The level before the match, capped at the last rank name.
    int startLevel() const;
    /// The experience animation at real time `now`.
    void animate(double now);

protected:
    void onEnable() override;
    void onUpdate() override;

private:
    void afterVideo(bool finished);
    void reportOrLeave();
};

/// Congratulations on a new level, with its gift.
class NewLevelDialog : public Component {
public:
    static void describe(Type<NewLevelDialog>& type);

    Ref<UILabel> level;
    Ref<UITexture> rank;
    int newlevel = 0;
    Ref<PriceButton> gift;
    std::function<void()> onContinue;

    void onContinueClick();

protected:
    void onEnable() override;
};

/// The offer to revive after a lost mission for a video.
class ReviveMenu : public Component {
public:
    static void describe(Type<ReviveMenu>& type);
    void onPlay();
    void onClose();
};

}  // namespace vexa
