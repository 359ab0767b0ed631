#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace engine {
namespace {

uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint64_t U64(const unsigned char* p) {
    return U32(p) | (uint64_t(U32(p + 4)) << 32);
}

struct Header {
    int frequency = 0;
    int channels = 0;
    double length = 0;
};

// RIFF: a "fmt " chunk (channels, rate, block size) and a "data" chunk whose size gives the
// frame count. `b` is the file's first bytes or all of it, `fileSize` its whole length; *more is
// set when the chunks go on past `b`.
const char* ReadWav(const std::vector<unsigned char>& b, uint64_t fileSize, Header& h, bool* more) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return "not a RIFF/WAVE file";
    const bool whole = b.size() >= fileSize;
    size_t at = 12;
    int blockAlign = 0;
    bool haveFormat = false;
    while (at + 8 <= b.size()) {
        const unsigned char* chunk = b.data() + at;
        const uint64_t size = U32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || at + 8 + size > b.size()) {
                if (!whole) break;
                return "its format chunk is cut short";
            }
            h.channels = U16(chunk + 10);
            h.frequency = static_cast<int>(U32(chunk + 12));
            blockAlign = U16(chunk + 20);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return "its data comes before its format";
            if (h.channels <= 0 || h.frequency <= 0 || blockAlign <= 0) return "its format is invalid";
            // A truncated file plays what it has.
            const uint64_t bytes = std::min<uint64_t>(size, fileSize - at - 8);
            h.length = static_cast<double>(bytes / blockAlign) / h.frequency;
            return nullptr;
        }
        at += 8 + size + (size & 1);
    }
    if (!whole) {
        *more = true;
        return nullptr;
    }
    return "it has no sound data";
}

// Ogg Vorbis: the identification header gives the rate and channels; the granule position of
// the last page is the number of samples per channel.
const char* ReadOgg(const std::vector<unsigned char>& b, Header& h) {
    const std::string_view all(reinterpret_cast<const char*>(b.data()), b.size());
    if (all.substr(0, 4) != "OggS") return "not an Ogg file";
    const size_t id = all.find("\x01vorbis");
    if (id == std::string_view::npos || id + 16 > b.size()) return "not an Ogg Vorbis file";
    h.channels = b[id + 11];
    h.frequency = static_cast<int>(U32(b.data() + id + 12));
    if (h.channels <= 0 || h.frequency <= 0) return "its format is invalid";
    const size_t last = all.rfind("OggS");
    if (last == std::string_view::npos || last + 14 > b.size()) return "its last page is cut short";
    const uint64_t granule = U64(b.data() + last + 6);
    if (granule == ~uint64_t{0}) return "its last page has no position";
    h.length = static_cast<double>(granule) / h.frequency;
    return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::ErrorF("Sound file \"{}\" couldn't be read: it can't be opened", file.string());
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = std::max<std::streamoff>(in.tellg(), 0);
    in.seekg(0, std::ios::beg);
    // Only the length is wanted here (the mixer reads the file itself when it plays): a WAV's
    // first bytes say it, unless its header is unusually long.
    auto read = [&](std::streamoff count) {
        std::vector<unsigned char> bytes(static_cast<size_t>(count));
        in.clear();
        in.seekg(0, std::ios::beg);
        in.read(reinterpret_cast<char*>(bytes.data()), count);
        bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        return bytes;
    };
    constexpr std::streamoff kWavHead = 4096;
    Header h;
    const std::string ext = file.extension().string();
    const char* fault = nullptr;
    if (ext == ".ogg") {
        fault = ReadOgg(read(size), h);
    } else {
        bool more = false;
        fault = ReadWav(read(std::min(size, kWavHead)), static_cast<uint64_t>(size), h, &more);
        if (more) fault = ReadWav(read(size), static_cast<uint64_t>(size), h, &more);
    }
    if (fault) {
        Log::ErrorF("Sound file \"{}\" couldn't be read: {}", file.string(), fault);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->m_name = file.stem().string();
    clip->m_file = file;
    clip->m_length = h.length;
    clip->m_frequency = h.frequency;
    clip->m_channels = h.channels;
    return clip;
}

void RegisterAudioClipLoader(Resources& resources) {
    resources.RegisterLoader<AudioClip>({".wav", ".ogg"}, &AudioClip::LoadFromFile);
}

}  // namespace engine
