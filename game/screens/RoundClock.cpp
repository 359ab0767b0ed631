/*
 * Draws what is left of a round as bar width, colour, number and beat, all worked out afresh from
 * the two times given to each Show; only the measured full width carries over.
 */
#include "screens/RoundClock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void RoundClock::Measure() {
    // The width is read once, before the first Show shrinks the bar; read later, a shrunken width
    // would count as full.
    if (m_measured) return;
    if (engine::RectTransform* rect = fill.Get()) {
        m_fullWidth = rect->GetSizeDelta().x;
        m_measured = true;
    }
}

void RoundClock::Show(float elapsed, float total) {
    Measure();
    engine::GameObject& self = GetGameObject();
    if (!self.ActiveSelf()) self.SetActive(true);
    // Keeps a total of 0 from dividing by zero.
    const float length = std::max(total, 1e-3f);
    m_left = std::clamp(1.0f - elapsed / length, 0.0f, 1.0f);
    const float secondsLeft = std::max(total - elapsed, 0.0f);

    // With 15 of 20 seconds gone, m_left is 0.25: not above kRedFrom, so the bar is red and the
    // beat begins.
    const engine::Color colour = m_left > kAmberFrom ? kGreen : m_left > kRedFrom ? kAmber : kRed;
    if (engine::RectTransform* rect = fill.Get()) {
        rect->SetSizeDelta({m_fullWidth * m_left, rect->GetSizeDelta().y});
        if (auto* image = rect->GetGameObject().GetComponent<engine::Image>()) image->SetColor(colour);
    }
    if (engine::Text* text = label.Get())
        text->SetText(std::to_string(static_cast<int>(std::ceil(secondsLeft))));
    // The last quarter beats twice a second.
    const float beat =
        m_left > kRedFrom || m_left <= 0.0f ? 0.0f : 0.06f * std::abs(std::sin(secondsLeft * 6.2832f));
    GetTransform().SetLocalScale({1.0f + beat, 1.0f + beat, 1.0f});
}

void RoundClock::Hide() {
    m_left = 1.0f;
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
}

bool RoundClock::IsShown() const {
    return GetGameObject().ActiveInHierarchy();
}

}  // namespace game
