/*
 * Checks gold arithmetic on plain values: sums held between zero and Purse::kMaxGold, and prices
 * compared with a total.
 */
#include "shell/Purse.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

TEST(Purse, AddSaturatesAndNeverGoesNegative) {
    struct Case {
        int32_t total;
        int64_t amount;
        int32_t expected;
    };
    // 5 + 9223372036854775807 overflows even 64 bits, so clamping after a plain addition is too
    // late. For -5 + 10 the total becomes 0 first, giving 10, not 5.
    const Case cases[] = {
        {10, 5, 15},
        {2147483645, 10, Purse::kMaxGold},
        {Purse::kMaxGold, 1, Purse::kMaxGold},
        {30, -30, 0},
        {30, -31, 0},
        {-5, 10, 10},  // a damaged negative total counts as none
        {0, -2147483648LL, 0},
        {5, 9223372036854775807LL, Purse::kMaxGold},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Purse::Add(c.total, c.amount), c.expected) << c.total << " + " << c.amount;
}

TEST(Purse, CanAffordOnlyWhatTheTotalCovers) {
    EXPECT_TRUE(Purse::CanAfford(30, 30));
    EXPECT_FALSE(Purse::CanAfford(29, 30));
    EXPECT_FALSE(Purse::CanAfford(100, -1));
}

}  // namespace
}  // namespace game::test
