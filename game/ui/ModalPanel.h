#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Handlers.h"

namespace vexa {

class Object;
class UILabel;
template <class T>
class Type;

/// The game's callback without arguments.
using AsyncCallback = std::function<void()>;

class ModalChild;

/// The stack of open dialogs. Every open dialog is on it, the newest on top; after each change
/// the dialogs get their drawing depths in stack order and only the top one shows its backdrop.
/// The component of this name in a scene has no behaviour of its own.
class ModalPanel : public Component {
public:
    static void describe(Type<ModalPanel>& type);

    /// First and lowest panel depth of the dialogs; each dialog owns kDepthStep of them.
    static constexpr int kBaseDepth = 1000;
    static constexpr int kDepthStep = 10;

    /// The open dialogs, oldest first. It outlives scenes: dialogs leave it as they close.
    static std::vector<Ref<ModalChild>>& childs();
    /// Puts a dialog on top unless it is already open, where it keeps its place.
    static void open(ModalChild& child);
    static void close(ModalChild& child);
    /// Closes every dialog, the top one first.
    static void close();
    /// The top dialog, or none.
    static Ref<ModalChild> currentDialog();
    /// Gives every open dialog its depths and the top one its backdrop.
    static void InvalidateList();
    /// The dialog's panels, its own first and then in hierarchy order, get depth, depth + 1, ...
    static void RefreshChilds(ModalChild& child, int depth);
};

/// Makes its object a dialog: opening it (activation) puts it on the modal stack and closing
/// it (deactivation) takes it off. It carries the close operations and the back-key rule.
class ModalChild : public Component {
public:
    static void describe(Type<ModalChild>& type);

    Ref<Object> black;      ///< the backdrop; the direct child "black" when not set
    EventHandlers onClose;  ///< runs at Close
    int modalResult = 0;    ///< 1 OK, 0 back key, or what the caller passed to Close
    bool closeOnEsc = true;

    /// The dialog that closed last through Close; set before its handler runs.
    static Ref<ModalChild>& current();

    void Close(int result);
    void CloseOk() { Close(1); }
    /// Closes with 0 when the back key may close it.
    void OnEscape();
    /// Shows or hides the backdrop, sized to the whole virtual screen.
    void getBlack(bool show);

private:
    void onEnable() override;
    void onStart() override;
    void onDisable() override;
};

/// The shared message box "dialog_message": a text, any number of buttons that all close it,
/// and one handler that runs whichever was pressed.
class MessageBox : public Component {
public:
    static void describe(Type<MessageBox>& type);

    std::vector<Ref<UIButton>> buttons;
    Ref<UILabel> title;
    Ref<UILabel> label;
    EventHandlers handler;  ///< replaced by every Mox2UI::MessageBox
    int modalResult = -1;   ///< index in `buttons` of the button pressed last

    /// The box whose button was pressed last.
    static Ref<MessageBox>& current();

    /// The click handler of every button.
    void onClick();

private:
    void onCreate() override;
};

/// The one-line text dialog "dialog_find": a title, an input and a confirm callback.
class FindDialog : public Component {
public:
    static void describe(Type<FindDialog>& type);

    Ref<UILabel> title;
    Ref<UIInput> input;
    AsyncCallback onFind;

    /// The dialog confirmed last; its callback reads the text from `input`.
    static Ref<FindDialog>& instance();

    void Open(const std::string& titleText, AsyncCallback cb, UIInput::Validation val);
    /// The confirm button.
    void OnClick();

private:
    void onStart() override;
    void onEnable() override;
};

}  // namespace vexa
