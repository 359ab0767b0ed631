#pragma once
// Plays the AudioSources. Two back ends: SDL_mixer for real sound, and a silent one for headless
// runs and tests. Both share one account of what plays: every source's position advances by
// the real (unscaled) frame time, a sound that is not looping ends once its clip's length has
// passed and a looping one goes on, so "is this source playing" reads the same either way.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class AudioBackend;
class AudioListener;
class AudioSource;
class Engine;

enum class AudioBackendKind {
    Automatic,  // SDL_mixer when the audio device opens, else silent
    Silent,
    Mixer,  // SDL_mixer, falling back to silent (logged) when the device does not open
};

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(AudioBackendKind kind = AudioBackendKind::Automatic);
    ~AudioSystem() override;

    void OnAttach(Engine& engine) override;
    void BeginFrame(float dt) override;

    bool IsSilent() const;
    // "silent" or "SDL_mixer".
    std::string GetBackendName() const;

    // Set by the active AudioListener; 1 and not paused without one.
    float GetVolume() const { return m_volume; }
    bool IsPaused() const { return m_paused; }
    // Voices the back end plays right now (main sounds and one-shots).
    int GetActiveVoiceCount() const;

    // ---- for AudioSource and AudioListener
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void SetListener(AudioListener* listener);
    void OnListenerChanged(AudioListener& listener);
    void ForgetListener(AudioListener& listener);
    AudioBackend& GetBackend() { return *m_backend; }

private:
    void Apply(float volume, bool paused);

    Engine* m_engine = nullptr;
    std::unique_ptr<AudioBackend> m_backend;
    std::vector<AudioSource*> m_sources;
    AudioListener* m_listener = nullptr;
    float m_volume = 1.0f;
    bool m_paused = false;
};

}  // namespace engine
