/*
 * Gives each animation value its enumerator's spelling, which can differ from the animator's
 * state: DieL here, "Die(Left)" in Hero::Play.
 */
#include "actors/HeroAnimEnum.h"

namespace game {

std::string_view HeroAnimName(HeroAnimEnum anim) {
    switch (anim) {
        case HeroAnimEnum::Stand:
            return "Stand";
        case HeroAnimEnum::Die:
            return "Die";
        case HeroAnimEnum::DieL:
            return "DieL";
        case HeroAnimEnum::DieR:
            return "DieR";
        case HeroAnimEnum::DieBlack:
            return "DieBlack";
        case HeroAnimEnum::DieYu:
            return "DieYu";
        case HeroAnimEnum::Win:
            return "Win";
    }
    // Reached only by a number outside 0 to 6 cast to the enum.
    return "";
}

}  // namespace game
