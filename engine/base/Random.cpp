/*
 * Provides two unrelated sources of randomness. The seeded generator expands a 64-bit seed into
 * four state words, and its floats, ranges and sphere points all draw on next() through below().
 * Each draw advances that shared state, so adding, removing or reordering calls changes all later
 * results for a seed. The secure functions keep no state here and ask the operating system every
 * time.
 */
#include "engine/base/Random.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <sys/random.h>
#include <unistd.h>

namespace vexa {
namespace {

// Advances x through the reference, so consecutive calls give different words; setSeed() relies on
// this to fill 128 bits of state from a 64-bit seed, even from seed 0.
std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// 2^24: every float from 0 to 1 in steps of 2^-24 is exact.
constexpr std::uint32_t floatSteps = 1u << 24;

}  // namespace

void Random::setSeed(std::uint64_t seed) {
    std::uint64_t x = seed;
    std::uint64_t a = splitMix(x), b = splitMix(x);
    state_[0] = static_cast<std::uint32_t>(a);
    state_[1] = static_cast<std::uint32_t>(a >> 32);
    state_[2] = static_cast<std::uint32_t>(b);
    state_[3] = static_cast<std::uint32_t>(b >> 32);
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;  // the one stuck state
}

// xoshiro128**: small, fast and well distributed.
std::uint32_t Random::next() {
    // The result is taken from the state before it is stirred. The order of the steps below
    // defines the sequence, so changing it changes what every seed produces.
    std::uint32_t result = rotl(state_[1] * 5, 7) * 9;
    std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 11);
    return result;
}

std::uint32_t Random::below(std::uint32_t bound) {
    if (bound == 0) return 0;
    // Multiply-and-shift with rejection of the few values that would bias the low results.
    std::uint64_t m = static_cast<std::uint64_t>(next()) * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        // Unsigned wrap-around makes this 2^32 mod bound. For bound 6 it is 4, so products whose
        // low half is 0 to 3 are redrawn, leaving each result the same number of inputs. The
        // division is reached only when low < bound, which is rare for small bounds.
        std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(next()) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

// The + 1 makes 2^24 itself a possible step, so 1.0 can come out.
float Random::value() { return static_cast<float>(below(floatSteps + 1)) / static_cast<float>(floatSteps); }

float Random::range(float lo, float hi) {
    std::uint32_t step = below(floatSteps + 1);
    if (step == floatSteps) return hi;  // exactly, whatever rounding the blend would do
    return lo + (hi - lo) * (static_cast<float>(step) / static_cast<float>(floatSteps));
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Subtracting in 64 bits avoids int overflow: from -2147483648 to 2147483647 the span is
    // 4294967295, which still fits 32 unsigned bits.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(static_cast<std::int64_t>(lo) + below(span));
}

glm::vec3 Random::insideUnitSphere() {
    // Rejection from the cube: no trigonometry, so every platform gives the same points.
    for (;;) {
        glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        float squared = glm::dot(p, p);
        // Points very near the centre are redrawn too, since dividing by a tiny length would
        // magnify rounding, and at zero it would divide by zero. Dropping the corners of the cube
        // keeps the directions even.
        if (squared <= 1.0f && squared > 1e-4f) return p / std::sqrt(squared);
    }
}

void secureRandomBytes(std::span<std::uint8_t> out) {
    // getentropy serves at most 256 bytes a call, on Linux and in the browser alike.
    constexpr std::size_t chunk = 256;
    for (std::size_t at = 0; at < out.size(); at += chunk) {
        // The last piece may be shorter: 600 bytes are fetched as 256, 256 and 88. An empty buffer
        // makes no call.
        std::size_t n = std::min(chunk, out.size() - at);
        if (getentropy(out.data() + at, n) != 0) {
            throw std::runtime_error(std::string("secure random source failed: ") + std::strerror(errno));
        }
    }
}

std::string secureRandomHex(std::size_t bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::vector<std::uint8_t> raw(bytes);
    secureRandomBytes(raw);
    std::string out;
    out.reserve(bytes * 2);
    for (std::uint8_t b : raw) {
        // High half first, so the byte 0x0F becomes "0f" and each byte gives exactly two digits.
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace vexa
