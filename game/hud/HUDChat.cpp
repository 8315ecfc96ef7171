/*
 * Keeps the chat log as paragraphs, wraps them with the label and prints the window of lines that
 * the scroll position selects. Add and the ageing in onUpdate change the log and rebuild its
 * lines, while scrolling only moves mScroll, from 0 at the oldest line to 1 at the newest, and
 * prints again. Typed text leaves through sendChatLine, which the input line (Begin, then
 * onChatReturn) shares with the routine that watches the on-screen keyboard.
 */
#include "game/hud/HUDChat.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/PlayerScript.h"

namespace vexa {

// Returns false when the line was dropped. Both callers here close their input whatever the
// result.
bool sendChatLine(const std::string& text, bool team) {
    // A spectator has no avatar to speak through: the line goes nowhere.
    if (!Vexa::BCS || !Vexa::BCS->ps) return false;
    Vexa::BCS->ps->ChatPlayerMessage(text, team);
    return true;
}

void HUDChat::describe(Type<HUDChat>& type) {
    type.field("textLabel", &HUDChat::textLabel, true)
        .field("input", &HUDChat::input, true)
        .field("scrollBar", &HUDChat::scrollBar, true)
        .field("paragraphHistory", &HUDChat::paragraphHistory)
        .message("onChatReturn", &HUDChat::onChatReturn)
        .message("OnScrollBar", &HUDChat::OnScrollBar)
        .message("OnScroll", &HUDChat::OnScroll)
        .message("OnDrag", &HUDChat::OnDragEvent)
        .message("Clear", &HUDChat::Clear);
}

bool HUDChat::chatHidden() { return Vexa::OH && Vexa::OH->hideChat; }

void HUDChat::Add(const std::string& text) { Add(text, false, glm::vec4(1)); }

void HUDChat::Add(const std::string& text, bool, glm::vec4) {
    Paragraph p;
    // At the cap the oldest paragraph is taken out and its storage reused: with 50 held, the 51st
    // replaces the first. The empty check keeps front() valid when paragraphHistory is 0.
    if (static_cast<int>(mParagraphs.size()) >= paragraphHistory && !mParagraphs.empty()) {
        p = std::move(mParagraphs.front());
        mParagraphs.erase(mParagraphs.begin());
    }
    p.text = text;
    p.lines.clear();
    p.time = runtime().time();
    // Appending in order of time keeps the oldest at the front, which is why onUpdate tests the
    // front alone.
    mParagraphs.push_back(std::move(p));
    rebuild();
}

// isChat and the input's selection belong together: onUpdate ends the chat once isChat is set
// while the input is not selected.
void HUDChat::Begin(bool team) {
    if (chatHidden() || !input) return;
    input->object().setActive(true);
    input->setSelected(true);
    isChat = true;
    _team = team;
}

// Clearing isChat at the end makes a repeated call for the same line do nothing.
void HUDChat::onChatReturn() {
    if (!isChat || chatHidden()) return;
    if (input) {
        std::string text = input->value();
        sendChatLine(text, _team);
        input->object().setActive(false);
        input->setValue("");
        input->setSelected(false);
    }
    if (UISystem* ui = runtime().service<UISystem>()) ui->setSelectedObject({});
    isChat = false;
}

// mScroll is kept, so a log that was read at its end is still at its end when it fills again.
void HUDChat::Clear() {
    mParagraphs.clear();
    mTotalLines = 0;
    updateVisibleText();
}

bool HUDChat::isValid() const { return static_cast<bool>(textLabel); }

float HUDChat::lineHeight() const {
    if (!textLabel) return 20;
    // The step the label prints its lines at, so that the lines counted as shown all fit.
    return textLabel->lineStep();
}

// The number of lines that do not fit, which is how far the log can scroll. A label 100 high with
// lines of 20 shows 5, so 12 lines give 7 and 3 lines give 0.
int HUDChat::scrollHeight() const {
    if (!isValid()) return 0;
    int shown = static_cast<int>(std::floor(static_cast<float>(textLabel->height()) / lineHeight()));
    return std::max(0, mTotalLines - shown);
}

void HUDChat::setScrollValue(float v) {
    v = std::clamp(v, 0.f, 1.f);
    if (!isValid() || v == mScroll) return;
    // With a bar the change travels through it: setValue fires onChange, and OnScrollBar copies
    // the bar's value into mScroll and prints the text.
    if (scrollBar) {
        scrollBar->setValue(v);
        // A bar whose value did not change fires nothing; take it over here.
        if (mScroll != v) {
            mScroll = v;
            updateVisibleText();
        }
    } else {
        mScroll = v;
        updateVisibleText();
    }
}

void HUDChat::OnScroll(float val) {
    int h = scrollHeight();
    // With nothing hidden h is 0 and must not divide. A val of 0.1 with lines of 20 and 40 hidden
    // lines moves mScroll back by 0.05, two lines toward the oldest.
    if (h != 0) setScrollValue(mScroll - lineHeight() * val / static_cast<float>(h));
}

void HUDChat::OnDrag(glm::vec2 delta) {
    int h = scrollHeight();
    // A delta.y of 40 over lines of 20 is two lines; with 10 hidden, mScroll grows by 0.2.
    if (h != 0) setScrollValue(mScroll + (delta.y / lineHeight()) / static_cast<float>(h));
}

void HUDChat::OnScrollBar() {
    if (!scrollBar) return;
    mScroll = scrollBar->value();
    updateVisibleText();
}

void HUDChat::rebuild() {
    if (!isValid()) return;
    mTotalLines = 0;
    for (Paragraph& p : mParagraphs) {
        std::string wrapped = textLabel->wrapText(p.text);
        p.lines.clear();
        std::size_t start = 0;
        // Empty pieces are kept, so "a\n\nb" gives three lines and each paragraph counts for at
        // least one. mSeparator must not be empty, or start would never advance.
        while (true) {
            std::size_t nl = wrapped.find(mSeparator, start);
            p.lines.push_back(
                wrapped.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
            if (nl == std::string::npos) break;
            start = nl + mSeparator.size();
        }
        mTotalLines += static_cast<int>(p.lines.size());
    }
    // The bar's size is the share of lines in view: 7 hidden of 12 gives about 0.42, and an empty
    // log gives 1.
    if (auto* bar = dynamic_cast<UIScrollBar*>(scrollBar.tryGet()))
        bar->setBarSize(mTotalLines > 0 ? 1.f - static_cast<float>(scrollHeight()) / mTotalLines : 1.f);
    updateVisibleText();
}

std::string HUDChat::visibleText() const {
    if (!isValid() || mTotalLines == 0) return {};
    int shown = static_cast<int>(std::floor(static_cast<float>(textLabel->height()) / lineHeight()));
    // With 7 hidden lines, mScroll 0 skips none, 1 skips all 7 and so ends on the newest line, and
    // 0.5 gives 3.5, rounded to 4.
    int skip =
        static_cast<int>(std::nearbyint(mScroll * static_cast<float>(std::max(0, mTotalLines - shown))));
    std::string out;
    int taken = 0;
    for (const Paragraph& p : mParagraphs) {
        for (const std::string& line : p.lines) {
            if (skip > 0) {
                --skip;
                continue;
            }
            if (taken >= shown) return out;
            if (taken > 0) out += '\n';
            out += line;
            ++taken;
        }
    }
    return out;
}

void HUDChat::updateVisibleText() {
    if (!isValid()) return;
    textLabel->setText(visibleText());
}

void HUDChat::onStart() {
    if (input) {
        input->setValue("");
        input->object().setActive(false);
        input->onSubmit.add(this, &HUDChat::onChatReturn);
    }
    if (!textLabel) textLabel = object().getComponentInChildren<UILabel>(true);
    if (scrollBar) scrollBar->onChange.add(this, &HUDChat::OnScrollBar);
    if (textLabel) textLabel->setOverflow(UILabel::Overflow::ClampContent);
    mScroll = 0;  // so that the first setting below takes
    setScrollValue(1);
    // Stored directly too, because setScrollValue returns before storing anything when there is no
    // label.
    mScroll = 1;
}

void HUDChat::onUpdate() {
    // Losing the selection without a submit ends the chat and sends nothing.
    if (isChat && input && !input->isSelected()) {
        isChat = false;
        input->object().setActive(false);
    }
    float now = runtime().time();
    // At most one paragraph expires per frame; the others wait for the next updates.
    if (!mParagraphs.empty() && now - mParagraphs.front().time > kLifetime) {
        mParagraphs.erase(mParagraphs.begin());
        rebuild();
        return;
    }
    // The remembered size starts at 0, so the first check of a label with a size rebuilds as well.
    if (textLabel && (textLabel->width() != mLastWidth || textLabel->height() != mLastHeight)) {
        mLastWidth = textLabel->width();
        mLastHeight = textLabel->height();
        rebuild();
    }
}

void HUDChatInput::describe(Type<HUDChatInput>& type) { type.message("OnClick", &HUDChatInput::OnClick); }

// The routine gets the component as a parameter because a capture would live in the temporary
// lambda, which is gone before the routine ends.
void HUDChatInput::OnClick() {
    Input* input = runtime().service<Input>();
    if (!input) return;
    input->openKeyboard("");
    keyb_ = true;
    // Watches the keyboard once a frame until it is done or gone.
    startRoutine([](HUDChatInput& self) -> Routine {
        while (true) {
            Input* in = self.runtime().service<Input>();
            if (!in || !self.keyb_) co_return;
            const ScreenKeyboard& k = in->keyboard();
            // Tested before active, so that a keyboard that is done and already inactive still
            // sends its line.
            if (k.done) {
                // Copied before the keyboard is closed, since k only refers to its state.
                std::string text = k.text;
                self.keyb_ = false;
                in->closeKeyboard();
                sendChatLine(text, false);
                co_return;
            }
            if (!k.active) {
                self.keyb_ = false;
                co_return;
            }
            co_await nextFrame();
        }
    }(*this));
}

}  // namespace vexa
