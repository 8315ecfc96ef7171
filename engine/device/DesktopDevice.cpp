#include <cctype>
#include <cstdlib>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/device/StandIns.h"

#if defined(__linux__)
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace vexa {

std::string languageOfLocale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code.size() < 2 || code.size() > 3 || code == "c" || code == "posix") return "en";
    return code;
}

bool isWebAddress(std::string_view address) {
    std::string_view rest;
    if (address.substr(0, 7) == "http://") {
        rest = address.substr(7);
    } else if (address.substr(0, 8) == "https://") {
        rest = address.substr(8);
    } else {
        return false;
    }
    if (rest.empty() || rest[0] == '/' || rest[0] == '-') return false;
    for (char c : address) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 32 || u == 127) return false;
    }
    return true;
}

DesktopDevice::DesktopDevice(Settings settings) : settings_(std::move(settings)) {}

std::string DesktopDevice::systemLanguage() const {
    if (!settings_.language.empty()) return settings_.language;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return languageOfLocale(value);
    }
    return "en";
}

std::string DesktopDevice::model() const {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    if (in && std::getline(in, name) && !name.empty()) return name;
    return "PC";
}

// The browser is started without a shell, with the address as its one argument, and only for
// web addresses, so no address can run anything else.
bool DesktopDevice::openAddress(std::string_view address) {
    if (!isWebAddress(address)) {
        log::warning("not opening \"{}\": not a web address", address);
        return false;
    }
#if defined(__linux__)
    // Reap only the browsers started here; other children belong to others.
    std::erase_if(browsers_, [](int child) { return waitpid(child, nullptr, WNOHANG) != 0; });
    std::string url(address);
    char program[] = "xdg-open";
    char* argv[] = {program, url.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        log::warning("could not start xdg-open");
        return false;
    }
    browsers_.push_back(pid);
    return true;
#else
    return false;
#endif
}

}  // namespace vexa
