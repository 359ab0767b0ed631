#pragma once
// Fonts and rendered strings for one SDL renderer. A string at a size is rasterised once and kept
// as the glyphs' coverage; its texture holds the coverage in the colour last asked for, in the
// renderer's own pixel format, so that the common case (the same text in the same colour) is a
// plain blended copy, the software renderer's fast one, and a colour change refills the same
// texture. The entries live in one list whose slots are reused (their strings keep their room), so
// steady frames create nothing, a clock's new text every second included.
// A styled text (a shadow and an outline under it) is composed once into a texture of its own, so
// that it too is one copy a frame instead of one a layer.
// Latin text uses DejaVu Sans; text with any CJK character uses WenQuanYi Micro Hei.

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null for empty or unrenderable text
        int width = 0;
        int height = 0;
    };

    // `format`: the pixel format of the textures (the renderer's target).
    TextCache(SDL_Renderer* renderer, uint32_t format);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The rendered string at a pixel size (clamped to 4..400), its texture's pixels in `rgb`
    // (alpha is the glyphs' coverage; `rgb`'s own alpha is not used).
    const Entry& Get(std::string_view utf8, int pixelSize, SDL_Color rgb);
    // One layer of a composed text: the text in `color` with its corner `x`, `y` pixels from the
    // composition's corner.
    struct Layer {
        int x = 0;
        int y = 0;
        SDL_Color color{0, 0, 0, 0};
        bool operator==(const Layer& o) const {
            return x == o.x && y == o.y && color.r == o.color.r && color.g == o.color.g &&
                   color.b == o.color.b && color.a == o.color.a;
        }
    };
    static constexpr size_t kMaxLayers = 10;  // a shadow, eight outline copies and the text
    // The layers drawn over each other in order, in one texture (see-through where they leave it).
    const Entry& GetComposed(std::string_view utf8, int pixelSize, std::span<const Layer> layers);
    // Its size alone (the texture may hold any colour).
    const Entry& Measure(std::string_view utf8, int pixelSize);
    // Called once a frame: forgets strings unused for a while once the cache has grown.
    void EndFrame();
    size_t GetEntryCount() const { return m_count; }

    static bool HasCjk(std::string_view utf8);

private:
    struct Slot {
        std::string text;
        int size = 0;
        bool used = false;
        Entry entry;
        SDL_Surface* coverage = nullptr;  // ARGB8888, alpha = coverage
        SDL_Color tint{255, 255, 255, 255};
        std::array<Layer, kMaxLayers> layers{};  // a composed text's; none for a plain one
        size_t layerCount = 0;
        uint64_t lastUsed = 0;
    };
    struct Fonts {
        TTF_Font* latin = nullptr;
        TTF_Font* cjk = nullptr;
    };

    TTF_Font* FontFor(std::string_view utf8, int size);
    Slot& Find(std::string_view utf8, int pixelSize);
    Slot& FreeSlot();
    void Compose(Slot& composed, const SDL_Surface& coverage);
    void Render(Slot& slot);
    void Tint(Slot& slot, SDL_Color rgb);
    static void Release(Slot& slot);

    SDL_Renderer* m_renderer;
    uint32_t m_format;
    SDL_PixelFormat* m_pixelFormat;
    bool m_ttfReady = false;
    bool m_reportedMissing = false;
    uint64_t m_frame = 0;
    size_t m_count = 0;
    std::map<int, Fonts> m_fonts;
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_pixels;  // a tint's pixels before they go to the texture
    std::vector<float> m_mix;        // a composition's colours, premultiplied
};

}  // namespace engine
