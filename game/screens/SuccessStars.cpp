/*
 * Show colours all the stars at once and restarts the clock; Update then only plays the landing
 * sounds as their times pass, and goes idle after the last.
 */
#include "screens/SuccessStars.h"

#include <algorithm>

#include "actors/Feedback.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "shell/AppConst.h"

namespace game {

void SuccessStars::Show(int earned) {
    m_earned = std::clamp(earned, 0, 3);
    m_landed = 0;
    m_time = 0.0f;
    m_running = m_earned > 0;
    const engine::Ref<engine::Text>* row[] = {&starL, &starM, &starR};
    for (int i = 0; i < 3; ++i)
        if (engine::Text* star = row[i]->Get()) star->SetColor(i < m_earned ? kEarned : kDim);
}

void SuccessStars::Update() {
    if (!m_running) return;
    m_time += GetEngine().GetTime().deltaTime;
    // A loop because one long frame can pass several times: 0.35 s from the start lands two stars.
    while (m_landed < m_earned && m_time >= kLandTimes[static_cast<size_t>(m_landed)]) {
        ++m_landed;
        PlaySoundEffect(AppConst::starSound);
    }
    if (m_landed == m_earned) m_running = false;
}

}  // namespace game
