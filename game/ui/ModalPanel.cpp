/*
 * Keeps the open dialogs in one shared stack and gives them their drawing order and backdrop. A
 * dialog joins when it is enabled and leaves when it is disabled, so showing or hiding its object
 * is enough; each change renumbers the panel depths and leaves the backdrop only under the top
 * dialog. Dialogs report through static slots: they store themselves and their result, run the
 * callback, and only then hide.
 */
#include "game/ui/ModalPanel.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/Type.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Mox2UI.h"

namespace vexa {

// ---- The stack ------------------------------------------------------------------------------------

namespace {
// Entries do not keep their dialogs alive, so those destroyed with a scene stay behind as empty
// Refs. They must go before code dereferences the list.
void prune(std::vector<Ref<ModalChild>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<ModalChild>& c) { return !c; }),
               list.end());
}
}  // namespace

void ModalPanel::describe(Type<ModalPanel>&) {}

// The last element is the top dialog. The list lives as long as the program, not the scene.
std::vector<Ref<ModalChild>>& ModalPanel::childs() {
    static std::vector<Ref<ModalChild>> stack;
    return stack;
}

void ModalPanel::open(ModalChild& child) {
    auto& list = childs();
    // onEnable and onStart both arrive here, so a dialog already listed is not added twice; it
    // keeps its place in the order.
    if (std::find(list.begin(), list.end(), Ref<ModalChild>(child)) == list.end()) list.emplace_back(child);
    InvalidateList();
}

void ModalPanel::close(ModalChild& child) {
    auto& list = childs();
    list.erase(std::remove(list.begin(), list.end(), Ref<ModalChild>(child)), list.end());
    InvalidateList();
}

void ModalPanel::close() {
    auto& list = childs();
    prune(list);
    // Hiding a dialog normally runs its onDisable, which removes it from this same list, so the
    // loop takes the last entry anew each time instead of iterating. The Ref is copied because its
    // entry disappears meanwhile.
    while (!list.empty()) {
        Ref<ModalChild> top = list.back();
        top->object().setActive(false);
        // A dialog whose component is disabled stays active; it leaves the stack all the same.
        if (!list.empty() && list.back() == top) close(top.get());
        prune(list);
    }
}

Ref<ModalChild> ModalPanel::currentDialog() {
    auto& list = childs();
    prune(list);
    return list.empty() ? Ref<ModalChild>() : list.back();
}

void ModalPanel::InvalidateList() {
    auto& list = childs();
    prune(list);
    // Counted after pruning. With an empty list the loop body never runs, so n - 1 is not
    // evaluated at zero.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        ModalChild& dialog = list[i].get();
        dialog.getBlack(i == n - 1);
        // Each dialog gets its own range of depths, the second starting at kBaseDepth +
        // kDepthStep. RefreshChilds counts up from there, so a dialog with more than kDepthStep
        // panels would reach into the range of the one above.
        const int depth = kBaseDepth + kDepthStep * static_cast<int>(i);
        if (Ref<UIPanel> own = dialog.object().getComponent<UIPanel>()) own->setDepth(depth);
        RefreshChilds(dialog, depth);
    }
}

void ModalPanel::RefreshChilds(ModalChild& child, int depth) {
    Object& root = child.object();
    std::vector<UIPanel*> panels;
    // The dialog's own panel goes first and so gets the lowest depth, with nested panels above it
    // in visiting order: with two nested panels the offsets are 0, 1 and 2.
    if (Ref<UIPanel> own = root.getComponent<UIPanel>()) panels.push_back(own.tryGet());
    root.visit(true, [&](const Object& o) {
        if (&o == &root) return true;
        for (const Ref<UIPanel>& p : o.getComponents<UIPanel>()) panels.push_back(p.tryGet());
        return true;
    });
    for (std::size_t j = 0; j < panels.size(); ++j) panels[j]->setDepth(depth + static_cast<int>(j));
}

// ---- A dialog ----------------------------------------------------------------------------------------

void ModalChild::describe(Type<ModalChild>& type) {
    type.field("black", &ModalChild::black, true)
        .field("onClose", &ModalChild::onClose)
        .field("closeOnEsc", &ModalChild::closeOnEsc)
        .message("CloseOk", &ModalChild::CloseOk)
        .message("OnEscape", &ModalChild::OnEscape);
}

