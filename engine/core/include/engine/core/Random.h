#pragma once
// The engine's one seeded random generator. Same seed, same sequence, on every platform: the
// mapping from raw bits to ranges is ours, not the standard library's.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed) { m_engine.seed(seed); }

    // [0, 1]
    float Value();
    // [min, max], either order.
    float Range(float min, float max);
    // [min, max); min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    uint64_t NextBits() { return m_engine(); }

private:
    std::mt19937_64 m_engine;
};

}  // namespace engine
