#pragma once
// Gold arithmetic and the prices of what gold buys, kept in one place. A total never goes below
// zero and never wraps: it saturates at the largest int.

#include <cstdint>
#include <limits>

namespace game {

struct Prices {
    // The full winning stroke of one level, bought once and kept: about two levels' rewards.
    static constexpr int32_t kFullHint = 30;

    // The heroes of the wardrobe by role id. The first is the one every player starts with.
    struct HeroPrice {
        int32_t roleId;
        int32_t gold;
    };
    static constexpr HeroPrice kHeroes[] = {{1001, 0}, {1002, 60}, {1003, 120}, {1004, 200}};
    // The price of a hero role, or -1 for a role the wardrobe does not sell.
    static constexpr int32_t Hero(int32_t roleId) {
        for (const HeroPrice& hero : kHeroes)
            if (hero.roleId == roleId) return hero.gold;
        return -1;
    }
};

class Purse {
public:
    static constexpr int32_t kMaxGold = std::numeric_limits<int32_t>::max();

    // The total after adding amount (which may be negative), clamped to [0, kMaxGold].
    static int32_t Add(int32_t total, int64_t amount);
    static bool CanAfford(int32_t total, int32_t price) { return price >= 0 && total >= price; }
};

}  // namespace game
