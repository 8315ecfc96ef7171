#pragma once

// The pure rules of battle royale, survival and the two wave controllers, kept apart from the
// scene so that they can be tested alone.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace vexa::modes {

/// One monster kind as the wave rules see it: its first wave, share and per-wave counts.
struct WaveKind {
    std::string name;
    std::int32_t wave = 0;
    float prop = 0;
    std::vector<std::int32_t> waveCount;
};

/// A uniform draw in [0, 1).
using Draw01 = std::function<float()>;

/// The landing pick: the drawn index among the points sorted by distance (0 to `near` inclusive),
/// kept on the last point when it would name one past it. None without any point.
std::optional<std::size_t> landingIndex(std::size_t pointCount, std::size_t drawn);

/// The zone's start point for the room property "def": a value missing or outside the table
/// counts as 0.
std::size_t killCubeIndex(std::optional<std::int64_t> def, std::size_t tableSize);

/// Battle royale's choice of a kind for wave w: a kind qualifies with an entry w of at least 1;
/// the walk stops at a qualifying kind whose draw is below 0.5, else takes the last qualifying
/// one, else index 0.
std::size_t royaleKind(const std::vector<WaveKind>& kinds, std::int32_t w, const Draw01& draw);

/// The sum of `waveCount[w]` over the kinds that have that entry.
std::int32_t waveTotal(const std::vector<WaveKind>& kinds, std::int32_t w);

/// Survival's choice of a kind for wave w: a qualifying kind wins when its draw is below its share
/// of the wave; else the last qualifying kind, else index 0. The wave number is not clamped.
std::size_t survivalKind(const std::vector<WaveKind>& kinds, std::int32_t w, const Draw01& draw);

/// Survival's own share of the room's monsters; a table not yet filled counts as one player.
std::int32_t survivalLocalLimit(std::int32_t maxInGame, std::int32_t players);

/// The thirtieth of the clock that the elapsed time falls in.
std::int32_t survivalWave(double elapsed, std::int32_t gameMaxTime);

/// The standing label "{place}/{rows} ({gap})", the gap with a leading "+" from 1 on.
std::string standingLabel(std::int32_t ahead, std::size_t rows, std::int32_t gap);

/// One kind of the running zombie wave.
struct WaveEntry {
    std::size_t id = 0;
    std::string prefabName;
    std::int32_t cnt = 0;
    float prop = 0;
};

/// The kinds of zombie wave w: those with an entry w above 0, else (the fallback) those whose
/// first wave has come, with counts growing with w; the highest share first.
std::vector<WaveEntry> zombieWaveKinds(const std::vector<WaveKind>& kinds, std::int32_t w,
                                       const std::function<float(float, float)>& range);

/// The zombie spawn walk: a kind with `cnt` of at least 1 becomes the choice and wins when its
/// share beats the draw, which lowers its count. None when nothing has a count left.
std::optional<std::size_t> zombieSpawnChoice(std::vector<WaveEntry>& wave, const Draw01& draw);

/// The horde's choice for its wave: per kind the wave entry min(wave, last); a kind with no
/// entries does not qualify; the walk stops at a qualifying kind whose draw is above 0.5.
std::optional<std::size_t> hordeKind(const std::vector<WaveKind>& kinds, std::int32_t wave,
                                     const Draw01& draw);

/// The zone's speed: it reaches the centre when the clock runs out.
float killCubeSpeed(glm::vec3 from, glm::vec3 centre, float seconds);

}  // namespace vexa::modes
