#pragma once
// Background music on one looping source and short effects on three effect sources, with one
// volume per group. The sources and the listener live on the carrier (the persistent entry
// object), so music carries on across the scene change. Clips come from the assets manager
// under "Sound/<name>"; a small list of recently used names sits in front of it.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "shell/ManagerBase.h"
#include "shell/MyAudio.h"

namespace engine {
class AudioListener;
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class AudioManager : public ManagerBase {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    static constexpr size_t _MAX_AUDIOS_LENGTH = 10;

    explicit AudioManager(engine::GameObject& carrier);

    // Adds the listener, the music source (looping) and the three effect sources to the
    // carrier; music at 0.6, effects at 0.8.
    void Init() override;
    void Depose() override {}

    float bgVolume() const { return _bgVolume; }
    float efVolume() const { return _efVolume; }
    // Clamped to 0..1 and applied at once.
    void bgVolume(float value);
    void efVolume(float value);

    // "Sound/<name>" through the assets manager (cached); null when missing or not a clip.
    Clip GetAudioClipFromLocal(std::string_view name);
    // Through the clip cache of recent names; a miss is remembered as an empty clip.
    Clip GetAudioClip(std::string_view name);

    void PlayBG(const Clip& clip);
    // Bypasses the clip cache.
    void PlayBG(std::string_view name);
    // Resumes the current music clip.
    void PlayBG();
    void PauseBG();
    void StopBG();
    void ClearBG();

    // On the first effect source that is not playing; dropped when all three are busy.
    void PlayEF(const Clip& clip);
    void PlayEF(std::string_view name);
    void PauseEF();
    void StopEF();
    void ClearEF();

    // Music only: paused effects stay paused.
    void PlayAll();
    void PauseAll();
    void StopAll();
    void ClearAll();

    engine::AudioSource* GetBgSource() const { return _bgSource.Get(); }
    engine::AudioSource* GetEfSource(size_t index) const {
        return index < _efSources.size() ? _efSources[index].Get() : nullptr;
    }
    engine::AudioListener* GetListener() const { return m_listener.Get(); }

    // The process-wide clip cache, oldest first; null before the first Init.
    static const std::vector<MyAudio>* GetAudios() { return _audios.get(); }
    // Tests only: forgets the process-wide clip cache.
    static void ResetAudiosForTests() { _audios.reset(); }

private:
    static std::unique_ptr<std::vector<MyAudio>> _audios;

    engine::Ref<engine::GameObject> m_carrier;
    engine::Ref<engine::AudioListener> m_listener;
    engine::Ref<engine::AudioSource> _bgSource;
    std::array<engine::Ref<engine::AudioSource>, 3> _efSources;
    float _bgVolume = 1.0f;
    float _efVolume = 1.0f;
};

}  // namespace game
