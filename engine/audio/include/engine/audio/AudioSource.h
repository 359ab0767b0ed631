#pragma once
// A sound emitter on a GameObject: one main sound (clip, loop) and any number of one-shots laid
// over it (up to kMaxOneShots at once; more are dropped). Disabling or destroying it stops it.

#include <array>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    static constexpr int kMaxOneShots = 8;

    ~AudioSource() override;

    // Changing the clip stops the main sound.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& GetClip() const { return m_main.clip; }
    bool GetLoop() const { return m_loop; }
    void SetLoop(bool loop);
    // 0..1, clamped.
    float GetVolume() const { return m_volume; }
    void SetVolume(float volume);
    bool GetMute() const { return m_mute; }
    void SetMute(bool mute);
    // Plays the clip whenever the source is enabled.
    bool GetPlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }

    // From the start of the clip; also lifts a pause. Nothing happens without a clip.
    void Play();
    void Pause();
    void UnPause();
    // The main sound and every one-shot.
    void Stop();
    // Plays `clip` once over whatever plays, at volume * volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    // Something of this source sounds; a paused source is not playing.
    bool IsPlaying() const;
    bool IsPaused() const { return m_paused; }
    // The main sound's volume as heard: volume x the listener's volume, 0 when muted.
    float GetOutputVolume() const { return OutputVolume(m_main); }
    // Seconds into the main sound.
    float GetTime() const { return static_cast<float>(m_main.position); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- for AudioSystem
    void Advance(double seconds);
    void RefreshOutput();
    int ActiveVoiceCount() const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;
        float volumeScale = 1.0f;
        int backendVoice = -1;
        bool active = false;
    };

    AudioSystem* System();
    void StartVoice(Voice& voice, bool loop);
    void EndVoice(Voice& voice);
    bool AdvanceVoice(Voice& voice, double seconds, bool loop);
    float OutputVolume(const Voice& voice) const;

    AudioSystem* m_system = nullptr;
    bool m_registered = false;
    Voice m_main;
    std::array<Voice, kMaxOneShots> m_oneShots;
    bool m_loop = false;
    float m_volume = 1.0f;
    bool m_mute = false;
    bool m_playOnAwake = false;
    bool m_paused = false;
};

}  // namespace engine
