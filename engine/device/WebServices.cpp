/*
 * Connects the game to the browser page around it. Outgoing calls become script text that is run
 * in the page, while incoming ones enter through an exported C function, find the registered page
 * object and wait in its queue until they are delivered. Device questions go straight to the
 * browser's navigator and window objects through small JavaScript functions.
 */
#include "engine/device/WebServices.h"

#include <emscripten.h>

#include "engine/base/Log.h"
#include "engine/device/StandIns.h"

namespace vexa {
namespace {

// The page's calls arrive through a plain C function, so the one page there is is kept here.
WebHostPage* thePage = nullptr;

// Takes ownership of text that stringToNewUTF8 allocated on the C heap: it is copied before being
// freed, so each pointer may be passed here once. Null gives an empty string.
std::string takeString(char* text) {
    std::string result = text ? text : "";
    free(text);
    return result;
}

}  // namespace

// clang-format off
EM_JS(char*, vexa_navigator_language, (), {
    return stringToNewUTF8(navigator.language || "en");
});
EM_JS(char*, vexa_navigator_agent, (), {
    return stringToNewUTF8(navigator.userAgent || "");
});
EM_JS(int, vexa_touch_points, (), {
    return navigator.maxTouchPoints || 0;
});
// A browser without navigator.userActivation cannot tell, so it counts as active.
EM_JS(int, vexa_page_has_been_active, (), {
    return !navigator.userActivation || navigator.userActivation.hasBeenActive ? 1 : 0;
});
EM_JS(int, vexa_open_window, (const char* address), {
    return window.open(UTF8ToString(address), "_blank", "noopener") ? 1 : 0;
});
// clang-format on

WebHostPage::WebHostPage(ServiceQueue& queue) : queue_(queue) { thePage = this; }

WebHostPage::~WebHostPage() {
    // A newer page may have registered itself meanwhile; destroying the older one must not
    // unregister it.
    if (thePage == this) thePage = nullptr;
}

void WebHostPage::call(std::string_view function, std::span<const Argument> arguments) {
    if (!isPageFunctionName(function)) {
        log::error("host page: refusing to call \"{}\"", function);
        return;
    }
    evaluate(pageCallScript(function, arguments));
}

void WebHostPage::evaluate(std::string_view snippet) {
    // A failing page script must not end the game: it is caught and logged in the page.
    std::string script = "try{" + std::string(snippet) + "}catch(e){console.error(e);}";
    emscripten_run_script(script.c_str());
}

void WebHostPage::fromPage(std::string object, std::string method, std::optional<std::string> argument) {
    queue_.post([this, object = std::move(object), method = std::move(method),
                 argument = std::move(argument)] { receive(object, method, argument); });
}

std::string BrowserDevice::systemLanguage() const {
    return languageOfLocale(takeString(vexa_navigator_language()));
}

std::string BrowserDevice::model() const { return takeString(vexa_navigator_agent()); }

bool BrowserDevice::hasTouchScreen() const { return vexa_touch_points() > 0; }

bool BrowserDevice::openAddress(std::string_view address) {
    if (!isWebAddress(address)) {
        log::warning("not opening \"{}\": not a web address", address);
        return false;
    }
    return vexa_open_window(std::string(address).c_str()) != 0;
}

bool pageHasBeenActive() { return vexa_page_has_been_active() != 0; }

}  // namespace vexa

// A null argument arrives as no argument at all, while "" arrives as an empty string. The texts
// are copied into strings here, so the queued call does not depend on the caller's memory.
extern "C" EMSCRIPTEN_KEEPALIVE void vexa_page_call(const char* object, const char* method,
                                                    const char* argument) {
    if (!vexa::thePage || !object || !method) return;
    std::optional<std::string> arg;
    if (argument) arg = argument;
    vexa::thePage->fromPage(object, method, std::move(arg));
}
