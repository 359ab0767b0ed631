#pragma once
// Fonts and rendered strings for one SDL renderer. A string at a size is rasterised once and kept
// as the glyphs' coverage; its texture holds the coverage in the colour last asked for, in the
// renderer's own pixel format, so that the common case (the same text in the same colour) is a
// plain blended copy, the software renderer's fast one, and a colour change refills the same
// texture. The entries live in one list whose slots are reused (their strings keep their room), so
// steady frames create nothing, a clock's new text every second included.
// Latin text uses DejaVu Sans; text with any CJK character uses WenQuanYi Micro Hei.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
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
        uint64_t lastUsed = 0;
    };
    struct Fonts {
        TTF_Font* latin = nullptr;
        TTF_Font* cjk = nullptr;
    };

    TTF_Font* FontFor(std::string_view utf8, int size);
    Slot& Find(std::string_view utf8, int pixelSize);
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
};

}  // namespace engine
