#pragma once
// What the hero shows; the game-over message carries one of these.

#include <cstdint>
#include <string_view>

namespace game {

enum class HeroAnimEnum : int32_t {
    Stand = 0,
    Die = 1,
    DieL = 2,
    DieR = 3,
    DieBlack = 4,
    DieYu = 5,
    Win = 6
};

// "Die", "DieBlack", ...; empty for a value outside the enumeration.
std::string_view HeroAnimName(HeroAnimEnum anim);

}  // namespace game
