#pragma once
// Fonts and rendered strings for one SDL renderer. A string at a size is rasterised once, in
// white, and kept as a texture that is tinted when drawn, so steady frames create nothing.
// Latin text uses DejaVu Sans; text with any CJK character uses WenQuanYi Micro Hei.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null for empty or unrenderable text
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The rendered string at a pixel size (clamped to 4..400).
    const Entry& Get(std::string_view utf8, int pixelSize);
    // Called once a frame: forgets strings unused for a while once the cache has grown.
    void EndFrame();
    size_t GetEntryCount() const;

    static bool HasCjk(std::string_view utf8);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Strings = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;
    struct Fonts {
        TTF_Font* latin = nullptr;
        TTF_Font* cjk = nullptr;
    };

    TTF_Font* FontFor(std::string_view utf8, int size);
    Entry Render(std::string_view utf8, int size);

    SDL_Renderer* m_renderer;
    bool m_ttfReady = false;
    bool m_reportedMissing = false;
    uint64_t m_frame = 0;
    std::map<int, Fonts> m_fonts;
    std::map<int, Strings> m_strings;
};

}  // namespace engine
