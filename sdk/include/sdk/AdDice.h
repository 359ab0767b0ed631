#pragma once
// Decides, one load or show at a time, what a scripted ad format does next: first the scripted
// outcomes in order, then the fill rate on a seeded generator, so every run is reproducible.

#include <cstddef>
#include <random>

#include "sdk/SdkSettings.h"

namespace sdk {

class AdDice {
public:
    AdDice(const AdBehaviour& behaviour, uint64_t seed) : m_behaviour(behaviour), m_rng(seed) {}

    bool NextLoadFills() {
        if (m_loadIndex < m_behaviour.loadScript.size()) return m_behaviour.loadScript[m_loadIndex++];
        if (m_behaviour.fillRate >= 1.0) return true;
        if (m_behaviour.fillRate <= 0.0) return false;
        return std::uniform_real_distribution<double>(0.0, 1.0)(m_rng) < m_behaviour.fillRate;
    }
    bool NextShowFails() {
        if (m_showIndex < m_behaviour.showFailScript.size()) return m_behaviour.showFailScript[m_showIndex++];
        return false;
    }
    const AdBehaviour& Behaviour() const { return m_behaviour; }

private:
    AdBehaviour m_behaviour;
    std::mt19937_64 m_rng;
    size_t m_loadIndex = 0;
    size_t m_showIndex = 0;
};

}  // namespace sdk
