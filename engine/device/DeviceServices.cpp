#include "engine/device/DeviceServices.h"

#include <cctype>
#include <cmath>

#include "engine/base/Log.h"

namespace vexa {

void ServiceQueue::deliver() {
    std::vector<std::function<void()>> now;
    now.swap(pending_);
    for (auto& answer : now) {
        try {
            answer();
        } catch (const std::exception& e) {
            log::error("device service answer failed: {}", e.what());
        }
    }
}

void HostPage::receive(std::string_view object, std::string_view method,
                       std::optional<std::string> argument) const {
    if (receiver_) receiver_(object, method, std::move(argument));
}

bool isPageFunctionName(std::string_view name) {
    bool startOfPart = true;
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (startOfPart) return false;
            startOfPart = true;
            continue;
        }
        bool letter = std::isalpha(u) || c == '_' || c == '$';
        if (!letter && !(std::isdigit(u) && !startOfPart)) return false;
        startOfPart = false;
    }
    return !startOfPart;
}

std::string pageCallScript(std::string_view function, std::span<const HostPage::Argument> arguments) {
    std::string script(function);
    script += '(';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i) script += ',';
        if (const auto* text = std::get_if<std::string>(&arguments[i])) {
            script += Json(*text).dump();
        } else {
            double number = std::get<double>(arguments[i]);
            script += std::isfinite(number) ? Json(number).dump() : "null";
        }
    }
    script += ");";
    return script;
}

}  // namespace vexa
