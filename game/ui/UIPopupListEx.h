#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"
#include "engine/ui/Handlers.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"

namespace vexa {

class Font;
class SpriteAtlas;
class Template;
class UIPanel;

/// The drop-down list of the game's dialogs. Tapped, it builds its items inside a copy of a
/// popup template (background, clipped scroll panel, scroll bar) placed beside itself; touching
/// an item selects it and runs the change handlers, and the list closes as soon as the kit's
/// selection leaves it.
class UIPopupListEx : public UIWidgetContainer, public UIEventHandler {
public:
    static void describe(Type<UIPopupListEx>& type);

    enum class Position : std::uint8_t { Auto, Above, Below };

    /// The list whose change handlers are running, or none.
    static Ref<UIPopupListEx>& current();
    static constexpr float animSpeed = 0.15f;  ///< seconds of the opening animations

    Ref<UILabel> label;  ///< shows the selected item as it is, untranslated
    Ref<Object> popup;   ///< the live copy of the template while open
    Ref<Template> popupPrefab;
    Ref<SpriteAtlas> atlas;  ///< of the highlight; the kit's own when unset
    Ref<Font> trueTypeFont;  ///< of the items; the kit's typeface when unset
    int fontSize = 16;
    UILabel::Style fontStyle = UILabel::Style::Normal;
    std::string highlightSprite;
    Position position = Position::Auto;
    std::vector<std::string> items;  ///< an item's text is also its value
    glm::vec2 padding{4, 4};
    glm::vec4 textColor{1, 1, 1, 1};
    glm::vec4 highlightColor{225 / 255.f, 200 / 255.f, 150 / 255.f, 1};
    bool isAnimated = true;
    bool isLocalized = false;  ///< items shown translated; a language change fires the handlers
    EventHandlers onChange;
    /// The older way to report a change: a named message with the item to an object.
    Ref<Object> eventReceiver;
    std::string functionName = "OnSelectionChange";
    /// The older callback with the selected text.
    std::function<void(const std::string&)> onSelectionChange;

    const std::string& value() const { return mSelectedItem; }
    /// Stores the item; a non-empty one fires the change handlers.
    void setValue(const std::string& item);
    /// The same property under its older name.
    const std::string& selection() const { return value(); }
    void setSelection(const std::string& item) { setValue(item); }

    int activeFontSize() const { return fontSize; }
    float activeFontScale() const { return 1; }
    bool isValid() const;
    bool isOpen() const { return static_cast<bool>(mChild); }
    bool handleEvents() const { return handleEvents_; }
    void setHandleEvents(bool on) { handleEvents_ = on; }
    /// The item labels of the open list, in order.
    const std::vector<Ref<UILabel>>& itemLabels() const { return mLabelList; }

    void open();
    void close();

    void uiClick() override;
    void uiKey(KeyCode key) override;
    void uiSelect(bool selected) override;
    void OnLocalize();

private:
    void onStart() override;
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

    void fireChange();
    void select(UILabel& item);
    void highlight(UILabel& item, bool instant);
    /// Where the highlight sits over an item label.
    glm::vec3 highlightPosition(const UILabel& item) const;
    float labelHeight() const;
    bool selectionInside() const;

    std::string mSelectedItem;
    Ref<UIPanel> mPanel;
    Ref<Object> mChild;
    Ref<UIWidget> mBackground;
    Ref<UISprite> mHighlight;
    Ref<UILabel> mHighlightedLabel;
    std::vector<Ref<UILabel>> mLabelList;
    bool handleEvents_ = false;
    bool _selected = false;
};

template <>
struct EnumNames<UIPopupListEx::Position> {
    static std::span<const std::pair<std::string_view, UIPopupListEx::Position>> list();
};

}  // namespace vexa
