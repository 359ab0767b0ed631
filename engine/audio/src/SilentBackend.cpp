/*
 * A back end that makes no sound and only tracks which voice numbers are in use. A voice stays
 * busy until Stop, so its owner has to time the clip's end.
 */
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {

class SilentBackend : public AudioBackend {
public:
    std::string Name() const override { return "silent"; }
    bool IsSilent() const override { return true; }
    int Start(const AudioClip&, bool, float) override {
        // The lowest free number is reused: with 0, 1 and 2 started and 1 stopped, the next Start
        // returns 1.
        for (size_t i = 0; i < m_busy.size(); ++i)
            if (!m_busy[i]) {
                m_busy[i] = true;
                return static_cast<int>(i);
            }
        m_busy.push_back(true);
        return static_cast<int>(m_busy.size() - 1);
    }
    void Stop(int voice) override {
        if (voice >= 0 && voice < static_cast<int>(m_busy.size())) m_busy[voice] = false;
    }
    void Pause(int) override {}
    void Resume(int) override {}
    void SetVolume(int, float) override {}
    int ActiveVoices() const override {
        int n = 0;
        for (bool b : m_busy) n += b ? 1 : 0;
        return n;
    }

private:
    std::vector<bool> m_busy;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend() {
    return std::make_unique<SilentBackend>();
}

}  // namespace engine
