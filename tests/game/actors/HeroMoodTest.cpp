// The hero's mood: worried while something comes at him, easy again once nothing has for a
// moment; never in place of a death or outside a running round; the player's lines are no
// threat.

#include <gtest/gtest.h>

#include <ostream>

#include "ActorFixture.h"
#include "actors/HeroMood.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"

namespace game::test {
namespace {

// The 0.5 tall capsule centred here reaches down to y = -0.85. The threat cases are measured from
// this point.
constexpr glm::vec3 kHeroAt{0.0f, -0.6f, 0.0f};

// One moving object and the expected reaction. The object's name is part of the input, because a
// body named "Line" must not worry him however it moves.
struct ThreatCase {
    const char* name;
    glm::vec2 from;
    glm::vec2 velocity;
    const char* objectName;
    bool worried;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the struct's raw bytes.
void PrintTo(const ThreatCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds a hero whose HeroMood comes from a template, then lets the tests throw bodies at him and
// read the result twice: from the component's flag and from the animator state it leads to.
class Mood : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        // The raw string needs the J delimiter: the state name "Die(Left)" contains a parenthesis
        // followed by a quote, which would end a plain raw string early.
        Write("Resources/Prefabs/T/moody_hero.json", R"J({"name": "hero", "layer": 10,
  "components": [
    {"type": "Animator", "default": "Stand", "states": [
      {"name": "Stand", "length": 1, "loop": true}, {"name": "Worried", "length": 0.5, "loop": true},
      {"name": "Die(Left)", "length": 0.5}]},
    {"type": "Rigidbody2D", "freezeRotation": true, "mass": 1},
    {"type": "CapsuleCollider2D", "size": [0.3, 0.5]},
    {"type": "HeroMood"}]})J");
        Spawn("Prefabs/T/ground", {0.0f, -1.05f, 0.0f});
        engine::GameObject* obj = Spawn("Prefabs/T/moody_hero", kHeroAt);
        ASSERT_NE(obj, nullptr);
        // The template has no Hero component, so it is added by hand and registered as the current
        // hero before the round starts.
        hero = &obj->AddComponent<Hero>();
        G().CurHero = hero;
        mood = obj->GetComponent<HeroMood>();
        ASSERT_NE(mood, nullptr);
        SetState(Globals::GameType::GameIng);
        Frames(1);
    }
    // A weightless body moving at a constant velocity.
    engine::GameObject& Thing(glm::vec2 from, glm::vec2 velocity, const char* name = "thing") {
        engine::GameObject& go = m_engine->CreateGameObject(name);
        go.GetTransform().SetPosition({from, 0.0f});
        go.AddComponent<engine::CircleCollider2D>().SetRadius(0.05f);
        auto& body = go.AddComponent<engine::Rigidbody2D>();
        // Without gravity the body keeps the velocity it is given, so a case's direction and speed
        // still hold when the mood is checked.
        body.SetGravityScale(0.0f);
        body.SetVelocity(velocity);
        return go;
    }
    std::string Face() const {
        return hero->GetGameObject().GetComponent<engine::Animator>()->GetCurrentStateName();
    }

    Hero* hero = nullptr;
    HeroMood* mood = nullptr;
};

class Threats : public Mood, public ::testing::WithParamInterface<ThreatCase> {};

TEST_P(Threats, WorryTheHeroOnlyWhenTheyComeAtHim) {
    const ThreatCase& c = GetParam();
    Thing(c.from, c.velocity, c.objectName);
    Frames(12);
    EXPECT_EQ(mood->IsWorried(), c.worried);
    EXPECT_EQ(Face(), c.worried ? "Worried" : "Stand");
}

// The falling log has 2.2 units to cover at 3 per second, about 0.7 s. The far one needs 2.8 s for
// its 5.6 units, the creeping one 5 s for a single unit, and the bee stays 1.8 above his centre.
// The "Line" case repeats the falling log's motion exactly, so only the name can explain the
// different answer.
INSTANTIATE_TEST_SUITE_P(
    Moves, Threats,
    ::testing::Values(ThreatCase{"FallingAtHisHead", {0.0f, 1.6f}, {0.0f, -3.0f}, "log", true},
                      ThreatCase{"FlyingInFromTheSide", {-2.0f, -0.5f}, {3.0f, 0.0f}, "shell", true},
                      ThreatCase{"GoingAway", {0.0f, 1.0f}, {0.0f, 3.0f}, "log", false},
                      ThreatCase{"FarAway", {0.0f, 5.0f}, {0.0f, -2.0f}, "log", false},
                      ThreatCase{"CreepingSlowly", {1.0f, -0.6f}, {-0.2f, 0.0f}, "log", false},
                      ThreatCase{"PassingAbove", {-1.5f, 1.2f}, {3.0f, 0.0f}, "bee", false},
                      ThreatCase{"ThePlayersOwnLine", {0.0f, 1.6f}, {0.0f, -3.0f}, "Line", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mood, EasesAMomentAfterTheThreatIsGone) {
    engine::GameObject& log = Thing({0.0f, 1.6f}, {0.0f, -3.0f});
    Frames(12);
    ASSERT_TRUE(mood->IsWorried());
    m_engine->Destroy(log);
    // The two runs bracket the delay: the first check comes 0.2 s before kCalmAfter has passed,
    // the second 0.2 s after it.
    Run(HeroMood::kCalmAfter - 0.2f);
    EXPECT_TRUE(mood->IsWorried()) << "not at once";
    Run(0.4f);
    EXPECT_FALSE(mood->IsWorried());
    EXPECT_EQ(Face(), "Stand");
}

TEST_F(Mood, NeitherBeforeTheRoundNorInPlaceOfADeath) {
    SetState(Globals::GameType::GameReday);
    engine::GameObject& log = Thing({0.0f, 1.6f}, {0.0f, -3.0f});
    Frames(12);
    EXPECT_FALSE(mood->IsWorried()) << "the level waits: nothing moves at him yet";
    // The first log is removed so that the second half meets only its own threat.
    m_engine->Destroy(log);

    SetState(Globals::GameType::GameIng);
    // The death state is playing before the threat appears, so a mood change that ignored it would
    // show up as "Worried" in the animator.
    hero->GetGameObject().GetComponent<engine::Animator>()->Play("Die(Left)");
    Thing({0.0f, 1.6f}, {0.0f, -3.0f});
    Frames(12);
    EXPECT_EQ(Face(), "Die(Left)");
}

}  // namespace
}  // namespace game::test
