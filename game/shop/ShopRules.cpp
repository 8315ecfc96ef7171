/*
 * Turns counts, prices and server text into what the shop, case and career screens show, keeping
 * no state between calls. typedCount or sliderCount yields a count, and checkPurchase prices it
 * through total before comparing it with the money. caseButtons works out hasKey, the same fact
 * that openingCharge takes. parseTop keeps the order of the answer, and topRows does the sorting
 * and cutting.
 */
#include "game/shop/ShopRules.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/base/Json.h"
#include "engine/base/Numbers.h"

namespace vexa::shoprules {

TileButtons tileButtons(bool owned, bool isCase, bool buyWanted, bool hasOpenButton) {
    TileButtons out;
    out.buy = buyWanted;
    if (!owned) {
        out.open = OpenButton::hidden;
    } else if (!isCase) {
        out.open = buyWanted ? OpenButton::hidden : OpenButton::unchanged;
    } else {
        // An owned case with an open button gives up its buy button for it; without one, buying
        // stays possible.
        out.buy = buyWanted && !hasOpenButton;
        out.open = OpenButton::shown;
    }
    // Runs last so that it overrides every branch above: a tile without an open button is never
    // told to hide or show one.
    if (!hasOpenButton) out.open = OpenButton::unchanged;
    return out;
}

std::int32_t typedCount(std::string_view text) { return tryParseInt32(text).value_or(0); }

std::int32_t sliderCount(float slider) {
    // The slider is clamped first, so 1.5 still gives 101. A slider at 0.125 makes 12.5, rounds to
    // the even 12 and returns 13.
    return static_cast<std::int32_t>(
               roundHalfEven(static_cast<double>(std::clamp(slider, 0.0f, 1.0f)) * 100.0)) +
           1;
}

std::int64_t total(std::int32_t count, std::int32_t price) {
    return static_cast<std::int64_t>(count) * static_cast<std::int64_t>(price);
}

BuyCheck checkPurchase(std::int32_t count, std::int32_t price, std::int64_t money) {
    if (count < 1) return BuyCheck::nothing;
    // Exact money is enough: 3 items at 50 cost 150, so 149 leads to the bank and 150 sends.
    return money < total(count, price) ? BuyCheck::bank : BuyCheck::send;
}

CaseButtons caseButtons(std::int32_t owned, bool keyNeeded, std::int32_t keyCount, std::int32_t casePrice) {
    CaseButtons out;
    // A needed key counts only along with an owned case: owned 0 with 2 keys gives false, and the
    // pay button then offers the case if it has a price.
    out.hasKey = !keyNeeded || (owned >= 1 && keyCount > 0);
    out.open = out.hasKey && owned > 0;
    out.pay = (!out.hasKey || owned <= 0) && casePrice > 0;
    out.payIsPrice = owned < 1;
    out.payIsOpening = owned >= 1 && !out.hasKey;
    return out;
}

std::int32_t openingCharge(bool hasKey, float unboxPrice) {
    return hasKey ? 0 : static_cast<std::int32_t>(unboxPrice);
}

std::string reelChance(std::size_t count) {
    if (count == 0) return "0%";
    // 8 cells give 12.5, shown as "12%"; from 200 cells on the text is "0%".
    const double chance = roundHalfEven(100.0 / static_cast<double>(count));
    return fmt::format("{}%", static_cast<long long>(chance));
}

std::size_t stopCell(const std::vector<FastInventar>& cells, const FastInventar& prize) {
    auto it = std::find(cells.begin(), cells.end(), prize);
    // A missing prize and an empty list both give 0, so a caller must know that there are cells
    // before it uses the index.
    return it == cells.end() ? 0 : static_cast<std::size_t>(it - cells.begin());
}

std::string megaExpString(std::int32_t exp) {
    if (exp < 1000) return std::to_string(exp);
    static constexpr const char* kUnits[] = {"K", "M", "G"};
    int steps = 0;
    float value = static_cast<float>(exp);
    while (value >= 1000.0f) {
        // Rounding at each step can carry into the next unit: 999999 becomes 1000, goes round
        // again and reads "1 M".
        value = static_cast<float>(roundHalfEven(value / 1000.0f));
        ++steps;
    }
    return fmt::format("{} {}", static_cast<long long>(value), kUnits[std::min(steps, 3) - 1]);
}

std::string killRatio(std::int32_t kills, std::int32_t deaths) {
    const float r = deaths > 0 ? static_cast<float>(kills) / static_cast<float>(deaths) : 0.0f;
    return fmt::format("{:.2f}", r);
}

namespace {

std::int32_t readExp(const Json& v) {
    if (v.isInt()) {
        const std::int64_t n = v.asInt();
        return n >= INT32_MIN && n <= INT32_MAX ? static_cast<std::int32_t>(n) : 0;
    }
    if (v.isNumber()) {
        const double d = v.asNumber();
        // The range is checked before the cast, because converting a double that does not fit is
        // undefined. A fraction is dropped: 12.9 becomes 12.
        return std::isfinite(d) && d >= INT32_MIN && d <= INT32_MAX ? static_cast<std::int32_t>(d) : 0;
    }
    if (v.isString()) return typedCount(v.asString());
    return 0;
}

}  // namespace

std::vector<TopRecord> parseTop(std::string_view answer) {
    const Json root = Json::parse(answer);
    std::vector<TopRecord> out;
    const Json* data = root.isObject() ? root.find("data") : nullptr;
    if (!data || !data->isArray()) return out;
    for (const Json& row : data->items()) {
        if (!row.isObject() || !row.contains("name")) continue;
        TopRecord r;
        if (const Json* uid = row.find("uid")) r.uid = uid->asText();
        r.name = row.at("name").asText();
        if (const Json* exp = row.find("exp")) r.exp = readExp(*exp);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<TopRecord> topRows(std::vector<TopRecord> records) {
    // A stable sort keeps players with equal experience in the order they came; cutting afterwards
    // drops the lowest ones.
    std::stable_sort(records.begin(), records.end(),
                     [](const TopRecord& a, const TopRecord& b) { return a.exp > b.exp; });
    if (records.size() > kTopRows) records.resize(kTopRows);
    return records;
}

std::string medalOf(std::size_t place) {
    static constexpr const char* kMedals[] = {"miss_8", "miss_9", "miss_10"};
    return place >= 1 && place <= 3 ? kMedals[place - 1] : std::string();
}

}  // namespace vexa::shoprules
