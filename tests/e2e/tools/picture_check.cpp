// Compares a screenshot with a committed reference picture, with the picture tests' tolerance:
// at most one pixel in a thousand may differ by more than 8 in a channel (edge rasterisation may
// differ a little; a stray line, a window or an ad left on screen does not).
//   picture_check ACTUAL.png REFERENCE.png     exit 0 when they match, 1 (and why) when not
// With INKGUARD_UPDATE_REFERENCES=1 the actual picture becomes the reference.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/render/Texture.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: picture_check ACTUAL.png REFERENCE.png\n";
        return 2;
    }
    const std::filesystem::path actualFile = argv[1], referenceFile = argv[2];
    const char* update = std::getenv("INKGUARD_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(referenceFile.parent_path());
        std::filesystem::copy_file(actualFile, referenceFile,
                                   std::filesystem::copy_options::overwrite_existing);
        std::cout << "reference written to " << referenceFile << "\n";
        return 0;
    }
    const auto actual = engine::Texture::LoadFile(actualFile);
    const auto reference = engine::Texture::LoadFile(referenceFile);
    if (!actual || !reference) {
        std::cerr << "cannot read " << (actual ? referenceFile : actualFile) << "\n";
        return 1;
    }
    if (actual->GetWidth() != reference->GetWidth() || actual->GetHeight() != reference->GetHeight()) {
        std::cerr << "sizes differ: " << actual->GetWidth() << "x" << actual->GetHeight() << " against "
                  << reference->GetWidth() << "x" << reference->GetHeight() << "\n";
        return 1;
    }
    const auto& a = actual->GetPixels();
    const auto& b = reference->GetPixels();
    size_t off = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a[i + c]) - int(b[i + c])));
        if (worst > 8) ++off;
    }
    const size_t allowed = a.size() / 4 / 1000;
    if (off > allowed) {
        std::cerr << off << " pixels differ from " << referenceFile << " (at most " << allowed << " may)\n";
        return 1;
    }
    return 0;
}
