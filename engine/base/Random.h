#pragma once

#include <cstdint>
#include <span>
#include <string>

#include <glm/glm.hpp>

namespace vexa {

/// A seeded source of random numbers that gives the same sequence for the same seed on every
/// platform: integer arithmetic only, and no library distributions. Not for secrets.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);

    /// 32 random bits.
    std::uint32_t next();
    /// A whole number in 0 .. bound-1, unbiased; 0 when bound is 0.
    std::uint32_t below(std::uint32_t bound);

    /// A float in 0..1, both ends included.
    float value();
    /// A float between lo and hi, both ends included (either order).
    float range(float lo, float hi);
    /// A whole number from lo up to but excluding hi; lo when the range is empty (hi <= lo).
    int range(int lo, int hi);

    /// A point on the surface of the unit sphere.
    glm::vec3 onUnitSphere();
    /// A point inside the unit sphere, its surface included.
    glm::vec3 insideUnitSphere();

private:
    std::uint32_t state_[4];
};

/// Fills the buffer from the operating system's secure source (or the browser's). Throws
/// std::runtime_error when the source fails; it never falls back to a weaker one.
void secureRandomBytes(std::span<std::uint8_t> out);
/// `bytes` secure random bytes as lower-case hexadecimal.
std::string secureRandomHex(std::size_t bytes);

}  // namespace vexa
