#pragma once
// Whole-file reads shared by the text loaders of this module.

#include <filesystem>
#include <string>

namespace engine::detail {

// Reads `file` as UTF-8 text and drops a leading byte-order mark. On failure returns false
// and says why in `error`.
bool ReadFileText(const std::filesystem::path& file, std::string& out, std::string& error);

}  // namespace engine::detail
