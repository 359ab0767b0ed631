/*
 * Splits a role's step-name text into one name per step.
 */
#include "actors/monsters/MonsterAnimal.h"

#include <sstream>

namespace game {

std::vector<std::string> SplitStepNames(const std::string& text) {
    std::vector<std::string> names;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, '|')) names.push_back(part);
    // getline yields nothing after a final "|", so without this "a|" would give one name instead
    // of two.
    if (!text.empty() && text.back() == '|') names.emplace_back();
    return names;
}

}  // namespace game
