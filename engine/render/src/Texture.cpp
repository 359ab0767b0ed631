/*
 * Holds a picture as RGBA bytes with its size, average colour and a unique id. LoadFile reads only
 * the header of a recognisable PNG and leaves the pixels to a decoder that Decode runs later;
 * other files are decoded at once through the SDL back ends. Decode is const and fills in the
 * pixels and average of a texture that already exists, so the size given at construction has to
 * hold from the start.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/SdlBackends.h"

namespace engine {

namespace {
uint64_t NextTextureId() {
    // Atomic, so textures made on different threads get different ids; counting starts at 1.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

// Colour is weighted by alpha, so hidden colour in transparent pixels doesn't count. One opaque
// red and one fully transparent white pixel average to pure red with alpha 0.5. A wholly
// transparent or empty picture gives Clear.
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
    // The sizes are widened to size_t before multiplying, so a large picture doesn't overflow int.
    // The check reads m_pixels because rgba has already been moved from.
    if (width <= 0 || height <= 0 ||
        m_pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        throw std::invalid_argument("Texture: pixel data does not match its size");
    m_average = Average(m_pixels);
}

Texture::Texture(int width, int height, Decoder decode)
    : m_width(width), m_height(height), m_decode(std::move(decode)), m_id(NextTextureId()) {
    if (width <= 0 || height <= 0 || !m_decode)
        throw std::invalid_argument("Texture: a picture to decode needs a positive size and a decoder");
}

void Texture::Decode() const {
    // The decoder is taken out and cleared before it runs, so it is used once and what it captured
    // is released on return. A moved-from std::function isn't sure to be empty, hence the explicit
    // nullptr.
    const Decoder decode = std::move(m_decode);
    m_decode = nullptr;
    m_pixels = decode();
    const size_t size = static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4;
    // A decoder that failed returns no bytes; transparent black of the promised size takes their
    // place, so GetPixel's index stays within the buffer.
    if (m_pixels.size() != size) m_pixels.assign(size, 0);
    m_average = Average(m_pixels);
}

Color Texture::GetPixel(int x, int y) const {
    // Tested before GetPixels, so a point outside the picture never needs the pixels.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Clear();
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    const std::vector<uint8_t>& px = GetPixels();
    return Color::FromBytes(px[i], px[i + 1], px[i + 2], px[i + 3]);
}

namespace {

// The whole picture as RGBA rows; empty (and said why) when it cannot be read.
std::vector<uint8_t> DecodeFile(const std::filesystem::path& file, int& width, int& height) {
    const SdlBackends* sdl = GetSdlBackends();
    if (!sdl) {
        Log::ErrorF("Texture: cannot read image '{}': there is no picture decoder", file.string());
        return {};
    }
    return sdl->decodeImage(file.string(), width, height);
}

// The size in a PNG's header (signature, then the IHDR chunk), or nothing when `file` does not
// start as a PNG does.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // 8 bytes of signature, 4 of chunk length, 4 of chunk type, then width at 16 and height at 20.
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return std::nullopt;
    auto be32 = [](const unsigned char* p) {
        // Each byte is widened to uint32_t first, as shifting a large one by 24 would not fit in
        // int. Bytes 0, 0, 1, 0 give 256.
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
    };
    const uint32_t w = be32(h + 16), h32 = be32(h + 20);
    // The format allows up to 2^31 - 1; a picture the game could hold in memory is far smaller.
    constexpr uint32_t kLargest = 1u << 15;
    // No size here doesn't refuse the file: LoadFile then decodes it straight away.
    if (w == 0 || h32 == 0 || w > kLargest || h32 > kLargest) return std::nullopt;
    return std::pair{static_cast<int>(w), static_cast<int>(h32)};
}

}  // namespace

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file) {
    if (const auto size = PngSize(file)) {
        const int w = size->first, h = size->second;
        // Captured by value, because the decoder runs after LoadFile has returned.
        return std::make_shared<Texture>(w, h, [file, w, h]() -> std::vector<uint8_t> {
            int dw = 0, dh = 0;
            std::vector<uint8_t> px = DecodeFile(file, dw, dh);
            // Pixels of another size can't be used, as the texture's width and height are already
            // fixed; the empty result makes Decode fill in transparent pixels.
            if (!px.empty() && (dw != w || dh != h)) {
                Log::ErrorF("Texture: image '{}' is {}x{}, its header said {}x{}", file.string(), dw, dh, w,
                            h);
                return {};
            }
            return px;
        });
    }
    int w = 0, h = 0;
    std::vector<uint8_t> px = DecodeFile(file, w, h);
    // Only this path reports failure as null. A PNG with a readable header gives a texture even if
    // its pixels later fail to decode.
    if (px.empty()) return nullptr;
    return std::make_shared<Texture>(w, h, std::move(px));
}

void Texture::RegisterLoader(Resources& resources) {
    resources.RegisterLoader<Texture>({".png"},
                                      [](const std::filesystem::path& file) { return LoadFile(file); });
}

}  // namespace engine
