#include "game/shop/VipScreens.h"

#include <cmath>

#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widgets.h"
#include "game/core/Localize.h"
#include "game/core/Vexa.h"
#include "game/shop/ArsenalRules.h"

namespace vexa {

std::string VIPMenu::ExpriteTime(float endTime, double now) {
    if (endTime == 1.0f) return {};
    const double left = static_cast<double>(endTime) - now;
    const auto days = static_cast<long long>(std::ceil(left / 86400.0));
    const auto hours = static_cast<long long>(std::floor(left / 3600.0));
    const auto minutes = static_cast<long long>(std::floor(std::fmod(left, 3600.0) / 60.0));
    const std::string text = days > 1 ? arsenal::fill(Localize::text("is_days_left"), {std::to_string(days)})
                                      : arsenal::fill(Localize::text("is_hours_left"),
                                                      {std::to_string(hours), std::to_string(minutes)});
    if (days >= 31) return Localize::text("is_unlimit");
    const std::string lead = Localize::text("is_time_left");
    return lead.find("{0}") != std::string::npos ? arsenal::fill(lead, {text}) : lead + text;
}

std::string VIPMenu::ExpriteTime(float endTime) {
    return ExpriteTime(endTime, Vexa::attached() ? Vexa::runtime().time() : 0.0);
}

void ExpireTimer::describe(Type<ExpireTimer>& type) { type.field("label", &ExpireTimer::label); }

void ExpireTimer::setValue(int endTime) {
    if (label) label->setText(VIPMenu::ExpriteTime(static_cast<float>(endTime)));
}

}  // namespace vexa
