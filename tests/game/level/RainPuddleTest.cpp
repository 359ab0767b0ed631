// Rain that has landed lies still. Level 23 caps its sprayer with a small box: a few dozen drops
// are sprayed into it and the cloud rains on the bar above. Drops pass through one another, so
// the water gathers where it lands instead of being crammed into a pile that the solver shoves
// at for ever, and the pulsing sprayer beneath them does not shake them awake: once the rain is
// over, every drop goes to sleep.

#include <gtest/gtest.h>

#include "WholeGame.h"
#include "engine/physics/Rigidbody2D.h"

namespace game::test {
namespace {

class RainPuddle : public ::testing::Test {
protected:
    void TearDown() override { ResetWholeGame(); }
    engine::LogCapture m_log;
};

TEST_F(RainPuddle, EveryDropOfACappedSprayerIsAsleepBeforeTheRoundEnds) {
    std::unique_ptr<engine::Engine> engine = StartWholeGame(23, SolutionReplay(23), 20261224);
    ASSERT_NE(engine, nullptr);
    // The sprayer and the cloud stop at 5.5 s of play; the round lasts 10 s.
    for (int frame = 0; frame < 11 * 60; ++frame) engine->Frame(kWholeGameFrame);
    ASSERT_EQ(Globals::Instance().CurGameType, Globals::GameType::GameIng) << "the solution still holds";
    int drops = 0, awake = 0;
    for (engine::Component* c : engine->GetAllComponents()) {
        auto* body = dynamic_cast<engine::Rigidbody2D*>(c);
        if (!body || body->GetGameObject().GetName() != "3201" || !body->GetGameObject().ActiveInHierarchy())
            continue;
        ++drops;
        if (!body->IsSleeping()) ++awake;
    }
    EXPECT_GE(drops, 30) << "the sprayer and the cloud released their drops";
    EXPECT_EQ(awake, 0) << "of " << drops << " drops";
}

}  // namespace
}  // namespace game::test
