// Rain that has landed lies still. In the sprayer levels a few dozen drops are sprayed into a cap
// or onto a roof while a cloud rains on the shelter. Drops pass through one another, so the water
// gathers where it lands instead of being crammed into a pile that the solver shoves at for ever;
// the pulsing sprayer beneath them does not shake them awake; and a drop does not roll like a
// marble down a roof that is nearly flat (it slides off a steep one). Once the rain is over,
// every drop goes to sleep before the round ends.

#include <gtest/gtest.h>

#include "WholeGame.h"
#include "actors/Hero.h"
#include "engine/physics/Rigidbody2D.h"

namespace game::test {
namespace {

class RainPuddle : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { ResetWholeGame(); }
    engine::LogCapture m_log;
};

TEST_P(RainPuddle, EveryDropIsAsleepBeforeTheRoundEnds) {
    std::unique_ptr<engine::Engine> engine = StartWholeGame(GetParam(), SolutionReplay(GetParam()), 20261224);
    ASSERT_NE(engine, nullptr);
    // The sprayers and clouds stop by 5.5 s of play; the drops are counted in the round's last
    // frame of play, which the solution must reach with the hero alive.
    int drops = 0, awake = 0;
    bool played = false;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        engine->Frame(kWholeGameFrame);
        if (Globals::Instance().CurGameType != Globals::GameType::GameIng) {
            if (played) break;
            continue;
        }
        played = true;
        drops = awake = 0;
        for (engine::Component* c : engine->GetAllComponents()) {
            auto* body = dynamic_cast<engine::Rigidbody2D*>(c);
            if (!body || body->GetGameObject().GetName() != "3201" ||
                !body->GetGameObject().ActiveInHierarchy())
                continue;
            ++drops;
            if (!body->IsSleeping()) ++awake;
        }
    }
    ASSERT_TRUE(played);
    ASSERT_TRUE(Globals::Instance().CurHero && Globals::Instance().CurHero->IsLive)
        << "the solution still holds";
    EXPECT_GE(drops, 20) << "the sprayer and the cloud released their drops";
    EXPECT_EQ(awake, 0) << "of " << drops << " drops";
}

// A sprayer under a cap (23), beside a shelter's leg with drops on its roof (20), and both with
// icicles and walkers (33, 39).
INSTANTIATE_TEST_SUITE_P(SprayerLevels, RainPuddle, ::testing::Values(20, 23, 33, 39),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

}  // namespace
}  // namespace game::test
