#pragma once
// The levels a tool run covers: "--levels A-B" or "A", or every level of the Level table.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace host {

// "A-B" or "A" within 1..count (empty text: all of them); nullopt for anything else.
std::optional<std::pair<int, int>> ParseLevelRange(const std::string& text, int count);

// ParseLevelRange for a table of `count` levels; nullopt, with an error line naming `tool`, when
// the range is outside it.
std::optional<std::pair<int, int>> CheckLevelRange(const std::string& text, int count, const char* tool);

// The range checked against the Level table the game will load (see LevelInTable); nullopt, with
// an error line naming `tool`, when the table cannot be read or the range is outside it.
std::optional<std::pair<int, int>> ReadLevelRange(const std::filesystem::path& assets,
                                                  const std::string& text, const char* tool);

// Whether `level` is one of the Level table's, the table the game will load (a designer's copy in
// the working directory's ConfigJson/, else the packaged one under `assets`); false, with an
// error line naming the table's range, when it is not. A table that cannot be read passes: the
// run itself names its fault.
bool LevelInTable(const std::filesystem::path& assets, int level);

}  // namespace host
