#pragma once
// The levels a tool run covers: "--levels A-B" or "A", or every level of the Level table.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace app {

// "A-B" or "A" within 1..count (empty text: all of them); nullopt for anything else.
std::optional<std::pair<int, int>> ParseLevelRange(const std::string& text, int count);

// The range checked against the Level table under `assets`; nullopt, with an error line naming
// `tool`, when the table cannot be read or the range is outside it.
std::optional<std::pair<int, int>> ReadLevelRange(const std::filesystem::path& assets,
                                                  const std::string& text, const char* tool);

}  // namespace app
