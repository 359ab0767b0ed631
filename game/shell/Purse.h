#pragma once
// Gold arithmetic and the prices of what gold buys, kept in one place. A total never goes below
// zero and never wraps: it saturates at the largest int.

#include <cstdint>
#include <limits>

namespace game {

struct Prices {
    // The full winning stroke of one level, bought once and kept: about two levels' rewards.
    static constexpr int32_t kFullHint = 30;
};

class Purse {
public:
    static constexpr int32_t kMaxGold = std::numeric_limits<int32_t>::max();

    // The total after adding amount (which may be negative), clamped to [0, kMaxGold].
    static int32_t Add(int32_t total, int64_t amount);
    static bool CanAfford(int32_t total, int32_t price) { return price >= 0 && total >= price; }
};

}  // namespace game
