/*
 * Runs a drop-down list: it builds the popup from a prefab, tracks the highlighted row, and
 * reports the chosen item. open() copies the prefab beside the control, fills it with a highlight
 * sprite and one label per item, then places and optionally animates it. Pointer events on the
 * rows and arrow keys lead to select(), which stores the item and goes through fireChange().
 * onUpdate closes the list once the interface selection moves elsewhere, and close() drops the
 * references that open() filled before the next opening.
 */
#include "game/ui/UIPopupListEx.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Tweens.h"
#include "game/core/Localize.h"

namespace vexa {

void UIPopupListEx::describe(Type<UIPopupListEx>& type) {
    type.field("label", &UIPopupListEx::label, true)
        .field("popupPrefab", &UIPopupListEx::popupPrefab, true)
        .field("atlas", &UIPopupListEx::atlas, true)
        .field("trueTypeFont", &UIPopupListEx::trueTypeFont, true)
        .field("fontSize", &UIPopupListEx::fontSize)
        .field("fontStyle", &UIPopupListEx::fontStyle)
        .field("highlightSprite", &UIPopupListEx::highlightSprite)
        .field("position", &UIPopupListEx::position)
        .field("items", &UIPopupListEx::items)
        .field("padding", &UIPopupListEx::padding)
        .field("textColor", &UIPopupListEx::textColor)
        .field("highlightColor", &UIPopupListEx::highlightColor)
        .field("isAnimated", &UIPopupListEx::isAnimated)
        .field("isLocalized", &UIPopupListEx::isLocalized)
        .field("onChange", &UIPopupListEx::onChange)
        .field("eventReceiver", &UIPopupListEx::eventReceiver, true)
        .field("functionName", &UIPopupListEx::functionName)
        .message("OnLocalize", &UIPopupListEx::OnLocalize);
}

Ref<UIPopupListEx>& UIPopupListEx::current() {
    static Ref<UIPopupListEx> running;
    return running;
}

// A font of its own is enough; otherwise the UISystem must exist and have a default font.
bool UIPopupListEx::isValid() const {
    if (trueTypeFont) return true;
    UISystem* ui = runtime().service<UISystem>();
    return ui && ui->defaultFont();
}

float UIPopupListEx::labelHeight() const { return static_cast<float>(activeFontSize()) * activeFontScale(); }

// An empty string clears the selection silently: neither the label nor the listeners hear of it.
void UIPopupListEx::setValue(const std::string& item) {
    mSelectedItem = item;
    if (!item.empty()) fireChange();
}

void UIPopupListEx::fireChange() {
    // Stops recursion: a handler that calls setValue on this list stores the new item but starts
    // no second round of notifications. Another list may still fire from inside a handler.
    if (current() == this) return;
    CurrentSender<UIPopupListEx> sender(current(), Ref<UIPopupListEx>(this));
    if (label) label->setText(mSelectedItem);
    if (onSelectionChange) onSelectionChange(mSelectedItem);
    const bool anyValid = std::any_of(onChange.list().begin(), onChange.list().end(),
                                      [](const EventHandler& h) { return h.isValid(); });
    // The named message is a fallback, sent only when onChange has no valid handler.
    if (anyValid)
        onChange.fire();
    else if (eventReceiver && !functionName.empty())
        eventReceiver->sendMessage(functionName, Arg(mSelectedItem));
}

void UIPopupListEx::onEnable() {
    const bool anyValid = std::any_of(onChange.list().begin(), onChange.list().end(),
                                      [](const EventHandler& h) { return h.isValid(); });
    // Valid handlers replace the fallback for good: the receiver and function name are cleared,
    // not merely ignored.
    if (anyValid) {
        eventReceiver.reset();
        functionName.clear();
    }
}

// Listeners hear the starting value either way: the first item when nothing was selected, or else
// the item already set. With no items and no selection, nothing is fired.
void UIPopupListEx::onStart() {
    if (mSelectedItem.empty()) {
        if (!items.empty()) setValue(items.front());
    } else {
        fireChange();
    }
}

void UIPopupListEx::onDisable() { close(); }

void UIPopupListEx::OnLocalize() {
    if (isLocalized) fireChange();
}

void UIPopupListEx::uiSelect(bool selected) { _selected = selected; }

void UIPopupListEx::uiClick() { open(); }

void UIPopupListEx::open() {
    const bool hasAtlas =
        atlas || (runtime().service<UISystem>() && runtime().service<UISystem>()->defaultAtlas());
    if (!enabled() || !object().activeInHierarchy() || isOpen() || !hasAtlas || !isValid() || items.empty() ||
        !popupPrefab) {
        _selected = false;
        return;
    }
    // The popup becomes a sibling of the control, so the bounds measured relative to this parent
    // can serve directly as its local position.
    Object* parent = object().parent();
    mLabelList.clear();
    Object& copy = runtime().instantiate(popupPrefab.get(), glm::vec3(0), glm::quat(1, 0, 0, 0), parent);
    copy.setActive(true);
    popup = Ref<Object>(copy);
    _selected = true;

    UIPanel* controlPanel = UIPanel::find(object());
    if (!controlPanel) return;
    mPanel = copy.getComponentInChildren<UIPanel>(true);
    if (!mPanel) return;
    // From here uiKey responds to keys; close() turns it off again.
    handleEvents_ = true;

    const Rect2 bounds = parent ? calculateBounds(object(), *parent) : calculateBounds(object());
    mChild = Ref<Object>(mPanel->object());
    for (std::size_t i = 0; i < mChild->childCount(); ++i) {
        mChild->child(i).setActive(false);
        mChild->child(i).destroy();
    }
    // Default placement below the control: the list hangs from its top-left corner, set at the
    // control's lower-left one. Opening above overwrites this at the end.
    copy.transform().setLocalPosition({bounds.min, 0});
    copy.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    copy.transform().setLocalScale(glm::vec3(1));

    mPanel->setDepth(controlPanel->depth() + 1);
    // Depths are handed out from back to front. Starting at 10 with a background and a full scroll
    // bar, they get 10, 11 and 12, the highlight 13 and the labels 15.
    int nextDepth = UIWidget::nextUnusedDepth(runtime());
    mBackground = copy.getComponent<UIWidget>();
    if (mBackground) mBackground->setDepth(nextDepth++);
    if (Ref<UIScrollBar> bar = copy.getComponentInChildren<UIScrollBar>(true)) {
        if (bar->background) bar->background->setDepth(nextDepth++);
        if (bar->foreground) bar->foreground->setDepth(nextDepth++);
    }

    Object& hl = runtime().createObject("Highlight");
    hl.setLayer(object().layer());
    hl.setParent(mChild.tryGet(), false);
    auto& sprite = hl.addComponent<UISprite>();
    if (atlas) sprite.atlas = atlas;
    sprite.kind = UISprite::Kind::Sliced;
    sprite.setSpriteName(highlightSprite);
    sprite.setPivot(Pivot::TopLeft);
    sprite.setColor(highlightColor);
    sprite.setDepth(nextDepth++);
    mHighlight = Ref<UISprite>(sprite);
    // The sizes below need the sprite's border, so rows are built only if the highlight sprite
    // resolves.
    if (!sprite.sprite()) return;

    const float lh = labelHeight();
    // Rows run downwards from the top padding. With a label height of 20 and padding.y of 4, they
    // sit at y -4, -28 and -52.
    float y = -padding.y;
    float x = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        Object& row = runtime().createObject(std::to_string(i));
        row.setLayer(object().layer());
        row.setParent(mChild.tryGet(), false);
        row.transform().setLocalPosition({padding.x, y, -1});
        auto& text = row.addComponent<UILabel>();
        if (trueTypeFont) text.font = trueTypeFont;
        text.setPivot(Pivot::TopLeft);
        text.setFontSize(fontSize);
        text.setStyle(fontStyle);
        text.setOverflow(UILabel::Overflow::ResizeFreely);
        text.setText(isLocalized ? Localize::text(item) : item);
        text.setColor(textColor);
        text.setDepth(nextDepth + 1);
        x = std::max(x, text.printedSize().x);
        Ref<UILabel> labelRef(text);
        auto& listener = UIEventListener::get(row);
        // The row keeps the raw item, because its visible text may be a translation; select()
        // reads the item back from here.
        listener.parameter = Arg(item);
        listener.onHover = [this, labelRef](Ref<Object>, bool over) {
            if (over && labelRef) highlight(labelRef.get(), false);
        };
        // Pressing selects and the later click closes, so the choice is already reported when the
        // list goes away.
        listener.onPress = [this, labelRef](Ref<Object>, bool down) {
            if (down && labelRef) select(labelRef.get());
        };
        listener.onClick = [this](Ref<Object>) { close(); };
        mLabelList.push_back(labelRef);
        // With no selection the first row is highlighted. If the selected text occurs more than
        // once, the last such row ends up highlighted, as later calls replace earlier ones.
        if (item == mSelectedItem || (i == 0 && mSelectedItem.empty())) highlight(text, true);
        y -= lh + padding.y;
    }
    // Rows are at least as wide as the control less its side padding: a control 200 wide at font
    // scale 1 with padding.x 4 gives 192, unless a text is wider.
    x = std::max(x, bounds.size().x * activeFontScale() - 2 * padding.x);
    // Colliders wait for this second pass because the common width is known only after all texts
    // are measured. Their height is the row spacing, so neighbours meet without a gap: with font
    // size 20, scale 1 and padding.y 4, a row covers +2 to -22 around its origin and the next one
    // starts at -22.
    for (const Ref<UILabel>& l : mLabelList) {
        auto& col = l->object().addComponent<UICollider>();
        col.center = {x / activeFontScale() / 2, -static_cast<float>(activeFontSize()) / 2};
        col.size = {x / activeFontScale(), (lh + padding.y) / activeFontScale()};
    }
    const float p = sprite.pixelSize;
    const glm::ivec4 border = sprite.sprite()->border;
    // The border is added on both sides, matching the offset in highlightPosition(). For x 192,
    // label height 20, pixel size 1, border.x 4 and border.w 3, the highlight is 200 by 26.
    sprite.setSize({static_cast<int>(std::lround(x + 2 * p * static_cast<float>(border.x))),
                    static_cast<int>(std::lround(lh + 2 * p * static_cast<float>(border.w)))});

