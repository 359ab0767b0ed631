#pragma once
// A replay with every stroke moved as a whole by its own random offset of up to `reach` units:
// how a player's hand misses the drawn answer. Times, kinds and comments stay; a line that is
// not "T down|move|up X Y" is kept as it is.

#include <string>
#include <string_view>

#include "engine/core/Random.h"

namespace tools {

std::string ShiftedReplay(std::string_view replay, engine::Random& random, float reach);

}  // namespace tools
