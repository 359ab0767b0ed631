/*
 * Plays audio clips on a fixed pool of SDL_mixer channels. A voice is simply the channel's index:
 * Start hands one out, and the other calls take it back and ignore an index that isn't held.
 * Decoded chunks are cached by file path until the back end is destroyed. The audio subsystem and
 * the device have to be open before the object is made, and its destructor closes both.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <vector>

#include "Host.h"
#include "MixerBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

class MixerBackend : public AudioBackend {
public:
    MixerBackend() : m_busy(kChannels, false) { Mix_AllocateChannels(kChannels); }
    ~MixerBackend() override {
        // Playback stops before the chunks it reads are freed, and the device closes after them.
        Mix_HaltChannel(-1);
        for (auto& [file, chunk] : m_chunks)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string Name() const override { return "SDL_mixer"; }
    bool IsSilent() const override { return false; }

    int Start(const AudioClip& clip, bool loop, float volume) override {
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk) return -1;
        // Channels are ours to hand out: a channel is never reused while a source holds it,
        // so stopping a voice never cuts another sound.
        for (int i = 0; i < kChannels; ++i) {
            if (m_busy[i]) continue;
            Mix_Volume(i, ToMixer(volume));
            if (Mix_PlayChannel(i, chunk, loop ? -1 : 0) < 0) return -1;
            // Only Stop clears this flag, so a one-shot sound that has played out still holds its
            // channel until Stop is called.
            m_busy[i] = true;
            return i;
        }
        return -1;
    }
    void Stop(int voice) override {
        if (!Valid(voice)) return;
        Mix_HaltChannel(voice);
        m_busy[voice] = false;
    }
    void Pause(int voice) override {
        if (Valid(voice)) Mix_Pause(voice);
    }
    void Resume(int voice) override {
        if (Valid(voice)) Mix_Resume(voice);
    }
    void SetVolume(int voice, float volume) override {
        if (Valid(voice)) Mix_Volume(voice, ToMixer(volume));
    }
    int ActiveVoices() const override {
        int n = 0;
        for (bool b : m_busy) n += b ? 1 : 0;
        return n;
    }

private:
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.3 becomes 38.9 and is cut to
    // 38.
    static int ToMixer(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }
    bool Valid(int voice) const { return voice >= 0 && voice < kChannels && m_busy[voice]; }

    Mix_Chunk* ChunkOf(const AudioClip& clip) {
        const std::string key = clip.GetFile().string();
        auto it = m_chunks.find(key);
        if (it != m_chunks.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
        // A file that won't decode is reported once and stays silent.
        if (!chunk) HostLog::ErrorF("Sound \"{}\" couldn't be decoded: {}", key, Mix_GetError());
        // A null chunk is stored as well, so the next Start of that file returns -1 without
        // loading or logging again.
        m_chunks.emplace(key, chunk);
        return chunk;
    }

    std::vector<bool> m_busy;
    std::map<std::string, Mix_Chunk*> m_chunks;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        whyNot = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    return std::make_unique<MixerBackend>();
}

}  // namespace engine
