#pragma once

#include <string>
#include <vector>

#include "engine/ui/Controls.h"

namespace vexa {

/// A button that opens a list of choices below itself; picking one sets its value. The list
/// is built when it opens, over everything else, and closes when the selection moves away.
class UIPopupList : public Component, public UIEventHandler {
public:
    static void describe(Type<UIPopupList>& type);

    std::vector<std::string> items;
    Ref<UILabel> label;  ///< optional: shows the value
    std::string backgroundSprite = "panel";
    std::string highlightSprite = "button";
    int fontSize = 20;
    glm::vec4 backgroundColor{0.086f, 0.125f, 0.18f, 0.94f};
    glm::vec4 highlightColor{1, 0.714f, 0.153f, 1};
    glm::vec4 textColor{0.949f, 0.961f, 0.976f, 1};
    EventHandlers onChange;

    const std::string& value() const { return value_; }
    /// Fires onChange when it changed; an empty text chooses nothing.
    void setValue(std::string value);
    bool isOpen() const { return static_cast<bool>(list_); }
    void open();
    void close();
    /// The list's object while it is open.
    Ref<Object> listObject() const { return list_; }
    /// The list whose handlers are running, or none.
    static Ref<UIPopupList>& current();

    void uiClick() override;
    void uiSelect(bool selected) override;

private:
    void onStart() override;
    void onDisable() override { close(); }
    void showValue();

    std::string value_;
    Ref<Object> list_;
};

/// A box of text near the pointer, several lines if need be. One per interface; game code
/// shows it from "OnTooltip".
class UITooltip : public Component {
public:
    static void describe(Type<UITooltip>& type);

    Ref<UILabel> text;         ///< optional: the label below it
    Ref<UIWidget> background;  ///< optional: resized around the text
    glm::vec2 padding{12, 8};  ///< units around the text

    /// Shows a text at a pixel, or hides the tooltip when the text is empty.
    static void show(Runtime& runtime, std::string text, glm::vec2 pixel);
    static void hide(Runtime& runtime) { show(runtime, {}, {}); }
    void showText(std::string text, glm::vec2 pixel);

private:
    void onStart() override;
};

}  // namespace vexa
