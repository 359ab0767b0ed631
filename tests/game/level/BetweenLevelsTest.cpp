// Between levels: "Back" on the success window leads to the start screen offering the next
// level, whose play sets it up; after the last level the start screen says every level is done,
// with confetti, before level 1 comes round again.

#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/GameStartView.h"
#include "screens/GameView.h"
#include "shell/AppConst.h"
#include "shell/UIManager.h"

namespace game::test {
namespace {

class BetweenLevels : public LevelFixture {
protected:
    const char* StartScene() const override { return "PlayStartWithViews"; }

    // Level `id` set up and won (the skip plays the full win), its window open.
    void WinLevel(int id) {
        m_prefs->SetInt("SV_Level", id);
        LoadField();
        Frames(1);
        ASSERT_EQ(Mode()->m_level, id);
        Mode()->WinShowView();
        Run(GameModeBase::kWinWindowDelay + 0.1f);
        ASSERT_EQ(State(), Globals::GameType::Stop) << "the success window is open";
    }
    GameView& View() const { return *Mode()->m_gameview.Get(); }
    GameStartView* Start() const {
        return dynamic_cast<GameStartView*>(G().uiManager()->GetView(AppConst::GameStartView));
    }
    bool StartShown() const { return Start() && Start()->GetGameObject().ActiveSelf(); }
    std::string Offered() const { return Start()->levelText->GetText(); }
    std::string Headline() const { return Start()->headlineText->GetText(); }
};

TEST_F(BetweenLevels, BackOnTheSuccessWindowOffersTheNextLevelAndPlaySetsItUp) {
    WinLevel(2);
    ASSERT_FALSE(StartShown());
    View().successback->Click();
    ASSERT_TRUE(StartShown());
    EXPECT_EQ(Offered(), "Level3");
    EXPECT_EQ(Headline(), "Ready?");
    Run(5.0f);
    EXPECT_EQ(Mode()->m_level, 2) << "nothing moves on by itself";

    Run(0.3f);  // the window has grown in
    Start()->playBtn->Click();
    Frames(1);
    EXPECT_FALSE(StartShown());
    EXPECT_EQ(Mode()->m_level, 3);
    EXPECT_EQ(State(), Globals::GameType::GameReday);
    EXPECT_EQ(m_prefs->GetInt("SV_Level"), 3);
}

TEST_F(BetweenLevels, ContinuingFromTheLastLevelSaysAllDoneThenLevelOneComes) {
    WinLevel(kTestLevelCount);
    Run(GameView::kNextButtonDelay + 0.1f);
    View().successNext->Click();
    Run(GameView::kNextDispatchDelay + 0.1f);
    ASSERT_TRUE(StartShown());
    EXPECT_EQ(Headline(), GameModeBase::kAllLevelsDone);
    EXPECT_EQ(Offered(), "Level1");
    EXPECT_TRUE(View().winCaiDaiObj->ActiveSelf()) << "confetti";
    EXPECT_EQ(Mode()->m_level, kTestLevelCount) << "a moment first";

    Run(GameModeBase::kAllLevelsDoneTime);
    EXPECT_FALSE(StartShown());
    EXPECT_EQ(Mode()->m_level, 1);
    EXPECT_EQ(State(), Globals::GameType::GameReday);
}

TEST_F(BetweenLevels, PlayDuringTheAllDoneMomentGoesOnAtOnceAndOnlyOnce) {
    WinLevel(kTestLevelCount);
    Run(GameView::kNextButtonDelay + 0.1f);
    View().successNext->Click();
    Run(GameView::kNextDispatchDelay + 0.4f);
    ASSERT_TRUE(Mode()->IsCelebratingTheEnd());
    Start()->playBtn->Click();
    Frames(1);
    EXPECT_EQ(Mode()->m_level, 1);
    EXPECT_FALSE(Mode()->IsCelebratingTheEnd());
    // The moment's own end does not set level 1 up a second time.
    const Hero* hero = CurrentHero();
    ASSERT_NE(hero, nullptr);
    Run(GameModeBase::kAllLevelsDoneTime);
    EXPECT_EQ(CurrentHero(), hero);
    EXPECT_EQ(Mode()->m_level, 1);
}

TEST_F(BetweenLevels, BackFromTheLastLevelOffersLevelOneAsTheEnd) {
    WinLevel(kTestLevelCount);
    View().successback->Click();
    ASSERT_TRUE(StartShown());
    EXPECT_EQ(Offered(), "Level1");
    EXPECT_EQ(Headline(), GameModeBase::kAllLevelsDone);
    Run(GameModeBase::kAllLevelsDoneTime + 1.0f);
    EXPECT_TRUE(StartShown()) << "the player chose to stop here: play goes on";
    EXPECT_EQ(Mode()->m_level, kTestLevelCount);
}

}  // namespace
}  // namespace game::test
