/*
 * Pages through content in two ways: one component lays tiles out in a grid of pages and glides a
 * clipped panel across them, the other steps a draggable scroll view by the width of its window.
 * In the first, a page change only sets targets, and the fixed update moves the panel towards
 * them. In the second, the page is read back from the clip offset before each step, since a drag
 * can change it, and a spring does the moving. Both enable their left and right buttons from the
 * page index and page count.
 */
#include "game/ui/PagePanel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Tweens.h"

namespace vexa {

// ---- PagePanel ----------------------------------------------------------------------------------

void PagePanel::describe(Type<PagePanel>& type) {
    type.field("sorting", &PagePanel::sorting)
        .field("panel", &PagePanel::panel, true)
        .field("left", &PagePanel::left, true)
        .field("right", &PagePanel::right, true)
        .field("w", &PagePanel::w)
        .field("h", &PagePanel::h)
        .field("cols", &PagePanel::cols)
        .field("rows", &PagePanel::rows)
        .field("padding", &PagePanel::padding)
        .message("Reposition", &PagePanel::Reposition)
        .message("onLeft", &PagePanel::onLeft)
        .message("onRight", &PagePanel::onRight);
}

void PagePanel::onStart() {
    if (!mInitDone) init();
}

void PagePanel::init() {
    if (!panel) panel = object().getComponent<UIPanel>();
    if (panel) {
        // The targets start at the present position, so the panel rests until a page change moves
        // them.
        newOffsetX = panel->clipOffset.x;
        newTrX = panel->transform().localPosition().x;
    }
    // Must be set before Reposition, which calls init while the flag is down; otherwise the two
    // would call each other without end.
    mInitDone = true;
    Reposition();
}

// Shifts both targets by the same distance in opposite directions, so the clip window stays in
// place on screen while the tiles pass under it. With w 200, 3 columns and no padding, going from
// page 0 to 1 adds 600 to the offset and takes 600 from the panel's x.
void PagePanel::goToPage(int target) {
    page = target;
    const float at = static_cast<float>(page) * pageWidth();
    const float d = at - clipOffsetX;
    clipOffsetX = at;
    newOffsetX += d;
    newTrX -= d;
    updateButtons();
}

void PagePanel::Reposition() {
    // A call before the start runs init, which comes back here once the flag is up.
    if (!mInitDone) return init();
    goToPage(0);

    std::vector<Object*> tiles;
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        Object& c = object().child(i);
        // Tiles that are inactive or about to be destroyed take no cell, so they leave no gap.
        if (c.activeInHierarchy() && !c.destroyRequested()) tiles.push_back(&c);
    }
    // Names compare as text, so "10" comes before "2"; equal names keep their child order.
    if (sorting)
        std::stable_sort(tiles.begin(), tiles.end(),
                         [](Object* a, Object* b) { return a->name() < b->name(); });

    const float cw = w + 2 * padding.x, ch = h + 2 * padding.y;
    int col = 0, row = 0, pg = 0;
    float cellX = 0, cellY = 0;
    for (Object* tile : tiles) {
        const Rect2 bounds = calculateBounds(*tile, *tile);
        const float minX = bounds.empty ? 0 : bounds.min.x, maxY = bounds.empty ? 0 : bounds.max.y;
        const float z = tile->transform().localPosition().z;
        // Puts the tile's top left corner on the padded cell corner wherever its pivot is. A tile
        // 100 wide with a centred pivot has minX -50 and so moves 50 to the right.
        tile->transform().setLocalPosition({cellX + padding.x - minX, -(cellY + padding.y) - maxY, z});
        // Fills a row, then the next row, then the next page. With 3 columns, 2 rows and cells 200
        // wide, tile 3 starts the second row at x 0 and tile 6 starts page 1 at x 600, y 0.
        if (col + 1 < cols) {
            ++col;
            cellX += cw;
        } else {
            col = 0;
            if (++row >= rows) {
                row = 0;
                ++pg;
            }
            cellX = cw * static_cast<float>(cols * pg);
            cellY = row == 0 ? 0 : cellY + ch;
        }
    }
    // Rounds up: 7 tiles at 6 per page make 2 pages, and no tiles make 0. The lower bound of 1
    // prevents a division by zero.
    const int perPage = std::max(cols * rows, 1);
    mpages = (static_cast<int>(tiles.size()) + perPage - 1) / perPage;
    // Repeated because goToPage set the buttons above with the old page count.
    updateButtons();
}

