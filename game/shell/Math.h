#pragma once
// The vibration switch and the numeric-name test.

#include <string_view>

namespace game {

class Math {
public:
    // Vibration while drawing; on at every launch, never persisted.
    static inline bool IsShock = true;

    // The whole text is an optional sign, digits, at most one point, digits; every part may be
    // empty (so "", "+" and "." count). Objects named after a role id pass it.
    static bool IsNumeric(std::string_view text);
};

}  // namespace game
