#pragma once
// Seeded deterministic pseudo-random generator (xoshiro128**, seeded through splitmix64). The same seed
// gives the same sequence on every machine, which headless runs and replays depend on. Global() is the
// process-wide instance that the app seeds from --seed; components that need their own stream make one.

#include <cstdint>
#include <span>
#include <utility>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }

    // Restarts the sequence: after Seed(s) the draws are the same as those of a new Random(s).
    void Seed(std::uint64_t seed);

    // Raw 32 random bits.
    std::uint32_t NextUInt();
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty (max <= min).
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [0, n); 0 for n <= 0.
    int Int(int n) { return Range(0, n); }
    // Uniform in [min, max], both ends included; the arguments may come in either order.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included (2^24 evenly spaced values).
    float Value();
    bool Bool() { return (NextUInt() >> 31) != 0; }

    // Uniform inside (or on) the unit sphere / circle, and uniform on the unit sphere's surface.
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Vector2 InsideUnitCircle();

    // Fisher-Yates shuffle; every order equally likely.
    template <class T>
    void Shuffle(std::span<T> items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) std::swap(items[i], items[Range(0, i + 1)]);
    }

    // The process-wide generator. Main thread only.
    static Random& Global();

private:
    std::uint32_t _state[4] = {};
};

}  // namespace platform
