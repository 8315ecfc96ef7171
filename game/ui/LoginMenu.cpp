/*
 * Runs the sign-in buttons and the loading screen. Each login button goes through signIn, which
 * starts the loading state and gives the phone platform an object and the name of the message to
 * continue with. LoadingMenu works by polling: every frame it reads the server client's progress
 * and the state text, and chooses between the bar, the sliding picture and the label.
 */
#include "game/ui/LoginMenu.h"

#include <algorithm>
#include <random>

#include "engine/assets/PackageCache.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/device/DeviceServices.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widgets.h"
#include "game/account/LoadParamsScript.h"
#include "game/account/PlatformMobile.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/ui/Mox2UI.h"

namespace vexa {

// ---- LoginMenu --------------------------------------------------------------------------------

void LoginMenu::describe(Type<LoginMenu>& type) {
    type.field("logins", &LoginMenu::logins, true)
        .message("onLoginVkClick", &LoginMenu::onLoginVkClick)
        .message("onLoginGoogleClick", &LoginMenu::onLoginGoogleClick)
        .message("onLoginGuestClick", &LoginMenu::onLoginGuestClick)
        .message("onLoginIosClick", &LoginMenu::onLoginIosClick);
}

void LoginMenu::onCreate() {
    // The positions follow the order of the scene's list, so reordering it changes which entry
    // shows. Short lists and unset entries are skipped.
    if (logins.size() > 1 && logins[1]) logins[1]->object().setActive(true);
    if (logins.size() > 2 && logins[2]) logins[2]->object().setActive(false);
}

// Holds the steps the four buttons share; `start` makes the one call that differs. The template
// can stay in this file because its callers are here.
template <class Start>
void LoginMenu::signIn(Start start) {
    if (Vexa::OH) Vexa::OH->BeginLoading(Localize::text("ui_loading_profile"));
    Ref<PlatformMobile> phone = Vexa::SN ? Vexa::SN.as<PlatformMobile>() : Ref<PlatformMobile>();
    if (!phone) {
        log::error("Sign-in needs the phone platform");
        return;
    }
    // The platform gets its continuation as an object and a message name, so the string has to
    // match a message the loader answers to. Without a loader the target is empty and the sign-in
    // still starts.
    Ref<LoadParamsScript> loader = runtime().findFirst<LoadParamsScript>();
    Ref<Object> target = loader ? Ref<Object>(loader->object()) : Ref<Object>();
    start(phone.get(), target, std::string("LoadDataFromNetwork"));
}

void LoginMenu::onLoginVkClick() {
    signIn([](PlatformMobile& p, Ref<Object> go, std::string f) { p.InitAsVK(go, std::move(f)); });
}

void LoginMenu::onLoginGoogleClick() {
    signIn([](PlatformMobile& p, Ref<Object> go, std::string f) { p.InitAsGoogle(go, std::move(f)); });
}

void LoginMenu::onLoginGuestClick() {
    signIn([](PlatformMobile& p, Ref<Object> go, std::string f) { p.InitAsGuest(go, std::move(f)); });
}

void LoginMenu::onLoginIosClick() {
    signIn([](PlatformMobile& p, Ref<Object> go, std::string f) { p.InitAsApple(go, std::move(f)); });
}

// ---- LoadingMenu ------------------------------------------------------------------------------

void LoadingMenu::describe(Type<LoadingMenu>& type) {
    type.field("loadingProgress", &LoadingMenu::loadingProgress, true)
        .field("loadingAnim", &LoadingMenu::loadingAnim, true)
        .field("advice", &LoadingMenu::advice, true)
        .field("loadingLabel", &LoadingMenu::loadingLabel, true)
        .field("warning", &LoadingMenu::warning, true)
        .message("onRestartClick", &LoadingMenu::onRestartClick);
}

void LoadingMenu::onCreate() {
    if (!loadingLabel) return;
    // Switched off so that the label's text comes from this class alone.
    if (Ref<MoxLocalize> binder = loadingLabel->object().getComponent<MoxLocalize>())
        binder->setEnabled(false);
    const std::string state = Mox2UI::LoadingState();
    loadingLabel->setText(state.empty() ? Localize::text("ui_loading") : state);
}

void LoadingMenu::onStart() {
    if (warning) warning->setActive(false);
    if (!advice) return;
    const Localize::Table* tips = Localize::table("advices");
    // Besides hiding an advice line with nothing to say, this keeps list.size() - 1 below from
    // wrapping round.
    if (!tips || !*tips || (*tips)->empty()) {
        advice->object().setActive(false);
        return;
    }
    // Static, so it is seeded once per run and later loading screens continue the sequence. The
    // distribution includes both ends: 5 tips give 0 to 4.
    static std::mt19937 pick{std::random_device{}()};
    const auto& list = **tips;
    advice->setText(list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(pick)]);
}

void LoadingMenu::onUpdate() {
    const ServerScript* ss = Vexa::SS.tryGet();
    const bool downloading = ss && ss->isDownloading();
    const bool barShown = downloading || (ss && ss->loadingMap);
    if (loadingProgress) loadingProgress->object().setActive(barShown);
    // Read after setActive, and through the hierarchy: a bar that is on but sits under a hidden
    // parent does not count, and the picture shows instead.
    const bool barVisible = loadingProgress && loadingProgress->object().activeInHierarchy();
    if (loadingAnim) loadingAnim->object().setActive(!barVisible);
    if (downloading) {
        const ServerScript::LoadingProgressInfo p = ss->LoadingProgress();
        if (loadingProgress) loadingProgress->setFillAmount(p.pp);
        // With no total known yet, the general state text at the end is used. Otherwise the return
        // keeps that text from replacing the figures.
        if (p.bytesTotal > 0) {
            if (loadingLabel) {
                const std::string format =
                    Localize::T("ui_loading_bundles", std::string("Downloading {0}/{1} KiB")).value();
                loadingLabel->setText(formatText(format, p.bytesNow, p.bytesTotal));
            }
            return;
        }
    } else if (loadingAnim && loadingAnim->texture) {
        // Keeps the picture at its own size by repeating it: a widget 200 wide with a texture 50
        // wide repeats it 4 times. The falling offset slides it to the right, and max() prevents a
        // division by zero.
        const float repeat = static_cast<float>(loadingAnim->width()) /
                             static_cast<float>(std::max(loadingAnim->texture->width(), 1));
        loadingAnim->uvRect = {-runtime().time(), 0, repeat, 1};
    }
    if (loadingLabel) loadingLabel->setText(Mox2UI::LoadingState());
}

// Both caches are emptied before quitting, so the next start has to fetch their contents again.
// The app only closes; the player opens it again.
void LoadingMenu::onRestartClick() {
    if (PackageCache* cache = runtime().service<PackageCache>()) cache->clear();
    if (Vexa::SS) Vexa::SS->ClearCache();
    if (Device* device = runtime().service<Device>()) device->quit();
}

}  // namespace vexa
