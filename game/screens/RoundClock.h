#pragma once
// The round's clock on the in-level screen: a bar under the level label that empties as the
// level's time runs out, with the whole seconds left written on it. It turns from green to
// amber at half time and to red, beating, in the last quarter, so a glance tells how long the
// hero must hold out. The level controller drives it: shown with each frame of a running round,
// left as it was when the round ends (time up shows it empty), hidden while the level waits
// for its first stroke and behind the result window.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class RoundClock : public engine::Component {
public:
    static constexpr float kAmberFrom = 0.5f;  // of the round left
    static constexpr float kRedFrom = 0.25f;
    static constexpr engine::Color kGreen{0.435f, 0.827f, 0.416f, 1.0f};
    static constexpr engine::Color kAmber{1.0f, 0.702f, 0.251f, 1.0f};
    static constexpr engine::Color kRed{1.0f, 0.353f, 0.31f, 1.0f};

    // `elapsed` seconds of a round of `total` seconds have gone.
    void Show(float elapsed, float total);
    void Hide();

    bool IsShown() const;
    // The part of the round still to play, 0 to 1, as last shown.
    float Left() const { return m_left; }

    // The fill's full width is its width as authored.
    engine::Ref<engine::RectTransform> fill;
    engine::Ref<engine::Text> label;

private:
    void Measure();

    bool m_measured = false;
    float m_fullWidth = 0.0f;
    float m_left = 1.0f;
};

}  // namespace game