// Holds the dialog closed last, so an onClose handler can find it and read its modalResult.
Ref<ModalChild>& ModalChild::current() {
    static Ref<ModalChild> last;
    return last;
}

void ModalChild::onEnable() { ModalPanel::open(*this); }

void ModalChild::onStart() {
    // Shows the backdrop even for a disabled component, which is not put on the stack. For an
    // enabled one, open then hides the backdrop again if another dialog lies above.
    getBlack(true);
    if (enabled()) ModalPanel::open(*this);
}

void ModalChild::onDisable() { ModalPanel::close(*this); }

// The slot and the result must be set before the handlers run, since they read them. The dialog is
// hidden last and leaves the stack through onDisable, so during the handlers it is still listed
// and a dialog opened there goes above it.
void ModalChild::Close(int result) {
    current() = Ref<ModalChild>(this);
    modalResult = result;
    onClose.fire();
    object().setActive(false);
}

void ModalChild::OnEscape() {
    if (closeOnEsc) Close(0);
}

void ModalChild::getBlack(bool show) {
    // The backdrop is looked up by name once and then kept; a dialog without such a child simply
    // has none.
    if (!black) {
        Object* child = Mox2UI::childNamed(object(), "black");
        if (!child) return;
        black = Ref<Object>(child);
    }
    black->setActive(show);
    if (!show) return;
    // The backdrop takes the touches meant for what lies beneath the dialog.
    if (!black->getComponent<UICollider>()) black->addComponent<UICollider>();
    // The sprite is stretched only once the interface width is known; until then it keeps its own
    // size.
    if (Ref<UIWidget> sprite = black->getComponent<UIWidget>())
        if (Mox2UI::activeWidth > 0) sprite->setSize({Mox2UI::activeWidth, Mox2UI::activeHeight});
}

// ---- The message box ------------------------------------------------------------------------------

void MessageBox::describe(Type<MessageBox>& type) {
    type.field("buttons", &MessageBox::buttons, true)
        .field("title", &MessageBox::title, true)
        .field("label", &MessageBox::label, true)
        .message("onClick", &MessageBox::onClick);
}

Ref<MessageBox>& MessageBox::current() {
    static Ref<MessageBox> last;
    return last;
}

void MessageBox::onCreate() {
    for (const Ref<UIButton>& b : buttons)
        if (b) b->onClick.add(this, &MessageBox::onClick);
}

// The result is the position of the pressed button, so the second of three gives 1; it stays -1
// when the pressed button is not in the list. The handler runs while the box is still shown.
void MessageBox::onClick() {
    current() = Ref<MessageBox>(this);
    modalResult = -1;
    const Ref<UIButton>& pressed = UIButton::current();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] && buttons[i] == pressed) modalResult = static_cast<int>(i);
    handler.fire();
    object().setActive(false);
}

// ---- The find dialog ----------------------------------------------------------------------------

void FindDialog::describe(Type<FindDialog>& type) {
    type.field("title", &FindDialog::title, true)
        .field("input", &FindDialog::input, true)
        .message("OnClick", &FindDialog::OnClick);
}

Ref<FindDialog>& FindDialog::instance() {
    static Ref<FindDialog> last;
    return last;
}

void FindDialog::onStart() {
    if (input) input->setValue("");
}

// Clears the text at every showing, so the previous search does not reappear.
void FindDialog::onEnable() {
    if (input) input->setValue("");
}

// The rule for input and the callback are set before the dialog is activated, so they are in place
// when onEnable clears the field.
void FindDialog::Open(const std::string& titleText, AsyncCallback cb, UIInput::Validation val) {
    if (title) title->setText(titleText);
    if (input) input->validation = val;
    onFind = std::move(cb);
    object().setActive(true);
}

void FindDialog::OnClick() {
    // The callback takes no arguments; it can reach the dialog, and through it the typed text, by
    // this slot, which must therefore be set first.
    instance() = Ref<FindDialog>(this);
    if (onFind) onFind();
    object().setActive(false);
}

}  // namespace vexa
