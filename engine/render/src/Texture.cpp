#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace engine {

namespace {
uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

Color Average(const std::vector<uint8_t>& px) {
    double r = 0, g = 0, b = 0, a = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        const double w = px[i + 3] / 255.0;
        r += px[i] * w;
        g += px[i + 1] * w;
        b += px[i + 2] * w;
        a += w;
    }
    const size_t count = px.size() / 4;
    if (a <= 0.0 || count == 0) return Color::Clear();
    return {static_cast<float>(r / a / 255.0), static_cast<float>(g / a / 255.0),
            static_cast<float>(b / a / 255.0), static_cast<float>(a / static_cast<double>(count))};
}
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : m_width(width), m_height(height), m_pixels(std::move(rgba)), m_id(NextTextureId()) {
    if (width <= 0 || height <= 0 ||
        m_pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        throw std::invalid_argument("Texture: pixel data does not match its size");
    m_average = Average(m_pixels);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Clear();
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    return Color::FromBytes(m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]);
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        Log::ErrorF("Texture: cannot read image '{}': {}", file.string(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::ErrorF("Texture: cannot convert image '{}': {}", file.string(), SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<size_t>(rgba->w) * 4,
                  px.begin() + static_cast<size_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    const int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    return std::make_shared<Texture>(w, h, std::move(px));
}

void Texture::RegisterLoader(Resources& resources) {
    resources.RegisterLoader<Texture>({".png"},
                                      [](const std::filesystem::path& file) { return LoadFile(file); });
}

}  // namespace engine
