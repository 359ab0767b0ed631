#pragma once
// Pictures through SDL_image.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// RGBA rows from the top; empty, after an error line naming the file, when it cannot be read.
std::vector<uint8_t> DecodeImageFile(const std::string& file, int& width, int& height);

}  // namespace engine
