#pragma once
// The difficulty curve as a picture: share won (0 to 100 %) over the level number, one coloured
// line per attempt family, with a legend. Drawn with the engine's offscreen renderer.

#include <filesystem>
#include <vector>

#include "tools/LevelRating.h"

namespace tools {

// False (logged) when the picture cannot be written.
bool WriteRatingPlot(const std::vector<LevelRatingRow>& rows, const std::filesystem::path& file);

}  // namespace tools
