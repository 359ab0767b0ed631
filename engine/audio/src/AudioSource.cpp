/*
 * Plays one main clip and a set of overlapping one-shots, each as a voice started in the
 * AudioSystem's back end. The source keeps its own clock for each voice: the system calls Advance
 * with the frame's time, and a voice ends when its position reaches the clip's length, without
 * asking the back end. Changes of volume, mute or pause go through RefreshOutput, which sends the
 * combined result to the active voices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Frame times summed in floating point land a hair short of a clip's end.
constexpr double kEndSlack = 1e-6;

}  // namespace

AudioSource::~AudioSource() {
    if (m_registered && m_system) m_system->Unregister(*this);
}

// Looks the system up once and registers the source with it, so that Advance and listener changes
// reach it. A null result is not remembered; the next call looks again.
AudioSystem* AudioSource::System() {
    if (!m_system) m_system = GetEngine().GetSystem<AudioSystem>();
    if (m_system && !m_registered) {
        m_system->Register(*this);
        m_registered = true;
    }
    return m_system;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves it playing; another clip ends the main voice and waits
    // for Play.
    if (clip == m_main.clip) return;
    EndVoice(m_main);
    m_main.clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == m_loop) return;
    m_loop = loop;
    // The back end learns of a loop only when a voice starts: restart where it is.
    if (m_main.active && m_system) {
        const double at = m_main.position;
        m_system->GetBackend().Stop(m_main.backendVoice);
        StartVoice(m_main, m_loop);
        m_main.position = at;
    }
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    RefreshOutput();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    RefreshOutput();
}

void AudioSource::Play() {
    if (!m_main.clip || m_main.clip->GetLength() <= 0) return;
    if (!IsActiveAndEnabled()) {
        Log::InfoF("AudioSource on \"{}\" can't play while it is disabled", GetName());
        return;
    }
    if (!System()) {
        Log::ErrorF("AudioSource on \"{}\" can't play: the engine has no AudioSystem", GetName());
        return;
    }
    // Play starts over from the beginning. Clearing the pause also lets held one-shots go on,
    // through the refresh below.
    EndVoice(m_main);
    m_paused = false;
    StartVoice(m_main, m_loop);
    RefreshOutput();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || clip->GetLength() <= 0 || !System()) return;
    auto free = std::find_if(m_oneShots.begin(), m_oneShots.end(), [](const Voice& v) { return !v.active; });
    // With every slot busy the new sound is dropped; those already playing are not cut off.
    if (free == m_oneShots.end()) return;
    free->clip = std::move(clip);
    free->volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
    StartVoice(*free, false);
    // Start takes no pause state, so this refresh is what holds the new voice if the source or the
    // listener is paused.
    RefreshOutput();
}

void AudioSource::Pause() {
    m_paused = true;
    RefreshOutput();
}

void AudioSource::UnPause() {
    m_paused = false;
    RefreshOutput();
}

void AudioSource::Stop() {
    EndVoice(m_main);
    for (Voice& v : m_oneShots) {
        EndVoice(v);
        v.clip.reset();
    }
    m_paused = false;
}

bool AudioSource::IsPlaying() const {
    if (m_paused) return false;
    if (m_main.active) return true;
    return std::any_of(m_oneShots.begin(), m_oneShots.end(), [](const Voice& v) { return v.active; });
}

int AudioSource::ActiveVoiceCount() const {
    int n = m_main.active ? 1 : 0;
    for (const Voice& v : m_oneShots) n += v.active ? 1 : 0;
    return n;
}

void AudioSource::OnEnable() {
    System();
    if (m_playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    // Clearing m_registered afterwards keeps the destructor from unregistering a second time.
    if (m_registered && m_system) m_system->Unregister(*this);
    m_registered = false;
}

// Needs a clip and a non-null m_system; callers check both first.
void AudioSource::StartVoice(Voice& voice, bool loop) {
    voice.active = true;
    voice.position = 0;
    voice.backendVoice = m_system->GetBackend().Start(*voice.clip, loop, OutputVolume(voice));
}

// Harmless on an idle voice. The clip stays, so the main voice can be played again; one-shot slots
// have theirs released by the callers.
void AudioSource::EndVoice(Voice& voice) {
    if (voice.active && m_system) m_system->GetBackend().Stop(voice.backendVoice);
    voice.active = false;
    voice.backendVoice = -1;
    voice.position = 0;
}

bool AudioSource::AdvanceVoice(Voice& voice, double seconds, bool loop) {
    if (!voice.active) return false;
    const double length = voice.clip->GetLength();
    voice.position += seconds;
    if (voice.position + kEndSlack < length) return true;
    if (loop) {
        // Carries the overshoot into the next round: with a length of 2 s, 1.99 + 0.02 gives 0.01.
        // Landing just short of the end makes the result slightly negative, hence the clamp to 0.
        voice.position = std::fmod(voice.position + kEndSlack, length) - kEndSlack;
        if (voice.position < 0) voice.position = 0;
        return true;
    }
    EndVoice(voice);
    return false;
}

void AudioSource::Advance(double seconds) {
    if (m_paused) return;
    AdvanceVoice(m_main, seconds, m_loop);
    for (Voice& v : m_oneShots)
        if (!AdvanceVoice(v, seconds, false) && !v.active) v.clip.reset();
}

float AudioSource::OutputVolume(const Voice& voice) const {
    // Mute gives volume 0 but leaves the voices running, so unmuting picks the sound up further
    // on.
    if (m_mute || !m_system) return 0.0f;
    return m_volume * voice.volumeScale * m_system->GetVolume();
}

void AudioSource::RefreshOutput() {
    if (!m_system) return;
    AudioBackend& backend = m_system->GetBackend();
    const bool hold = m_paused || m_system->IsPaused();
    auto apply = [&](Voice& v) {
        if (!v.active) return;
        backend.SetVolume(v.backendVoice, OutputVolume(v));
        if (hold)
            backend.Pause(v.backendVoice);
        else
            backend.Resume(v.backendVoice);
    };
    apply(m_main);
    for (Voice& v : m_oneShots) apply(v);
}

}  // namespace engine
