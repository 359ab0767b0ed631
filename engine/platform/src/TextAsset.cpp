/*
 * Reads a file's text into a new shared TextAsset that also keeps its path; a failed read is
 * logged and returns null, dropping the asset.
 */
#include "engine/platform/TextAsset.h"

#include "FileText.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<TextAsset> TextAsset::LoadFromFile(const std::filesystem::path& file) {
    auto asset = std::make_shared<TextAsset>();
    std::string error;
    if (!detail::ReadFileText(file, asset->text, error)) {
        Log::ErrorF("Cannot read the text resource {}: {}", file.string(), error);
        return nullptr;
    }
    asset->path = file;
    return asset;
}

}  // namespace engine
