#pragma once
// Feedback on a finished line's contacts: when the line lands, or something strikes it, a short
// thud and a puff of dust where they met. A touch counts only when the two bodies meet at some
// speed: a line settling, rocking or resting on the ground makes no sound, so a landing is heard
// once. Two lines meeting are heard once, from the older line. Sounds go through the audio
// manager, so the sound switch silences them.

#include <cstddef>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class LineImpact : public engine::Component {
public:
    // Metres a second the bodies must close at for a touch to be heard.
    static constexpr float kMinSpeed = 0.8f;
    // After a heard touch, further touches of this line stay quiet for this long.
    static constexpr float kQuietTime = 0.15f;
    static constexpr std::string_view kDustEffect = "Prefabs/Particles/dust";
    static constexpr float kDustSeconds = 0.6f;
    // Dust clouds made ahead, for lines landing together.
    static constexpr size_t kDustReady = 8;

    // The thud and the dust are made ready before the line first lands.
    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Touches heard so far, for tools and tests.
    int Impacts() const { return m_impacts; }

private:
    double m_lastImpact = -1.0e9;
    int m_impacts = 0;
};

}  // namespace game
