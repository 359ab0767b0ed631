/*
 * Checks the life of particles from burst or steady emission to the last one dying, mostly by
 * stepping Simulate by hand and reading counts and velocities. A shared set of settings is
 * adjusted per test and handed to a new system before Play. A system counts as playing while it
 * still emits or has living particles, so stopping emission alone does not end it.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/ParticleSystem.h"

namespace engine::test {
namespace {

// Play on awake is off, so a test decides when the burst happens and can count from that moment.
ParticleSettings Sparks() {
    ParticleSettings s;
    s.burstCount = 20;
    s.lifetimeMin = 0.4f;
    s.lifetimeMax = 0.8f;
    s.speedMin = 1.0f;
    s.speedMax = 3.0f;
    s.colors = {Color::FromBytes(255, 200, 0), Color::FromBytes(255, 90, 0)};
    s.shape = EmitShape::Circle;
    s.playOnAwake = false;
    return s;
}

ParticleSystem& MakeSystem(Engine& engine, ParticleSettings settings) {
    // The batch stays open until the function returns, so the settings are in place before it
    // ends.
    Engine::ConstructionBatch batch(engine);
    auto& p = engine.CreateGameObject("Sparks").AddComponent<ParticleSystem>();
    p.SetSettings(std::move(settings));
    return p;
}

TEST(Particles, SameSeedSameBurst) {
    Engine a, b;
    ParticleSystem& pa = MakeSystem(a, Sparks());
    ParticleSystem& pb = MakeSystem(b, Sparks());
    pa.Play();
    pb.Play();
    for (int i = 0; i < 10; ++i) {
        pa.Simulate(0.02f);
        pb.Simulate(0.02f);
    }
    ASSERT_EQ(pa.GetParticleCount(), pb.GetParticleCount());
    for (size_t i = 0; i < pa.GetParticleCount(); ++i) {
        EXPECT_EQ(pa.GetParticles()[i].position, pb.GetParticles()[i].position);
        EXPECT_EQ(pa.GetParticles()[i].color, pb.GetParticles()[i].color);
    }
    Engine c(EngineOptions{.seed = 7});
    ParticleSystem& pc = MakeSystem(c, Sparks());
    pc.Play();
    EXPECT_NE(pc.GetParticles()[0].velocity, pa.GetParticles()[0].velocity) << "another seed, another burst";
}

TEST(Particles, BurstLivesWithinItsLifetimeRange) {
    Engine engine;
    ParticleSettings s = Sparks();
    s.duration = 0.5f;
    ParticleSystem& p = MakeSystem(engine, s);
    p.Play();
    EXPECT_EQ(p.GetParticleCount(), 20u);
    EXPECT_TRUE(p.IsPlaying());
    // 0.39 is just short of the minimum lifetime of 0.4. The next step brings the total to 0.81,
    // past both the maximum of 0.8 and the duration of 0.5.
    p.Simulate(0.39f);
    EXPECT_EQ(p.GetParticleCount(), 20u) << "nobody dies before the shortest lifetime";
    p.Simulate(0.42f);
    EXPECT_EQ(p.GetParticleCount(), 0u);
    EXPECT_FALSE(p.IsPlaying()) << "a one-shot burst is over once emission time and particles are done";
}

TEST(Particles, GravityPullsDownAndConeAimsTheBurst) {
    Engine engine;
    ParticleSettings s = Sparks();
    s.shape = EmitShape::Cone;
    s.direction = 0.0f;  // to the right
    s.spread = 20.0f;
    s.gravity = 10.0f;
    // Long enough to outlast the simulated second; with no particles left, the last loop would
    // check nothing.
    s.lifetimeMin = s.lifetimeMax = 5.0f;
    ParticleSystem& p = MakeSystem(engine, s);
    p.Play();
    // A ratio of 5 allows about 11 degrees off the axis, which fits a spread of 20 degrees shared
    // as 10 to each side.
    for (const auto& q : p.GetParticles()) EXPECT_GT(q.velocity.x, std::abs(q.velocity.y) * 5.0f);
    p.Simulate(1.0f);
    // One second of gravity takes 10 off the vertical speed, and the aim adds at most about 3 *
    // sin 10 = 0.5 upwards.
    for (const auto& q : p.GetParticles()) EXPECT_LT(q.velocity.y, -8.0f);
}

TEST(Particles, RateEmitsOverTheDurationAndStopEndsEmission) {
    Engine engine;
    ParticleSettings s = Sparks();
    s.burstCount = 0;
    s.rate = 50.0f;
    s.duration = 0.2f;
    s.lifetimeMin = s.lifetimeMax = 10.0f;
    ParticleSystem& p = MakeSystem(engine, s);
    p.Play();
    // Runs for 0.4 s, twice the duration, yet only 50 * 0.2 = 10 particles come out. None die
    // meanwhile, as they live for 10 s.
    for (int i = 0; i < 20; ++i) p.Simulate(0.02f);
    EXPECT_EQ(p.GetParticleCount(), 10u);
    EXPECT_FALSE(p.IsEmitting());

    // Looping takes away the end of the duration, so only Stop can end this emission.
    p.Settings().loop = true;
    p.Play();
    p.Simulate(0.1f);
    p.Stop();
    const size_t out = p.GetParticleCount();
    p.Simulate(0.5f);
    EXPECT_EQ(p.GetParticleCount(), out);
    EXPECT_TRUE(p.IsPlaying()) << "particles still alive";
    p.Clear();
    EXPECT_FALSE(p.IsPlaying());
}

TEST(Particles, MaxParticlesCapsTheBurst) {
    Engine engine;
    ParticleSettings s = Sparks();
    s.burstCount = 500;
    s.maxParticles = 30;
    ParticleSystem& p = MakeSystem(engine, s);
    p.Play();
    EXPECT_EQ(p.GetParticleCount(), 30u);
}

TEST(Particles, PlayOnAwakeRestartsWhenShownAgain) {
    Engine engine;
    ParticleSettings s = Sparks();
    s.playOnAwake = true;
    ParticleSystem& p = MakeSystem(engine, s);
    EXPECT_EQ(p.GetParticleCount(), 20u);
    // Half a second lies between the shortest and longest lifetimes, so some of the burst has
    // died. A count of 20 later on can then only come from a new burst.
    engine.Frame(0.5f);
    const size_t left = p.GetParticleCount();
    EXPECT_LT(left, 20u);
    p.GetGameObject().SetActive(false);
    EXPECT_EQ(p.GetParticleCount(), 0u);
    p.GetGameObject().SetActive(true);
    EXPECT_EQ(p.GetParticleCount(), 20u);
}

using ParticlePixels = RenderFixture;

TEST_F(ParticlePixels, ParticlesDrawInTheirColour) {
    ParticleSettings s = Sparks();
    // With no speed, no gravity and a point emitter, the whole burst stays on the origin, where
    // the pixel is read.
    s.speedMin = s.speedMax = 0.0f;
    s.gravity = 0.0f;
    s.shape = EmitShape::Point;
    s.sizeMin = s.sizeMax = 0.5f;
    s.colors = {Color::FromBytes(255, 0, 0)};
    s.look = ParticleLook::Square;
    ParticleSystem& p = MakeSystem(engine, s);
    p.Play();
    EXPECT_TRUE(Near(At(*Draw(), *camera, {0, 0}), Color::FromBytes(255, 0, 0)));
    p.Clear();
    EXPECT_EQ(At(*Draw(), *camera, {0, 0}), Color::White());
}

}  // namespace
}  // namespace engine::test
