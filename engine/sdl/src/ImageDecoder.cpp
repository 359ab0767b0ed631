/*
 * Loads a picture with SDL_image, converts it to one fixed pixel format whatever the file held,
 * and returns the pixels as a vector without row padding; the size is written only on success.
 */
#include "ImageDecoder.h"
#include "Host.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace engine {

std::vector<uint8_t> DecodeImageFile(const std::string& file, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        HostLog::ErrorF("Texture: cannot read image '{}': {}", file, IMG_GetError());
        return {};
    }
    // This format's bytes lie in memory as R, G, B, A on a little-endian machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        HostLog::ErrorF("Texture: cannot convert image '{}': {}", file, SDL_GetError());
        return {};
    }
    std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // A surface row may be padded, so the source steps by pitch and the vector by width * 4.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<size_t>(rgba->w) * 4,
                  px.begin() + static_cast<size_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    width = rgba->w;
    height = rgba->h;
    SDL_FreeSurface(rgba);
    return px;
}

}  // namespace engine
