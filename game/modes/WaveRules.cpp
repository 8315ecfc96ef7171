/*
 * Works out wave choices, counts, speeds and labels as plain functions: tables, numbers and random
 * draws come from the caller, and nothing is kept between calls. The kind pickers share one walk
 * in table order: remember a kind that qualifies, stop when its draw succeeds, and otherwise fall
 * back to the last one remembered. Table order therefore affects the odds. zombieWaveKinds builds
 * the list that zombieSpawnChoice walks and counts down in place.
 */
#include "game/modes/WaveRules.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

namespace vexa::modes {

namespace {

bool hasEntry(const WaveKind& kind, std::int32_t w) {
    return w >= 0 && static_cast<std::size_t>(w) < kind.waveCount.size();
}

// A wave before or past the table reads as 0, so callers can sum and compare without a bounds
// check of their own.
std::int32_t entry(const WaveKind& kind, std::int32_t w) {
    return hasEntry(kind, w) ? kind.waveCount[static_cast<std::size_t>(w)] : 0;
}

}  // namespace

std::optional<std::size_t> landingIndex(std::size_t pointCount, std::size_t drawn) {
    if (pointCount == 0) return std::nullopt;
    return std::min(drawn, pointCount - 1);
}

// An empty table also gives 0, so the caller must know the table has a row before indexing with
// the result.
std::size_t killCubeIndex(std::optional<std::int64_t> def, std::size_t tableSize) {
    if (!def || *def < 0 || static_cast<std::uint64_t>(*def) >= tableSize) return 0;
    return static_cast<std::size_t>(*def);
}

std::size_t royaleKind(const std::vector<WaveKind>& kinds, std::int32_t w, const Draw01& draw) {
    std::size_t choice = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (entry(kinds[i], w) < 1) continue;
        // Remembered before the draw, so failed draws still leave a valid kind. Three qualifying
        // kinds come out with chances 1/2, 1/4 and 1/4.
        choice = i;
        if (draw() < 0.5f) break;
    }
    return choice;
}

std::int32_t waveTotal(const std::vector<WaveKind>& kinds, std::int32_t w) {
    std::int32_t sum = 0;
    for (const WaveKind& kind : kinds) sum += entry(kind, w);
    return sum;
}

std::size_t survivalKind(const std::vector<WaveKind>& kinds, std::int32_t w, const Draw01& draw) {
    const std::int32_t total = waveTotal(kinds, w);
    std::size_t choice = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::int32_t count = entry(kinds[i], w);
        if (count < 1) continue;
        choice = i;
        // The share is of the whole wave, not of the kinds still to come: counts 1, 1 and 2 give
        // chances 0.25, 0.1875 and 0.5625.
        if (draw() < static_cast<float>(count) / static_cast<float>(total)) break;
    }
    return choice;
}

std::int32_t survivalLocalLimit(std::int32_t maxInGame, std::int32_t players) {
    return maxInGame / std::max(players, 1);
}

std::int32_t survivalWave(double elapsed, std::int32_t gameMaxTime) {
    if (gameMaxTime <= 0) return 0;
    // With gameMaxTime 600 a wave lasts 20 seconds, so 45 seconds elapsed is wave 2.
    return static_cast<std::int32_t>(std::floor(elapsed / (static_cast<double>(gameMaxTime) / 30.0)));
}

std::string standingLabel(std::int32_t ahead, std::size_t rows, std::int32_t gap) {
    return fmt::format("{}/{} ({}{})", ahead + 1, rows, gap >= 1 ? "+" : "", gap);
}

std::vector<WaveEntry> zombieWaveKinds(const std::vector<WaveKind>& kinds, std::int32_t w,
                                       const std::function<float(float, float)>& range) {
    std::vector<WaveEntry> out;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (entry(kinds[i], w) > 0) out.push_back({i, kinds[i].name, entry(kinds[i], w), kinds[i].prop});
    if (out.empty())
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (kinds[i].wave <= w) {
                const float f = range(0.1f, kinds[i].prop);
                // Rounding up keeps a small positive factor from giving no monsters: w = 4 and f =
                // 0.3 give ceil(1.5) = 2.
                out.push_back(
                    {i, kinds[i].name, static_cast<std::int32_t>(std::ceil((w + 1) * f)), kinds[i].prop});
            }
    // zombieSpawnChoice tries entries from the front, so this order decides who draws first; equal
    // shares keep their table order.
    std::stable_sort(out.begin(), out.end(),
                     [](const WaveEntry& a, const WaveEntry& b) { return a.prop > b.prop; });
    return out;
}

std::optional<std::size_t> zombieSpawnChoice(std::vector<WaveEntry>& wave, const Draw01& draw) {
    std::optional<std::size_t> choice;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        if (wave[i].cnt < 1) continue;
        choice = i;
        if (wave[i].prop > draw()) {
            --wave[i].cnt;
            break;
        }
    }
    return choice;
}

std::optional<std::size_t> hordeKind(const std::vector<WaveKind>& kinds, std::int32_t wave,
                                     const Draw01& draw) {
    std::optional<std::size_t> choice;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const auto& counts = kinds[i].waveCount;
        if (counts.empty()) continue;
        // Past its table a kind repeats its last entry: wave 7 with three entries reads entry 2.
        const std::int32_t w = std::min(wave, static_cast<std::int32_t>(counts.size()) - 1);
        if (w < 0 || counts[static_cast<std::size_t>(w)] <= 0) continue;
        choice = i;
        if (draw() > 0.5f) break;
    }
    return choice;
}

float killCubeSpeed(glm::vec3 from, glm::vec3 centre, float seconds) {
    if (seconds <= 0) return 0;
    return glm::distance(from, centre) / seconds;
}

}  // namespace vexa::modes
