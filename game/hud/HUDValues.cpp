/*
 * Turns numbers from the match into HUD text and pushes them into labels, bars and sprites. Values
 * reach the bar, value and timer components through setters that compare with what is stored and
 * redraw on a difference, so callers may set them every frame at little cost. Two free functions
 * do the number formatting for those setters. The team panel works by polling instead: it copies
 * the match controller's scores into its boxes on each update. The star row has to be built by
 * ShowStars before ToggleStar can recolour a star.
 */
#include "game/hud/HUDValues.h"

#include <cmath>
#include <cstdio>

#include <fmt/core.h>

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/PlayerScript.h"
#include "game/ui/Anchors.h"

namespace vexa {

// Keeps up to seven significant digits and drops trailing zeros: 2.50 gives "2.5", 100 gives
// "100", and 12345678 turns to exponent form, "1.234568e+07". Values that are not finite are
// spelled out first, so their text does not depend on the C library.
std::string shortNumber(double v) {
    if (!std::isfinite(v)) return v != v ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}

// Walks the text once, copying characters until it meets "{0" with a closing brace after it;
// several placeholders may appear, and each gets the same number. A "{0" that is not closed is
// copied as plain text.
std::string formatNumber(const std::string& format, double v) {
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        if (format.compare(i, 2, "{0") == 0) {
            std::size_t close = format.find('}', i);
            if (close != std::string::npos) {
                std::string style = format.substr(i + 2, close - i - 2);
                if (style.size() >= 2 && style[0] == ':' && (style[1] == 'F' || style[1] == 'f')) {
                    // "{0:F1}" turns 2.345 into one decimal, and a bare "{0:F}" means two. The
                    // clamp keeps the precision between 0 and 12, whatever number the format text
                    // holds.
                    int digits = style.size() > 2 ? std::atoi(style.c_str() + 2) : 2;
                    out += fmt::format("{:.{}f}", v, std::clamp(digits, 0, 12));
                } else if (style.size() >= 2 && style[0] == ':' && style[1] == '0') {
                    // zero-padded whole number: "{0:00}"
                    out += fmt::format("{:0{}d}", static_cast<long long>(std::trunc(v)),
                                       static_cast<int>(style.size() - 1));
                } else {
                    // A plain "{0}" and styles not recognised above end here, so an unknown style
                    // still shows the number.
                    out += shortNumber(v);
                }
                i = close + 1;
                continue;
            }
        }
        out += format[i++];
    }
    return out;
}

// ---- HUDBar ---------------------------------------------------------------------------------

void HUDBar::describe(Type<HUDBar>& type) {
    // The registered names are separate from the members: _value is known as "value" and _maxvalue
    // as "maxvalue", so renaming a member leaves the registered name as it was.
    type.field("value", &HUDBar::_value)
        .field("label", &HUDBar::label, true)
        .field("bar", &HUDBar::bar, true)
        .field("maxvalue", &HUDBar::_maxvalue)
        .field("format", &HUDBar::format)
        .field("showOneMinus", &HUDBar::showOneMinus);
}

// The starting value of -1 lets a first call with 0 count as a change and draw the bar.
void HUDBar::setValue(float v) {
    if (v == _value) return;
    _value = v;
    Invalidate();
}

void HUDBar::setMaxvalue(float v) {
    if (v == _maxvalue) return;
    _maxvalue = v;
    Invalidate();
}

// The bar takes a fraction and the label a number, and showOneMinus affects the label alone: with
// value 30 of 100 the bar stands at 0.3 while the label reads 70. A maximum of zero empties the
// bar instead of dividing by it.
void HUDBar::Invalidate() {
    if (bar) bar->setValue(_maxvalue != 0 ? _value / _maxvalue : 0);
    double n = showOneMinus ? static_cast<double>(_maxvalue) - _value : static_cast<double>(_value);
    if (label) label->setText(format.empty() ? shortNumber(n) : formatNumber(format, n));
}

// ---- HUDValue -------------------------------------------------------------------------------

void HUDValue::describe(Type<HUDValue>& type) {
    type.field("lable", &HUDValue::lable, true).field("sprite", &HUDValue::sprite, true);
}

std::string HUDValue::textOf(const Arg& v) {
    if (v.isText()) return v.toText();
    if (v.isNumber()) {
        double d = v.toNumber();
        // Whole numbers are printed in full, because shortNumber would turn 12345678 into exponent
        // form. The bound keeps the cast within range and sends infinity to shortNumber; NaN goes
        // there too, as it is unequal to itself.
        if (d == std::trunc(d) && std::fabs(d) < 1e15) return fmt::format("{}", static_cast<long long>(d));
        return shortNumber(d);
    }
    return v.describe();
}

// The comparison is on the text form, so the number 5 and the text "5" count as the same value.
// After an empty value has cleared the cache, the next one is written even if the label already
// shows it.
void HUDValue::setValue(const Arg& v) {
    if (v.isNone()) {
        _cachedValue.reset();
        return;
    }
    std::string text = textOf(v);
    if (_cachedValue && *_cachedValue == text) return;
    _cachedValue = text;
    if (lable) lable->setText(text);
}

void HUDTeamScore::describe(Type<HUDTeamScore>& type) { type.field("bg", &HUDTeamScore::bg, true); }

// ---- HUDTimer -------------------------------------------------------------------------------

void HUDTimer::describe(Type<HUDTimer>& type) { type.field("label", &HUDTimer::label, true); }

void HUDTimer::setTimer(int seconds) {
    if (seconds == _timer) return;
    // The clamp comes after the comparison, so -5 is stored as 0. The clock starts at 0, so a
    // first call with 0 returns early and leaves the label's initial text.
    _timer = std::max(seconds, 0);
    Invalidate();
}

