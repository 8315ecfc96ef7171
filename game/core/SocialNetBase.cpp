/*
 * Supplies the default behaviour that social network adapters inherit: price texts, the mission
 * list, and links opened through the host page or the device. Prices combine the profile's
 * exchange rows with the current platform's money value. Calls to the outside first check that a
 * runtime is attached and then that it offers the service, and otherwise do nothing.
 */
#include "game/core/SocialNetBase.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/device/DeviceServices.h"
#include "engine/scene/Runtime.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/core/Localize.h"
#include "game/core/Vexa.h"

namespace vexa {

SocialNetBase::SocialNetBase(Ref<IPlatform> owner) : _owner(std::move(owner)) {
    const char* keys[] = {"social_tell_friends", "social_menu", "social_invite_friends", "social_group"};
    // Mission ids run from 1 to 4 in the order of the keys, and gotoMission searches by them.
    // Titles are looked up once, at construction.
    for (int i = 0; i < 4; ++i) _missionNames.push_back({i + 1, Localize::text(keys[i]), {}});
}

void SocialNetBase::gotoUserByUID(const std::string& uid) {
    if (!uid.empty()) hostCall("OpenUrl", {GetUserUrl(uid)});
}

std::string SocialNetBase::moneyNameForPack(const PackInfo& info) { return std::to_string(info.price); }

std::string SocialNetBase::priceText(float value) {
    const float whole = std::nearbyint(value);
    if (value == whole) return fmt::format("{:.0f}", value);
    // One decimal, a half rounded away from zero, and no trailing zero.
    const double tenths = std::round(static_cast<double>(value) * 10) / 10;
    std::string text = fmt::format("{:.1f}", tenths);
    // A value such as 2.04 is not whole but rounds to "2.0", which is cut to "2".
    if (text.size() > 2 && text.substr(text.size() - 2) == ".0") text.resize(text.size() - 2);
    return text;
}

std::string SocialNetBase::moneyNameFor(int index) {
    const auto& rows = Vexa::GPS ? Vexa::GPS->exchangeSpec : decltype(Vexa::GPS->exchangeSpec){};
    const float platformValue = Vexa::SN ? Vexa::SN->moneyValue() : 1;
    // Without a profile the rows are empty, so any index throws, as does one out of range. A row
    // price of 10 with a money value of 0.25 gives "2.5".
    const float v = static_cast<float>(rows.at(static_cast<std::size_t>(index))[0]) * platformValue;
    std::string text = priceText(v);
    if (_owner && !_owner->hasMoneyIcon() && Vexa::SN) text += " " + Vexa::SN->moneyName();
    return text;
}

void SocialNetBase::gotoMission(int id) {
    for (const SnMissionDesc& m : getMissions()) {
        if (m.id != id) continue;
        hostCall("OpenUrl", {m.url});
        // Reported even when no host page was there to open the link. An unknown id reports
        // nothing.
        if (_owner) _owner->OnMissionDone(std::to_string(id));
        return;
    }
}

void SocialNetBase::OpenURL(const std::string& address) {
    if (!Vexa::attached()) return;
    if (Device* device = Vexa::runtime().service<Device>()) device->openAddress(address);
}

void SocialNetBase::hostCall(std::string_view function, std::vector<std::string> arguments) {
    if (!Vexa::attached()) return;
    HostPage* page = Vexa::runtime().service<HostPage>();
    if (!page) return;
    std::vector<HostPage::Argument> args(arguments.begin(), arguments.end());
    page->call(function, args);
}

void SocialNetBase::hostEvaluate(std::string_view script) {
    if (!Vexa::attached()) return;
    if (HostPage* page = Vexa::runtime().service<HostPage>()) page->evaluate(script);
}

}  // namespace vexa
