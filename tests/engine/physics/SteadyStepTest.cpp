// A steady physics step allocates nothing: touches that begin and end again, and colliders built
// again, reuse the storage their first time made.
#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "support/CountingNew.h"

namespace engine::test {
namespace {

// Counts the touches it hears begin, without allocating.
struct EnterCounter : Component {
    int enters = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
};

struct SteadyStep : PhysicsTest {
    // Allocations made by `steps` frames, each after `eachStep`.
    template <class Each>
    uint64_t AllocationsOver(int steps, Each eachStep) {
        const uint64_t before = g_allocations.load();
        g_counting = true;
        for (int i = 0; i < steps; ++i) {
            eachStep();
            engine.Frame(0.02f);
        }
        g_counting = false;
        return g_allocations.load() - before;
    }
};

TEST_F(SteadyStep, TouchesBeginningAndEndingAgainAllocateNothing) {
    Floor(0.0f);
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.3f});
    EnterCounter& counter = ball.GetGameObject().AddComponent<EnterCounter>();
    // Thrown up every 40 steps: a new touching pair with the floor each time it lands.
    int step = 0;
    auto hop = [&] {
        if (++step % 40 == 0) ball.SetVelocity({0.0f, 2.0f});
    };
    AllocationsOver(100, hop);
    const int enters = counter.enters;
    EXPECT_EQ(AllocationsOver(200, hop), 0u);
    EXPECT_EQ(counter.enters, enters + 5) << "it did land again and again";
}

TEST_F(SteadyStep, AColliderBuiltAgainEveryStepAllocatesNothing) {
    Floor(0.0f);
    GameObject& post = Make("post", {3.0f, 0.5f});
    BoxCollider2D& box = post.AddComponent<BoxCollider2D>();
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.3f});
    CapsuleCollider2D& capsule = ball.GetGameObject().AddComponent<CapsuleCollider2D>();
    float grow = 0.0f;
    auto reshape = [&] {
        grow += 0.001f;
        box.SetSize({0.2f + grow, 1.0f});
        capsule.SetSize({0.2f, 0.5f + grow});
    };
    AllocationsOver(20, reshape);
    EXPECT_EQ(AllocationsOver(50, reshape), 0u);
}

}  // namespace
}  // namespace engine::test
