#pragma once
// The outcome of one ad request, and the callback that receives it.

#include <cstdint>

#include "engine/core/Delegate.h"

namespace game {

enum class AdFinishStatus : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

using AdFinishDelegate = engine::Delegate<void(AdFinishStatus)>;

// "Failed", "Skipped" or "Finished".
const char* AdFinishStatusName(AdFinishStatus status);

}  // namespace game
