/*
 * Passes a listener's volume and pause to the AudioSystem, and makes it the current listener when
 * enabled. Without an AudioSystem the values are just stored.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioListener::SetVolume(float volume) {
    // std::clamp would let NaN through, as its comparisons with NaN are false.
    m_volume = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    if (auto* s = GetEngine().GetSystem<AudioSystem>()) s->OnListenerChanged(*this);
}

void AudioListener::SetPause(bool pause) {
    m_pause = pause;
    if (auto* s = GetEngine().GetSystem<AudioSystem>()) s->OnListenerChanged(*this);
}

void AudioListener::OnEnable() {
    if (auto* s = GetEngine().GetSystem<AudioSystem>()) s->SetListener(this);
}

void AudioListener::OnDisable() {
    if (auto* s = GetEngine().GetSystem<AudioSystem>()) s->ForgetListener(*this);
}

}  // namespace engine
