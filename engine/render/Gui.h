#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/base/Math.h"

namespace vexa {

class Texture;

/// What the immediate GUI reads of the pointer and keyboard this frame. Pixels, origin top left.
struct GuiInput {
    glm::vec2 mouse{-1, -1};
    bool buttons[3] = {false, false, false};  ///< left, right, middle
    float wheel = 0;                          ///< notches, up positive
    std::string text;                         ///< characters typed this frame, UTF-8
    enum Key : int { Tab, Left, Right, Up, Down, Home, End, Delete, Backspace, Enter, Escape, KeyCount };
    bool keys[KeyCount] = {};
    bool control = false;
    bool shift = false;
};

/// The immediate GUI of the console and overlays: built with Dear ImGui and drawn with our own small
/// OpenGL ES 3 renderer, in the Play typeface with Latin and Cyrillic. Needs the window's context.
class ImmediateGui {
public:
    /// `fontPath` may be empty for the built-in font (Latin only).
    explicit ImmediateGui(const std::string& fontPath, float fontPixels = 16);
    ~ImmediateGui();
    ImmediateGui(const ImmediateGui&) = delete;
    ImmediateGui& operator=(const ImmediateGui&) = delete;

    void beginFrame(glm::ivec2 screenSize, float deltaTime, const GuiInput& input);
    /// Draws what the frame's calls built, the lowest depth in front.
    void endFrame();

    /// The pointer is over a GUI element; the game should ignore clicks then.
    bool wantsPointer() const;
    int drawCalls() const { return drawCalls_; }

    struct State;

private:
    std::unique_ptr<State> state_;
    int drawCalls_ = 0;
};

/// Calls made from GUI callbacks, between beginFrame and endFrame of the current ImmediateGui.
namespace gui {

/// Pixels from the top-left corner of the screen, before the scale matrix.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

/// The GUI's scale matrix: only its scale and translation are used.
void setMatrix(const glm::mat3& matrix);
/// Tints everything drawn after it, backgrounds and text alike.
void setColor(Color color);
Color color();
/// Elements of lower depth draw in front and take the pointer first.
void setDepth(int depth);

void box(const Rect& r, std::string_view text = {});
void label(const Rect& r, std::string_view text);
void drawTexture(const Rect& r, const Texture* texture, Color tint = Color::white());
/// Names the next button or toggle: controls of the same text stay apart, and the name stays
/// with the control when its text changes.
void setNextControlName(std::string_view name);
/// True on the frame the button is clicked.
bool button(const Rect& r, std::string_view text);
/// The toggle's new value.
bool toggle(const Rect& r, bool value, std::string_view text);
/// Opens a scrolled area showing `content` (relative to the area); returns the scroll position, which
/// the caller keeps for the next frame. Calls until endScrollView() are placed inside it.
glm::vec2 beginScrollView(const Rect& r, glm::vec2 scroll, const Rect& content);
void endScrollView();

}  // namespace gui
}  // namespace vexa
