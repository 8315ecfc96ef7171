#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"

namespace vexa {

class Object;
class Runtime;
class SpriteBatch;
class Texture;
class UISystem;
struct ClipRegion;

/// 0..1, with NaN read as 0: colours, alpha, fills and slider values never leave that range.
float clamp01(float v);
glm::vec4 clamp01(glm::vec4 v);

/// An upright rectangle; empty until something is added.
struct Rect2 {
    glm::vec2 min{0};
    glm::vec2 max{0};
    bool empty = true;

    static Rect2 of(glm::vec2 lo, glm::vec2 hi) { return {glm::min(lo, hi), glm::max(lo, hi), false}; }
    void add(glm::vec2 p);
    void add(const Rect2& r);
    glm::vec2 size() const { return max - min; }
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const {
        return !empty && p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
};

/// Where a widget's own origin sits on its rectangle.
enum class Pivot : std::uint8_t {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};
/// The pivot as fractions of the size from the bottom-left corner.
glm::vec2 pivotFraction(Pivot pivot);

/// The top of a tree of widgets. It scales its object so that the screen is `manualHeight`
/// units high (the virtual screen), origin at the screen's centre, y up; below it one unit is
/// the same everywhere, and world space is screen pixels from the bottom left.
class UIRoot : public Component {
public:
    static void describe(Type<UIRoot>& type);

    int manualHeight = 600;  ///< virtual units from bottom to top of the screen; below 1 reads as 1

    /// The virtual screen's width and height in units.
    glm::vec2 virtualSize() const;
    /// Screen pixels per virtual unit.
    float pixelsPerUnit() const;
    /// Places and scales the root's object for a screen of that many pixels.
    void fitScreen(glm::ivec2 pixels);

    /// The root of the tree `object` is in, or nullptr.
    static UIRoot* of(const Object& object);

private:
    void onEnable() override;
    glm::ivec2 screen_{1000, 600};
};

/// The base of components that hold and arrange widgets rather than draw: grids, tables,
/// scroll views and lists, and the game's own containers.
class UIWidgetContainer : public Component {};

/// Marks the object whose layers the kit draws and sends events to. Anchors and ray casts ask
/// for the camera of a layer.
class UICamera : public Component {
public:
    static void describe(Type<UICamera>& type);

    int eventMask = -1;  ///< layers that receive events and are drawn, as a bit mask
    float depth = 0;     ///< cameras with lower depth draw first and are hit last

    bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && (eventMask >> layer) & 1; }
    /// The active camera of highest depth that sees that layer, or nullptr.
    static UICamera* forLayer(Runtime& runtime, int layer);
    /// Every active camera, lowest depth first.
    static std::vector<UICamera*> all(Runtime& runtime);
};

/// Draws the widgets of one panel and clips them. Widgets belong to their nearest ancestor
/// panel; a panel's alpha multiplies into everything under it, nested panels included.
class UIPanel : public Component {
public:
    static void describe(Type<UIPanel>& type);

    /// Clip keeps what lies inside the region; Ellipse only what lies inside the ellipse that fills it.
    enum class Clipping : std::uint8_t { None, Clip, Ellipse };

    Clipping clipping = Clipping::None;
    /// Centre x, y and width, height of the clip region in the panel's space, before the offset.
    glm::vec4 clipRegion{0, 0, 300, 200};
    /// Shifts the region: moving the panel by -d while the offset grows by +d scrolls its
    /// content under a window that stays still.
    glm::vec2 clipOffset{0};

    int depth() const { return depth_; }
    void setDepth(int depth) { depth_ = depth; }
    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = clamp01(alpha); }
    /// Own alpha times every ancestor panel's.
    float finalAlpha() const;

    bool clips() const { return clipping != Clipping::None; }
    /// The clip region with its offset, in the panel's space.
    Rect2 clipRect() const;
    /// Outside this panel's clip region or any ancestor panel's; a pixel there takes no input.
    bool isClipped(glm::vec2 pixel) const;
    /// The region as the 2D layer wants it: the panel's space and the matrix from pixels into it.
    ClipRegion clipRegionForDrawing() const;

    UIPanel* parentPanel() const;
    /// The nearest clipping panel from this one up, or nullptr.
    const UIPanel* clippingPanel() const;

    /// One above the deepest panel of the runtime.
    static int nextUnusedDepth(Runtime& runtime);
    /// The nearest panel on the object or above it.
    static UIPanel* find(const Object& object);

private:
    int depth_ = 0;
    float alpha_ = 1;
};

