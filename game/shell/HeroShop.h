#pragma once
// Buying and choosing heroes. A hero is owned once bought (the first hero of Prices::kHeroes
// always is), its price leaves the gold total in the same moment the ownership is written, and
// the chosen hero is SV_heroId, which every level set-up reads. Buying a hero chooses it.

#include <cstdint>
#include <string_view>

namespace engine {
class Preferences;
}

namespace game {

class HeroShop {
public:
    enum class Result {
        Bought,         // paid and chosen
        Chosen,         // already owned: chosen, nothing paid (a second tap on buy lands here)
        TooLittleGold,  // refused: the total stays as it is
        NotForSale,     // not a hero of the wardrobe
        NoSave,         // no preferences: nothing could be kept, nothing was paid
    };
    static std::string_view ResultName(Result result);

    static bool Owns(const engine::Preferences* prefs, int32_t roleId);
    static int32_t Chosen(const engine::Preferences* prefs);
    // Buys (when not owned) and chooses the hero; `gold` is the total in memory, saved as SV_Gold.
    static Result Take(engine::Preferences* prefs, int32_t& gold, int32_t roleId);
    static int OwnedCount(const engine::Preferences* prefs);
};

}  // namespace game
