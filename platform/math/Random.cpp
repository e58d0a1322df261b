// xoshiro128** generator with splitmix64 seeding, and the bounded draws built on it.

#include "platform/math/Random.h"

#include "platform/math/Mathf.h"

namespace platform {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::Seed(std::uint64_t seed) {
    // splitmix64 spreads any seed (0 and small integers included) over the whole state.
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix64(x);
    std::uint64_t b = SplitMix64(x);
    _state[0] = static_cast<std::uint32_t>(a);
    _state[1] = static_cast<std::uint32_t>(a >> 32);
    _state[2] = static_cast<std::uint32_t>(b);
    _state[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would only ever produce zeros.
    if ((_state[0] | _state[1] | _state[2] | _state[3]) == 0) _state[0] = 1;
}

std::uint32_t Random::NextUInt() {
    std::uint32_t result = Rotl(_state[1] * 5u, 7) * 9u;
    std::uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift with rejection of the few low products that would bias the result (Lemire's method).
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(m >> 32));
}

float Random::Value() {
    // The top 24 bits fit a float exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    float v = Value();
    // Weighted sum rather than min + (max - min) * v: max - min overflows to infinity for very wide ranges.
    float r = min * (1.0f - v) + max * v;
    // Rounding can still step a hair outside the range; the ends are promised inclusive, no more.
    return Mathf::Clamp(r, Mathf::Min(min, max), Mathf::Max(min, max));
}

Vector3 Random::InsideUnitSphere() {
    // Rejection from the cube keeps the density uniform; about half the draws are accepted.
    for (;;) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 p = InsideUnitSphere();
        float sqr = p.SqrMagnitude();
        // Points too near the centre would amplify rounding into a biased direction.
        if (sqr > 1e-4f) return p / std::sqrt(sqr);
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Random& Random::Global() {
    static Random instance;
    return instance;
}

}  // namespace platform
