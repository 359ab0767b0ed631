#include "shell/Purse.h"

#include <algorithm>

namespace game {

int32_t Purse::Add(int32_t total, int64_t amount) {
    // Both parts clamped first, so the sum cannot overflow 64 bits either.
    const int64_t step = std::clamp<int64_t>(amount, -int64_t{kMaxGold}, int64_t{kMaxGold});
    const int64_t sum = static_cast<int64_t>(std::max<int32_t>(total, 0)) + step;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, kMaxGold));
}

}  // namespace game
