// A lost round explains itself: until the restart, which keeps its 1.5 s, a ring marks what
// reached the hero (following it while it lasts, staying where it struck once it is gone) and
// the hero lies where he died instead of flying or falling on.

#include <gtest/gtest.h>

#include "actors/LossMarker.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/LevelFixture.h"

namespace game::test {
namespace {

class LossMarkers : public LevelFixture {
protected:
    LossMarker* Marker() const {
        for (engine::Transform* child : Terrain().GetChildren())
            if (auto* marker = child->GetGameObject().GetComponent<LossMarker>()) return marker;
        return nullptr;
    }
};

TEST_F(LossMarkers, TheLogThatFellOnTheHeroIsMarkedUntilTheRestart) {
    LoadField();  // level 1: a log above the hero
    SetState(Globals::GameType::GameIng);
    engine::GameObject* log = nullptr;
    for (Monster* m : Monsters())
        if (m->GetName() == "mutou_log(Clone)") log = &m->GetGameObject();
    ASSERT_NE(log, nullptr);
    for (int i = 0; i < 200 && State() != Globals::GameType::GameOver; ++i) Frames(1);
    ASSERT_EQ(State(), Globals::GameType::GameOver) << "the log reaches the hero";
    LossMarker* marker = Marker();
    ASSERT_NE(marker, nullptr) << "what reached him is marked";
    EXPECT_EQ(marker->Target(), log);
    EXPECT_GE(marker->Radius(), LossMarker::kMinRadius);
    const engine::Ref<Hero> hero(CurrentHero());
    const glm::vec3 diedAt = hero->GetTransform().GetPosition();

    Run(1.0f);
    ASSERT_NE(Marker(), nullptr) << "the marker stays through the wait";
    EXPECT_TRUE(hero->GetGameObject().ActiveSelf()) << "the hero is still seen";
    EXPECT_LT(glm::distance(hero->GetTransform().GetPosition(), diedAt), 1e-3f) << "lying where he died";
    EXPECT_FALSE(hero->HeroRigidbody2D->IsSimulated());
    const glm::vec2 logAt(log->GetTransform().GetPosition());
    EXPECT_LT(glm::distance(glm::vec2(Marker()->GetTransform().GetPosition()), logAt), Marker()->Radius())
        << "the ring is round the log";

    Run(0.4f);
    EXPECT_TRUE(hero) << "the restart keeps its time";
    Run(0.2f);
    EXPECT_FALSE(hero);
    EXPECT_EQ(State(), Globals::GameType::GameReday);
    Frames(1);
    EXPECT_EQ(Marker(), nullptr) << "the new set-up starts unmarked";
}

TEST_F(LossMarkers, AKillerGoneAlreadyIsMarkedWhereItStruck) {
    LoadField();
    SetState(Globals::GameType::GameIng);
    engine::GameObject& shot = m_engine->CreateGameObject("3002");
    shot.GetTransform().SetPosition({0.3f, 0.1f, 0.0f});
    CurrentHero()->NoteKiller(shot);
    m_engine->Destroy(&shot);
    Frames(1);
    Die(HeroAnimEnum::Die);
    LossMarker* marker = Marker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Target(), nullptr);
    Frames(5);
    EXPECT_LT(glm::distance(glm::vec2(marker->GetTransform().GetPosition()), glm::vec2(0.3f, 0.1f)), 1e-4f);
}

TEST_F(LossMarkers, ADeathWithNothingThatReachedTheHeroMarksNothing) {
    LoadField();
    SetState(Globals::GameType::GameIng);
    Die(HeroAnimEnum::DieL);  // say, a fall
    EXPECT_EQ(Marker(), nullptr);
    EXPECT_TRUE(CurrentHero()->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace game::test
