#pragma once
// A line under the success window that suggests a hero of the wardrobe, when the level's
// "skinRecommendation" names one the player does not own yet ("Try the Ranger: 60 gold in
// HEROES"); hidden for 0, for a hero owned, and for a role the wardrobe does not sell.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Preferences;
class Text;
}  // namespace engine

namespace game {

class HeroSuggestion : public engine::Component {
public:
    // Shows or hides the line for the hero `roleId`; true when it is shown.
    bool Offer(int32_t roleId, const engine::Preferences* prefs);

    engine::Ref<engine::Text> label;
};

}  // namespace game
