#pragma once

#include "engine/device/DeviceServices.h"

namespace vexa {

/// The page that hosts the browser edition. The game's calls run as scripts in the page; the
/// page calls the game through the exported function
/// vexa_page_call(object, method, argument or null), and those calls are delivered with the
/// frame's outside events. Only one exists at a time.
class WebHostPage : public HostPage {
public:
    explicit WebHostPage(ServiceQueue& queue);
    ~WebHostPage() override;
    WebHostPage(const WebHostPage&) = delete;
    WebHostPage& operator=(const WebHostPage&) = delete;

    void call(std::string_view function, std::span<const Argument> arguments) override;
    void evaluate(std::string_view snippet) override;

    /// A call from the page, kept for the next delivery.
    void fromPage(std::string object, std::string method, std::optional<std::string> argument);

private:
    ServiceQueue& queue_;
};

/// The browser the edition runs in.
class BrowserDevice : public Device {
public:
    std::string systemLanguage() const override;
    std::string model() const override;
    std::string platformName() const override { return "Web"; }
    bool hasTouchScreen() const override;
    void quit() override {}  ///< a page is closed by its player
    bool openAddress(std::string_view address) override;
};

/// Whether the player has clicked, touched or pressed a key in the page yet: until then the
/// browser lets the page make no sound.
bool pageHasBeenActive();

}  // namespace vexa
