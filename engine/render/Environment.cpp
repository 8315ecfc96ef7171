/*
 * Computes how much of a surface shows through fog at a given distance, and serves the fixed table
 * of quality levels by clamped index.
 */
#include "engine/render/Environment.h"

#include <array>

namespace vexa {

float FogSettings::visibility(float distance) const {
    if (!enabled) return 1;
    distance = std::max(distance, 0.0f);
    switch (mode) {
        case FogMode::Linear:
            // An empty or reversed range becomes a hard edge at `start`, which also avoids
            // dividing by zero.
            if (end <= start) return distance < start ? 1.0f : 0.0f;
            // From 100 to 300, a distance of 150 leaves 150 / 200 = 0.75.
            return std::clamp((end - distance) / (end - start), 0.0f, 1.0f);
        case FogMode::Exponential:
            return std::exp(-density * distance);
        case FogMode::ExponentialSquared: {
            float d = density * distance;
            return std::exp(-d * d);
        }
    }
    return 1;
}

namespace {
constexpr std::array<QualityLevel, 3> levels{{
    {"Low", 0, 0.35f, 0},
    {"Medium", 2, 0.7f, 0},
    {"High", 4, 1.0f, 4},
}};
}  // namespace

int quality::count() { return static_cast<int>(levels.size()); }

const QualityLevel& quality::level(int index) {
    return levels[static_cast<std::size_t>(std::clamp(index, 0, count() - 1))];
}

}  // namespace vexa
