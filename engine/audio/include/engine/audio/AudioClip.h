#pragma once
// A sound file (WAV or OGG Vorbis) loaded through Resources ("Sound/bgm" -> Sound/bgm.wav).
// The clip knows its length from the file's header, so the silent back end can tell how long a
// sound plays; the decoded samples belong to the back end that plays it.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Resources;

class AudioClip {
public:
    // Reads the header; logs and returns empty for a file that is not a readable WAV or OGG.
    static std::shared_ptr<AudioClip> LoadFromFile(const std::filesystem::path& file);

    // The file's name without its extension ("bgm").
    const std::string& GetName() const { return m_name; }
    const std::filesystem::path& GetFile() const { return m_file; }
    // Seconds.
    double GetLength() const { return m_length; }
    int GetFrequency() const { return m_frequency; }
    int GetChannels() const { return m_channels; }

private:
    std::string m_name;
    std::filesystem::path m_file;
    double m_length = 0;
    int m_frequency = 0;
    int m_channels = 0;
};

// Lets Resources::Load<AudioClip>(path) read "<path>.wav" or else "<path>.ogg".
void RegisterAudioClipLoader(Resources& resources);

}  // namespace engine
