#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class UIInput;
class UILabel;
class UIProgressBar;

/// The match chat: a log of wrapped paragraphs that scrolls and forgets each paragraph 15 s after
/// it came, with one input line that hands typed text to the local avatar.
class HUDChat : public Component {
public:
    static void describe(Type<HUDChat>& type);

    struct Paragraph {
        std::string text;
        std::vector<std::string> lines;
        float time = 0;
    };

    bool isChat = false;
    bool _team = false;
    Ref<UILabel> textLabel;
    Ref<UIInput> input;
    Ref<UIProgressBar> scrollBar;  ///< optional
    int paragraphHistory = 50;
    std::string mSeparator = "\n";
    std::vector<Paragraph> mParagraphs;  ///< oldest first
    float mScroll = 1;
    int mTotalLines = 0;
    int mLastWidth = 0;
    int mLastHeight = 0;

    static constexpr float kLifetime = 15;

    void Add(const std::string& text);
    void Add(const std::string& text, bool updateVisible, glm::vec4 color);
    void Begin(bool team);
    void onChatReturn();
    void Clear();

    float scrollValue() const { return mScroll; }
    void setScrollValue(float v);
    bool isValid() const;
    float lineHeight() const;
    int scrollHeight() const;
    void OnScroll(float val);
    void OnDrag(glm::vec2 delta);
    /// The kit's drag event over the log, whose delta comes as a 3D vector.
    void OnDragEvent(glm::vec3 delta) { OnDrag({delta.x, delta.y}); }
    void OnScrollBar();

    /// The visible text as the label shows it.
    std::string visibleText() const;

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void rebuild();
    void updateVisibleText();
    static bool chatHidden();
};

/// The touch button that types a chat line on the screen's keyboard.
class HUDChatInput : public Component {
public:
    static void describe(Type<HUDChatInput>& type);

    void OnClick();
    bool keyboardOpen() const { return keyb_; }

private:
    bool keyb_ = false;
};

/// Hands a typed line to the local avatar; a spectator, who has none, drops it.
bool sendChatLine(const std::string& text, bool team);

}  // namespace vexa
