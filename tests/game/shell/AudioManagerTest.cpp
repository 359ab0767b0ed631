/*
 * Drives the AudioManager through its sources: one looping music source and three effect sources
 * on the entry object. A sound name is looked up in a clip list shared by all managers, then in
 * the assets manager, and the clip found is put on a source. Apart from the scene change, the
 * tests run no frames of their own, so they see the state right after each call and clips do not
 * run out in between. Several counts rely on the shared list being empty when a test starts.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "shell/AssetsManager.h"
#include "shell/AudioManager.h"

namespace game::test {
namespace {

// The packaged clips are a few hundred milliseconds and longer; frames here are short.
class AudioManagerTest : public ShellFixture {
protected:
    AudioManager& Audio() { return *G().audioManager(); }
    engine::AudioSource& Ef(size_t i) { return *Audio().GetEfSource(i); }
    engine::AudioSource& Bg() { return *Audio().GetBgSource(); }
    // A source without a clip gives an empty name, so a comparison fails cleanly instead of
    // dereferencing null.
    std::string ClipName(engine::AudioSource& s) { return s.GetClip() ? s.GetClip()->GetName() : ""; }
};

TEST_F(AudioManagerTest, InitPutsTheListenerAndFourSourcesOnTheEntryObject) {
    engine::GameObject& carrier = m_main->GetGameObject();
    std::vector<engine::AudioSource*> sources;
    carrier.GetComponents<engine::AudioSource>(sources);
    ASSERT_EQ(sources.size(), 4u);
    EXPECT_NE(carrier.GetComponent<engine::AudioListener>(), nullptr);
    // The order of the components is part of the check: the music source comes first, then effect
    // sources 0 to 2, so sources[i + 1] is Ef(i).
    EXPECT_EQ(sources[0], &Bg());
    EXPECT_TRUE(Bg().GetLoop());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sources[i + 1], &Ef(i));
        EXPECT_FALSE(Ef(i).GetLoop());
        EXPECT_FLOAT_EQ(Ef(i).GetVolume(), 0.8f);
    }
    EXPECT_FLOAT_EQ(Audio().bgVolume(), 0.6f);
    EXPECT_FLOAT_EQ(Bg().GetVolume(), 0.6f);
    EXPECT_NE(AudioManager::GetAudios(), nullptr);
}

// Both setters must pass the new volume on to their existing sources in the same call, since no
// frame runs before the checks.
TEST_F(AudioManagerTest, VolumesAreClampedAndAppliedAtOnce) {
    struct Case {
        float set;
        float stored;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with both bounds, so an ordinary clamp would let it through; it has to be
    // stored as 0. The infinities land on the nearer bound, and 0.3 shows that a value in range is
    // left as it is.
    for (const Case c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.3f, 0.3f}, Case{nan, 0.0f},
                         Case{1.0f, 1.0f}, Case{-inf, 0.0f}, Case{inf, 1.0f}}) {
        Audio().efVolume(c.set);
        Audio().bgVolume(c.set);
        EXPECT_FLOAT_EQ(Audio().efVolume(), c.stored) << c.set;
        EXPECT_FLOAT_EQ(Audio().bgVolume(), c.stored) << c.set;
        EXPECT_FLOAT_EQ(Bg().GetVolume(), c.stored) << c.set;
        for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Ef(i).GetVolume(), c.stored) << c.set;
    }
}

TEST_F(AudioManagerTest, AtVolumeZeroEffectsChangeNothingAndMusicOnlyTakesItsClip) {
    Audio().efVolume(0.0f);
    // At volume zero the effect is dropped before a source takes its clip, so raising the volume
    // later has nothing to resume.
    Audio().PlayEF("shot");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Ef(i).GetClip(), nullptr);
        EXPECT_FALSE(Ef(i).IsPlaying());
    }
    Audio().bgVolume(0.0f);
    // Music differs from effects here: the clip is set although playing is refused. That is why
    // PlayBG() without an argument can start it once the volume is above zero.
    Audio().PlayBG(Audio().GetAudioClip("bgm"));
    EXPECT_EQ(ClipName(Bg()), "bgm");
    EXPECT_FALSE(Bg().IsPlaying());
    Audio().PlayBG();
    EXPECT_FALSE(Bg().IsPlaying());
    Audio().bgVolume(1.0f);
    Audio().PlayBG();
    EXPECT_TRUE(Bg().IsPlaying());
}

TEST_F(AudioManagerTest, AFourthEffectWhileThreePlayIsDropped) {
    // Effects fill free sources in index order. With all three playing, "axe" finds none free and
    // must not cut off a running sound.
    for (const char* name : {"win", "screech", "boom", "axe"}) Audio().PlayEF(name);
    EXPECT_EQ(ClipName(Ef(0)), "win");
    EXPECT_EQ(ClipName(Ef(1)), "screech");
    EXPECT_EQ(ClipName(Ef(2)), "boom");
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Ef(i).IsPlaying());
}

TEST_F(AudioManagerTest, TheEleventhNameEvictsTheFirstWhichComesBackWithoutANewLoad) {
    // Eleven names against a list that holds ten, so the last lookup has to push one entry out.
    const std::vector<std::string> names{"bgm",    "win", "screech", "spring", "wolf", "bee",
                                         "ballon", "gas", "boom",    "axe",    "shot"};
    const auto first = Audio().GetAudioClip(names[0]);
    ASSERT_NE(first, nullptr);
    for (size_t i = 1; i < names.size(); ++i) ASSERT_NE(Audio().GetAudioClip(names[i]), nullptr) << names[i];
    // Held by reference, so the later checks see the list change as more names are looked up.
    const std::vector<MyAudio>& cache = *AudioManager::GetAudios();
    ASSERT_EQ(cache.size(), 10u);
    EXPECT_EQ(cache.front().name, "win") << "the oldest entry went";

    const size_t cached = G().assetsManager()->CachedCount();
    // Looking up "bgm" again appends it and pushes out "win", which leaves "screech" in front. The
    // clip pointer and the assets manager's count stay the same, because eviction drops just the
    // list entry and not the asset behind it.
    EXPECT_EQ(Audio().GetAudioClip("bgm"), first) << "the assets manager still holds the clip";
    EXPECT_EQ(G().assetsManager()->CachedCount(), cached);
    EXPECT_EQ(cache.back().name, "bgm");
    EXPECT_EQ(cache.front().name, "screech");
    // A hit does not move the entry.
    Audio().GetAudioClip("wolf");
    EXPECT_EQ(cache.back().name, "bgm");
}

TEST_F(AudioManagerTest, PlayAllAfterPauseAllResumesOnlyTheMusic) {
    Audio().PlayBG("bgm");
    Audio().PlayEF("win");
    Audio().PlayEF("boom");
    Audio().PauseAll();
    EXPECT_FALSE(Bg().IsPlaying());
    // IsPaused tells a paused effect from a stopped or finished one; checking IsPlaying alone
    // would not.
    EXPECT_TRUE(Ef(0).IsPaused());
    Audio().PlayAll();
    EXPECT_TRUE(Bg().IsPlaying());
    EXPECT_TRUE(Ef(0).IsPaused());
    EXPECT_TRUE(Ef(1).IsPaused());
    // A paused source counts as free: the next effect replaces its clip.
    Audio().PlayEF("axe");
    EXPECT_EQ(ClipName(Ef(0)), "axe");
    EXPECT_TRUE(Ef(0).IsPlaying());
    EXPECT_TRUE(Ef(1).IsPaused());
}

TEST_F(AudioManagerTest, StopAndClearLeaveTheSourcesSilentAndEmpty) {
    Audio().PlayBG("bgm");
    Audio().PlayEF("win");
    Audio().StopAll();
    EXPECT_FALSE(Bg().IsPlaying());
    EXPECT_FALSE(Ef(0).IsPlaying());
    // StopAll leaves the clip in place, so PlayBG() can start it again. ClearAll also takes the
    // clips away, after which the same call has nothing to play.
    EXPECT_EQ(ClipName(Bg()), "bgm");
    Audio().PlayBG();
    EXPECT_TRUE(Bg().IsPlaying()) << "a stopped music source keeps its clip";
    Audio().ClearAll();
    EXPECT_EQ(Bg().GetClip(), nullptr);
    EXPECT_EQ(Ef(0).GetClip(), nullptr);
    Audio().PlayBG();
    EXPECT_FALSE(Bg().IsPlaying());
}

TEST_F(AudioManagerTest, AMissingSoundIsRememberedEmptyAndPlaysNothing) {
    // Drops whatever was logged during start-up, so that the exact list of errors below holds this
    // test's messages alone.
    m_log.Clear();
    EXPECT_EQ(Audio().GetAudioClip("nosuch"), nullptr);
    EXPECT_EQ(Audio().GetAudioClip("nosuch"), nullptr);
    EXPECT_EQ(m_log.Errors(),
              std::vector<std::string>{
                  "Sound \"nosuch\" is missing: there is no Resources/Sound/nosuch.wav or .ogg"})
        << "named once, at error level";
    // Two lookups leave one entry with a null clip. That entry answers the second lookup, which is
    // why the error is not logged again.
    ASSERT_EQ(AudioManager::GetAudios()->size(), 1u);
    EXPECT_EQ(AudioManager::GetAudios()->back().audio, nullptr);

    Audio().PlayEF("nosuch");
    EXPECT_FALSE(Ef(0).IsPlaying());
    Audio().PlayBG("nosuch");
    EXPECT_EQ(Bg().GetClip(), nullptr);
    EXPECT_FALSE(Bg().IsPlaying());
}

TEST_F(AudioManagerTest, TheMusicCarriesOnIntoTheGameScene) {
    Audio().PlayBG("bgm");
    // The load is requested here and has taken effect after the following frame. The music can go
    // on because the object carrying the sources outlives the scene.
    Eng().GetSceneManager().LoadScene("SampleScene");
    Frames(1, 0.02f);
    ASSERT_EQ(Eng().GetSceneManager().GetActiveSceneName(), "SampleScene");
    ASSERT_NE(G().audioManager()->GetBgSource(), nullptr);
    EXPECT_TRUE(Bg().IsPlaying());
    EXPECT_NE(G().audioManager()->GetListener(), nullptr);
}

TEST_F(AudioManagerTest, TheClipCacheIsSharedByEveryAudioManager) {
    Audio().GetAudioClip("win");
    const std::vector<MyAudio>* shared = AudioManager::GetAudios();
    engine::GameObject& other = Eng().CreateGameObject("OtherCarrier");
    AudioManager second(other);
    // Init of a second manager must neither replace nor empty the shared list. Its lookup of "win"
    // therefore hits the existing entry, and the size stays at 1.
    second.Init();
    EXPECT_EQ(AudioManager::GetAudios(), shared);
    EXPECT_EQ(second.GetAudioClip("win"), Audio().GetAudioClip("win"));
    EXPECT_EQ(shared->size(), 1u);
}

}  // namespace
}  // namespace game::test