    bool above = position == Position::Above;
    // Auto opens above when the control's centre is under half the screen height: at y 300 of 800
    // the ratio is 0.375, so above; at 500 it opens below. An empty screen rectangle also means
    // below.
    if (position == Position::Auto) {
        const auto corners = UISystem::screenRect(object());
        UISystem* ui = runtime().service<UISystem>();
        const float screenH = ui ? static_cast<float>(ui->screenSize().y) : 600.0f;
        above = !corners.empty && corners.centre().y / screenH < 0.5f;
    }
    if (Ref<UIScrollView> view = copy.getComponentInChildren<UIScrollView>(true)) view->resetPosition();

    // This is the height of the prefab's own background; the number of items does not change it
    // here.
    const float bgHeight = mBackground ? static_cast<float>(mBackground->height()) : 0;
    if (isAnimated) {
        // Each widget fades in to its own colour's alpha.
        auto fadeIn = [&](Object& o) {
            Ref<UIWidget> wdg = o.getComponent<UIWidget>();
            // The alpha must be read before it is zeroed, or the fade would end invisible.
            const float alpha = wdg ? wdg->alpha() : 1;
            if (wdg) wdg->setAlpha(0);
            TweenAlpha::begin(o, animSpeed, alpha).method = UITweener::Method::EaseOut;
        };
        auto slideIn = [&](Object& o) {
            const glm::vec3 to = o.transform().localPosition();
            // Opening below, rows start together at the top edge and spread down; opening above,
            // each starts one label height over its final place.
            const float fromY = above ? lh + to.y : 0;
            o.transform().setLocalPosition({to.x, fromY, to.z});
            TweenPosition::begin(o, animSpeed, to).method = UITweener::Method::EaseOut;
            fadeIn(o);
        };
        slideIn(hl);
        for (const Ref<UILabel>& l : mLabelList) slideIn(l->object());
        // The height check also guards the division below. The background starts one label tall:
        // 20 of 100 gives a y scale of 0.2.
        if (mBackground && bgHeight > 0) {
            fadeIn(copy);
            copy.transform().setLocalScale({1, lh / bgHeight, 1});
            TweenScale::begin(copy, animSpeed, glm::vec3(1)).method = UITweener::Method::EaseOut;
            // With the control's top at 50, label height 20 and background 100, the origin moves
            // from 70 to 150 while the height grows from 20 to 100, so the bottom edge stays at
            // 50.
            if (above) {
                // The list hangs from its top corner: above the control it grows upwards by
                // rising while it grows, its bottom edge staying on the control's top.
                copy.transform().setLocalPosition({bounds.min.x, bounds.max.y + lh, 0});
                TweenPosition::begin(copy, animSpeed, {bounds.min.x, bounds.max.y + bgHeight, 0}).method =
                    UITweener::Method::EaseOut;
                // Leaving here matters: the placement after this block would overwrite the tween's
                // starting position.
                return;
            }
        }
    }
    if (above) copy.transform().setLocalPosition({bounds.min.x, bounds.max.y + bgHeight, 0});
}

