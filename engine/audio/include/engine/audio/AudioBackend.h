#pragma once
// What the AudioSystem asks of a back end. Voices are small integers the back end hands out;
// the system keeps the account of what plays and for how long.

#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string Name() const = 0;
    virtual bool IsSilent() const = 0;
    // A voice, or -1 when the clip can't sound (no free voice, undecodable file).
    virtual int Start(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual int ActiveVoices() const = 0;
};

std::unique_ptr<AudioBackend> MakeSilentBackend();

}  // namespace engine
