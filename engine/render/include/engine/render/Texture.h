#pragma once
// An image in memory, RGBA with 8 bits per channel, rows from the top. Sprites and materials
// use it; the drawing back ends upload it on first use and keep the upload by its id.
// A picture read from a file knows its size at once and decodes its pixels the first time they
// (or their average colour) are asked for: a run that draws nothing never decodes a picture.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

class Resources;

class Texture {
public:
    // `rgba` holds width * height * 4 bytes; throws std::invalid_argument otherwise.
    Texture(int width, int height, std::vector<uint8_t> rgba);
    // Pixels `decode` gives on first use; pixels it cannot give (empty, or not width * height * 4
    // bytes) read clear, and `decode` has said why. Main thread only, like the rest of a frame.
    using Decoder = std::function<std::vector<uint8_t>()>;
    Texture(int width, int height, Decoder decode);

    // A PNG (or any format SDL_image reads); null with an error line naming the file on failure.
    // A PNG's header is read here and its pixels when first needed.
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file);
    // Lets Resources::Load<Texture>("Prefabs/M/body") find "<path>.png".
    static void RegisterLoader(Resources& resources);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    const std::vector<uint8_t>& GetPixels() const {
        if (m_decode) Decode();
        return m_pixels;
    }
    // (0,0) is the top left pixel; out-of-range coordinates read clear.
    Color GetPixel(int x, int y) const;
    // Mean colour of the opaque-weighted pixels; what a flat shape shaded by this texture shows.
    Color GetAverageColor() const {
        if (m_decode) Decode();
        return m_average;
    }
    // Unique per texture for the life of the program: the key of the back ends' uploads.
    uint64_t GetId() const { return m_id; }

private:
    void Decode() const;

    int m_width;
    int m_height;
    mutable std::vector<uint8_t> m_pixels;
    mutable Color m_average;
    mutable Decoder m_decode;  // empty once the pixels are in
    uint64_t m_id;
};

}  // namespace engine
