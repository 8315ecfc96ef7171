#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Widget.h"

namespace vexa {

/// A picture from a sprite atlas, drawn whole, sliced by its borders or filled part of the way.
/// An empty or unknown name draws nothing. Without an atlas of its own it uses the kit's.
class UISprite : public UIWidget {
public:
    static void describe(Type<UISprite>& type);

    enum class Kind : std::uint8_t { Simple, Sliced, Filled };
    enum class FillDirection : std::uint8_t { Horizontal, Vertical, Radial };

    Ref<SpriteAtlas> atlas;  ///< optional; the kit's own atlas when unset
    Kind kind = Kind::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    bool invert = false;  ///< fills from the right, the top, or counter-clockwise
    /// Virtual units per atlas pixel, for native size and borders.
    float pixelSize = 1;

    const std::string& spriteName() const { return spriteName_; }
    void setSpriteName(std::string name) { spriteName_ = std::move(name); }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }

    /// The atlas it draws from: its own or the kit's; may be nullptr.
    SpriteAtlas* activeAtlas() const;
    /// The sprite's data, or nullptr for an empty or unknown name.
    const SpriteData* sprite() const;
    bool hasSprite(std::string_view name) const;
    /// The sprite's own size in units.
    glm::ivec2 nativeSize() const;
    /// Resizes to the native size.
    void makePixelPerfect();

    bool drawsSomething() const override { return sprite() != nullptr; }
    const Texture* drawTexture() const override;
    void fill(UIDraw& draw) override;

private:
    std::string spriteName_;
    float fillAmount_ = 1;
};

/// Text in the game's typeface. Markup colours parts of it; the label either keeps its size
/// (wrapping to its width and cutting lines below its height), or follows the printed text.
class UILabel : public UIWidget {
public:
    static void describe(Type<UILabel>& type);

    /// Content sets it as "fontStyle", since "style" names a shared style.
    enum class Style : std::uint8_t { Normal, Bold };
    enum class Alignment : std::uint8_t { Left, Center, Right };
    enum class Overflow : std::uint8_t {
        ClampContent,   ///< keeps its size, wraps to its width, drops lines that do not fit
        ResizeFreely,   ///< takes the printed text's size, no wrapping
        ResizeHeight,   ///< wraps to its width, takes the printed height
        ShrinkContent,  ///< keeps its size and one line, printed smaller when the text is too wide
    };

    Ref<Font> font;  ///< optional; the kit's typeface when unset

    const std::string& text() const { return text_; }
    void setText(std::string text);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    Style style() const { return style_; }
    void setStyle(Style style);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);
    Overflow overflow() const { return overflow_; }
    void setOverflow(Overflow overflow);
    bool markup() const { return markup_; }
    void setMarkup(bool on);

    /// The text as printed, in units: width of the widest line and height of all lines.
    glm::vec2 printedSize();
    /// The number of lines printed.
    int lineCount();
    /// Whether the printed text does not fit its box: a label of fixed width has a word wider
    /// than it, a label of fixed size also has lines below its height, and a label that takes its
    /// text's size reaches out of the widget it stands in (its parent's rectangle, when that
    /// draws something and holds the label's centre). `why` says which, when given.
    bool overflows(std::string* why = nullptr);
    /// A text with line breaks where this label, at its width, would wrap it. Colour codes take
    /// no room, and a colour open across a break is closed before it and opened again after, so
    /// each line stands alone.
    std::string wrapText(std::string_view text) const;
    /// The distance from one printed line to the next, in units; without a typeface, the font
    /// size times the line spacing.
    float lineStep() const;

    void setSize(glm::ivec2 size) override;
    Rect2 coveredRect() const override;
    bool drawsSomething() const override { return !text_.empty(); }
    const Texture* drawTexture() const override;
    void fill(UIDraw& draw) override;

private:
    struct Printed {
        TextLayout layout;
        std::vector<std::optional<glm::vec3>> colours;
        float scale = 1;  ///< units per laid-out pixel
        Font* font = nullptr;
    };
    /// Lays the text out again when it or the size of the screen changed.
    const Printed& printed() const;
    Font* activeFont() const;
    float pixelsPerUnit() const;

    std::string text_;
    int fontSize_ = 20;
    Style style_ = Style::Normal;
    float lineSpacing_ = 1.1f;
    Alignment alignment_ = Alignment::Left;
    Overflow overflow_ = Overflow::ResizeFreely;
    bool markup_ = true;

    mutable Printed printed_;
    mutable std::string printedKey_;  ///< every input of the last layout
};

/// A whole texture, with a uv rectangle that may repeat it. Positive borders slice it; negative
/// borders push the picture past the widget's edges by that many units. No texture draws nothing.
class UITexture : public UIWidget {
public:
    static void describe(Type<UITexture>& type);

    Ref<Texture> texture;          ///< optional
    glm::vec4 uvRect{0, 0, 1, 1};  ///< x, y, width, height in texture repeats
    glm::vec4 border{0};           ///< left, bottom, right, top in units

    bool drawsSomething() const override { return static_cast<bool>(texture); }
    const Texture* drawTexture() const override { return texture.tryGet(); }
    Rect2 coveredRect() const override;
    void fill(UIDraw& draw) override;
};

template <>
struct EnumNames<UISprite::Kind> {
    static std::span<const std::pair<std::string_view, UISprite::Kind>> list();
};
template <>
struct EnumNames<UISprite::FillDirection> {
    static std::span<const std::pair<std::string_view, UISprite::FillDirection>> list();
};
template <>
struct EnumNames<UILabel::Style> {
    static std::span<const std::pair<std::string_view, UILabel::Style>> list();
};
template <>
struct EnumNames<UILabel::Alignment> {
    static std::span<const std::pair<std::string_view, UILabel::Alignment>> list();
};
template <>
struct EnumNames<UILabel::Overflow> {
    static std::span<const std::pair<std::string_view, UILabel::Overflow>> list();
};

}  // namespace vexa
