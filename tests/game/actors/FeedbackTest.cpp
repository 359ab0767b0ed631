// Feedback on the play field and the screen: a thud and a dust puff each time a line lands or is
// struck (not while it rests), a soft scratch while a stroke grows, a tap for a pressed button;
// the sound switch silences every one of them. Played with the real in-level screen and the
// game's own sound clips.

#include <gtest/gtest.h>

#include "actors/BlockedStrokeMark.h"
#include "actors/DrawLine.h"
#include "actors/InkFeedback.h"
#include "actors/LineImpact.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/level/LevelFixture.h"
#include "screens/GameView.h"
#include "screens/TapSounds.h"
#include "shell/AppConst.h"
#include "shell/AudioManager.h"
#include "shell/EffectManager.h"

namespace game::test {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(INKGUARD_ASSETS_DIR) / "Resources";

// Counts the starts of each sound on the effect sources, frame by frame: a source that begins
// a clip, or begins it again from the start.
class SoundStarts {
public:
    void Watch(const AudioManager& audio) {
        for (size_t i = 0; i < 3; ++i) {
            const engine::AudioSource* s = audio.GetEfSource(i);
            const bool playing = s && s->IsPlaying();
            const engine::AudioClip* clip = playing ? s->GetClip().get() : nullptr;
            const float time = playing ? s->GetTime() : 0.0f;
            if (clip && (clip != m_last[i].clip || time < m_last[i].time)) ++m_starts[clip];
            m_last[i] = {clip, time};
        }
    }
    int Of(const AudioManager::Clip& clip) const {
        auto it = m_starts.find(clip.get());
        return it == m_starts.end() ? 0 : it->second;
    }
    int All() const {
        int n = 0;
        for (const auto& [clip, count] : m_starts) n += count;
        return n;
    }

private:
    struct Last {
        const engine::AudioClip* clip = nullptr;
        float time = 0.0f;
    };
    std::array<Last, 3> m_last{};
    std::map<const engine::AudioClip*, int> m_starts;
};

class Feedback : public LevelFixture {
protected:
    const char* StartScene() const override { return "PlayStartWithView"; }

    // Level 6: ground only. The field gets the game's feedback component and sounds.
    void LoadQuietLevel() {
        for (std::string_view name :
             {AppConst::impactSound, AppConst::drawSound, AppConst::tapSound, AppConst::blockedSound}) {
            const std::string file = "Sound/" + std::string(name) + ".wav";
            std::filesystem::create_directories(m_dir / "Resources/Sound");
            std::filesystem::copy_file(kAssets / file, m_dir / "Resources" / file);
        }
        Write("Resources/Prefabs/Particles/dust.json", R"({"name": "dust"})");
        m_prefs->SetInt("SV_Level", kTestLevelCount);
        LoadField();
        // As in the game's scenes: beside the drawing, and on the interface root.
        m_engine->Find("DrawLine")->AddComponent<InkFeedback>();
        m_engine->Find("DrawLine")->AddComponent<BlockedStrokeMark>();
        m_engine->Find("UIRoot")->AddComponent<TapSounds>();
        Frames(1);
        ASSERT_EQ(State(), Globals::GameType::GameReday);
    }
    AudioManager& Audio() { return *G().audioManager(); }
    AudioManager::Clip Clip(std::string_view name) { return Audio().GetAudioClip(name); }
    GameView& View() { return *Mode()->m_gameview.Get(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            m_sounds.Watch(Audio());
        }
    }
    void StepFor(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }
    // A flat stroke at height y, one point a frame.
    void FlatStroke(float y, float from = -0.6f, float to = 0.6f) {
        Press({from, y});
        Step();
        for (float x = from + 0.05f; x <= to + 1e-4f; x += 0.05f) {
            Move({x, y});
            Step();
        }
        Release({to, y});
        Step();
    }
    // A real tap: the pointer goes down and up over the button's middle.
    void Tap(const engine::Button& button) {
        const glm::vec2 at =
            button.GetGameObject().GetComponent<engine::Graphic>()->GetLayout().GetScreenBounds().Center();
        m_input->Inject({engine::PointerEventType::Down, at});
        Step();
        m_input->Inject({engine::PointerEventType::Up, at});
        Step();
    }
    int DustShown() const {
        const auto* pool = G().EffectMng()->GetPool(LineImpact::kDustEffect);
        int shown = 0;
        if (pool)
            for (const auto& effect : *pool) shown += effect->Uses();
        return shown;
    }