// Needs a live highlight with a sprite; both callers check that first. It shifts the label's
// position left and up by the border, and by 1 in z.
glm::vec3 UIPopupListEx::highlightPosition(const UILabel& item) const {
    const float p = mHighlight->pixelSize;
    const glm::ivec4 border = mHighlight->sprite()->border;
    return item.transform().localPosition() +
           glm::vec3(-p * static_cast<float>(border.x), p * static_cast<float>(border.w), 1);
}

void UIPopupListEx::highlight(UILabel& item, bool instant) {
    // Recorded even if there is no sprite to move, since uiKey finds the current row through it.
    mHighlightedLabel = Ref<UILabel>(item);
    if (!mHighlight || !mHighlight->sprite()) return;
    const glm::vec3 to = highlightPosition(item);
    if (!isAnimated || instant) {
        // A glide still running would carry the highlight off again after the direct move.
        if (Ref<TweenPosition> running = mHighlight->object().getComponent<TweenPosition>()) running->stop();
        mHighlight->transform().setLocalPosition(to);
        return;
    }
    TweenPosition::begin(mHighlight->object(), 0.1f, to).method = UITweener::Method::EaseOut;
}

// Serves both row presses and arrow keys, and leaves the list open. The label's own text is used
// only when the listener holds no text parameter.
void UIPopupListEx::select(UILabel& item) {
    highlight(item, true);
    const Ref<UIEventListener> listener = item.object().getComponent<UIEventListener>();
    mSelectedItem = listener && listener->parameter.isText() ? listener->parameter.toText() : item.text();
    fireChange();
    if (UISystem* ui = runtime().service<UISystem>(); ui && ui->playSound)
        for (const Ref<UIButton>& b : object().getComponents<UIButton>()) ui->playSound(b->clickSound);
}