glm::vec4 HUDTimer::color() const { return label ? label->color() : glm::vec4(1); }

void HUDTimer::setColor(glm::vec4 colour) {
    if (label) label->setColor(colour);
}

void HUDTimer::Invalidate() {
    // 125 seconds show as "02:05". Minutes are not wrapped into hours: 6000 seconds give "100:00".
    if (label) label->setText(fmt::format("{:02}:{:02}", _timer / 60, _timer % 60));
}

// ---- SecondsTimer ---------------------------------------------------------------------------

void SecondsTimer::describe(Type<SecondsTimer>& type) {
    type.field("timersecond", &SecondsTimer::timersecond)
        .field("secondgametime", &SecondsTimer::secondgametime)
        .field("label", &SecondsTimer::label, true);
}

// Takes off at most one second per update, however long the frame was, and then starts collecting
// time from zero again. The label is written on a step, so a newly assigned timersecond is not
// shown until the first one; at 0 the countdown stops.
void SecondsTimer::onUpdate() {
    secondgametime += runtime().deltaTime();
    if (secondgametime >= 1 && timersecond >= 1) {
        --timersecond;
        secondgametime = 0;
        if (label) label->setText(fmt::format("{}", timersecond));
    }
}

// ---- HUDAmmo and the panels -----------------------------------------------------------------

void HUDAmmo::describe(Type<HUDAmmo>& type) {
    type.field("label", &HUDAmmo::label, true)
        .field("labeltotal", &HUDAmmo::labeltotal, true)
        .field("sprite", &HUDAmmo::sprite, true)
        .field("names", &HUDAmmo::names);
}

void HUDStatus::describe(Type<HUDStatus>& type) { type.field("values", &HUDStatus::values); }

void HUDTeams::describe(Type<HUDTeams>& type) {
    type.field("teams", &HUDTeams::teams)
        .field("grid", &HUDTeams::grid, true)
        .field("bg", &HUDTeams::bg, true);
}

// A box's index in the list is its team number. The default of -100 matches no index, so without a
// local player every highlight stays transparent.
void HUDTeams::BeginGame() {
    int own = -100;
    if (Vexa::BCS && Vexa::BCS->ps) own = Vexa::BCS->ps->team;
    for (std::size_t i = 0; i < teams.size(); ++i) {
        if (!teams[i]) continue;
        teams[i]->object().setActive(true);
        if (teams[i]->bg) teams[i]->bg->setAlpha(static_cast<int>(i) == own ? 1.f : 0.f);
    }
    if (grid) grid->reposition();
    // The plate is as wide as the whole list times the grid's cell width, and empty entries count
    // too: four entries at 60 give 240.
    if (bg && grid)
        bg->setWidth(static_cast<int>(std::lround(static_cast<double>(teams.size()) * grid->cellWidth)));
}

// Moves the highlight to the given team without laying out the row again; a number outside the
// list, such as -1, clears it from all boxes.
void HUDTeams::UpdateTeam(int team) {
    for (std::size_t i = 0; i < teams.size(); ++i) {
        if (!teams[i]) continue;
        teams[i]->object().setActive(true);
        if (teams[i]->bg) teams[i]->bg->setAlpha(static_cast<int>(i) == team ? 1.f : 0.f);
    }
}

void HUDTeams::onUpdate() {
    if (!Vexa::BCS) return;
    const auto& scores = Vexa::BCS->teamScore;
    // Stops at the shorter of the two lists. Running this every frame is cheap because setValue
    // skips a score whose text has not changed.
    for (std::size_t i = 0; i < teams.size() && i < scores.size(); ++i)
        if (teams[i]) teams[i]->setValue(Arg(scores[i]));
}

void HudStars::describe(Type<HudStars>& type) {
    type.field("star", &HudStars::star, true)
        .field("bg", &HudStars::bg, true)
        .field("grid", &HudStars::grid, true);
}

// Rebuilds the row from nothing, so colours set earlier by ToggleStar are lost and have to be
// applied again. The old references are dropped before their objects are removed.
void HudStars::ShowStars(int nn) {
    stars.clear();
    if (!grid) return;
    Object& g = grid->object();
    VGUITools::removeAllChildren(g, true);
    for (int i = 0; i < nn && star; ++i) {
        Object& s = runtime().instantiate(*star, glm::vec3(0), glm::quat(1, 0, 0, 0), &g);
        s.transform().setLocalPosition(glm::vec3(0));
        // The result is stored even when the template has no sprite, so that positions in the list
        // still match the star's index; ToggleStar checks for such empty entries.
        stars.push_back(s.getComponentInChildren<UISprite>(true));
    }
    if (bg) bg->setWidth(40 * nn);
    grid->reposition();
}

void HudStars::ToggleStar(int index, int team) {
    if (index < 0 || index >= static_cast<int>(stars.size()) || !stars[static_cast<std::size_t>(index)])
        return;
    // Sprite names count from one: team 0 takes "star_1", and a team of -1 gives "star_0".
    stars[static_cast<std::size_t>(index)]->setSpriteName("star_" + std::to_string(team + 1));
}

void HUDHunt::describe(Type<HUDHunt>& type) { type.field("spriteStar", &HUDHunt::spriteStar); }

void HUDMission::describe(Type<HUDMission>&) {}

void HUDTasks::describe(Type<HUDTasks>& type) {
    type.field("grid", &HUDTasks::grid, true)
        .field("timer", &HUDTasks::timer, true)
        .field("counter", &HUDTasks::counter, true);
}

}  // namespace vexa
