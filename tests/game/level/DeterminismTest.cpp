// The same input gives the same frames: a bundled level played twice through the whole game (the
// start scene, the loading screen, the game scene and its level controller), headless, with the
// same replay and seed, leaves every body and every particle in the same place at every step.
// Another seed changes what is drawn at random (the confetti, a death's direction), so the check
// does see the seed.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WholeGame.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"

namespace game::test {
namespace {

class Digest {
public:
    void Add(float v) { Mix(std::bit_cast<uint32_t>(v)); }
    void Add(glm::vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(const std::string& s) {
        for (unsigned char c : s) Mix(c);
    }
    uint64_t Value() const { return m_hash; }

private:
    void Mix(uint64_t v) {
        m_hash ^= v;
        m_hash *= 1099511628211ull;  // FNV-1a
    }
    uint64_t m_hash = 1469598103934665603ull;
};

struct Played {
    std::vector<uint64_t> bodies;     // every rigid body's pose and velocity, one digest a step
    std::vector<uint64_t> particles;  // every particle's place, one digest a step
    bool setUp = false;
};

class Determinism : public ::testing::Test {
protected:
    void TearDown() override { ResetWholeGame(); }
    engine::LogCapture m_log;

    // Plays `level` from the start of the game with the replay, for `seconds` after the set-up.
    static Played Play(int level, const std::string& replayFile, uint64_t seed, double seconds) {
        Played out;
        std::unique_ptr<engine::Engine> engine = StartWholeGame(level, replayFile, seed);
        if (!engine) return out;
        out.setUp = true;

        for (double t = 0.0; t < seconds; t += kWholeGameFrame) {
            engine->Frame(kWholeGameFrame);
            Digest bodies, particles;
            for (engine::Component* c : engine->GetAllComponents()) {
                if (auto* body = dynamic_cast<engine::Rigidbody2D*>(c)) {
                    bodies.Add(body->GetGameObject().GetName());
                    bodies.Add(body->GetPosition());
                    bodies.Add(body->GetRotation());
                    bodies.Add(body->GetVelocity());
                    bodies.Add(body->GetAngularVelocity());
                } else if (auto* system = dynamic_cast<engine::ParticleSystem*>(c)) {
                    for (const auto& p : system->GetParticles()) particles.Add(p.position);
                }
            }
            out.bodies.push_back(bodies.Value());
            out.particles.push_back(particles.Value());
        }
        engine.reset();
        return out;
    }
};

TEST_F(Determinism, TheSameReplayAndSeedGiveTheSamePosesAtEveryStep) {
    const std::string replay = SolutionReplay(1);
    // Level 1's solution wins after its 8 s round; the confetti of the win falls at random.
    const Played first = Play(1, replay, 20261223, 11.0);
    const Played second = Play(1, replay, 20261223, 11.0);
    ASSERT_TRUE(first.setUp);
    ASSERT_TRUE(second.setUp);
    ASSERT_EQ(first.bodies.size(), second.bodies.size());
    for (size_t step = 0; step < first.bodies.size(); ++step) {
        ASSERT_EQ(first.bodies[step], second.bodies[step]) << "the bodies part at step " << step;
        ASSERT_EQ(first.particles[step], second.particles[step]) << "the particles part at step " << step;
    }
    EXPECT_NE(first.bodies.front(), first.bodies.back()) << "the bodies moved: the digest sees them";
    EXPECT_EQ(m_log.Count("胜利动作播放 正常"), 2u) << "both runs won, with their confetti";

    const Played other = Play(1, replay, 7, 11.0);
    ASSERT_TRUE(other.setUp);
    EXPECT_NE(other.particles, first.particles) << "another seed draws other random numbers";
}

}  // namespace
}  // namespace game::test
