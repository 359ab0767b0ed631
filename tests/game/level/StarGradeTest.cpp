// The grade of a win through the whole game: level 1 played from its solution replay (one stroke,
// its par), with a stroke more, after buying its full hint, and skipped; the best grade is kept
// when a replay does worse, and replaying an earlier level from the map never moves SV_Level.

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>

#include "WholeGame.h"
#include "engine/platform/Preferences.h"
#include "level/StarGrade.h"
#include "screens/GameView.h"
#include "screens/SuccessStars.h"
#include "shell/ProgressKeys.h"

namespace game::test {
namespace {

enum class Play { Solution, SolutionAndAStroke, Skip };

struct GradeCase {
    const char* name;
    Play play;
    bool hintBought;
    int bestBefore;  // SV_Stars_1 before the round (0: never won)
    int grade;       // the round's grade, shown on the window
    int bestAfter;   // SV_Stars_1 after it
};

void PrintTo(const GradeCase& c, std::ostream* os) {
    *os << c.name;
}

// A stroke far right of the hero, high up: it falls to the ground and changes nothing but the count.
constexpr const char* kExtraStroke = R"(
2.000 down 1.500 2.500
2.050 move 1.600 2.500
2.100 move 1.700 2.500
2.150 move 1.800 2.500
2.200 move 1.900 2.500
2.250 up 1.900 2.500
)";

std::string ReplayFor(Play play) {
    if (play == Play::Skip) return {};
    if (play == Play::Solution) return SolutionReplay(1);
    std::ifstream in(SolutionReplay(1));
    std::stringstream text;
    text << in.rdbuf() << kExtraStroke;
    // One file per test: the cases run side by side.
    const auto path = TestDataDir().parent_path() / (TestDataDir().filename().string() + ".replay");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text.str();
    return path.string();
}

class StarGradeFlow : public ::testing::TestWithParam<GradeCase> {
protected:
    void TearDown() override { ResetWholeGame(); }

    static GameModeBase* Mode(engine::Engine& engine) {
        engine::GameObject* obj = engine.Find("GameMode");
        return obj ? obj->GetComponent<GameModeBase>() : nullptr;
    }
    // Frames until the success window has opened (or `seconds` have gone by).
    static void PlayOut(engine::Engine& engine, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kWholeGameFrame); ++i) {
            engine.Frame(kWholeGameFrame);
            if (Mode(engine)->LastGrade() >= 0) return;
        }
    }

    engine::LogCapture m_log;
};

TEST_P(StarGradeFlow, AWinIsGradedAndTheBestKept) {
    const GradeCase& c = GetParam();
    auto engine = StartWholeGame(1, ReplayFor(c.play), 7);
    ASSERT_NE(engine, nullptr);
    auto* prefs = engine->GetSystem<engine::Preferences>();
    if (c.hintBought) prefs->SetInt(ProgressKeys::HintBought(1), 1);
    if (c.bestBefore > 0) prefs->SetInt(ProgressKeys::Stars(1), c.bestBefore);
    GameModeBase* mode = Mode(*engine);
    ASSERT_NE(mode, nullptr);
    if (c.play == Play::Skip) {
        engine->Frame(kWholeGameFrame);
        mode->SkipTheLevel();  // what the skip-level ad's reward calls
    }
    PlayOut(*engine, 14.0f);
    ASSERT_GE(mode->LastGrade(), 0) << "the success window opened";
    EXPECT_EQ(mode->LastGrade(), c.grade);
    EXPECT_EQ(prefs->GetInt(ProgressKeys::Stars(1), 0), c.bestAfter);
    auto* stars = mode->m_gameview.Get()->GetGameObject().GetComponentInChildren<SuccessStars>(true);
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->Earned(), c.grade) << "the window shows the grade";
    for (int i = 0; i < 60; ++i) engine->Frame(kWholeGameFrame);
    EXPECT_EQ(stars->Landed(), c.grade) << "one star sound per star earned";
    EXPECT_EQ(prefs->GetInt(GameModeBase::SV_Level), 2) << "a win at the level reached moves it on";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StarGradeFlow,
    ::testing::Values(GradeCase{"par_strokes_three_stars", Play::Solution, false, 0, 3, 3},
                      GradeCase{"a_stroke_more_two_stars", Play::SolutionAndAStroke, false, 0, 2, 2},
                      GradeCase{"bought_hint_one_star", Play::Solution, true, 0, 1, 1},
                      GradeCase{"skipped_no_stars_and_nothing_kept", Play::Skip, false, 0, 0, 0},
                      GradeCase{"a_worse_replay_keeps_the_best", Play::SolutionAndAStroke, false, 3, 2, 3},
                      GradeCase{"a_better_replay_raises_the_best", Play::Solution, false, 1, 3, 3}),
    [](const ::testing::TestParamInfo<GradeCase>& info) { return std::string(info.param.name); });

class ReplayFromTheMap : public StarGradeFlow {};

TEST_F(ReplayFromTheMap, AnEarlierLevelIsGradedAndLeavesTheLevelReachedAlone) {
    auto engine = StartWholeGame(5, SolutionReplay(1), 7);
    ASSERT_NE(engine, nullptr);
    engine->Frame(kWholeGameFrame);  // level 5 is set up
    GameModeBase* mode = Mode(*engine);
    ASSERT_EQ(mode->m_level, 5);
    mode->PlayLevel(1);  // a tap on level 1 of the map
    ASSERT_EQ(mode->m_level, 1);
    EXPECT_TRUE(mode->IsReplaying());
    PlayOut(*engine, 14.0f);
    EXPECT_EQ(mode->LastGrade(), 3);
    auto* prefs = engine->GetSystem<engine::Preferences>();
    EXPECT_EQ(prefs->GetInt(ProgressKeys::Stars(1), 0), 3);
    EXPECT_EQ(prefs->GetInt(GameModeBase::SV_Level), 5);

    // Next goes on to level 2, still a replay; SV_Level stays at 5 all the while.
    mode->NextBegin(mode->m_levelcfg);
    EXPECT_EQ(mode->m_level, 2);
    EXPECT_TRUE(mode->IsReplaying());
    EXPECT_EQ(prefs->GetInt(GameModeBase::SV_Level), 5);
}

}  // namespace
}  // namespace game::test