/// What a widget draws through: its matrix into pixels, its colour with the panel's alpha and
/// the clip region of its panel.
class UIDraw {
public:
    UIDraw(SpriteBatch& batch, const glm::mat4& toPixels, glm::vec4 colour, float pixelsPerUnit)
        : batch_(batch), toPixels_(toPixels), colour_(colour), pixelsPerUnit_(pixelsPerUnit) {}
    /// A rectangle in the widget's space with uv (u0, v0, u1, v1) in the colour given.
    void quad(const Texture* texture, glm::vec2 lo, glm::vec2 hi, glm::vec4 uv, glm::vec4 colour);
    void quad(const Texture* texture, glm::vec2 lo, glm::vec2 hi, glm::vec4 uv) {
        quad(texture, lo, hi, uv, colour_);
    }
    /// A quad by four corners in the widget's space: bottom left, top left, top right, bottom right.
    void quad(const Texture* texture, const std::array<glm::vec2, 4>& corners,
              const std::array<glm::vec2, 4>& uv, glm::vec4 colour);
    glm::vec4 colour() const { return colour_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const glm::mat4& toPixels() const { return toPixels_; }

private:
    SpriteBatch& batch_;
    glm::mat4 toPixels_;
    glm::vec4 colour_;
    float pixelsPerUnit_;
};

/// A rectangle on the screen that draws: sprites, labels and textures derive from it. Size is
/// whole units, the pivot says where the object's origin sits on it, and depth orders it among
/// the widgets of its panel. Local z neither culls nor orders.
class UIWidget : public Component {
public:
    static void describe(Type<UIWidget>& type);

    int width() const { return width_; }
    int height() const { return height_; }
    glm::ivec2 size() const { return {width_, height_}; }
    virtual void setSize(glm::ivec2 size);
    void setWidth(int w) { setSize({w, height_}); }
    void setHeight(int h) { setSize({width_, h}); }
    Pivot pivot() const { return pivot_; }
    void setPivot(Pivot pivot) { pivot_ = pivot; }
    glm::vec4 color() const { return color_; }
    void setColor(glm::vec4 colour) { color_ = clamp01(colour); }
    float alpha() const { return color_.a; }
    void setAlpha(float alpha) { color_.a = clamp01(alpha); }
    int depth() const { return depth_; }
    void setDepth(int depth) { depth_ = depth; }

    /// The panel this widget belongs to, found afresh so that reparenting moves it.
    UIPanel* panel() const { return UIPanel::find(object()); }
    /// Own alpha times its panel's final alpha.
    float finalAlpha() const;
    /// Its rectangle in its own space.
    Rect2 localRect() const;
    /// What it covers in its own space; labels of free size cover their printed text.
    virtual Rect2 coveredRect() const { return localRect(); }
    /// The rectangle's corners in pixels: bottom left, top left, top right, bottom right.
    std::array<glm::vec2, 4> worldCorners() const;
    /// Whether it would draw anything at all.
    virtual bool drawsSomething() const { return false; }
    /// The texture it draws with; widgets of one depth draw grouped by it, so that they batch.
    virtual const Texture* drawTexture() const { return nullptr; }
    virtual void fill(UIDraw& draw) { (void)draw; }

    /// One above the deepest widget of the runtime.
    static int nextUnusedDepth(Runtime& runtime);

protected:
    int width_ = 100;
    int height_ = 100;
    Pivot pivot_ = Pivot::Center;
    glm::vec4 color_{1, 1, 1, 1};
    int depth_ = 0;
};

/// Points of a subtree's widgets, in the space of `relativeTo` (the subtree's own object or its
/// parent, usually). Inactive objects and disabled widgets are left out.
Rect2 calculateBounds(const Object& subtree, const Object& relativeTo);
Rect2 calculateBounds(const Object& subtree);

/// The 2D affine part of a transform matrix, taking points of the x-y plane.
glm::vec2 planePoint(const glm::mat4& m, glm::vec2 p);
/// Pixels to a transform's local x-y plane; z is ignored both ways.
glm::vec2 pixelToLocal(const Object& object, glm::vec2 pixel);

template <>
struct EnumNames<Pivot> {
    static std::span<const std::pair<std::string_view, Pivot>> list();
};
template <>
struct EnumNames<UIPanel::Clipping> {
    static std::span<const std::pair<std::string_view, UIPanel::Clipping>> list();
};

}  // namespace vexa
