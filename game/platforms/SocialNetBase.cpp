/*
 * Supplies the defaults that network adapters inherit, and the price text they show. Profile links
 * and missions go out through pageCall, which looks up the host page on the owner's runtime at
 * each call. Prices multiply a row of Vexa::GPS by the rate in Vexa::SN, and either global may be
 * null.
 */
#include "game/platforms/SocialNetBase.h"

#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/device/DeviceServices.h"
#include "engine/scene/Runtime.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/core/Localize.h"
#include "game/core/Vexa.h"

namespace vexa {

std::string moneyText(float value) {
    const float whole = std::nearbyint(value);  // the default rounding mode sends halves to even
    if (whole == value) return fmt::format("{:.0f}", value);
    std::string text = fmt::format("{:.1f}", value);
    // Catches values that are not whole but round to it: 2.04 prints as "2.0" and becomes "2",
    // while 2.5 stays "2.5".
    if (text.size() > 2 && text.substr(text.size() - 2) == ".0") text.resize(text.size() - 2);
    return text;
}

SocialNetBase::SocialNetBase(IPlatform& owner) : _owner(owner) {
    const char* keys[] = {"social_tell_friends", "social_menu", "social_invite_friends", "social_group"};
    for (int i = 0; i < 4; ++i) _missionNames.push_back({i + 1, Localize::text(keys[i]), {}});
}

void SocialNetBase::pageCall(std::string_view function,
                             std::vector<std::variant<std::string, double>> arguments) {
    if (HostPage* page = _owner.runtime().service<HostPage>()) page->call(function, arguments);
}

void SocialNetBase::gotoUserByUID(const std::string& uid) {
    if (!uid.empty()) pageCall("OpenUrl", {GetUserUrl(uid)});
}

std::string SocialNetBase::moneyNameForPack(const PackInfo& pack) { return std::to_string(pack.price); }

std::string SocialNetBase::moneyNameFor(int index) {
    float price = 0;
    // With no table, or an index outside it, the price stays 0 and the text starts with "0".
    if (Vexa::GPS && index >= 0 && index < static_cast<int>(Vexa::GPS->exchangeSpec.size()))
        price = static_cast<float>(Vexa::GPS->exchangeSpec.at(static_cast<std::size_t>(index))[0]);
    const float value = price * (Vexa::SN ? Vexa::SN->moneyValue() : 1.0f);
    std::string text = moneyText(value);
    if (!_owner.hasMoneyIcon() && Vexa::SN) text += " " + Vexa::SN->moneyName();
    return text;
}

void SocialNetBase::gotoMission(int id) {
    for (const SnMissionDesc& mission : getMissions()) {
        if (mission.id != id) continue;
        pageCall("OpenUrl", {mission.url});
        // Reported right after the page call, without waiting for a result; an id not in the list
        // does nothing.
        _owner.OnMissionDone(std::to_string(id));
        return;
    }
}

// An adapter that sells VIP must override this, as the default throws for every index.
void SocialNetBase::BuyVIP(int /*index*/) { throw std::logic_error("this network has no VIP tariffs"); }

}  // namespace vexa
