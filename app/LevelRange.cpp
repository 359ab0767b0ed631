/*
 * Turns the text of a level range into a first and last level, both included. ReadLevelRange
 * counts the records of the Level table and hands that count to ParseLevelRange as the upper
 * bound; it logs failures, while the parser just returns nullopt.
 */
#include "LevelRange.h"

#include <fstream>
#include <sstream>

#include "config/ConfigError.h"
#include "config/ConfigMng.h"
#include "config/LevelConfig.h"
#include "engine/core/EchoText.h"
#include "engine/core/Log.h"

namespace app {

std::optional<std::pair<int, int>> ParseLevelRange(const std::string& text, int count) {
    if (text.empty()) return count >= 1 ? std::optional(std::pair{1, count}) : std::nullopt;
    int first = 0;
    int last = 0;
    char dash = 0;
    char extra = 0;
    std::istringstream in(text);
    if (!(in >> first)) return std::nullopt;
    // With "3-5" this reads the dash, then 5, and finds nothing left over; with "3" no character
    // follows, so the range is 3 to 3. "3x", "3-" and "3-5x" are all refused.
    if (in >> dash) {
        if (dash != '-' || !(in >> last) || (in >> extra)) return std::nullopt;
    } else {
        last = first;
    }
    if (first < 1 || last < first || last > count) return std::nullopt;
    return std::pair{first, last};
}

std::optional<std::pair<int, int>> ReadLevelRange(const std::filesystem::path& assets,
                                                  const std::string& text, const char* tool) {
    const auto file = assets / "Resources" / "ConfigJson" / "Level.json";
    std::ifstream in(file, std::ios::binary);
    std::stringstream json;
    json << in.rdbuf();
    // Copying the buffer leaves the state of `in` alone, so this catches a file that did not open.
    if (!in) {
        engine::Log::ErrorF("{}: cannot read the Level table {}", tool, file.string());
        return std::nullopt;
    }
    int count = 0;
    try {
        count = static_cast<int>(game::ConfigMng::Parse<game::LevelConfig>(json.str()).size());
    } catch (const game::ConfigError& e) {
        engine::Log::ErrorF("{}: the Level table {} cannot be read: {}", tool, file.string(), e.what());
        return std::nullopt;
    }
    auto range = ParseLevelRange(text, count);
    if (!range)
        engine::Log::ErrorF("{}: --levels {}: expected A-B or A within the Level table's levels 1 to {}",
                            tool, engine::EchoText(text), count);
    return range;
}

}  // namespace app
