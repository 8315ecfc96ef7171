/*
 * Draws and measures three kinds of widget: atlas sprites, text labels and whole textures. Each
 * fill() turns the widget's local rectangle and its settings into textured quads for UIDraw.
 * Sprites look up their atlas and sprite data again at each use, while labels go through
 * printed(), which keeps its last layout and redoes it when a key built from the text and its
 * settings differs. In the two resizing modes that layout also sets the label's size, so code that
 * needs the label's rectangle has to run printed() first. The tables at the end pair the names
 * used in content with enum values.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Markup.h"
#include "engine/ui/UISystem.h"

namespace vexa {

// ---- UISprite --------------------------------------------------------------------------------

void UISprite::describe(Type<UISprite>& type) {
    // Fields bind to the members and not to the setters, so a fill amount written this way has not
    // passed setFillAmount's clamp. For a filled sprite, fill() copes with that: 0 or less draws
    // nothing and 1 or more draws the whole picture.
    type.field("atlas", &UISprite::atlas, true)
        .field("spriteName", &UISprite::spriteName_)
        .field("kind", &UISprite::kind)
        .field("fillDirection", &UISprite::fillDirection)
        .field("fillAmount", &UISprite::fillAmount_)
        .field("invert", &UISprite::invert)
        .field("pixelSize", &UISprite::pixelSize);
}

// A widget's own atlas wins over the UISystem's default. The result is null when neither can be
// had, so callers check it.
SpriteAtlas* UISprite::activeAtlas() const {
    if (atlas) return atlas.tryGet();
    auto* ui = runtime().service<UISystem>();
    return ui ? ui->defaultAtlas() : nullptr;
}

// Nothing is kept between calls, so a new name or atlas counts from the next call on.
const SpriteData* UISprite::sprite() const {
    if (spriteName_.empty()) return nullptr;
    SpriteAtlas* a = activeAtlas();
    return a ? a->find(spriteName_) : nullptr;
}

bool UISprite::hasSprite(std::string_view name) const {
    SpriteAtlas* a = activeAtlas();
    return a && !name.empty() && a->has(name);
}

// The z and w of the sprite's rectangle are its width and height in atlas pixels. A sprite of 25
// by 12 at a pixelSize of 1.25 measures 31.25 by 15 and is rounded to 31 by 15.
glm::ivec2 UISprite::nativeSize() const {
    const SpriteData* s = sprite();
    if (!s) return {0, 0};
    return glm::ivec2(glm::round(glm::vec2(s->rect.z, s->rect.w) * pixelSize));
}

const Texture* UISprite::drawTexture() const {
    SpriteAtlas* a = activeAtlas();
    return a ? &a->texture() : nullptr;
}

// Without a sprite the size stays as it is; nativeSize() would give 0 by 0 and collapse the
// widget.
void UISprite::makePixelPerfect() {
    if (sprite()) setSize(nativeSize());
}

void UISprite::fill(UIDraw& draw) {
    const SpriteData* s = sprite();
    if (!s) return;
    // sprite() returns data only when activeAtlas() gave an atlas, so the pointer is not null
    // here.
    SpriteAtlas& a = *activeAtlas();
    const Texture* tex = &a.texture();
    Rect2 r = localRect();
    glm::vec2 px(static_cast<float>(s->rect.z), static_cast<float>(s->rect.w));
    // Borders come in the order left, bottom, right, top. A sliced sprite whose borders are all 0
    // goes on to the single quad at the end.
    if (kind == Kind::Sliced && s->border != glm::ivec4(0)) {
        glm::vec2 size = r.size();
        glm::vec4 b = glm::vec4(s->border) * pixelSize;
        // Borders wider than the widget shrink together, so the corners never overlap.
        float sx = b.x + b.z > size.x && b.x + b.z > 0 ? size.x / (b.x + b.z) : 1;
        // Borders of 30 and 30 in a height of 40 give 40 / 60, so each is drawn 20 high and
        // nothing is left for the middle. The test for a sum above 0 keeps the division from
        // meeting a zero.
        float sy = b.y + b.w > size.y && b.y + b.w > 0 ? size.y / (b.y + b.w) : 1;
        float xs[4] = {r.min.x, r.min.x + b.x * sx, r.max.x - b.z * sx, r.max.x};
        float ys[4] = {r.min.y, r.min.y + b.y * sy, r.max.y - b.w * sy, r.max.y};
        // The cuts in the picture stay in atlas pixels and are not scaled with the borders on the
        // widget. Corners therefore show their full part of the sprite, and only the cells between
        // them stretch to the widget's size.
        float us[4] = {0, static_cast<float>(s->border.x), px.x - static_cast<float>(s->border.z), px.x};
        float vs[4] = {0, static_cast<float>(s->border.y), px.y - static_cast<float>(s->border.w), px.y};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                // A border of 0, or borders that use up the whole side, leave cells without area;
                // these are skipped.
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                draw.quad(tex, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]},
                          a.uv(*s, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}));
            }
        }
        return;
    }
    if (kind == Kind::Filled && fillAmount_ < 1) {
        float f = fillAmount_;
        if (f <= 0) return;
        if (fillDirection == FillDirection::Radial) {
            // A fan from the top, clockwise (counter-clockwise when inverted), in small wedges.
            glm::vec2 c = r.centre(), half = r.size() * 0.5f;
            // This is the count for a full turn, and a part takes its share, rounded up: 0.25
            // gives 12 wedges and 0.01 still gives 1.
            const int wedges = 48;
            int n = std::max(1, static_cast<int>(std::ceil(f * wedges)));
            // Turns a share of the full circle into a point on the widget's edge. Sine goes to x
            // and cosine to y, so 0 points straight up and 0.25 points right, or left when
            // inverted.
            auto at = [&](float t) {
                float angle = glm::two_pi<float>() * t * (invert ? -1.0f : 1.0f);
                glm::vec2 d(std::sin(angle), std::cos(angle));
                // Onto the rectangle's edge, so a full fill covers it exactly.
                float k = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
                // At an eighth of a turn d is about (0.707, 0.707) and k about 1.414, which lands
                // on the corner (1, 1) before half stretches it to the widget's shape.
                return c + d * k * half;
            };
            // The point's share of the rectangle picks the same share of the sprite's pixels, so
            // the picture stays in place while the fan uncovers it. The small lower limit keeps a
            // widget of zero size from dividing by 0.
            auto uvOf = [&](glm::vec2 p) {
                glm::vec2 t = (p - r.min) / glm::max(r.size(), glm::vec2(1e-6f));
                glm::vec4 u = a.uv(*s, t * px, t * px);
                return glm::vec2(u.x, u.y);
            };
            for (int i = 0; i < n; ++i) {
                // One wedge's t1 and the next one's t0 come from the same formula, so neighbours
                // share an edge and leave no gap.
                float t0 = f * static_cast<float>(i) / static_cast<float>(n);
                float t1 = f * static_cast<float>(i + 1) / static_cast<float>(n);
                glm::vec2 p0 = at(t0), p1 = at(t1);
                // The point halfway along the arc is the fourth corner of the quad. It keeps the
                // outline closer to the rectangle where a wedge spans one of its corners.
                glm::vec2 m = at((t0 + t1) * 0.5f);
                draw.quad(tex, {c, p0, m, p1}, {uvOf(c), uvOf(p0), uvOf(m), uvOf(p1)}, draw.colour());
            }
            return;
        }
        // The rectangle and the sprite's pixels are cut by the same share, so the picture is
        // uncovered and not squeezed. At 0.25, a widget 200 wide with a sprite of 64 pixels draws
        // its first 50 units from pixels 0 to 16; inverted, it draws its last 50 from pixels 48 to
        // 64.
        glm::vec2 lo = r.min, hi = r.max, ulo(0), uhi = px;
        int axis = fillDirection == FillDirection::Horizontal ? 0 : 1;
        if (!invert) {
            hi[axis] = lo[axis] + (r.max[axis] - r.min[axis]) * f;
            uhi[axis] = px[axis] * f;
        } else {
            lo[axis] = hi[axis] - (r.max[axis] - r.min[axis]) * f;
            ulo[axis] = px[axis] * (1 - f);
        }
        draw.quad(tex, lo, hi, a.uv(*s, ulo, uhi));
        return;
    }
    // Simple sprites end here, as do sliced ones without borders and filled ones at 1 or more.
    draw.quad(tex, r.min, r.max, a.uv(*s, {0, 0}, px));
}

// ---- UILabel ---------------------------------------------------------------------------------

void UILabel::describe(Type<UILabel>& type) {
    type.field("font", &UILabel::font, true)
        .field("text", &UILabel::text_)
        .field("fontSize", &UILabel::fontSize_)
        .field("fontStyle", &UILabel::style_)
        .field("lineSpacing", &UILabel::lineSpacing_)
        .field("alignment", &UILabel::alignment_)
        .field("overflow", &UILabel::overflow_)
        .field("markup", &UILabel::markup_);
}

void UILabel::setText(std::string text) { text_ = std::move(text); }
// The lower limit keeps the size above 0, since the layout scale is this size divided by a pixel
// size. A request for 500 is stored as 256.
void UILabel::setFontSize(int size) { fontSize_ = std::clamp(size, 1, 256); }
void UILabel::setStyle(Style style) { style_ = style; }
// NaN is the only value that differs from itself, so it becomes 1 and every other spacing is kept.
void UILabel::setLineSpacing(float spacing) { lineSpacing_ = spacing == spacing ? spacing : 1; }
void UILabel::setAlignment(Alignment alignment) { alignment_ = alignment; }
void UILabel::setOverflow(Overflow overflow) { overflow_ = overflow; }
void UILabel::setMarkup(bool on) { markup_ = on; }

// printed() names UIWidget::setSize directly to get past this override, which would otherwise
// refuse the label's own resizing in the free mode.
void UILabel::setSize(glm::ivec2 size) {
    // A free label's size is its text's; only its width may be set when its height follows.
    if (overflow_ == Overflow::ResizeFreely) return;
    UIWidget::setSize(size);
}

// A font set on the label is used whatever the style; Bold only chooses between the UISystem's
// typefaces and falls back to the default one when there is no bold one.
Font* UILabel::activeFont() const {
    if (font) return font.tryGet();
    auto* ui = runtime().service<UISystem>();
    if (!ui) return nullptr;
    return style_ == Style::Bold && ui->boldFont() ? ui->boldFont() : ui->defaultFont();
}

// A label that stands under no UIRoot counts one pixel per unit.
float UILabel::pixelsPerUnit() const {
    UIRoot* root = UIRoot::of(object());
    return root ? root->pixelsPerUnit() : 1.0f;
}

// Returns the kept layout while the key is unchanged. The reference points at the one stored
// result, which the next new layout overwrites, so don't hold on to it across changes to the
// label.
const UILabel::Printed& UILabel::printed() const {
    Font* f = activeFont();
    float ppu = pixelsPerUnit();
    const bool shrinks = overflow_ == Overflow::ShrinkContent;
    bool wraps = overflow_ != Overflow::ResizeFreely && !shrinks;
    // The box's sides count only where the layout reads them, and 0 stands in otherwise. The size
    // that a resizing label gives itself therefore doesn't change its own key and force another
    // layout.
    std::string key =
        fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", static_cast<const void*>(f), fontSize_, lineSpacing_,
                    static_cast<int>(alignment_), wraps, markup_, wraps || shrinks ? width_ : 0,
                    shrinks ? height_ : 0, ppu, static_cast<int>(style_), text_);
    if (key == printedKey_) return printed_;
    printedKey_ = std::move(key);
    printed_ = {};
    printed_.font = f;
    // The key is already stored, so a label without a font keeps its empty result. Once a font
    // turns up, its pointer changes the key and the text is laid out.
    if (!f) return printed_;
    MarkedText marked = parseMarkup(text_, markup_);
    TextStyle style;
    style.lineSpacing = lineSpacing_;
    style.align = static_cast<TextAlign>(alignment_);
    // A shrinking label tries smaller sizes until its line fits the box, down to one unit.
    for (int size = fontSize_;;) {
        // Laid out at the size it shows on the screen, so that it stays sharp at any scale.
        style.pixelSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(size) * ppu)), 1, 512);
        // Size 20 at 1.5 pixels per unit is laid out at 30 pixels with a scale of 20 / 30, so a
        // line of 300 pixels measures 200 units. Dividing by the clamped, rounded pixel size keeps
        // the printed size true even where the clamp or the rounding changed it.
        printed_.scale = static_cast<float>(size) / static_cast<float>(style.pixelSize);
        if (wraps) style.wrapWidth = static_cast<float>(width_) / printed_.scale;
        printed_.layout = layoutText(*f, marked.plain, style);
        if (!shrinks || size <= 1) break;
        const glm::vec2 printedBox = printed_.layout.size * printed_.scale;
        // A box side left at 0 sets no limit.
        const float fit =
            std::min(width_ > 0 && printedBox.x > 0 ? static_cast<float>(width_) / printedBox.x : 1.0f,
                     height_ > 0 && printedBox.y > 0 ? static_cast<float>(height_) / printedBox.y : 1.0f);
        if (fit >= 1.0f) break;
        // Size 40 printing 130 wide in a box of 100 has a fit of about 0.77, so 30 is tried next.
        // Taking at most size - 1 makes each pass smaller, so the loop is sure to end.
        size = std::max(1, std::min(size - 1, static_cast<int>(std::floor(static_cast<float>(size) * fit))));
    }
    printed_.colours = std::move(marked.colours);
    // Const queries such as coveredRect() come through here, yet the new size has to be written to
    // the widget. It is rounded up to whole units, so a text 41.2 wide gets a label of 42.
    auto& self = const_cast<UILabel&>(*this);
    glm::vec2 size = glm::ceil(printed_.layout.size * printed_.scale);
    if (overflow_ == Overflow::ResizeFreely) self.UIWidget::setSize(glm::ivec2(size));
    if (overflow_ == Overflow::ResizeHeight) self.UIWidget::setSize({width_, static_cast<int>(size.y)});
    return printed_;
}

const Texture* UILabel::drawTexture() const {
    Font* f = activeFont();
    return f ? &f->atlas() : nullptr;
}

// In units and not rounded up, unlike the size a resizing label takes.
glm::vec2 UILabel::printedSize() {
    const Printed& p = printed();
    return p.layout.size * p.scale;
}

int UILabel::lineCount() { return printed().layout.lines; }

// Tests run from width to broken words to height, and the first that fails is the one reported.
// When all pass, `why` is left untouched.
bool UILabel::overflows(std::string* why) {
    if (text_.empty()) return false;
    const glm::vec2 block = printedSize();
    // Half a unit either way is rounding, not overflow.
    constexpr float slack = 1.0f;
    auto say = [&](std::string what) {
        if (why) *why = std::move(what);
        return true;
    };
    if (overflow_ != Overflow::ResizeFreely && block.x > static_cast<float>(width_) + slack)
        return say(fmt::format("a word is {:.0f} wide in a box of {}", block.x, width_));
    // A word split to fit no longer makes the block too wide, so the width test above would miss
    // it.
    if (overflow_ != Overflow::ResizeFreely && printed().layout.brokeWord)
        return say(fmt::format("a word is broken across lines in a box of {}", width_));
    if ((overflow_ == Overflow::ClampContent || overflow_ == Overflow::ShrinkContent) &&
        block.y > static_cast<float>(height_) + slack)
        return say(fmt::format("{} lines take {:.0f} in a box {} high", lineCount(), block.y, height_));
    if (overflow_ != Overflow::ResizeFreely || !object().parent()) return false;
    const UIWidget* box = nullptr;
    // Other labels on the parent don't count as a box. When several widgets qualify, the last one
    // in the list is taken.
    for (const Ref<UIWidget>& w : object().parent()->getComponents<UIWidget>())
        if (w->enabled() && w->drawsSomething() && !dynamic_cast<const UILabel*>(&w.get())) box = &w.get();
    if (!box) return false;
    // The upright rectangle around four corners, so a turned widget is judged by its outer bounds.
    auto bounds = [](const std::array<glm::vec2, 4>& c) {
        Rect2 r = Rect2::of(c[0], c[0]);
        for (const glm::vec2& p : c) r = Rect2::of(glm::min(r.min, p), glm::max(r.max, p));
        return r;
    };
    const Rect2 own = bounds(worldCorners()), outer = bounds(box->worldCorners());
    if (!outer.contains(own.centre())) return false;
    // The same slack in pixels, at the scale the label is drawn.
    const float px = slack * std::max(own.size().x / std::max(block.x, 1.0f), 1.0f);
    if (own.min.x < outer.min.x - px || own.max.x > outer.max.x + px || own.min.y < outer.min.y - px ||
        own.max.y > outer.max.y + px)
        return say(fmt::format("its text, {:.0f} by {:.0f}, reaches out of the {} by {} it stands in",
                               block.x, block.y, box->size().x, box->size().y));
    return false;
}

// The font is measured at the pixel size used on the screen and the result brought back to units.
// At size 20 and 1.5 pixels per unit, a line height of 36 at 30 pixels with a spacing of 1.1 gives
// 36 * 1.1 * 20 / 30 = 26.4.
float UILabel::lineStep() const {
    Font* f = activeFont();
    const float plain = static_cast<float>(fontSize_) * lineSpacing_;
    if (!f) return plain;
    const int px =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize_) * pixelsPerUnit())), 1, 512);
    const float step =
        f->metrics(px).lineHeight * lineSpacing_ * static_cast<float>(fontSize_) / static_cast<float>(px);
    return step > 0 ? step : plain;
}

// Wraps at the label's width whatever its overflow mode, in a layout of its own that leaves the
// one kept by printed() alone. Without a font or a width the text comes back unchanged.
std::string UILabel::wrapText(std::string_view text) const {
    Font* f = activeFont();
    if (!f || width_ <= 0) return std::string(text);
    MarkedText marked = parseMarkup(text, markup_);
    float ppu = pixelsPerUnit();
    TextStyle style;
    style.pixelSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize_) * ppu)), 1, 512);
    style.lineSpacing = lineSpacing_;
    float scale = static_cast<float>(fontSize_) / static_cast<float>(style.pixelSize);
    style.wrapWidth = static_cast<float>(width_) / scale;
    TextLayout layout = layoutText(*f, marked.plain, style);
    FontMetrics m = f->metrics(style.pixelSize);
    float step = m.lineHeight * lineSpacing_;
    if (step <= 0) return std::string(text);
    // The line of each drawn character, from where its glyph sits.
    std::vector<int> lineOf(marked.offsets.size(), -1);
    for (const auto& q : layout.quads) {
        float centre = (q.min.y + q.max.y) * 0.5f;
        int line = static_cast<int>(std::lround((-centre - (m.ascent - m.descent) * 0.5f) / step));
        if (q.character < lineOf.size()) lineOf[q.character] = line;
    }
    std::string out;
    int line = 0;
    std::size_t copied = 0;
    for (std::size_t c = 0; c < lineOf.size(); ++c) {
        // Characters without a quad still hold -1, so they never start a line; a break goes in
        // only before the first glyph of a later line.
        if (lineOf[c] <= line) continue;
        line = lineOf[c];
        // Layout counts characters without markup, and the offsets lead back to places in the
        // marked text.
        std::size_t at = marked.offsets[c];
        // A break at blanks takes their place.
        std::size_t end = at;
        while (end > copied && text[end - 1] == ' ') --end;
        out.append(text.substr(copied, end - copied));
        const std::string& open = marked.openCodes[c];
        // Each open code is eight characters long, so 16 characters mean two open colours:
        // "[-][-]" goes before the break and both codes follow it.
        for (std::size_t k = 0; k < open.size(); k += 8) out += "[-]";
        out += '\n';
        out += open;
        copied = at;
    }
    // Adds what follows the last break, or the whole text when there was none.
    out.append(text.substr(copied));
    return out;
}

Rect2 UILabel::coveredRect() const {
    // Must come before localRect(), because a new layout may resize the label.
    printed();
    return localRect();
}

void UILabel::fill(UIDraw& draw) {
    const Printed& p = printed();
    if (!p.font || p.layout.quads.empty()) return;
    Rect2 r = localRect();
    glm::vec2 block = p.layout.size * p.scale;
    float left = r.min.x;
    if (alignment_ == Alignment::Center) left = r.centre().x - block.x * 0.5f;
    if (alignment_ == Alignment::Right) left = r.max.x - block.x;
    // A block that fits is centred in height. A taller one starts at the top edge, so its first
    // lines show and the rest runs out below.
    float top = block.y > r.size().y ? r.max.y : r.centre().y + block.y * 0.5f;
    glm::vec2 origin(left, top);
    // Whole pixels keep upright text crisp.
    const glm::mat4& m = draw.toPixels();
    // Holds only for a transform without rotation or mirroring; snapping turned text would not
    // line its glyphs up with the pixel grid.
    if (m[0].y == 0 && m[1].x == 0 && m[0].x > 0 && m[1].y > 0) {
        glm::vec2 at = planePoint(m, origin);
        glm::vec2 snapped = glm::round(at);
        // The shift is found in pixels and divided back into units. At 2 pixels per unit, an
        // origin at 10.3 lies on pixel 20.6, is rounded to 21 and so moves by 0.2 units.
        origin += (snapped - at) / glm::vec2(m[0].x, m[1].y);
    }
    const Texture* tex = &p.font->atlas();
    glm::vec4 own = draw.colour();
    bool clampLines = overflow_ == Overflow::ClampContent;
    for (const auto& q : p.layout.quads) {
        glm::vec2 lo = origin + q.min * p.scale, hi = origin + q.max * p.scale;
        // The glyph's middle decides, so one that only dips below the bottom edge is still drawn
        // whole.
        if (clampLines && (lo.y + hi.y) * 0.5f < r.min.y) continue;
        glm::vec4 colour = own;
        // Markup replaces the colour but keeps the widget's alpha, so coloured parts fade along
        // with the rest.
        if (q.character < p.colours.size() && p.colours[q.character])
            colour = glm::vec4(*p.colours[q.character], own.a);
        draw.quad(tex, lo, hi, q.uv, colour);
    }
}

// ---- UITexture -------------------------------------------------------------------------------

void UITexture::describe(Type<UITexture>& type) {
    type.field("texture", &UITexture::texture, true)
        .field("uvRect", &UITexture::uvRect)
        .field("border", &UITexture::border);
}

Rect2 UITexture::coveredRect() const {
    Rect2 r = localRect();
    // Only negative borders grow the rectangle. With -8 on the left and right, a widget 100 wide
    // covers 116.
    glm::vec4 grow = glm::max(-border, glm::vec4(0));
    return Rect2::of(r.min - glm::vec2(grow.x, grow.y), r.max + glm::vec2(grow.z, grow.w));
}

void UITexture::fill(UIDraw& draw) {
    if (!texture) return;
    const Texture* tex = texture.tryGet();
    // Negative borders are used up here, so only the positive ones are left to slice the picture.
    Rect2 r = coveredRect();
    glm::vec4 inset = glm::max(border, glm::vec4(0));
    glm::vec2 uv0(uvRect.x, uvRect.y), uvSize(uvRect.z, uvRect.w);
    if (inset == glm::vec4(0)) {
        draw.quad(tex, r.min, r.max, {uv0.x, uv0.y, uv0.x + uvSize.x, uv0.y + uvSize.y});
        return;
    }
    // Positive borders keep that many units of each edge of the picture unstretched.
    glm::vec2 texSize(static_cast<float>(tex->width()), static_cast<float>(tex->height()));
    float xs[4] = {r.min.x, r.min.x + inset.x, r.max.x - inset.z, r.max.x};
    float ys[4] = {r.min.y, r.min.y + inset.y, r.max.y - inset.w, r.max.y};
    // One unit of border stands for one texture pixel: 16 units on a texture 64 wide cut at 0.25.
    // The quads below map these shares into uvRect.
    float us[4] = {0, inset.x / texSize.x, 1 - inset.z / texSize.x, 1};
    float vs[4] = {0, inset.y / texSize.y, 1 - inset.w / texSize.y, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            draw.quad(tex, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]},
                      {uv0.x + us[i] * uvSize.x, uv0.y + vs[j] * uvSize.y, uv0.x + us[i + 1] * uvSize.x,
                       uv0.y + vs[j + 1] * uvSize.y});
        }
    }
}

// ---- Names for content -----------------------------------------------------------------------

#define VEXA_ENUM_NAMES(E, ...)                                              \
    std::span<const std::pair<std::string_view, E>> EnumNames<E>::list() {   \
        static const std::pair<std::string_view, E> names[] = {__VA_ARGS__}; \
        return names;                                                        \
    }

// Each use defines the list() that the header declares for one enum. The table is a static local,
// so the returned span stays valid after the call. A new enum value needs an entry here to have a
// name.
VEXA_ENUM_NAMES(UISprite::Kind, {"Simple", UISprite::Kind::Simple}, {"Sliced", UISprite::Kind::Sliced},
                {"Filled", UISprite::Kind::Filled})
VEXA_ENUM_NAMES(UISprite::FillDirection, {"Horizontal", UISprite::FillDirection::Horizontal},
                {"Vertical", UISprite::FillDirection::Vertical}, {"Radial", UISprite::FillDirection::Radial})
VEXA_ENUM_NAMES(UILabel::Style, {"Normal", UILabel::Style::Normal}, {"Bold", UILabel::Style::Bold})
VEXA_ENUM_NAMES(UILabel::Alignment, {"Left", UILabel::Alignment::Left},
                {"Center", UILabel::Alignment::Center}, {"Right", UILabel::Alignment::Right})
VEXA_ENUM_NAMES(UILabel::Overflow, {"ClampContent", UILabel::Overflow::ClampContent},
                {"ResizeFreely", UILabel::Overflow::ResizeFreely},
                {"ResizeHeight", UILabel::Overflow::ResizeHeight},
                {"ShrinkContent", UILabel::Overflow::ShrinkContent})

}  // namespace vexa
