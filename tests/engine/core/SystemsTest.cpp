// Systems are found by type, once and then from what was kept: a lookup made before a system is
// added finds it once it is there, and a base type finds the first system of that kind.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

struct Clock : engine::EngineSystem {};
struct Sound : engine::EngineSystem {
    virtual ~Sound() = default;
};
struct QuietSound : Sound {};
struct LoudSound : Sound {};

TEST(Systems, ALookupBeforeTheSystemIsAddedFindsItOnceItIs) {
    engine::Engine e;
    EXPECT_EQ(e.GetSystem<Clock>(), nullptr);
    Clock& clock = e.EmplaceSystem<Clock>();
    EXPECT_EQ(e.GetSystem<Clock>(), &clock);
    EXPECT_EQ(e.GetSystem<Clock>(), &clock) << "and again, from what was kept";
}

TEST(Systems, ABaseTypeFindsTheFirstSystemOfItsKindAndEachTypeItsOwn) {
    engine::Engine e;
    QuietSound& quiet = e.EmplaceSystem<QuietSound>();
    LoudSound& loud = e.EmplaceSystem<LoudSound>();
    EXPECT_EQ(e.GetSystem<LoudSound>(), &loud);
    EXPECT_EQ(e.GetSystem<Sound>(), &quiet);
    EXPECT_EQ(e.GetSystem<QuietSound>(), &quiet);
    EXPECT_EQ(e.GetSystem<LoudSound>(), &loud);
    EXPECT_EQ(e.GetSystem<Clock>(), nullptr);
}

}  // namespace
