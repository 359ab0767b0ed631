// The hint a level opens with and the bought one, on the real level controller and screen: from
// level 6 on the set-up shows a nudge; the bought whole stroke replaces it at once, stays while
// the player traces it, and comes back at every retry without being paid for again.

#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/level/LevelFixture.h"
#include "level/DrawingHint.h"
#include "screens/GameView.h"
#include "screens/HintShop.h"
#include "shell/ProgressKeys.h"
#include "shell/Purse.h"

namespace game::test {
namespace {

class BoughtHint : public LevelFixture {
protected:
    const char* StartScene() const override { return "PlayStartWithView"; }

    // Level 6 with a stroke of one unit to hint at: ten legs of 0.1.
    void LoadLevelSix(int gold) {
        std::string levels = kTestLevels;
        const std::string last = R"("helpPos": [0.0, 1.0, 0.0]}
])";
        levels.replace(levels.rfind(last), last.size(),
                       R"("helpPos": [0.0, 1.0, 0.0], "helpPath": [[-0.5, 0.0], [0.5, 0.0]]}])");
        PublishTables(kTestRoles, levels.c_str());
        m_prefs->SetInt("SV_Level", 6);
        m_prefs->SetInt("SV_Gold", gold);
        LoadField();
        engine::GameObject* hint = m_engine->Find("HelpPre");
        ASSERT_NE(hint, nullptr);
        m_hint = hint;
        hint->AddComponent<engine::SpriteRenderer>();
        hint->AddComponent<engine::Animator>();
        m_engine->CreateGameObject("Hand", &hint->GetTransform());
        Mode()->reStartAction(Mode()->m_levelcfg);  // set up again with the hint's parts in place
        Frames(1);
        shop = Mode()->m_hintShop.Get();
        ASSERT_NE(shop, nullptr) << "the controller found the screen's hint button";
    }
    // Held: a hidden object is not found by name.
    engine::GameObject& Hint() const { return *m_hint.Get(); }
    size_t Dots() const {
        size_t n = 0;
        for (const engine::Shape& s : Hint().GetComponent<engine::SpriteRenderer>()->GetShapes())
            n += s.kind == engine::ShapeKind::Circle;
        return n;
    }

    HintShop* shop = nullptr;
    engine::Ref<engine::GameObject> m_hint;
};

TEST_F(BoughtHint, TheWholeStrokeIsShownOnceBoughtAndAtEveryRetryForNothing) {
    LoadLevelSix(100);
    ASSERT_TRUE(Hint().ActiveSelf());
    EXPECT_EQ(Dots(), 4u) << "a nudge: the first quarter of the stroke";
    EXPECT_EQ(shop->Level(), 6);

    shop->button->Click();
    EXPECT_EQ(G().Gold, 100 - Prices::kFullHint);
    EXPECT_EQ(m_prefs->GetInt(ProgressKeys::HintBought(6)), 1);
    EXPECT_TRUE(Hint().ActiveSelf());
    EXPECT_EQ(Dots(), 11u) << "the whole stroke";

    MsgMng::Dispatch(MsgTypeEnum::GameBeginDrawLineEvent, {});
    EXPECT_TRUE(Hint().ActiveSelf()) << "a bought stroke stays to be traced";
    EXPECT_FALSE(Hint().GetTransform().Find(DrawingHint::kHandPath)->GetGameObject().ActiveSelf())
        << "only the hand steps aside";

    SetState(Globals::GameType::GameIng);
    Die(HeroAnimEnum::DieL);
    Run(GameModeBase::kRestartDelay + 0.1f);
    ASSERT_EQ(State(), Globals::GameType::GameReday);
    EXPECT_TRUE(Hint().ActiveSelf());
    EXPECT_EQ(Dots(), 11u) << "the retry shows it again";
    EXPECT_EQ(G().Gold, 100 - Prices::kFullHint) << "for nothing";
}

TEST_F(BoughtHint, WithoutBuyingTheNudgeHidesAtTheFirstStrokeAndTheButtonPulsesAfterThreeLosses) {
    LoadLevelSix(0);
    for (int loss = 1; loss <= 3; ++loss) {
        EXPECT_FALSE(shop->IsPulsing()) << "after " << loss - 1 << " losses";
        SetState(Globals::GameType::GameIng);
        Die(HeroAnimEnum::DieL);
        Run(GameModeBase::kRestartDelay + 0.1f);
    }
    EXPECT_TRUE(shop->IsPulsing());
    EXPECT_EQ(Dots(), 4u);
    MsgMng::Dispatch(MsgTypeEnum::GameBeginDrawLineEvent, {});
    EXPECT_FALSE(Hint().ActiveSelf());
}

}  // namespace
}  // namespace game::test
