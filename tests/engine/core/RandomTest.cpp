/*
 * Checks that equally seeded generators agree and that drawn values stay in range.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    engine::Random a(7), b(7);
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Range(-3, 4);
        EXPECT_EQ(x, b.Range(-3, 4));
        EXPECT_GE(x, -3);
        EXPECT_LT(x, 4);
        const float f = a.Range(0.5f, 2.0f);
        // Drawn and dropped, to keep b in step with a.
        b.Range(0.5f, 2.0f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 2.0f);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
