// The hero: its body joins physics with the round, its head sensors choose the death by what
// touched them, and it shows the deaths and the win.

#include <gtest/gtest.h>

#include "ActorFixture.h"
#include "actors/HeroHeadSensor.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"

namespace game::test {
namespace {

using Death = std::pair<int32_t, int32_t>;

// Most tests call a sensor or the hero directly with a hand-made collider, then read the round
// state, the deaths gathered in m_deaths and the effects spawned. The last ones run frames and let
// physics do the work.
class HeroTest : public ActorFixture {
protected:
    // The round is already running when a test body starts. A test about the time before play, or
    // about a second death, has to set the state itself.
    void SetUp() override {
        ActorFixture::SetUp();
        m_hero = &SpawnHero();
        WatchDeaths();
        SetState(Globals::GameType::GameIng);
    }
    // The part must be a child of the hero that carries a HeroHeadSensor, since neither lookup is
    // checked for null. The tests use "topL", "topR" and "topU".
    HeroHeadSensor& Sensor(const char* part) const {
        return *m_hero->GetTransform().Find(part)->GetGameObject().GetComponent<HeroHeadSensor>();
    }
    // The other collider of an overlap: an object with a box.
    engine::Collider2D& Toucher(const std::string& name, glm::vec2 at = {0.0f, 0.0f}) {
        // The box sits on layer 0, so the name and the tag a test may add are what set one toucher
        // apart from another.
        return *Box(name, 0, at, {0.2f, 0.2f}).GetComponent<engine::Collider2D>();
    }
    // Uses the collider the monster already has and adds a box only if there is none. Each call
    // spawns another monster at the same place.
    engine::Collider2D& MonsterToucher(int roleId) {
        Monster& m = SpawnMonster(roleId, {0.3f, 0.5f, 0.0f});
        if (auto* c = m.GetComponent<engine::Collider2D>()) return *c;
        return m.GetGameObject().AddComponent<engine::BoxCollider2D>();
    }
    Hero* m_hero = nullptr;
};

// Runs all three sensors against four kinds of toucher. A death is a pair of numbers, and the
// second is 1 only in the "black" rows.
TEST_F(HeroTest, EachSensorChoosesTheDeathByWhatTouchedIt) {
    const int32_t Die = 1, DieL = 2, DieR = 3, DieYu = 5;
    struct Case {
        const char* sensor;
        const char* toucher;  // "monster", "black", "rain", "thing"
        Death death;
    };
    // Two touchers override the side: role 2002 gives {1, 1} and the name "2005" gives {5, 0} on
    // every sensor. For the others the sensor decides: topL gives 2, topR gives 3, topU gives 1.
    const Case cases[] = {
        {"topL", "monster", {DieL, 0}}, {"topL", "black", {Die, 1}},    {"topL", "rain", {DieYu, 0}},
        {"topL", "thing", {DieL, 0}},   {"topR", "monster", {DieR, 0}}, {"topR", "black", {Die, 1}},
        {"topR", "rain", {DieYu, 0}},   {"topR", "thing", {DieR, 0}},   {"topU", "monster", {Die, 0}},
        {"topU", "black", {Die, 1}},    {"topU", "rain", {DieYu, 0}},   {"topU", "thing", {Die, 0}},
    };
    for (const Case& c : cases) {
        // The previous case ended the round, and a sensor ignores touches outside a running one.
        // Without this reset only the first row would report a death. Clearing the record lets the
        // comparison demand exactly one entry.
        SetState(Globals::GameType::GameIng);
        m_deaths.seen.clear();
        const std::string kind = c.toucher;
        engine::Collider2D& other = kind == "monster" ? MonsterToucher(2001)
                                    : kind == "black" ? MonsterToucher(2002)
                                    : kind == "rain"  ? Toucher("2005")
                                                      : Toucher("rock");
        Sensor(c.sensor).OnTriggerEnter2D(other);
        EXPECT_EQ(State(), Globals::GameType::GameOver) << c.sensor << " " << c.toucher;
        EXPECT_EQ(m_deaths.seen, std::vector<Death>{c.death}) << c.sensor << " " << c.toucher;
    }
}

// The tag alone exempts a projectile or wind. The final touch uses "rock", which does kill in a
// running round, so its silence comes from the ended round.
TEST_F(HeroTest, ProjectilesWindAndAnEndedRoundTriggerNothing) {
    engine::Collider2D& shot = Toucher("3002");
    shot.GetGameObject().SetTag("bullet");
    engine::Collider2D& wind = Toucher("gust");
    wind.GetGameObject().SetTag("wind");
    Sensor("topU").OnTriggerEnter2D(shot);
    Sensor("topL").OnTriggerEnter2D(wind);
    EXPECT_TRUE(m_deaths.seen.empty());
    EXPECT_EQ(State(), Globals::GameType::GameIng);

    SetState(Globals::GameType::GameOver);
    Sensor("topU").OnTriggerEnter2D(Toucher("rock"));
    EXPECT_TRUE(m_deaths.seen.empty()) << "a second touch after the death does nothing";
}

// The effect appears at the monster's own position, not at the sensor that was touched, and the
// monster's object is switched off. The splinter effect is an alternative to the hit effect, not
// an addition.
TEST_F(HeroTest, AMonsterWithAHitEffectShowsItAndVanishesWhenItIsDestroyedByTheHit) {
    Monster& block = SpawnMonster(2002, {0.3f, 0.5f, 0.0f});
    auto& collider = block.GetGameObject().AddComponent<engine::BoxCollider2D>();
    Sensor("topL").OnTriggerEnter2D(collider);
    EXPECT_EQ(EffectsAt("Prefabs/Particles/blood"), std::vector<glm::vec3>{glm::vec3(0.3f, 0.5f, 0.0f)});
    EXPECT_FALSE(block.GetGameObject().ActiveSelf());
    EXPECT_TRUE(EffectsAt("Prefabs/Particles/swtx1").empty()) << "no splinters where there is a hit effect";
}

// The splinters use the centre of the collider's bounds with z set to 0. The death is the ordinary
// one for topU, {1, 0}.
TEST_F(HeroTest, ADrawnLineOnTheHeadSplintersAtItsCentre) {
    engine::Collider2D& line = Toucher("Line", {0.1f, -0.2f});
    Sensor("topU").OnTriggerEnter2D(line);
    const glm::vec2 centre = line.GetBounds().GetCenter();
    EXPECT_EQ(EffectsAt("Prefabs/Particles/swtx1"), std::vector<glm::vec3>{glm::vec3(centre, 0.0f)});
    EXPECT_EQ(m_deaths.seen, (std::vector<Death>{{1, 0}}));
}

// The match is a case-sensitive substring search: "gunshi2" and "mutou_log(Clone)" pass despite
// their extra characters, while "line" and "Mutou" fail on the case of one letter.
TEST_F(HeroTest, SplinterWordsAreRecognisedAnywhereInTheName) {
    for (const char* name :
         {"mutou_log(Clone)", "Line", "shuinizhu", "bigbingkuai", "gunshi2", "lungu", "tiekuang"})
        EXPECT_TRUE(HeroHeadSensor::IsSplinterName(name)) << name;
    for (const char* name : {"rock", "line", "Mutou", ""})
        EXPECT_FALSE(HeroHeadSensor::IsSplinterName(name)) << name;
}

// Names that look like numbers, or only partly so, must neither break the role lookup nor change
// the outcome: topR still answers {3, 0}, as it does for "rock", and no hit effect appears.
TEST_F(HeroTest, ANumericNameThatNamesNoRoleIsAPlainTouch) {
    for (const char* name : {"7777", "12.5", "+", ""}) {
        SetState(Globals::GameType::GameIng);
        m_deaths.seen.clear();
        Sensor("topR").OnTriggerEnter2D(Toucher(name));
        EXPECT_EQ(m_deaths.seen, (std::vector<Death>{{3, 0}})) << "'" << name << "'";
    }
    EXPECT_TRUE(EffectsAt("Prefabs/Particles/blood").empty());
}

TEST_F(HeroTest, ARainDropShowsItsEffectOverTheHero) {
    Sensor("topU").OnTriggerEnter2D(Toucher("2005"));
    const auto effects = EffectsAt("Prefabs/Particles/blood");
    ASSERT_EQ(effects.size(), 1u);
    // The hero stands at y = -0.6, so 0.2 above him is -0.4. The distance is compared with a
    // tolerance because the sum is a rounded float.
    EXPECT_LT(glm::length(effects[0] - glm::vec3(0.0f, -0.4f, 0.0f)), 1e-5f) << "0.2 over the hero";
}

// The hero's object is only deactivated, so the test can still reach SubstituteHero through it to
// find the figure that took his place.
TEST_F(HeroTest, TheRainDeathReplacesTheHeroWithTheCryingFigureAndItsTears) {
    m_hero->PlayAnimator(HeroAnimEnum::DieYu);
    EXPECT_TRUE(m_log.Contains("雨落转向0"));
    EXPECT_FALSE(m_hero->GetGameObject().ActiveSelf());
    engine::GameObject* cry = m_hero->SubstituteHero.Get();
    ASSERT_NE(cry, nullptr);
    EXPECT_EQ(cry->GetTransform().GetPosition(), glm::vec3(0.0f, -0.6f, 0.0f));
    EXPECT_EQ(cry->GetComponent<engine::Animator>()->GetCurrentStateName(), "cry");
    // Asks for exactly one effect as well as the right place, so a tear spawned twice fails too.
    auto near = [](const std::vector<glm::vec3>& got, glm::vec3 want) {
        return got.size() == 1 && glm::length(got[0] - want) < 1e-4f;
    };
    // The expected points are offsets from the figure at (0, -0.6, 0): both tears lie 0.167 above
    // it, giving y = -0.433, and "ds" lies 0.267 above, giving -0.333.
    EXPECT_TRUE(near(EffectsAt("Prefabs/Particles/Lcry"), {-0.06f, -0.433f, -0.12f}));
    EXPECT_TRUE(near(EffectsAt("Prefabs/Particles/Rcry"), {0.04f, -0.433f, -0.12f}));
    EXPECT_TRUE(near(EffectsAt("Prefabs/Particles/ds"), {-0.025f, -0.333f, -0.11f}));
}

// The left death turns the hero by 180 degrees about y and keeps the x scale at 1, while the right
// death mirrors him with an x scale of -1. Plain Die may end in either state, so the test accepts
// both.
TEST_F(HeroTest, DeathsPlayTheirStatesAndTurnTheHero) {
    m_hero->PlayAnimator(HeroAnimEnum::DieL);
    EXPECT_EQ(m_hero->HeroAnimator->GetCurrentStateName(), "Die(Left)");
    EXPECT_NEAR(m_hero->GetTransform().GetEulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(m_hero->GetTransform().GetLocalScale().x, 1.0f);
    m_hero->PlayAnimator(HeroAnimEnum::DieR);
    EXPECT_EQ(m_hero->HeroAnimator->GetCurrentStateName(), "Die(Right)");
    EXPECT_EQ(m_hero->GetTransform().GetLocalScale().x, -1.0f) << "mirrored";
    m_hero->PlayAnimator(HeroAnimEnum::Die);
    const std::string state = m_hero->HeroAnimator->GetCurrentStateName();
    EXPECT_TRUE(state == "Die(Left)" || state == "Die(Right)") << state;
}

TEST_F(HeroTest, TheWinReplacesTheHeroWithTheCheeringFigure) {
    m_hero->PlayAnimator(HeroAnimEnum::Win);
    EXPECT_FALSE(m_hero->GetGameObject().ActiveSelf());
    ASSERT_TRUE(m_hero->SubstituteHero);
    EXPECT_EQ(m_hero->SubstituteHero->GetComponent<engine::Animator>()->GetCurrentStateName(), "Win");
}

TEST_F(HeroTest, TheBodyJoinsPhysicsOnlyWhenTheRoundRuns) {
    // SetUp has already started the round, so it is put back to waiting before the frames run.
    SetState(Globals::GameType::GameReday);
    Frames(10);
    EXPECT_FALSE(m_hero->HeroRigidbody2D->IsSimulated());
    EXPECT_NEAR(m_hero->GetTransform().GetPosition().y, -0.6f, 1e-5f) << "it hangs still before play";
    SetState(Globals::GameType::GameIng);
    Frames(1);
    EXPECT_TRUE(m_hero->HeroRigidbody2D->IsSimulated());
}

// No ground is spawned here, so the hero drops until he is below kFallLimit. He is past the limit
// at the end of the run, yet the list holds one death only.
TEST_F(HeroTest, FallingOutOfTheSceneEndsTheRoundOnce) {
    m_hero->GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
    Run(1.0f);
    EXPECT_EQ(State(), Globals::GameType::GameOver);
    EXPECT_EQ(m_deaths.seen, (std::vector<Death>{{1, 0}}));
    EXPECT_LT(m_hero->GetTransform().GetPosition().y, Hero::kFallLimit);
}

// The collision is filled in by hand with nothing but the other object, here a box on layer 8. The
// repeated contact adds no death because the first one ended the round.
TEST_F(HeroTest, ABodyOnTheKillingLayerKillsOnContact) {
    engine::Collision2D hit;
    engine::GameObject& spikes = Box("spikes", 8, {2.0f, 2.0f}, {0.2f, 0.2f});
    hit.gameObject = &spikes;
    m_hero->OnCollisionEnter2D(hit);
    EXPECT_EQ(State(), Globals::GameType::GameOver);
    EXPECT_EQ(m_deaths.seen, (std::vector<Death>{{2, 0}}));
    m_hero->OnCollisionEnter2D(hit);
    EXPECT_EQ(m_deaths.seen.size(), 1u);
    hit.gameObject = &Box("crate", 0, {2.0f, 3.0f}, {0.2f, 0.2f});
    // The round is started again so that the crate's harmless contact is explained by its layer
    // and not by the finished round.
    SetState(Globals::GameType::GameIng);
    m_hero->OnCollisionEnter2D(hit);
    EXPECT_EQ(m_deaths.seen.size(), 1u) << "other layers do not kill on contact";
}

// The whole path through physics: the log gets its body when play begins, falls from y = 0.4 and
// overlaps the sensor above the hero. The ground matters because falling out of the scene also
// reports {1, 0}; the splinters at the end show that the log was the cause.
TEST_F(HeroTest, ALogFallingOnTheHeadKillsThroughTheTopSensor) {
    Box("ground", 13, {0.0f, -1.05f}, {4.4f, 0.4f});
    Monster& log = SpawnMonster(2001, {0.0f, 0.4f, 0.0f});
    // Stops at the first death and gives up after 100 frames, so a log that misses fails the test
    // instead of hanging it.
    for (int frame = 0; frame < 100 && m_deaths.seen.empty(); ++frame) Frames(1);
    ASSERT_TRUE(log.Rig2D) << "the log gets its body when play begins";
    ASSERT_FALSE(m_deaths.seen.empty());
    EXPECT_EQ(m_deaths.seen.front(), (Death{1, 0}));
    EXPECT_EQ(State(), Globals::GameType::GameOver);
    EXPECT_FALSE(EffectsAt("Prefabs/Particles/swtx1").empty()) << "a log splinters";
}

}  // namespace
}  // namespace game::test