    SoundStarts m_sounds;
};

TEST_F(Feedback, ALineLandingThudsOnceAndNotAgainWhileItRests) {
    LoadQuietLevel();
    FlatStroke(0.4f, 0.6f, 1.6f);  // beside the hero
    ASSERT_EQ(State(), Globals::GameType::GameIng);
    EXPECT_EQ(m_sounds.Of(Clip(AppConst::impactSound)), 0) << "nothing is heard before it lands";
    StepFor(1.0f);
    EXPECT_EQ(m_sounds.Of(Clip(AppConst::impactSound)), 1) << "the landing";
    EXPECT_EQ(DustShown(), 1) << "a puff where it landed";
    StepFor(4.0f);
    EXPECT_EQ(m_sounds.Of(Clip(AppConst::impactSound)), 1) << "resting on the ground is silent";

    // A second stroke dropped onto the first: one more thud for the two lines meeting.
    FlatStroke(0.9f, 0.8f, 1.4f);
    StepFor(2.0f);
    EXPECT_EQ(m_sounds.Of(Clip(AppConst::impactSound)), 2);
}

TEST_F(Feedback, AGrowingStrokeScratchesSoftlyAndNotEveryPoint) {
    LoadQuietLevel();
    Press({-1.0f, 2.0f});
    Step();
    for (int i = 1; i <= 30; ++i) {  // 0.6 s of drawing, a point a frame
        Move({-1.0f + 0.05f * i, 2.0f});
        Step();
    }
    const int scratches = m_sounds.Of(Clip(AppConst::drawSound));
    EXPECT_GE(scratches, 3) << "heard all along the stroke";
    EXPECT_LE(scratches, 6) << "at most one scratch every 0.12 s";
    StepFor(0.5f);  // holding still: the stroke does not grow
    EXPECT_EQ(m_sounds.Of(Clip(AppConst::drawSound)), scratches);
}

TEST_F(Feedback, APressedButtonTaps) {
    LoadQuietLevel();
    Tap(*View().switchBtn);
    EXPECT_EQ(m_sounds.Of(Clip(AppConst::tapSound)), 1);
    EXPECT_TRUE(View().IsGearLocked()) << "the button still does its own work: the gear took the press";
}

TEST_F(Feedback, TheSoundSwitchSilencesEveryFeedbackSound) {
    LoadQuietLevel();
    View().soundBtn->Click();  // off
    ASSERT_EQ(Audio().efVolume(), 0.0f);
    Tap(*View().switchBtn);
    FlatStroke(0.4f, 0.6f, 1.6f);
    StepFor(2.0f);
    ASSERT_GE(m_engine->Find("Lines")->GetTransform().GetChildCount(), 1u);
    EXPECT_EQ(m_sounds.All(), 0) << "no sound at all while the switch is off";

    View().soundBtn->Click();  // on again
    FlatStroke(1.0f, 0.8f, 1.4f);
    StepFor(2.0f);
    EXPECT_GE(m_sounds.Of(Clip(AppConst::drawSound)), 1);
    EXPECT_EQ(m_sounds.Of(Clip(AppConst::impactSound)), 1);
}

// A stroke dragged into the ground (its top at y = -0.85) from above, one point a frame.
TEST_F(Feedback, AStrokeStoppedByTheGroundIsMarkedAndHeardOncePerStop) {
    LoadQuietLevel();
    auto* mark = m_engine->Find("DrawLine")->GetComponent<BlockedStrokeMark>();
    const auto blocked = [this] { return m_sounds.Of(Clip(AppConst::blockedSound)); };
    Press({-1.0f, -0.3f});
    Step();
    float y = -0.3f;
    for (; y > -1.3f; y -= 0.05f) {  // on into the ground for ten frames and more
        Move({-1.0f, y});
        Step();
    }
    EXPECT_EQ(blocked(), 1) << "one stop, one cue, however long the finger presses on";
    ASSERT_NE(mark->Mark(), nullptr);
    EXPECT_TRUE(mark->Mark()->ActiveSelf());
    const glm::vec2 stop = m_engine->Find("DrawLine")->GetComponent<DrawLine>()->LastStop();
    EXPECT_GT(stop.y, -0.85f) << "the mark sits at the stroke's end, above the ground";
    EXPECT_NEAR(glm::vec2(mark->Mark()->GetTransform().GetPosition()).y, stop.y, 1e-4f);
    StepFor(BlockedStrokeMark::kShowTime + 0.1f);
    EXPECT_FALSE(mark->Mark()->ActiveSelf()) << "the mark is shown for a moment";

    // Back to the stroke's end, along the ground and into it again: a second stop.
    Move(stop + glm::vec2(0.04f, 0.0f));
    Step();
    Move(stop + glm::vec2(0.08f, 0.0f));
    Step();
    Move(stop + glm::vec2(0.1f, -0.4f));
    Step();
    Step(10);
    EXPECT_EQ(blocked(), 2);
    Release(stop + glm::vec2(0.1f, -0.4f));
    Step();

    // A press on the ground itself draws nothing and says so.
    Press({0.5f, -1.0f});
    Step();
    Release({0.5f, -1.0f});
    Step();
    EXPECT_EQ(blocked(), 3);
    EXPECT_EQ(mark->Cues(), 3);

    // With the sound switch off the mark still shows, silently.
    View().soundBtn->Click();
    Press({0.8f, -1.0f});
    Step();
    Release({0.8f, -1.0f});
    Step();
    EXPECT_EQ(mark->Cues(), 4);
    EXPECT_TRUE(mark->Mark()->ActiveSelf());
    EXPECT_EQ(blocked(), 3);
}

}  // namespace
}  // namespace game::test
