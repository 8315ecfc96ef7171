// Arbitrary bytes as a locale file, then every text read back as the screens read them.

#include <string_view>

#include "game/core/Localize.h"
#include "tests/fuzz/HarnessKit.h"
#include "tests/fuzz/Harnesses.h"

namespace vexa::fuzz {

int localeFile(const std::uint8_t* data, std::size_t size) {
    quietLog();
    std::string_view text = textOf(data, size);
    LocalizeUtils::load(text);
    (void)LocalizeUtils::extractString(text);
    (void)Localize::text("BCS_red_win");
    (void)Localize::at("task_name", 3);
    (void)Localize::at("DailyTask", -1);
    (void)Localize::text("DailyTask[4]");
    (void)Localize::text("task_name[99999999999]");
    (void)Localize::text(text.substr(0, 16));
    for (const auto& [key, value] : Localize::hash()) (void)Localize::text(key);
    Localize::reset();
    return 0;
}

}  // namespace vexa::fuzz
