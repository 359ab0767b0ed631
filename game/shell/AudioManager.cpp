/*
 * Plays one looping music track and several overlapping effects through audio sources added to a
 * carrier object. Init comes first: until it has filled the source references, the play, pause and
 * stop calls find nothing to act on. Effects given by name are looked up in a bounded list of
 * clips, then in the assets manager; music given by name goes straight to the assets manager. Each
 * channel's volume also gates playing: at 0 nothing new is started.
 */
#include "shell/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "shell/AppConst.h"
#include "shell/AssetsManager.h"
#include "shell/Globals.h"

namespace game {

// Static, so all managers share one list of named clips; Init leaves an existing list as it is.
std::unique_ptr<std::vector<MyAudio>> AudioManager::_audios;

AudioManager::AudioManager(engine::GameObject& carrier) : m_carrier(&carrier) {}

void AudioManager::Init() {
    if (!_audios) {
        _audios = std::make_unique<std::vector<MyAudio>>();
        _audios->reserve(_MAX_AUDIOS_LENGTH);
    }
    engine::GameObject* carrier = m_carrier.Get();
    if (!carrier) {
        engine::Log::Error(
            "AudioManager.Init: the object that carries the sound is gone; no sound will play");
        return;
    }
    m_listener = &carrier->AddComponent<engine::AudioListener>();
    engine::AudioSource& bg = carrier->AddComponent<engine::AudioSource>();
    bg.SetLoop(true);
    _bgSource = &bg;
    for (auto& source : _efSources) source = &carrier->AddComponent<engine::AudioSource>();
    // Set last, so that the values reach the sources just added; a volume chosen before Init is
    // replaced here.
    bgVolume(0.6f);
    efVolume(0.8f);
}

namespace {

// A value that is not a number is silence, never a volume the sources cannot take.
float ClampVolume(float value) {
    // NaN is tested first because std::clamp would hand it back unchanged: its comparisons with
    // NaN are false.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void AudioManager::bgVolume(float value) {
    _bgVolume = ClampVolume(value);
    if (engine::AudioSource* bg = _bgSource.Get()) bg->SetVolume(_bgVolume);
}

void AudioManager::efVolume(float value) {
    _efVolume = ClampVolume(value);
    for (auto& ref : _efSources)
        if (engine::AudioSource* source = ref.Get()) source->SetVolume(_efVolume);
}

AudioManager::Clip AudioManager::GetAudioClipFromLocal(std::string_view name) {
    AssetsManager* assets = Globals::Instance().assetsManager();
    if (!assets) return nullptr;
    std::string path(AppConst::SoundPath);
    path += name;
    // An entry of another kind under the path reads as empty: it is no sound.
    Clip clip = assets->GetAsset<engine::AudioClip>(path, true);
    if (!clip) {
        // A file that is there but does not decode has said so itself.
        engine::GameObject* carrier = m_carrier.Get();
        const auto* resources = carrier ? carrier->GetEngine().GetSystem<engine::Resources>() : nullptr;
        if (!resources || resources->Find<engine::AudioClip>(path).empty())
            engine::Log::ErrorF("Sound \"{}\" is missing: there is no Resources/{}.wav or .ogg", name, path);
    }
    return clip;
}

AudioManager::Clip AudioManager::GetAudioClip(std::string_view name) {
    if (!_audios) _audios = std::make_unique<std::vector<MyAudio>>();
    // A name whose clip failed to load is kept too, as an empty clip, so it is not looked up again
    // while it stays in the list.
    for (auto it = _audios->rbegin(); it != _audios->rend(); ++it)
        if (it->name == name) return it->audio;
    // Makes room by dropping the entry added first; a hit does not move an entry, so a sound in
    // constant use goes too when its turn comes.
    if (_audios->size() >= _MAX_AUDIOS_LENGTH) _audios->erase(_audios->begin());
    Clip clip = GetAudioClipFromLocal(name);
    _audios->push_back(MyAudio{std::string(name), clip});
    return clip;
}

void AudioManager::PlayBG(const Clip& clip) {
    engine::AudioSource* bg = _bgSource.Get();
    if (!bg) return;
    // The clip is set even at volume 0, so that PlayBG() can start it once the volume is up again.
    bg->SetClip(clip);
    if (_bgVolume > 0.0f) bg->Play();
}

void AudioManager::PlayBG(std::string_view name) {
    PlayBG(GetAudioClipFromLocal(name));
}

void AudioManager::PlayBG() {
    engine::AudioSource* bg = _bgSource.Get();
    if (bg && _bgVolume > 0.0f && bg->GetClip()) bg->Play();
}

void AudioManager::PauseBG() {
    if (engine::AudioSource* bg = _bgSource.Get()) bg->Pause();
}

void AudioManager::StopBG() {
    if (engine::AudioSource* bg = _bgSource.Get()) bg->Stop();
}

void AudioManager::ClearBG() {
    if (engine::AudioSource* bg = _bgSource.Get()) {
        bg->Stop();
        bg->SetClip(nullptr);
    }
}

void AudioManager::PlayEF(const Clip& clip) {
    if (_efVolume <= 0.0f) return;
    for (auto& ref : _efSources) {
        engine::AudioSource* source = ref.Get();
        // Takes the first idle source; with all of them busy the new effect is dropped and none is
        // cut short.
        if (!source || source->IsPlaying()) continue;
        source->SetClip(clip);
        source->Play();
        return;
    }
}

void AudioManager::PlayEF(std::string_view name) {
    // The clip is fetched before the volume is tested, so muted effects still fill the list.
    PlayEF(GetAudioClip(name));
}

void AudioManager::PauseEF() {
    for (auto& ref : _efSources)
        if (engine::AudioSource* source = ref.Get(); source && source->IsPlaying()) source->Pause();
}

void AudioManager::StopEF() {
    for (auto& ref : _efSources)
        if (engine::AudioSource* source = ref.Get(); source && source->IsPlaying()) source->Stop();
}

void AudioManager::ClearEF() {
    for (auto& ref : _efSources)
        if (engine::AudioSource* source = ref.Get()) {
            source->Stop();
            source->SetClip(nullptr);
        }
}

void AudioManager::PlayAll() {
    // Music only: effect sources are started by PlayEF alone.
    PlayBG();
}

void AudioManager::PauseAll() {
    PauseBG();
    PauseEF();
}

void AudioManager::StopAll() {
    StopBG();
    StopEF();
}

void AudioManager::ClearAll() {
    ClearBG();
    ClearEF();
}

}  // namespace game