void PagePanel::onRight() {
    if (page >= mpages - 1) return;
    goToPage(page + 1);
}

void PagePanel::onLeft() {
    if (page <= 0) return;
    goToPage(page - 1);
}

void PagePanel::updateButtons() {
    if (left) left->setIsEnabled(page > 0);
    if (right) right->setIsEnabled(page < mpages - 1);
}

void PagePanel::onFixedUpdate() {
    if (!panel) return;
    const glm::vec2 clip = panel->clipOffset;
    const glm::vec3 at = panel->transform().localPosition();
    // The clip offset alone decides when the glide ends, within half a unit of its target; the
    // panel's x moves by the same fraction and stops with it.
    if (std::abs(clip.x - newOffsetX) <= 0.5f) return;
    // Each step covers a fraction of what is left, so the glide slows down: at a fixed step of
    // 0.02 s that is a fifth, or 120 and then 96 of 600 units.
    const float t = runtime().fixedDeltaTime() * 10;
    panel->clipOffset = {clip.x + t * (newOffsetX - clip.x), clip.y};
    panel->transform().setLocalPosition({at.x + t * (newTrX - at.x), at.y, 0});
}

// ---- PageScrollList --------------------------------------------------------------------------------

void PageScrollList::describe(Type<PageScrollList>& type) {
    type.field("_view", &PageScrollList::_view, true)
        .field("left", &PageScrollList::left, true)
        .field("right", &PageScrollList::right, true)
        .field("onPage", &PageScrollList::onPage)
        .message("onLeft", &PageScrollList::onLeft)
        .message("onRight", &PageScrollList::onRight);
}

void PageScrollList::onStart() {
    if (mInitDone) return;
    if (!_view) _view = object().getComponent<UIScrollView>();
    if (_view) {
        _view->onDragFinished.set(this, &PageScrollList::onDragFinished);
        if (UIPanel* p = _view->panel()) {
            const float window = p->clipRegion.z;
            const Rect2 content = _view->contentBounds();
            // Rounds to the nearest whole page: content 1700 wide in a 600 wide window gives 3. No
            // window width or no content gives 0, which disables the right button.
            mpages = window > 0 && !content.empty
                         ? static_cast<int>(std::nearbyint(content.size().x / window))
                         : 0;
        }
    }
    mInitDone = true;
    updateButtons();
}

int PageScrollList::currentPage() const {
    UIPanel* p = _view ? _view->panel() : nullptr;
    // Counts as page 0 without a view, and keeps a zero width out of the division.
    if (!p || p->clipRegion.z <= 0) return 0;
    return static_cast<int>(std::nearbyint(p->clipOffset.x / p->clipRegion.z));
}

void PageScrollList::onRight() {
    page = currentPage();
    if (page >= mpages - 1) return;
    ++page;
    // Handlers already see the new `page`, while the view still shows the old one.
    onPage.fire();
    moveTo(page);
}

void PageScrollList::onLeft() {
    page = currentPage();
    if (page < 1) return;
    --page;
    onPage.fire();
    moveTo(page);
}

void PageScrollList::moveTo(int target) {
    UIPanel* p = _view ? _view->panel() : nullptr;
    if (p) {
        const float window = p->clipRegion.z, ox = p->clipOffset.x;
        const glm::vec3 to = p->transform().localPosition() +
                             glm::vec3(ox + window / 2 - window * static_cast<float>(target), 0, 0);
        SpringPanel::begin(p->object(), to, 8);
    }
    // The buttons follow the target page at once and do not wait for the spring to arrive.
    updateButtons();
}

// A drag updates the page and the buttons but does not fire onPage.
void PageScrollList::onDragFinished() {
    page = currentPage();
    updateButtons();
}

void PageScrollList::updateButtons() {
    if (left) left->setIsEnabled(page > 0);
    if (right) right->setIsEnabled(page < mpages - 1);
}

}  // namespace vexa
