#pragma once
// A text resource (tables, settings): the whole file as UTF-8 text.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct TextAsset {
    std::string text;            // without a leading byte-order mark
    std::filesystem::path path;  // the file it was read from

    // The loader Resources registers for ".json" and ".txt". Logs and returns empty when the
    // file cannot be read.
    static std::shared_ptr<TextAsset> LoadFromFile(const std::filesystem::path& file);
};

}  // namespace engine
