#pragma once

#include <string>
#include <string_view>

namespace vexa {

/// What the session's own code needs of the interface framework, which is built above it: the
/// loading overlay and opening a screen by name. The scene's UI root offers itself as this
/// runtime service while it exists; without one these requests do nothing.
class UIRootLink {
public:
    virtual ~UIRootLink() = default;
    /// Shows the loading overlay with a text; empty shows the generic loading text.
    virtual void beginLoading(const std::string& state) = 0;
    virtual void endLoading() = 0;
    /// The overlay's notice that content downloads take too long, with its restart button.
    virtual void showLoadingWarning() = 0;
    /// Activates the screen of that name under the UI root; false when there is none.
    virtual bool openScreen(std::string_view name) = 0;
    /// Opens the menu's modal dialog of that name; false when there is none.
    virtual bool openDialog(std::string_view name) = 0;
};

}  // namespace vexa
