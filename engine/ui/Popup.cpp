/*
 * Builds the drop-down list of a popup button and places the tooltip box. A click on the button
 * makes the list as a fresh object under the UI root, and a press on an item goes through
 * setValue, which updates the label and fires onChange, and then closes the list. The list exists
 * only while open, so list_ serves as the open state. The tooltip is one lasting object that
 * showText activates, sizes around its message and moves, or deactivates when the message is
 * empty.
 */
#include "engine/ui/Popup.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"

namespace vexa {

void UIPopupList::describe(Type<UIPopupList>& type) {
    type.field("items", &UIPopupList::items)
        .field("value", &UIPopupList::value_)
        .field("label", &UIPopupList::label, true)
        .field("backgroundSprite", &UIPopupList::backgroundSprite)
        .field("highlightSprite", &UIPopupList::highlightSprite)
        .field("fontSize", &UIPopupList::fontSize)
        .field("backgroundColor", &UIPopupList::backgroundColor)
        .field("highlightColor", &UIPopupList::highlightColor)
        .field("textColor", &UIPopupList::textColor)
        .field("onChange", &UIPopupList::onChange);
}

Ref<UIPopupList>& UIPopupList::current() {
    static Ref<UIPopupList> sender;
    return sender;
}

// describe registers value_ itself, so a value written through that field skips setValue. The
// label gets it here, without firing onChange.
void UIPopupList::onStart() { showValue(); }

void UIPopupList::showValue() {
    if (label) label->setText(value_);
}

void UIPopupList::setValue(std::string value) {
    // Picking the current value again closes the list but fires nothing.
    if (value.empty() || value == value_) return;
    value_ = std::move(value);
    showValue();
    // Value and label are already new when the handlers run, and current() lets a shared handler
    // find out which list called it.
    CurrentSender<UIPopupList> scope(current(), Ref<UIPopupList>(this));
    onChange.fire();
}

void UIPopupList::uiClick() {
    if (isOpen())
        close();
    else
        open();
}

void UIPopupList::uiSelect(bool selected) {
    // Picking an item selects the item's object, which is part of the list and closes it only
    // after the press has chosen.
    if (selected || !list_) return;
    // Reached when the button loses the selection while its list is open. The list stays if the
    // selection went to something inside it; otherwise, or with no UI service, it closes.
    auto* ui = runtime().service<UISystem>();
    Ref<Object> now = ui ? ui->selectedObject() : Ref<Object>();
    if (now && now->isChildOf(*list_)) return;
    close();
}

void UIPopupList::close() {
    if (list_) list_->destroy();
    // Cleared at once, so isOpen() is false from here on.
    list_.reset();
}

void UIPopupList::open() {
    // Any earlier list goes first, so the new one reflects the present items and value. If a check
    // below fails, the popup is simply left closed.
    close();
    UIRoot* root = UIRoot::of(object());
    auto own = object().getComponent<UIWidget>();
    if (!root || !own || items.empty()) return;
    Object& rootObject = root->object();
    // With a font size of 20 a row is 32 units, and three items make a list 3 * 32 + 2 * 4 = 104
    // units high.
    const float row = std::round(static_cast<float>(fontSize) * 1.6f);
    const float margin = 4;
    float width = static_cast<float>(own->width());
    float height = row * static_cast<float>(items.size()) + 2 * margin;

    Object& list = runtime().createObject("Popup List");
    list.setParent(&rootObject, false);
    list.setLayer(object().layer());
    list_ = Ref<Object>(list);
    // Just below the button, in the root's space.
    Rect2 r = own->localRect();
    // The button and the root may differ in scale and position, so the button's lower left corner
    // goes through screen pixels into the root's space.
    glm::vec2 corner = pixelToLocal(rootObject, planePoint(transform().localToWorld(), {r.min.x, r.min.y}));
    list.transform().setLocalPosition({corner.x, corner.y - 2, 0});
    auto& panel = list.addComponent<UIPanel>();
    // The depth is asked for at each opening, so panels added since the last one are counted too.
    panel.setDepth(UIPanel::nextUnusedDepth(runtime()));
    auto& back = list.addComponent<UISprite>();
    back.setSpriteName(backgroundSprite);
    back.kind = UISprite::Kind::Sliced;
    back.setPivot(Pivot::TopLeft);
    back.setSize(glm::ivec2(glm::round(glm::vec2(width, height))));
    back.setColor(backgroundColor);
    list.addComponent<UICollider>();  // a click on the list's margin closes nothing

    Object& highlight = runtime().createObject("Highlight");
    highlight.setParent(&list, false);
    auto& hl = highlight.addComponent<UISprite>();
    hl.setSpriteName(highlightSprite);
    hl.kind = UISprite::Kind::Sliced;
    hl.setPivot(Pivot::TopLeft);
    hl.setSize(glm::ivec2(glm::round(glm::vec2(width - 2 * margin, row))));
    hl.setColor(highlightColor * glm::vec4(1, 1, 1, 0.35f));
    // Within the list's panel the background keeps its own depth, the highlight takes 1 and the
    // labels take 2, so the text stays readable over the highlight.
    hl.setDepth(1);
    highlight.setActive(false);
    Ref<Object> highlightRef(highlight);

    // The handlers below hold Refs and test them before use, because the list or the popup may be
    // gone by the time they run.
    Ref<UIPopupList> self(this);
    for (std::size_t i = 0; i < items.size(); ++i) {
        Object& item = runtime().createObject(items[i]);
        item.setParent(&list, false);
        // Y grows upwards and the list hangs from its top left corner, so tops are negative: -4,
        // -36, -68 for rows of 32.
        float top = -margin - row * static_cast<float>(i);
        item.transform().setLocalPosition({margin, top, 0});
        auto& text = item.addComponent<UILabel>();
        text.setOverflow(UILabel::Overflow::ClampContent);
        text.setPivot(Pivot::TopLeft);
        text.setSize(glm::ivec2(glm::round(glm::vec2(width - 2 * margin, row))));
        text.setFontSize(fontSize);
        text.setText("  " + items[i]);
        text.setColor(items[i] == value_ ? highlightColor : textColor);
        text.setDepth(2);
        item.addComponent<UICollider>();
        auto& events = UIEventListener::get(item);
        // A copy of its own for the handler, which stays valid if items changes while the list is
        // open.
        std::string choice = items[i];
        events.onHover = [highlightRef, top](Ref<Object>, bool over) {
            if (!highlightRef) return;
            highlightRef->setActive(over);
            // The 4 has to equal margin above, so that the highlight lines up with the labels.
            highlightRef->transform().setLocalPosition({4, top, 0});
        };
        events.onPress = [self, choice](Ref<Object>, bool down) {
            if (!down || !self) return;
            self->setValue(choice);
            // onChange ran inside setValue and may have destroyed the popup, hence the second
            // test.
            if (self) self->close();
        };
    }
}

// ---- UITooltip -------------------------------------------------------------------------------

void UITooltip::describe(Type<UITooltip>& type) {
    type.field("text", &UITooltip::text, true)
        .field("background", &UITooltip::background, true)
        .field("padding", &UITooltip::padding);
}

void UITooltip::onStart() {
    if (!text) text = object().getComponentInChildren<UILabel>(true);
    if (!background) background = object().getComponent<UIWidget>();
}

void UITooltip::show(Runtime& runtime, std::string message, glm::vec2 pixel) {
    Ref<UITooltip> found;
    runtime.forEachObject(true, [&](Object& o) {
        // The first tooltip met is used; without one the message is dropped.
        if (!found) found = o.getComponent<UITooltip>();
    });
    if (found) found->showText(std::move(message), pixel);
}

void UITooltip::showText(std::string message, glm::vec2 pixel) {
    if (message.empty()) {
        object().setActive(false);
        return;
    }
    object().setActive(true);
    // The same lookup as in onStart, for a message that arrives before onStart has run.
    if (!text) text = object().getComponentInChildren<UILabel>(true);
    if (!background) background = object().getComponent<UIWidget>();
    if (!text) return;
    text->setOverflow(UILabel::Overflow::ResizeFreely);
    text->setText(std::move(message));
    glm::vec2 size = text->printedSize();
    // Both can be the same widget when the label sits on the tooltip's own object; it then keeps
    // the size of its text. Otherwise a text of 100 by 20 with padding 12 and 8 gets a box of 124
    // by 36.
    if (background && background.tryGet() != text.tryGet()) {
        background->setPivot(Pivot::TopLeft);
        background->setSize(glm::ivec2(glm::ceil(size + 2.0f * padding)));
        text->setPivot(Pivot::TopLeft);
        text->transform().setLocalPosition({padding.x, -padding.y, 0});
    }
    // Below and right of the pointer, kept on the screen.
    Object* parent = object().parent();
    glm::vec2 at = parent ? pixelToLocal(*parent, pixel + glm::vec2(16, -16)) : pixel;
    if (auto* ui = runtime().service<UISystem>(); ui && parent) {
        glm::vec2 screenMax = pixelToLocal(*parent, glm::vec2(ui->screenSize()));
        glm::vec2 screenMin = pixelToLocal(*parent, glm::vec2(0));
        glm::vec2 box = size + 2.0f * padding;
        // The position is the box's top left corner, so the right limit subtracts the width and
        // the bottom limit adds the height. With the screen's right edge at 800, a box 124 wide
        // starts no further right than 676.
        at.x = std::min(at.x, screenMax.x - box.x);
        at.y = std::max(at.y, screenMin.y + box.y);
    }
    transform().setLocalPosition({at.x, at.y, transform().localPosition().z});
}

}  // namespace vexa
