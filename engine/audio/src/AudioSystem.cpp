/*
 * Keeps the registered sources in step with real frame time and with the listener in force. The
 * constructor settles on one back end, and the queries about sound go to it. Each frame moves the
 * sources on, while listener changes pass through Apply, which stores volume and pause and then
 * refreshes every registered source.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SdlBackends.h"

namespace engine {

AudioSystem::AudioSystem(AudioBackendKind kind) {
    if (kind != AudioBackendKind::Silent) {
        std::string whyNot = "the SDL back ends are not there";
        // Without SDL back ends openMixer is not called, so whyNot keeps its first text for the
        // log.
        if (const SdlBackends* sdl = GetSdlBackends()) m_backend = sdl->openMixer(whyNot);
        if (!m_backend) Log::InfoF("Audio device couldn't be opened ({}); sound is silent", whyNot);
    }
    if (!m_backend) m_backend = MakeSilentBackend();
    m_sources.reserve(64);
}

// Defined here because unique_ptr needs the complete AudioBackend to delete it.
AudioSystem::~AudioSystem() = default;

void AudioSystem::OnAttach(Engine& engine) {
    m_engine = &engine;
}

bool AudioSystem::IsSilent() const {
    return m_backend->IsSilent();
}
std::string AudioSystem::GetBackendName() const {
    return m_backend->Name();
}
int AudioSystem::GetActiveVoiceCount() const {
    return m_backend->ActiveVoices();
}

void AudioSystem::BeginFrame(float) {
    // No position moves during a pause, so sounds resume where they stopped.
    if (m_paused || !m_engine) return;
    // Sound runs on real time: slowing the game does not stretch it.
    const double dt = m_engine->GetTime().unscaledDeltaTime;
    if (dt <= 0) return;
    for (size_t i = 0; i < m_sources.size(); ++i) m_sources[i]->Advance(dt);
}

void AudioSystem::Register(AudioSource& source) {
    // A source listed twice would advance 0.04 s in a 0.02 s frame.
    if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end())
        m_sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(m_sources, &source);
}

void AudioSystem::SetListener(AudioListener* listener) {
    m_listener = listener;
    if (listener)
        Apply(listener->GetVolume(), listener->GetPause());
    else
        Apply(1.0f, false);
}

void AudioSystem::OnListenerChanged(AudioListener& listener) {
    if (m_listener == &listener) Apply(listener.GetVolume(), listener.GetPause());
}

// Forgetting a listener that is not in force changes nothing.
void AudioSystem::ForgetListener(AudioListener& listener) {
    if (m_listener == &listener) SetListener(nullptr);
}

void AudioSystem::Apply(float volume, bool paused) {
    // Both values are set first, so a source asking for them during its refresh gets the new ones.
    m_volume = volume;
    m_paused = paused;
    for (AudioSource* s : m_sources) s->RefreshOutput();
}

}  // namespace engine
