/*
 * Checks sound playback by counting frame time: the tests play clips of known length, advance the
 * engine in fixed steps and look at what is still playing. The AudioTest fixture writes its WAV
 * files to a temporary folder and uses the silent back end, so no device is needed. Its two clips
 * last 0.5 s and 0.2 s, which is five and two of the default 0.1 s frames; most expected numbers
 * follow from that. The AudioMixerTest cases cover the SDL_mixer back end and the fallback when no
 * device opens.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;

namespace {

// A mono 16-bit WAV of `frames` samples at 1000 Hz: lengths come out exact.
// `leadingChunk` bytes of a chunk the reader skips come before the format; `keptFrames` of the
// samples are written (fewer than `frames`: a file cut short).
void WriteWav(const std::filesystem::path& file, uint32_t frames, uint32_t rate = 1000,
              uint32_t leadingChunk = 0, uint32_t keptFrames = UINT32_MAX) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Writes the bytes in the machine's own order. WAV wants the low byte first, so this helper
    // relies on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // Counts everything after this field: 36 bytes of headers plus two per sample, so 1036 for 500
    // frames. A leading chunk adds its own 8-byte header and its body.
    u32(36 + frames * 2 + (leadingChunk ? 8 + leadingChunk : 0));
    out.write("WAVE", 4);
    if (leadingChunk) {
        out.write("LIST", 4);
        u32(leadingChunk);
        // RIFF pads chunks of odd length and no padding is written here, so leadingChunk has to be
        // even.
        const std::vector<char> skipped(leadingChunk, 'x');
        out.write(skipped.data(), static_cast<std::streamsize>(skipped.size()));
    }
    out.write("fmt ", 4);
    // The 16-byte PCM format block: uncompressed, one channel, rate, bytes per second, bytes per
    // frame, bits per sample. At 1000 Hz the bytes per second are 2000.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    // Declares all the samples even when fewer follow; that mismatch is what makes a file "cut
    // short". With 500 frames and 250 kept, it promises 1000 bytes and 500 are written.
    u32(frames * 2);
    std::vector<char> silence(std::min(frames, keptFrames) * 2, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

std::filesystem::path MakeTempDir() {
    // The counter separates tests within one process and the process id separates test runs going
    // on at once. The folder is still cleared first, since an earlier process may have had the
    // same id.
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("inkguard-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Resources");
    return dir;
}

class AudioTest : public ::testing::Test {
protected:
    AudioTest() : m_dir(MakeTempDir()), m_resources(m_engine.EmplaceSystem<engine::Resources>(m_dir)) {
        engine::RegisterAudioClipLoader(m_resources);
        WriteWav(m_dir / "Resources/Sound/half.wav", 500);
        WriteWav(m_dir / "Resources/Sound/short.wav", 200);
    }
    ~AudioTest() override {
        // The error_code overload doesn't throw on a file system error, which matters in a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    // Paths are relative to the Resources folder and leave out the extension: "Sound/half" is
    // Resources/Sound/half.wav. The result is null if the clip can't be read.
    std::shared_ptr<const AudioClip> Clip(const std::string& path) {
        return m_resources.Load<AudioClip>(path);
    }
    AudioSource& MakeSource(const std::string& clip = "Sound/half") {
        auto& src = m_engine.CreateGameObject("Speaker").AddComponent<AudioSource>();
        src.SetClip(Clip(clip));
        return src;
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) m_engine.Frame(dt);
    }

    // The order of these members matters. The log capture comes first, so it is there before the
    // engine starts and until after it ends; m_dir and m_engine must exist before m_resources is
    // made from them, and m_audio is added last.
    engine::LogCapture m_log;
    std::filesystem::path m_dir;
    engine::Engine m_engine;
    engine::Resources& m_resources;
    AudioSystem& m_audio = m_engine.EmplaceSystem<AudioSystem>(engine::AudioBackendKind::Silent);
};

TEST(AudioClipTest, TheCommittedSoundsAreShortMonoClips) {
    engine::Resources resources(INKGUARD_ASSETS_DIR);
    engine::RegisterAudioClipLoader(resources);
    for (const char* name : {"win", "screech", "spring", "wolf", "bee", "ballon", "gas", "boom", "axe",
                             "shot", "boomerang", "wind"}) {
        auto clip = resources.Load<AudioClip>(std::string("Sound/") + name);
        // Stops the test here, since the checks below dereference the clip.
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->GetName(), name);
        EXPECT_EQ(clip->GetFrequency(), 22050) << name;
        EXPECT_EQ(clip->GetChannels(), 1) << name;
        EXPECT_GE(clip->GetLength(), 0.2) << name;
        EXPECT_LE(clip->GetLength(), 1.5) << name;
    }
    auto bgm = resources.Load<AudioClip>("Sound/bgm");
    ASSERT_TRUE(bgm);
    EXPECT_NEAR(bgm->GetLength(), 8.0, 1e-3);
}

TEST_F(AudioTest, ClipLengthComesFromTheHeaderAndABadFileIsReported) {
    EXPECT_DOUBLE_EQ(Clip("Sound/half")->GetLength(), 0.5);
    std::ofstream(m_dir / "Resources/Sound/junk.wav") << "not a sound";
    // A file that isn't a WAV gives a null clip and exactly one error, naming the full path.
    EXPECT_FALSE(Clip("Sound/junk"));
    EXPECT_EQ(m_log.Errors(),
              std::vector<std::string>{"Sound file \"" + (m_dir / "Resources/Sound/junk.wav").string() +
                                       "\" couldn't be read: not a RIFF/WAVE file"});
}

// The length is read from the header alone, wherever in the file the sound data begins; a
// file cut short is as long as the samples it has.
TEST_F(AudioTest, ClipLengthWhereverTheDataBeginsAndForAFileCutShort) {
    struct Case {
        const char* name;
        uint32_t leadingChunk;
        uint32_t keptFrames;
        double length;
    };
    // The samples start at byte 44 in "head" but at byte 10052 in "longhead", so a reader that
    // looks only at the start of the file would miss them. In the short files the samples present
    // decide: 250 at 1000 Hz make 0.25 s, though the header declares 500.
    const Case cases[] = {
        {"head", 0, UINT32_MAX, 0.5},
        {"longhead", 10000, UINT32_MAX, 0.5},
        {"cutshort", 0, 250, 0.25},
        {"longcutshort", 6000, 100, 0.1},
    };
    for (const Case& c : cases) {
        WriteWav(m_dir / "Resources/Sound" / (std::string(c.name) + ".wav"), 500, 1000, c.leadingChunk,
                 c.keptFrames);
        const auto clip = Clip(std::string("Sound/") + c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_DOUBLE_EQ(clip->GetLength(), c.length) << c.name;
    }
    // A file cut short is accepted without an error.
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(AudioTest, ASoundPlaysForItsClipsLengthOfFrameTime) {
    AudioSource& src = MakeSource();
    src.Play();
    EXPECT_TRUE(src.IsPlaying());
    // Four frames reach 0.4 s with the sound still playing; the fifth reaches 0.5 s and ends it,
    // which also puts the time back to exactly zero.
    for (int frame = 1; frame <= 4; ++frame) {
        m_engine.Frame(0.1f);
        EXPECT_TRUE(src.IsPlaying()) << frame;
        EXPECT_NEAR(src.GetTime(), frame * 0.1f, 1e-5);
    }
    m_engine.Frame(0.1f);
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_EQ(src.GetTime(), 0.0f);
    EXPECT_EQ(m_audio.GetActiveVoiceCount(), 0);
}

TEST_F(AudioTest, SoundIgnoresTheTimeScale) {
    AudioSource& src = MakeSource();
    // A scale of zero stops scaled time, so the sound can end only if it follows unscaled time.
    m_engine.GetTime().timeScale = 0.0f;
    src.Play();
    Frames(5);
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(AudioTest, ALoopingSoundKeepsPlayingAndWrapsItsTime) {
    AudioSource& src = MakeSource();
    src.SetLoop(true);
    src.Play();
    // 1.2 s is two full passes of 0.5 s plus 0.2 s, which is the time expected below.
    Frames(12);
    EXPECT_TRUE(src.IsPlaying());
    EXPECT_NEAR(src.GetTime(), 0.2f, 1e-4);
    // Turning the loop off lets the current pass finish: from 0.2 s, two frames reach 0.4 s and
    // the third ends it.
    src.SetLoop(false);
    Frames(2);
    EXPECT_TRUE(src.IsPlaying());
    Frames(1);
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(AudioTest, PauseHoldsThePlaceStopStartsOver) {
    AudioSource& src = MakeSource();
    src.Play();
    Frames(2);
    src.Pause();
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_TRUE(src.IsPaused());
    // Long enough to end the clip twice over if pausing didn't hold it at 0.2 s.
    Frames(10);
    EXPECT_NEAR(src.GetTime(), 0.2f, 1e-5);
    src.UnPause();
    EXPECT_TRUE(src.IsPlaying());
    Frames(2);
    EXPECT_TRUE(src.IsPlaying());
    Frames(1);
    EXPECT_FALSE(src.IsPlaying());

    src.Play();
    Frames(2);
    src.Stop();
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_EQ(src.GetTime(), 0.0f);
    src.Play();  // from the start again
    // Had Stop kept the place at 0.2 s, the clip would end within these four frames.
    Frames(4);
    EXPECT_TRUE(src.IsPlaying());
}

TEST_F(AudioTest, OneShotsLayOverTheMainSoundAndEndOnTheirOwn) {
    AudioSource& src = MakeSource();
    src.PlayOneShot(Clip("Sound/short"));
    // A one-shot alone makes the source count as playing, without Play.
    EXPECT_TRUE(src.IsPlaying());
    EXPECT_EQ(src.ActiveVoiceCount(), 1);
    Frames(1);
    src.Play();
    src.PlayOneShot(Clip("Sound/short"), 0.5f);
    EXPECT_EQ(src.ActiveVoiceCount(), 3);
    Frames(1);  // the first one-shot has run its 0.2 s
    EXPECT_EQ(src.ActiveVoiceCount(), 2);
    // The second one-shot began a frame after the first, so it ends now and leaves just the main
    // sound.
    Frames(1);
    EXPECT_EQ(src.ActiveVoiceCount(), 1);
    src.Stop();
    src.PlayOneShot(Clip("Sound/short"));
    src.PlayOneShot(Clip("Sound/short"));
    // Stop ends one-shots as well as the main sound.
    src.Stop();
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_EQ(m_audio.GetActiveVoiceCount(), 0);
    // Two more than the limit: the count must stay at kMaxOneShots.
    for (int i = 0; i < AudioSource::kMaxOneShots + 2; ++i) src.PlayOneShot(Clip("Sound/short"));
    EXPECT_EQ(src.ActiveVoiceCount(), AudioSource::kMaxOneShots);
}

TEST_F(AudioTest, NothingPlaysWithoutAClip) {
    AudioSource& src = m_engine.CreateGameObject("Empty").AddComponent<AudioSource>();
    src.Play();
    src.PlayOneShot(nullptr);
    EXPECT_FALSE(src.IsPlaying());
    // Changing the clip stops what played.
    AudioSource& other = MakeSource();
    other.Play();
    other.SetClip(Clip("Sound/short"));
    EXPECT_FALSE(other.IsPlaying());
}

TEST_F(AudioTest, VolumeIsClampedAndScaledByTheListener) {
    AudioSource& src = MakeSource();
    struct Case {
        float set, stored;
    };
    // The last case leaves the volume at 0.6, which the output checks below build on.
    for (Case c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.6f, 0.6f}}) {
        src.SetVolume(c.set);
        EXPECT_FLOAT_EQ(src.GetVolume(), c.stored) << c.set;
    }
    auto& listener = m_engine.CreateGameObject("Ears").AddComponent<engine::AudioListener>();
    listener.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(m_audio.GetVolume(), 0.5f);
    // The source's 0.6 times the listener's 0.5.
    EXPECT_FLOAT_EQ(src.GetOutputVolume(), 0.3f);
    src.SetMute(true);
    EXPECT_FLOAT_EQ(src.GetOutputVolume(), 0.0f);
    src.SetMute(false);
    listener.SetEnabled(false);
    // A disabled listener no longer scales anything, so the source's own 0.6 comes through.
    EXPECT_FLOAT_EQ(src.GetOutputVolume(), 0.6f);
}

TEST_F(AudioTest, TheListenersPauseFreezesEverySource) {
    auto& listener = m_engine.CreateGameObject("Ears").AddComponent<engine::AudioListener>();
    AudioSource& a = MakeSource();
    AudioSource& b = MakeSource("Sound/short");
    a.Play();
    b.Play();
    Frames(1);
    listener.SetPause(true);
    Frames(10);
    // Unlike a source's own Pause, the listener's pause leaves IsPlaying true while the time
    // stands still.
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_NEAR(a.GetTime(), 0.1f, 1e-5);
    listener.SetPause(false);
    // Both clips go on from 0.1 s to 0.2 s, which is the end of the short one only.
    Frames(1);
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_TRUE(a.IsPlaying());
}

TEST_F(AudioTest, DisablingOrDestroyingASourceStopsIt) {
    AudioSource& a = MakeSource();
    AudioSource& b = MakeSource();
    // Looping rules out that the sound ends by itself, so only the deactivation can stop it.
    a.SetLoop(true);
    a.Play();
    b.Play();
    a.GetGameObject().SetActive(false);
    EXPECT_FALSE(a.IsPlaying());
    m_engine.Destroy(b.GetGameObject());
    // A frame is run before counting, to give the destruction time to take effect.
    Frames(1);
    EXPECT_EQ(m_audio.GetActiveVoiceCount(), 0);
    a.Play();  // not while its object is inactive
    EXPECT_FALSE(a.IsPlaying());
}

TEST_F(AudioTest, TemplatesMakeSourcesAndListeners) {
    auto& registry = m_engine.EmplaceSystem<engine::ComponentRegistry>();
    // The audio component types have to be in the registry before a template that names them is
    // instantiated.
    engine::RegisterAudioComponents(registry);
    auto tmpl = engine::Template::Parse("Prefabs/radio", R"({"components": [
        {"type": "AudioListener", "volume": 0.5},
        {"type": "AudioSource", "clip": "Sound/half", "loop": true, "volume": 0.8, "playOnAwake": true}]})");
    engine::GameObject* radio = engine::Instantiate(m_engine, *tmpl);
    ASSERT_NE(radio, nullptr);
    AudioSource* src = radio->GetComponent<AudioSource>();
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_TRUE(src->GetLoop());
    // The template's source volume of 0.8 times its listener's 0.5.
    EXPECT_FLOAT_EQ(src->GetOutputVolume(), 0.4f);

    auto bad = engine::Template::Parse(
        "Prefabs/mute", R"({"components": [{"type": "AudioSource", "clip": "Sound/nothing"}]})");
    // A missing clip makes the whole template fail with a null object, instead of yielding a
    // source that stays mute.
    EXPECT_EQ(engine::Instantiate(m_engine, *bad), nullptr);
    EXPECT_EQ(
        m_log.Errors(),
        std::vector<std::string>{
            "Template \"Prefabs/mute\" couldn't be instantiated: Prefabs/mute.json: "
            "object \"(root)\", component \"AudioSource\", field \"clip\": no sound \"Sound/nothing\""});
}

TEST(AudioMixerTest, TheMixerBackEndKeepsTheSameAccount) {
    // SDL's dummy driver opens a device that plays nowhere: the real back end, headless.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::LogCapture log;
    engine::Engine e;
    auto& resources = e.EmplaceSystem<engine::Resources>(INKGUARD_ASSETS_DIR);
    engine::RegisterAudioClipLoader(resources);
    auto& audio = e.EmplaceSystem<AudioSystem>(engine::AudioBackendKind::Mixer);
    // Without this stop, a fallback to the silent back end would let the rest pass without testing
    // the mixer.
    ASSERT_FALSE(audio.IsSilent()) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(audio.GetBackendName(), "SDL_mixer");
    auto& src = e.CreateGameObject("Speaker").AddComponent<AudioSource>();
    src.SetClip(resources.Load<AudioClip>("Sound/shot"));
    src.Play();
    src.PlayOneShot(resources.Load<AudioClip>("Sound/ballon"));
    EXPECT_EQ(audio.GetActiveVoiceCount(), 2);
    // Thirty frames of 1/60 s make half a second, which has to outlast both clips.
    for (int i = 0; i < 30; ++i) e.Frame(1.0f / 60.0f);
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_EQ(audio.GetActiveVoiceCount(), 0);
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

TEST(AudioMixerTest, AutomaticFallsBackToSilentWhenNoDeviceOpens) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    // Built while the variable names a driver that doesn't exist; the variable then goes back to
    // "dummy" so that later tests in this process can open a device.
    AudioSystem audio(engine::AudioBackendKind::Automatic);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(audio.IsSilent());
    EXPECT_EQ(audio.GetBackendName(), "silent");
    // The fallback is reported as information, and exactly once. The stop also guards the index
    // below.
    ASSERT_EQ(log.Infos().size(), 1u);
    // rfind from position 0 tests the start of the text only; what follows the bracket is left
    // open.
    EXPECT_EQ(log.Infos()[0].rfind("Audio device couldn't be opened (", 0), 0u) << log.Infos()[0];
}

}  // namespace
