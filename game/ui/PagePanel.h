#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Handlers.h"
#include "engine/ui/Widget.h"

namespace vexa {

class UIScrollView;
template <class T>
class Type;

/// Lays the tiles under a clipped panel out in pages of cols x rows cells, pages side by
/// side, and glides the view from page to page with a left and a right button.
class PagePanel : public UIWidgetContainer {
public:
    static void describe(Type<PagePanel>& type);

    bool sorting = false;  ///< order the tiles by object name first
    Ref<UIPanel> panel;    ///< the clipped panel to move; the one on this object when unset
    Ref<UIButton> left;
    Ref<UIButton> right;
    float w = 200;  ///< one cell without padding, units
    float h = 220;
    int cols = 3;
    int rows = 2;
    glm::vec2 padding{0};  ///< added on each side of a cell

    int page = 0;
    int mpages = 0;
    float clipOffsetX = 0;
    float newOffsetX = 0;  ///< where the glide takes the clip offset
    float newTrX = 0;      ///< where the glide takes the panel's local x
    bool mInitDone = false;

    float pageWidth() const { return (w + 2 * padding.x) * static_cast<float>(cols); }
    /// Lays the active tiles out again and goes back to the first page.
    virtual void Reposition();
    void onLeft();
    void onRight();

protected:
    void onStart() override;
    void onFixedUpdate() override;

private:
    void init();
    void updateButtons();
    void goToPage(int target);
};

/// Page steps and snapping for a scroll view the player can also drag.
class PageScrollList : public Component {
public:
    static void describe(Type<PageScrollList>& type);

    Ref<UIScrollView> _view;  ///< the scroll view on this object when unset
    Ref<UIButton> left;
    Ref<UIButton> right;
    EventHandlers onPage;  ///< runs when a button changes the page, before the view moves

    int page = 0;
    int mpages = 0;
    bool mInitDone = false;

    void onLeft();
    void onRight();
    /// The page the clip offset shows.
    int currentPage() const;

private:
    void onStart() override;
    void onDragFinished();
    void moveTo(int target);
    void updateButtons();
};

}  // namespace vexa
