#pragma once
// The value of a JSON resource: its cooked copy when one is there and current for the text
// (engine/platform/CookedCopy.h), the text otherwise.

#include <filesystem>
#include <nlohmann/json.hpp>

namespace engine {

struct TextAsset;

// Throws nlohmann::json::exception when the text is not valid JSON. A damaged cooked copy is
// passed over for the text.
nlohmann::json ReadJsonResource(const TextAsset& text, const std::filesystem::path& assetsDir);

}  // namespace engine
