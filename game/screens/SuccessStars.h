#pragma once
// The grade on the success window: three stars that the window's animator pops in one after
// the other; those earned are gold, the rest stay dim, and each earned star lands with the star
// sound at its pop. A skipped level shows three dim stars and plays nothing.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class Text;
}

namespace game {

class SuccessStars : public engine::Component {
public:
    // When each star lands after the window opens: the "win" state's pops of StarL, StarM, StarR.
    static constexpr std::array<float, 3> kLandTimes{0.24f, 0.34f, 0.42f};
    static constexpr engine::Color kEarned{1.0f, 0.82f, 0.4f, 1.0f};
    static constexpr engine::Color kDim{0.42f, 0.43f, 0.52f, 1.0f};

    // Shows `earned` stars (0 to 3) from this frame on.
    void Show(int earned);
    int Earned() const { return m_earned; }
    // Stars whose sound has played since the last Show.
    int Landed() const { return m_landed; }

    void Update() override;

    // Left to right, set when the window is authored.
    engine::Ref<engine::Text> starL;
    engine::Ref<engine::Text> starM;
    engine::Ref<engine::Text> starR;

private:
    int m_earned = 0;
    int m_landed = 0;
    float m_time = 0.0f;
    bool m_running = false;
};

}  // namespace game