void UIPopupListEx::uiKey(KeyCode key) {
    if (!enabled() || !object().activeInHierarchy() || !handleEvents_) return;
    // If no row matches the highlight, index stays 0, so Down picks the second row and Up does
    // nothing. Neither key wraps round at the ends.
    std::size_t index = 0;
    for (std::size_t i = 0; i < mLabelList.size(); ++i)
        if (mLabelList[i] == mHighlightedLabel) index = i;
    if (key == KeyCode::DownArrow) {
        if (index + 1 < mLabelList.size() && mLabelList[index + 1]) select(mLabelList[index + 1].get());
    } else if (key == KeyCode::UpArrow) {
        if (index > 0 && mLabelList[index - 1]) select(mLabelList[index - 1].get());
    } else if (key == KeyCode::Escape) {
        // Does not close directly: with the control still selected, selectionInside() now turns
        // false and the next onUpdate closes the list.
        _selected = false;
    }
}

bool UIPopupListEx::selectionInside() const {
    UISystem* ui = runtime().service<UISystem>();
    Ref<Object> selected = ui ? ui->selectedObject() : Ref<Object>();
    // No selection at all counts as inside, so the list stays open until something else is
    // selected.
    if (!selected) return true;
    if (_selected && selected == &object()) return true;
    return popup && (selected == popup || selected->isChildOf(popup.get()));
}

void UIPopupListEx::onUpdate() {
    if (!isOpen()) return;
    if (!selectionInside()) {
        close();
        return;
    }
    // The labels may still be sliding: while its glide runs, the highlight keeps aiming at where
    // its label is now, without starting the glide again.
    if (mHighlight && mHighlight->sprite() && mHighlightedLabel)
        if (Ref<TweenPosition> t = mHighlight->object().getComponent<TweenPosition>(); t && t->isRunning())
            t->to = highlightPosition(mHighlightedLabel.get());
}

// May be called when nothing is open, as onDisable does: the references are simply empty and no
// object is destroyed.
void UIPopupListEx::close() {
    mLabelList.clear();
    handleEvents_ = false;
    mBackground.reset();
    mHighlight.reset();
    mHighlightedLabel.reset();
    if (popup) popup->destroy();
    popup.reset();
    mChild.reset();
}

std::span<const std::pair<std::string_view, UIPopupListEx::Position>>
EnumNames<UIPopupListEx::Position>::list() {
    using P = UIPopupListEx::Position;
    // Static because the returned span only points at the array and must not outlive it.
    static const std::pair<std::string_view, P> names[] = {
        {"Auto", P::Auto}, {"Above", P::Above}, {"Below", P::Below}};
    return names;
}

}  // namespace vexa
