/*
 * Fills the one constant table of engine functions that the SDL back ends are lent: logging,
 * screen size, texture creation and pixel access, triangulation and file writing. EngineSdlHost
 * hands it out by reference.
 */
#include "SdlHostTable.h"

#include "engine/geometry/Polygon.h"
#include "engine/platform/OutputFile.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr SdlHost kHost{
    .log = &Log::Write,
    .screenSize = &GetScreenSize,
    .makeTexture =
        [](int width, int height, std::vector<uint8_t> rgba) {
            return std::make_shared<Texture>(width, height, std::move(rgba));
        },
    .texturePixels = [](const Texture& texture) -> const std::vector<uint8_t>& {
        return texture.GetPixels();
    },
    .triangulate = &Triangulate,
    .writeWhole = &OutputFile::WriteWhole,
};

}  // namespace

const SdlHost& EngineSdlHost() {
    return kHost;
}

}  // namespace engine
