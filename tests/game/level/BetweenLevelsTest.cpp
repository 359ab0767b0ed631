// Between levels: "Back" on the success window leads to the level map, whose back leads to the
// start screen offering the level reached; after the last level the finale stays, with confetti,
// until the player chooses the map or level 1.

#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/FinaleView.h"
#include "screens/GameStartView.h"
#include "screens/GameView.h"
#include "screens/LevelMapView.h"
#include "shell/AppConst.h"
#include "shell/UIManager.h"

namespace game::test {
namespace {

// Each test wins a level through WinLevel, then clicks the real buttons and checks which view is
// showing, which level is on the field and which level is saved. The accessors look views up by
// name in the UI manager on each call, so they follow views that open later. Waits are built from
// the game's own delay constants plus a 0.1 s margin, so changing a delay does not break the
// tests.
class BetweenLevels : public LevelFixture {
protected:
    const char* StartScene() const override { return "PlayStartWithViews"; }

    // Level `id` set up and won (the skip plays the full win), its window open.
    void WinLevel(int id) {
        // The level is saved before the scene loads, because the field picks its level from this
        // value; the ASSERT on m_level below confirms it.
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
    // Tests for a view first, so it can be asked before the start screen exists. Offered and
    // Headline do not, and need StartShown to hold.
    bool StartShown() const { return Start() && Start()->GetGameObject().ActiveSelf(); }
    std::string Offered() const { return Start()->levelText->GetText(); }
    std::string Headline() const { return Start()->headlineText->GetText(); }
    bool Shown(std::string_view name) const {
        ViewBase* view = G().uiManager()->GetView(name);
        return view && view->GetGameObject().ActiveSelf();
    }
    // Dereferences the view directly, so check Shown for the map before calling this.
    LevelMapView& Map() const {
        return *dynamic_cast<LevelMapView*>(G().uiManager()->GetView(AppConst::LevelMapView));
    }
    FinaleView& Finale() const {
        return *dynamic_cast<FinaleView*>(G().uiManager()->GetView(AppConst::FinaleView));
    }
};

TEST_F(BetweenLevels, BackOnTheSuccessWindowLeadsToTheMapWhoseBackOffersTheLevelReached) {
    WinLevel(2);
    ASSERT_FALSE(StartShown());
    View().successback->Click();
    ASSERT_TRUE(Shown(AppConst::LevelMapView));
    Run(5.0f);
    // The field keeps the won level while the map is open; level 3 is set up only when Play is
    // clicked further down.
    EXPECT_EQ(Mode()->m_level, 2) << "nothing moves on by itself";

    Map().BackButton()->Click();
    EXPECT_FALSE(Shown(AppConst::LevelMapView));
    ASSERT_TRUE(StartShown());
    EXPECT_EQ(Offered(), "Level3");
    EXPECT_EQ(Headline(), "Ready?");
    Run(0.3f);  // the window has grown in
    Start()->playBtn->Click();
    Frames(1);
    EXPECT_FALSE(StartShown());
    EXPECT_EQ(Mode()->m_level, 3);
    EXPECT_EQ(State(), Globals::GameType::GameReday);
    EXPECT_EQ(m_prefs->GetInt("SV_Level"), 3);
}

TEST_F(BetweenLevels, ContinuingFromTheLastLevelShowsTheFinaleWhichStaysUntilAChoice) {
    WinLevel(kTestLevelCount);
    // Next is clicked only once its delay is over, and the finale is looked for only after the
    // second delay, which follows the click.
    Run(GameView::kNextButtonDelay + 0.1f);
    View().successNext->Click();
    Run(GameView::kNextDispatchDelay + 0.1f);
    ASSERT_TRUE(Shown(AppConst::FinaleView));
    EXPECT_TRUE(View().winCaiDaiObj->ActiveSelf()) << "confetti";
    // The window is hidden by shrinking it to nothing, so its scale is checked and not whether it
    // is active.
    EXPECT_EQ(View().successWin->GetTransform().GetLocalScale().x, 0.0f) << "the success window is gone";
    Run(10.0f);
    EXPECT_TRUE(Shown(AppConst::FinaleView));
    EXPECT_EQ(Mode()->m_level, kTestLevelCount);
    // The saved level has already wrapped to 1 while the field still holds the last one, so a
    // restart from here would begin at level 1.
    EXPECT_EQ(m_prefs->GetInt("SV_Level"), 1) << "the level flow comes round to level 1";
}

TEST_F(BetweenLevels, PlayFromLevelOneOnTheFinaleSetsItUpOnceWithItsHint) {
    WinLevel(kTestLevelCount);
    Run(GameView::kNextButtonDelay + 0.1f);
    View().successNext->Click();
    Run(GameView::kNextDispatchDelay + 0.1f);
    ASSERT_TRUE(Shown(AppConst::FinaleView));
    Finale().PlayAgainButton()->Click();
    // The second click comes before any frame has run, as in a fast double tap, and must not set
    // the level up again.
    Finale().PlayAgainButton()->Click();
    Frames(1);
    EXPECT_FALSE(Shown(AppConst::FinaleView));
    EXPECT_EQ(Mode()->m_level, 1);
    EXPECT_EQ(State(), Globals::GameType::GameReday);
    EXPECT_TRUE(Mode()->HelpPre->ActiveSelf()) << "level 1 shows its drawing hint";
    const Hero* hero = CurrentHero();
    ASSERT_NE(hero, nullptr);
    Run(3.0f);
    // A second set-up would put a new Hero in place, so the same pointer after 3 s shows that the
    // level was built once.
    EXPECT_EQ(CurrentHero(), hero) << "set up once";
}

TEST_F(BetweenLevels, ReplayForStarsOnTheFinaleOpensTheMapWithEveryLevelOpen) {
    WinLevel(kTestLevelCount);
    Run(GameView::kNextButtonDelay + 0.1f);
    View().successNext->Click();
    Run(GameView::kNextDispatchDelay + 0.1f);
    Finale().ReplayButton()->Click();
    ASSERT_TRUE(Shown(AppConst::LevelMapView));
    EXPECT_FALSE(Shown(AppConst::FinaleView));
    // This test wins only the last level, yet the levels before it must be open as well.
    for (int level = 1; level <= kTestLevelCount; ++level) EXPECT_TRUE(Map().IsOpen(level)) << level;
}

}  // namespace
}  // namespace game::test
